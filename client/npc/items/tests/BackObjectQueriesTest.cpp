/*
 * Checks which set pieces the sphere and segment queries add to a candidate list, what squared
 * distance they record, and how a world shift moves the pieces. The fixture enters pieces in the
 * game state's list by hand, with bounding spheres chosen by each test, and their task is not
 * stepped, so no state routine changes them in between. The queries are called directly at first,
 * then through the world's collision collectors.
 */
#include "client/npc/items/BackObjectQueries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/npc/items/BackObject.h"
#include "client/npc/items/tests/ItemWorldFixture.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

using itemstest::ItemWorldTest;

constexpr char16_t kMapPath[] = u"resource/OBJECT/obj_0008/piece.rcm";

// Set pieces listed as loaded by hand: their TCBs sit in a task the test never runs.
class BackObjectQueriesTest : public ItemWorldTest {
  protected:
    BackObjectQueriesTest() {
        files.AddFile("resource/OBJECT/obj_0008/piece.rcm", itemstest::FloorMap(-1, 1, -1, 1, 0));
        pieces = scheduler.CreateTask(u"pieces", 0, 0x50000, 0, 0, nullptr, nullptr);
    }

    // A listed piece with the bounding sphere, with or without a collision map.
    BackObject& Piece(tagQN_3DVECTOR centre, float radius, bool withMap = true) {
        // The serial is the list's current length, so pieces added one after another get 0, 1, 2
        // and so on.
        const std::int32_t serial = std::int32_t(GetGameState()->backObjectList.size());
        tagQN_TCB* tcb = CreateBackObjectTcb(pieces, serial, kBackVehicle, 99, {}, centre, 1, 1, kNoAreaId);
        BackObject& piece = *static_cast<BackObject*>(tcb->pWork);
        if (withMap) {
            piece.collisionMap = hierarchy.CreateCollisionMap(kMapPath);
            piece.collision.collisionMap = piece.collisionMap;
        }
        // The sphere is set directly and does not follow from the floor map, which reaches only 1
        // to each side. The hits below are thus decided by the sphere and by whether a map is
        // present.
        piece.sphere = {centre, radius};
        GetGameState()->backObjectList.push_back({serial, tcb});
        return piece;
    }

    tagQN_TASK* pieces = nullptr;
};

TEST_F(BackObjectQueriesTest, AnEmptyListLeavesTheCandidatesAsTheyWere) {
    CollisionEntry earlier;
    // The queries append: an entry gathered earlier, here from another source, has to survive
    // them.
    CollisionCandidates candidates{&earlier};
    QueryBackObjectsInSphere({{0, 0, 0}, 1000}, candidates);
    QueryBackObjectsOnSegment({{0, 0, 1000}, {0, 0, -1000}, 1000}, candidates);
    EXPECT_EQ(candidates, CollisionCandidates{&earlier});
}

TEST_F(BackObjectQueriesTest, SpheresTouchUpToTheSumOfTheRadiiAndPiecesWithoutAMapNeverDo) {
    BackObject& mapped = Piece({0, 0, 0}, 3);
    // This piece has the same sphere but no map. If it were accepted, each hit below would yield
    // one candidate too many.
    Piece({0, 0, 0}, 3, false);
    struct Case {
        tagQN_3DSPHERE sphere;
        bool hit;
        const char* what;
    };
    const Case cases[] = {{{{5, 0, 0}, 2}, true, "exactly s + R apart"},
                          {{{5.001f, 0, 0}, 2}, false, "just beyond"},
                          {{{0, 3, 4}, 1}, false, "5 apart, 4 reach"},
                          {{{0, 3, 4}, 2}, true, "5 apart, 5 reach"},
                          {{{0, 0, 0}, 0}, true, "a point inside"}};
    for (const Case& c : cases) {
        CollisionEntry earlier;
        CollisionCandidates candidates{&earlier};
        QueryBackObjectsInSphere(c.sphere, candidates);
        const CollisionCandidates expected =
            c.hit ? CollisionCandidates{&earlier, &mapped.collision} : CollisionCandidates{&earlier};
        EXPECT_EQ(candidates, expected) << c.what;
        if (c.hit) {
            const tagQN_3DVECTOR& p = c.sphere.centre;
            // The piece sits at the origin, so p.Dot(p) is the squared distance between the
            // centres. Neither radius is subtracted: the sphere at (5, 0, 0) records 25 although
            // it only just touches.
            EXPECT_FLOAT_EQ(mapped.collision.distanceSq, p.Dot(p)) << c.what << ": from the centre";
        }
    }
}

