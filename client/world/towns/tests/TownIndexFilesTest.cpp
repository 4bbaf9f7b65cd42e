/*
 * Checks the readers of the town part list and of the mine grid index, on hand-written bytes as
 * well as on generated files. The part tests call LoadTownPartList and look at the part it leaves
 * in the town state. The grid tests go from the cell lookup and the decoder up to
 * LoadMineBlockGrid, which follows an index record to a grid file and stores grid, area and
 * origin. Input that cannot be read must leave that state as it was.
 */
#include <gtest/gtest.h>

#include "client/world/towns/MineBlockGrid.h"
#include "client/world/towns/TownAreaActions.h"
#include "client/world/towns/TownPartList.h"
#include "client/world/towns/tests/TownFixture.h"
#include "serial/serialbuffer.h"
#include "tests/support/Bytes.h"

namespace {

using testsupport::B;
using testsupport::TownPartRecordFixture;
using towntest::TownTest;

constexpr const char* kPartList = "resource/DATA/dat_0001/PartList.ADF";
constexpr const char* kGridIndex = "resource/DATA/dat_0001/MineBlockGrid.ADF";

class TownIndexFilesTest : public TownTest {
  protected:
    TownIndexFilesTest() {
        // One element with default values is enough for a part to have its single permanent
        // element.
        files.AddFile("town/set.dat", testsupport::TownModelSetFile({{}}));
        StartTownTask();
    }
    int32_t Load(uint32_t offset) { return LoadTownPartList(State(), offset); }
};

TEST_F(TownIndexFilesTest, AHandWrittenPartRecordGivesItsPart) {
    // Id 5 at (1, 2, 0) km, "town/set.dat", radii 3, 2, 1 km, draw flag 1, attributes 0x0102 and 9,
    // ground-aligned; behind one byte of another record.
    const testsupport::Bytes bytes = testsupport::Concat({
        B({0xEE}),
        B({0x05, 0x00, 0x00, 0x00}),
        B({0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00}),
        B({0x0C, 0x00, 't', 0,   'o', 0,   'w', 0,   'n', 0,   '/', 0,   's',
           0,    'e',  0,   't', 0,   '.', 0,   'd', 0,   'a', 0,   't', 0}),
        B({0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x80, 0x3F}),
        B({0x01, 0x02, 0x01, 0x09, 0x01}),
    });
    // Numbers are little-endian: 00 00 40 40 is the float 3.0, and 0C 00 counts the 12 UTF-16
    // units of "town/set.dat". The attribute bytes 02 01 read as 0x0102.
    files.AddFile(kPartList, bytes);
    ASSERT_EQ(Load(1), 5);
    const TownPart& part = *State().FindPart(5);
    EXPECT_EQ(part.WorldPosition(), (tagQN_3DVECTOR{1000, 2000, 0}));
    EXPECT_EQ(part.PermanentElements().size(), 1u);
    // Radii are kept squared and in metres, ready to compare with a squared distance: 3 km gives
    // 3000 * 3000 = 9.0e6.
    EXPECT_FLOAT_EQ(part.KeepRadiusSq(), 9.0e6f);
    EXPECT_FLOAT_EQ(part.DrawRadiusSq(), 4.0e6f);
    EXPECT_FLOAT_EQ(part.PickRadiusSq(), 1.0e6f);
    // 5 is 4 + 1. A record with another flag byte leaves 1, so the draw bit is the 4.
    EXPECT_EQ(part.Flags(), 5u);
    EXPECT_EQ(part.Attribute16(), 0x0102);
    EXPECT_EQ(part.Attribute8(), 9);
    EXPECT_EQ(part.GroundAlign(), 1);
}

TEST_F(TownIndexFilesTest, RadiiOfZeroKeepTwentyTenAndFourKilometres) {
    const auto list = testsupport::TownPartListFile(
        {{.id = 1, .modelSet = u"town/set.dat"}, {.id = 2, .modelSet = u"town/set.dat", .drawFlag = 2}});
    files.AddFile(kPartList, list.bytes);
    ASSERT_EQ(Load(list.offsets[0]), 1);
    const TownPart& part = *State().FindPart(1);
    // 20000, 10000 and 4000 metres, each squared.
    EXPECT_EQ(part.KeepRadiusSq(), 4.0e8f);
    EXPECT_EQ(part.DrawRadiusSq(), 1.0e8f);
    EXPECT_EQ(part.PickRadiusSq(), 1.6e7f);
    ASSERT_EQ(Load(list.offsets[1]), 2);
    EXPECT_EQ(State().FindPart(2)->Flags(), 1u) << "a flag byte other than 1 clears the draw bit";
}

TEST_F(TownIndexFilesTest, UnreadableRecordsAnswerMinusOneAndMakeNoPart) {
    EXPECT_EQ(Load(0), -1) << "no file";
    // 260 units is one more than the longest name accepted.
    const auto list = testsupport::TownPartListFile(
        {{.id = 1, .modelSet = std::u16string(260, u'x')}, {.id = 2, .modelSet = u"../outside.set"}});
    files.AddFile(kPartList, list.bytes);
    EXPECT_EQ(Load(list.offsets[0]), -1) << "a name longer than 259 units";
    EXPECT_EQ(Load(list.offsets[1]), -1) << "a name leading out of the resources";
    EXPECT_EQ(Load(uint32_t(list.bytes.size()) + 1), -1) << "an offset past the end";
    files.AddFile(kPartList, B({3, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Load(0), -1) << "cut before the name";
    EXPECT_EQ(State().PartCount(), 0u);
}

TEST_F(TownIndexFilesTest, ARunningPartIsFoundByItsIdAlone) {
    const auto list = testsupport::TownPartListFile({{.id = 1, .modelSet = u"town/set.dat"}});
    files.AddFile(kPartList, list.bytes);
    ASSERT_EQ(Load(0), 1);
    // The list now holds the bare id and nothing after it. Loading can still answer 1 only because
    // a running part is found before the rest of the record is read.
    files.AddFile(kPartList, B({1, 0, 0, 0}));
    EXPECT_EQ(Load(0), 1);
    EXPECT_EQ(State().PartCount(), 1u);
}

TEST(MineBlockGridLookup, CellsAnswerTheGridIdAboveTheirValueInsideTheFirstRowsWidth) {
    MineBlockGrid grid;
    grid.gridId = 3;
    // A cell answers gridId * 256 + value, so grid 3 with value 7 gives 0x307, and value 0 answers
    // -1. The first row is five wide: the 9 at (2, 6) lies outside although its row is longer, and
    // (1, 2) fails because row 1 has two cells.
    grid.rows = {{0, 7, 1, 1, 1}, {1, 2}, {1, 1, 1, 1, 1, 1, 9}, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {4}};
    struct Case {
        uint32_t row, cell;
        int32_t answer;
    };
    const Case cases[] = {{0, 1, 0x307}, {0, 0, -1},    {1, 1, 0x302}, {1, 2, -1}, {2, 6, -1},
                          {4, 4, 0x301}, {5, 0, 0x304}, {6, 0, -1},    {0, 5, -1}};
    for (const Case& c : cases) EXPECT_EQ(grid.Lookup(c.row, c.cell), c.answer) << c.row << ", " << c.cell;
    EXPECT_EQ(MineBlockGrid{}.Lookup(0, 0), -1);
}

TEST(MineBlockGridFile, AHandWrittenGridDecodesAndATruncatedOneFails) {
    // Version 1, grid id 3, two rows: (0, 7) and (5); counts in one byte with the top bit set.
    const testsupport::Bytes bytes =
        B({0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0x82, 0x82, 0x00, 0x07, 0x81, 0x05});
    // Ties the generator to the hand-written layout, as the area tests below build their grid
    // files with it. 0x82 0x82 means two rows, the first with two cells.
    EXPECT_EQ(bytes, testsupport::MineGridFile(3, {{0, 7}, {5}}));
    MineBlockGrid grid;
    serialbuffer whole(bytes);
    ASSERT_EQ(ParseMineBlockGrid(grid, whole), 1);
    EXPECT_EQ(grid.gridId, 3);
    EXPECT_EQ(grid.rows, (std::vector<std::vector<uint8_t>>{{0, 7}, {5}}));
    // Tries every proper prefix, from no bytes at all up to one byte short.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        serialbuffer part(testsupport::Bytes(bytes.begin(), bytes.begin() + std::ptrdiff_t(cut)));
        EXPECT_EQ(ParseMineBlockGrid(grid, part), 0) << cut;
    }
    serialbuffer huge(B({0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0x0F, 0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(ParseMineBlockGrid(grid, huge), 0) << "a row count beyond the bytes";
}

class MineGridAreasTest : public TownTest {
  protected:
    MineGridAreasTest() {
        StartTownTask();
        // The grids get different ids, 1 for a.dat and 2 for b.dat, so gridId alone tells which
        // file was loaded.
        const auto index = testsupport::MineGridIndexFile({{2.0f, 5.0f, u"a.dat"}, {0.0f, 0.0f, u"b.dat"}});
        files.AddFile(kGridIndex, index.bytes);
        offsets = index.offsets;
        files.AddFile("resource/DATA/DAT_0009/a.dat", testsupport::MineGridFile(1, {{7, 7}, {7, 7}}));
        files.AddFile("resource/DATA/DAT_0009/b.dat", testsupport::MineGridFile(2, {{8}}));
    }
    std::vector<uint32_t> offsets;
};

TEST_F(MineGridAreasTest, EnteringFromTheAreaWhoseGridIsLoadedKeepsIt) {
    LoadMineBlockGrid(2, -1, 10, int(offsets[0]));
    EXPECT_EQ(State().mineGrid.gridId, -1) << "leaving loads nothing";
    LoadMineBlockGrid(1, -1, 10, int(offsets[0]));
    EXPECT_EQ(State().mineGrid.gridId, 1);
    EXPECT_EQ(State().mineGridAreaId, 10);
    EXPECT_EQ(State().mineGridOriginX, 2.0f);
    // The area being left, 10, is the one the grid was loaded for, so nothing is read and
    // mineGridAreaId stays 10.
    LoadMineBlockGrid(1, 10, 11, int(offsets[1]));
    EXPECT_EQ(State().mineGrid.gridId, 1) << "the first area's grid stays";
    // Area 12 is not the loaded grid's area, so this time b.dat replaces the grid.
    LoadMineBlockGrid(1, 12, 11, int(offsets[1]));
    EXPECT_EQ(State().mineGrid.gridId, 2);
    EXPECT_EQ(State().mineGridAreaId, 11);
}

TEST_F(MineGridAreasTest, AMissingOrTruncatedGridChangesNothing) {
    LoadMineBlockGrid(1, -1, 10, int(offsets[0]));
    // Three bytes end inside the version number. Area and origin must still be those of a.dat
    // afterwards, so they may be stored only once the grid has been decoded.
    files.AddFile("resource/DATA/DAT_0009/b.dat", B({0x00, 0x01, 0x00}));
    LoadMineBlockGrid(1, 12, 11, int(offsets[1]));
    EXPECT_EQ(State().mineGridAreaId, 10);
    EXPECT_EQ(State().mineGridOriginX, 2.0f);
    // The first name climbs out of the grid folder and the second is 64 units long; neither may
    // touch the state.
    const auto index =
        testsupport::MineGridIndexFile({{0, 0, u"../../x.dat"}, {0, 0, std::u16string(64, u'a')}});
    files.AddFile(kGridIndex, index.bytes);
    LoadMineBlockGrid(1, 12, 13, int(index.offsets[0]));
    LoadMineBlockGrid(1, 12, 13, int(index.offsets[1]));
    EXPECT_EQ(State().mineGridAreaId, 10);
}

TEST_F(MineGridAreasTest, ThePoseFindsItsCellFromTheGridOrigin) {
    LoadMineBlockGrid(1, -1, 10, int(offsets[0]));  // origin (2, 5) km, 2 x 2 cells of value 7, id 1
    // With the world origin on the grid's origin, a pose's x and y are metres from the grid's
    // corner.
    GetGameState()->worldOrigin = {2, 5, 0};
    struct Case {
        float x, y;
        int32_t answer;
    };
    // Columns run along x and rows along negative y: (150, -150) is inside the two by two cells,
    // while 250 either way is past them. A single metre to the wrong side, x = -1 or y = 1, is
    // already outside.
    const Case cases[] = {{0, 0, 0x107}, {150, -150, 0x107}, {250, 0, -1},
                          {-1, 0, -1},   {0, 1, -1},         {0, -250, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(GetMineBlockAt({{}, {1, 1, 1}, {c.x, c.y, 0}}), c.answer) << c.x << ", " << c.y;
    // The grid is still loaded, so the -1 comes from the area number.
    GetGameState()->areaNumber = 45;
    EXPECT_EQ(GetMineBlockAt({}), -1) << "space";
}

}  // namespace
