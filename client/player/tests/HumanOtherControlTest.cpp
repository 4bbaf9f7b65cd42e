/*
 * Checks how another player's human form follows the poses the server reports. A test puts a
 * player on the flat ground, writes its serverPose and interpDuration, steps frames of 1/60 s and
 * reads the resulting pose, motion and state routine. The remaining distance and heading decide
 * between standing, walking, running and turning. Tests with a table of cases make a new player
 * for each case and remove its TCB at the end, so that no earlier player is still driven.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "client/player/ControlSets.h"
#include "client/player/HumanControl.h"
#include "client/player/PlayerObject.h"
#include "client/player/tests/HumanFormFixture.h"
#include "client/player/tests/ServerCircle.h"

namespace {

using humanformtest::HumanFormTest;
using humanformtest::kGroundCentre;

constexpr float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

class HumanOtherControlTest : public HumanFormTest {
  protected:
    // Another player standing at the ground's centre, its first frame run.
    PlayerObject& Other() {
        PlayerObject& other = Player(false, InstallHumanControlOther);
        Frame();
        return other;
    }
    // The offset counts from where the player stands now, and the interpolation is the time in
    // seconds to cover it: 2 away with 1.0 asks for a speed of 2 a second.
    static void ReportedAt(PlayerObject& player, const tagQN_3DVECTOR& offset, float interpolation) {
        player.serverPose.translation = player.pose.translation + offset;
        player.interpDuration = interpolation;
    }
    static float Heading(const PlayerObject& player) { return player.pose.rotation.ToEuler().z; }
};

TEST_F(HumanOtherControlTest, ACloseServerPositionIsReachedStandingAndNeverPassed) {
    struct Case {
        tagQN_3DVECTOR offset;
        float interpolation;
        int frames;
    };
    // 0.05 away without an interpolation time (0.016 is used): a step of 0.052 is cut to the distance.
    // 3 away in a thousandth of a second: one step of 50 is cut the same way.
    for (const Case& c : {Case{{0.05f, 0, 0}, 0.0f, 5}, Case{{0, 3, 0}, 0.001f, 1}}) {
        PlayerObject& other = Other();
        ReportedAt(other, c.offset, c.interpolation);
        const tagQN_3DVECTOR target = other.serverPose.translation;
        for (int frame = 0; frame < c.frames; ++frame) {
            Frame();
            // No offset is negative, so a step past the target would show as a larger coordinate
            // in that frame, even if a later frame came back.
            EXPECT_LE(other.pose.translation.x, target.x);
            EXPECT_LE(other.pose.translation.y, target.y);
        }
        EXPECT_FLOAT_EQ(other.pose.translation.x, target.x);
        EXPECT_FLOAT_EQ(other.pose.translation.y, target.y);
        if (c.frames > 1) {
            EXPECT_EQ(State(other), HumanOtherIdle) << "0.05 is no walk";
            EXPECT_EQ(Motion(other), 82);
            EXPECT_FLOAT_EQ(other.interpDuration, 0.016f);
        }
        ClearPlayers();
    }
}

TEST_F(HumanOtherControlTest, TheRemainingHeadingChoosesStandingTurningOnTheSpotOrAQuickTurn) {
    struct Case {
        float degrees;
        std::int32_t motion;
        PlayerRoutine state;
    };
    // At 30 degrees the player keeps its standing motion. At 31 it turns on the spot, still in the
    // idle state: 92 to the left for a positive angle, 91 to the right. 100 degrees either way
    // plays 89 or 88 and 170 degrees plays 90, these three in the turn's waiting state.
    for (const Case& c : {Case{30, 82, HumanOtherIdle}, Case{31, 92, HumanOtherIdle},
                          Case{-31, 91, HumanOtherIdle}, Case{100, 89, HumanOtherTurnWait},
                          Case{-100, 88, HumanOtherTurnWait}, Case{170, 90, HumanOtherTurnWait}}) {
        PlayerObject& other = Other();
        other.serverPose.rotation = tagQN_QUATERNION::FromEuler({0, 0, Radians(c.degrees)});
        other.interpDuration = 1.0f;
        Frame();
        EXPECT_EQ(Motion(other), c.motion) << c.degrees << " degrees";
        EXPECT_EQ(State(other), c.state) << c.degrees << " degrees";
        ClearPlayers();
    }
}

TEST_F(HumanOtherControlTest, AReversalPlaysTheQuickTurnWhenWalkingAndTheRunningTurnWhenRunning) {
    struct Case {
        float ahead;
        std::int32_t walking, turn;
        PlayerRoutine wait;
    };
    // Covering 2 in a second plays motion 84 and covering 5 plays 85, both in the same walk state,
    // so only the motion tells walking from running. The turn of 170 degrees then depends on the
    // pace: 90 from the walk, 152 from the run.
    for (const Case& c : {Case{2, 84, 90, HumanOtherTurnWait}, Case{5, 85, 152, HumanOtherRunningTurnWait}}) {
        PlayerObject& other = Other();
        ReportedAt(other, {0, c.ahead, 0}, 1.0f);
        Frame(2);
        EXPECT_EQ(State(other), HumanOtherWalk);
        EXPECT_EQ(Motion(other), c.walking);
        other.serverPose.rotation = tagQN_QUATERNION::FromEuler({0, 0, Radians(170)});
        Frame();
        EXPECT_EQ(Motion(other), c.turn) << c.ahead;
        EXPECT_EQ(State(other), c.wait) << c.ahead;
        ClearPlayers();
    }
}

TEST_F(HumanOtherControlTest, WalkingBackSlowlyStillPlaysTheWalkBackAtItsLeastSpeed) {
    struct Case {
        float behind;
        float leastSpeed;  // the speed of the walk back, as a fraction of 0.96
    };
    // In the first case a displacement below 0.288 is raised to it, and the motion advances by
    // 0.288 / 0.96 = 0.3 in the frame. The second case sets no floor, so there the displacement
    // itself, divided by 0.96, has to give the advance.
    for (const Case& c : {Case{0.2f, 0.288f}, Case{0.8f, 0.0f}}) {
        PlayerObject& other = Other();
        ReportedAt(other, {0, -c.behind, 0}, 1.0f);
        Frame(2);
        ASSERT_EQ(Motion(other), 94) << c.behind;
        // Reading the time on both sides of one frame measures that frame's advance alone,
        // whatever the two frames before it added.
        const float before = other.humanModel->GetMotionSlotTime(0);
        Frame();
        const float asked = std::hypot(other.displacement.x, other.displacement.y);
        EXPECT_NEAR(other.humanModel->GetMotionSlotTime(0) - before, std::max(asked, c.leastSpeed) / 0.96f,
                    1e-4f)
            << c.behind;
        ClearPlayers();
    }
}

TEST_F(HumanOtherControlTest, InSpaceADashingPlayerAtItsPositionKeepsDashingAndAnotherNearItStands) {
    GetGameState()->areaNumber = GameState::kFirstSpaceArea;
    struct Case {
        std::uint8_t frameFlags;
        tagQN_3DVECTOR offset;
        PlayerRoutine state;
    };
    for (const Case& c : {Case{2, {}, HumanOtherSpaceMove}, Case{0, {0.4f, 0, 0}, HumanOtherIdle}}) {
        PlayerObject& other = Other();
        other.frameFlags = c.frameFlags;
        // Puts the player straight into the space move, so that the frame below decides whether it
        // goes on. With flag 2 and no distance left it does, with motion 48. Without the flag and
        // 0.4 away it stands with motion 0, not with the 82 used on the ground.
        other.SetActionSlot(PlayerObject::kHumanLayer, 2, HumanOtherSpaceMove, 0);
        ReportedAt(other, c.offset, 1.0f);
        Frame();
        EXPECT_EQ(State(other), c.state) << int(c.frameFlags);
        EXPECT_EQ(Motion(other), c.frameFlags ? 48 : 0) << int(c.frameFlags);
        ClearPlayers();
    }
}

TEST_F(HumanOtherControlTest, TheTurnTakesAtMostTheWholeRemainingRotationInAFrame) {
    PlayerObject& other = Other();
    other.serverPose.rotation = tagQN_QUATERNION::FromEuler({0, 0, Radians(60)});
    // A frame of 1/60 s is 2.08 times this duration, so an uncapped share would turn 60 degrees
    // into 125. Capped, the first frame ends at 60 and the two after it must not move on.
    other.interpDuration = 0.008f;  // half a frame
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_NEAR(Heading(other), Radians(60), 1e-4f) << "frame " << frame << ": no overshoot";
    }
}

TEST_F(HumanOtherControlTest, AWalkerOnACircleKeepsFollowingTheServersPosesPastAHeadingOf180Degrees) {
    // The lambda lets the shared check step this fixture, whose Frame() is protected and cannot be
    // called from outside.
    servercircle::ExpectFollowsTheCirclePastAHeadingOf180Degrees(Other(), kGroundCentre, 1.0f / 60.0f,
                                                                 [&](int frames) { Frame(frames); });
}

TEST_F(HumanOtherControlTest, TheClientEndsARideWaitItselfAndAWaitCancelDoesNothing) {
    PlayerObject& other = Other();
    other.status |= PlayerObject::kWaitCancel;
    // The flag is cleared although it changes nothing, so it does not linger until a later ride
    // wait.
    Frame();
    EXPECT_EQ(other.status & PlayerObject::kWaitCancel, 0u);
    EXPECT_EQ(State(other), HumanOtherIdle);

    other.status |= PlayerObject::kRide;
    // One frame enters the wait, the next raises kRideOk with no server answer in between, and the
    // third starts the form change. From then on humanModel is null, so Motion(), which reads
    // through it, can no longer be called.
    Frame();
    EXPECT_EQ(State(other), HumanOtherRideWait);
    Frame();
    EXPECT_NE(other.status & PlayerObject::kRideOk, 0u) << "recorded by the client";
    EXPECT_EQ(other.sequenceMask, 0u);
    Frame();
    EXPECT_EQ(other.humanModel, nullptr) << "the form change began";
    EXPECT_NE(other.status & PlayerObject::kRideOk, 0u) << "raised again for the next set";
}

TEST_F(HumanOtherControlTest, AGestureOfAnotherPlayerPlaysWithoutTellingTheServerAndANegativeOneIsDropped) {
    PlayerObject& other = Other();
    // A negative value has no motion to go with it: the gesture's action slot must stay at
    // DoNothing and motion slot 1 empty, which reads as -1.
    PlayerObject::AddStatusWithValue(&other, 0, PlayerObject::kGesture, -1);
    Frame(2);
    EXPECT_EQ(other.GetActionSlot(0, 0).routine, DoNothing);
    EXPECT_EQ(Motion(other, 1), -1);
    // The gesture motions start at 169, so the value 2 plays 169 + 2 = 171.
    PlayerObject::AddStatusWithValue(&other, 0, PlayerObject::kGesture, 2);
    Frame(2);
    EXPECT_EQ(Motion(other, 1), 171);
    EXPECT_EQ(Motion(other), 171) << "the body follows";
    EXPECT_TRUE(session.sent.empty());
    // In the fixture's motion table 82 follows each gesture, so the body goes back to standing by
    // itself. The upper slot is given one more frame to let go.
    ASSERT_TRUE(FramesUntil(other, 82));
    Frame();
    EXPECT_EQ(Motion(other, 1), -1);
    EXPECT_EQ(other.GetActionSlot(0, 0).routine, DoNothing);
}

}  // namespace
