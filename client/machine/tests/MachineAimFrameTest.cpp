/*
 * Checks how a player's aim transform, the front entry of poseHistory, reaches the model frame
 * bound to motion slot 4. In the first three tests an action routine writes the wanted transform
 * each frame and registers the callbacks. Stepping the world then lets them pose the model, and
 * the tests read the resulting frame and what is left of the entry. The last test calls the
 * prepare and apply functions directly instead.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "client/machine/tests/BattleFrameFixture.h"
#include "client/model/ModelObject.h"
#include "client/player/MachineAimFrame.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"

namespace {

using bftest::BattleFrameTest;

constexpr float kDegree = 0.017453292f;

// What the weapon state of the test writes into the aim transform each frame before it registers the
// callbacks.
tagQN_3DRST wantedAim;
// The entry has to be written anew each frame, because applying the aim sets its pitch to 0.
// Without that a second step would see a level aim.
void AimEveryFrame() {
    PlayerObject& player = *RunningPlayer();
    player.poseHistory.front() = wantedAim;
    RegisterMachineAimFrameCallbacks(player);
}

class MachineAimFrameTest : public BattleFrameTest {
  protected:
    // The routine goes into the machine layer's first action slot, so it runs as part of the
    // player's own frame.
    PlayerObject& Aiming(float aimWeight) {
        PlayerObject& player = BattleFrame(0);
        player.SetActionSlot(PlayerObject::kMachineLayer, 0, AimEveryFrame, 0);
        player.aimWeight = aimWeight;
        return player;
    }
    // Slot 4's frame, which motion 137 moves along x by the frame it shows.
    static tagQNF_FRAME& SlotFourFrame(const PlayerObject& player) {
        return *player.machineModel->GetCurrentDET()->FindFrame("stow1");
    }
};

TEST_F(MachineAimFrameTest, ThePitchChoosesTheFrameOfTheAimPose) {
    struct Case {
        float pitchDegrees;
        float frame;
    };
    // The pose frame is 18 plus a tenth of the pitch in degrees: -90 gives 9, 45 gives 22.5 and 90
    // gives 27. As the motion moves the slot's frame along x by the frame shown, the x translation
    // reads it back.
    for (const Case c : {Case{0, 18}, Case{-90, 9}, Case{90, 27}, Case{45, 22.5f}}) {
        SCOPED_TRACE(c.pitchDegrees);
        ClearPlayers();
        PlayerObject& player = Aiming(1.0f);
        wantedAim = {{c.pitchDegrees * kDegree, 0.0f, 0.0f}, {1, 1, 1}, {}};
        Step(2);
        EXPECT_EQ(player.machineModel->GetOverlayMotion(4), 137);
        EXPECT_NEAR(SlotFourFrame(player).pose.translation.x, c.frame, 1e-3f);
        EXPECT_EQ(player.poseHistory.front().angles.x, 0.0f) << "the pitch is used up by the pose";
    }
}

TEST_F(MachineAimFrameTest, TheYawTurnsTheFrameAndWeightZeroLeavesTheAimPoseOut) {
    PlayerObject& player = Aiming(0.0f);
    wantedAim = {{0.0f, 0.0f, 30 * kDegree}, {1, 1, 1}, {}};
    Step(2);
    const tagQNF_FRAME& frame = SlotFourFrame(player);
    EXPECT_NEAR(frame.pose.translation.x, 0.0f, 1e-5f) << "no aim pose at weight 0";
    EXPECT_NEAR(frame.pose.rotation.ToEuler().z, 30 * kDegree, 1e-4f) << "the yaw override still applies";
    // Unlike the pitch, the yaw stays in the entry after it has been applied.
    EXPECT_NEAR(player.poseHistory.front().angles.z, 30 * kDegree, 1e-5f);
}

TEST_F(MachineAimFrameTest, AnOverrideThatCannotBeSplitLeavesTheFrameAtTheIdentity) {
    PlayerObject& player = Aiming(1.0f);
    // A scale of zero leaves no rotation to recover from the matrix. The translation of 3, 4, 5
    // must not get through either, so the whole override is given up.
    wantedAim = {{0.0f, 0.0f, 0.5f}, {0, 0, 0}, {3, 4, 5}};
    Step(2);
    const tagQNF_FRAME& frame = SlotFourFrame(player);
    EXPECT_EQ(frame.pose.translation, (tagQN_3DVECTOR{0, 0, 0}));
    EXPECT_EQ(frame.pose.scale, (tagQN_3DVECTOR{1, 1, 1}));
    EXPECT_NEAR(frame.pose.rotation.w, 1.0f, 1e-6f);
}

TEST_F(MachineAimFrameTest, ASlotWithoutABoundFrameLeavesTheAimEntryAlone) {
    // The model set binds no frame to motion slot 4.
    machineSet.attachPoints.resize(12);
    PlayerObject& player = BattleFrame(0);
    const tagQN_3DRST aim{{0.5f, 0.25f, 0.3f}, {1, 2, 3}, {4, 5, 6}};
    player.poseHistory.front() = aim;
    // With no frame bound both calls return 0, and the pitch of 0.5 stays where a bound slot would
    // have used it up.
    EXPECT_EQ(MachineAimFramePrepare(&player), 0);
    EXPECT_EQ(MachineAimFrameApply(&player), 0);
    EXPECT_EQ(player.poseHistory.front().angles, aim.angles);
    EXPECT_EQ(player.poseHistory.front().translation, aim.translation);

    // An empty history must not be read at its front, so the apply call is checked to add the
    // entry first.
    player.poseHistory.clear();
    EXPECT_EQ(MachineAimFrameApply(&player), 0);
    EXPECT_EQ(player.poseHistory.size(), 1u) << "entry 0 is made when missing";
}

}  // namespace
