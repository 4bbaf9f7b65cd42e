/*
 * Runs the autopilots of the Battle Frame and the ground vehicle on a small task world and checks
 * what they press on the controls. A creator puts one TCB on the Player task and raises the
 * autopilot flag, and each executed frame then compares the own machine's position with the
 * destination. From that it steers, accelerates or ends, and an end clears the flag, removes the
 * TCB and leaves Move_Back pressed. The destination, the flag and the area number are shared
 * through the game state, so they have to be set before the frame that reads them. Tests that loop
 * over cases rebuild or clear this state between them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "client/core/GameState.h"
#include "client/machine/MachineAutoPilots.h"
#include "client/player/HumanInput.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/support/ControlInputWorld.h"

namespace {

// Up while an autopilot runs. Clearing it from outside also ends the autopilot.
constexpr std::uint32_t kAutoPilotFlag = 2;
constexpr std::uint32_t kGroundArea = 1;
// The first area number that counts as space, where the height and the other body's top speed
// matter.
constexpr std::uint32_t kSpaceArea = GameState::kFirstSpaceArea;

enum class Kind { kBattleFrame, kGroundVehicle };

// The own machine standing still in a Player task of its own, frames of a quarter second, the top speed
// of the ground body 10 m/s and of the space body 20 m/s (factor 1).
class AutoPilotTest : public testsupport::ControlInputWorld {
  protected:
    AutoPilotTest() {
        // The code under test reaches the task system and the frame time through this global, so
        // it is set before any task is made.
        QN::g_pGlobal->pTask = &tasks;
        QN::g_pGlobal->frameTime = kFrame;
        GameState& state = *GetGameState();
        state.areaNumber = kGroundArea;
        state.tasks[GameState::SlotPlayer] = tasks.CreateTask(u"Player", 0, 0x30000, 0, 0, nullptr, nullptr);
        own.installedForm = 410001;
        state.SetOwnPlayer(&own);
        // Both corrections are switched off so that the top speeds are exactly the ones set below
        // and the time-outs can be counted in frames.
        objects.applyAbilityLimit = false;
        objects.applyLoadFactor = false;
        // Row 1 is the ground body and row 3 the space body. The speeds are in km/h: 36 / 3.6 = 10
        // m/s and 72 / 3.6 = 20 m/s.
        objects.SetBodyParams(1, {.y = 36.0f, .a = 1.0f});
        objects.SetBodyParams(3, {.y = 72.0f, .a = 1.0f});
    }
    ~AutoPilotTest() override {
        // The TCBs hold a pointer to own, so they go while it still exists, and the game state
        // then lets go of it too.
        tasks.DeleteAllTask();
        GetGameState()->SetOwnPlayer(nullptr);
    }

    tagQN_TCB* Create(Kind kind) {
        return kind == Kind::kBattleFrame ? CreateBfAutoPilotTcb() : CreateVehicleTerraAutoPilotTcb();
    }
    // The cell is compared with the world origin and the offset with the machine's position inside
    // its cell.
    void Destination(const tagQN_L3DVECTOR& cell, const tagQN_3DVECTOR& offset) {
        AutoPilotDestination& d = GetAutoPilotDestination(*GetGameState());
        d.cell = cell;
        d.offset = offset;
    }
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) tasks.ExecuteAllTask();
    }
    bool Running() const { return GetGameState()->TestFlags(kAutoPilotFlag); }
    // Counts all TCBs of the Player task. The tests put nothing else there, so the count is that
    // of the autopilots.
    std::size_t AutoPilotTcbs() { return GetGameState()->tasks[GameState::SlotPlayer]->Tcbs().size(); }
    int Action(std::uint32_t n) { return Control().GetActionState(static_cast<int32_t>(n)); }

    // A quarter second is exact in binary, so a countdown of whole seconds reaches 0 without
    // rounding, 12 s after exactly 48 frames.
    static constexpr float kFrame = 0.25f;
    CQnTask tasks;
    PlayerObject own;
};

TEST_F(AutoPilotTest, TheCreatorsMakeOneNamedTcbOnThePlayerTaskWithTheOwnPlayer) {
    for (const Kind kind : {Kind::kBattleFrame, Kind::kGroundVehicle}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // A value other than 0 shows which creator resets the timer: the Battle Frame's does, the
        // vehicle's leaves it at 5.
        own.stateTimer = 5.0f;
        tagQN_TCB* tcb = Create(kind);
        ASSERT_NE(tcb, nullptr);
        EXPECT_EQ(tcb->name, kind == Kind::kBattleFrame ? u"BfAutoPilot" : u"VehicleTerraAutoPilot");
        EXPECT_EQ(tcb->order, 64u);
        EXPECT_EQ(static_cast<void*>(tcb->pWork), &own);
        EXPECT_TRUE(Running());
        EXPECT_EQ(own.stateTimer, kind == Kind::kBattleFrame ? 0.0f : 5.0f)
            << "only the Battle Frame times out";

        // A running autopilot of either kind blocks both creators, and the refused calls leave the
        // first one as it was.
        EXPECT_EQ(CreateBfAutoPilotTcb(), nullptr) << "a second autopilot";
        EXPECT_EQ(CreateVehicleTerraAutoPilotTcb(), nullptr);
        EXPECT_EQ(AutoPilotTcbs(), 1u);
        EXPECT_TRUE(Running());

        // Clearing the flag from outside ends it in its next frame.
        GetGameState()->SetFlags(kAutoPilotFlag, 0);
        // Five cells away rules out an arrival, so only the cleared flag can end the autopilot in
        // this frame.
        Destination({5, 0, 0}, {});
        Frame();
        EXPECT_EQ(AutoPilotTcbs(), 0u);
        EXPECT_EQ(Action(Move_Back), 1);
        // The end left Move_Back pressed, which would carry over into the pass for the other kind.
        Control().ClearActions();
    }
}

TEST_F(AutoPilotTest, WithoutAnOwnPlayerNoAutopilotStarts) {
    GetGameState()->SetOwnPlayer(nullptr);
    EXPECT_EQ(CreateBfAutoPilotTcb(), nullptr);
    EXPECT_FALSE(Running());
}

TEST_F(AutoPilotTest, TheBoxesAroundTheDestinationSlowDownAndEndByKindAndArea) {
    struct Case {
        const char* name;
        Kind kind;
        std::uint32_t area;
        tagQN_3DVECTOR offset;  // the destination in the own cell; the machine stands at the origin
        bool ended;
        int accel, dash;
    };
    // Arrival needs the distance on each axis to be small: 9.9 ends it, 20 does not. At 20 on the
    // ground the machine still moves forward but without Accel, and at 40 Accel is on. On the
    // ground a height of 500 is ignored, so 5 away counts as arrived, while in space the same
    // height keeps the autopilot going. Dash is pressed only for the Battle Frame in space.
    const Case cases[] = {
        {"9.9 away", Kind::kBattleFrame, kGroundArea, {9.9f, 0, 0}, true, 0, 0},
        {"9.9 away, vehicle", Kind::kGroundVehicle, kGroundArea, {0, -9.9f, 0}, true, 0, 0},
        {"20 away on the ground", Kind::kBattleFrame, kGroundArea, {20, 0, 0}, false, 0, 0},
        {"20 away on the ground, vehicle", Kind::kGroundVehicle, kGroundArea, {20, 0, 0}, false, 0, 0},
        {"40 away on the ground", Kind::kBattleFrame, kGroundArea, {0, 40, 0}, false, 1, 0},
        {"40 away in space", Kind::kBattleFrame, kSpaceArea, {0, 40, 0}, false, 0, 1},
        {"40 away in space, vehicle", Kind::kGroundVehicle, kSpaceArea, {0, 40, 0}, false, 1, 0},
        {"5 away, 500 below, ground", Kind::kBattleFrame, kGroundArea, {5, 0, -500}, true, 0, 0},
        {"20 away, 500 above, ground", Kind::kGroundVehicle, kGroundArea, {0, 20, 500}, false, 0, 0},
        {"5 away, 500 above, space", Kind::kBattleFrame, kSpaceArea, {5, 0, 500}, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deleting the tasks takes the Player task along, so it is made again, and the flag is
        // lowered so that the creator finds no running autopilot.
        tasks.DeleteAllTask();
        GameState& state = *GetGameState();
        state.tasks[GameState::SlotPlayer] = tasks.CreateTask(u"Player", 0, 0x30000, 0, 0, nullptr, nullptr);
        state.SetFlags(kAutoPilotFlag, 0);
        state.areaNumber = c.area;
        state.worldOrigin = {7, -3, 2};
        // The cell equals the world origin, which is deliberately not 0, so the cell difference is
        // 0 and only the offset counts.
        Destination({7, -3, 2}, c.offset);
        Control().ClearActions();
        // A key the pilot holds stops counting.
        Control().SetActionState(Move_Left, 1);
        ASSERT_NE(Create(c.kind), nullptr);
        // A single frame both steers and decides on the arrival, so each case is read after one.
        Frame();
        EXPECT_EQ(Running(), !c.ended);
        EXPECT_EQ(AutoPilotTcbs(), c.ended ? 0u : 1u);
        EXPECT_EQ(Action(Move_Left), 0);
        EXPECT_EQ(Action(Move_Back), c.ended ? 1 : 0);
        EXPECT_EQ(Action(Move_Front), c.ended ? 0 : 1) << "the arrival steers nothing";
        EXPECT_EQ(Action(Accel), c.accel);
        EXPECT_EQ(Action(Move_Dash), c.dash);
    }
}

// The deflection is the angle to the destination divided by a quarter turn. One cell to the right
// is 1000 + 500 = 1500 across and 2000 ahead, which is 36.87 degrees, and 36.87 / 90 = 0.4097. At
// three cells the offsets drop out and the angle is a full 90 degrees. Had they counted, 3500
// across and 2000 ahead would give only about 60 degrees.
TEST_F(AutoPilotTest, ThreeCellsAwayTheCellDifferenceSteersAndTheOffsetsDoNotCount) {
    struct Case {
        const char* name;
        tagQN_L3DVECTOR cell;
        float steeringZ;  // the yaw deflection: a quarter turn to the right is -1
    };
    // The offsets alone point 14 degrees to the right.
    const Case cases[] = {
        {"three cells to the right", {3, 0, 0}, -1.0f},
        {"three cells ahead", {0, 3, 0}, 0.0f},
        {"one cell to the right: the offsets count", {1, 0, 0}, -0.4097f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tasks.DeleteAllTask();
        GameState& state = *GetGameState();
        state.tasks[GameState::SlotPlayer] = tasks.CreateTask(u"Player", 0, 0x30000, 0, 0, nullptr, nullptr);
        state.SetFlags(kAutoPilotFlag, 0);
        // Puts the destination 500 to the right and 2000 ahead of the machine within the cell, so
        // any use of the offsets shows in the steering.
        own.pose.translation = {-500, -2000, 0};
        Destination(c.cell, {0, 0, 0});
        Control().ClearActions();
        ASSERT_NE(CreateBfAutoPilotTcb(), nullptr);
        Frame();
        EXPECT_TRUE(Running());
        EXPECT_NEAR(Control().SteeringVector.z, c.steeringZ, 0.002f);
        EXPECT_EQ(Action(Steer_Right), c.steeringZ < 0.0f ? 1 : 0);
        EXPECT_EQ(Action(Move_Front), 1);
        // The creator leaves the timer at 0, and it stays there while the cells are three apart.
        // In the one-cell case the count has begun, so the timer is no longer 0.
        EXPECT_EQ(own.stateTimer == 0.0f, c.cell.x == 3 || c.cell.y == 3) << "far away no time-out counts";
    }
}

TEST_F(AutoPilotTest, TheBattleFrameGivesUpAfterTheDistanceOverTheTopSpeedAndTenSeconds) {
    struct Case {
        const char* name;
        std::uint32_t area;
        float topKmh;  // of the area's body
        int framesToTimeOut;
    };
    // 20 away (outside the arrival box): at 10 m/s 12 s, at 20 m/s 11 s, overloaded the 10 s floor.
    // The first frame only starts the count; the frame that brings it to 0 ends (a timer of 0 would
    // start the count anew).
    const Case cases[] = {
        {"ground", kGroundArea, 36.0f, 1 + 48},
        {"space", kSpaceArea, 72.0f, 1 + 44},
        {"no top speed", kGroundArea, 0.0f, 1 + 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tasks.DeleteAllTask();
        GameState& state = *GetGameState();
        state.tasks[GameState::SlotPlayer] = tasks.CreateTask(u"Player", 0, 0x30000, 0, 0, nullptr, nullptr);
        state.SetFlags(kAutoPilotFlag, 0);
        state.areaNumber = c.area;
        // Only the body that belongs to the case's area is set. The other keeps its speed, so
        // using the wrong one would change the frame count.
        objects.SetBodyParams(c.area == kGroundArea ? 1 : 3, {.y = c.topKmh, .a = 1.0f});
        own.pose.translation = {};
        Destination({}, {0, 20, 0});
        ASSERT_NE(CreateBfAutoPilotTcb(), nullptr);
        // Stops one frame short of the time-out, so the next single frame pins down the exact
        // moment.
        Frame(c.framesToTimeOut - 1);
        EXPECT_TRUE(Running());
        EXPECT_EQ(Action(Move_Back), 0);
        Frame();
        EXPECT_FALSE(Running());
        EXPECT_EQ(Action(Move_Back), 1);
        EXPECT_EQ(Action(Move_Front), 0) << "released after the last steering";
    }
}

TEST_F(AutoPilotTest, TheGroundVehicleNeverTimesOut) {
    Destination({}, {0, 20, 0});
    ASSERT_NE(CreateVehicleTerraAutoPilotTcb(), nullptr);
    // 400 frames are 100 seconds, far beyond the 12 that end the Battle Frame at the same
    // distance, and the timer is never started.
    Frame(400);
    EXPECT_TRUE(Running());
    EXPECT_EQ(own.stateTimer, 0.0f);
}

}  // namespace
