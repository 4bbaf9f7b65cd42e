/*
 * Tests the readers of the 2D and 3D map records and of the text lists that name a map's
 * background and tiles. Files live in memory under the paths the readers use, and a record is
 * found by its byte offset. A 2D record names a list, whose first line is the background and whose
 * further lines are tiles, up to columns times rows. Records written by hand pin the byte layout,
 * while records from the test writer check offsets and round trips. The remaining tests cover
 * refused records, absent files and list names or entries that lead out of the list folder.
 */
#include "client/gamewindow/MapDataFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/ui/widgets/UiSpriteWindow.h"
#include "tests/support/Bytes.h"
#include "tests/support/MapDataFiles.h"
#include "tests/support/MemoryFiles.h"

namespace {

using testsupport::B;
using testsupport::Bytes;
using testsupport::Concat;

// The record readers take an offset but no path, so the test files must be stored under exactly
// these names.
constexpr char k2DFile[] = "resource/DATA/dat_0001/2DMapData.ADF";
constexpr char k3DFile[] = "resource/DATA/dat_0001/3DMapData.ADF";

// Three bytes of another record, then a 2D record by hand: map 7, list "a.t", title "Map", picture 5,
// tiles 64 x 32, grid 3 x 2, extent (120, 60) km, zoom 2, origin (10, -5) km.
const Bytes kHand2DFile = Concat({
    B({0xAA, 0xBB, 0xCC}),
    B({0x07, 0x00, 0x00, 0x00}),
    B({0x03, 0x00, 'a', 0x00, '.', 0x00, 't', 0x00}),
    B({0x03, 0x00, 'M', 0x00, 'a', 0x00, 'p', 0x00}),
    B({0x05, 0x00, 0x00, 0x00}),
    B({0x40, 0x00, 0x20, 0x00}),
    B({0x03, 0x00, 0x02, 0x00}),
    B({0x00, 0x00, 0xF0, 0x42, 0x00, 0x00, 0x70, 0x42}),
    B({0x00, 0x00, 0x00, 0x40}),
    B({0x00, 0x00, 0x20, 0x41, 0x00, 0x00, 0xA0, 0xC0}),
});

// A 3D record by hand: model "m.x", title "S", map 9, no picture, field of view 45, near 1, far 1000,
// scale 0.5, eye (0, 0, -10), target 0, rotation (90, 0, 0), up (0, 1, 0), limit 720, zoom limits
// z -100 and -1, pan (5, 5, 5) to (-5, -5, -5).
const Bytes kZero = B({0x00, 0x00, 0x00, 0x00});
// Text is a 16-bit count followed by 16-bit characters, and numbers are little-endian: 00 00 34 42
// is 0x42340000, or 45.0. With names of 3 and 1 characters the record takes 128 + 6 + 2 = 136
// bytes. It uses kZero, which therefore has to be defined above it, as both are set up in the
// order written.
const Bytes kHand3DFile = Concat({
    B({0x03, 0x00, 'm', 0x00, '.', 0x00, 'x', 0x00}),
    B({0x01, 0x00, 'S', 0x00}),
    B({0x09, 0x00, 0x00, 0x00}),
    B({0xFF, 0xFF, 0xFF, 0xFF}),
    B({0x00, 0x00, 0x34, 0x42, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x7A, 0x44, 0x00, 0x00, 0x00, 0x3F}),
    kZero,
    kZero,
    B({0x00, 0x00, 0x20, 0xC1}),
    kZero,
    kZero,
    kZero,
    B({0x00, 0x00, 0xB4, 0x42}),
    kZero,
    kZero,
    kZero,
    B({0x00, 0x00, 0x80, 0x3F}),
    kZero,
    B({0x00, 0x00, 0x34, 0x44}),
    kZero,
    kZero,
    B({0x00, 0x00, 0xC8, 0xC2}),
    kZero,
    kZero,
    B({0x00, 0x00, 0x80, 0xBF}),
    B({0x00, 0x00, 0xA0, 0x40, 0x00, 0x00, 0xA0, 0x40, 0x00, 0x00, 0xA0, 0x40}),
    B({0x00, 0x00, 0xA0, 0xC0, 0x00, 0x00, 0xA0, 0xC0, 0x00, 0x00, 0xA0, 0xC0}),
});

// Each test gets its own set of memory files, so none sees a file added by another.
class MapDataFilesTest : public testing::Test {
  protected:
    testsupport::ScopedMemoryFiles memory;
};

TEST_F(MapDataFilesTest, AHandWritten2DRecordFillsTheDescriptionAndReadsAtMostItsGridOfTiles) {
    memory.files.AddFile(k2DFile, kHand2DFile);
    // Seven tile lines for a grid of six; the last kept line ends in CR LF, the first in LF.
    memory.files.AddFile("resource/DATA/DAT_0006/a.t", "back.dds\nt1.dds\r\nt2\nt3\nt4\nt5\nt6.dds\r\nt7\n");
    std::u16string background = u"before";
    SpriteWindowDef map;
    // Offset 3 steps over the three foreign bytes; the record starts right behind them.
    ASSERT_EQ(ReadMap2DRecord(background, map, 3), 1);
    EXPECT_EQ(map.id, 7u);
    EXPECT_EQ(map.GetName(), u"Map");
    EXPECT_EQ(map.extraId, 5u) << "the picture number";
    EXPECT_EQ(map.GetCellWidth(), 64);
    EXPECT_EQ(map.GetCellHeight(), 32);
    // The record has no field for the source rectangle; it comes out with the tile's size.
    EXPECT_EQ(map.GetSourceRect().width, 64);
    EXPECT_EQ(map.GetSourceRect().height, 32);
    EXPECT_EQ(map.GetGrid().x, 3);
    EXPECT_EQ(map.GetGrid().y, 2);
    EXPECT_EQ(map.GetFloatParam(), 2.0f);
    EXPECT_EQ(map.GetVectorA().x, 120.0f);
    EXPECT_EQ(map.GetVectorA().y, 60.0f);
    EXPECT_EQ(map.GetVectorB().x, 10.0f);
    EXPECT_EQ(map.GetVectorB().y, -5.0f);
    EXPECT_EQ(background, u"back.dds");
    std::vector<std::u16string> tiles;
    // Asks for one index more than the grid of 3 x 2 holds. Index 6 must yield no name, although
    // the list has a seventh tile line.
    for (std::uint32_t i = 0; i < 7; ++i) {
        std::u16string name;
        if (map.GetFrameName(name, i)) tiles.push_back(name);
    }
    EXPECT_EQ(tiles, (std::vector<std::u16string>{u"t1.dds", u"t2", u"t3", u"t4", u"t5", u"t6.dds"}));
}

TEST_F(MapDataFilesTest, AHandWritten3DRecordFillsEveryField) {
    memory.files.AddFile(k3DFile, kHand3DFile);
    Map3DRecord record;
    // The area is not part of the record, so a value set beforehand shows that the reader leaves
    // it alone.
    record.areaId = 48;
    ASSERT_EQ(ReadMap3DRecord(record, 0), 1);
    EXPECT_EQ(record.modelFile, u"m.x");
    EXPECT_EQ(record.title, u"S");
    EXPECT_EQ(record.mapId, 9);
    EXPECT_EQ(record.pictureNumber, -1);
    EXPECT_EQ(record.fieldOfView, 45.0f);
    EXPECT_EQ(record.nearPlane, 1.0f);
    EXPECT_EQ(record.farPlane, 1000.0f);
    EXPECT_EQ(record.modelScale, 0.5f);
    EXPECT_EQ(record.eyeOffset.z, -10.0f);
    EXPECT_EQ(record.initialRotation.x, 90.0f);
    EXPECT_EQ(record.up.y, 1.0f);
    EXPECT_EQ(record.rotationLimit, 720.0f);
    EXPECT_EQ(record.farZoomLimit.z, -100.0f);
    EXPECT_EQ(record.nearZoomLimit.z, -1.0f);
    EXPECT_EQ(record.panMaximum.y, 5.0f);
    EXPECT_EQ(record.panMinimum.z, -5.0f);
    EXPECT_EQ(record.areaId, 48) << "the area is the caller's";
}

TEST_F(MapDataFilesTest, RecordsWrittenOneAfterAnotherReadBackAtTheirOffsets) {
    // Two records of different content, so that reading the wrong one could not go unnoticed.
    Map2DRecordFields first{1, u"one.lst", u"First", -1, 16, 16, 1, 1, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f};
    Map2DRecordFields second{2, u"two.lst", u"Second", 3, 128, 64, 4, 2, 960.0f, 480.0f, 1.5f, -20.0f, 40.0f};
    testsupport::MapDataFile file2D;
    file2D.Add(testsupport::WriteMap2DRecord(first));
    file2D.Add(testsupport::WriteMap2DRecord(second));
    Map2DRecordFields read;
    ASSERT_TRUE(
        ParseMap2DRecord(file2D.bytes.data(), std::uint32_t(file2D.bytes.size()), file2D.offsets[1], read));
    // Both sides are written out again and compared as bytes, which covers each field the writer
    // puts out without listing them.
    EXPECT_EQ(testsupport::WriteMap2DRecord(read), testsupport::WriteMap2DRecord(second));
    // The first record has names of 7 and 5 characters: 40 + 2 * 12 = 64, which is where the
    // second begins.
    EXPECT_EQ(file2D.offsets[1], kMap2DFixedBytes + 2 * (7 + 5)) << "40 + 2n + 2m";

    Map3DRecord space;
    space.modelFile = u"space.x";
    space.title = u"Space";
    space.mapId = 48;
    space.target = {1.0f, 2.0f, 3.0f};
    space.panMinimum = {-7.0f, -8.0f, -9.0f};
    testsupport::MapDataFile file3D;
    file3D.Add(testsupport::WriteMap3DRecord(Map3DRecord{}));
    file3D.Add(testsupport::WriteMap3DRecord(space));
    // A default record has empty names, so it takes just the 128 fixed bytes.
    EXPECT_EQ(file3D.offsets[1], kMap3DFixedBytes) << "128 + 2n + 2m";
    memory.files.AddFile(k3DFile, file3D.bytes);
    Map3DRecord back;
    ASSERT_EQ(ReadMap3DRecord(back, file3D.offsets[1]), 1);
    EXPECT_EQ(testsupport::WriteMap3DRecord(back), testsupport::WriteMap3DRecord(space));
}

// An offset from the area table that leaves no room for a record, or a record the format does not allow,
// is refused and leaves what the caller passed as it was.
TEST_F(MapDataFilesTest, AnOffsetPastTheFilesEndOrABrokenRecordIsRefusedWithoutReading) {
    Bytes longTitle = testsupport::WriteMap2DRecord({1, u"a.t", std::u16string(128, u'x'), 0, 8, 8, 1, 1});
    // Lacks only the last byte of the record, so the fixed fields fit at offset 3 but the record
    // as a whole does not.
    Bytes cut = kHand2DFile;
    cut.resize(cut.size() - 1);
    const Bytes whole(kHand2DFile.begin() + 3, kHand2DFile.end());
    // The whole record is 52 bytes. Offset 52 - 39 = 13 leaves 39 bytes, one fewer than the 40
    // fixed ones. Offset 0xFFFFFFF0 plus 40 wraps to 24 in 32 bits, which would look like a place
    // inside the file if the sum were compared.
    struct Case {
        const char* what;
        Bytes file;
        std::uint32_t offset;
    } cases[] = {
        {"offset past the end", whole, 1000},
        {"offset at the end", whole, std::uint32_t(whole.size())},
        {"offset leaving less than the fixed fields", whole, std::uint32_t(whole.size()) - 39},
        {"offset that wraps when the fixed fields are added", whole, 0xFFFFFFF0u},
        {"record ending past the file", cut, 3},
        {"title longer than the format allows", longTitle, 0},
        {"no columns", testsupport::WriteMap2DRecord({1, u"a.t", u"T", 0, 8, 8, 0, 2}), 0},
        {"negative rows", testsupport::WriteMap2DRecord({1, u"a.t", u"T", 0, 8, 8, 2, -1}), 0},
    };
    // The list does exist, so a reader that went on to it after a bad record would replace the
    // kept background with "back".
    memory.files.AddFile("resource/DATA/DAT_0006/a.t", "back\nt\n");
    for (const Case& c : cases) {
        memory.files.AddFile(k2DFile, c.file);
        std::u16string background = u"kept";
        SpriteWindowDef map;
        map.id = 99;
        map.SetName(u"kept");
        EXPECT_EQ(ReadMap2DRecord(background, map, c.offset), 0) << c.what;
        EXPECT_EQ(map.id, 99u) << c.what;
        EXPECT_EQ(map.GetName(), u"kept") << c.what;
        EXPECT_EQ(background, u"kept") << c.what;
    }
    memory.files.AddFile(k3DFile, kHand3DFile);
    // The record has 136 bytes: offset 136 leaves nothing, and offset 9 leaves 127, one fewer than
    // the fixed fields need.
    for (std::uint32_t offset :
         {std::uint32_t(kHand3DFile.size()), std::uint32_t(kHand3DFile.size()) - 127u, 9u}) {
        Map3DRecord record;
        record.title = u"kept";
        EXPECT_EQ(ReadMap3DRecord(record, offset), 0) << offset;
        EXPECT_EQ(record.title, u"kept") << offset;
    }
}

// With no file added, all three readers return 0. The 3D record keeps its defaults, among them map
// -1 and a rotation limit of 360.
TEST_F(MapDataFilesTest, WithoutAFileNothingIsRead) {
    std::u16string background = u"kept";
    SpriteWindowDef map;
    EXPECT_EQ(ReadMap2DRecord(background, map, 0), 0);
    Map3DRecord record;
    EXPECT_EQ(ReadMap3DRecord(record, 0), 0);
    EXPECT_EQ(record.mapId, -1);
    EXPECT_EQ(record.rotationLimit, 360.0f) << "the empty record";
    std::vector<std::u16string> names;
    EXPECT_EQ(ReadMapTextList(u"./resource/DATA/DAT_0006/none.lst", 4, names, background), 0);
}

// The record is read all the same when its list is missing or names a file outside the list folder: no
// tiles, the background as it was.
TEST_F(MapDataFilesTest, AMissingOrEscapingListLeavesNoTilesAndTheBackgroundAsItWas) {
    // Lies one folder above the list folder, exactly where "../secret.lst" leads. The file is
    // there, so only the form of its name can keep it from being read.
    memory.files.AddFile("resource/DATA/secret.lst", "back\nt\n");
    for (const std::u16string& list : {std::u16string(u"none.lst"), std::u16string(u"../secret.lst")}) {
        memory.files.AddFile(k2DFile, testsupport::WriteMap2DRecord({4, list, u"T", -1, 8, 8, 1, 1}));
        std::u16string background = u"kept";
        SpriteWindowDef map;
        // The result is 1 and the id is filled in: a list that cannot be used does not make the
        // record itself fail.
        ASSERT_EQ(ReadMap2DRecord(background, map, 0), 1);
        EXPECT_EQ(map.id, 4u);
        std::u16string tile;
        EXPECT_FALSE(map.GetFrameName(tile, 0));
        EXPECT_EQ(background, u"kept");
    }
}

// A tile name that could lead out of the list folder names no image; the tiles after it keep their cells.
TEST_F(MapDataFilesTest, ATileNameLeadingOutOfTheListFolderIsReadEmpty) {
    memory.files.AddFile("resource/DATA/DAT_0006/o.lst",
                         "../back.dds\n../../x.dds\n/abs.dds\nC:\\c.dds\nok.dds\n");
    std::vector<std::u16string> names;
    std::u16string first = u"kept";
    // The leading "./" still finds the file, which was added without it.
    ASSERT_EQ(ReadMapTextList(u"./resource/DATA/DAT_0006/o.lst", 4, names, first), 1);
    // Here the list was read, so its first line does replace "kept", though with an empty name. A
    // list that is not read leaves the background alone.
    EXPECT_EQ(first, u"");
    // Refused names stay as empty entries. Were they left out, ok.dds would move from cell 3 to
    // cell 0.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"", u"", u"", u"ok.dds"}));
}

// The first line loses both CR and LF, while the last ends with the file and must not lose a
// character. Up to 4 names are allowed, but the result holds just the one found, without padding.
TEST_F(MapDataFilesTest, AListsLastLineWithoutABreakIsKeptWhole) {
    memory.files.AddFile("resource/DATA/DAT_0006/l.lst", "back\r\nlast");
    std::vector<std::u16string> names;
    std::u16string first;
    ASSERT_EQ(ReadMapTextList(u"./resource/DATA/DAT_0006/l.lst", 4, names, first), 1);
    EXPECT_EQ(first, u"back");
    EXPECT_EQ(names, std::vector<std::u16string>{u"last"});
}

}  // namespace
