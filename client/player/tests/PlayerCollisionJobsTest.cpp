#include "client/player/PlayerCollisionJobs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/ItemObjectsPort.h"
#include "client/core/WorldViewPort.h"
#include "client/model/HumanModel.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/model/tests/ModelFixture.h"
#include "client/player/PlayerObject.h"
#include "client/world/GroundHeight.h"
#include "client/world/coords/AreaTable.h"
#include "client/world/coords/AreaZone.h"
#include "client/world/coords/CollisionQueries.h"
#include "client/world/terrain/TerrainTask.h"
#include "qn/QnGlobal.h"
#include "qn/collision/QnCollisionMap.h"
#include "qn/formats/CollisionMapFile.h"
#include "qn/task/QnTask.h"
#include "tests/support/ScopedPort.h"

namespace {

// The fixed step in seconds; one frame of gravity at -9.8 changes the speed by -0.1568.
constexpr float kFrame = 0.016f;

// Every item is near every query.
class WallItems : public ItemObjectsPort {
  public:
    int CollectItemLineCandidates(const tagQN_3DLINE&, std::vector<CollisionEntry*>& list) override {
        // The list receives pointers into the vector, so entries must be added before a frame runs
        // and not during one.
        for (CollisionEntry& entry : entries) list.push_back(&entry);
        return 1;
    }
    int CollectItemSphereCandidates(const tagQN_3DSPHERE&, std::vector<CollisionEntry*>& list) override {
        for (CollisionEntry& entry : entries) list.push_back(&entry);
        return 1;
    }
    void ShiftItemObjects(const tagQN_3DVECTOR& offset) override {
        shifts.push_back(offset);
        if (order) order->push_back("items");
    }
    std::vector<CollisionEntry> entries;
    std::vector<tagQN_3DVECTOR> shifts;
    // May stay null, and then only the offset is kept. Pointed at the world view's list, it lets
    // both ports write one common sequence.
    std::vector<std::string>* order = nullptr;
};

// The world view's part of the shift, in the order it is asked.
class RecordedWorldView : public WorldViewPort {
  public:
    void ShiftEffects(GameState&, const tagQN_3DVECTOR&) override { order.push_back("effects"); }
    void ShiftCamera(GameState&, const tagQN_3DVECTOR&) override { order.push_back("camera"); }
    std::vector<std::string> order;
};

// Four walls the half-width from the origin, 20 high.
std::unique_ptr<tagQNF_COLLISIONMAP> Box(float half = 0.5f) {
    std::vector<QnCollisionTriangle> walls;
    // Each pass adds the wall at x = s and the one at y = s as two triangles each, eight in all.
    // The box spans z from -10 to 10 and has neither floor nor lid, so a sphere can leave or enter
    // it vertically.
    for (const float s : {-half, half}) {
        walls.push_back({{s, -half, -10, s, half, -10, s, half, 10}});
        walls.push_back({{s, -half, -10, s, half, 10, s, -half, 10}});
        walls.push_back({{-half, s, -10, half, s, -10, half, s, 10}});
        walls.push_back({{-half, s, -10, half, s, 10, -half, s, 10}});
    }
    return tagQNF_COLLISIONMAP::FromFile(WriteCollisionMapFile(walls));
}

// The collision jobs run one frame each in a "Collision" task of their own, over a flat ground at 0.
class PlayerCollisionJobsTest : public testing::Test {
  protected:
    PlayerCollisionJobsTest() {
        // The whole global state is copied before the first change, so the destructor can put back
        // everything at once.
        saved_ = *QN::g_pGlobal;
        QN::g_pGlobal->pTask = &tasks;
        QN::g_pGlobal->frameTime = kFrame;
        collision = tasks.CreateTask(u"Collision", 0, 0x50000, 0, 0, nullptr, nullptr);
        state.areaNumber = 1;
        state.objectDataManager = &objects;
        // The source answers for any x and y, so a test may place players anywhere and still find
        // ground under them.
        SetGroundHeightSource([](float, float) { return std::optional<float>(0.0f); });
    }
    ~PlayerCollisionJobsTest() override {
        // The ground source and the terrain shift are shared by the whole process, and a value
        // left behind would change later tests.
        SetGroundHeightSource(nullptr);
        SetTerrainOriginShift({});
        // The entries in the task list carry plain pointers to the players, which are destroyed
        // only after this body, so the tasks go first.
        tasks.DeleteAllTask();
        // The game state points at members of this fixture; the pointer and the list are dropped
        // before it is destroyed.
        state.objectDataManager = nullptr;
        state.playerList.clear();
        DestroyGameState();
        *QN::g_pGlobal = saved_;
    }

