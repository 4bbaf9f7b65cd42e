/*
 * Checks the catalogue that maps IDs to the model names of structures, body parts, head parts and
 * wig parts, along with its separate texture list. Fixture data is turned into file bytes, put
 * into the in-memory file system and loaded through the manager, whose look-ups, joined paths,
 * dump and written file are then compared with the input. Two tests use bytes written by hand, so
 * they do not depend on the fixture's writer. Misses and refusals are followed through the reports
 * that XmFileTest collects.
 */
#include "client/xm/XmHumanData.h"

#include <gtest/gtest.h>

#include "client/xm/tests/XmFixture.h"
#include "tests/support/AssetLibraryFiles.h"

namespace {

using testsupport::HumanDataFixture;
using testsupport::HumanRecordFixture;

// The data behind most tests. Structure 2 has no female model and body part 30 is not skinned, so
// those two cases are at hand without extra set-up. The default 0x0103 is the manager's current
// version; a change there must be followed here, or the written file no longer matches.
HumanDataFixture Catalogue(uint16_t version = 0x0103) {
    HumanDataFixture data;
    data.version = version;
    data.structures = {{1, u"skel_m.DET", u"skel_f.DET"}, {2, u"tall_m.DET", u""}};
    // Sorted descending: the look-up takes either direction.
    data.bodyParts = {{30, u"b30_m.DET", u"b30_f.DET", 0},
                      {20, u"b20_m.DET", u"b20_f.DET"},
                      {10, u"b10_m.DET", u"b10_f.DET"}};
    data.headParts = {{5, u"face_m.DET", u"face_f.DET", 1, u"p_HEAD_Type00"}};
    data.wigParts = {{7, u"wig_m.DET", u"wig_f.DET", 1, u"hair"}};
    return data;
}

class HumanDataTest : public xmtest::XmFileTest {
  protected:
    // Stores the data under DATA/ and loads it by the same path, widened character by character,
    // so the name must be plain ASCII. The name's extension matters, because LoadData checks it.
    bool Load(const HumanDataFixture& data, const char* name = "HumanData.XOHD") {
        files.AddFile(std::string("DATA/") + name, testsupport::WriteHumanDataFile(data));
        const std::string path = std::string("DATA/") + name;
        return manager.LoadData(std::u16string(path.begin(), path.end()).c_str(), 1);
    }
    CXmHumanDataManager manager;
};

TEST_F(HumanDataTest, VersionsFrom0x0100To0x0103AndNoVersionLoad) {
    // 0 stands for a file without a version and passes the check, as 0x0100 and 0x0103 do. The
    // manager is the same in each round, so a load must also replace what the previous one left.
    for (const uint16_t version : {0x0100, 0x0103, 0}) {
        ASSERT_TRUE(Load(Catalogue(version))) << version;
        ASSERT_NE(manager.GetHeadPartsData(5), nullptr);
        EXPECT_EQ(manager.GetHeadPartsData(5)->pickupName, u"p_HEAD_Type00");
        EXPECT_FALSE(manager.GetBodyPartsData(30)->skinnedMesh);
        EXPECT_EQ(manager.MaleDataPath(), u"./male");
        EXPECT_EQ(manager.ItemAttachDataPath(), u"./attach");
    }
    EXPECT_TRUE(reports.empty());

    // One above the current version is refused. The report prints the numbers in decimal: 0x0104
    // is 260 and 0x0103 is 259.
    EXPECT_FALSE(Load(Catalogue(0x0104)));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].code, 10203);
    EXPECT_EQ(reports[0].line, u"CXmHumanDataManager::CheckVersion : Version = 260 CurrentVersion = 259\r\n");
    EXPECT_EQ(manager.GetStructureData(1), nullptr) << "the refused file emptied the catalogue";

    reports.clear();
    EXPECT_TRUE(Load(Catalogue(), "lower.xohd")) << "the extension is compared upper-cased";
    EXPECT_FALSE(Load(Catalogue(), "Human.xowl"));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{10102}));
}

