/*
 * Checks ground, clearance, sweep and push-out queries against small collision maps built from
 * triangles. The fixture installs an item port that hands out the test's own entries and a ground
 * source that answers 2.0 at any point, so an expected height comes either from an added floor or
 * from that constant. The queries also depend on the area number and world origin in the shared
 * game state, which the fixture destroys after each test so that no setting carries over.
 */
#include "client/world/coords/CollisionQueries.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/ItemObjectsPort.h"
#include "client/world/GroundHeight.h"
#include "qn/collision/QnCollisionMap.h"
#include "qn/formats/CollisionMapFile.h"
#include "tests/support/ScopedPort.h"

namespace {

constexpr float kTerrain = 2.0f;

// A collision map read back from the bytes our writer gives for the triangles.
std::unique_ptr<tagQNF_COLLISIONMAP> WrittenMap(const std::vector<QnCollisionTriangle>& triangles) {
    const std::vector<std::uint8_t> bytes = WriteCollisionMapFile(triangles);
    return tagQNF_COLLISIONMAP::FromFile(bytes);
}

// The square [x0, x1] x [y0, y1] at height z0 at x0, rising by slope per metre of x.
std::unique_ptr<tagQNF_COLLISIONMAP> Floor(float x0, float x1, float y0, float y1, float z0,
                                           float slope = 0.0f) {
    // The edge at x1 is lifted by the whole run: Floor(0, 100, 0, 100, 5, 0.1f) goes from 5 at x =
    // 0 to 15 at x = 100. Both triangles take their heights by corner, so they lie in one plane.
    const float z1 = z0 + slope * (x1 - x0);
    return WrittenMap({{{x0, y0, z0, x1, y0, z1, x1, y1, z1}}, {{x0, y0, z0, x1, y1, z1, x0, y1, z0}}});
}

// The world's item objects as the test lays them out: every entry is near every query.
class TestItems : public ItemObjectsPort {
  public:
    // Hands out pointers into the entries vector without looking at the segment, so the query
    // itself must reject what it misses. Add may move the entries, so these pointers hold only
    // until the next Add.
    int CollectItemLineCandidates(const tagQN_3DLINE&, std::vector<CollisionEntry*>& list) override {
        for (CollisionEntry& entry : entries) list.push_back(&entry);
        return 1;
    }
    int CollectItemSphereCandidates(const tagQN_3DSPHERE&, std::vector<CollisionEntry*>& list) override {
        for (CollisionEntry& entry : entries) list.push_back(&entry);
        return 1;
    }
    // The entry borrows the map and maps owns it. Moving the unique_ptr leaves the map where it
    // is, so the raw pointer stays valid, and clearing entries alone hides the floors from the
    // queries without freeing them.
    void Add(std::unique_ptr<tagQNF_COLLISIONMAP> map) {
        CollisionEntry entry;
        entry.collisionMap = map.get();
        maps.push_back(std::move(map));
        entries.push_back(entry);
    }
    std::vector<std::unique_ptr<tagQNF_COLLISIONMAP>> maps;
    std::vector<CollisionEntry> entries;
};

class CollisionQueriesTest : public testing::Test {
  protected:
    CollisionQueriesTest() {
        state.areaNumber = 1;
        SetGroundHeightSource([](float, float) { return std::optional<float>(kTerrain); });
    }
    ~CollisionQueriesTest() override {
        SetGroundHeightSource(nullptr);
        DestroyGameState();
    }
    // An origin whose kilometre block the terrain leaves to the towns' stacked floors.
    void EnterMultiLevelPlace() { state.worldOrigin = {15659, -12270, 0}; }

