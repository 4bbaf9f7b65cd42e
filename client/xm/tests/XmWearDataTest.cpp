/*
 * Checks how a list of wear records is loaded, searched, saved and dumped. Most tests describe
 * records as fixtures, which Load turns into file bytes and hands to the list; others spell out or
 * patch the bytes themselves. A failure shows in two places: the false result of the call and the
 * lines gathered in reports, which pile up during a test until it clears them. Loads within one
 * test share the same list, so a count taken after a later load also tells what became of the
 * earlier records.
 */
#include "client/xm/XmWearData.h"

#include <gtest/gtest.h>

#include "client/xm/XmFileBase.h"
#include "client/xm/tests/XmFixture.h"
#include "tests/support/AssetLibraryFiles.h"

namespace {

using testsupport::WearRecordFixture;

class WearDataTest : public xmtest::XmFileTest {
  protected:
    // Reuses one path, so a second call in a test puts new bytes in the place of the old ones
    // before the list reads them. The result is LoadData's own, which lets a test expect a failed
    // load.
    bool Load(const std::vector<WearRecordFixture>& records) {
        files.AddFile("DATA/WearList.xowl", testsupport::WriteWearList(records));
        return list.LoadData(u"DATA/WearList.xowl");
    }
    CXmWearDataManager list;
};

// Three record versions share one list: 0x0100 ends up with no material ID, 0x0101 with one and
// 0x0103 with a counted list. The version is therefore taken from the record and not from the
// list's header.
TEST_F(WearDataTest, EachRecordReadsInItsOwnVersion) {
    WearRecordFixture old{.version = 0x0100, .id = 300, .det1 = u"coat_m.DET", .category = 4};
    WearRecordFixture one{.version = 0x0101, .id = 100, .materials = {77}, .det2 = u"hat_f.DET"};
    WearRecordFixture many{.version = 0x0103,
                           .id = 200,
                           .materials = {1, 2, 3},
                           .det1 = u"a",
                           .det2 = u"b",
                           .attach = u"att.DET",
                           .pickup = u"piece",
                           .type = 9,
                           .category = 2,
                           .influence = kXmInfluenceHead | kXmInfluenceNeck,
                           .attachFlags = 0x21,
                           .skinned = 0};
    ASSERT_TRUE(Load({old, one, many}));
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_TRUE(list.GetWearData(300)->defaultMaterialIds.empty());
    EXPECT_EQ(list.GetWearData(100)->defaultMaterialIds, (std::vector<uint32_t>{77}));
    const CXmWearData& record = *list.GetWearData(200);
    EXPECT_EQ(record.defaultMaterialIds, (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(record.DefaultMaterialId(2), 3u);
    // Three IDs have the indexes 0 to 2, so index 3 is the first one past the end and yields the
    // all-ones value.
    EXPECT_EQ(record.DefaultMaterialId(3), 0xFFFFFFFFu) << "index = count";
    EXPECT_EQ(record.attachDetName, u"att.DET");
    EXPECT_EQ(record.pickupName, u"piece");
    EXPECT_EQ(record.wearType, 9u);
    // The head and neck flags together are 0x400 + 0x001.
    EXPECT_EQ(record.influencePartsMask, 0x401u);
    EXPECT_EQ(record.attachPartsFlags, 0x21);
    EXPECT_FALSE(record.skinnedMesh);
    // The index counts from zero: 1 asks for DET name 2.
    EXPECT_TRUE(list.GetWearData(100)->HasDetName(1));
    EXPECT_FALSE(list.GetWearData(100)->HasDetName(0)) << "only DET name 2 is set";
    // The index past the end above was answered without a report, unlike a lookup of an unknown
    // wear ID.
    EXPECT_TRUE(reports.empty());
}

// These bytes do not pass through WriteWearList, so a layout mistake shared by that writer and the
// reader would show here.
TEST_F(WearDataTest, AListWrittenByHandFromItsLayoutReads) {
    // u16 list version, u32 count; a record: u16 version, u32 wear ID, from 0x0102 a u16-counted list of u32
    // material IDs, four u16-counted UTF-16LE names, u16 type, u16 category, u32 influence mask, u16 attach
    // flags and the skinned byte.
    files.AddFile("DATA/Hand.xowl", std::vector<uint8_t>{
                                        0x03, 0x01, 0x01, 0x00, 0x00, 0x00,  // list 0x0103, one record
                                        0x03, 0x01, 0x10, 0x27, 0x00, 0x00,  // record 0x0103, wear ID 10000
                                        0x02, 0x00, 0x05, 0x00, 0x00, 0x00,  // two materials: 5
                                        0xFF, 0xFF, 0xFF, 0xFF,              //   and -1
                                        0x01, 0x00, 'a',  0x00,              // DET name 1 "a"
                                        0x00, 0x00,                          // DET name 2 ""
                                        0x02, 0x00, 'a',  0x00, 't',  0x00,  // attach "at"
                                        0x01, 0x00, 'p',  0x00,              // pickup "p"
                                        0x07, 0x00, 0x03, 0x00,              // type 7, category 3
                                        0x01, 0x04, 0x00, 0x00,              // influence 0x401
                                        0x02, 0x00, 0x01,                    // attach flags 2, skinned
                                    });
    ASSERT_TRUE(list.LoadData(u"DATA/Hand.xowl"));
    const CXmWearData* record = list.GetWearData(10000);
    ASSERT_NE(record, nullptr);
    // A stored 0xFFFFFFFF is kept as an ordinary entry. It equals what DefaultMaterialId gives
    // past the end, so that value alone does not tell the two cases apart.
    EXPECT_EQ(record->defaultMaterialIds, (std::vector<uint32_t>{5, 0xFFFFFFFF}));
    EXPECT_EQ(record->detName1, u"a");
    EXPECT_TRUE(record->detName2.empty());
    EXPECT_EQ(record->attachDetName, u"at");
    EXPECT_EQ(record->pickupName, u"p");
    EXPECT_EQ(record->wearType, 7u);
    EXPECT_EQ(record->influencePartsMask, 0x401u);
    EXPECT_EQ(record->attachPartsFlags, 2);
    EXPECT_TRUE(record->skinnedMesh);
}

TEST_F(WearDataTest, ABadRecordStopsTheLoadKeepingTheOnesBefore) {
    // Version 0x0104 is 260, one above the current 0x0103 (259). The record reports first, then
    // the manager adds the index; record 3 is not reached.
    EXPECT_FALSE(Load({{.id = 1}, {.version = 0x0104, .id = 2}, {.id = 3}}));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{10203, 10201}));
    EXPECT_EQ(reports[0].line, u"CXmWearData::LoadData : LoadVersion = 260 CurrentVersion = 259\r\n");
    EXPECT_EQ(reports[1].line, u"CXmWearDataManager::LoadData : Index = 1\r\n");
    EXPECT_EQ(list.Count(), 1u);

    reports.clear();
    // The load goes into the list that still holds ID 1. IDs 5 and 4 are added, the second 5 ends
    // the load and 6 is not reached; the count of 2 shows that ID 1 was dropped.
    EXPECT_FALSE(Load({{.id = 5, .det1 = u"first"}, {.id = 4}, {.id = 5, .det1 = u"second"}, {.id = 6}}));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{10308}));
    EXPECT_EQ(reports[0].line, u"CXmWearDataManager::AddWearData : ID = 5\r\n");
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(list.GetWearData(5)->detName1, u"first") << "the earlier record stays";

    // A count far beyond the file's bytes fails where the records end, keeping them; material IDs beyond
    // the bytes are refused.
    files.AddFile("DATA/Huge.xowl", std::vector<uint8_t>{3, 1, 0xFF, 0xFF, 0xFF, 0x0F, 0, 0});
    // The header asks for 0x0FFFFFFF records while two bytes follow it, too few even for one
    // record's version and ID.
    EXPECT_FALSE(list.LoadData(u"DATA/Huge.xowl"));
    std::vector<uint8_t> counted = testsupport::WriteWearList({{.id = 7}, {.id = 9}});
    // The count follows the u16 list version, so its low byte is at offset 2; the 2 there becomes
    // 255 while two records follow.
    counted[2] = 0xFF;  // the record count's low byte
    files.AddFile("DATA/Counted.xowl", counted);
    EXPECT_FALSE(list.LoadData(u"DATA/Counted.xowl"));
    EXPECT_EQ(list.Count(), 2u) << "the records the file holds stay";
    std::vector<uint8_t> bytes = testsupport::WriteWearList({{.id = 8, .materials = {1}}});
    // The offset is 12: list version 2, record count 4, record version 2, wear ID 4. The material
    // count goes from 1 to 255, which would need 1020 bytes of IDs.
    bytes[2 + 4 + 2 + 4] = 0xFF;  // the record's material count
    files.AddFile("DATA/Materials.xowl", bytes);
    EXPECT_FALSE(list.LoadData(u"DATA/Materials.xowl"));
    EXPECT_FALSE(list.LoadData(u"DATA/WearList.xohd"));
    EXPECT_EQ(reports.back().code, 10102);
}