TEST_F(HumanDataTest, BadCountsAndLongNamesFailTheLoadKeepingWhatWasRead) {
    HumanDataFixture data = Catalogue();
    // 260 units is one more than a name may have. The record is appended after head part 5, so the
    // load has one good head part behind it when it fails.
    data.headParts.push_back({6, std::u16string(260, u'x'), u"f.DET", 1, u"p"});
    EXPECT_FALSE(Load(data)) << "a name over 259 units";
    EXPECT_NE(manager.GetHeadPartsData(5), nullptr) << "the records before it stay";
    // The paths follow the four sections in the file. A load that stops in the head parts never
    // reaches them, and the path stays at ".".
    EXPECT_EQ(manager.MaleDataPath(), u".");

    // A count of 65,535 structures in a file of a few bytes is refused before anything is made for it.
    files.AddFile("DATA/Huge.XOHD", std::vector<uint8_t>{0x03, 0x01, 0xFF, 0xFF, 1, 0, 0, 0});
    EXPECT_FALSE(manager.LoadData(u"DATA/Huge.XOHD", 1));
    // Three bytes hold the version and only half of the two-byte structure count.
    files.AddFile("DATA/Short.XOHD", std::vector<uint8_t>{0x03, 0x01, 0x01});
    EXPECT_FALSE(manager.LoadData(u"DATA/Short.XOHD", 1));
}

TEST_F(HumanDataTest, LookUpsSearchEitherDirectionAndReportMisses) {
    ASSERT_TRUE(Load(Catalogue()));
    // First, last and middle ID of the descending list, so a search that assumes ascending order
    // would miss some.
    for (const uint32_t id : {10u, 20u, 30u}) {
        ASSERT_NE(manager.GetBodyPartsData(id), nullptr) << id;
        EXPECT_EQ(manager.GetBodyPartsData(id)->dataId, id);
    }
    // Below the smallest ID, in a gap, above the largest, and the highest unsigned value, which a
    // signed comparison would take for -1.
    for (const uint32_t id : {0u, 15u, 40u, 0xFFFFFFFFu})
        EXPECT_EQ(manager.GetBodyPartsData(id), nullptr) << id;
    EXPECT_EQ(manager.GetHeadPartsData(4), nullptr) << "a list of one finds its ID and nothing else";
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().line, u"CXmHumanDataManager::GetHeadPartsData : Data ID = 4\r\n");
    EXPECT_EQ(reports.back().code, 10306);
}

// A path is the folder of the sex, a slash and the model name of that sex. The failures are told
// apart by their reports: an unknown ID, an empty model name and an unknown sex each leave a
// different trail.
TEST_F(HumanDataTest, ModelPathsJoinTheSexFolderAndTheModel) {
    ASSERT_TRUE(Load(Catalogue()));
    std::u16string path, pickup;
    EXPECT_TRUE(manager.GetStructureDataPath(path, 2, kXmMale));
    EXPECT_EQ(path, u"./male/tall_m.DET");
    EXPECT_TRUE(manager.GetBodyPartsDataPath(path, 20, kXmFemale));
    EXPECT_EQ(path, u"./female/b20_f.DET");

    reports.clear();
    // Structure 2 exists but its female name is empty, so the call fails on the name and not on
    // the ID.
    EXPECT_FALSE(manager.GetStructureDataPath(path, 2, kXmFemale));
    EXPECT_EQ(reports.back().line, u"CXmHumanDataManager::GetStructureDataPath : DET Name Is Not Exist\r\n");

    reports.clear();
    // Structure 1 is used because it has a female name. With structure 2 the call would already
    // stop at the empty name and never ask for the folder.
    EXPECT_FALSE(manager.GetStructureDataPath(path, 1, 2))
        << "sex 2 takes the female name, then has no folder";
    EXPECT_EQ(Codes(), (std::vector<int32_t>{10304, 10302}));
    EXPECT_EQ(reports[0].line, u"CXmHumanDataManager::GetBaseSexPath : Sex Type = 2\r\n");
    EXPECT_EQ(reports[1].line, u"CXmHumanDataManager::GetStructureDataPath : Base Sex Path Is Not Exist\r\n");

    reports.clear();
    EXPECT_FALSE(manager.GetBodyPartsDataPath(path, 99, kXmMale));
    EXPECT_EQ(Codes(), (std::vector<int32_t>{10306, 10306})) << "the look-up's miss, then the path's";

    EXPECT_TRUE(manager.GetHeadPartsDataPath(path, pickup, 5, kXmFemale));
    EXPECT_EQ(path, u"./female/face_f.DET");
    EXPECT_EQ(pickup, u"p_HEAD_Type00");
    // Only a cap value of 1 adds "_CAP" to the pickup name; 0 and 2 leave "hair" as it is in the
    // file.
    for (const auto& [cap, expected] : {std::pair{1, u"hair_CAP"}, {2, u"hair"}, {0, u"hair"}}) {
        EXPECT_TRUE(manager.GetWigPartsDataPath(path, pickup, 7, kXmMale, cap));
        EXPECT_EQ(pickup, expected) << cap;
    }
}

