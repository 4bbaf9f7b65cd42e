/*
 * Checks two lookups that take block coordinates: one overwrites a block's pair of heights when
 * the block lies in a height rectangle, the other tells whether the block is excluded. The tables
 * list grid cells, which X and Y turn into block coordinates, and a few calls with plain block
 * numbers pin that conversion. The last test covers the centre block, a value shared by the whole
 * program, so it expects zeros at the start and leaves zeros behind.
 */
#include "client/world/terrain/TerrainGridRectangles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "client/world/terrain/TerrainGlobals.h"

namespace {

// Block coordinates of grid column c, row r.
constexpr std::int32_t X(std::int32_t c) { return c + 13300; }
// The grid's first cell is block (13300, 12000), so column 2359, row 269 is block (15659, 12269).
constexpr std::int32_t Y(std::int32_t r) { return r + 12000; }

TEST(TerrainGridRectangles, TheFirstHeightRectangleHoldingTheBlockSetsBothHeights) {
    struct Case {
        std::int32_t c, r;
        std::int16_t height;  // 0: the file's values stay
    };
    const Case cases[] = {
        {3294, 2944, 8},   {3299, 2949, 8},   {3300, 2944, 0}, {3293, 2949, 0},  {2357, 268, 9},
        {2361, 271, 9},    {566, 2585, 9},    {569, 2588, 9},  {5060, 2070, 17}, {5063, 2075, 17},
        {2426, 1840, 683}, {2429, 1842, 683}, {2429, 1843, 0}, {0, 0, 0},        {-3294, -2944, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.c << ", " << c.r);
        // Two different start values that no case uses as its height, so a call that writes only
        // one height, or swaps the pair, fails the checks below.
        std::int16_t heightMax = -5, heightMin = -6;
        ApplyTerrainHeightOverrides(X(c.c), Y(c.r), heightMax, heightMin);
        EXPECT_EQ(heightMax, c.height ? c.height : -5);
        EXPECT_EQ(heightMin, c.height ? c.height : -6);
    }
    // (16594, 14944) is column 3294, row 2944; (16600, 14944) lies outside every rectangle.
    std::int16_t heightMax = 300, heightMin = 200;
    // Plain block numbers bypass X and Y, so a wrong offset in those helpers cannot hide here.
    ApplyTerrainHeightOverrides(16594, 14944, heightMax, heightMin);
    EXPECT_EQ(heightMax, 8);
    EXPECT_EQ(heightMin, 8);
    heightMax = 300;
    heightMin = 200;
    ApplyTerrainHeightOverrides(16600, 14944, heightMax, heightMin);
    EXPECT_EQ(heightMax, 300);
    EXPECT_EQ(heightMin, 200);
}

TEST(TerrainGridRectangles, ExcludedBlocksAreTheUnionOfTheTwelvePlaces) {
    struct Case {
        std::int32_t c, r;
        bool excluded;
    };
    // Most places are probed at opposite corners and at a cell just outside. Columns 4829 to 4838
    // are in, for example, and 4839 is out, which fixes both ends as inclusive.
    const Case cases[] = {
        // Overridden and excluded alike.
        {3296, 2946, true},
        {3297, 2947, true},
        {3295, 2946, false},
        {3298, 2947, false},
        // Place 4: a square, a short row below it and one block between.
        {2355, 259, true},
        {2364, 268, true},
        {2359, 269, true},
        {2358, 269, false},
        {2360, 269, false},
        {2358, 270, true},
        {2360, 270, true},
        {2357, 270, false},
        {2361, 270, false},
        {2359, 271, false},
        // Place 5: a square and two columns above it.
        {559, 2588, true},
        {568, 2597, true},
        {567, 2586, true},
        {568, 2587, true},
        {566, 2587, false},
        {559, 2587, false},
        {4829, 2824, true},
        {4838, 2833, true},
        {4839, 2833, false},
        {4046, 3295, true},
        {4055, 3304, true},
        {4055, 3305, false},
        {5061, 2071, true},
        {5062, 2072, true},
        {5060, 2071, false},
        {4586, 3019, true},
        {4595, 3028, true},
        {1018, 2546, true},
        {1027, 2555, true},
        {1017, 2546, false},
        {4568, 3004, true},
        {4571, 3007, true},
        {4572, 3007, false},
        {1040, 2518, true},
        {1049, 2527, true},
        {1049, 2528, false},
        {3321, 2920, true},
        {3324, 2923, true},
        {3320, 2920, false},
        {5026, 2085, true},
        {5035, 2094, true},
        {5036, 2094, false},
        {0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsExcludedTerrainBlock(X(c.c), Y(c.r)), c.excluded) << c.c << ", " << c.r;

    // Three of place 4's cells again in plain block numbers: (2359, 269) is in, (2358, 269) is out
    // and (2358, 270) is in.
    EXPECT_TRUE(IsExcludedTerrainBlock(15659, 12269));
    EXPECT_FALSE(IsExcludedTerrainBlock(15658, 12269));
    EXPECT_TRUE(IsExcludedTerrainBlock(15658, 12270));
}

TEST(TerrainGridRectangles, BlocksAtTheEndsOfThe32BitRangeAreInNoRectangle) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The first two pairs join an extreme to a coordinate of the excluded cell (3296, 2946), so
    // the extreme alone must rule the block out. Subtracting 13300 from kMin does not fit in 32
    // bits, so the range test has to cope with that.
    const std::int32_t cases[][2] = {
        {kMin, Y(2946)}, {X(3296), kMin}, {kMin, kMin}, {kMax, kMax}, {kMin, kMax}};
    for (const auto& [x, y] : cases) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_FALSE(IsExcludedTerrainBlock(x, y));
        std::int16_t heightMax = 1, heightMin = 2;
        ApplyTerrainHeightOverrides(x, y, heightMax, heightMin);
        EXPECT_EQ(heightMax, 1);
        EXPECT_EQ(heightMin, 2);
    }
}

TEST(TerrainGlobals, TheCentreBlockKeepsTheLow16BitsOfEachCoordinate) {
    // Starting at 1 shows that the getter writes both values.
    std::int16_t x = 1, y = 1;
    GetTerrainCentreBlock(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // The low 16 bits of each.
    SetTerrainCentreBlock(70000, -1);
    GetTerrainCentreBlock(x, y);
    // 70000 - 65536 = 4464, while the low 16 bits of -1 are 0xFFFF, which reads back as -1.
    EXPECT_EQ(x, 4464);
    EXPECT_EQ(y, -1);
    SetTerrainCentreBlock(0, 0);
}

}  // namespace
