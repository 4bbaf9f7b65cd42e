/*
 * Exercises CompressibleArray through its public calls and checks capacity, count and contents
 * after each change. Count is how many elements are in use, capacity how many fit, and indexing
 * past the count raises it even when only reading. The last test hands the array a deflated
 * buffer, which stays hidden from Elements() until Uncompress() succeeds.
 */
#include "client/model/CompressibleArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CompressibleArrayTest, IndexingPastTheCapacityGrowsByTheStepWithZeroedElements) {
    CompressibleArray<int> array;
    // Index 20 does not fit an empty array, so the capacity becomes 20 + 16 = 36 and the count 21.
    // The default step is 16; the array built with 4 below goes from 4 to 8 on its fifth append.
    array[20] = 5;
    EXPECT_EQ(array.Capacity(), 36u);
    EXPECT_EQ(array.Count(), 21u);
    for (uint32_t i = 0; i < 20; ++i) EXPECT_EQ(array.Data()[i], 0) << i;
    EXPECT_EQ(array[3], 0) << "reading inside the count changes nothing";
    EXPECT_EQ(array.Count(), 21u);
    EXPECT_EQ(array[25], 0) << "reading past the count lengthens the array";
    EXPECT_EQ(array.Count(), 26u);

    CompressibleArray<int> appended(4);
    for (int i = 0; i < 5; ++i) appended.Append(i);
    EXPECT_EQ(appended.Capacity(), 8u);
    EXPECT_EQ(std::vector<int>(appended.Elements().begin(), appended.Elements().end()),
              (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(CompressibleArrayTest, RemovingShrinksOnlyWhenMoreThanAStepIsSpare) {
    struct Case {
        uint32_t capacity, count, capacityAfter;
    };
    // After the removal 19 elements remain. Of 48 places 29 are spare, more than the step of 16,
    // so the capacity drops to 19; of 32 only 13 are spare, so it stays.
    for (const Case& c : {Case{48, 20, 19}, Case{32, 20, 32}}) {
        CompressibleArray<int> array;
        array.SetCapacity(c.capacity);
        for (uint32_t i = 0; i < c.count; ++i) array[i] = int(i);
        array.RemoveAt(0);
        EXPECT_EQ(array.Count(), 19u);
        EXPECT_EQ(array.Capacity(), c.capacityAfter) << c.capacity;
        EXPECT_EQ(array[0], 1) << "the later elements moved down";
        EXPECT_EQ(array[18], 19);
    }
    CompressibleArray<int> array;
    array.RemoveAt(3);  // nothing there
    EXPECT_EQ(array.Count(), 0u);
}

TEST(CompressibleArrayTest, CapacityCountResetAndRemoveAll) {
    CompressibleArray<int> array;
    for (int i = 0; i < 10; ++i) array.Append(i);
    array.SetCapacity(4);
    EXPECT_EQ(array.Count(), 4u) << "the first four are kept";
    EXPECT_EQ(array[3], 3);
    array.SetCapacity(0);
    EXPECT_EQ(array.Data(), nullptr);
    EXPECT_EQ(array.Count(), 0u);
    array.ResetCount();
    EXPECT_EQ(array.Capacity(), 16u) << "room for a step";
    array.SizeFor(20);
    EXPECT_EQ(array.Capacity(), 36u);
    EXPECT_EQ(array.Count(), 20u);
    array.SizeFor(5);
    EXPECT_EQ(array.Capacity(), 36u) << "room enough already";
    EXPECT_EQ(array.Count(), 5u);
    EXPECT_EQ(array.RemoveAll(), 0);
    EXPECT_EQ(array.Capacity(), 0u);
    EXPECT_EQ(array.Data(), nullptr);
}

TEST(CompressibleArrayTest, ADeflatedBufferInflatesOrStaysCompressed) {
    const std::vector<int> values{7, 8, 9, 0};
    tagQN_COMPRESS deflater;
    ASSERT_TRUE(deflater.Compress(values.data(), uint32_t(values.size() * sizeof(int))));
    CompressibleArray<int> array;
    // The capacity is 4 and the count 3, so the trailing 0 is inflated as spare room and
    // Elements() ends after the 9.
    array.AdoptCompressed(deflater.TakeBuffer(), 4, 3);
    EXPECT_TRUE(array.IsCompressed());
    EXPECT_TRUE(array.Elements().empty());
    array.Uncompress();
    ASSERT_FALSE(array.IsCompressed());
    EXPECT_EQ(std::vector<int>(array.Elements().begin(), array.Elements().end()),
              (std::vector<int>{7, 8, 9}));

    CompressibleArray<int> broken;
    broken.AdoptCompressed({1, 2, 3}, 4, 4);
    broken.Uncompress();
    EXPECT_TRUE(broken.IsCompressed()) << "a failed inflation leaves it compressed";
    broken[0] = 1;
    EXPECT_FALSE(broken.IsCompressed()) << "touching it drops the bad buffer";
    EXPECT_EQ(broken.Count(), 1u);
}

}  // namespace
