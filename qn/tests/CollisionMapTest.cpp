#include "qn/collision/QnCollisionMap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Vec = tagQN_3DVECTOR;

// A rectangle as two triangles, wound to face along normalSide.
void AddQuad(std::vector<QnCollisionTriangle>& out, Vec a, Vec b, Vec c, Vec d) {
    out.push_back({{a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z}});
    out.push_back({{a.x, a.y, a.z, c.x, c.y, c.z, d.x, d.y, d.z}});
}

// A floor at z = 0 and a wall at x = -6 facing +x, both 20 wide.
std::vector<QnCollisionTriangle> Room() {
    std::vector<QnCollisionTriangle> triangles;
    AddQuad(triangles, {-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0});
    AddQuad(triangles, {-6, -10, -10}, {-6, 10, -10}, {-6, 10, 10}, {-6, -10, 10});
    return triangles;
}

void ExpectNear(const Vec& got, const Vec& expected, const char* what) {
    EXPECT_NEAR(got.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, expected.z, 1e-3f) << what;
}

TEST(CollisionMapTest, HeightUnderAPointOnASlope) {
    // A ramp rising 1 in 2 along x, and a floor at z = 8 over the far half.
    std::vector<QnCollisionTriangle> triangles;
    AddQuad(triangles, {0, 0, 0}, {10, 0, 5}, {10, 10, 5}, {0, 10, 0});
    AddQuad(triangles, {5, 0, 8}, {10, 0, 8}, {10, 10, 8}, {5, 10, 8});
    const tagQNF_COLLISIONMAP map(triangles);
    const tagQN_4DMATRIX identity;
    Vec out;
    tagQN_3DPLANE plane;
    ASSERT_EQ(map.HeightUpward({4, 5, 100}, out, identity, plane, 0), 1);
    ExpectNear(out, {4, 5, 2}, "on the ramp");
    const float n = 1.0f / std::sqrt(1.25f);
    ExpectNear(plane.normal, {-0.5f * n, 0, n}, "the ramp's normal");
    EXPECT_NEAR(plane.normal.Dot(out) + plane.d, 0.0f, 1e-4f);
    ASSERT_EQ(map.HeightUpward({6, 5, 100}, out, identity, plane, 0), 1);
    EXPECT_NEAR(out.z, 8.0f, 1e-4f) << "the highest surface below the point";
    ASSERT_EQ(map.HeightUpward({6, 5, 7}, out, identity, plane, 0), 1);
    EXPECT_NEAR(out.z, 3.0f, 1e-4f) << "the floor above the point does not count";
    EXPECT_EQ(map.HeightUpward({4, 5, 1}, out, identity, plane, 0), 0) << "under the ramp";
    EXPECT_EQ(map.HeightUpward({40, 5, 100}, out, identity, plane, 0), 0) << "off the map";

    // Placed in the world 100 along x.
    const tagQN_4DMATRIX placed = tagQN_4DMATRIX::Translation({100, 0, 0});
    ASSERT_EQ(map.HeightUpward({104, 5, 100}, out, placed, plane, 0), 1);
    ExpectNear(out, {104, 5, 2}, "placed");
}

TEST(CollisionMapTest, SpheresSlideLandAndStartInContact) {
    const tagQNF_COLLISIONMAP map(Room());
    const tagQN_4DMATRIX identity;
    Vec out;
    tagQN_3DPLANE plane;

    // Into the wall at a slant, above the floor: stopped a radius from the wall, sliding on along y.
    uint32_t bits = map.CollideGridMap({-1, 0, 3}, {-9, 4, 3}, 1, 1, 1, out, identity, plane, 1);
    EXPECT_EQ(bits, 1u | kQnCollideHorizontal);
    ExpectNear(out, {-5, 4, 3}, "slid along the wall");
    ExpectNear(plane.normal, {1, 0, 0}, "the wall's normal");

    // Falling onto the floor while moving: the end's x and y at the resting height.
    bits = map.CollideGridMap({0, 0, 5}, {2, 0, -3}, 1, 1, 1, out, identity, plane, 1);
    EXPECT_EQ(bits, 1u | kQnCollideVertical);
    ExpectNear(out, {2, 0, 1}, "landed");
    ExpectNear(plane.normal, {0, 0, 1}, "the floor's normal");

    // Sunk into the floor at the start: pushed up and told to start again.
    bits = map.CollideGridMap({0, 0, 0.5f}, {3, 0, 0.5f}, 1, 1, 1, out, identity, plane, 1);
    EXPECT_EQ(bits, 1u | kQnCollideVertical | kQnCollideAtStart);
    ExpectNear(out, {0, 0, 1}, "pushed out at the start");

    // Rolling along the floor at its resting height touches nothing.
    EXPECT_EQ(map.CollideGridMap({0, 0, 1}, {4, 0, 1}, 1, 1, 1, out, identity, plane, 1), 0u);
    // A sphere at rest (mode 0) inside the floor comes up; one in the corner is pushed off the wall too.
    bits = map.CollideGridMap({2, 2, 0.3f}, {2, 2, 0.3f}, 1, 1, 1, out, identity, plane, 0);
    EXPECT_EQ(bits, 1u | kQnCollideVertical);
    ExpectNear(out, {2, 2, 1}, "at rest");
    bits = map.CollideGridMap({-5.5f, 0, 3}, {-5.5f, 0, 3}, 1, 1, 1, out, identity, plane, 0);
    EXPECT_EQ(bits, 1u | kQnCollideHorizontal);
    ExpectNear(out, {-5, 0, 3}, "off the wall");
}

