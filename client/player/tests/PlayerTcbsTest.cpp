/*
 * Runs the per-frame routines of the own and other players in a small simulated world and checks
 * what they call, post and leave behind. A test requests a form, advances frames until it is
 * installed, and then looks at one further frame. Control routines are replaced by ones that write
 * to a shared trace, so their order can be compared. Jobs for collision, drawing and 2D work are
 * kept in their lists by suspending the tasks that would run them. The later tests step a manual
 * clock to check how far other players interpolate.
 */
#include "client/player/PlayerTcbs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/player/PlayerFormChange.h"
#include "client/xm/Xm3DObject.h"
#include "tests/support/PlayerWorld.h"

namespace {

using testsupport::PlayerWorld;
constexpr std::int32_t kBattleFrame = 410001;

// What the installed routines ran, in order, with the form they saw.
std::vector<std::string> trace;

// A control routine is a plain function without arguments and cannot ask which slot it sits in, so
// the layer and slot are built into the function itself: Traced<1, 2> writes "m2" and Traced<0, 1>
// writes "h1".
template <int Layer, int Slot>
void Traced() {
    trace.push_back((Layer == PlayerObject::kHumanLayer ? "h" : "m") + std::to_string(Slot));
}
// The machine's slot 4, which gives the form up for the human one in the middle of the frame.
void SwitchToHuman() {
    trace.push_back("m4");
    // Changes the form while the player's frame routine is still on the stack, so that routine
    // must read installedForm again after the machine's last slot. RunningPlayer() supplies the
    // player whose frame is being run.
    RunningPlayer()->installedForm = PlayerObject::kHumanForm;
}

// Fills slot 1 as well, although the frame routines pass it over: only with a routine in place
// does a missing "m1" in the trace prove that the slot is skipped.
void InstallTracedMachine(PlayerObject* player) {
    player->SetControlRoutine(PlayerObject::kMachineLayer, 0, Traced<1, 0>);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 1, Traced<1, 1>);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 2, Traced<1, 2>);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 3, Traced<1, 3>);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 4, Traced<1, 4>);
}

void SetTracedHumanLayer(PlayerObject& player) {
    player.SetControlRoutine(PlayerObject::kHumanLayer, 0, Traced<0, 0>);
    player.SetControlRoutine(PlayerObject::kHumanLayer, 1, Traced<0, 1>);
    player.SetControlRoutine(PlayerObject::kHumanLayer, 2, Traced<0, 2>);
    player.SetControlRoutine(PlayerObject::kHumanLayer, 3, Traced<0, 3>);
    player.SetControlRoutine(PlayerObject::kHumanLayer, 4, Traced<0, 4>);
}

class PlayerTcbsTest : public PlayerWorld {
  protected:
    // The trace outlives each test, so it is emptied here. The installers for both sides are set
    // before a player is made, so that installing the category 1 machine fills the slots with
    // traced routines.
    PlayerTcbsTest() {
        trace.clear();
        AddMachines({{.modelId = kBattleFrame, .category = 1}});
        SetControlSetInstaller(ControlBody::kBattleFrame, ControlSide::kOwn, InstallTracedMachine);
        SetControlSetInstaller(ControlBody::kBattleFrame, ControlSide::kOther, InstallTracedMachine);
    }
    // The hookups stay to be looked at.
    void HoldJobs() {
        for (auto slot : {GameState::SlotCollision, GameState::SlotRend3DGs, GameState::Slot2DObjectTask})
            tasks.SuspendTask(Task(slot));
    }
    // Lent to players as their 3D object. It is destroyed before the PlayerWorld base is, so the
    // tests set model3D back to null before they end and no player is left pointing at it.
    CXm3DObject body;
};

TEST_F(PlayerTcbsTest, TheOwnMachineRunsTheHumanSlotOneBetweenItsOwnAndASwitchRunsTheHumanLayerAtOnce) {
    PlayerObject* own = Own();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(State().GetOwnPlayer(), own);
    EXPECT_EQ(own->userId, 77);
    own->requestedForm = kBattleFrame;
    Frame(2);
    ASSERT_EQ(own->installedForm, kBattleFrame) << "loaded, settled for two frames and installed";
    EXPECT_FALSE(Task(GameState::SlotCamera)->suspended) << "the camera follows the new body";
    EXPECT_EQ(trace, (std::vector<std::string>{"m0", "m2", "m3", "m4"}))
        << "the frame of the installation runs at once; slot 1 of the human layer is the battle-mode "
           "selection";

    trace.clear();
    // Replaces the human layer's own routines, which leave no trace, so that the call of its slot
    // 1 between machine slots 0 and 2 becomes visible.
    SetTracedHumanLayer(*own);
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"m0", "h1", "m2", "m3", "m4"})) << "machine slot 1 never runs";

    trace.clear();
    own->SetControlRoutine(PlayerObject::kMachineLayer, 4, SwitchToHuman);
    Frame();
    // The machine's part of the frame runs to its end, then the complete human layer follows in
    // the same frame. "h1" therefore appears twice: once in the machine's sequence and once in the
    // human one.
    EXPECT_EQ(trace, (std::vector<std::string>{"m0", "h1", "m2", "m3", "m4", "h0", "h1", "h2", "h3", "h4"}));
}