    // A player on foot with a human model of the radius at the position.
    PlayerObject& Human(const tagQN_3DVECTOR& position, float radius, std::int32_t id) {
        // Players and links are held by pointer, so references returned earlier stay valid when
        // the vector grows.
        players.push_back(std::make_unique<PlayerObject>());
        PlayerObject& player = *players.back();
        player.playerId = id;
        player.installedForm = PlayerObject::kHumanForm;
        player.pose.translation = position;
        player.humanModel = std::make_unique<HumanModel>();
        // The sphere's centre is the model's own origin; only the radius differs between tests.
        player.humanModel->SetBoundingSphere({{}, radius});
        return player;
    }
    // Another player in the list, measured last frame at the squared distance.
    PlayerObject& Listed(PlayerObject& player, float distanceSq) {
        links.push_back(std::make_unique<PlayerLink>());
        PlayerLink& link = *links.back();
        link.playerId = player.playerId;
        link.distanceSq = distanceSq;
        // The player hangs on a task entry as its data, and the link holds that entry. The routine
        // does nothing when the task list runs.
        link.tcb = tasks.CreateTask(u"Other", 0, 0x1, 0, 0, nullptr, nullptr)
                       ->CreateTcbEx(
                           u"Player", [] {}, &player, 0, 0, nullptr, nullptr);
        // The list keeps the order of the calls and is not sorted here, so a test can set up an
        // order that the distances contradict.
        state.playerList.push_back(&link);
        return player;
    }
    // The own player, whose frame began at its position.
    void MakeOwn(PlayerObject& player) {
        state.SetOwnPlayer(&player);
        // This is the start of the frame's path. With the pose at (-10, 0.5, 0) now and (10, 0.5,
        // 0) later, the jobs see a path 20 long; with no later move the path has no length.
        objects.SetPlayerPosition(player.pose.translation);
    }

    struct Job {
        QnTcbRoutine routine;
        std::uint32_t order;
        PlayerObject* player;
    };
    // One frame of the jobs: they run in their orders and none is left.
    void Frame(const std::vector<Job>& jobs) {
        // The entries are created anew for every frame, since a job that has run deletes itself.
        for (const Job& job : jobs)
            collision->CreateTcbEx(u"CollisionJob", job.routine, job.player, job.order, 0, nullptr, nullptr);
        tasks.ExecuteAllTask();
        EXPECT_TRUE(collision->Tcbs().empty()) << "every job deletes itself";
    }

    GameState& state = *GetGameState();
    CQnTask tasks;
    tagQN_TASK* collision = nullptr;
    ObjectDataManager objects;
    WallItems items;
    ScopedPort<ItemObjectsPort> installedItems{&items};
    std::vector<std::unique_ptr<PlayerObject>> players;
    std::vector<std::unique_ptr<PlayerLink>> links;

