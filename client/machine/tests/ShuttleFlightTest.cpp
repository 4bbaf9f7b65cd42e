// The own shuttle's scripted flights: the boarding and launch on a ground area, the climb, the re-entry
// and landing, the end of an automatic flight, and the arrival and launch in a space area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "client/machine/FlyerAutoFlight.h"
#include "client/machine/ShuttleStates.h"
#include "client/machine/tests/ShuttleFixture.h"
#include "client/model/objdata/ControlInput.h"

namespace {

using namespace shuttletest;
using flyertest::kFlyer;

// Checks the shuttle's scripted flights by setting the flight clock and comparing where the next
// frame leaves the machine. The launch, the space approach and the space launch are sampled at
// chosen times, against distances that follow from constant accelerations between fixed bounds.
// The landing is flown frame by frame instead, so that jumps, sounds and the touchdown show in the
// recorded samples. Distances are measured in world metres, because the origin moves along with
// the player. The fixtures write the launch or destination data before a shuttle is made.
constexpr float kFrame = flyertest::kFrame;
constexpr float kDegree = 0.017453292f;

class ShuttleFlightTest : public ShuttleTest {
  protected:
    // The machine goes to the clock's value just before t, so that the next frame's state sees t.
    void FrameAt(double t) {
        // The time in between is skipped, not simulated. That suits states that place the machine
        // from the clock, such as the roll and the approach, but not a flight that adds up its
        // velocity frame by frame.
        Clock() = float(t - kFrame);
        Frame();
    }
    static float Pitch(const PlayerObject& player) { return player.pose.rotation.ToEuler().x; }
    // The machine's world position in metres (the player's frame moves the origin along with it).
    static tagQN_3DVECTOR World(const PlayerObject& player) {
        // The origin counts kilometres and the pose metres, so origin 1 with x = 20 gives 1020 m.
        // The sum is made in double and narrowed to float at the end.
        const tagQN_L3DVECTOR& origin = GetGameState()->worldOrigin;
        const tagQN_3DVECTOR& p = player.pose.translation;
        return {float(origin.x * 1000.0 + p.x), float(origin.y * 1000.0 + p.y),
                float(origin.z * 1000.0 + p.z)};
    }
};

// A shuttle boarded on a ground area at a launch point facing along the world x axis.
class ShuttleLaunchTest : public ShuttleFlightTest {
  protected:
    // The launch position is in kilometres: x = 1.02 becomes origin 1 plus 20 m. A heading of -90
    // degrees turns the forward axis from +y to +x, so the roll can be read from x alone.
    ShuttleLaunchTest() {
        Records().launch.position = {1.02f, 0.02f, 0.0f};
        Records().launch.angles = {0.0f, 0.0f, -90.0f * kDegree};
        PlayerObject& player = Flyer(kShuttle);
        player.status |= PlayerObject::kRideOk;
        shuttle = &player;
        // A constructor cannot use ASSERT_TRUE, which returns from the function. A failed boarding
        // is therefore only recorded, and the test body still runs.
        EXPECT_TRUE(UntilState(player, ShuttleLaunch)) << "boarding played out";
    }
    // The distance rolled from the launch point.
    float Rolled() const { return World(*shuttle).x - 1020.0f; }
    PlayerObject* shuttle = nullptr;
};

TEST_F(ShuttleLaunchTest, TheBoardingPinsTheShuttleAndStartsTheTakeOffSounds) {
    EXPECT_EQ(GetGameState()->worldOrigin, (tagQN_L3DVECTOR{1, 0, 0}));
    EXPECT_NEAR(shuttle->pose.translation.x, 20.0f, 1e-3f);
    EXPECT_NEAR(shuttle->pose.translation.y, 20.0f, 1e-3f);
    EXPECT_TRUE(HasPlayerTcb(u"TakeOffLoopSE"));
    // Only the low twenty bits have to be clear; the higher bits of the mask are not compared.
    EXPECT_EQ(shuttle->sequenceMask & 0x000FFFFFu, 0u);
}

TEST_F(ShuttleLaunchTest, TheGroundRollFollowsItsProfileWithoutJumps) {
    // The distances fit a start at 7 s with 10 m/s² to 12 s (125 m, 50 m/s), then 20 m/s² to 19 s
    // (350 + 490 more, 190 m/s), then 100 m/s² (1045 + 1512.5 more by 24.5 s, 740 m/s). Another
    // 1.5 s at that rate gives the 890 m/s of the lift-off at 26 s.
    const struct {
        double t;
        float rolled;
    } samples[] = {{1.0, 0.0f}, {7.0, 0.0f}, {12.0, 125.0f}, {19.0, 965.0f}, {24.5, 3522.5f}};
    for (const auto& s : samples) {
        FrameAt(s.t);
        EXPECT_NEAR(Rolled(), s.rolled, 0.02f) << s.t;
    }
    // Across each bound the roll moves on by no more than its speed there allows.
    for (const double bound : {7.0, 12.0, 19.0, 24.5}) {
        // The 0.02 s around a bound may cover at most 17.81 m, which is the roll's final 890 m/s
        // plus a centimetre for rounding.
        FrameAt(bound - 0.01);
        const float before = Rolled();
        FrameAt(bound + 0.01);
        EXPECT_LT(std::fabs(Rolled() - before), 0.02f * 890.0f + 0.01f) << bound;
    }
    FrameAt(25.25);
    // The rate of 0.4072435 rad/s raises the nose to 0.6108652 rad, or 35 degrees, in the 1.5 s up
    // to 26 s. At 25.25 s half of that has been reached.
    EXPECT_NEAR(Pitch(*shuttle), 0.4072435f * 0.75f, 1e-4f) << "the nose comes up from 24.5 s";
}

TEST_F(ShuttleLaunchTest, AtTwentySixSecondsTheGroundSpeedBecomesTheSpeedOnTheThirtyFiveDegreeAxis) {
    // The speeds are given in km/h, hence the factor 3.6. The 5000 m/s lies far above the expected
    // 1086 m/s, so it does not hide the speed handed over.
    objects.SetBodyParams(0, {.x = flyertest::kA, .y = 5000.0f * 3.6f, .z = flyertest::kT * 3.6f, .a = 1.0f});
    FrameAt(26.0);
    EXPECT_EQ(State(*shuttle), ShuttleAscent);
    // The ascent already accelerates in the frame of the change, so one frame of kA comes on top
    // of 890 / cos 35° = 1086.4894 m/s.
    const float accelerated = 1086.4894f + flyertest::kA * kFrame;
    EXPECT_NEAR(shuttle->localVelocity.y, accelerated, 0.01f);
    // The ascent may also raise the pitch within that frame, so the tolerance allows one frame at
    // 0.1 rad/s.
    EXPECT_NEAR(Pitch(*shuttle), 35.0f * kDegree, 0.1f * kFrame + 1e-5f);
    EXPECT_NEAR(1086.4894f * std::cos(35.0f * kDegree), 890.0f, 0.01f) << "the horizontal part is the roll's";
}

TEST_F(ShuttleFlightTest, TheAscentOnlyRaisesThePitchAtATenthRadianASecond) {
    // One start lies below 45 degrees (0.7853982 rad) and one above. Sixty frames take 0.5 to 0.6
    // rad, while 1.0 stays as it is: a nose that is already steeper is not lowered.
    for (const float start : {0.5f, 1.0f}) {
        PlayerObject& shuttle = Flyer(kShuttle);
        Frame();
        Enter(shuttle, ShuttleAscent);
        Frame();
        // The pitch is set after the state has run a frame, so that the sixty measured frames
        // start exactly from it.
        shuttle.pose.rotation = tagQN_QUATERNION::FromEuler({start, 0.0f, 0.0f});
        Frame(60);
        const float expected = start < 0.7853982f ? start + 0.1f : start;
        EXPECT_NEAR(Pitch(shuttle), expected, 2e-3f) << start;
        ClearPlayers();
    }
}

TEST_F(ShuttleFlightTest, TheAscentReachingSpaceComesInFiftyKilometresBehindTheDestination) {
    Target().cell = {100, 200, 3};
    Target().offset = {500.0f, 250.0f, 0.0f};
    // With forward along -x, fifty kilometres behind means +50 in x: cell 100 becomes origin 150,
    // while the offset in metres and the other two axes stay unchanged.
    Target().rotation = tagQN_QUATERNION::FromEuler({0.0f, 0.0f, 90.0f * kDegree});  // forward is -x
    PlayerObject& shuttle = Flyer(kShuttle);
    Frame();
    Enter(shuttle, ShuttleAscent);
    Frame();
    ToSpace();
    shuttle.localVelocity = {};
    // A clock other than zero makes the reset on entering the approach visible.
    Clock() = 5.0f;
    Frame();
    EXPECT_EQ(State(shuttle), ShuttleSpaceApproach);
    EXPECT_EQ(Clock(), 0.0f);
    EXPECT_EQ(GetGameState()->worldOrigin, (tagQN_L3DVECTOR{150, 200, 3}));
    EXPECT_NEAR(shuttle.pose.translation.x, 500.0f, 0.05f);
    EXPECT_NEAR(shuttle.pose.translation.y, 250.0f, 0.05f);
    EXPECT_NEAR(shuttle.pose.translation.z, 0.0f, 0.05f);
}

// A shuttle arriving on a ground area with the destination on the fixture's ground.
class ShuttleReentryTest : public ShuttleFlightTest {
  protected:
    // The destination faces +x, so the glide runs along x and ends at x = 20.
    ShuttleReentryTest() {
        Target().cell = {0, 0, 0};
        Target().offset = {20.0f, 20.0f, 0.0f};
        Target().rotation = tagQN_QUATERNION::FromEuler({0.0f, 0.0f, -90.0f * kDegree});
        GetGameState()->SetFlags(kFlyerAutoPilotFlag, 1);
    }
    // Frames until the clock passes t, with what each frame left behind.
    struct Sample {
        float clock;
        tagQN_3DVECTOR position;
        bool smoke;
        bool landing;
        bool reentryLoop;
    };
    // Flies on from the present clock and records the state after each frame. The limit of 10000
    // samples ends the loop if the clock stops advancing.
    std::vector<Sample> Fly(PlayerObject& shuttle, float until) {
        std::vector<Sample> samples;
        while (Clock() < until && samples.size() < 10000) {
            Frame();
            Sample s{Clock(), World(shuttle), false, false, HasPlayerTcb(u"ReentrySEPlay_11")};
            for (const Sound& sound : Sounds()) {
                s.smoke |= sound.name == u"LandingSmokeSEPlay";
                s.landing |= sound.name == u"LandingSEPlay";
            }
            samples.push_back(s);
        }
        return samples;
    }
};

TEST_F(ShuttleReentryTest, TheGlideIsContinuousTouchesDownAtThirtyOneAndStopsOnTheDestination) {
    PlayerObject& shuttle = Flyer(kShuttle);
    const std::vector<Sample> samples = Fly(shuttle, 71.9f);
    ASSERT_GT(samples.size(), 100u);
    // The first sample is already one frame into the glide, which starts 9210 m before the
    // destination at a height of 800 m, moving at 280 m/s and sinking at 37.5 m/s.
    EXPECT_NEAR(samples.front().position.x, 20.0f - 9210.0f + 280.0f * kFrame, 0.05f);
    EXPECT_NEAR(samples.front().position.z, 800.0f - 37.5f * kFrame, 0.01f);
    float smokeAt = -1.0f, landingAt = -1.0f;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const Sample& a = samples[i - 1];
        const Sample& b = samples[i];
        EXPECT_LE(std::fabs(b.position.x - a.position.x), 2.0f * 280.0f * kFrame + 0.01f) << b.clock;
        // The height drops from about 10 m to the ground at 31 s, so the two frames on either side
        // of the touchdown are left out of the continuity check. The x position has no such
        // exception.
        if (a.clock < 31.0f - 2 * kFrame || b.clock > 31.0f + 2 * kFrame) {
            EXPECT_LE(std::fabs(b.position.z - a.position.z), 2.0f * 37.5f * kFrame + 0.01f) << b.clock;
        }
        // The time noted is the clock before the frame in which the sound first appears; the
        // checks below allow two frames for that.
        if (b.smoke && smokeAt < 0.0f) smokeAt = a.clock;
        if (b.landing && landingAt < 0.0f) {
            landingAt = a.clock;
            EXPECT_FALSE(b.reentryLoop) << "the landing sound ends the re-entry loop";
        }
        if (a.clock < 30.9f && b.clock < 30.99f) {
            EXPECT_TRUE(b.reentryLoop) << b.clock;
        }
    }
    EXPECT_NEAR(smokeAt, 31.0f, 2 * kFrame);
    EXPECT_NEAR(landingAt, 33.0f, 2 * kFrame);
    for (const Sample& s : samples) {
        // Half a frame either way picks the sample nearest to 30.99 s, the last moment before the
        // drop to the ground.
        if (std::fabs(s.clock - 30.99f) < kFrame / 2) {
            EXPECT_NEAR(s.position.z, 10.0f, 0.1f);
        }
        if (s.clock > 31.1f) {
            EXPECT_FLOAT_EQ(s.position.z, 0.0f) << s.clock;
        }
    }
    EXPECT_NEAR(samples.back().position.x, 20.0f, 0.01f);

