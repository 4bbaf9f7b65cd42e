#include "client/machine/NoBodyControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/WorldViewPort.h"
#include "client/player/PlayerFormChange.h"
#include "client/player/tests/ServerCircle.h"
#include "tests/support/PlayerWorld.h"
#include "tests/support/ScopedPort.h"

namespace {

using testsupport::PlayerWorld;
constexpr std::int32_t kBattleFrame = 410001;

// What the control sets asked of the world view.
class RecordingWorldView : public WorldViewPort {
  public:
    // The position is not recorded, only the kind and the size class.
    void TriggerExplosion(GameState&, const tagQN_3DQST&, std::int32_t kind,
                          std::int32_t sizeClass) override {
        calls.push_back("explosion " + std::to_string(kind) + " " + std::to_string(sizeClass));
    }
    void TriggerHitBurst(GameState&, const tagQN_3DVECTOR&, float size, std::uint32_t row, std::int32_t,
                         float) override {
        // Sizes are cut to whole numbers, so the strings compare exactly but hide fractions.
        calls.push_back("hit " + std::to_string(int(size)) + " row " + std::to_string(row));
    }
    void TriggerSandPillar(GameState&, const tagQN_3DVECTOR&, float size, std::uint32_t, std::int32_t,
                           float) override {
        calls.push_back("sand " + std::to_string(int(size)));
    }
    void SpawnCriticalHitEffect(GameState&, const tagQN_3DQST&, float size) override {
        calls.push_back("critical " + std::to_string(int(size)));
    }
    void SetPlayerCamera(GameState&, float nearDistance, float farDistance, float currentDistance,
                         std::uint32_t preset) override {
        calls.push_back("camera " + std::to_string(int(nearDistance)) + " " +
                        std::to_string(int(farDistance)) + " " + std::to_string(int(currentDistance)) + " " +
                        std::to_string(preset));
    }
    std::vector<std::string> calls;
};

// Needs a player whose TCB already exists, since the link is followed unchecked.
QnTcbRoutine RoutineOf(const PlayerObject* player) { return player->tcbLink->tcb->routine; }

// The control routines take no arguments, so they can report only through a global. The template
// gives each slot a function of its own and with it its own mark.
std::vector<std::string> machineTrace;
template <int Slot>
void TracedMachine() {
    machineTrace.push_back("m" + std::to_string(Slot));
}
void InstallTracedMachine(PlayerObject* player) {
    player->SetControlRoutine(PlayerObject::kMachineLayer, 0, TracedMachine<0>);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 1, TracedMachine<1>);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 2, TracedMachine<2>);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 3, TracedMachine<3>);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 4, TracedMachine<4>);
    // Marked m-1, so a run of this human-layer routine would show up in the trace next to the
    // machine's slots.
    player->SetControlRoutine(PlayerObject::kHumanLayer, 1, TracedMachine<-1>);
}

class NoBodyControlTest : public PlayerWorld {
  protected:
    NoBodyControlTest() {
        machineTrace.clear();
        // The no-body sets are registered first, then the traced set is put in place for the
        // Battle Frame of other players.
        RegisterNoBodyControlSets();
        AddMachines({{.modelId = kBattleFrame, .category = 1}});
        SetControlSetInstaller(ControlBody::kBattleFrame, ControlSide::kOther, InstallTracedMachine);
    }

    // Another player without a body, reported at the position.
    PlayerObject* Carried(const tagQN_3DVECTOR& at) {
        PlayerObject* other = Other(40);
        // This frame lets the no-body set take over before the position is reported, so the test's
        // next frame is the first to follow it.
        Frame();
        other->serverPose.translation = at;
        return other;
    }

    RecordingWorldView view;
    // Declared after view and so destroyed before it, which keeps the recorder alive as long as it
    // is installed.
    ScopedPort<WorldViewPort> installedView{&view};
};

TEST_F(NoBodyControlTest, ASettlingOtherPlayerRunsTheNoBodySetThenTakesItsMachineWithoutSlotOne) {
    PlayerObject* other = Other(40);
    // Asking for a form does not install it at once. The player runs the no-body set for the first
    // frame and has its machine after three more.
    other->requestedForm = kBattleFrame;
    Frame();
    EXPECT_EQ(other->installedForm, 0) << "its models still settle";
    EXPECT_EQ(RoutineOf(other), UpdateOtherNoBodyFrame);
    EXPECT_EQ(other->controlRoutines[PlayerObject::kMachineLayer][2], NoBodyOtherFollow);
    Frame(3);
    ASSERT_EQ(other->installedForm, kBattleFrame)
        << "the set saw the raised form change and gave its form up";
    EXPECT_EQ(RoutineOf(other), UpdateOtherPlayerFrame);
    // Drops the marks of the frames in which the machine was installed, so the list below is that
    // of one ordinary frame. Slot 1 has a routine but is missing from it.
    machineTrace.clear();
    Frame();
    EXPECT_EQ(machineTrace, (std::vector<std::string>{"m0", "m2", "m3", "m4"}));
}