// The attach names run from 0 to 5 and the body names from 0 to 10. An index outside the range,
// negative ones included, gives null and reports 10304. Valid indexes report nothing, so the
// second report belongs to the body index 11.
TEST_F(HumanDataTest, FrameNamesByIndex) {
    EXPECT_EQ(std::u16string(CXmHumanDataManager::GetAttachFrameName(0)), u"EDITIONAL_OBJECT");
    EXPECT_EQ(std::u16string(CXmHumanDataManager::GetAttachFrameName(5)), u"TOUCH_head");
    EXPECT_EQ(std::u16string(CXmHumanDataManager::GetBodyFrameName(10)), u"p_HEAD_Type00");
    EXPECT_EQ(CXmHumanDataManager::GetAttachFrameName(6), nullptr);
    EXPECT_EQ(CXmHumanDataManager::GetBodyFrameName(11), nullptr);
    EXPECT_EQ(CXmHumanDataManager::GetAttachFrameName(-1), nullptr);
    EXPECT_EQ(Codes(), (std::vector<int32_t>{10304, 10304, 10304}));
    EXPECT_EQ(reports[1].line, u"CXmHumanDataManager::GetBodyFrameName : Parts ID = 11\r\n");
}

// A second load does not add to the first: ID 1 is gone once the list with ID 3 is in.
TEST_F(HumanDataTest, TheTextureListReplacesItself) {
    files.AddFile("DATA/first.xoht",
                  testsupport::WriteHumanTextureList(
                      {{1, u"mb1", u"mh1", u"fb1", u"fh1"}, {2, u"mb2", u"mh2", u"fb2", u"fh2"}}));
    files.AddFile("DATA/second.xoht",
                  testsupport::WriteHumanTextureList({{3, u"mb3", u"mh3", u"fb3", u"fh3"}}));
    ASSERT_TRUE(manager.LoadTextureList(u"DATA/first.xoht"));
    EXPECT_EQ(manager.GetTextureData(2)->femaleHeadTexture, u"fh2");
    ASSERT_TRUE(manager.LoadTextureList(u"DATA/second.xoht"));
    EXPECT_EQ(manager.GetTextureData(1), nullptr);
    EXPECT_EQ(manager.GetTextureData(3)->maleBodyTexture, u"mb3");
    EXPECT_FALSE(manager.LoadTextureList(u"DATA/missing.xoht"));
    EXPECT_EQ(reports.back().code, 10106);
}

