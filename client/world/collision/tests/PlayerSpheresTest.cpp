/*
 * Checks the push, the touch test and the clip with numbers small enough to follow by hand. The
 * near comparisons leave room for rounding in the inverse root.
 */
#include "client/world/collision/PlayerSpheres.h"

#include <gtest/gtest.h>

namespace {

TEST(PushSphereOut, ACoincidentSphereGoesOneAndAHalfRadiusSumsAlongY) {
    const tagQN_3DSPHERE fixed{{5, 5, 5}, 2.0f};
    tagQN_3DSPHERE moving{{5, 5, 5}, 1.0f};
    PushSphereOut(fixed, moving);
    // The depth is 2 + 1 - 0 = 3, and 1.5 times that takes y from 5 to 9.5.
    EXPECT_EQ(moving.centre, (tagQN_3DVECTOR{5, 9.5f, 5}));
}

TEST(PushSphereOut, AnOverlapIsPushedApartByOneAndAHalfTimesTheDepth) {
    const tagQN_3DSPHERE fixed{{0, 0, 0}, 1.0f};
    tagQN_3DSPHERE moving{{1.5f, 0, 0}, 1.0f};
    PushSphereOut(fixed, moving);
    // Radii of 2 less a distance of 1.5 overlap by 0.5, so the centre ends near 2.25, beyond the
    // touching distance of 2.
    EXPECT_NEAR(moving.centre.x, 1.5f + 0.5f * 1.5f, 1e-3f);
    EXPECT_EQ(moving.centre.y, 0.0f);
}

TEST(SegmentTouchesSphere, FindsEndsInsideAndPathsCrossingAndMissesTheRest) {
    const tagQN_3DSPHERE sphere{{0, 0, 0}, 1.0f};
    struct Case {
        tagQN_3DLINE segment;
        bool touches;
    };
    // With a path radius of 0.2 the reach is 1.2, which lies between the heights 1.1 and 1.3. The
    // segment from 2 to 10 has t = -16 / 64 = -0.25 and is rejected.
    const Case cases[] = {
        {{{-10, 0.5f, 0}, {10, 0.5f, 0}, 0.2f}, true},   // crossing, both ends outside
        {{{-10, 1.1f, 0}, {10, 1.1f, 0}, 0.2f}, true},   // grazing within the path's radius
        {{{-10, 1.3f, 0}, {10, 1.3f, 0}, 0.2f}, false},  // passing by
        {{{2, 0, 0}, {10, 0, 0}, 0.2f}, false},          // heading away beyond the sphere
        {{{0.5f, 0, 0}, {10, 0, 0}, 0.0f}, true},        // starting inside
        {{{5, 0, 0}, {5, 0, 0}, 0.5f}, false},           // no length, outside
    };
    for (const Case& c : cases)
        EXPECT_EQ(SegmentTouchesSphere(c.segment, sphere), c.touches)
            << c.segment.start.x << ", " << c.segment.start.y << " to " << c.segment.end.x;
}

TEST(ClipSegmentAtClosestApproach, TheEndMovesToTheFootOfThePerpendicular) {
    tagQN_3DLINE segment{{-10, 0, 0}, {10, 0, 0}, 1.0f};
    // From the start, the centre lies 13 along x, so the end goes to -10 + 13 = 3.
    ClipSegmentAtClosestApproach({{3, 2, 0}, 1.0f}, segment);
    EXPECT_NEAR(segment.end.x, 3.0f, 1e-3f);
    EXPECT_NEAR(segment.end.y, 0.0f, 1e-5f);

    tagQN_3DLINE still{{4, 4, 4}, {4, 4, 4}, 1.0f};
    ClipSegmentAtClosestApproach({{4, 4.5f, 4}, 1.0f}, still);
    EXPECT_EQ(still.end, (tagQN_3DVECTOR{4, 4, 4})) << "a path of no length clips to its start";
}

}  // namespace