    GameState& state = *GetGameState();
    TestItems items;
    // Declared after items so that it is destroyed first, while the object it points to still
    // exists.
    ScopedPort<ItemObjectsPort> installed{&items};
};

// The floor covers 1000 to 1100 and the query stands at 50, yet the floor is still handed out, so
// the query has to decide the miss. The normal starts as {1, 0, 0}, which shows that the terrain
// answer overwrites it.
TEST_F(CollisionQueriesTest, EntriesThatAllFailGiveTheTerrainAndItsNormal) {
    items.Add(Floor(1000, 1100, 1000, 1100, 50));
    float height = 10.0f;
    tagQN_3DVECTOR normal{1, 0, 0};
    ASSERT_EQ(FindGroundHeight(height, normal, 50, 50), 1);
    EXPECT_EQ(height, kTerrain);
    EXPECT_EQ(normal, (tagQN_3DVECTOR{0, 0, 1}));
}

TEST_F(CollisionQueriesTest, AFloorBelowTheStartAnswersAndOneAboveItDoesNot) {
    items.Add(Floor(0, 100, 0, 100, 5));
    float height = 20.0f;
    tagQN_3DVECTOR normal;
    ASSERT_EQ(FindGroundHeight(height, normal, 50, 50), 1);
    EXPECT_NEAR(height, 5.0f, 1e-4f);
    // The height is both start and result, so it is set again before the next query. From 3 the
    // search begins at 4, under the floor at 5.
    height = 3.0f;
    ASSERT_EQ(FindGroundHeight(height, normal, 50, 50), 1);
    EXPECT_EQ(height, kTerrain) << "the query starts 1.0 above the height, below the floor";
}

TEST_F(CollisionQueriesTest, MultiLevelPlacesClimbOneAtATimeUpTo300) {
    items.Add(Floor(0, 1000, 0, 1000, 150));
    tagQN_3DVECTOR normal;
    float height = 0.0f;
    ASSERT_EQ(FindGroundHeight(height, normal, 500, 500), 1);
    EXPECT_EQ(height, kTerrain) << "outside multi-level places the floor above is not searched";

    EnterMultiLevelPlace();
    height = 0.0f;
    ASSERT_EQ(FindGroundHeight(height, normal, 500, 500), 1);
    EXPECT_NEAR(height, 150.0f, 1e-3f);
    items.entries.clear();
    items.Add(Floor(0, 1000, 0, 1000, 1150));
    // The terrain at 2 is also below this start, but the climb toward the floor comes first. From
    // 849 even 300 steps reach only 1149, so there the terrain answers.
    height = 900.0f;
    ASSERT_EQ(FindGroundHeight(height, normal, 500, 500), 1);
    EXPECT_NEAR(height, 1150.0f, 1e-3f) << "found at the 250th step";
    height = 849.0f;
    ASSERT_EQ(FindGroundHeight(height, normal, 500, 500), 1);
    EXPECT_EQ(height, kTerrain) << "a floor 301 above the start is past the 300 tries";
}

TEST_F(CollisionQueriesTest, EqualHeightsKeepTheFirstEntrysNormal) {
    items.Add(Floor(0, 100, 0, 100, 5, 0.1f));
    items.Add(Floor(0, 100, 0, 100, 5));
    float height = 20.0f;
    tagQN_3DVECTOR normal;
    // At x = 0 both floors are at 5, so the heights tie. The slope of 0.1 tips its normal to about
    // -0.0995 in x, where the flat floor's would be 0.
    ASSERT_EQ(FindGroundHeight(height, normal, 0, 50), 1);
    EXPECT_NEAR(height, 5.0f, 1e-4f);
    EXPECT_LT(normal.x, -0.05f) << "the sloped floor came first";
}

TEST_F(CollisionQueriesTest, ClearanceAndRestHeightsOverTerrainAddTheRadius) {
    float out = 0.0f;
    const tagQN_3DVECTOR eye{10, 10, 0};
    ASSERT_EQ(FindClearanceHeight(out, eye, eye, 0.6f), 1);
    EXPECT_NEAR(out, kTerrain + 0.6f, 1e-5f);
    float height = 50.0f;
    tagQN_3DVECTOR normal;
    ASSERT_EQ(FindSphereRestHeight(height, normal, 10, 10, 1.5f), 1);
    EXPECT_NEAR(height, kTerrain + 1.5f, 1e-5f);
    items.Add(Floor(0, 100, 0, 100, 5));
    const tagQN_3DVECTOR high{10, 10, 20};
    ASSERT_EQ(FindClearanceHeight(out, high, high, 0.6f), 1);
    EXPECT_NEAR(out, kTerrain + 0.6f, 1e-5f) << "the lower of the floor and the terrain";
}

TEST_F(CollisionQueriesTest, SpaceHasNoGround) {
    state.areaNumber = GameState::kFirstSpaceArea;
    // A query without ground returns 0 and also clears its output, so neither this 7 nor the 3
    // below may survive.
    float height = 7.0f;
    tagQN_3DVECTOR normal;
    EXPECT_EQ(FindGroundHeight(height, normal, 0, 0), 0);
    EXPECT_EQ(height, 0.0f);
    float out = 3.0f;
    EXPECT_EQ(FindClearanceHeight(out, {}, {}, 0.6f), 0);
    EXPECT_EQ(out, 0.0f);
}

TEST_F(CollisionQueriesTest, ASweepStopsAtAWallAndKeepsTheHeight) {
    // A wall across x = 10.
    items.Add(
        WrittenMap({{{10, -50, -50, 10, 50, -50, 10, 50, 50}}, {{10, -50, -50, 10, 50, 50, 10, -50, 50}}}));
    tagQN_3DVECTOR position{20, 0, 0};
    // The swept sphere has radius 1 and the wall is at 10, so its centre has to stop near 9. The
    // position goes in as the wanted end and comes back corrected.
    const std::uint32_t bits = SweepSphereAgainstCollision({{0, 0, 0}, {20, 0, 0}, 1}, 1, position, {}, 1);
    ASSERT_TRUE(bits & kCollisionResolved);
    EXPECT_TRUE(bits & kCollisionHorizontalOnly);
    EXPECT_LT(position.x, 9.01f);
    EXPECT_EQ(position.z, 0.0f);
    EXPECT_EQ(IsPositionEnclosed({0, 0, 0}, 1, 1, 0.5f), 0);

    items.entries.clear();
    position = {5, 5, 5};
    EXPECT_EQ(SweepSphereAgainstCollision({{0, 0, 0}, {20, 0, 0}, 1}, 1, position, {}, 1), 0u);
    EXPECT_EQ(position, (tagQN_3DVECTOR{5, 5, 5})) << "nothing near leaves the position alone";
    EXPECT_EQ(PushOutOfCollision({1, 2, 3}, 1, 1, 0.5f), (tagQN_3DVECTOR{1, 2, 3}));
}

// Four walls 0.5 from the origin, 20 high.
std::unique_ptr<tagQNF_COLLISIONMAP> Box() {
    // Each pass adds the wall at x = s and the wall at y = s, two triangles each, eight in all.
    // Top and bottom stay open.
    std::vector<QnCollisionTriangle> walls;
    for (const float s : {-0.5f, 0.5f}) {
        walls.push_back({{s, -0.5f, -10, s, 0.5f, -10, s, 0.5f, 10}});
        walls.push_back({{s, -0.5f, -10, s, 0.5f, 10, s, -0.5f, 10}});
        walls.push_back({{-0.5f, s, -10, 0.5f, s, -10, 0.5f, s, 10}});
        walls.push_back({{-0.5f, s, -10, 0.5f, s, 10, -0.5f, s, 10}});
    }
    return WrittenMap(walls);
}

// Geometry that boxes in every point it is asked about: the box is placed around each query's start.
class EverywhereBoxed : public ItemObjectsPort {
  public:
    int CollectItemLineCandidates(const tagQN_3DLINE& segment, std::vector<CollisionEntry*>& list) override {
        // A deque keeps references to its elements valid when it grows at the end, so pointers
        // from earlier calls survive. One entry is added per call, which makes the size a count of
        // line queries.
        CollisionEntry& entry = entries.emplace_back();
        entry.collisionMap = box.get();
        entry.worldMatrix.m[0][3] = segment.start.x;
        entry.worldMatrix.m[1][3] = segment.start.y;
        entry.worldMatrix.m[2][3] = segment.start.z;
        list.push_back(&entry);
        return 1;
    }
    std::unique_ptr<tagQNF_COLLISIONMAP> box = Box();
    std::deque<CollisionEntry> entries;
};

TEST_F(CollisionQueriesTest, ABoxedInPointIsPushedOutAboveTheBox) {
    items.Add(Box());
    const tagQN_3DVECTOR inside{0, 0, 0};
    ASSERT_EQ(IsPositionEnclosed(inside, 0.4f, 0.4f, 0.2f), 1);
    const tagQN_3DVECTOR free = PushOutOfCollision(inside, 0.4f, 0.4f, 0.2f);
    EXPECT_NE(free, inside);
    EXPECT_EQ(IsPositionEnclosed(free, 0.4f, 0.4f, 0.2f), 0);
}

TEST_F(CollisionQueriesTest, PushingOutGivesUpAfter64RingsWithThePointItself) {
    EverywhereBoxed boxed;
    ScopedPort<ItemObjectsPort> boxedInstalled(&boxed);
    const tagQN_3DVECTOR buried{3, 4, 5};
    ASSERT_EQ(IsPositionEnclosed(buried, 0.4f, 0.4f, 0.2f), 1);
    EXPECT_EQ(PushOutOfCollision(buried, 0.4f, 0.4f, 0.2f), buried);
    // Four sweeps for the point, then four trials of four sweeps in each of the 64 rings.
    EXPECT_EQ(boxed.entries.size(), 8u + 64u * 4u * 4u);
}

TEST_F(CollisionQueriesTest, SortPutsTheNearestFirst) {
    CollisionEntry a, b, c;
    a.distanceSq = 9;
    b.distanceSq = 1;
    c.distanceSq = 4;
    CollisionCandidates list{&a, &b, &c};
    SortCollisionCandidates(list, -1, 3);
    EXPECT_EQ(list, (CollisionCandidates{&a, &b, &c})) << "a last index past the end sorts nothing";
    SortCollisionCandidates(list, -1, -1);
    EXPECT_EQ(list, (CollisionCandidates{&b, &c, &a}));
}

TEST(IsPointInConvexPolygon, BordersAreInsideAndTheFirstEdgesLineIsNotEverywhereInside) {
    const tagQN_2DVECTOR triangle[] = {{0, 0}, {10, 0}, {0, 10}};
    struct Case {
        tagQN_2DVECTOR point;
        bool inside;
    };
    // (20, 0) and (-5, 0) lie on the line through the first edge but beyond its ends, so a zero
    // cross product there must not settle the answer. (5, 5) is on the slanted edge, where x + y =
    // 10, and (6, 6) is past it.
    const Case cases[] = {
        {{2, 2}, true},   {{5, 0}, true},   {{5, 5}, true},  {{0, 0}, true},
        {{20, 0}, false}, {{-5, 0}, false}, {{6, 6}, false}, {{-1, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPointInConvexPolygon(triangle, 3, c.point), c.inside) << c.point.x << ", " << c.point.y;
    const tagQN_2DVECTOR clockwise[] = {{0, 0}, {0, 10}, {10, 0}};
    EXPECT_TRUE(IsPointInConvexPolygon(clockwise, 3, {2, 2}));
    EXPECT_FALSE(IsPointInConvexPolygon(triangle, 2, {0, 0}));
}

TEST(ClampedSteps, StopAtTheirLimits) {
    float value = 9.5f;
    ClampedAdd(value, 1.0f, 10.0f);
    EXPECT_EQ(value, 10.0f);
    value = 0.5f;
    ClampedSubtract(value, 1.0f, 0.0f);
    EXPECT_EQ(value, 0.0f);
    value = 3.0f;
    ClampedAdd(value, 1.0f, 10.0f);
    EXPECT_EQ(value, 4.0f);
}

}  // namespace