TEST_F(WearDataTest, RecordsInAnyOrderAreFound) {
    std::vector<WearRecordFixture> records;
    // The order is mixed on purpose for the lookup. 0xFFFFFFF0 would be -16 as a signed number, so
    // a search that compared IDs as signed would misplace it.
    for (const uint32_t id : {50u, 3u, 900u, 41u, 7u, 0xFFFFFFF0u, 12u, 600u, 1u, 75u, 8u, 33u})
        records.push_back({.id = id});
    ASSERT_TRUE(Load(records));
    for (const WearRecordFixture& r : records) {
        ASSERT_NE(list.GetWearData(r.id), nullptr) << r.id;
        EXPECT_EQ(list.GetWearData(r.id)->wearId, r.id);
    }
    // ID 2 falls between the stored 1 and 3, so a search that settled for a neighbour would fail
    // here.
    EXPECT_EQ(list.GetWearData(2), nullptr);
    EXPECT_EQ(reports.back().line, u"CXmWearDataManager::GetWearData : ID = 2\r\n");
}

// A record read as 0x0101 is written as 0x0103, its single material ID becoming a list of one. The
// expected bytes come from the same fixture with the newer version.
TEST_F(WearDataTest, ASavedRecordReloadsInTheCurrentVersion) {
    ASSERT_TRUE(Load(
        {{.version = 0x0101, .id = 9, .materials = {4}, .det1 = u"m", .pickup = u"p", .attachFlags = 3}}));
    const CXmWearData& loaded = *list.GetWearData(9);
    const std::vector<uint8_t> saved =
        Written(u"DATA/one.bin", [&](tagQN_FILE* out) { return loaded.SaveData(out); });
    std::vector<uint8_t> expected = testsupport::WriteWearList(
        {{.version = 0x0103, .id = 9, .materials = {4}, .det1 = u"m", .pickup = u"p", .attachFlags = 3}});
    // SaveData writes a bare record, without the u16 version and u32 count that open a list, so
    // those 2 + 4 bytes go.
    expected.erase(expected.begin(), expected.begin() + 6);  // the list's header
    EXPECT_EQ(saved, expected);
    EXPECT_FALSE(loaded.SaveData(nullptr));
    EXPECT_EQ(reports.back().line, u"CXmWearData::SaveData : File Null\r\n");
}

