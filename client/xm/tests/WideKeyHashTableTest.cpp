/*
 * Pins down how WideKeyHashTable places, finds, grows and erases, by exact hashes and slot
 * numbers. The expected values depend on each other: the hash gives the home slot, and the slot
 * count, which inserts and erases change, decides where that slot lies.
 */
#include "client/xm/WideKeyHashTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Table = WideKeyHashTable<int*>;

// The expected hashes fit a sum of units, each shifted left by its index: 97 + 98 * 2 + 99 * 4 =
// 689 for "abc". 689 is 43 * 16 + 1, hence slot 1 of 16.
TEST(WideKeyHashTableTest, KeysHashByTheirFirst32UnitsIntoTheirHomeSlot) {
    EXPECT_EQ(Table::Hash(u"abc"), 689u);
    Table table;
    EXPECT_EQ(table.Find(u"abc"), -1) << "empty";
    int value = 0;
    ASSERT_EQ(table.Insert(u"abc", &value), 1);
    EXPECT_EQ(table.SlotCount(), 16u);
    EXPECT_EQ(table.Find(u"abc"), 1) << "689 mod 16";
    EXPECT_EQ(table.Lookup(u"abc"), &value);
    EXPECT_EQ(table.Lookup(u"abd"), nullptr);
    EXPECT_EQ(table.Insert(u"", &value), 0) << "an empty key is refused";
    EXPECT_EQ(table.Find(u"abcd", 3), 1) << "a given length";

    // Two keys alike in their first 32 units share a hash and are told apart by their text.
    const std::u16string prefix(32, u'p');
    // Both keys start from the same home slot, so finding the second means going past the first by
    // comparing text.
    Table twins;
    int a = 1, b = 2;
    twins.Insert((prefix + u"a").c_str(), &a);
    twins.Insert((prefix + u"b").c_str(), &b);
    EXPECT_EQ(Table::Hash(prefix + u"a"), Table::Hash(prefix + u"b"));
    EXPECT_EQ(twins.Lookup((prefix + u"b").c_str()), &b);
    EXPECT_EQ(twins.Lookup(prefix.c_str()), nullptr) << "another length never matches";
}

TEST(WideKeyHashTableTest, TheTableGrowsBySixteenAndShrinksToItsEntries) {
    Table table;
    std::vector<std::u16string> keys;
    for (int i = 0; i < 40; ++i)
        keys.push_back(u"OBJECT/part" + std::u16string(1, char16_t(u'A' + i)) + u".DET");
    std::vector<uint32_t> sizes;
    for (const std::u16string& key : keys) {
        table.Insert(key.c_str(), nullptr);
        if (sizes.empty() || sizes.back() != table.SlotCount()) sizes.push_back(table.SlotCount());
    }
    // Each size is noted once, when it first appears: the 17th key takes the table from 16 to 32
    // slots and the 33rd to 48.
    EXPECT_EQ(sizes, (std::vector<uint32_t>{16, 32, 48}));
    for (int i = 0; i < 20; ++i) table.Erase(keys[i].c_str());
    // With 48 slots and 40 keys, 8 are spare. The ninth erase leaves 31 keys and 17 spare, so the
    // table shrinks to 31; the other eleven erases leave 20 keys and 11 spare, which is not enough
    // to shrink again.
    EXPECT_EQ(table.SlotCount(), 31u) << "shrunk to the entries at the erase that left more than 16 spare";
    for (int i = 20; i < 40; ++i) EXPECT_GE(table.Find(keys[i].c_str()), 0) << i;

    // Full after a shrink, the next insert grows by 16; the last entry of more than 16 slots takes them all.
    Table small;
    // One slot, filled by "one"; "two" finds no room and makes it 17. Erasing "one" leaves 16
    // spare, which is not more than 16, so the table only shrinks at the second erase, to 0.
    small.Rebuild(1);
    small.Insert(u"one", nullptr);
    small.Insert(u"two", nullptr);
    EXPECT_EQ(small.SlotCount(), 17u);
    small.Erase(u"one");
    small.Erase(u"two");
    EXPECT_EQ(small.SlotCount(), 0u);
    small.Insert(u"three", nullptr);
    EXPECT_EQ(small.SlotCount(), 16u);
}

TEST(WideKeyHashTableTest, AnEraseInsideAProbeRunKeepsEveryKeyFindable) {
    Table table;
    // Keys of one home slot: the same hash, different texts.
    ASSERT_EQ(Table::Hash(u"\x02\x01"), Table::Hash(u"\x04"));
    int values[4] = {};
    table.Insert(u"\x04", &values[0]);
    table.Insert(u"\x02\x01", &values[1]);
    // The length is given because this key starts with a zero unit and would otherwise count as
    // empty. Its hash fits the same sum, 0 + 2 * 2 = 4, so it shares the home slot.
    table.Insert(u"\x00\x02", &values[2], 2);
    // Empties the home slot while two keys that start from it are stored further on. A lookup that
    // gave up at the first empty slot would lose both.
    table.Erase(u"\x04");
    EXPECT_EQ(table.Lookup(u"\x02\x01"), &values[1]);
    EXPECT_EQ(table.Lookup(u"\x00\x02", 2), &values[2]);
    int twice = 9;
    table.Insert(u"\x02\x01", &twice);  // into the emptied home slot
    EXPECT_EQ(table.EntryCount(), 3u) << "a second insert of a key is a second entry";
    EXPECT_EQ(table.Lookup(u"\x02\x01"), &twice) << "the one met first from the home slot";
}

}  // namespace
