#include "client/player/InputEmulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "client/core/WorldViewPort.h"
#include "client/player/AutoCruiseTarget.h"
#include "client/player/BattleMusic.h"
#include "client/player/ControlSets.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "qn/task/QnTask.h"
#include "tests/support/ControlInputWorld.h"

namespace {

using A = ControlInput::Action;
constexpr float kDegree = 0.017453292f;
constexpr std::int32_t kMachine = 410001;

// What the battle music was told, in order.
class MusicRecorder : public WorldViewPort {
  public:
    void StartBattleMusic(GameState&, const char16_t* track) override {
        const std::u16string name = track;
        calls.push_back("start " + std::string(name.begin(), name.end()));
    }
    void EndBattleMusic(GameState&) override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

// The own player at the origin, facing +y, in the game; its routines run in a TCB of their own.
class InputEmulationTest : public testsupport::ControlInputWorld {
  protected:
    InputEmulationTest() : view_(&WorldViewPort::Get()) {
        QN::g_pGlobal->pTask = &tasks;
        WorldViewPort::Install(&music);
        GetGameState()->SetOwnPlayer(&own);
        GetGameState()->gameLoginFlag = 1;
        GetGameState()->areaNumber = 1;
    }
    ~InputEmulationTest() override {
        tasks.DeleteAllTask();
        GetGameState()->SetOwnPlayer(nullptr);
        WorldViewPort::Install(view_);
    }
    // One frame of the own player's control slot 1 of the human layer.
    void RunSlot1() {
        tagQN_TASK* task = tasks.CreateTask(u"Player", 0, 0, 0, 0, nullptr, nullptr);
        task->CreateTcbEx(u"PlayerPcTcb", Slot1, &own, 0, 0, nullptr, nullptr);
        tasks.ExecuteAllTask();
        tasks.DeleteTask(task);
    }
    static void Slot1() { RunningPlayer()->CallControlRoutine(PlayerObject::kHumanLayer, 1); }
    void Steer(float x, float y, float z) { EmulateSteeringInput({0, 1, 0}, {x, y, z}); }
    std::vector<int32_t> Active() {
        std::vector<int32_t> set;
        for (int32_t n = 0; n < ControlInput::kActionCount; ++n)
            if (Control().GetActionState(n)) set.push_back(n);
        return set;
    }

    CQnTask tasks;
    MusicRecorder music;
    PlayerObject own;