    // The shuttle is moved away first, so the exact match afterwards proves that the frame at 72 s
    // sets the position itself instead of keeping the one the roll-out reached.
    shuttle.pose.translation = {1.0f, 2.0f, 3.0f};
    FrameAt(72.0);
    EXPECT_EQ(GetGameState()->worldOrigin, (tagQN_L3DVECTOR{0, 0, 0}));
    EXPECT_EQ(shuttle.pose.translation, (tagQN_3DVECTOR{20.0f, 20.0f, 0.0f})) << "exactly on the destination";
    EXPECT_FALSE(GetGameState()->TestFlags(kFlyerAutoPilotFlag));
    EXPECT_EQ(getOffSession.getOffs, 1);
}

TEST_F(ShuttleFlightTest, TheEndOfAnAutomaticFlightGetsOffForTemplateKindsOneToThree) {
    const struct {
        std::int32_t templateId;
        int getOffs;
    } cases[] = {{400005, 1}, {400007, 1}, {kShuttle, 1}, {kFlyer, 0}};
    for (const auto& c : cases) {
        PlayerObject& player = Flyer(c.templateId);
        Frame();
        // The count is cleared after the first frame, so that only what follows the end of the
        // flight is counted.
        getOffSession.getOffs = 0;
        GetGameState()->SetFlags(kFlyerAutoPilotFlag, 1);
        RunAsPlayer(player, [] { EndFlyerAutoFlight(0); });
        Frame();
        EXPECT_EQ(getOffSession.getOffs, c.getOffs) << c.templateId;
        // The flag is cleared for the plain flyer too; only getting off depends on the template.
        EXPECT_FALSE(GetGameState()->TestFlags(kFlyerAutoPilotFlag));
        ClearPlayers();
    }
}

