/*
 * Runs the "ItemObject" task frame by frame and checks the life of its set pieces: which ones an
 * area loads, when they unload, how they find their height, and up to what distance they are
 * drawn. Each test sets the area, and the world origin where positions matter, before the task's
 * first frame, then reads the game state's list of loaded pieces. The own player has to be
 * registered, since no piece loads without one. To count queued draw TCBs the tests suspend the
 * scene pass, which would otherwise use them up.
 */
#include "client/npc/items/BackObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "client/npc/items/BackObjectQueries.h"
#include "client/npc/items/ItemObjectTask.h"
#include "client/npc/items/tests/ItemWorldFixture.h"
#include "client/xm/Xm3DObject.h"
#include "qn/hierarchy/QnDrawElement.h"

namespace {

using itemstest::FloorMap;
using itemstest::ItemWorldTest;

// The ferry of file row 5 is serial 5, present in areas 1 to 40 at world (16590925, -14946046).
constexpr std::int32_t kFerry = 5;
// The origin counts in steps of 1,000 world units, and local positions are what remains: 16590925
// - 16590 x 1000 = 925 and -14946046 + 14946 x 1000 = -46.
const tagQN_L3DVECTOR kFerryOrigin{16590, -14946, 0};
const tagQN_3DVECTOR kFerryLocal{925, -46, 0};

// The set pieces of the "ItemObject" task with the own player in the world.
class BackObjectTest : public ItemWorldTest {
  protected:
    BackObjectTest() { GetGameState()->SetOwnPlayer(&own); }
    // The game state holds only a pointer to the fixture's player, so it is taken back before that
    // member is destroyed.
    ~BackObjectTest() override { GetGameState()->SetOwnPlayer(nullptr); }

    // The task made in the area: its first frame makes the set pieces, the next loads those in range.
    void StartIn(std::uint32_t area) {
        // The area has to be set before the first step, because InitItemObject creates the pieces
        // according to it.
        GetGameState()->areaNumber = area;
        task = CreateItemObjectTask();
        Step();
        Step();
    }
    void AddFerryFiles(const std::vector<std::uint8_t>& collisionMap) {
        // The root is centred 1 above the base, which is where the bounding sphere's expected
        // height of 1 comes from.
        AddModel("resource/OBJECT/obj_0008/BACK_FERRY.DET",
                 {xmtest::SquareFrame("root", -1, "", 1.0f, {0, 0, 1}),
                  xmtest::SquareFrame("hull", 0, "steel", 4.0f)});
        files.AddFile("resource/OBJECT/obj_0008/BACK_FERRY.rcm", collisionMap);
    }
    // The "RenderItemObject" TCBs waiting in the scene pass.
    static int RenderTcbs() {
        // A queued TCB is gone once the scene pass has run, so the count means something only
        // while that task is suspended.
        const std::vector<tagQN_TCB*> queued = GetGameState()->tasks[GameState::SlotRend3DGs]->Tcbs();
        return int(std::count_if(queued.begin(), queued.end(),
                                 [](const tagQN_TCB* tcb) { return tcb->name == u"RenderItemObject"; }));
    }
    tagQN_3DVECTOR FerryPosition() const {
        const BackObject* ferry = Listed(kFerry);
        return ferry ? ferry->pose.translation : tagQN_3DVECTOR{};
    }