  private:
    WorldViewPort* view_;
};

TEST_F(InputEmulationTest, ADirectionAlongTheAxisOnlyDrivesForward) {
    Control().SteeringVector = {0.25f, 0.5f, 0.75f};
    Steer(0, 1, 0);
    EXPECT_EQ(Active(), (std::vector<int32_t>{A::Move_Front, A::Accel}));
    EXPECT_EQ(Control().SteeringVector, (tagQN_3DVECTOR{0.25f, 0.5f, 0.75f})) << "nothing is cleared";
    Steer(std::sin(0.5f * kDegree), std::cos(0.5f * kDegree), 0);
    EXPECT_EQ(Active(), (std::vector<int32_t>{A::Move_Front, A::Accel}))
        << "half a degree is inside the band";
}

TEST_F(InputEmulationTest, TheTurnTowardTheDirectionSetsTheSteerActionsAndDeflection) {
    struct Case {
        float yawDegrees, pitchDegrees;
        std::vector<int32_t> set;
        float x, z;
    } const cases[] = {
        {45, 0, {A::Steer_Left, A::Move_Front, A::Accel, A::Mouse_Steer}, 0.0f, 0.5f},
        {-45, 0, {A::Steer_Right, A::Move_Front, A::Accel, A::Mouse_Steer}, 0.0f, -0.5f},
        {100,
         0,
         {A::Steer_Left, A::Move_Front, A::Accel, A::Edge_Any, A::Edge_Left, A::Mouse_Steer},
         0.0f,
         1.0f},
        {-100,
         0,
         {A::Steer_Right, A::Move_Front, A::Accel, A::Edge_Any, A::Edge_Right, A::Mouse_Steer},
         0.0f,
         -1.0f},
        {170,
         0,
         {A::Steer_Left, A::Move_Front, A::Accel, A::Edge_Any, A::Edge_Bottom, A::Mouse_Steer},
         0.0f,
         1.0f},
        {0, 30, {A::Steer_Up, A::Move_Front, A::Accel, A::Mouse_Steer}, 1.0f / 3.0f, 0.0f},
        {0, -60, {A::Steer_Down, A::Move_Front, A::Accel, A::Mouse_Steer}, -2.0f / 3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Control().ClearActions();
        const float yaw = c.yawDegrees * kDegree, pitch = c.pitchDegrees * kDegree;
        Steer(-std::sin(yaw) * std::cos(pitch), std::cos(yaw) * std::cos(pitch), std::sin(pitch));
        EXPECT_EQ(Active(), c.set) << c.yawDegrees << " " << c.pitchDegrees;
        EXPECT_NEAR(Control().SteeringVector.x, c.x, 1e-4f) << c.yawDegrees << " " << c.pitchDegrees;
        EXPECT_NEAR(Control().SteeringVector.z, c.z, 1e-4f) << c.yawDegrees << " " << c.pitchDegrees;
    }
}

TEST_F(InputEmulationTest, ADirectionStraightBehindGivesFullDeflectionAndTheBottomEdge) {
    Steer(0, -1, 0);
    const bool left = Control().GetActionState(A::Steer_Left) != 0;
    EXPECT_NE(left, Control().GetActionState(A::Steer_Right) != 0) << "one way or the other";
    EXPECT_EQ(Control().SteeringVector.z, left ? 1.0f : -1.0f);
    EXPECT_EQ(Control().GetActionState(A::Edge_Any), 1);
    EXPECT_EQ(Control().GetActionState(A::Edge_Bottom), 1);
}

TEST_F(InputEmulationTest, TheTurnIsTakenFromTheMachinesOwnRotation) {
    own.pose.rotation = tagQN_QUATERNION::FromEuler({0, 0, 45 * kDegree});
    Steer(0, 1, 0);
    EXPECT_EQ(Control().GetActionState(A::Steer_Right), 1);
    EXPECT_NEAR(Control().SteeringVector.z, -0.5f, 1e-4f);
}

TEST_F(InputEmulationTest, WithoutAnOwnPlayerNothingIsEmulated) {
    GetGameState()->SetOwnPlayer(nullptr);
    Steer(1, 0, 0);
    EXPECT_TRUE(Active().empty());
}

TEST_F(InputEmulationTest, TheFirstActiveGestureIsRecordedWithItsNumber) {
    CheckGestureInput(&own);
    EXPECT_EQ(own.status & PlayerObject::kGesture, 0u) << "no gesture";
    Control().SetActionState(A::Gesture_1 + 5, 1);
    Control().SetActionState(A::Gesture_1 + 2, 1);
    CheckGestureInput(&own);
    EXPECT_NE(own.status & PlayerObject::kGesture, 0u);
    EXPECT_EQ(own.statusValue, 2) << "actions 42 and 45: gesture 2";
}

TEST_F(InputEmulationTest, TheAutoCruiseTargetKeepsTheDestinationWithTheHeadingAsAQuarterTurn) {
    SetAutoCruiseTarget({1, -2, 3}, {4.5f, 5.5f, 6.5f}, {0, 0, 90}, 77);
    const AutoPilotDestination& target = GetAutoPilotDestination(*GetGameState());
    EXPECT_EQ(target.cell.x, 1);
    EXPECT_EQ(target.cell.y, -2);
    EXPECT_EQ(target.offset, (tagQN_3DVECTOR{4.5f, 5.5f, 6.5f}));
    EXPECT_EQ(target.value, 77);
    const tagQN_3DVECTOR ahead = target.rotation.Rotate({0, 1, 0});
    EXPECT_NEAR(ahead.x, -1.0f, 1e-6f) << "a quarter turn to the left";
    EXPECT_NEAR(ahead.y, 0.0f, 1e-6f);
    EXPECT_NE(own.status & PlayerObject::kAutoCruiseOk, 0u);
}

TEST_F(InputEmulationTest, TheQuietTargetAndTheTargetWithoutAPlayerRaiseNoStatus) {
    SetAutoCruiseTargetQuiet({7, 8, 9}, {}, {0, 0, 180}, 1);
    EXPECT_EQ(own.status & PlayerObject::kAutoCruiseOk, 0u);
    EXPECT_EQ(GetAutoPilotDestination(*GetGameState()).cell.z, 9);
    GetGameState()->SetOwnPlayer(nullptr);
    SetAutoCruiseTarget({10, 11, 12}, {}, {0, 0, 0}, 2);
    EXPECT_EQ(GetAutoPilotDestination(*GetGameState()).cell.x, 10) << "stored all the same";
    EXPECT_EQ(GetAutoPilotDestination(*GetGameState()).value, 2);
}

TEST_F(InputEmulationTest, TheBattleModeSelectionWaitsForTheGameThenHandsOverByForm) {
    GetGameState()->gameLoginFlag = 0;
    own.SetControlRoutine(PlayerObject::kHumanLayer, 1, SelectBattleModeRoutine);
    own.requestedForm = kMachine;
    Control().SetActionState(A::Accel, 1);
    Control().SetActionState(A::Camera_Up, 1);
    RunSlot1();
    EXPECT_EQ(Control().GetActionState(A::Accel), 0) << "before the game the input is held back";
    EXPECT_EQ(Control().GetActionState(A::Camera_Up), 1);
    EXPECT_EQ(own.controlRoutines[PlayerObject::kHumanLayer][1], SelectBattleModeRoutine);

    GetGameState()->gameLoginFlag = 1;
    own.requestedForm = PlayerObject::kNoBody;
    RunSlot1();
    EXPECT_EQ(own.controlRoutines[PlayerObject::kHumanLayer][1], SelectBattleModeRoutine)
        << "no body: it stays";
    own.requestedForm = kMachine;
    RunSlot1();
    EXPECT_EQ(own.controlRoutines[PlayerObject::kHumanLayer][1], BattleMusicToggle);
    own.SetControlRoutine(PlayerObject::kHumanLayer, 1, SelectBattleModeRoutine);
    own.requestedForm = PlayerObject::kHumanForm;
    RunSlot1();
    EXPECT_EQ(own.controlRoutines[PlayerObject::kHumanLayer][1], DoNothing);
}

TEST_F(InputEmulationTest, EachBattleModePressAboardAMachineTogglesTheBattleMusicOnce) {
    own.installedForm = kMachine;
    own.SetControlRoutine(PlayerObject::kHumanLayer, 1, BattleMusicToggle);
    RunSlot1();
    EXPECT_TRUE(music.calls.empty()) << "no press";
    Control().SetDefaultBindings(0);
    Key(0x0F, CQnInput::kWentUp);
    Key(0x0F, CQnInput::kHeld);
    Control().Poll();
    RunSlot1();
    ReleaseAll();
    Key(0x0F, CQnInput::kHeld);
    Control().Poll();
    RunSlot1();
    EXPECT_EQ(music.calls, (std::vector<std::string>{"start BTgd01"})) << "TAB held on counts once";
    EXPECT_TRUE(GetGameState()->TestFlags(kBattleModeFlag));

    Control().SetActionState(A::Battle_Mode, 1);
    RunSlot1();
    EXPECT_FALSE(GetGameState()->TestFlags(kBattleModeFlag));
    GetGameState()->areaNumber = 45;
    RunSlot1();
    EXPECT_EQ(music.calls, (std::vector<std::string>{"start BTgd01", "end", "start BTsp01"}));
}

TEST_F(InputEmulationTest, InHumanFormTheBattleModeKeyLeavesTheMusicAlone) {
    own.installedForm = PlayerObject::kHumanForm;
    own.SetControlRoutine(PlayerObject::kHumanLayer, 1, BattleMusicToggle);
    Control().SetActionState(A::Battle_Mode, 1);
    RunSlot1();
    EXPECT_TRUE(music.calls.empty());
    EXPECT_FALSE(GetGameState()->TestFlags(kBattleModeFlag));
}

}  // namespace