// A shuttle in a space area.
class ShuttleSpaceTest : public ShuttleFlightTest {
  protected:
    ShuttleSpaceTest() {
        ToSpace();
        // Cell and offset give the world point (10100, 20200, 30300) in metres. The launch record
        // names the same point in kilometres, so both directions of flight are measured from y =
        // 20200.
        Target().cell = {10, 20, 30};
        Target().offset = {100.0f, 200.0f, 300.0f};
        Target().rotation = tagQN_QUATERNION{};  // forward is +y
        GetGameState()->worldOrigin = {10, 20, 30};
        Records().launch.position = {10.1f, 20.2f, 30.3f};
        Records().launch.angles = {};
        Records().reentry.townEffectIndex = 77;
        Records().launch.townEffectIndex = 78;
    }
    // How far the machine stands before the destination along its forward axis.
    static float Left(const PlayerObject& player) { return 20200.0f - World(player).y; }
};

TEST_F(ShuttleSpaceTest, TheApproachSlowsContinuouslyOntoTheDestination) {
    PlayerObject& shuttle = Flyer(kShuttle);
    // The approach runs at 3000 m/s until 20 s, then slows evenly to 300 m/s at 26 s, covering
    // 9900 m in 6 s. The docking brakes from there to rest at 35 s over the last 1350 m; halfway
    // in time, at 30.5 s, a quarter of that is left, 337.5 m.
    const struct {
        double t;
        float left;
        PlayerRoutine state;
    } samples[] = {
        {10.0, 41250.0f, ShuttleSpaceApproach},
        {20.0, 11250.0f, ShuttleSpaceApproach},
        {20.0 + 1e-3, 11247.0f, ShuttleSpaceApproach},
        {26.0 - 1e-3, 1350.3f, ShuttleSpaceApproach},
        {30.5, 337.5f, ShuttleSpaceDocking},
        {35.0, 0.0f, ShuttleSpaceDocking},
        {37.0, 0.0f, ShuttleSpaceDocking},
    };
    for (const auto& s : samples) {
        // The state is entered anew for each sample because the clock jumps; the state has to be
        // the one that owns that time.
        Enter(shuttle, s.state);
        FrameAt(s.t);
        EXPECT_EQ(State(shuttle), s.state) << s.t;
        EXPECT_NEAR(Left(shuttle), s.left, 0.1f) << s.t;
        EXPECT_NEAR(World(shuttle).x, 10100.0f, 1e-3f);
    }
    // The hand-over at 26 s: the clock advances in both states, and the docking stands 1350 short less
    // one frame's roll at 300 m/s.
    Enter(shuttle, ShuttleSpaceApproach);
    FrameAt(26.0);
    EXPECT_EQ(State(shuttle), ShuttleSpaceDocking);
    EXPECT_NEAR(Clock(), 26.0f + kFrame, 1e-4f);
    EXPECT_NEAR(Left(shuttle), 1350.0f - 300.0f * kFrame, 0.1f);
    const std::vector<tagQN_TCB*> town = GetGameState()->tasks[GameState::SlotRendTown]->Tcbs();
    // The hand-over leaves a single town effect, so entering the docking directly for the samples
    // above has left none behind.
    ASSERT_EQ(town.size(), 1u);
    EXPECT_EQ(town[0]->name, u"TownEffectAtrTcb");

    GetGameState()->SetFlags(kFlyerAutoPilotFlag, 1);
    FrameAt(38.0);
    EXPECT_EQ(shuttle.pose.translation, (tagQN_3DVECTOR{100.0f, 200.0f, 300.0f}));
    EXPECT_EQ(getOffSession.getOffs, 1);
}

