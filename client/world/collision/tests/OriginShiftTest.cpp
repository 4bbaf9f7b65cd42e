/*
 * Pins the ground and space steps at the cell borders, at the map and distance limits and at the
 * ends of the 32-bit range. The steps depend on their arguments alone, so no fixture is needed.
 * One test feeds the first result into a second call, the way successive steps build on each
 * other.
 */
#include "client/world/collision/OriginShift.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The nearest map edge is 1690 km away (x 15000 against 13310), so the small moves below do not
// reach the clamp.
const tagQN_L3DVECTOR kInsideGroundMap{15000, -14000, 0};

TEST(GroundOriginStep, LeavingTheCellMovesTheOriginByWholeKilometres) {
    struct Case {
        tagQN_3DVECTOR position;
        bool moved;
        std::int32_t dx, dy;
    };
    // A negative position goes one cell further than truncation: -0.5 truncates to 0 and counts as
    // -1, -1000 truncates to -1 and counts as -2.
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, false, 0, 0},
        {{999.9f, 999.9f, 1e6f}, false, 0, 0},  // the height is not tested
        {{1000.0f, 10.0f, 0.0f}, true, 1, 0},
        {{-0.5f, 10.0f, 0.0f}, true, -1, 0},
        {{-1000.0f, 10.0f, 0.0f}, true, -2, 0},
        {{10.0f, 2500.0f, 0.0f}, true, 0, 2},
    };
    for (const Case& c : cases) {
        const OriginStep step = GroundOriginStep(c.position, kInsideGroundMap, false);
        EXPECT_EQ(step.moved, c.moved) << c.position.x << ", " << c.position.y;
        EXPECT_EQ(step.origin, (tagQN_L3DVECTOR{kInsideGroundMap.x + c.dx, kInsideGroundMap.y + c.dy, 0}));
        EXPECT_EQ(step.shift, (tagQN_3DVECTOR{-1000.0f * c.dx, -1000.0f * c.dy, 0.0f}));
    }
}

TEST(GroundOriginStep, MinusOneThousandIsShiftedAgainOnTheNextStep) {
    tagQN_3DVECTOR position{-1000.0f, 10.0f, 0.0f};
    OriginStep step = GroundOriginStep(position, kInsideGroundMap, false);
    // Cell -2 shifts by +2000, so -1000 lands on 1000, just outside the half-open cell. The second
    // step takes cell 1 and goes back, for a net move of one kilometre.
    position = position + step.shift;
    EXPECT_EQ(position.x, 1000.0f);
    step = GroundOriginStep(position, step.origin, false);
    EXPECT_TRUE(step.moved);
    EXPECT_EQ(step.origin.x, kInsideGroundMap.x - 1);
    EXPECT_EQ((position + step.shift).x, 0.0f);
}

TEST(GroundOriginStep, TheGroundMapHoldsTheOriginButNotTheShiftUnlessTheMachineIsOfKindThree) {
    // Both axes sit at the map's upper end, so one cell more leaves it on each.
    const tagQN_L3DVECTOR edge{19289, -12011, 0};
    const tagQN_3DVECTOR position{1500.0f, 1500.0f, 0.0f};
    const OriginStep held = GroundOriginStep(position, edge, false);
    EXPECT_EQ(held.origin, edge);
    EXPECT_EQ(held.shift, (tagQN_3DVECTOR{-1000.0f, -1000.0f, 0.0f})) << "the full shift";
    const OriginStep free = GroundOriginStep(position, edge, true);
    EXPECT_EQ(free.origin, (tagQN_L3DVECTOR{19290, -12010, 0}));
}

TEST(SpaceOriginStep, TestsAllAxesAndPullsAFarOriginBackTo2499Kilometres) {
    EXPECT_FALSE(SpaceOriginStep({10, 10, 999.9f}, {}).moved);
    const OriginStep up = SpaceOriginStep({10, 10, 1000.0f}, {});
    EXPECT_EQ(up.origin, (tagQN_L3DVECTOR{0, 0, 1}));
    EXPECT_EQ(up.shift, (tagQN_3DVECTOR{0, 0, -1000.0f}));

    // The move gives 2600 km, scaled 0.26 and squared 0.0676, which is over the limit of 0.0625.
    const OriginStep far = SpaceOriginStep({1500.0f, 10.0f, 10.0f}, {2599, 0, 0});
    // Rounding in the inverse root can leave the product just under 2499, and the cast then drops
    // it to 2498.
    EXPECT_TRUE(far.origin.x == 2499 || far.origin.x == 2498) << far.origin.x;
    EXPECT_EQ(far.origin.y, 0);
    EXPECT_EQ(far.origin.z, 0);
    EXPECT_EQ(far.shift, (tagQN_3DVECTOR{-1000.0f, 0, 0})) << "the full shift";
}

TEST(OriginStep, AnOriginThatWouldPassThe32BitRangeStaysAtItsEnd) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // 2.2e12 m is more kilometres than 32 bits hold.
    const OriginStep east = GroundOriginStep({2.2e12f, 10.0f, 0.0f}, {1000, 0, 0}, true);
    EXPECT_EQ(east.origin, (tagQN_L3DVECTOR{kMax, 0, 0}));
    const OriginStep west = GroundOriginStep({10.0f, -2.2e12f, 0.0f}, {0, -1000, 0}, true);
    EXPECT_EQ(west.origin, (tagQN_L3DVECTOR{0, kMin, 0}));
    // The range limit applies first and the map clamp second, which brings the origin from the
    // 32-bit maximum to 19289.
    EXPECT_EQ(GroundOriginStep({2.2e12f, 10.0f, 0.0f}, {1000, 0, 0}, false).origin.x, 19289);

    // Space pulls the far origin back along its own direction, not the wrapped one.
    const OriginStep far = SpaceOriginStep({2.2e12f, 10.0f, 10.0f}, {1000, 0, 0});
    EXPECT_TRUE(far.origin.x == 2499 || far.origin.x == 2498) << far.origin.x;
    // A sum that wrapped would turn positive, and the pulled origin would then have the wrong
    // sign.
    const OriginStep below = SpaceOriginStep({10.0f, 10.0f, -2.2e12f}, {0, 0, -1000});
    EXPECT_TRUE(below.origin.z == -2499 || below.origin.z == -2498) << below.origin.z;
}

}  // namespace
