/*
 * Checks how another player's machine follows the server's pose and which state and motion it
 * picks on the way. A test sets a target pose, through a report or directly in serverPose, and
 * gives the time left in interpDuration; distance over time is the follow speed. Each step then
 * moves the machine by the frame's share and lets the dispatcher or the current state choose a
 * motion. The expected numbers rest on the fixture's frame of 1/60 s, its reference speeds and its
 * motion chains.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "client/machine/tests/BfOtherFixture.h"
#include "client/player/tests/ServerCircle.h"

namespace {

using namespace bfothertest;

TEST_F(BfOtherTest, InstallingLeavesOnePoseHistoryElementAndTheRestingStates) {
    PlayerObject& other = Other(0);
    for (const std::size_t count : {0u, 1u, 3u}) {
        other.poseHistory.assign(count, tagQN_3DRST{{0.5f, 0, 0}, {1, 1, 1}, {}});
        // No frame runs between this install and the checks, so they see what the install itself
        // leaves. An empty history gains a default element with angle 0, and one of three is cut
        // to its first.
        InstallBfControlOther(&other);
        ASSERT_EQ(other.poseHistory.size(), 1u) << count;
        EXPECT_FLOAT_EQ(other.poseHistory[0].angles.x, count == 0 ? 0.0f : 0.5f) << "the first is kept";
        EXPECT_EQ(State(other), BfOtherMoveDispatch);
        EXPECT_EQ(Arms(other), BfOtherArmsIdle);
        EXPECT_EQ(Shield(other), nullptr);
    }
    EXPECT_EQ(Motion(other), 82) << "standing on the ground";
}

// A duration of 0 becomes 0.016 s, slightly less than a frame of 1/60 s: 0.3 / 0.016 / 60 gives
// 0.3125, more than the whole way. The other case has 0.05 s, three frames, so its first step
// covers about a third of 0.4.
TEST_F(BfOtherTest, AReportIsFollowedWithoutPassingItAndAMissingDurationBecomesAFrame) {
    struct Case {
        tagQN_3DVECTOR offset;
        float duration;  // after the report; 0 is what a report without a timer gives
        bool reachedAtOnce;
    };
    // A frame's step of 0.3125 is cut to the 0.3 left; a longer duration approaches by a share a frame.
    for (const Case& c : {Case{{0.3f, 0, 0}, 0.0f, true}, Case{{0, 0.4f, 0}, 0.05f, false}}) {
        PlayerObject& other = Other(0);
        Report(other, other.pose.translation + c.offset);
        other.interpDuration = c.duration;
        // Read back after the report, so that rounding in the conversion to server coordinates
        // does not count as an error of the following.
        const tagQN_3DVECTOR target = other.serverPose.translation;
        for (int frame = 0; frame < 30; ++frame) {
            Step();
            // Checked after every frame, because a machine that passed the target and came back
            // would still satisfy the final comparison.
            EXPECT_LE(other.pose.translation.x, target.x + 1e-5f);
            EXPECT_LE(other.pose.translation.y, target.y + 1e-5f);
            if (frame == 0 && c.reachedAtOnce) {
                EXPECT_NEAR(other.pose.translation.x, target.x, 1e-4f) << "in one frame";
            }
        }
        EXPECT_NEAR(other.pose.translation.x, target.x, 1e-3f);
        EXPECT_NEAR(other.pose.translation.y, target.y, 1e-3f);
        if (c.duration == 0.0f) {
            EXPECT_FLOAT_EQ(other.interpDuration, 0.016f) << "stored and kept";
        }
        ClearPlayers();
    }
}

TEST_F(BfOtherTest, TheHeightIsFollowedInSpaceButNotOnTheGround) {
    for (const bool ground : {true, false}) {
        // Nothing in the loop sets the area back, so the ground case has to run first.
        if (!ground) Space();
        PlayerObject& other = Other(0);
        const float start = other.pose.translation.z;
        Report(other, other.pose.translation + tagQN_3DVECTOR{0, 0, 3.0f});
        // Shorter than a frame, so in space the whole height is covered at once; on the ground the
        // same target leaves z where it started.
        other.interpDuration = 0.01f;
        Step(3);
        EXPECT_NEAR(other.pose.translation.z, ground ? start : start + 3.0f, 1e-3f) << ground;
        ClearPlayers();
    }
}

TEST_F(BfOtherTest, TheRotationCoversTheFractionLeftAndNeverOvershoots) {
    struct Case {
        float duration, firstFrameDegrees;
    };
    // A duration shorter than the frame turns the whole way at once; a longer one a frame's share.
    for (const Case& c : {Case{0.01f, 20.0f}, Case{kFrame * 4, 5.0f}}) {
        PlayerObject& other = Other(0);
        other.serverPose.rotation = Heading(20);
        // Four frames for 20 degrees make the first step 5 degrees, while 0.01 s is less than one
        // frame and turns all 20.
        other.interpDuration = c.duration;
        Step();
        EXPECT_NEAR(other.pose.rotation.ToEuler().z, Radians(c.firstFrameDegrees), 2e-3f) << c.duration;
        Step(30);
        EXPECT_NEAR(other.pose.rotation.ToEuler().z, Radians(20), 2e-3f) << "settles without swinging back";
        ClearPlayers();
    }
}

TEST_F(BfOtherTest, ABattleFrameOnACircleKeepsFollowingTheServersPosesPastAHeadingOf180Degrees) {
    servercircle::ExpectFollowsTheCirclePastAHeadingOf180Degrees(Other(0), kGroundCentre, kFrame,
                                                                 [&](int frames) { Step(frames); });
}

// The cases bracket the bounds on both sides: 30 degrees still stands and 31 steps, 100 enters the
// turn state, and between 149 and 151 the turn changes from motion 89 to 90. The sign picks the
// side. With flag 0x2 motion 86 plays instead of a step, and the side shows in the overlay, 148 or
// 149.
TEST_F(BfOtherTest, TheHeadingStillToTurnChoosesStandingSteppingOrTurningInPlace) {
    struct Case {
        std::uint32_t flags;
        float degrees;
        std::int32_t motion;
        PlayerRoutine state;
        std::int32_t blend;
    };
    for (const Case& c :
         {Case{0, 1.0f, 82, BfOtherMoveDispatch, -1}, Case{0, 30, 82, BfOtherMoveDispatch, -1},
          Case{0, 31, 92, BfOtherMoveDispatch, -1}, Case{0, -31, 91, BfOtherMoveDispatch, -1},
          Case{0x2, 40, 86, BfOtherMoveDispatch, 148}, Case{0x2, -40, 86, BfOtherMoveDispatch, 149},
          Case{0, 100, 89, BfOtherTurnState, -1}, Case{0, -100, 88, BfOtherTurnState, -1},
          Case{0, 149, 89, BfOtherTurnState, -1}, Case{0, 151, 90, BfOtherTurnState, -1}}) {
        SCOPED_TRACE(c.degrees);
        PlayerObject& other = Other(c.flags);
        other.serverPose.rotation = Heading(c.degrees);
        other.interpDuration = 1.0f;
        Step();
        EXPECT_EQ(Motion(other), c.motion);
        EXPECT_EQ(State(other), c.state);
        // A blend of -1 marks a case whose overlay is not checked.
        if (c.blend >= 0) {
            EXPECT_EQ(other.machineModel->GetOverlayMotion(0), c.blend);
        }
        ClearPlayers();
    }
}

// From a heading of 179 degrees to one of -179 the rotation still to go has w below 0: both the default
// step and the blend with a motion's root rotation turn the 2 degrees across 180, not 358 back.
TEST_F(BfOtherTest, TheRotationStepsTurnTheShortWayPastAHeadingOf180Degrees) {
    for (const PlayerRoutine routine : {BfOtherRotateStep, BfOtherRotateBlendMotion}) {
        PlayerObject& other = Other(0);
        other.pose.rotation = Heading(179);
        other.serverPose.rotation = Heading(-179);
        // Two degrees over four frames are 0.5 a frame, hence the 179.5 expected below; the long
        // way would turn 89.5 degrees back in the first frame.
        other.interpDuration = kFrame * 4;
        // Control routine 3 does the turning, and BfOtherRotateStep is its default; setting it by
        // hand tests each routine without the state that would choose it.
        other.SetControlRoutine(PlayerObject::kMachineLayer, 3, routine);
        Step();
        // The remainder folds the difference into half a turn either way, so a heading read as
        // -180.5 degrees counts as 179.5.
        EXPECT_NEAR(
            std::remainder(other.pose.rotation.ToEuler().z - Radians(179.5f), 2 * std::numbers::pi_v<float>),
            0.0f, Radians(0.1f))
            << (routine == BfOtherRotateStep ? "step" : "blend");
        ClearPlayers();
    }
}

TEST_F(BfOtherTest, ATurnInPlaceLetsTheMotionCarryTheMachineAndReturnsToTheDispatcher) {
    PlayerObject& other = Other(0);
    other.serverPose.rotation = Heading(-100);
    other.interpDuration = 1.0f;
    Step();
    ASSERT_EQ(State(other), BfOtherTurnState);
    EXPECT_EQ(other.controlRoutines[PlayerObject::kMachineLayer][3], BfOtherRotateStep)
        << "the one-frame routine put the default back";
    // The turn's motion 88 is chained to 82, and the state sees that only in the following frame,
    // hence the extra step.
    EXPECT_TRUE(StepUntil(other, 82));
    Step();
    EXPECT_EQ(State(other), BfOtherMoveDispatch);
}

TEST_F(BfOtherTest, StandingFollowsTheUpperBodysAim) {
    struct Case {
        float aimWeight;
        std::int32_t motion;
    };
    // The weight counts above 0 and up to 1 inclusive; at 1.5 the machine stands with motion 82 as
    // it does at 0.
    for (const Case& c : {Case{0.0f, 82}, Case{0.5f, 133}, Case{1.0f, 133}, Case{1.5f, 82}}) {
        PlayerObject& other = Other(0);
        // The arms' rest would put the weight back to 0.
        other.SetActionSlot(PlayerObject::kMachineLayer, 0, nullptr, 0);
        other.aimWeight = c.aimWeight;
        Step();
        EXPECT_EQ(Motion(other), c.motion) << c.aimWeight;
        ClearPlayers();
    }
}

// The rate is the follow speed over the motion's reference speed, with 0.3 as the lowest: 0.2 / 2
// would be 0.1 and is raised to 0.3, 1 / 2 gives 0.5, and 6 / 6 gives 1.
TEST_F(BfOtherTest, WalkingPicksTheMotionByDirectionAndItsRateByTheFollowSpeed) {
    struct Case {
        std::uint32_t flags;
        tagQN_3DVECTOR offset;
        float speed;
        std::int32_t motion;
        float rate;  // below 0: not checked
    };
    for (const Case& c : {
             // Slower than 0.3 of the walk's reference speed still plays at 0.3.
             Case{0, {0, 3, 0}, 0.2f, 84, 0.3f},
             Case{0, {0, 3, 0}, kWf * 0.5f, 84, 0.5f},
             // At the run's reference speed the run plays at 1.
             Case{0, {0, 3, 0}, kRf, 85, 1.0f},
             // Without side movement a target behind is walked to with the forward motions.
             Case{0, {0, -3, 0}, 1.0f, 84, -1},
             Case{0x1000, {0, -3, 0}, 1.0f, 94, -1},
             Case{0x1000, {3, 0, 0}, 1.0f, 78, -1},
             Case{0x1000, {-3, 0, 0}, 1.0f, 80, -1},
             Case{0x2, {0, 3, 0}, 1.0f, 86, -1},
             Case{0x4, {0, -3, 0}, 1.0f, 87, -1},
         }) {
        SCOPED_TRACE(testing::Message() << c.offset.x << " " << c.offset.y << " speed " << c.speed);
        PlayerObject& other = Other(c.flags);
        const float length = std::sqrt(c.offset.Dot(c.offset));
        for (int frame = 0; frame < 4; ++frame) {
            // The server keeps the target ahead at the distance and speed.
            other.serverPose.translation = other.pose.translation + c.offset;
            // Length over speed fixes the follow speed whatever the offset: 3 units at 0.2 take 15
            // s, at 6 half a second.
            other.interpDuration = length / c.speed;
            Step();
        }
        EXPECT_EQ(State(other), BfOtherGroundWalkState);
        EXPECT_EQ(Motion(other), c.motion);
        if (c.rate >= 0.0f) {
            // PlaybackRate runs a frame of its own, so the target is moved ahead once more to keep
            // the speed constant during the measurement.
            other.serverPose.translation = other.pose.translation + c.offset;
            EXPECT_NEAR(PlaybackRate(other), c.rate, 0.02f);
        }
        ClearPlayers();
    }
}

TEST_F(BfOtherTest, AWalkEndsStandingWithinHalfAUnit) {
    PlayerObject& other = Other(0);
    Report(other, other.pose.translation + tagQN_3DVECTOR{0, 2, 0});
    other.interpDuration = 0.5f;
    Step(2);
    ASSERT_EQ(State(other), BfOtherGroundWalkState);
    // The 2 units are due in half a second, 30 frames; 60 leave time to arrive and go back to
    // standing.
    Step(60);
    EXPECT_EQ(State(other), BfOtherMoveDispatch);
    EXPECT_EQ(Motion(other), 82);
}

// A turn of 80 degrees enters the turn state only when the y angle, the roll, is small: with 20 or
// -25 of roll the dispatcher stays and plays 8 or 7 by its sign. Small turns about x or z drift
// with motions of their own, and 1 degree is too little for any, leaving motion 0.
TEST_F(BfOtherTest, InSpaceLargeTurnsNeedLittleRollAndARollDrifts) {
    struct Case {
        tagQN_3DVECTOR degrees;
        std::int32_t motion;
        PlayerRoutine state;
    };
    for (const Case& c :
         {Case{{0, 0, 80}, 30, BfOtherTurnState}, Case{{0, 0, -80}, 31, BfOtherTurnState},
          Case{{0, 0, 170}, 32, BfOtherTurnState}, Case{{0, 20, 80}, 8, BfOtherMoveDispatch},
          Case{{0, -25, 80}, 7, BfOtherMoveDispatch}, Case{{10, 0, 0}, 9, BfOtherMoveDispatch},
          Case{{0, 0, 10}, 11, BfOtherMoveDispatch}, Case{{0, 0, -10}, 12, BfOtherMoveDispatch},
          Case{{0, 0, 1}, 0, BfOtherMoveDispatch}}) {
        SCOPED_TRACE(testing::Message() << c.degrees.x << " " << c.degrees.y << " " << c.degrees.z);
        Space();
        PlayerObject& other = Other(0);
        other.serverPose.rotation =
            tagQN_QUATERNION::FromEuler({Radians(c.degrees.x), Radians(c.degrees.y), Radians(c.degrees.z)});
        other.interpDuration = 1.0f;
        Step();
        EXPECT_EQ(Motion(other), c.motion);
        EXPECT_EQ(State(other), c.state);
        ClearPlayers();
    }
}

TEST_F(BfOtherTest, AReferenceSpeedOfZeroLeavesThePlaybackRateAlone) {
    // The speeds have to be cleared before Other is called, because it writes the model file from
    // machineSet and loads it.
    std::fill(std::begin(machineSet.gaitSpeeds), std::end(machineSet.gaitSpeeds), 0.0f);
    for (const std::uint32_t flags : {0u, 0x4u}) {
        PlayerObject& other = Other(flags);
        for (int frame = 0; frame < 4; ++frame) {
            other.serverPose.translation = other.pose.translation + tagQN_3DVECTOR{0, 3, 0};
            other.interpDuration = 1.0f;
            Step();
        }
        EXPECT_EQ(Motion(other), flags ? 86 : 85) << flags;
        other.serverPose.translation = other.pose.translation + tagQN_3DVECTOR{0, 3, 0};
        // A reference of 0 cannot serve as a divisor, so the motion is expected at its plain speed
        // of 1 although the machine follows at 3 units a second.
        EXPECT_NEAR(PlaybackRate(other), 1.0f, 0.02f) << flags;
        ClearPlayers();
    }
}

}  // namespace
