/*
 * Checks that asking an empty PtrArray for slot 20 makes room, counts 21 elements and leaves slot
 * 0 null.
 */
#include <gtest/gtest.h>

#include "client/scenes/PtrArray.h"

namespace {

TEST(PtrArrayTest, ElementAtGrowsByTheStepAndCountsTheIndexIn) {
    PtrArray array;
    int value = 0;
    *array.ElementAt(20) = &value;
    EXPECT_EQ(array.Capacity(), 36u);
    EXPECT_EQ(array.Count(), 21u);
    EXPECT_EQ(*array.ElementAt(0), nullptr);
    EXPECT_EQ(*array.ElementAt(20), &value);
    EXPECT_EQ(array.Count(), 21u);
}

}  // namespace