// Bytes written by hand from the layout: the version, four counted sections of records (u32 ID, strings of
// a u16 count and UTF-16LE units, the skinned flag, and for head and wig parts the pickup name), the paths.
const std::vector<uint8_t> kHandWrittenHumanData = {
    0x03, 0x01,                         // version 0x0103
    0x01, 0x00,                         // one structure
    0x01, 0x00, 0x00, 0x00,             //   ID 1
    0x01, 0x00, 'm',  0x00,             //   male "m"
    0x00, 0x00,                         //   female ""
    0x01,                               //   skinned
    0x00, 0x00,                         // no body parts
    0x01, 0x00,                         // one head part
    0x05, 0x00, 0x00, 0x80,             //   ID 0x80000005
    0x01, 0x00, 'h',  0x00,             //   male "h"
    0x02, 0x00, 'f',  0x00, 'h', 0x00,  //   female "fh"
    0x00,                               //   not skinned
    0x01, 0x00, 'p',  0x00,             //   pickup "p"
    0x00, 0x00,                         // no wig parts
    0x01, 0x00, 'M',  0x00,             // male path "M"
    0x01, 0x00, 'F',  0x00,             // female path "F"
    0x01, 0x00, 'A',  0x00,             // attach path "A"
};

// A reader and a fixture writer that shared the same mistake would still agree with each other;
// these bytes would show it. The head part's ID is stored as 05 00 00 80, low byte first, which
// reads as 0x80000005 and would be negative in a signed integer.
TEST_F(HumanDataTest, AFileWrittenByHandFromItsLayoutReads) {
    files.AddFile("DATA/Hand.XOHD", kHandWrittenHumanData);
    ASSERT_TRUE(manager.LoadData(u"DATA/Hand.XOHD", 1));
    const CXmHumanBaseData* structure = manager.GetStructureData(1);
    ASSERT_NE(structure, nullptr);
    EXPECT_EQ(structure->maleDetName, u"m");
    EXPECT_EQ(structure->femaleDetName, u"");
    EXPECT_TRUE(structure->skinnedMesh);
    const CXmHumanPartsData* head = manager.GetHeadPartsData(0x80000005);
    ASSERT_NE(head, nullptr) << "IDs are unsigned";
    EXPECT_EQ(head->femaleDetName, u"fh");
    EXPECT_FALSE(head->skinnedMesh);
    EXPECT_EQ(head->pickupName, u"p");
    EXPECT_EQ(manager.MaleDataPath(), u"M");
    EXPECT_EQ(manager.FemaleDataPath(), u"F");
    EXPECT_EQ(manager.ItemAttachDataPath(), u"A");
}

// Each record is kept as soon as it is complete, so a fault costs only the record it lies in and
// those after it. The return value still reports the failure, which means a caller can get false
// and a partly filled list.
TEST_F(HumanDataTest, TheTextureListKeepsTheRecordsReadBeforeAFault) {
    // Two records written by hand: u32 ID, then the male body and head and female body and head names.
    const std::vector<uint8_t> first = {0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 'a', 0x00,
                                        0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 'd', 0x00};
    const std::vector<uint8_t> second = {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                         0x00, 0x00, 0x00, 0x02, 0x00, 'x',  0x00};  // cut in the last name
    // Joins a count and records without comparing them, so a case can claim more records than it
    // has.
    auto list = [](std::vector<uint8_t> count, std::initializer_list<std::vector<uint8_t>> records) {
        for (const std::vector<uint8_t>& record : records)
            count.insert(count.end(), record.begin(), record.end());
        return count;
    };
    // The cut record announces two units for its last name but holds only 'x'. Adding 'y'
    // completes it as "xy".
    std::vector<uint8_t> whole = second;
    whole.insert(whole.end(), {'y', 0x00});
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        bool loaded;
        std::vector<uint32_t> kept;
    } cases[] = {
        {"two whole records", list({0x02, 0x00}, {first, whole}), true, {1, 2}},
        {"a count of three over two records", list({0x03, 0x00}, {first, whole}), false, {1, 2}},
        {"a count of 65,535 over one record", list({0xFF, 0xFF}, {first}), false, {1}},
        {"the second record cut in a name", list({0x02, 0x00}, {first, second}), false, {1}},
        {"no count", {0x01}, false, {}},
    };
    // The cases run on one manager and reuse one path. The last expects nothing kept although the
    // case before it left ID 1, so the old list must be dropped even when the count cannot be
    // read.
    for (const auto& c : cases) {
        files.AddFile("DATA/t.xoht", c.bytes);
        EXPECT_EQ(manager.LoadTextureList(u"DATA/t.xoht"), c.loaded) << c.what;
        std::vector<uint32_t> kept;
        for (const uint32_t id : {1u, 2u}) {
            if (manager.GetTextureData(id)) kept.push_back(id);
        }
        EXPECT_EQ(kept, c.kept) << c.what;
    }
    files.AddFile("DATA/t.xoht", list({0x01, 0x00}, {first}));
    ASSERT_TRUE(manager.LoadTextureList(u"DATA/t.xoht"));
    const CXmHumanTextureData* texture = manager.GetTextureData(1);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->maleBodyTexture, u"a");
    EXPECT_EQ(texture->maleHeadTexture, u"");
    EXPECT_EQ(texture->femaleHeadTexture, u"d");
}