TEST_F(PlayerTcbsTest, HookupsArePostedWithThePlayerOnlyWhileItsFormHasA3DObject) {
    PlayerObject* own = Own();
    Other(40);  // without a body: it posts nothing
    own->requestedForm = kBattleFrame;
    Frame(2);
    ASSERT_EQ(own->installedForm, kBattleFrame);
    HoldJobs();
    Frame();
    EXPECT_TRUE(Task(GameState::SlotCollision)->Tcbs().empty()) << "no 3D object, no collision";
    EXPECT_TRUE(Task(GameState::SlotRend3DGs)->Tcbs().empty()) << "and nothing to draw";
    // This check does not depend on a body: it is posted even without a 3D object, and with no
    // player attached.
    EXPECT_EQ(Jobs(GameState::Slot2DObjectTask),
              (std::vector<Job>{{u"PlayerLockOnReleseCheck", 80, nullptr}}));
    for (tagQN_TCB* tcb : Task(GameState::Slot2DObjectTask)->Tcbs()) tcb->pTask->DeleteTcb(tcb);

    own->model3D = &body;
    Frame();
    EXPECT_EQ(Jobs(GameState::SlotCollision), (std::vector<Job>{{u"CollisionPlayer", 0x1000, own},
                                                                {u"CollisionBackObject", 0x3000, own},
                                                                {u"CollisionCompAreaCoord", 0x4000, own},
                                                                {u"CollisionCompPCDist", 0x5000, own}}));
    EXPECT_EQ(Jobs(GameState::SlotRend3DGs), (std::vector<Job>{{u"RendMachineTcb", 0x100, own}}));
    own->model3D = nullptr;
}

TEST_F(PlayerTcbsTest, InHumanFormThePlayersPostTheHumanDrawJobs) {
    PlayerObject* own = Own();
    PlayerObject* other = Other(40);
    own->requestedForm = PlayerObject::kHumanForm;
    Frame(2);
    ASSERT_EQ(own->installedForm, PlayerObject::kHumanForm);
    ASSERT_NE(own->humanModel, nullptr) << "a human model of the player's sex was made";
    other->requestedForm = PlayerObject::kHumanForm;
    // What the no-body set does while the form change is raised.
    for (int frame = 0; frame < 10 && other->installedForm == 0; ++frame) {
        if (other->status & PlayerObject::kChangeVehicle) BeginOtherFormChange(other);
        Frame();
    }
    ASSERT_EQ(other->installedForm, PlayerObject::kHumanForm);
    HoldJobs();
    own->model3D = &body;
    other->model3D = &body;
    Frame();
    // The own player gets the full draw job, while the other player, who is not in view, gets the
    // simple one.
    EXPECT_EQ(Jobs(GameState::SlotRend3DGs),
              (std::vector<Job>{{u"RendHumanTcb", 0x100, own}, {u"RendHumanSimpleTcb", 0x100, other}}));
    EXPECT_EQ(Jobs(GameState::SlotCollision).front(), (Job{u"CollisionPlayer", 0x1000, own}));
    own->model3D = nullptr;
    other->model3D = nullptr;
}

TEST_F(PlayerTcbsTest,
       AnotherPlayerOutOfSightTakesItsPoseWithoutBeingDrawnAndOnlyTheGroundTestsItsBackObjects) {
    PlayerObject* other = Other(40);
    other->requestedForm = kBattleFrame;
    // These frames load the form and let it settle; BeginOtherFormChange and one more frame then
    // install it.
    Frame(3);
    BeginOtherFormChange(other);
    Frame();
    ASSERT_EQ(other->installedForm, kBattleFrame);
    HoldJobs();
    other->model3D = &body;
    Frame();
    EXPECT_EQ(Jobs(GameState::SlotRend3DGs), (std::vector<Job>{{u"RendMachineSimpleTcb", 0x100, other}}))
        << "no draw element is seen";
    // The own player posts four collision jobs in this state, another player just this one.
    EXPECT_EQ(Jobs(GameState::SlotCollision), (std::vector<Job>{{u"CollisionBackObject", 0x3000, other}}));
    EXPECT_EQ(trace.back(), "m4");
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "m1"), 0) << "slot 1 never runs for other players";
    // Removes the jobs of the frame on the ground, so that the empty list below speaks for the
    // frame in space alone.
    for (tagQN_TCB* tcb : Task(GameState::SlotCollision)->Tcbs()) tcb->pTask->DeleteTcb(tcb);
    State().areaNumber = 45;
    Frame();
    EXPECT_TRUE(Task(GameState::SlotCollision)->Tcbs().empty()) << "in space";
    other->model3D = nullptr;
}

