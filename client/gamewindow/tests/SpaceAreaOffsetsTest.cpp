/*
 * Checks SpaceAreaCentreOffset against a table: areas 43 to 46 have offsets of their own, while
 * 47, 48 and -1 give the zero vector.
 */
#include "client/gamewindow/SpaceAreaOffsets.h"

#include <gtest/gtest.h>

namespace {

TEST(SpaceAreaOffsets, AViewIsShiftedByTheNegatedOffsetOfItsArea) {
    struct Case {
        std::int32_t areaId;
        tagQN_3DVECTOR centre;
    } cases[] = {
        {43, {856.0f, -1422.0f, 0.0f}},   {44, {-1567.0f, 704.0f, 0.0f}}, {45, {705.0f, -710.0f, 213.0f}},
        {46, {-848.0f, 560.0f, -233.0f}}, {47, {0.0f, 0.0f, 0.0f}},       {48, {0.0f, 0.0f, 0.0f}},
        {-1, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const tagQN_3DVECTOR centre = SpaceAreaCentreOffset(c.areaId);
        // Exact comparison works here because a float holds whole numbers of this size without
        // rounding.
        EXPECT_EQ(centre.x, c.centre.x) << c.areaId;
        EXPECT_EQ(centre.y, c.centre.y) << c.areaId;
        EXPECT_EQ(centre.z, c.centre.z) << c.areaId;
    }
}

}  // namespace