TEST_F(ShuttleSpaceTest, TheBoardedShuttleLaunchesOnItsProfileAndDeparts) {
    PlayerObject& shuttle = Flyer(kShuttle);
    Frame();
    shuttle.status |= PlayerObject::kRideOk;
    ASSERT_TRUE(UntilState(shuttle, ShuttleSpaceBoarded));
    Frame();
    EXPECT_NEAR(World(shuttle).y, 20200.0f, 0.01f) << "standing at the launch point";
    const auto launched = [&] { return World(shuttle).y - 20200.0f; };
    // From 7 s the shuttle gains 10 m/s² to 30 m/s at 10 s, then 20 m/s² to 90 m/s at 13 s, then
    // 100 m/s² to 790 m/s at 20 s, 3305 m out. The last sample lies 0.01 s earlier, hence 7.9 m
    // less.
    const struct {
        double t;
        float distance;
    } samples[] = {{7.0, 0.0f}, {10.0, 45.0f}, {13.0, 225.0f}, {19.99, 3305.0f - 7.9f}};
    for (const auto& s : samples) {
        FrameAt(s.t);
        EXPECT_NEAR(launched(), s.distance, 0.05f) << s.t;
    }
    for (const double bound : {7.0, 10.0, 13.0}) {
        FrameAt(bound - 0.01);
        const float before = launched();
        FrameAt(bound + 0.01);
        EXPECT_LT(launched() - before, 0.02f * 90.0f + 0.01f) << bound;
    }
    // With no acceleration in the row, the departure's first frame leaves the 790 m/s from the end
    // of the launch unchanged.
    objects.SetBodyParams(3, {.x = 0.0f, .y = 5000.0f * 3.6f, .z = 0.0f, .a = 1.0f});
    FrameAt(20.0);
    EXPECT_EQ(State(shuttle), ShuttleSpaceDeparture);
    EXPECT_NEAR(shuttle.localVelocity.y, 790.0f, 0.01f);
}

