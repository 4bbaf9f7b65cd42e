// The own flying machine's flight step and the space autopilot.
#include <gtest/gtest.h>

#include <cmath>

#include "client/machine/tests/FlyerFixture.h"

namespace {

using namespace flyertest;

// Checks how the own flying machine's flight step turns steering into rotation, and how the space
// autopilot cruises toward a destination, hands over to the arrival and ends. The steering tests
// compare the rotation after a known number of frames with the fixture's turn rate of one radian a
// second. The autopilot tests set up position, speed and destination afresh, run a single frame
// and compare the speed, state or rotation that results.
constexpr std::uint32_t kMouseSteer = ControlInput::Mouse_Steer;
// The flag the autopilot flies under: it is raised before a flight, cleared when the arrival ends,
// and clearing it from outside sends the machine back to the cruise.
constexpr std::uint32_t kAutoPilotFlag = 2;

// Covers the three position and four rotation components, where a division by a zero distance or
// acceleration would leave a NaN or an infinity.
bool Finite(const tagQN_3DQST& pose) {
    const tagQN_3DVECTOR& p = pose.translation;
    const tagQN_QUATERNION& q = pose.rotation;
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.x) &&
           std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

TEST_F(FlyerTest, WithoutMouseSteerTheCursorSteersNothingWhileTheRollKeysStillRoll) {
    ToSpace();
    PlayerObject& flyer = Flyer();
    Frame(30, {}, {0.5f, 0.0f, 0.5f});
    EXPECT_EQ(flyer.pose.rotation, tagQN_QUATERNION{});
    Frame(60, {}, {0.0f, 1.0f, 0.0f});
    EXPECT_NEAR(flyer.pose.rotation.ToEuler().y, 1.0f, 0.02f) << "K is one radian a second";
    // The roll is taken out again so that the pitch below is measured alone: half deflection for
    // 30 frames, half a second, gives 0.5 * 0.5 = 0.25 radians.
    flyer.pose.rotation = {};
    Frame(30, {kMouseSteer}, {0.5f, 0.0f, 0.0f});
    EXPECT_NEAR(flyer.pose.rotation.ToEuler().x, 0.25f, 0.01f);
}

TEST_F(FlyerTest, TheFlightStepLevelsOnlyOverTheGroundWithoutInputAndNeverAShuttle) {
    struct Case {
        const char* what;
        bool space;
        std::int32_t form;
        tagQN_3DVECTOR steering;
        bool levelled;
    };
    const Case cases[] = {
        {"over the ground without input", false, kFlyer, {}, true},
        {"with steering input", false, kFlyer, {0.5f, 0.0f, 0.0f}, false},
        {"a shuttle", false, kShuttle, {}, false},
        {"in space", true, kFlyer, {}, false},
    };
    for (const Case& c : cases) {
        GetGameState()->areaNumber = c.space ? GameState::kFirstSpaceArea : 1;
        PlayerObject& flyer = Flyer(c.form, 0, {20.0f, 20.0f, 100.0f});
        // The flight step alone: a shuttle's scripted states would place the machine themselves.
        Enter(flyer, FlyerOwnGroundCruise);
        flyer.pose.rotation = tagQN_QUATERNION::FromEuler({0.0f, 0.3f, 0.0f});
        // Mouse steering is held in every case, so the first one shows that a centred cursor
        // counts as no input. Levelling takes away the roll times the frame time, from 0.3 to
        // about 0.295 in one frame.
        Frame(1, {kMouseSteer}, c.steering);
        const float roll = flyer.pose.rotation.ToEuler().y;
        if (c.levelled)
            EXPECT_NEAR(roll, 0.3f - kFrame * 0.3f, 1e-4f) << c.what;
        else
            EXPECT_NEAR(roll, 0.3f, 1e-4f) << c.what;
        ClearPlayers();
    }
}

class FlyerAutopilotTest : public FlyerTest {
  protected:
    FlyerAutopilotTest() {
        ToSpace();
        // Created after the switch to space, so that the installation takes the space states.
        flyer = &Flyer(kFlyer, 0, kStart);
        Frame();
    }
    // The flight toward the destination at the offset from the start, flying forward at the speed.
    void Fly(PlayerRoutine state, const tagQN_3DVECTOR& toDestination, float speed) {
        GameState& game = *GetGameState();
        game.SetFlags(kAutoPilotFlag, 1);
        AutoPilotDestination& target = GetAutoPilotDestination(game);
        // The destination shares the world origin's cell, so the difference of the offsets is the
        // whole way to fly.
        target.cell = game.worldOrigin;
        target.offset = kStart + toDestination;
        flyer->pose.translation = kStart;
        flyer->pose.rotation = {};
        flyer->localVelocity = {0.0f, speed, 0.0f};
        Enter(*flyer, state);
        // Exactly one frame, so a change of speed seen by the caller is a single step of
        // acceleration or braking.
        Frame();
    }
    // The way needed to stop when braking at 3A, v * v / (2 * 3A). At a speed of 100 and A 20 this
    // is 10000 / 120, about 83.3.
    static float Stopping(float speed) { return speed * speed / (6.0f * kSpaceA); }

