// The own flying machine's cruise, its ground and hover states and low flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "client/machine/tests/FlyerFixture.h"

namespace {

using namespace flyertest;

// Action codes for the list of held keys that Frame takes.
constexpr std::uint32_t kFront = ControlInput::Move_Front, kBack = ControlInput::Move_Back;
constexpr std::uint32_t kAccel = ControlInput::Accel, kJump = ControlInput::Jump;
constexpr std::uint32_t kUp = ControlInput::Move_Up, kDown = ControlInput::Move_Down;

// The hover states brake a climb or sink at 20 per second; over a ground area the collision job pulls the
// velocity down at 9.8 per second after them.
constexpr float kBrake = 20.0f, kGravity = 9.8f;

// Returns a reference, so the tests set the forward speed through it as well as read it.
float& Forward(PlayerObject& player) { return player.localVelocity.y; }

// The cases share one machine, so each begins by overwriting the speed left by the one before. The
// runs of 30 and 60 frames show that a speed stays at its limit once there. In the last case the
// slowing of A/2 would carry 0.05 past 0 within two frames if it did not stop there.
TEST_F(FlyerTest, CruiseSpeedsFollowTheMoveKeys) {
    PlayerObject& flyer = Flyer();
    struct Case {
        const char* what;
        float start;
        std::vector<std::uint32_t> held;
        int frames;
        float expected;
    };
    const Case cases[] = {
        {"Move_Front alone settles at V/2 from below", kV / 2 - 0.5f, {kFront}, 30, kV / 2},
        {"and from above", kV / 2 + 0.5f, {kFront}, 30, kV / 2},
        {"Accel jumps to T", 0.0f, {kFront, kAccel}, 1, kT},
        {"Move_Back brakes at 3A", 30.0f, {kBack}, 1, 30.0f - 3 * kA * kFrame},
        {"and backs up to V/2", -kV / 2 + 0.1f, {kBack}, 60, -kV / 2},
        {"released it slows at A/2", 80.0f, {}, 1, 80.0f - kA / 2 * kFrame},
        {"to 0, not to V/2", 0.05f, {}, 2, 0.0f},
    };
    for (const Case& c : cases) {
        Forward(flyer) = c.start;
        Frame(c.frames, c.held);
        EXPECT_NEAR(Forward(flyer), c.expected, 1e-4f) << c.what;
    }
}

// Move_Front wants motion 2, but from coasting the rule answers with the lead-in 1. Move_Back gets
// its own lead-in 32 in the same way, as the rule gives for a wanted 36 from 0.
TEST_F(FlyerTest, CruiseMotionsFollowTheTransitionRule) {
    PlayerObject& flyer = Flyer();
    Frame(2);
    EXPECT_EQ(Motion(flyer), 0) << "coasting";
    Frame(2, {kFront});
    EXPECT_EQ(Motion(flyer), 1) << "on the way to 2";
    Frame(2, {kBack});
    EXPECT_EQ(Motion(flyer), 32);
}

// Three cases cover the condition: a flyer over ground is pulled from 6100 down to 6000 and its
// pitch of 0.3 starts to level, while a shuttle over ground and a flyer in space keep both height
// and pitch.
TEST_F(FlyerTest, AboveTheCeilingOnlyAMachineThatIsNoShuttleOverAGroundAreaIsCappedAndLevelled) {
    struct Case {
        bool space;
        std::int32_t form;
        float height;
    };
    const Case cases[] = {{false, kFlyer, 6000.0f}, {false, kShuttle, 6100.0f}, {true, kFlyer, 6100.0f}};
    for (const Case& c : cases) {
        GetGameState()->areaNumber = c.space ? GameState::kFirstSpaceArea : 1;
        PlayerObject& flyer = Flyer(c.form, 0, {20.0f, 20.0f, 6100.0f});
        // The frame step alone: a shuttle's scripted states would place the machine themselves.
        Enter(flyer, c.space ? FlyerOwnSpaceCruise : FlyerOwnGroundCruise);
        flyer.pose.rotation = tagQN_QUATERNION::FromEuler({0.3f, 0.0f, 0.0f});
        Frame();
        // The pose is relative to the world origin, whose cells are 1000 high, so the true height
        // is the sum of both: an origin at z = 6 with a local 100 is 6100.
        const float height = float(GetGameState()->worldOrigin.z) * 1000.0f + flyer.pose.translation.z;
        EXPECT_FLOAT_EQ(height, c.height) << c.form << (c.space ? " in space" : "");
        const float pitch = flyer.pose.rotation.ToEuler().x;
        if (c.height == 6000.0f)
            EXPECT_LT(pitch, 0.295f);
        else
            EXPECT_NEAR(pitch, 0.3f, 1e-5f) << c.form << (c.space ? " in space" : "");
        ClearPlayers();
    }
}

// Brings a machine into the two situations the tests below start from, standing or flying low.
// Both helpers create a new machine, so a test that loops over cases calls ClearPlayers after
// each.
class FlyerGroundTest : public FlyerTest {
  protected:
    // The machine standing on the ground: a cancelled get-off.
    PlayerObject& Standing(std::uint32_t flags) {
        PlayerObject& flyer = Flyer(kFlyer, flags, kGroundCentre);
        Frame();
        flyer.status = PlayerObject::kWaitCancel;
        Frame(2);
        // An ASSERT cannot be used here, since it returns without a value and this function
        // returns a reference.
        EXPECT_EQ(State(flyer), FlyerOwnLandedIdle);
        return flyer;
    }
    // The machine flying low at the height, slot 0 coasting.
    PlayerObject& FlyingLow(float height, float speed) {
        PlayerObject& flyer = Flyer(kFlyer, kMayTaxi | kMayLiftOff, {20.0f, 20.0f, height});
        Frame(2);
        Enter(flyer, FlyerOwnLowFlight);
        // Set after the frames and the state change, so that the tested frame starts from exactly
        // this speed.
        Forward(flyer) = speed;
        return flyer;
    }
};

// Each flag is paired with the key it does not permit as well: lift-off alone leaves Move_Front
// without effect, and taxi alone does the same for Jump. Move_Up needs neither flag to start a
// hover.
TEST_F(FlyerGroundTest, StandingTaxisOnlyWithBitZeroAndLiftsOffOnlyWithBitOne) {
    struct Case {
        std::uint32_t flags, key;
        PlayerRoutine expected;
    };
    const Case cases[] = {
        {kMayLiftOff, kFront, FlyerOwnLandedIdle}, {kMayTaxi, kFront, FlyerOwnTaxi},
        {kMayTaxi, kBack, FlyerOwnTaxi},           {kMayTaxi, kJump, FlyerOwnLandedIdle},
        {kMayLiftOff, kJump, FlyerOwnLiftOff},     {0, kUp, FlyerOwnHoverStart},
    };
    for (const Case& c : cases) {
        PlayerObject& flyer = Standing(c.flags);
        Frame(1, {c.key});
        EXPECT_EQ(State(flyer), c.expected) << "flags " << c.flags << ", action " << c.key;
        EXPECT_EQ(SlotFour(flyer), FlyerOwnFlightStep) << "the landed move hands slot 4 back each frame";
        ClearPlayers();
    }
}

// The frame counts are long enough to reach the limits, W forward and -3W backward, which are then
// held exactly. After the release the machine rolls out and returns to the landed idle state by
// itself.
TEST_F(FlyerGroundTest, TaxiingBackwardSettlesAtThreeTimesTheForwardSpeed) {
    PlayerObject& flyer = Standing(kMayTaxi);
    Frame(240, {kFront});
    EXPECT_FLOAT_EQ(Forward(flyer), kTaxiW);
    EXPECT_EQ(Motion(flyer), 84);
    Frame(400, {kBack});
    EXPECT_FLOAT_EQ(Forward(flyer), -3 * kTaxiW);
    // 94 is the backward taxi motion. Its reference speed is 0, so dividing by it would make the
    // playback speed, and with it the slot's time, infinite or NaN.
    EXPECT_EQ(Motion(flyer), 94);
    EXPECT_TRUE(std::isfinite(flyer.machineModel->GetMotionSlotTime(0)))
        << "the backward reference speed of 0 leaves the playback speed alone";
    Frame(200);
    EXPECT_EQ(State(flyer), FlyerOwnLandedIdle);
    EXPECT_EQ(Motion(flyer), 82);
}

TEST_F(FlyerGroundTest, ALiftOffPlays116And117And118IntoLowFlight) {
    PlayerObject& flyer = Standing(kMayTaxi | kMayLiftOff);
    std::vector<std::int32_t> motions;
    Frame(1, {kJump});
    // The loop stops at low flight, with 60 frames as the bound if that state is never reached. A
    // motion is noted only when it differs from the last one, so the list shows the order and not
    // the durations.
    for (int i = 0; i < 60 && State(flyer) != FlyerOwnLowFlight; ++i) {
        Frame();
        if (motions.empty() || motions.back() != Motion(flyer)) motions.push_back(Motion(flyer));
    }
    EXPECT_EQ(State(flyer), FlyerOwnLowFlight);
    EXPECT_EQ(motions, (std::vector<std::int32_t>{116, 117, 118}));
    EXPECT_GE(Forward(flyer), kT) << "it left at the boost speed at least";
}

// Unlike the cruise, which backs up to -V/2, low flight stops at 0. The minimum is taken over the
// frames because a short dip below 0 would be gone by the end.
TEST_F(FlyerGroundTest, LowFlightNeverBacksUp) {
    PlayerObject& flyer = FlyingLow(10.0f, 10.0f);
    float lowest = Forward(flyer);
    for (int i = 0; i < 120; ++i) {
        Frame(1, {kBack});
        lowest = std::min(lowest, Forward(flyer));
    }
    EXPECT_EQ(lowest, 0.0f);
    EXPECT_EQ(State(flyer), FlyerOwnLowFlight);
}

// The limit is inclusive: at 50 both keys are ignored, at 49.9 Move_Up leads to the hover and
// Move_Down to the descent.
TEST_F(FlyerGroundTest, FromFiftyOnMoveUpAndMoveDownDoNothingInLowFlight) {
    struct Case {
        float speed;
        std::uint32_t key;
        PlayerRoutine expected;
    };
    const Case cases[] = {{50.0f, kUp, FlyerOwnLowFlight},
                          {50.0f, kDown, FlyerOwnLowFlight},
                          {49.9f, kUp, FlyerOwnHoverFromFlight},
                          {49.9f, kDown, FlyerOwnDescendFromFlight}};
    for (const Case& c : cases) {
        PlayerObject& flyer = FlyingLow(10.0f, c.speed);
        Frame(1, {c.key});
        EXPECT_EQ(State(flyer), c.expected) << c.speed << " " << c.key;
        ClearPlayers();
    }
}

TEST_F(FlyerGroundTest, ADescentReachingThreeAboveTheGroundSettlesIn113ThenStands) {
    PlayerObject& flyer = FlyingLow(8.0f, 0.0f);
    // The descent ends when the height is 3 or less. The lower bound of 2.5 below shows that 113
    // starts right there and not after sinking further.
    ASSERT_TRUE(UntilMotion(flyer, 113, {kDown}, 240));
    EXPECT_LE(flyer.heightAboveGround, 3.0f);
    EXPECT_GT(flyer.heightAboveGround, 2.5f);
    ASSERT_TRUE(UntilMotion(flyer, 82));
    Frame();
    EXPECT_EQ(State(flyer), FlyerOwnLandedIdle);
}

TEST_F(FlyerGroundTest, ReleasingMoveDownBrakesTheSinkBeforeTheMachineCanClimb) {
    PlayerObject& flyer = FlyingLow(30.0f, 0.0f);
    ASSERT_TRUE(UntilMotion(flyer, 112, {kDown}));
    Frame(30, {kDown});
    const float sink = flyer.localVelocity.z;
    ASSERT_LT(sink, -4.0f);
    Frame(1, {kUp});
    // Brake and gravity work against each other during a sink, so it shrinks by 20 - 9.8 = 10.2
    // per second. Move_Up is already held, but takes effect only after the sink has been braked.
    EXPECT_NEAR(flyer.localVelocity.z, sink + (kBrake - kGravity) * kFrame, 1e-4f)
        << "braked, Move_Up not yet taken";
    EXPECT_EQ(State(flyer), FlyerOwnDescend);
    ASSERT_TRUE(UntilState(flyer, FlyerOwnHover, {kUp}));
}

TEST_F(FlyerGroundTest, TheHoverClimbBrakesAfterMoveUpIsReleased) {
    PlayerObject& flyer = FlyingLow(30.0f, 0.0f);
    ASSERT_TRUE(UntilMotion(flyer, 112, {kUp}));
    ASSERT_EQ(State(flyer), FlyerOwnHover);
    Frame(30, {kUp});
    const float climb = flyer.localVelocity.z;
    // The climb gains the same net 10.2 per second, since gravity takes its share of the 20 in
    // each frame.
    EXPECT_NEAR(climb, 30 * (kBrake - kGravity) * kFrame, 0.4f);
    Frame(1, {kDown});
    // Against a climb, brake and gravity add up, 29.8 per second. Holding Move_Down does not start
    // the descent while the machine still rises.
    EXPECT_NEAR(flyer.localVelocity.z, climb - (kBrake + kGravity) * kFrame, 1e-4f)
        << "braked besides the pull, not left to climb on";
    EXPECT_EQ(State(flyer), FlyerOwnHover) << "the exits wait for the climb to stop";
    ASSERT_TRUE(UntilState(flyer, FlyerOwnDescend, {kDown}, 20));
}

TEST_F(FlyerGroundTest, MoveFrontStartsALandingApproachOnlyWithBitOneAndItTouchesDownIntoTaxiing) {
    PlayerObject& grounded = FlyingLow(2.0f, 10.0f);
    // FlyingLow grants both permissions, so the lift-off bit is taken away afterwards. Height and
    // speed match the second half of the test, which leaves the flag as the one difference.
    grounded.machineFlags = kMayTaxi;
    Frame(2, {kFront});
    EXPECT_NE(Motion(grounded), 120) << "without bit 1 no approach";
    ClearPlayers();

    PlayerObject& flyer = FlyingLow(2.0f, 10.0f);
    Frame(1, {kFront});
    EXPECT_EQ(Motion(flyer), 120);
    Frame();
    EXPECT_EQ(State(flyer), FlyerOwnTouchDown) << "the approach is low enough at once";
    ASSERT_TRUE(UntilMotion(flyer, 122));
    ASSERT_TRUE(UntilState(flyer, FlyerOwnTaxi));
    EXPECT_EQ(Motion(flyer), 82);
}

}  // namespace
