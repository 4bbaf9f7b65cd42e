/*
 * Answers questions about fixed groups of blocks by turning block coordinates into height-file
 * columns and rows and testing them against two constant rectangle lists. The lists are
 * independent: a block can have its heights replaced and be excluded as well. Block (15659,
 * 12269), for example, is column 2359, row 269; it gets height 9 from the first list and is also
 * found in the second.
 */
#include "client/world/terrain/TerrainGridRectangles.h"

#include <algorithm>
#include <array>

#include "client/world/terrain/TerrainBlock.h"
#include "client/world/terrain/TerrainGlobals.h"

namespace {

// Columns and rows of the height file, inclusive at both ends.
struct GridRectangle {
    std::int32_t firstColumn, lastColumn, firstRow, lastRow;

    // Both ends count, so {2358, 2360, 270, 270} holds three blocks of one row.
    bool Holds(std::int64_t column, std::int64_t row) const {
        return column >= firstColumn && column <= lastColumn && row >= firstRow && row <= lastRow;
    }
};

struct HeightOverride {
    GridRectangle area;
    std::int16_t height;
};

// Tested in this order; the first match wins.
constexpr std::array kHeightOverrides{
    HeightOverride{{3294, 3299, 2944, 2949}, 8},   HeightOverride{{2357, 2361, 268, 271}, 9},
    HeightOverride{{566, 569, 2585, 2588}, 9},     HeightOverride{{5060, 5063, 2070, 2075}, 17},
    HeightOverride{{2426, 2429, 1840, 1842}, 683},
};

// Twelve places; two of them are more than one rectangle.
constexpr std::array kExcluded{
    GridRectangle{3296, 3297, 2946, 2947}, GridRectangle{4829, 4838, 2824, 2833},
    GridRectangle{4046, 4055, 3295, 3304}, GridRectangle{2355, 2364, 259, 268},
    GridRectangle{2358, 2360, 270, 270},   GridRectangle{2359, 2359, 269, 269},
    GridRectangle{559, 568, 2588, 2597},   GridRectangle{567, 568, 2586, 2587},
    GridRectangle{5061, 5062, 2071, 2072}, GridRectangle{4586, 4595, 3019, 3028},
    GridRectangle{1018, 1027, 2546, 2555}, GridRectangle{4568, 4571, 3004, 3007},
    GridRectangle{1040, 1049, 2518, 2527}, GridRectangle{3321, 3324, 2920, 2923},
    GridRectangle{5026, 5035, 2085, 2094},
};

// The grid column and row of a block; in 64 bits, as any 32-bit block coordinate reaches these tests.
std::int64_t Column(std::int32_t x) { return std::int64_t{x} - kTerrainGridOriginX; }
std::int64_t Row(std::int32_t y) { return std::int64_t{y} - kTerrainGridOriginY; }

// One match is enough, so the order of this list does not matter, unlike that of the height
// overrides.
bool Excluded(std::int64_t column, std::int64_t row) {
    return std::ranges::any_of(kExcluded, [&](const GridRectangle& area) { return area.Holds(column, row); });
}

}  // namespace

void ApplyTerrainHeightOverrides(std::int32_t x, std::int32_t y, std::int16_t& heightMax,
                                 std::int16_t& heightMin) {
    const std::int64_t column = Column(x), row = Row(y);
    for (const HeightOverride& override : kHeightOverrides) {
        if (override.area.Holds(column, row)) {
            // Maximum and minimum become equal, which leaves the block no height range.
            heightMax = heightMin = override.height;
            return;
        }
    }
}

bool IsExcludedTerrainBlock(std::int32_t x, std::int32_t y) { return Excluded(Column(x), Row(y)); }

int HideIfExcludedTerrainBlock(std::int32_t centreX, std::int32_t centreY, std::int32_t dx, std::int32_t dy,
                               TerrainBlock& block) {
    // The offset is added after the widening to 64 bits, so the sum cannot wrap round into a
    // rectangle.
    if (!Excluded(Column(centreX) + dx, Row(centreY) + dy)) return 0;
    // The caller skips ScheduleRender for a hidden block, and with it the stitching done there, so
    // the seams are handled here.
    block.Stitch();
    return 1;
}