  private:
    tagQN_GLOBAL saved_;
};

// Two centres on one point give no direction to push along, and +y is taken. The radii add up to
// 3, and 1.5 x 3 = 4.5 moves y from 10 to 14.5.
TEST_F(PlayerCollisionJobsTest, ACoincidentPlayerPushesTheOwnOneAlongYByOneAndAHalfRadiusSums) {
    PlayerObject& own = Human({10, 10, 0}, 1.0f, 1);
    MakeOwn(own);
    Listed(Human({10, 10, 0}, 2.0f, 2), 0.0f);
    Frame({{CollisionPlayerHumanTcb, 0x1000, &own}});
    // The correction is the sphere's displacement less the rotated reference offset (none here).
    EXPECT_EQ(own.pose.translation, (tagQN_3DVECTOR{10, 14.5f, 0}));
}

// Both others stand on the own player, yet the squared distance of 100 stored with the first one
// decides, not its position. The loop may end there because the list is normally sorted nearest
// first; the 0 after the 100 breaks that order on purpose, to tell stopping from skipping.
TEST_F(PlayerCollisionJobsTest, ADistanceMeasuredFarLastFrameStopsTheLoop) {
    PlayerObject& own = Human({10, 10, 0}, 1.0f, 1);
    MakeOwn(own);
    Listed(Human({10, 10, 0}, 1.0f, 2), 100.0f);
    Listed(Human({10, 10, 0}, 1.0f, 3), 0.0f);
    Frame({{CollisionPlayerHumanTcb, 0x1000, &own}});
    EXPECT_EQ(own.pose.translation, (tagQN_3DVECTOR{10, 10, 0})) << "not even the later entry is examined";
}

// At the end of the path the players are 10 apart and do not touch, so a check of the end position
// alone would miss the crossing. The path is nearest the other centre at x = 0, and the player
// stays there, 0.5 away, without being pushed out to the radius sum of 2 in the same frame.
TEST_F(PlayerCollisionJobsTest, ThePathOfTheFrameIsStoppedAtItsClosestApproach) {
    PlayerObject& own = Human({-10, 0.5f, 0}, 1.0f, 1);
    MakeOwn(own);
    own.pose.translation = {10, 0.5f, 0};
    Listed(Human({0, 0, 0}, 1.0f, 2), 0.0f);
    Frame({{CollisionPlayerHumanTcb, 0x1000, &own}});
    EXPECT_NEAR(own.pose.translation.x, 0.0f, 1e-3f) << "the crossing path ends beside the other player";
    EXPECT_NEAR(own.pose.translation.y, 0.5f, 1e-5f);
}

TEST_F(PlayerCollisionJobsTest, TheMachineFormSeesPlayersOnFootAsUnitSpheres) {
    players.push_back(std::make_unique<PlayerObject>());
    PlayerObject& own = *players.back();
    own.playerId = 1;
    own.installedForm = 1;
    own.machineModel = std::make_unique<ModelObject>();
    own.machineModel->SetBoundingSphere({{}, 1.0f});
    MakeOwn(own);
    // The distance is 2.5. Unit spheres reach 2 together and do not touch; with the model's own
    // radius of 5 the reach would be 6 and the own player would be pushed.
    Listed(Human({2.5f, 0, 0}, 5.0f, 2), 0.0f);
    Frame({{CollisionPlayerMachineTcb, 0x1000, &own}});
    EXPECT_EQ(own.pose.translation, (tagQN_3DVECTOR{0, 0, 0}));
}

TEST_F(PlayerCollisionJobsTest, PlayersJustAboveTheGroundSnapAndHigherOnesFall) {
    // No own player: each job treats its player as another.
    PlayerObject& low = Human({0, 0, 0.005f}, 1.0f, 5);
    PlayerObject& high = Human({0, 0, 0.02f}, 1.0f, 6);
    // Without a model the position itself is what stands on the ground, so the heights 0.005 and
    // 0.02 are the gaps being tested.
    low.humanModel.reset();
    high.humanModel.reset();
    low.acceleration = high.acceleration = {0, 0, -9.8f};
    Frame({{CollisionBackObjectTcb, 0x3000, &low}, {CollisionBackObjectTcb, 0x3000, &high}});
    EXPECT_EQ(low.pose.translation.z, 0.0f);
    EXPECT_EQ(low.localVelocity.z, 0.0f);
    // At 0.02 the player counts as falling: its position stays as it was in this frame and only
    // the speed changes, while 0.005 is closed at once and the speed cleared.
    EXPECT_EQ(high.pose.translation.z, 0.02f);
    EXPECT_NEAR(high.localVelocity.z, -9.8f * kFrame, 1e-6f) << "the velocity is written back anyway";
}

// A body model without its ground element stands on the player's position, as no body does: frame after
// frame the player stays on the ground instead of rising by its height.
TEST_F(PlayerCollisionJobsTest, AModelWithoutAGroundElementStandsOnThePlayersPosition) {
    SetGroundHeightSource([](float, float) { return std::optional<float>(30.0f); });
    PlayerObject& human = Human({0, 0, 30.0f}, 1.0f, 5);
    PlayerObject& machine = Human({50, 0, 30.0f}, 1.0f, 6);
    machine.humanModel.reset();
    machine.installedForm = 410001;
    // Nothing is loaded into this model, so it has no ground element to look up.
    machine.machineModel = std::make_unique<ModelObject>();
    PlayerObject& own = Human({-50, 0, 30.0f}, 1.0f, 7);
    MakeOwn(own);
    // A wrong ground point would lift the player again in every frame. If the point were reported
    // at 0, a player at 30 would go to 60 and then to 90, so several frames make the error plain.
    for (int frame = 0; frame < 3; ++frame)
        Frame({{CollisionBackObjectTcb, 0x3000, &human},
               {CollisionBackObjectTcb, 0x3000, &machine},
               {CollisionBackObjectTcb, 0x3000, &own}});
    for (const PlayerObject* player : {&human, &machine, &own}) {
        EXPECT_EQ(GetModelGroundPoint(*player).z, 30.0f) << "player " << player->playerId;
        EXPECT_EQ(player->pose.translation.z, 30.0f) << "player " << player->playerId;
    }
}

TEST_F(PlayerCollisionJobsTest, AWallStopsTheOwnPlayerAndKeepsItsVerticalSpeed) {
    // In a space area neither gravity nor the ground touches the velocity, so a change of its z
    // could only come from the wall.
    state.areaNumber = GameState::kFirstSpaceArea;
    const std::vector<QnCollisionTriangle> wall{{{10, -50, -50, 10, 50, -50, 10, 50, 50}},
                                                {{10, -50, -50, 10, 50, 50, 10, -50, 50}}};
    const std::unique_ptr<tagQNF_COLLISIONMAP> map =
        tagQNF_COLLISIONMAP::FromFile(WriteCollisionMapFile(wall));
    CollisionEntry entry;
    // The entry holds a plain pointer, so the map has to stay alive here until the frame has run.
    entry.collisionMap = map.get();
    items.entries.push_back(entry);
    PlayerObject& own = Human({0, 0, 0}, 1.0f, 1);
    MakeOwn(own);
    // The end lies 10 beyond the wall and touches nothing there; only a sweep along the whole path
    // finds the contact.
    own.pose.translation = {20, 0, 0};
    own.localVelocity = {1, 0, -3};
    Frame({{CollisionBackObjectTcb, 0x3000, &own}});
    const float radius = own.humanModel->GetRadiusScale();
    EXPECT_NEAR(own.pose.translation.x, 10.0f - radius, 0.01f)
        << "the sphere of the scaled radius touches it";
    EXPECT_EQ(own.localVelocity.z, -3.0f) << "a horizontal-only contact and no gravity in space";
}

TEST_F(PlayerCollisionJobsTest, AnOwnPlayerBoxedInAtTheStartOfTheFrameIsPushedOutBeforeAnySweep) {
    state.areaNumber = GameState::kFirstSpaceArea;
    const std::unique_ptr<tagQNF_COLLISIONMAP> box = Box();
    CollisionEntry entry;
    entry.collisionMap = box.get();
    items.entries.push_back(entry);
    PlayerObject& own = Human({0, 0, 0}, 1.0f, 1);
    MakeOwn(own);
    const float radius = own.humanModel->GetRadiusScale();
    // Guards the premise: the sphere must count as enclosed between walls 0.5 away, or the frame
    // would take the ordinary sweep and the test would show nothing about the push.
    ASSERT_EQ(IsPositionEnclosed({0, 0, 0}, radius, radius, 0.5f * radius), 1);
    own.pose.translation = {0.05f, 0, 0};
    Frame({{CollisionBackObjectTcb, 0x3000, &own}});
    // The walls are vertical and the box is open above, and the requested move was horizontal, so
    // a rise in z can only be the push.
    EXPECT_GT(own.pose.translation.z, 0.0f) << "lifted out by the push, not slid along by a sweep";
    EXPECT_EQ(IsPositionEnclosed(own.pose.translation, radius, radius, 0.5f * radius), 0);
}

TEST_F(PlayerCollisionJobsTest, AnOwnPlayerBoxedInAfterGroundFollowingGoesBackToItsStart) {
    const std::unique_ptr<tagQNF_COLLISIONMAP> box = Box(1.25f);
    CollisionEntry entry;
    entry.collisionMap = box.get();
    items.entries.push_back(entry);
    // Without a model the own player is a unit sphere on its position; it walks in under the box, clear
    // of its walls, and the ground lifts it into the box.
    PlayerObject& own = Human({3, 0, -15}, 1.0f, 1);
    own.humanModel.reset();
    MakeOwn(own);
    // Both premises are checked: a unit sphere is enclosed between walls 1.25 away, and the place
    // the player should return to is free.
    ASSERT_EQ(IsPositionEnclosed({0, 0, 0}, 1.0f, 1.0f, 0.5f), 1);
    ASSERT_EQ(IsPositionEnclosed({3, 0, 0}, 1.0f, 1.0f, 0.5f), 0);
    // At z = -15 the sphere reaches up to -14, below the walls that begin at -10, so the sweep
    // from x = 3 to 0 meets nothing. The ground at 0 then raises it into the middle of the box,
    // which only a check after ground following can notice.
    own.pose.translation = {0, 0, -15};
    own.localVelocity = {0, 0, -1};
    Frame({{CollisionBackObjectTcb, 0x3000, &own}});
    EXPECT_EQ(own.pose.translation, (tagQN_3DVECTOR{3, 0, 0}))
        << "the start's x and y, on the ground found there";
    // The downward speed of -1 ends with the landing, even though the player lands at its start
    // instead of its target.
    EXPECT_EQ(own.localVelocity.z, 0.0f);
}

TEST_F(PlayerCollisionJobsTest, TheShiftGoesThroughItsStepsInOrder) {
    RecordedWorldView view;
    ScopedPort<WorldViewPort> installed(&view);
    items.order = &view.order;
    // An x just below 0 is outside the cell, which is what sets the shift off.
    PlayerObject& own = Human({-0.5f, 10, 0}, 1.0f, 1);
    MakeOwn(own);
    state.worldOrigin = {15000, -14000, 0};
    Frame({{CollisionCompAreaCoordGroundTcb, 0x4000, &own}});
    EXPECT_EQ(view.order, (std::vector<std::string>{"effects", "items", "camera"}));
}

// One step of the origin is 1000 local units, so the place in the world does not change: 15000 x
// 1000 - 0.5 equals 14999 x 1000 + 999.5. Everything held in local coordinates has to move by the
// same 1000, or it would jump relative to the own player.
TEST_F(PlayerCollisionJobsTest, LeavingTheCellMovesTheOriginAndShiftsEveryLocalPosition) {
    state.worldOrigin = {15000, -14000, 0};
    PlayerObject& own = Human({-0.5f, 10, 0}, 1.0f, 1);
    MakeOwn(own);
    own.serverPose.translation = {-1, 10, 0};
    PlayerObject& other = Listed(Human({5, 5, 5}, 1.0f, 2), 0.0f);
    Frame({{CollisionCompAreaCoordGroundTcb, 0x4000, &own}});
    EXPECT_EQ(state.worldOrigin, (tagQN_L3DVECTOR{14999, -14000, 0}));
    EXPECT_EQ(own.pose.translation, (tagQN_3DVECTOR{999.5f, 10, 0}));
    EXPECT_EQ(own.serverPose.translation, (tagQN_3DVECTOR{999, 10, 0}));
    // The other player ends outside the cell at 1005, which is fine: the own player alone decides
    // when the origin moves.
    EXPECT_EQ(other.pose.translation, (tagQN_3DVECTOR{1005, 5, 5}));
    // The stored start of the frame moves too. Left at -0.5, it would make the next sweep a path
    // 1000 long.
    EXPECT_EQ(objects.GetPlayerPositionRef(), (tagQN_3DVECTOR{999.5f, 10, 0}));
    EXPECT_EQ(items.shifts, (std::vector<tagQN_3DVECTOR>{{1000, 0, 0}}));
    tagQN_3DVECTOR terrainShift;
    GetTerrainOriginShift(terrainShift);
    EXPECT_EQ(terrainShift, (tagQN_3DVECTOR{1000, 0, 0}));

    // The own player is now at 999.5, inside the cell, so a second run must not shift again or
    // send it back.
    Frame({{CollisionCompAreaCoordGroundTcb, 0x4000, &own}});
    EXPECT_EQ(items.shifts.size(), 1u) << "inside the cell nothing moves";
}

TEST_F(PlayerCollisionJobsTest, EachZoneStepChangesTheAreaAndMarksTheOwnPlayer) {
    // The test owns the table and the game state only points to it, so it is deleted and the
    // pointer cleared at the end.
    state.areaTable = new AreaTable();
    state.areaTable->SetCurrentArea(1);
    state.areaNumber = 1;
    // The origin is placed where the zones of area 1 lead into another area; the test does not fix
    // which one, only that the table and the area number agree.
    state.worldOrigin = {16601, -14947, 0};
    PlayerObject& own = Human({0, 0, 0}, 1.0f, 1);
    MakeOwn(own);
    Frame({{CollisionCompAreaCoordGroundTcb, 0x4000, &own}});
    EXPECT_EQ(state.areaNumber, static_cast<std::uint32_t>(state.areaTable->GetCurrentArea()->id));
    EXPECT_NE(state.areaNumber, 1u);
    EXPECT_TRUE(own.status & PlayerObject::kChangeArea);
    // The mark is cleared by hand so that the second frame can show that it is set only on a
    // change.
    own.status = 0;
    Frame({{CollisionCompAreaCoordGroundTcb, 0x4000, &own}});
    EXPECT_FALSE(own.status & PlayerObject::kChangeArea) << "no change, no status";
    delete state.areaTable;
    state.areaTable = nullptr;
}

TEST_F(PlayerCollisionJobsTest, DistancesAreMeasuredAndTheListSortedNearestFirst) {
    PlayerObject& own = Human({0, 0, 0}, 1.0f, 1);
    MakeOwn(own);
    // Both stored distances start equal at 0 and the farther player comes first, so the new order
    // can only come from measuring and sorting. The values are squares: 3 gives 9 and 1 gives 1.
    Listed(Human({3, 0, 0}, 1.0f, 2), 0.0f);
    Listed(Human({1, 0, 0}, 1.0f, 3), 0.0f);
    Frame({{CollisionCompPCDistTcb, 0x5000, &own}});
    ASSERT_EQ(state.playerList.size(), 2u);
    EXPECT_EQ(state.playerList[0]->playerId, 3);
    EXPECT_EQ(state.playerList[0]->distanceSq, 1.0f);
    EXPECT_EQ(state.playerList[1]->distanceSq, 9.0f);
    std::vector<PlayerLink*> empty;
    // With no elements the bounds are -1, and the sort has to return without touching the list.
    SortPlayerList(empty, -1, -1);
    EXPECT_TRUE(empty.empty());
}

// The own player with a loaded human model, whose attach point 7 gives the reference offset, against other
// players in the list, in a "Collision" task of its own.
class PlayerCollisionWithModelTest : public modeltest::ModelTest {
  protected:
    PlayerCollisionWithModelTest() {
        QN::g_pGlobal->pTask = &tasks;
        collision = tasks.CreateTask(u"Collision", 0, 0x50000, 0, 0, nullptr, nullptr);
        testsupport::PartFileFixture parts;
        parts.entries = {{.name = u"stand.AET"}};
        files.AddFile("resource/OBJECT/human.bin", testsupport::WritePartFile(parts));
        testsupport::HumanModelFileFixture file;
        // Eight entries are needed for index 7 to exist.
        file.attachPoints.resize(8);
        file.attachPoints[7] = {7, 0, 0};
        files.AddFile("resource/OBJECT/OBJ_0001/Human_M.hmd", testsupport::WriteHumanModelFile(file));
    }
    ~PlayerCollisionWithModelTest() override {
        tasks.DeleteAllTask();
        // The players and the link are locals of the test and already gone, so the game state's
        // pointers to them are dropped here.
        GetGameState()->playerList.clear();
        GetGameState()->SetOwnPlayer(nullptr);
    }