// SaveData writes the body alone, so the version has to be written ahead of it, as the reader
// expects. Comparing whole files also fixes the order of the records: the body parts must come out
// descending, as they went in.
TEST_F(HumanDataTest, TheCatalogueWritesTheFileItReads) {
    ASSERT_TRUE(Load(Catalogue()));
    const std::vector<uint8_t> written = Written(u"DATA/out.XOHD", [&](tagQN_FILE* out) {
        return XmWrite(out, CXmHumanDataManager::kCurrentVersion) &&
               manager.SaveData(out, CXmHumanDataManager::kCurrentVersion);
    });
    EXPECT_EQ(written, testsupport::WriteHumanDataFile(Catalogue()));
}

// A structure prints the base block alone, while a wig record prints the base block and then its
// pickup name. The structure is given no skinned flag and still dumps as True, so the fixture's
// default is skinned. The texture count is 0 because that list comes from a file of its own. The
// text is compared exactly, spacing included.
TEST_F(HumanDataTest, TheDumpListsEverySection) {
    HumanDataFixture data;
    data.structures = {{1, u"m.DET", u"f.DET"}};
    data.wigParts = {{7, u"wm", u"wf", 0, u"hair"}};
    ASSERT_TRUE(Load(data));
    EXPECT_EQ(DumpOf([&] { manager.Dump(0); }),
              u" *** Human Data Manager Dump Start ***\r\n"
              u"  Structure  Data Count = 1\r\n"
              u"  *** Human Base Data Dump Start ***\r\n"
              u"   Data ID            = 1\r\n"
              u"   DET Name As Male   = m.DET\r\n"
              u"   DET Name As Female = f.DET\r\n"
              u"   Skined Mesh Flag is True\r\n"
              u"  **** Human Base Data Dump End ****\r\n"
              u"  Body Parts Data Count = 0\r\n"
              u"  Head Parts Data Count = 0\r\n"
              u"  Wig Parts  Data Count = 1\r\n"
              u"  *** Human Base Data Dump Start ***\r\n"
              u"   Data ID            = 7\r\n"
              u"   DET Name As Male   = wm\r\n"
              u"   DET Name As Female = wf\r\n"
              u"   Skined Mesh Flag is False\r\n"
              u"  **** Human Base Data Dump End ****\r\n"
              u"  *** Human Parts Data Dump Start ***\r\n"
              u"   Pickup Name    = hair\r\n"
              u"  *** Human Parts Data Dump Start ***\r\n"
              u"  Texture Data Count    = 0\r\n"
              u"  Male Data Path        = ./male\r\n"
              u"  Female Data Path      = ./female\r\n"
              u"  Item Attach Data Path = ./attach\r\n"
              u" **** Human Data Manager Dump End ****\r\n");
}

}  // namespace
