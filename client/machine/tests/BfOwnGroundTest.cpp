/*
 * Covers the own machine's ground movement: the dash, the slide that follows lost drive, and
 * turning in place. The first step with new input usually just switches the routine, and the next
 * one runs it, which is why many tests step once for the state and again for speeds or motions.
 * Speeds are in the machine's own axes, with y ahead and x to the right.
 */
#include <gtest/gtest.h>

#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/tests/BattleFrameFixture.h"
#include "client/player/HumanInput.h"

namespace {

using namespace bftest;

TEST_F(BattleFrameTest, TheDashRunsFromItsStartSpeedToItsTopInTheTimeTheAccelerationGives) {
    PlayerObject& player = BattleFrame(bfown::kCanDash);
    Step(1, {Move_Dash, Move_Front});
    ASSERT_EQ(State(player), BfOwnGroundDash);
    Step(1, {Move_Dash, Move_Front});
    // The step that entered the dash has not accelerated yet, so a single frame's gain shows here.
    EXPECT_NEAR(player.localVelocity.y, kDash.cruise + kDash.accel * kFrame, 1e-3f) << "T0 and one step";
    EXPECT_EQ(player.frameFlags & 7, 2) << "the dash's movement code";
    // The number of accelerating frames from start to top speed, at 60 a second. Adding 0.5 rounds
    // to the nearest whole frame before the cast cuts off the fraction.
    const int frames = int((kDash.top - kDash.cruise) / kDash.accel * 60.0f + 0.5f);
    // One accelerating frame has run already, so these bring the count to frames - 1, just short
    // of the top; the single step after them reaches it.
    Step(frames - 2, {Move_Dash, Move_Front});
    EXPECT_LT(player.localVelocity.y, kDash.top);
    Step(1, {Move_Dash, Move_Front});
    EXPECT_NEAR(player.localVelocity.y, kDash.top, 1e-3f);
    Step(10, {Move_Dash, Move_Front});
    EXPECT_NEAR(player.localVelocity.y, kDash.top, 1e-3f) << "held at S0";
}

TEST_F(BattleFrameTest, ANewDashDirectionRestartsTheStartMotionAndTheBoostTime) {
    PlayerObject& player = BattleFrame(bfown::kCanDash);
    Step(30, {Move_Dash, Move_Front});
    EXPECT_EQ(Motion(player), 54) << "the straight dash";
    EXPECT_GT(player.boostTime, 0.3f);
    // The change takes effect within this one frame: the forward speed is dropped and not carried
    // over, and the sideways speed begins again from the start speed plus one step.
    Step(1, {Move_Dash, Move_Right});
    EXPECT_LT(player.boostTime, 1e-6f);
    EXPECT_EQ(player.localVelocity.y, 0.0f) << "the other component";
    EXPECT_NEAR(player.localVelocity.x, kDash.cruise + kDash.accel * kFrame, 1e-3f);
    Step();
    EXPECT_EQ(Motion(player), 68);
}

TEST_F(BattleFrameTest, ReleasingTheDashEndsItThroughTheFall) {
    PlayerObject& player = BattleFrame(bfown::kCanDash);
    Step(5, {Move_Dash, Move_Front});
    // Forward is still held, yet the machine does not go straight over to walking.
    Step(1, {Move_Front});
    EXPECT_EQ(State(player), BfOwnFall);
}

TEST_F(BattleFrameTest, TheSlideRunsDownAtEightyASecondWithItsBlendFullFromThirty) {
    struct Case {
        tagQN_3DVECTOR velocity;
        std::int32_t blend;
        float weight;  // after one frame
    };
    // What the slide loses in a frame, about 1.33. Two starting speeds have it added, so that the
    // weight after one frame is a round number: 15 / 30 = 0.5 and 9 / 30 = 0.3. At 40 the weight
    // stops at 1, and with 20 sideways against 5 ahead the larger axis chooses the blend.
    const float step = 80.0f * kFrame;
    const Case cases[] = {
        {{0, 40, 0}, 96, 1.0f},
        {{0, -15 - step, 0}, 97, 0.5f},
        {{20, 5, 0}, 99, std::min(1.0f, (20 - step) / 30)},
        {{-9 - step, 0, 0}, 98, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blend);
        ClearPlayers();
        PlayerObject& player = BattleFrame(0);
        player.localVelocity = c.velocity;
        Step();
        ASSERT_EQ(State(player), BfOwnGroundCoast);
        Step();
        EXPECT_EQ(player.machineModel->GetOverlayMotion(0), c.blend);
        EXPECT_NEAR(player.machineModel->GetOverlayWeight(0), c.weight, 1e-3f);
    }
    // The machine of the last case, still sliding at 9. It needs seven frames to stop, and the
    // rest show that it stays at rest.
    PlayerObject& player = *GetGameState()->GetOwnPlayer();
    Step(120);
    EXPECT_EQ(player.localVelocity.x, 0.0f);
    EXPECT_EQ(State(player), BfOwnStand);
}

TEST_F(BattleFrameTest, ASlideWithItsOwnMoveActionAloneWalksAgain) {
    PlayerObject& player = BattleFrame(0);
    player.localVelocity.y = 20.0f;
    Step();
    ASSERT_EQ(State(player), BfOwnGroundCoast);
    // The slide is forward, so Move_Front is its own action, but a second direction held with it
    // keeps the slide going.
    Step(1, {Move_Front, Move_Left});
    EXPECT_EQ(State(player), BfOwnGroundCoast) << "not alone";
    Step(1, {Move_Front});
    EXPECT_EQ(State(player), BfOwnWalk);
}

TEST_F(BattleFrameTest, TurningInPlacePlaysAtTheSlowestRateJustOutsideTheDeadZone) {
    // The playing rate follows the cursor's distance from the centre but does not go below 0.3: at
    // 0.1 it is 0.3, at 0.8 it is 0.8. Negative z turns right with motion 91, positive z left with
    // 92.
    struct Case {
        std::uint32_t action;
        float z, rate;
        std::int32_t motion;
    };
    const Case cases[] = {
        {Steer_Right, -0.1f, 0.3f, 91},
        {Steer_Right, -0.8f, 0.8f, 91},
        {Steer_Left, 0.1f, 0.3f, 92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        ClearPlayers();
        PlayerObject& player = BattleFrame(0);
        Step(1, {c.action}, {0, 0, c.z});
        ASSERT_EQ(State(player), BfOwnGroundSteer);
        Step(2, {c.action}, {0, 0, c.z});
        ASSERT_EQ(Motion(player), c.motion);
        // Measured after the motion has begun, so the difference over one step is the pure rate
        // and not the start of the slot.
        const float before = player.machineModel->GetMotionSlotTime(0);
        Step(1, {c.action}, {0, 0, c.z});
        EXPECT_NEAR(player.machineModel->GetMotionSlotTime(0) - before, c.rate, 1e-3f) << "frames a frame";
    }
    PlayerObject& player = *GetGameState()->GetOwnPlayer();
    Step();
    EXPECT_EQ(State(player), BfOwnStand);
}

// Here the body keeps its driving motion and the turn is laid over it, with the cursor's 0.4 used
// directly as the weight.
TEST_F(BattleFrameTest, DriveMachinesTurnInPlaceByBlending) {
    PlayerObject& player = BattleFrame(bfown::kDrive);
    Step(1, {Steer_Left}, {0, 0, 0.4f});
    Step(1, {Steer_Left}, {0, 0, 0.4f});
    EXPECT_EQ(Motion(player), bfown::kDriveForward);
    EXPECT_EQ(player.machineModel->GetOverlayMotion(0), bfown::kTurnBlendLeft);
    EXPECT_NEAR(player.machineModel->GetOverlayWeight(0), 0.4f, 1e-5f);
}

}  // namespace