TEST_F(PlayerTcbsTest, PlayersLeaveTheListWithTheirTcbsAndTheTaskEndLeavesNoneAndNoOwnPlayer) {
    PlayerObject* own = Own();
    Other(40);
    Other(41);
    EXPECT_EQ(State().playerList.size(), 2u);
    DeletePlayerTcb(State().playerList.front()->tcb);
    ASSERT_EQ(State().playerList.size(), 1u) << "the end routine took the entry out";
    EXPECT_EQ(State().playerList.front()->playerId, 41);
    DeleteAllListedPlayers();
    EXPECT_TRUE(State().playerList.empty());
    EXPECT_EQ(State().GetOwnPlayer(), own) << "the own player is never listed";
    // A second call finds the list empty and must do nothing.
    DeleteAllListedPlayers();

    Other(42);
    // Ending the task goes further than deleting the listed players: the own player goes too, and
    // the task slot and the object data manager pointer in the game state become null.
    DeleteTaskAndClear(State().tasks[GameState::SlotPlayer]);
    EXPECT_EQ(State().tasks[GameState::SlotPlayer], nullptr);
    EXPECT_TRUE(State().playerList.empty());
    EXPECT_EQ(State().GetOwnPlayer(), nullptr);
    EXPECT_EQ(State().objectDataManager, nullptr);
}

TEST_F(PlayerTcbsTest, AnotherPlayerWithoutAReportSpanMovesAllTheWayAtOnce) {
    PlayerObject* other = Other(40);
    // A span of zero cannot be divided by, so the progress goes straight to 1.
    other->interpDuration = 0.0f;
    other->requestedForm = kBattleFrame;
    Frame(3);
    BeginOtherFormChange(other);
    Frame();
    EXPECT_EQ(other->interpProgress, 1.0f);
    other->interpDuration = 0.064f;
    // The timer starts again from zero here, so the next frame's 16 ms are the entire elapsed
    // time: 16 / 64 = 0.25.
    other->controlTimer->Control(tagQN_CONTROLTIMER::kRestart);
    Frame();
    EXPECT_FLOAT_EQ(other->interpProgress, 0.25f) << "16 ms of 64";
}

// A job between two players that lets the clock run on by 8 ms.
QnManualClock* runningClock = nullptr;
void ClockRunsOn() { runningClock->AdvanceMs(8); }

TEST_F(PlayerTcbsTest, EveryPlayerOfAFrameInterpolatesByTheClockAsTheFrameBegan) {
    PlayerObject* first = Other(40);
    runningClock = &clock;
    // Created between the two players so that it runs after the first and before the second.
    Task(GameState::SlotPlayer)->CreateTcb(u"ClockRunsOn", ClockRunsOn, 0, 0x2000, 0, nullptr, nullptr);
    PlayerObject* second = Other(41);
    for (PlayerObject* other : {first, second}) other->requestedForm = kBattleFrame;
    Frame(3);
    for (PlayerObject* other : {first, second}) BeginOtherFormChange(other);
    Frame();
    for (PlayerObject* other : {first, second}) {
        other->interpDuration = 0.064f;
        other->controlTimer->Control(tagQN_CONTROLTIMER::kRestart);
    }
    Frame();
    EXPECT_FLOAT_EQ(first->interpProgress, 0.25f) << "16 ms of 64";
    // Reading the running clock would give the second player 16 + 8 = 24 ms, which is 24 / 64 =
    // 0.375.
    EXPECT_FLOAT_EQ(second->interpProgress, 0.25f) << "the 8 ms after the frame began do not count";
}

TEST_F(PlayerTcbsTest, APlayerRunInAnotherTaskInterpolatesByTheSameFrameClock) {
    PlayerObject* other = Other(40);
    other->requestedForm = kBattleFrame;
    Frame(3);
    BeginOtherFormChange(other);
    Frame();
    // After the Player task, another task lets the clock run on by 8 ms and runs the player's frame again.
    tagQN_TASK* later = tasks.CreateTask(u"Later", 0, 0x40000, 0, 0, nullptr, nullptr);
    runningClock = &clock;
    later->CreateTcb(u"ClockRunsOn", ClockRunsOn, 0, 0, 0, nullptr, nullptr);
    // Runs the player's frame routine a second time in the same frame. The progress must come from
    // the timer's elapsed time: adding a step on each run would give 0.5, and reading the advanced
    // clock 0.375.
    later->CreateTcbEx(u"PlayerElsewhere", UpdateOtherPlayerFrame, other, 1, 0, nullptr, nullptr);
    other->interpDuration = 0.064f;
    other->controlTimer->Control(tagQN_CONTROLTIMER::kRestart);
    Frame();
    EXPECT_FLOAT_EQ(other->interpProgress, 0.25f)
        << "16 ms of 64: the 8 ms the earlier job let run do not count";
}

}  // namespace
