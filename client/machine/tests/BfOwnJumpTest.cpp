/*
 * Follows the own machine's jump from the crouch through take-off, rise and fall to the landing,
 * with its ways out: early release, air brake, chained jump and space. The tests either play the
 * way there with Jump held or use Enter to start in the middle with chosen speeds. Body motions
 * mark the progress: 101 the take-off, 102 the rise, 104 the fall, 105 the touchdown and 106 the
 * recovery.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/tests/BattleFrameFixture.h"
#include "client/player/HumanInput.h"

namespace {

using namespace bftest;

// The take-off speed and the horizontal limit: the dash body's cruise and top speeds by the walking
// body's factor.
constexpr float kTakeOff = kDash.cruise * kWalking.factor, kLimit = kDash.top * kWalking.factor;

TEST_F(BattleFrameTest, AJumpReleasedBeforeItsTakeOffStandsWithTheSpeedBraked) {
    PlayerObject& player = BattleFrame(bfown::kCanJump);
    Step(1, {Jump});
    ASSERT_EQ(State(player), BfOwnJumpStart);
    player.localVelocity.y = 10.0f;
    // Jump is no longer held from here on. The crouch still plays to its end, braking by 80 a
    // second, so 10 becomes about 8.67 after one frame.
    Step();
    EXPECT_NEAR(player.localVelocity.y, 10.0f - 80.0f * kFrame, 1e-4f);
    ASSERT_TRUE(StepUntil(player, 101));
    Step();
    EXPECT_EQ(State(player), BfOwnStand);
}

TEST_F(BattleFrameTest, TheTakeOffKicksForwardUpToTheLimitAndBackOrSideToSeventyPerCent) {
    // The held direction, the speed just before the kick and the speed expected after it. The
    // capped rows start one unit short of their limit, so the kick would overshoot if it were
    // simply added. No direction counts as forward.
    struct Case {
        const char* name;
        std::vector<std::uint32_t> move;
        tagQN_3DVECTOR before, after;
    };
    // The take-off speed split by its angle into a part along the ground and a part upward.
    const float along = std::cos(bfown::kTakeOffAngle) * kTakeOff,
                up = std::sin(bfown::kTakeOffAngle) * kTakeOff;
    const Case cases[] = {
        {"forward", {}, {}, {0, along, up}},
        {"forward capped", {}, {0, kLimit - 1, 0}, {0, kLimit, up}},
        {"back", {Move_Back}, {}, {0, -0.7f * along, 0.7f * up}},
        {"back floored", {Move_Back}, {0, -0.7f * kLimit + 1, 0}, {0, -0.7f * kLimit, 0.7f * up}},
        {"right", {Move_Right}, {}, {0.7f * along, 0, 0.7f * up}},
        {"left", {Move_Left}, {}, {-0.7f * along, 0, 0.7f * up}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPlayers();
        PlayerObject& player = BattleFrame(bfown::kCanJump);
        std::vector<std::uint32_t> held = c.move;
        held.push_back(Jump);
        // The direction is held for this frame alone and Jump after it, so the kick has to go by
        // the direction the jump began with.
        Step(1, held);
        // The target is worked out before the stepping starts: the motion after the current one,
        // whichever variant the direction chose.
        ASSERT_TRUE(StepUntil(player, Motion(player) + 1, {Jump}));
        Step(1, {Jump});
        ASSERT_EQ(State(player), BfOwnJumpRise);
        player.localVelocity = c.before;
        // The rise motion plays: the kick, once.
        ASSERT_TRUE(StepUntil(player, Motion(player) + 1, {Jump}));
        Step(1, {Jump});
        EXPECT_NEAR(player.localVelocity.x, c.after.x, 1e-3f);
        EXPECT_NEAR(player.localVelocity.y, c.after.y, 1e-3f);
        EXPECT_EQ(State(player), BfOwnAirborne);
    }
}

TEST_F(BattleFrameTest, WithNoHorizontalSpeedTheFallAndTouchdownAreForward) {
    PlayerObject& player = BattleFrame(bfown::kCanJump, {20, 20, 8});
    // The ground point follows the model from its first motion step.
    Step(2);
    ASSERT_EQ(State(player), BfOwnFall);
    Step();
    EXPECT_EQ(Motion(player), 104);
    // Allows up to 240 frames for the drop from this height.
    ASSERT_TRUE(StepUntil(player, 105, {}, 240)) << "the fall lands";
    EXPECT_EQ(State(player), BfOwnLand);
}

TEST_F(BattleFrameTest, AJumpHeldThroughTheRecoveryChainsWithoutTheCrouch) {
    PlayerObject& player = BattleFrame(bfown::kCanJump);
    Enter(player, BfOwnLand);
    // Puts the touchdown motion in by hand, so the recovery is reached without a real fall.
    player.machineModel->SetMotionSlot(0, 105, 1, 0, 0.0f);
    ASSERT_TRUE(StepUntil(player, 106, {Jump}));
    Step(1, {Jump});
    EXPECT_EQ(State(player), BfOwnJumpRise);
    Step(1, {Jump});
    EXPECT_EQ(Motion(player), 101) << "the take-off, no crouch";
}

TEST_F(BattleFrameTest, ALandingHighAboveTheGroundFallsAgain) {
    PlayerObject& player = BattleFrame(bfown::kCanJump, {20, 20, 8});
    // The ground point is known once the model has made a motion step, and the landing compares
    // the machine's height with it.
    Step();
    Enter(player, BfOwnLand);
    Step();
    EXPECT_EQ(State(player), BfOwnFall);
}

TEST_F(BattleFrameTest, TheFallInSpaceHandsOverToTheSpaceMovement) {
    GetGameState()->areaNumber = kSpaceArea;
    PlayerObject& player = BattleFrame(bfown::kCanJump);
    Enter(player, BfOwnFall);
    Step();
    EXPECT_EQ(State(player), BfOwnSpaceMove);
}

TEST_F(BattleFrameTest, AnAirBrakeAgainstTheJumpStopsItAndFalls) {
    PlayerObject& player = BattleFrame(bfown::kCanJump, {20, 20, 30});
    Enter(player, BfOwnAirborne);
    player.localVelocity = {0, 6, 20};
    Step();
    ASSERT_EQ(Motion(player), 102) << "the rise";
    // Backward works against the forward speed of 6. This frame changes the routine, and the
    // braking begins in the next.
    Step(1, {Move_Back});
    ASSERT_EQ(State(player), BfOwnAirBrake);
    Step(1);
    EXPECT_NEAR(player.localVelocity.y, 6 - 50 * kFrame, 1e-3f);
    // At 50 a second a frame takes about 0.83, so 6 is used up in eight frames. The speed must
    // then be exactly 0 and not swing over to backward.
    Step(10);
    EXPECT_EQ(State(player), BfOwnFall);
    EXPECT_EQ(player.localVelocity.y, 0.0f);
}

}  // namespace