TEST_F(NoBodyControlTest, WithoutAReportSpanTheFollowClosesTheDistanceInOneFrame) {
    PlayerObject* other = Carried({1.6f, 0.0f, 0.0f});
    // A span of 0 cannot serve as a divisor, so the follow raises it to 0.016 s. The speed becomes
    // 100 a second, and 100 * 0.016 covers the 1.6 in this frame.
    other->interpDuration = 0.0f;
    Frame();
    EXPECT_FLOAT_EQ(other->interpDuration, 0.016f);
    EXPECT_NEAR(other->displacement.x, 100.0f, 1e-3f) << "1.6 / 0.016 a second";
    EXPECT_NEAR(other->pose.translation.x, 1.6f, 1e-5f);
}

TEST_F(NoBodyControlTest, TheFollowNeverPassesTheServerPoseAndTheTurnStopsAtTheServerRotation) {
    PlayerObject* other = Carried({0.0f, 3.0f, 0.0f});
    other->serverPose.rotation = tagQN_QUATERNION::FromEuler({0.0f, 0.0f, 1.0f});
    // Half a frame's time. The speed is 3 / 0.008 = 375 a second, which over 0.016 s would carry
    // the player 6 far, so the follow has to stop it at 3. The turn's fraction would likewise be
    // 0.016 / 0.008 = 2.
    other->interpDuration = 0.008f;
    // Starts the time since the report at zero, so the fraction of the turn depends on this frame
    // alone.
    other->controlTimer->Control(tagQN_CONTROLTIMER::kRestart);
    Frame();
    EXPECT_NEAR(other->pose.translation.y, 3.0f, 1e-5f)
        << "twice the speed for the frame, stopped at the report";
    const tagQN_3DVECTOR turned = other->pose.rotation.ToEuler();
    EXPECT_NEAR(turned.z, 1.0f, 1e-4f) << "a fraction past 1 would overshoot";
}

TEST_F(NoBodyControlTest, APlayerWithoutABodyOnACircleKeepsFollowingTheServersPosesPastAHeadingOf180Degrees) {
    PlayerObject* other = Other(40);
    Frame();
    // The shared check advances the world through the lambda, so it needs no access to the
    // fixture.
    servercircle::ExpectFollowsTheCirclePastAHeadingOf180Degrees(*other, {}, 0.016f,
                                                                 [&](int frames) { Frame(frames); });
}

TEST_F(NoBodyControlTest, HitsOnAPlayerWithoutABodyShowAtItsPoseAndTheSequenceBitsAboveNineteenStay) {
    PlayerObject* other = Carried({});
    // 0x100000 is bit 20, inside the range 20-23 that has to survive while the damage event is
    // used up.
    other->status = PlayerObject::kDamageCritical | 0x100000;
    Frame();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"critical 10", "hit 30 row 2"}))
        << "the fixed radius 10, then the shot of an attacker that is not there";
    EXPECT_EQ(other->status, 0x100000u) << "bits 20-23 are left alone";

    view.calls.clear();
    // Two events at once: this frame handles the evade and clears its bit, and the shield stays
    // for a later one.
    other->status = PlayerObject::kEvade | PlayerObject::kShield;
    Frame();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"sand 30"}));
    EXPECT_EQ(other->status, PlayerObject::kShield) << "one event a frame";

    view.calls.clear();
    other->status = PlayerObject::kDeath;
    Frame();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"explosion 0 1"}));
    EXPECT_EQ(other->status, 0u);

    // 0x20000000 is bit 29, outside the kept range, so it is cleared along with the ride event,
    // which shows no effect of its own.
    other->status = PlayerObject::kRide | 0x20000000;
    Frame();
    EXPECT_EQ(other->status, 0u) << "other sequence bits go; an unnamed event clears all events";
}

TEST_F(NoBodyControlTest, TheOwnPlayerWithoutABodyGetsItsCameraAndFoldsTheOriginHeightIntoItsPosition) {
    PlayerObject* own = Own();
    // A cell is 1000 high, so the origin's 2 cells and the pose's height of 5 become 2 * 1000 + 5
    // = 2005. The origin's height then goes to 0, so the sum names the same place, while its x
    // stays as it was.
    State().worldOrigin = {3, 4, 2};
    own->pose.translation = {1.0f, 2.0f, 5.0f};
    InstallOwnPlayerControl(own, PlayerObject::kNoBody);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"camera 10 20 12 0"}));
    EXPECT_EQ(own->pose.translation, (tagQN_3DVECTOR{1.0f, 2.0f, 2005.0f}));
    EXPECT_EQ(State().worldOrigin.z, 0);
    EXPECT_EQ(State().worldOrigin.x, 3);
}

}  // namespace