    static constexpr tagQN_3DVECTOR kStart{20.0f, 20.0f, 0.0f};
    PlayerObject* flyer = nullptr;
};

TEST_F(FlyerAutopilotTest, TheArrivalBrakesGentlyThenHardAndNeverBelowT) {
    struct Case {
        const char* what;
        float speed, distance, expected;
    };
    const float d = Stopping(100.0f);
    // With d about 83.3, the distances are 125, 83.75 and 75. One frame at A/2 takes off about
    // 0.17 and one at 3A takes off 1, which the tolerance tells apart. In the last case 40.5 would
    // fall to 39.5 and is held at 40.
    const Case cases[] = {
        {"beyond 1.01 stopping distances", 100.0f, 1.5f * d, 100.0f},
        {"between 1.001 and 1.01 at A/2", 100.0f, 1.005f * d, 100.0f - kSpaceA / 2 * kFrame},
        {"below 1.001 at 3A", 100.0f, 0.9f * d, 100.0f - 3 * kSpaceA * kFrame},
        {"never below T", kSpaceT + 0.5f, 1.0f, kSpaceT},
    };
    for (const Case& c : cases) {
        Fly(FlyerOwnSpaceAutoArrive, {0.0f, c.distance, 0.0f}, c.speed);
        EXPECT_NEAR(flyer->localVelocity.y, c.expected, 1e-3f) << c.what;
        EXPECT_EQ(State(*flyer), FlyerOwnSpaceAutoArrive) << c.what;
    }
}

TEST_F(FlyerAutopilotTest, TheArrivalEndsOnceTheMachineNoLongerClosesIn) {
    // The destination lies 100 behind a machine flying forward, so the distance grows from the
    // first frame and the flight ends within it.
    Fly(FlyerOwnSpaceAutoArrive, {0.0f, -100.0f, 0.0f}, 50.0f);
    EXPECT_FALSE(GetGameState()->TestFlags(kAutoPilotFlag));
    EXPECT_EQ(State(*flyer), FlyerOwnSpaceCruise);
}

TEST_F(FlyerAutopilotTest, WithinAThousandTheArrivingMachineFliesStraightOn) {
    // The offsets lie on either side of the limit: 300 and 400 give a distance of 500, while 600
    // and 801 give about 1000.8.
    Fly(FlyerOwnSpaceAutoArrive, {300.0f, 400.0f, 0.0f}, 100.0f);
    EXPECT_EQ(flyer->pose.rotation, tagQN_QUATERNION{});
    Fly(FlyerOwnSpaceAutoArrive, {600.0f, 801.0f, 0.0f}, 100.0f);
    EXPECT_NE(flyer->pose.rotation, tagQN_QUATERNION{}) << "farther away it turns toward the destination";
}

TEST_F(FlyerAutopilotTest, TheCruiseTurnsFirstThenAcceleratesFromTAndHandsOverNearTheDestination) {
    Fly(FlyerOwnSpaceAutoCruise, {0.0f, -5000.0f, 0.0f}, 100.0f);
    EXPECT_NEAR(flyer->localVelocity.y, 100.0f - kSpaceA / 2 * kFrame, 1e-3f) << "facing away it slows";
    Fly(FlyerOwnSpaceAutoCruise, {0.0f, 5000.0f, 0.0f}, 0.0f);
    EXPECT_NEAR(flyer->localVelocity.y, kSpaceT, 1e-3f) << "straight ahead it starts at T";
    // The hand-over comes before any braking is due: 1.4 stopping distances are about 117, and the
    // arrival keeps its speed beyond 1.01 of them.
    Fly(FlyerOwnSpaceAutoCruise, {0.0f, 1.4f * Stopping(100.0f), 0.0f}, 100.0f);
    EXPECT_EQ(State(*flyer), FlyerOwnSpaceAutoArrive);
    GetGameState()->SetFlags(kAutoPilotFlag, 0);
    Frame();
    EXPECT_EQ(State(*flyer), FlyerOwnSpaceCruise) << "a cleared flag ends the flight";
}

TEST_F(FlyerAutopilotTest, ADestinationReachedExactlyAndAMachineThatCannotBrakeKeepThePoseFinite) {
    // An empty offset puts the destination on the machine itself, which leaves no direction to
    // turn to.
    Fly(FlyerOwnSpaceAutoCruise, {}, 0.0f);
    EXPECT_FALSE(GetGameState()->TestFlags(kAutoPilotFlag)) << "a distance of 0 is passed";
    EXPECT_TRUE(Finite(flyer->pose));

    // A becomes 0 while T stays at 72 / 3.6 * 2 = 40. The stopping distance then divides by zero:
    // 0 / 0 at rest, and an infinite distance at a speed of 100.
    objects.SetBodyParams(3, {.x = 0.0f, .y = 360.0f, .z = 72.0f, .a = 2.0f});
    Fly(FlyerOwnSpaceAutoCruise, {0.0f, 500.0f, 0.0f}, 0.0f);
    EXPECT_EQ(State(*flyer), FlyerOwnSpaceAutoCruise) << "at rest it needs no distance to stop";
    EXPECT_NEAR(flyer->localVelocity.y, kSpaceT, 1e-3f);
    Fly(FlyerOwnSpaceAutoArrive, {0.0f, 500.0f, 0.0f}, 100.0f);
    EXPECT_TRUE(Finite(flyer->pose));
    EXPECT_TRUE(std::isfinite(flyer->localVelocity.y));
}

}  // namespace
