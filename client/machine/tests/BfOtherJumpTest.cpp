/*
 * Drives another player's machine through jumps, boosts and slides by moving the server's target
 * pose and the frame flags, then checks the state routine, slot 0's motion and the value of action
 * slot 2. A state is usually installed in one frame and starts its motion in the next, so several
 * checks need a second step. Tests that loop over cases clear the players after each one, because
 * Other gives every player the same id.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "client/machine/tests/BfOtherFixture.h"

namespace {

using namespace bfothertest;

constexpr std::uint32_t kCanJump = 0x100, kCanBoost = 0x800, kCanSlide = 0x2000;

// The bound is exclusive: with the flag, a target 4.0 above starts no jump and 4.01 does, while 30
// above without the flag does not.
TEST_F(BfOtherTest, AJumpNeedsTheFlagAndATargetMoreThanFourAbove) {
    struct Case {
        std::uint32_t flags;
        float above;
        bool jumps;
    };
    for (const Case& c : {Case{kCanJump, 4.0f, false}, Case{kCanJump, 4.01f, true}, Case{0, 30.0f, false}}) {
        SCOPED_TRACE(testing::Message() << c.flags << " " << c.above);
        PlayerObject& other = Other(c.flags);
        other.serverPose.translation = other.pose.translation + tagQN_3DVECTOR{0, 0, c.above};
        // Writing serverPose directly bypasses a report, so the time to reach it is given here; a
        // duration of 0 would be replaced by 0.016 s.
        other.interpDuration = 1.0f;
        Step();
        EXPECT_EQ(State(other) == BfOtherJumpState, c.jumps);
        if (c.jumps) {
            Step();
            EXPECT_EQ(Motion(other), 100) << "the take-off ahead";
            EXPECT_EQ(Value(other), 10);
        }
        ClearPlayers();
    }
}

TEST_F(BfOtherTest, AMachineHighInTheAirStartsWithALoopAndOnlyWithTheFlag) {
    struct Case {
        std::uint32_t flags;
        float rise;  // the vertical follow speed
        std::int32_t motion;
    };
    for (const Case& c : {Case{kCanJump, 1.0f, 102}, Case{kCanJump, -1.0f, 104}, Case{0, -1.0f, 82}}) {
        SCOPED_TRACE(c.rise);
        PlayerObject& other = Other(c.flags, kGroundCentre + tagQN_3DVECTOR{0, 0, 20.0f});
        // One unit in one second gives a vertical follow speed of 1 or -1; with the flag its sign
        // picks motion 102 or 104.
        other.serverPose.translation = other.pose.translation + tagQN_3DVECTOR{0, 0, c.rise};
        other.interpDuration = 1.0f;
        Step(2);
        EXPECT_EQ(Motion(other), c.motion);
        if (c.flags) {
            EXPECT_EQ(State(other), BfOtherJumpState);
            // The vertical follow speed, less the frame's gravity.
            EXPECT_NEAR(other.localVelocity.z, other.displacement.z, 0.2f);
        }
        ClearPlayers();
    }
}

TEST_F(BfOtherTest, TheLandingStartsOnlyOnTheGround) {
    struct Case {
        float height;
        std::int32_t motion;
        std::int32_t value;
    };
    for (const Case& c : {Case{0.5f, 104, 30}, Case{0.0f, 105, 99}}) {
        PlayerObject& other = Other(kCanJump, kGroundCentre + tagQN_3DVECTOR{0, 0, c.height});
        Enter(other, BfOtherJumpState);
        // Enter puts the slot's value to 0, so 30 has to be set after it. Half a unit up the value
        // stays 30; on the ground the landing changes it to 99.
        other.SetActionSlotValue(PlayerObject::kMachineLayer, 2, 30);
        Step(2);
        EXPECT_EQ(Motion(other), c.motion) << c.height;
        EXPECT_EQ(Value(other), c.value) << c.height;
        ClearPlayers();
    }
}

TEST_F(BfOtherTest, AGroundBoostFollowsTheFrameFlagAndEndsStanding) {
    PlayerObject& other = Other(kCanBoost);
    Report(other, other.pose.translation + tagQN_3DVECTOR{0, 0.2f, 0}, {}, kBoostFrame);
    Step();
    ASSERT_EQ(State(other), BfOtherGroundBoostState);
    Step();
    EXPECT_EQ(Motion(other), 48);
    // Clearing the flag is enough: within one frame the dispatcher is back and motion 82 plays,
    // with no closing motion in between.
    other.frameFlags = 0;
    Step();
    EXPECT_EQ(State(other), BfOtherMoveDispatch);
    EXPECT_EQ(Motion(other), 82);
}

TEST_F(BfOtherTest, InSpaceFarAwayCountsAsBoostingAndASideBoostKeepsItsTimeAtZero) {
    struct Case {
        tagQN_3DVECTOR offset;
        std::uint8_t frameFlags;
        std::int32_t motion;
        bool boostTimeZero;
    };
    for (const Case& c :
         {Case{{0, 9, 0}, 0, 104, false}, Case{{0, 11, 0}, 0, 52, false},
          Case{{30, 0, 0}, kBoostFrame, 69, true}, Case{{-30, 0, 0}, kBoostFrame, 63, true}}) {
        SCOPED_TRACE(testing::Message() << c.offset.x << " " << c.offset.y);
        Space();
        // The area has to be set before this call, since Other already runs a frame.
        PlayerObject& other = Other(kCanBoost);
        for (int frame = 0; frame < 30; ++frame) {
            // Placing the target anew from the current pose keeps the distance constant for the
            // half second. Left fixed, it would come closer each frame and the case at 11 could
            // fall under the bound that lies between 9 and 11.
            other.serverPose.translation = other.pose.translation + c.offset;
            other.frameFlags = c.frameFlags;
            other.interpDuration = 1.0f;
            Step();
        }
        EXPECT_EQ(State(other), BfOtherSpaceMoveState);
        EXPECT_EQ(Motion(other), c.motion);
        if (c.boostTimeZero)
            EXPECT_FLOAT_EQ(other.boostTime, 0.0f);
        else
            EXPECT_GT(other.boostTime, 0.0f);
        ClearPlayers();
    }
}

TEST_F(BfOtherTest, ASlideGoesOnWithinTwoAndEndsOutside) {
    PlayerObject& other = Other(kCanSlide);
    Report(other, other.pose.translation + tagQN_3DVECTOR{0.3f, 0, 0}, {}, kSlideFrame);
    // Ten seconds keep the approach slow, about 1/600 of the way a frame, so the distances set
    // below hold while the motions play.
    other.interpDuration = 10.0f;
    Step();
    ASSERT_EQ(State(other), BfOtherSlideState);
    Step();
    EXPECT_EQ(Motion(other), 155);
    other.serverPose.translation = other.pose.translation + tagQN_3DVECTOR{1.9f, 0, 0};
    EXPECT_TRUE(StepUntil(other, 156, {}, 20)) << "the slide ahead within the square";
    EXPECT_EQ(Value(other), 10);
    // A frame's approach leaves about 2.097 of the 2.1, still outside, so the slide closes
    // although its frame flag was not cleared.
    other.serverPose.translation = other.pose.translation + tagQN_3DVECTOR{2.1f, 0, 0};
    Step();
    EXPECT_EQ(Motion(other), 157);
    EXPECT_EQ(Value(other), 99);
    // Motion 157 is chained to 82 in the fixture's table; the state goes back to the dispatcher a
    // frame after 82 starts.
    EXPECT_TRUE(StepUntil(other, 82));
    Step();
    EXPECT_EQ(State(other), BfOtherMoveDispatch);
}

}  // namespace
