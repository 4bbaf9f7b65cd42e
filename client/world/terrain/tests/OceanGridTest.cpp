/*
 * Tests the sea grid: how cells are numbered and marked, which marked cells are drawn with the
 * near or the far tile, and how SortIndexList treats its range. The drawing tests add tile models
 * to the fixture's files, mark cells, call Draw and read the result back from the recorded
 * hierarchy calls. Those records pile up over a test, so counts after a second Draw include the
 * first.
 */
#include "client/world/terrain/OceanGrid.h"

#include <gtest/gtest.h>

#include <limits>

#include "client/world/terrain/tests/TerrainFixture.h"

namespace {

using Record = QnHierarchyRecord;

class OceanGridTest : public terraintest::TerrainTest {
  protected:
    void AddSeaTiles() {
        // Both tiles use the same triangle, so a test tells near from far by the element pointer
        // and not by the shape.
        files.AddFile("OBJECT/Terrain/SEA_NEAR.DET", terraintest::TriangleModel());
        files.AddFile("OBJECT/Terrain/SEA_FAR.DET", terraintest::TriangleModel());
    }
    // The x and y of each sea tile drawn, in order, and the elements they were drawn with.
    std::vector<std::pair<float, float>> DrawnAt(std::vector<const void*>* elements = nullptr) const {
        std::vector<std::pair<float, float>> places;
        for (const Record& record : hierarchy->Records()) {
            if (record.kind != Record::Kind::UpdateDrawElement) continue;
            // The translation sits in the last column, so these are the tile's centre x and y.
            places.emplace_back(record.transform.m[0][3], record.transform.m[1][3]);
            EXPECT_EQ(record.transform.m[2][3], OceanGrid::kSeaLevel);
            EXPECT_EQ(record.flags, 3u);
            if (elements) elements->push_back(record.object);
        }
        return places;
    }
    int Loads() const {
        int loads = 0;
        for (const Record& record : hierarchy->Records())
            loads += record.kind == Record::Kind::CreateDrawElement;
        return loads;
    }
    OceanGrid grid;
};

TEST(OceanGridIndex, CellsAreNumberedInASpiralRingByRing) {
    struct Case {
        int a, b;
        std::uint32_t index;
    };
    // Ring r starts at index (2r - 1) squared, in cell (-r, 1 - r), and ends in cell (-r, -r).
    // Ring 2 starts at 9; ring 11 runs from 21 * 21 = 441 to 23 * 23 - 1 = 528.
    const Case cases[] = {{0, 0, 0},
                          {-1, 0, 1},
                          {-1, 1, 2},
                          {1, 1, 4},
                          {-1, -1, 8},
                          {-2, -1, 9},
                          {-11, -10, 441},
                          {-11, -11, 528},
                          {12, 0, OceanGrid::kNone},
                          {0, -12, OceanGrid::kNone},
                          // Beyond the grid by whole 16-bit turns, which a 16-bit range test lets through.
                          {65536, 0, OceanGrid::kNone},
                          {0, -65536, OceanGrid::kNone},
                          {65536 + 11, 65536 - 11, OceanGrid::kNone},
                          {std::numeric_limits<int>::max(), 0, OceanGrid::kNone},
                          {0, std::numeric_limits<int>::min(), OceanGrid::kNone}};
    for (const Case& c : cases) EXPECT_EQ(OceanGrid::CellIndex(c.a, c.b), c.index) << c.a << ", " << c.b;
    // The 23 by 23 cells must give 529 different indexes, each below kCellCount.
    std::vector<bool> seen(OceanGrid::kCellCount);
    for (int b = -11; b <= 11; ++b) {
        for (int a = -11; a <= 11; ++a) {
            const std::uint32_t index = OceanGrid::CellIndex(a, b);
            ASSERT_LT(index, OceanGrid::kCellCount);
            EXPECT_FALSE(seen[index]) << a << ", " << b;
            seen[index] = true;
        }
    }
}

TEST_F(OceanGridTest, AMarkIsListedOnceAndACellOutsideIsRefused) {
    EXPECT_EQ(grid.Mark(-1, 1), 1);
    EXPECT_EQ(grid.Mark(-1, 1), 1);
    EXPECT_EQ(grid.Mark(12, 0), 0);
    EXPECT_EQ(grid.Mark(65536, 0), 0);
    EXPECT_EQ(grid.MarkedCells(), (std::vector<std::uint32_t>{2}));
    // Cell (-1, 1) has index 2. Its centre is 1000 * -1 + 500 = -500 in x and 1000 * 1 + 500 =
    // 1500 in y.
    EXPECT_EQ(grid.CellAt(2).centreX, -500.0f);
    EXPECT_EQ(grid.CellAt(2).centreY, 1500.0f);
}

TEST_F(OceanGridTest, TheCellUnderTheCameraIsNearItsNeighbourFarAndOneTileLoadsPerDraw) {
    AddSeaTiles();
    grid.Mark(-1, 0);
    grid.Mark(0, 0);
    grid.Draw({500.0f, 500.0f, 0.0f}, true);
    // Cell (0, 0) lies under the camera and needs the near tile, cell (-1, 0) the far one. The
    // near tile uses up this draw's single load, so the far cell is left out.
    EXPECT_EQ(Loads(), 1);
    EXPECT_EQ(DrawnAt(), (std::vector<std::pair<float, float>>{{500.0f, 500.0f}})) << "the rest waits";
    // The marks are cleared even for the cell that was not drawn, which is why both are marked
    // again below.
    EXPECT_TRUE(grid.MarkedCells().empty());
    EXPECT_FALSE(grid.CellAt(1).marked);

    grid.Mark(-1, 0);
    grid.Mark(0, 0);
    grid.Draw({500.0f, 500.0f, 0.0f}, true);
    EXPECT_EQ(Loads(), 2);
    std::vector<const void*> elements;
    const auto drawn = DrawnAt(&elements);
    // One tile from the first draw and two from the second. Cell (0, 0) comes out ahead of (-1, 0)
    // although it was marked after it.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1], (std::pair<float, float>{500.0f, 500.0f}));
    EXPECT_EQ(drawn[2], (std::pair<float, float>{-500.0f, 500.0f}));
    EXPECT_EQ(elements[1], grid.GetNearElement(0));
    EXPECT_EQ(elements[2], grid.GetFarElement(0));
}

TEST_F(OceanGridTest, HighAboveTheSeaEveryTileIsFarAndWithoutClearTheMarksStay) {
    AddSeaTiles();
    grid.Mark(0, 0);
    // At a height of 761 even the cell straight below the camera takes the far tile; false keeps
    // its mark for another draw.
    grid.Draw({500.0f, 500.0f, 761.0f}, false);
    EXPECT_EQ(grid.GetNearElement(0), nullptr);
    EXPECT_NE(grid.GetFarElement(0), nullptr);
    EXPECT_EQ(grid.MarkedCells().size(), 1u);
    EXPECT_TRUE(grid.CellAt(0).marked);
    EXPECT_FALSE(grid.IsNear({500.0f, 500.0f, 761.0f}, 0, 0));
    // The second argument counts the near tiles already used and the third is the cell index.
    // Indexes 0 to 8 are the centre and the first ring, so 9 is the first cell of the second ring.
    EXPECT_TRUE(grid.IsNear({500.0f, 500.0f, 0.0f}, 3, 0));
    EXPECT_FALSE(grid.IsNear({500.0f, 500.0f, 0.0f}, 4, 0)) << "four near tiles at most";
    EXPECT_FALSE(grid.IsNear({500.0f, 500.0f, 0.0f}, 0, 9)) << "only the first ring can be near";
}

TEST_F(OceanGridTest, AMissingTileIsNotDrawnAndTriedAgain) {
    grid.Mark(0, 0);
    grid.Draw({500.0f, 500.0f, 0.0f}, true);
    EXPECT_TRUE(DrawnAt().empty());
    // A failed load is not remembered: once the files exist, the next draw of the cell loads its
    // tile.
    AddSeaTiles();
    grid.Mark(0, 0);
    grid.Draw({500.0f, 500.0f, 0.0f}, true);
    EXPECT_EQ(DrawnAt().size(), 1u);
}

TEST(SortIndexList, SortsTheRangeAndLeavesALastIndexPastTheEndAlone) {
    std::vector<std::uint32_t> list = {5, 3, 9, 1};
    // The last index is inclusive, so 4 is already past the end of four entries and nothing is
    // sorted.
    SortIndexList(list, 0, 4);
    EXPECT_EQ(list, (std::vector<std::uint32_t>{5, 3, 9, 1}));
    SortIndexList(list, 1, 2);
    EXPECT_EQ(list, (std::vector<std::uint32_t>{5, 3, 9, 1}));
    // A negative first index is taken as 0, not counted from the end: entries 0 and 1 are sorted,
    // and 5, 3 becomes 3, 5.
    SortIndexList(list, -3, 1);
    EXPECT_EQ(list, (std::vector<std::uint32_t>{3, 5, 9, 1}));
    // A last index of -1 stands for the final entry, so the whole list is sorted.
    SortIndexList(list, 0, -1);
    EXPECT_EQ(list, (std::vector<std::uint32_t>{1, 3, 5, 9}));
}

}  // namespace
