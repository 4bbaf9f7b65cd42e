#include "qn/graphics/QnViewport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// A camera 10 units behind the origin on -y looking at it, 90 degrees high, into (0, 0, 200, 100).
tagQN_VIEWPORT Camera(float farFraction = 1.0f) {
    tagQN_VIEWPORT viewport;
    viewport.SetRect(0, 0, 200, 100);
    viewport.SetPerspectiveRH(std::numbers::pi_v<float> / 2, 1.0f, 101.0f);
    viewport.SetViewRH({0, -10, 0}, {0, 0, 0}, {0, 0, 1});
    viewport.UpdateViewFrustum(farFraction);
    return viewport;
}

tagQN_3DBOUNDVOLUME Box(tagQN_3DVECTOR centre, float half) {
    return {centre, centre - tagQN_3DVECTOR{half, half, half}, centre + tagQN_3DVECTOR{half, half, half}};
}

TEST(ViewportTest, MatricesAreRightHandedWithDepthFromZeroToOne) {
    const tagQN_VIEWPORT v = Camera();
    // Aspect 2 from the rectangle: x scale 0.5, y scale 1; depth f / (n - f) and n f / (n - f).
    EXPECT_FLOAT_EQ(v.P.m[0][0], 0.5f);
    EXPECT_FLOAT_EQ(v.P.m[1][1], 1.0f);
    EXPECT_FLOAT_EQ(v.P.m[2][2], -1.01f);
    EXPECT_FLOAT_EQ(v.P.m[2][3], -1.01f);
    EXPECT_FLOAT_EQ(v.P.m[3][2], -1.0f);
    EXPECT_FLOAT_EQ(v.P.m[3][3], 0.0f);
    // The view's rows are right (x), up (z) and back (-y), the eye 10 in front of the origin.
    const float expectedView[3][4] = {{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, -10}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(v.V.m[r][c], expectedView[r][c], 1e-6f) << r << c;
    }
    EXPECT_NEAR(v.direction.y, 1.0f, 1e-6f);
    const tagQN_4DMATRIX round = v.V * v.inverseV;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(round.m[i][i], 1.0f, 1e-5f);
}

TEST(ViewportTest, PointsConvertToHandComputedScreenPositions) {
    const tagQN_VIEWPORT v = Camera();
    struct Case {
        tagQN_3DVECTOR point;
        float x, y, depth, w;
        bool onScreen;
    };
    const Case cases[] = {
        {{0, 0, 0}, 100, 50, 0.909f, 10, true},     {{5, 0, 5}, 125, 25, 0.909f, 10, true},
        {{0, -9, 0}, 100, 50, 0.0f, 1, true},        // on the near plane
        {{0, 91, 0}, 100, 50, 1.0f, 101, true},      // on the far plane
        {{0, 95, 0}, 100, 50, 1.0006f, 105, false},  // past it
        {{30, 0, 0}, 250, 50, 0.909f, 10, false},    // right of the rectangle
        {{0, -20, 0}, 100, 50, 1.111f, -10, false},  // behind the eye
    };
    for (const Case& c : cases) {
        const auto p = v.Convert3DtoScreen(c.point);
        EXPECT_NEAR(p.x, c.x, 1e-3f) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(p.y, c.y, 1e-3f) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(p.depth, c.depth, 1e-3f) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(p.w, c.w, 1e-4f);
        EXPECT_EQ(p.onScreen, c.onScreen) << c.point.x << "," << c.point.y;
    }
    const auto inEyePlane = v.Convert3DtoScreen({3, -10, 0});
    EXPECT_EQ(inEyePlane.w, 0.0f);
    EXPECT_FALSE(inEyePlane.onScreen);

    // The rectangle is (x, y, width, height): the same point lands offset by its corner.
    tagQN_VIEWPORT offset = Camera();
    offset.SetRect(10, 20, 200, 100);
    EXPECT_NEAR(offset.Convert3DtoScreen({5, 0, 5}).x, 135.0f, 1e-3f);
    EXPECT_NEAR(offset.Convert3DtoScreen({5, 0, 5}).y, 45.0f, 1e-3f);
    // Zoom by SetScale doubles distances from the centre.
    offset.SetScale(2.0f);
    EXPECT_NEAR(offset.Convert3DtoScreen({5, 0, 5}).x, 160.0f, 1e-3f);
}

