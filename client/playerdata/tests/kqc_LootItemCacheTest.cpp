#include "client/playerdata/kqc_LootItemCache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "serial/DumpPrint.h"
#include "tests/support/OutputCapture.h"

namespace {

SpaceItemEntry Entry(std::uint64_t id, std::int64_t count, std::int32_t scaleId = 1) {
    SpaceItemEntry entry;
    entry.item.ItemID = id;
    entry.item.TemplateID = 280001;
    entry.item.ItemCount = count;
    entry.scaleId = scaleId;
    return entry;
}

std::string CapturedDump(const kqc_LootItemCache& cache) {
    const std::int32_t previous = DumpMode;
    DumpMode = DumpModeOn;
    testsupport::OutputCapture capture;
    cache.Dump();
    std::fflush(stdout);
    std::string text = capture.Take();
    DumpMode = previous;
    return text;
}

TEST(kqc_LootItemCache, BindingFollowsItemAndTemplate) {
    kqc_LootItemCache cache;
    EXPECT_FALSE(cache.IsValid());
    cache.ItemID = 77;
    EXPECT_FALSE(cache.IsValid());
    cache.TemplateID = 110001;
    EXPECT_TRUE(cache.IsValid());
    cache.AddRecord(Entry(5, 1));
    cache.Clear();
    EXPECT_FALSE(cache.IsValid());
    EXPECT_EQ(cache.ItemID, 0u);
    EXPECT_EQ(cache.TemplateID, -1);
    SpaceItemEntry out;
    EXPECT_FALSE(cache.FindRecord(5, out));
}

TEST(kqc_LootItemCache, OperationsActOnTheFirstEntryOfAnItem) {
    kqc_LootItemCache cache;
    cache.AddRecord(Entry(5, 10, 1));
    cache.AddRecord(Entry(6, 3));
    cache.AddRecord(Entry(5, 20, 2));

    SpaceItemEntry found;
    ASSERT_TRUE(cache.FindRecord(5, found));
    EXPECT_EQ(found.item.ItemCount, 10);
    EXPECT_EQ(found.scaleId, 1);

    EXPECT_TRUE(cache.AddItemCount(5, -4));
    ASSERT_TRUE(cache.FindRecord(5, found));
    EXPECT_EQ(found.item.ItemCount, 6);

    EXPECT_TRUE(cache.RemoveRecord(5));
    ASSERT_TRUE(cache.FindRecord(5, found));
    EXPECT_EQ(found.item.ItemCount, 20);
    EXPECT_TRUE(cache.RemoveRecord(5));
    EXPECT_FALSE(cache.RemoveRecord(5));
    EXPECT_TRUE(cache.FindRecord(6, found));
}

TEST(kqc_LootItemCache, CountArithmeticIsSixtyFourBit) {
    kqc_LootItemCache cache;
    cache.AddRecord(Entry(5, 0x100000002LL));
    EXPECT_TRUE(cache.AddItemCount(5, -3));
    SpaceItemEntry found;
    ASSERT_TRUE(cache.FindRecord(5, found));
    EXPECT_EQ(found.item.ItemCount, 0xFFFFFFFFLL);
}

TEST(kqc_LootItemCache, EmptyCacheFindsNothing) {
    kqc_LootItemCache cache;
    SpaceItemEntry out = Entry(9, 9);
    EXPECT_FALSE(cache.FindRecord(9, out));
    EXPECT_EQ(out.item.ItemID, 9u);  // untouched
    EXPECT_FALSE(cache.AddItemCount(9, 1));
    EXPECT_FALSE(cache.RemoveRecord(9));
}

TEST(kqc_LootItemCache, DumpLines) {
    kqc_LootItemCache cache;
    EXPECT_EQ(CapturedDump(cache),
              "---kqc_LootItemCache Start---\n"
              "ItemID:0\n"
              "TemplateID:-1\n"
              "---kqc_LootItemCache End---\n");

    cache.ItemID = 0x1234567890ULL;
    cache.TemplateID = 110001;
    cache.AddRecord(Entry(5, 2));
    const std::string text = CapturedDump(cache);
    const std::string head = "---kqc_LootItemCache Start---\nItemID:78187493520\nTemplateID:110001\n";
    const std::string banner = "------------ KQ_SpaceCoordItem ------------\n";
    EXPECT_EQ(text.substr(0, head.size() + banner.size()), head + banner);
    EXPECT_NE(text.find("ItemCount     = 2\n"), std::string::npos);
    const std::string tail = banner + "---kqc_LootItemCache End---\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(kqc_LootItemCache, DumpPrintsNothingWhileDumpsAreOff) {
    kqc_LootItemCache cache;
    const std::int32_t previous = DumpMode;
    DumpMode = DumpModeOff;
    testsupport::OutputCapture capture;
    cache.Dump();
    std::fflush(stdout);
    EXPECT_EQ(capture.Take(), "");
    DumpMode = previous;
}

}  // namespace