TEST_F(BackObjectQueriesTest, SegmentsHitThroughTheirEndsOrTheirNearestPointAndMeasureFromTheirStart) {
    BackObject& piece = Piece({0, 0, 0}, 3);
    Piece({0, 0, 0}, 3, false);
    struct Case {
        tagQN_3DLINE segment;
        bool hit;
        const char* what;
    };
    // The third member widens the piece's radius of 3. From x = -20 to -10 the point nearest the
    // centre lies at t = 20 / 10 = 2, past the end, and the end is 10 away: no hit. From -20 to
    // -2.5, t is about 1.14, also past the end, but the end is only 2.5 away: a hit. Where start
    // and end coincide there is no direction, so the point's own distance decides.
    const Case cases[] = {
        {{{100, 0, 0}, {1, 0, 0}, 0}, true, "the end inside, the start far away"},
        {{{1, 0, 0}, {100, 0, 0}, 0}, true, "the start inside"},
        {{{-10, 2, 0}, {10, 2, 0}, 0}, true, "passing through the middle"},
        {{{-10, 4, 0}, {10, 4, 0}, 0}, false, "passing 4 away"},
        {{{-10, 4, 0}, {10, 4, 0}, 1}, true, "passing 4 away with radius 1"},
        {{{4, 0, 0}, {4, 0, 0}, 0.5f}, false, "a point 4 away, reach 3.5"},
        {{{4, 0, 0}, {4, 0, 0}, 1.5f}, true, "a point 4 away, reach 4.5"},
        {{{-20, 0, 0}, {-10, 0, 0}, 0}, false, "the line meets the sphere beyond the end (t = 2)"},
        {{{-20, 0, 0}, {-2.5f, 0, 0}, 0}, true, "beyond the end, the end inside"},
        {{{20, 0, 0}, {30, 0, 0}, 0}, false, "the sphere behind the start (t < 0)"},
    };
    for (const Case& c : cases) {
        // A squared distance cannot be negative, so -1 surviving the query proves that a miss
        // writes nothing.
        piece.collision.distanceSq = -1.0f;
        CollisionCandidates candidates;
        QueryBackObjectsOnSegment(c.segment, candidates);
        EXPECT_EQ(candidates.size(), c.hit ? 1u : 0u) << c.what;
        if (!c.hit) {
            EXPECT_EQ(piece.collision.distanceSq, -1.0f) << c.what << ": untouched";
            continue;
        }
        EXPECT_EQ(candidates.front(), &piece.collision) << c.what;
        const tagQN_3DVECTOR& a = c.segment.start;
        // Measured from the segment's start, not from its nearest point: the first case records
        // 100 x 100 = 10000 although its end lies 1 from the centre.
        EXPECT_FLOAT_EQ(piece.collision.distanceSq, a.Dot(a)) << c.what << ": from the start";
    }
}

TEST_F(BackObjectQueriesTest, TheWorldsCollisionCollectorsGatherThePiecesThroughTheHub) {
    BackObject& piece = Piece({0, 0, 0}, 3);
    CollisionCandidates candidates;
    EXPECT_EQ(CollectSphereCollisionCandidates({{4, 0, 0}, 1}, candidates, kCollisionFromItems), 1);
    EXPECT_EQ(candidates, CollisionCandidates{&piece.collision});
    candidates.clear();
    // The call returns 1 although nothing is gathered, so the return value does not tell whether a
    // candidate was found; the list does.
    EXPECT_EQ(CollectLineCollisionCandidates(candidates, {{0, 0, 100}, {0, 0, -100}, 0}, kCollisionFromTowns),
              1);
    EXPECT_TRUE(candidates.empty()) << "the towns' bit alone";
    // The centre is 5 away and the reach is 2 + 3 = 5, so touching counts here as well.
    EXPECT_TRUE(IsSphereNearCollision({{0, 0, 5}, 2}));
}

TEST_F(BackObjectQueriesTest, AShiftMovesEveryListedPieceAndItsWorldMatrix) {
    BackObject& piece = Piece({10, 20, 0}, 3);
    piece.pose.translation = {10, 20, 0};
    // The pose was set by hand, so the world matrix has to be brought in line with it before the
    // shift.
    UpdateBackObjectBounds(piece);
    ShiftItemObjects({-1000, 0, 5});
    EXPECT_EQ(piece.pose.translation, (tagQN_3DVECTOR{-990, 20, 5}));
    // Transforming the origin gives the matrix's translation, which shows that the shift reached
    // the collision matrix and not just the pose.
    EXPECT_EQ(piece.collision.worldMatrix.TransformPoint({}), (tagQN_3DVECTOR{-990, 20, 5}));
}

}  // namespace
