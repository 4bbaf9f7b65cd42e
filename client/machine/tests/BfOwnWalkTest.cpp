/*
 * Checks the speeds and motions of the walking state: starting, running, slowing down, reversing,
 * side steps and gliding. Walking or Enter puts the machine into BfOwnWalk, a test may then set
 * localVelocity by hand, and Step runs frames with the actions held. Expected speeds are built
 * from the fixture's walking parameters and the speed change of one frame, so they stay right when
 * the parameters change. The reference speeds in machineSet are shared with the machine and have
 * to be written before BattleFrame creates it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/tests/BattleFrameFixture.h"
#include "client/player/HumanInput.h"

namespace {

using namespace bftest;

// The speed change of one frame at the plain acceleration. Releasing costs two of these a frame
// and braking against the motion three.
constexpr float kStep = kWalking.accel * kFrame;

// Walks through the speed levels: the walking speed from the first frame, a jump to the cruise
// speed with Accel, a climb of one kStep a frame to the top, and a fall of two a frame back to the
// walking speed. Because Move_Front stays held, the fall ends there and not at 0.
TEST_F(BattleFrameTest, WalkingStartsAtTheWalkingSpeedAndAccelNeverRunsBelowTheLowestRunningSpeed) {
    PlayerObject& player = Walking(BattleFrame(0), {Move_Front});
    Step(1, {Move_Front});
    EXPECT_FLOAT_EQ(player.localVelocity.y, kWf) << "the walking speed at once";
    Step(1, {Move_Front, Accel});
    EXPECT_NEAR(player.localVelocity.y, kWalking.cruise, 1e-4f) << "never below R";
    Step(30, {Move_Front, Accel});
    // The cruise speed was reached in the frame before, so 30 more frames add 30 * kStep. The
    // minimum covers parameters with which the top is reached sooner.
    EXPECT_NEAR(player.localVelocity.y, std::min(kWalking.top, kWalking.cruise + 30 * kStep), 1e-3f);
    Step(60, {Move_Front, Accel});
    EXPECT_NEAR(player.localVelocity.y, kWalking.top, 1e-3f);
    Step(1, {Move_Front});
    EXPECT_NEAR(player.localVelocity.y, kWalking.top - 2 * kStep, 1e-3f) << "released Accel: 2A";
    Step(120, {Move_Front});
    EXPECT_FLOAT_EQ(player.localVelocity.y, kWf) << "down to the walking speed, not to 0";
}

// The 40 frames with Accel lift the speed well above walking, so the first released frame shows a
// plain loss of 2 * kStep. Below the walking speed the rest is dropped to exactly 0, which is why
// the later check needs no tolerance.
TEST_F(BattleFrameTest, ReleasedWalkingSlowsAtTwiceTheAccelerationAndStopsBelowTheWalkingSpeed) {
    PlayerObject& player = Walking(BattleFrame(0), {Move_Front});
    Step(40, {Move_Front, Accel});
    const float before = player.localVelocity.y;
    Step();
    EXPECT_NEAR(player.localVelocity.y, before - 2 * kStep, 1e-3f);
    Step(120);
    EXPECT_EQ(player.localVelocity.y, 0.0f);
    EXPECT_EQ(Motion(player), bfown::kGroundStand);
    EXPECT_EQ(State(player), BfOwnStand);
}

TEST_F(BattleFrameTest, ReversingFastCoastsAndSlowReversingBrakes) {
    struct Case {
        std::uint32_t flags;
        float speed;
        PlayerRoutine expected;
    };
    // Without a glide flag the limit lies between 39 and 41: above it the machine coasts, below it
    // brakes within the walk. With a glide flag 55 still brakes and 61 coasts, so the limit there
    // is higher.
    const Case cases[] = {
        {0, 41.0f, BfOwnGroundCoast},
        {0, 39.0f, BfOwnWalk},
        {bfown::kGlideA, 55.0f, BfOwnWalk},
        {bfown::kGlideB, 61.0f, BfOwnGroundCoast},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        ClearPlayers();
        PlayerObject& player = BattleFrame(c.flags);
        Enter(player, BfOwnWalk);
        player.localVelocity.y = c.speed;
        Step(1, {Move_Back});
        EXPECT_EQ(State(player), c.expected);
        if (c.expected == BfOwnWalk) {
            // The back key against a forward speed takes three steps in one frame, and the speed
            // is still forward afterwards.
            EXPECT_NEAR(player.localVelocity.y, c.speed - 3 * kStep, 1e-3f);
        }
    }
}

TEST_F(BattleFrameTest, TheWalkBlendsIntoTheRunBetweenTheReferenceSpeeds) {
    struct Case {
        float walk, run, speed;
        std::int32_t motion, blend;
        float weight;
    };
    // The weight is the speed's place between the two references: with references of 2 and 6, a
    // speed of 4 would give (4 - 2) / (6 - 2) = 0.5. At 8 the run plays alone. Equal references
    // would make that divisor 0, so the last row has to skip the blend.
    const Case cases[] = {
        {kWf, kRf, 4.0f, 84, 85, (4.0f - kWf) / (kRf - kWf)},
        {kWf, kRf, 8.0f, 85, -1, 0.0f},
        // A run reference equal to the walk's: the run at once, no blend weight.
        {4.0f, 4.0f, 4.0f, 85, -1, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        ClearPlayers();
        machineSet.gaitSpeeds[0] = c.walk;
        machineSet.gaitSpeeds[1] = c.run;
        PlayerObject& player = BattleFrame(0);
        Enter(player, BfOwnWalk);
        // Without Accel the speed falls by 2A a frame down to the walking speed.
        player.localVelocity.y = c.speed + 2 * kStep;
        Step(1, {Move_Front});
        ASSERT_NEAR(player.localVelocity.y, c.speed, 1e-3f);
        EXPECT_EQ(Motion(player), c.motion);
        // -1 stands for no overlay motion, the case in which the run plays by itself.
        EXPECT_EQ(player.machineModel->GetOverlayMotion(0), c.blend);
        EXPECT_NEAR(player.machineModel->GetOverlayWeight(0), c.weight, 1e-3f);
    }
}

// Without Accel the glide settles at the same cruise speed in both directions. Backward with Accel
// it goes on to half the top speed, and the motion changes from the forward to the backward drive.
TEST_F(BattleFrameTest, GlidingCruisesAtTenEachWayAndReachesHalfItsTopSpeedBackward) {
    PlayerObject& player = BattleFrame(bfown::kGlideA);
    Enter(player, BfOwnWalk);
    Step(60, {Move_Front});
    EXPECT_FLOAT_EQ(player.localVelocity.y, bfown::kGlideCruise);
    EXPECT_EQ(Motion(player), bfown::kDriveForward);
    // Starts the backward part from rest, so its 60 frames are not spent braking the forward
    // cruise first.
    player.localVelocity.y = 0.0f;
    Step(60, {Move_Back});
    EXPECT_FLOAT_EQ(player.localVelocity.y, -bfown::kGlideCruise);
    Step(120, {Move_Back, Accel});
    EXPECT_NEAR(player.localVelocity.y, -0.5f * kWalking.top, 1e-3f);
    EXPECT_EQ(Motion(player), bfown::kDriveBack);
}

// Right is positive x. The side step begins at its own walking speed, kWs, and Accel carries it to
// 0.7 of the top with the run motion in place of the walk. The forward speed has to remain exactly
// 0.
TEST_F(BattleFrameTest, SideStepsRunToSevenTenthsOfTheTopSpeed) {
    PlayerObject& player = Walking(BattleFrame(bfown::kSideMove), {Move_Right});
    Step(1, {Move_Right});
    EXPECT_FLOAT_EQ(player.localVelocity.x, kWs);
    EXPECT_EQ(Motion(player), bfown::kWalkRight);
    Step(120, {Move_Right, Accel});
    EXPECT_NEAR(player.localVelocity.x, 0.7f * kWalking.top, 1e-3f);
    EXPECT_EQ(Motion(player), bfown::kRunRight);
    EXPECT_EQ(player.localVelocity.y, 0.0f);
}

TEST_F(BattleFrameTest, WalkingMovesByVelocityAloneAndTurnsOnlyByTheCursor) {
    PlayerObject& player = Walking(BattleFrame(0), {Move_Front});
    const tagQN_3DVECTOR start = player.pose.translation;
    Step(1, {Move_Front});
    // One frame moves the machine by exactly speed times frame time. A root step taken from the
    // walk motion would come on top and show as a difference.
    EXPECT_NEAR(player.pose.translation.y - start.y, kWf * kFrame, 1e-4f);
    EXPECT_EQ(player.controlRoutines[PlayerObject::kMachineLayer][3], BfOwnAttitudeControl)
        << "the one-frame turn put the default back";
}

// The edge input wins over the held Move_Front. After the brake motion 151 has played out into the
// stand motion, the body goes to the coast and not straight to the stand.
TEST_F(BattleFrameTest, AnEdgeWhileWalkingBrakesIntoTheSlide) {
    PlayerObject& player = BattleFrame(0);
    Enter(player, BfOwnWalk);
    player.localVelocity.y = 5.0f;
    Step(1, {Move_Front, Edge_Any, Edge_Left});
    EXPECT_EQ(State(player), BfOwnWalkBrake);
    Step();
    EXPECT_EQ(Motion(player), 151);
    ASSERT_TRUE(StepUntil(player, bfown::kGroundStand));
    Step();
    EXPECT_EQ(State(player), BfOwnGroundCoast);
}

}  // namespace

namespace {

using namespace bftest;

// Zero references would otherwise be divisors. Both rows have to end at a finite speed, and the
// motion's clock has to keep a finite rate as well.
TEST_F(BattleFrameTest, ZeroReferenceSpeedsSkipTheirDivisions) {
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::vector<std::uint32_t> held;
        float speed;
    };
    const Case cases[] = {
        // Without a forward reference the walk has no top or running speed: it stops at once.
        {"walking", 0, {Move_Front, Accel}, 0.0f},
        // The glide backward with no backward reference keeps its playback rate.
        {"gliding back", bfown::kGlideA, {Move_Back}, -bfown::kGlideCruise},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPlayers();
        for (float& gait : machineSet.gaitSpeeds) gait = 0.0f;
        // The glide row gets its forward reference back, so the missing backward reference is the
        // only zero under test.
        if (c.flags) machineSet.gaitSpeeds[0] = kWf;
        PlayerObject& player = BattleFrame(c.flags);
        Enter(player, BfOwnWalk);
        Step(60, c.held);
        EXPECT_FLOAT_EQ(player.localVelocity.y, c.speed);
        const float before = player.machineModel->GetMotionSlotTime(0);
        Step(1, c.held);
        const float advance = player.machineModel->GetMotionSlotTime(0) - before;
        // A playback rate divided by zero would make the slot's time infinite or NaN, and the
        // difference of two such times is not finite either.
        EXPECT_TRUE(std::isfinite(advance));
    }
}

}  // namespace