TEST(CollisionMapTest, EdgesAndPlacementsCount) {
    // One floor triangle; a sphere passing beside its edge meets the edge, not the face.
    const std::vector<QnCollisionTriangle> one = {{{0, 0, 0, 4, 0, 0, 0, 4, 0}}};
    const tagQNF_COLLISIONMAP map(one);
    const tagQN_4DMATRIX identity;
    Vec out;
    tagQN_3DPLANE plane;
    // Moving along -y at height 0.5 towards the edge y = 0 from y = -3: it touches when the centre is at
    // y = -sqrt(0.75) (distance 1 from the edge), a wall-like contact.
    uint32_t bits = map.CollideGridMap({1, -3, 0.5f}, {1, 2, 0.5f}, 1, 1, 1, out, identity, plane, 1);
    EXPECT_EQ(bits & kQnCollideContact, 1u);
    EXPECT_EQ(bits & kQnCollideHorizontal, kQnCollideHorizontal);
    ExpectNear(out, {1, -std::sqrt(0.75f), 0.5f}, "stopped at the edge");

    // The map placed 10 up: landing heights follow it.
    const tagQN_4DMATRIX raised = tagQN_4DMATRIX::Translation({0, 0, 10});
    bits = map.CollideGridMap({1, 1, 15}, {1, 1, 5}, 1, 1, 1, out, raised, plane, 1);
    EXPECT_EQ(bits, 1u | kQnCollideVertical);
    ExpectNear(out, {1, 1, 11}, "landed on the raised map");
    EXPECT_NEAR(plane.d, -10.0f, 1e-3f);
}

TEST(CollisionMapTest, OneCellFindsWhatTheGridFinds) {
    const std::vector<QnCollisionTriangle> room = Room();
    const tagQNF_COLLISIONMAP grid(room, 8), single(room, 1);
    const tagQN_4DMATRIX identity;
    for (float x = -8; x <= 8; x += 1.5f) {
        Vec a, b;
        tagQN_3DPLANE pa, pb;
        const uint32_t ga = grid.CollideGridMap({x, 1, 4}, {x - 6, -1, -2}, 1, 1, 1, a, identity, pa, 1);
        const uint32_t gb = single.CollideGridMap({x, 1, 4}, {x - 6, -1, -2}, 1, 1, 1, b, identity, pb, 1);
        EXPECT_EQ(ga, gb) << x;
        if (ga) ExpectNear(a, b, "same contact");
    }
}

TEST(CollisionMapTest, HugeCoordinatesAndQueriesThatAreNotNumbers) {
    // Corners near the float limits make the map's extent overflow a float; queries may be anything.
    const std::vector<QnCollisionTriangle> huge = {{{-3e38f, -3e38f, 0, 3e38f, -3e38f, 0, 0, 3e38f, 0}},
                                                   {{0, 0, 0, 1, 0, 0, 0, 1, 0}}};
    const tagQNF_COLLISIONMAP map(huge);
    const tagQN_4DMATRIX identity;
    Vec out;
    tagQN_3DPLANE plane;
    EXPECT_EQ(map.HeightUpward({0.25f, 0.25f, 5}, out, identity, plane, 0), 1);
    const float nan = std::nanf("");
    EXPECT_EQ(map.HeightUpward({nan, nan, nan}, out, identity, plane, 0), 0);
    map.CollideGridMap({nan, 0, 0}, {1e38f, -1e38f, nan}, 1, 1, 1, out, identity, plane, 1);
}

TEST(CollisionMapFileTest, TrianglesRoundTripAndBadFilesAreRefused) {
    const std::vector<QnCollisionTriangle> room = Room();
    const std::vector<uint8_t> file = WriteCollisionMapFile(room);
    const auto read = ReadCollisionMapFile(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, room);
    ASSERT_TRUE(tagQNF_COLLISIONMAP::FromFile(file));
    EXPECT_EQ(tagQNF_COLLISIONMAP::FromFile(file)->TriangleCount(), room.size());

    auto broken = file;
    broken[0] = 'X';
    EXPECT_FALSE(ReadCollisionMapFile(broken)) << "magic";
    broken = file;
    broken[4] = 2;
    EXPECT_FALSE(ReadCollisionMapFile(broken)) << "version";
    broken = file;
    broken.pop_back();
    EXPECT_FALSE(ReadCollisionMapFile(broken)) << "short";
    broken = file;
    broken[8] = 200;
    EXPECT_FALSE(ReadCollisionMapFile(broken)) << "count beyond the bytes";
    broken = file;
    for (int i = 0; i < 4; ++i) broken[12 + i] = i == 3 ? 0x7F : (i == 2 ? 0xC0 : 0);  // NaN
    EXPECT_FALSE(ReadCollisionMapFile(broken)) << "not a number";
    EXPECT_FALSE(ReadCollisionMapFile(std::span(file).first(11)));
}

TEST(CollisionMapFileTest, AHandWrittenFileReadsAsItsLayoutSays) {
    // One triangle: (1, 2, 3), (-1, 0, 0.5), (0, 0, -2).
    const std::vector<uint8_t> file = {
        'Q',  'R',  'C',  'M',                           // magic
        0x01, 0x00, 0x00, 0x00,                          // version 1, then 0
        0x01, 0x00, 0x00, 0x00,                          // one triangle
        0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40,  // 1, 2
        0x00, 0x00, 0x40, 0x40, 0x00, 0x00, 0x80, 0xBF,  // 3, -1
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3F,  // 0, 0.5
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 0, 0
        0x00, 0x00, 0x00, 0xC0,                          // -2
    };
    const auto read = ReadCollisionMapFile(file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].corners, (std::array<float, 9>{1, 2, 3, -1, 0, 0.5f, 0, 0, -2}));
    const std::vector<QnCollisionTriangle> triangle = {(*read)[0]};
    EXPECT_EQ(WriteCollisionMapFile(triangle), file) << "our writer writes the same bytes";
}

}  // namespace