    tagQN_TASK* task = nullptr;
};

TEST_F(BackObjectTest, EachAreaLoadsThePiecesOfItsRange) {
    struct Case {
        std::uint32_t area;
        std::vector<std::int32_t> serials;
    };
    // Serial 5 appears in each area up to 40 and is gone in 41, so the last area of a range still
    // belongs to it.
    const Case cases[] = {
        {1, {5}},          {7, {5, 13}},        {13, {5, 14, 15}},        {21, {5, 6, 10, 12, 17, 18}},
        {27, {5, 19, 20}}, {28, {5, 8, 9, 11}}, {40, {0, 1, 2, 3, 4, 5}}, {41, {}},
        {42, {}}};
    for (const Case& c : cases) {
        StartIn(c.area);
        EXPECT_EQ(ListedSerials(), c.serials) << "area " << c.area;
        // Each case makes its own task; without this the pieces of the previous area would still
        // be listed in the next one.
        scheduler.DeleteTask(task);
        EXPECT_TRUE(ListedSerials().empty()) << "the task's end unloads every piece";
    }
}

TEST_F(BackObjectTest, TheRowOfArea40Stands100ApartAndTheTwoTerrainObjectsOfArea27ShareOnePlace) {
    // With this origin the row starts at local x = 0, so serial 3 has to stand at 300. The ferry,
    // serial 5, is loaded here too but does not belong to the row.
    GetGameState()->worldOrigin = {16440, -14640, 0};
    StartIn(40);
    for (std::int32_t serial = 0; serial < 5; ++serial) {
        ASSERT_NE(Listed(serial), nullptr);
        EXPECT_FLOAT_EQ(Listed(serial)->pose.translation.x, 100.0f * float(serial));
        EXPECT_FLOAT_EQ(Listed(serial)->pose.translation.y, 0.0f);
    }
    scheduler.DeleteTask(task);

    // The first task is gone by now, so the new pieces take their local positions from this
    // origin: world x 15727200 - 15727000 = 200.
    GetGameState()->worldOrigin = {15727, -13840, 0};
    StartIn(27);
    ASSERT_NE(Listed(19), nullptr);
    ASSERT_NE(Listed(20), nullptr);
    EXPECT_EQ(Listed(19)->pose.translation, (tagQN_3DVECTOR{200, -800, 0}));
    EXPECT_EQ(Listed(20)->pose.translation, Listed(19)->pose.translation);
    // Place and area are the same for both pieces; the type index is what tells them apart.
    EXPECT_EQ(Listed(19)->typeIndex, 18);
    EXPECT_EQ(Listed(20)->typeIndex, 19);
}

TEST_F(BackObjectTest, AVehicleIsDrawnBelow6000AwayAndStaysLoadedAndCollidableBeyond) {
    AddFerryFiles(FloorMap(-10, 10, -10, 10, 0.5f));
    GetGameState()->worldOrigin = kFerryOrigin;
    StartIn(1);
    const BackObject* ferry = Listed(kFerry);
    ASSERT_NE(ferry, nullptr);
    ASSERT_NE(ferry->model, nullptr);
    ASSERT_NE(ferry->collisionMap, nullptr);
    EXPECT_NEAR(ferry->sphere.centre.z, 1.0f, 1e-4f)
        << "the root frame's centre, unrotated, over the position";
    EXPECT_NEAR(ferry->sphere.centre.x, kFerryLocal.x, 1e-3f);

    struct Case {
        float distance;
        bool drawn;
    };
    tagQN_TASK* render = GetGameState()->tasks[GameState::SlotRend3DGs];
    // The limit is exclusive: 5999 draws and 6000 does not. Coming back to 100 shows that drawing
    // resumes without a reload.
    for (const Case& c : {Case{5999, true}, Case{6000, false}, Case{100, true}}) {
        own.pose.translation = kFerryLocal + tagQN_3DVECTOR{c.distance, 0, 0};
        // With the scene pass held, the step leaves the piece's draw TCB in the queue to be
        // counted; the step after the resume runs it and fills the draw list.
        scheduler.SuspendTask(render);
        Step();
        EXPECT_EQ(RenderTcbs(), c.drawn ? 1 : 0) << c.distance;
        scheduler.ResumeTask(render);
        Step();
        EXPECT_EQ(!hierarchy.DrawList().empty(), c.drawn) << c.distance;
        EXPECT_EQ(ListedSerials(), std::vector<std::int32_t>{kFerry}) << "still loaded at " << c.distance;
        CollisionCandidates candidates;
        // The query is placed at the ferry itself, so it depends only on the piece still being
        // listed with its map, not on where the player is.
        QueryBackObjectsInSphere({kFerryLocal, 1.0f}, candidates);
        EXPECT_EQ(candidates.size(), 1u) << "still collidable at " << c.distance;
    }
}

TEST_F(BackObjectTest, LeavingTheRangeUnloadsAndTheNewAreasPiecesLoadInTheNextFrame) {
    StartIn(21);
    ASSERT_EQ(ListedSerials(), (std::vector<std::int32_t>{5, 6, 10, 12, 17, 18}));
    GetGameState()->areaNumber = 28;
    // One frame does both: 6, 10, 12, 17 and 18 go, 8, 9 and 11 come, and 5 stays because its
    // range covers both areas.
    Step();
    EXPECT_EQ(ListedSerials(), (std::vector<std::int32_t>{5, 8, 9, 11}));
}

TEST_F(BackObjectTest, NothingLoadsBeforeTheOwnPlayerExists) {
    GetGameState()->SetOwnPlayer(nullptr);
    StartIn(40);
    Step();
    EXPECT_TRUE(ListedSerials().empty());
    // The pieces have been waiting since their creation, so a single frame after the player
    // appears is enough to load them.
    GetGameState()->SetOwnPlayer(&own);
    Step();
    EXPECT_EQ(ListedSerials(), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(BackObjectTest, ATerrainObjectSitsAtHeight0UntilItsTerrainBlockArrives) {
    std::optional<float> terrain;
    // The lambda captures terrain by reference, so assigning to it later changes the ground
    // without a new source being set.
    ground = [&](float, float) { return terrain; };
    GetGameState()->worldOrigin = {15727, -13840, 0};
    StartIn(27);
    ASSERT_NE(Listed(19), nullptr);
    // Lifted by hand to prove that a frame without terrain writes 0, rather than leaving the
    // height as it was.
    Listed(19)->pose.translation.z = 3.0f;
    Step();
    EXPECT_EQ(Listed(19)->pose.translation.z, 0.0f);
    terrain = 12.0f;
    Step();
    EXPECT_EQ(Listed(19)->pose.translation.z, 12.0f);
    EXPECT_EQ(Listed(20)->pose.translation.z, 12.0f);
}

TEST_F(BackObjectTest, AParkedVehicleDoesNotClimbItsOwnCollisionMapButOthersStandOnIt) {
    // A deck half a metre above the hull's base: a piece grounded on its own map would rise by half a
    // metre every frame.
    AddFerryFiles(FloorMap(-10, 10, -10, 10, 0.5f));
    GetGameState()->worldOrigin = kFerryOrigin;
    StartIn(1);
    // A climb of 0.5 per frame would add up to 50 over the 100 frames, far beyond the tolerance.
    for (int frame = 0; frame < 100; ++frame) {
        Step();
        ASSERT_NEAR(FerryPosition().z, 0.0f, 1e-4f) << "frame " << frame;
    }
    float height = 10.0f;
    tagQN_3DVECTOR normal;
    ASSERT_EQ(FindGroundHeight(height, normal, kFerryLocal.x, kFerryLocal.y), 1);
    EXPECT_NEAR(height, 0.5f, 1e-4f) << "the deck is ground for everything else";
}

TEST_F(BackObjectTest, OnlyGroundAreasGetSetPiecesAndOnlyKnownRowsLoadModels) {
    GetGameState()->areaNumber = 45;
    tagQN_TASK* scratch = scheduler.CreateTask(u"scratch", 0, 0x50000, 0, 0, nullptr, nullptr);
    CreateBackObjects(scratch);
    EXPECT_TRUE(scratch->Tcbs().empty()) << "space areas have none";
    GetGameState()->areaNumber = 1;
    GetGameState()->worldOrigin = kFerryOrigin;
    // The player stands right at the ferry, so distance cannot be the reason why nothing is drawn
    // below.
    own.pose.translation = kFerryLocal;
    CreateBackObjects(scratch);
    EXPECT_EQ(scratch->Tcbs().size(), 21u);
    EXPECT_EQ(scratch->Tcbs().front()->flag, 0u) << "the serial is the TCB's numeric argument";
    EXPECT_EQ(scratch->Tcbs().back()->flag, 20u);

    // A kind whose row does not fit stays in its first state and never loads.
    tagQN_TCB* odd = CreateBackObjectTcb(scratch, 30, kBackVehicle, 18, {}, {}, 1, 40, kNoAreaId);
    ASSERT_NE(odd, nullptr);
    // Held back, the scene pass keeps what the pieces queue for it.
    tagQN_TASK* render = GetGameState()->tasks[GameState::SlotRend3DGs];
    scheduler.SuspendTask(render);
    // First state, loading, then the active state's first frame.
    Step();
    Step();
    Step();
    EXPECT_EQ(RenderTcbs(), 0) << "no RenderItemObject for a piece without a draw element";
    // The routine is unchanged after three frames: the piece has not moved on to another state.
    EXPECT_EQ(odd->routine, &BackObjectDispatch);
    EXPECT_EQ(ListedSerials(), std::vector<std::int32_t>{kFerry});
    const BackObject* ferry = Listed(kFerry);
    EXPECT_EQ(ferry->model ? ferry->model->GetCurrentDET(-1) : nullptr, nullptr)
        << "no files: listed without a draw element";
    EXPECT_EQ(ferry->collisionMap, nullptr);
    EXPECT_TRUE(hierarchy.DrawList().empty()) << "and nothing is drawn for it";
}

}  // namespace