TEST_F(ShuttleSpaceTest, TheDepartureTurnsAtATenthOfTheAutopilotRateAndReentersShortOfThePoint) {
    PlayerObject& shuttle = Flyer(kShuttle);
    Frame();
    Enter(shuttle, ShuttleSpaceDeparture);
    shuttle.pose.rotation = tagQN_QUATERNION{};
    Frame();
    // The far point lies ahead and to the right: the turn per frame is limited to 0.1 K dt (K = 1 rad/s).
    const float yaw = shuttle.pose.rotation.ToEuler().z;
    EXPECT_NEAR(std::fabs(yaw), 0.1f * kFrame, 1e-5f);

    // The expected point lies 40 km lower in x and 10 km higher: 39.75 becomes -0.25 km and 0.25
    // becomes 10.25 km. The negative x shows that the origin is rounded down, to -1 with 750 m
    // left over, and not towards zero.
    Records().reentry.position = {39.75f, 5.5f, 0.25f};
    Records().reentry.angles = {0.0f, 0.0f, 90.0f * kDegree};
    GetGameState()->areaNumber = 1;
    shuttle.localVelocity = {};  // the flight step then leaves the placement as it is
    Frame();
    EXPECT_EQ(State(shuttle), ShuttleReentryStart);
    EXPECT_EQ(GetGameState()->worldOrigin, (tagQN_L3DVECTOR{-1, 5, 0}));
    EXPECT_NEAR(shuttle.pose.translation.x, 750.0f, 0.01f);
    EXPECT_NEAR(shuttle.pose.translation.y, 500.0f, 0.01f);
    EXPECT_NEAR(shuttle.pose.translation.z, 10250.0f, 0.01f) << "the height is carried in the position";
    EXPECT_EQ(Clock(), 0.0f);
}

}  // namespace
