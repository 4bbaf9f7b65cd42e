/*
 * Checks the table that owns back NPC objects by numeric id: how an id becomes a text key, how the
 * slot array grows and shrinks, and who destroys the objects. Insert takes ownership, Find lends a
 * raw pointer and Remove hands the object back to the caller. CountedObject adds to a counter
 * owned by the test, so that counter has to outlive the table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "client/npc/BackNpcObjectTable.h"

namespace {

// An object that says when it is destroyed.
class CountedObject final : public BackNpcObjectBase {
  public:
    explicit CountedObject(int& destroyed) : destroyed_(destroyed) {}
    ~CountedObject() override { ++destroyed_; }

  private:
    int& destroyed_;
};

TEST(BackNpcObjectTableTest, IdsAreKeyedAsLowerCaseHexadecimalWithoutLeadingZeros) {
    EXPECT_EQ(HexIdKey(1000), u"3e8");
    EXPECT_EQ(HexIdKey(0), u"0");
    EXPECT_EQ(HexIdKey(4294967295u), u"ffffffff");

    BackNpcObjectTable table;
    std::vector<BackNpcObjectBase*> objects;
    for (const std::uint32_t id : {1000u, 0u, 4294967295u}) {
        auto object = std::make_unique<BackNpcObjectBase>();
        objects.push_back(object.get());
        ASSERT_TRUE(table.Insert(id, std::move(object)));
    }
    EXPECT_EQ(table.Find(1000), objects[0]);
    EXPECT_EQ(table.Find(0), objects[1]);
    EXPECT_EQ(table.Find(4294967295u), objects[2]);
    // 0x3e80 is keyed "3e80", which starts with the stored key "3e8" of id 1000, so a prefix match
    // would wrongly find objects[0].
    EXPECT_EQ(table.Find(0x3e80), nullptr) << "a key that begins like another is not it";
}

TEST(BackNpcObjectTableTest, GrowsBySixteenAndShrinksToTheCountOnceMoreThanSixteenSlotsAreFree) {
    int destroyed = 0;
    BackNpcObjectTable table;
    EXPECT_EQ(table.Capacity(), 0u) << "no slots before the first insert";
    for (std::uint32_t id = 0; id < 17; ++id) table.Insert(id, std::make_unique<CountedObject>(destroyed));
    EXPECT_EQ(table.Count(), 17u);
    EXPECT_EQ(table.Capacity(), 32u);

    std::uint32_t next = 0;
    table.Remove(next++);
    EXPECT_EQ(table.Capacity(), 32u) << "16 + 16 is not below 32";
    table.Remove(next++);
    EXPECT_EQ(table.Count(), 15u);
    EXPECT_EQ(table.Capacity(), 15u) << "16 + 15 is below 32: exactly count slots";
    for (std::uint32_t id = next; id < 17; ++id)
        EXPECT_NE(table.Find(id), nullptr) << id << " kept its entry";

    table.Insert(100, std::make_unique<CountedObject>(destroyed));
    EXPECT_EQ(table.Capacity(), 31u) << "a full table grows by 16";
    // Back to 15 entries in 31 slots: 16 + 15 equals 31, so nothing shrinks yet. The next removal
    // leaves 14, and 30 is below 31.
    table.Remove(100);
    table.Remove(next++);
    EXPECT_EQ(table.Capacity(), 14u) << "16 + 14 is below 31";
    while (next < 17) table.Remove(next++);
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_EQ(table.Capacity(), 14u) << "14 slots are never more than 16 free";
    EXPECT_EQ(table.Remove(100), nullptr);
}

TEST(BackNpcObjectTableTest, TheTableDestroysTheObjectsItStillHolds) {
    int destroyed = 0;
    {
        BackNpcObjectTable table;
        for (std::uint32_t id = 0; id < 3; ++id) table.Insert(id, std::make_unique<CountedObject>(destroyed));
        // Remove passes ownership out, so reset() destroys object 1 at once. The other two go with
        // the table at the end of the block: 1 + 2 = 3.
        table.Remove(1).reset();
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 3);
}

}  // namespace