    CQnTask tasks;
    tagQN_TASK* collision = nullptr;
};

TEST_F(PlayerCollisionWithModelTest, TheCorrectionIsTheSpheresDisplacementLessTheRotatedReferenceOffset) {
    GameState& state = *GetGameState();
    PlayerObject own;
    own.playerId = 1;
    own.installedForm = PlayerObject::kHumanForm;
    own.pose.translation = {10, 10, 0};
    own.pose.rotation = {0, 0, std::sqrt(0.5f), std::sqrt(0.5f)};  // a quarter turn about z
    own.humanModel = std::make_unique<HumanModel>();
    ASSERT_TRUE(own.humanModel->LoadModelFile(u"resource/OBJECT/OBJ_0001/Human_M.hmd"));
    own.humanModel->SetBoundingSphere({{}, 1.0f});
    own.humanModel->GetAttachPointFrame(HumanModel::kBodyAttachPoint)->pose.translation = {2, 0, 0};
    const tagQN_3DVECTOR offset = own.pose.rotation.Rotate(own.humanModel->GetReferenceFrameOffset());
    // Guards the worked numbers below: if the attach point did not give (2, 0, 0), the expected
    // 12.5 would rest on a wrong offset.
    ASSERT_NEAR(offset.y, 2.0f, 1e-5f) << "the offset turned onto +y";
    state.SetOwnPlayer(&own);
    // The path starts at the current pose and so has no length; the whole correction comes from
    // the overlap.
    objects.SetPlayerPosition(own.pose.translation);

    // The other player's sphere sits exactly on the own sphere's centre.
    PlayerObject other;
    other.playerId = 2;
    other.installedForm = PlayerObject::kHumanForm;
    // The centres coincide at (10, 12, 0), so the push again takes +y. The sphere moves 4.5, the
    // offset takes off 2, and y goes from 10 to 12.5.
    other.pose.translation = own.pose.translation + offset;
    other.humanModel = std::make_unique<HumanModel>();
    other.humanModel->SetBoundingSphere({{}, 2.0f});
    PlayerLink link;
    link.playerId = other.playerId;
    link.tcb = tasks.CreateTask(u"Other", 0, 0x1, 0, 0, nullptr, nullptr)
                   ->CreateTcbEx(
                       u"Player", [] {}, &other, 0, 0, nullptr, nullptr);
    state.playerList.push_back(&link);

    collision->CreateTcbEx(u"CollisionJob", CollisionPlayerHumanTcb, &own, 0x1000, 0, nullptr, nullptr);
    tasks.ExecuteAllTask();
    EXPECT_TRUE(collision->Tcbs().empty());
    // Pushed 1.5 x (1 + 2) along +y, less the offset (0, 2, 0).
    EXPECT_NEAR(own.pose.translation.x, 10.0f, 1e-5f);
    EXPECT_NEAR(own.pose.translation.y, 12.5f, 1e-5f);
    EXPECT_NEAR(own.pose.translation.z, 0.0f, 1e-5f);
}

}  // namespace