TEST(ViewportTest, BoxesOutsideTheFrustumAreCulled) {
    const tagQN_VIEWPORT v = Camera();
    struct Case {
        tagQN_3DVECTOR centre;
        int visible;
    };
    const Case cases[] = {
        {{0, 0, 0}, 1},  {{0, -30, 0}, 0}, {{0, 200, 0}, 0}, {{100, 0, 0}, 0},
        {{0, 0, 40}, 0}, {{21, 0, 0}, 1},  // reaching into the right edge (half width 20 at distance 10)
    };
    for (const Case& c : cases)
        EXPECT_EQ(v.CullBoundVolume(Box(c.centre, 1.0f)), c.visible) << c.centre.x << "," << c.centre.y;

    tagQN_3DVECTOR centre;
    float radius = 0;
    tagQN_3DVECTOR corners[8];
    v.CullBoundVolume(Box({0, 0, 0}, 1.0f), &centre, &radius, corners);
    EXPECT_NEAR(radius, std::sqrt(3.0f), 1e-5f);
    EXPECT_EQ(corners[7], (tagQN_3DVECTOR{1, 1, 1}));

    // The far plane kept at half the far clip (50.5): a box 60 away goes.
    EXPECT_EQ(v.CullBoundVolume(Box({0, 50, 0}, 1.0f)), 1);
    EXPECT_EQ(Camera(0.5f).CullBoundVolume(Box({0, 50, 0}, 1.0f)), 0);
}

TEST(ViewportTest, ScreenConvexIsTheProjectedOutline) {
    const tagQN_VIEWPORT v = Camera();
    const tagQN_4DMATRIX identity;
    tagQN_2DVECTOR points[32];
    uint32_t count = 0;
    // A unit cube's near face at distance 9 is its outline: 200/18 pixels wide and 100/18 high, times 2.
    const float area = v.GetScreenConvex(identity, Box({0, 0, 0}, 1.0f), points, 1, &count);
    EXPECT_EQ(count, 4u);
    EXPECT_NEAR(area, (200.0f / 18.0f) * (100.0f / 9.0f), 1e-2f);
    for (uint32_t i = 0; i < count; ++i) {
        EXPECT_NEAR(std::fabs(points[i].x - 100.0f), 100.0f / 18.0f, 1e-3f);
        EXPECT_NEAR(std::fabs(points[i].y - 50.0f), 50.0f / 9.0f, 1e-3f);
    }
    // Placed by the world matrix off the axis, two more faces show.
    const float moved =
        v.GetScreenConvex(tagQN_4DMATRIX::Translation({5, 0, 5}), Box({0, 0, 0}, 1.0f), points, 1, &count);
    EXPECT_GT(moved, area);
    EXPECT_EQ(count, 6u);
    for (uint32_t i = 0; i < count; ++i) EXPECT_GT(points[i].x, 110.0f);

    // Behind the eye: nothing. Larger than the screen: mode 3 clips to the rectangle.
    EXPECT_EQ(v.GetScreenConvex(identity, Box({0, -30, 0}, 1.0f), points, 1, &count), 0.0f);
    EXPECT_EQ(count, 0u);
    EXPECT_NEAR(v.GetScreenConvex(identity, Box({0, 0, 0}, 50.0f), points, 3, &count), 200.0f * 100.0f, 1.0f);
    // Through the near plane: the part in front still has an outline.
    EXPECT_GT(v.GetScreenConvex(identity, Box({0, -10, 0}, 2.0f), points, 3, &count), 0.0f);
    EXPECT_LE(count, 32u);
}

}  // namespace