TEST_F(WearDataTest, TheDumpNamesEveryRegion) {
    ASSERT_TRUE(Load({{.id = 12,
                       .materials = {5},
                       .det1 = u"m.DET",
                       .det2 = u"f.DET",
                       .attach = u"a.DET",
                       .pickup = u"p",
                       .type = 2,
                       .category = 4,
                       .influence = kXmInfluenceChest | kXmInfluenceHead,
                       .attachFlags = 2}}));
    // The comparison is exact, down to the padding, the line ends and the spelling "Skined".
    // Attach flags 2 set the head line and leave the body line false, so the head is bit 1.
    EXPECT_EQ(DumpOf([&] { list.GetWearData(12)->Dump(1); }),
              u"  *** Wear Data Dump Start ***\r\n"
              u"   Wear ID                   = 12\r\n"
              u"   Default Material ID Count = 1\r\n"
              u"   Default Material ID       = 5\r\n"
              u"   Wear Type                 = 2\r\n"
              u"   Wear Category             = 4\r\n"
              u"   DET Name 1                = m.DET\r\n"
              u"   DET Name 2                = f.DET\r\n"
              u"   Attach DET Name           = a.DET\r\n"
              u"   Pickup Name               = p\r\n"
              u"   Influence Parts Of NECK       is False\r\n"
              u"   Influence Parts Of CHEST      is True\r\n"
              u"   Influence Parts Of ABDOMEN    is False\r\n"
              u"   Influence Parts Of CROTCH     is False\r\n"
              u"   Influence Parts Of THIGH      is False\r\n"
              u"   Influence Parts Of LEG        is False\r\n"
              u"   Influence Parts Of FOOT       is False\r\n"
              u"   Influence Parts Of UPPER ARM  is False\r\n"
              u"   Influence Parts Of ARM        is False\r\n"
              u"   Influence Parts Of HAND       is False\r\n"
              u"   Influence Parts Of HEAD       is True\r\n"
              u"   Attach Parts Of BODY          is False\r\n"
              u"   Attach Parts Of HEAD          is True\r\n"
              u"   Skined Mesh Flag              is True\r\n"
              u"  **** Wear Data Dump End ****\r\n");
}

}  // namespace
