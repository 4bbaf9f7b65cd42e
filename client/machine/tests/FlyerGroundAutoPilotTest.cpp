// The own flying machine's autopilot over a ground area: rise, climb, cruise with its altitude hold and
// braking, and the landing.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "client/machine/FlyerAutoFlight.h"
#include "client/machine/tests/FlyerFixture.h"
#include "client/world/GroundHeight.h"

namespace {

using namespace flyertest;

// The gravity of a frame, which the collision step adds to the vertical speed after the states set it.
constexpr float kFall = 9.8f * kFrame;

// Each of the seven components is tested, because a NaN in the rotation alone can leave the
// position finite in the frame where it arises.
bool Finite(const tagQN_3DQST& pose) {
    const tagQN_3DVECTOR& p = pose.translation;
    const tagQN_QUATERNION& q = pose.rotation;
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(q.x) &&
           std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Puts one machine under the autopilot and steps it frame by frame. Tests call Enter before
// Destination, because Destination measures from the machine's current position; a later Enter
// moves the machine but leaves the target where it was. Expected vertical speeds are lowered by
// kFall, since a Frame includes the collision step.
class FlyerGroundAutoPilotTest : public FlyerTest {
  protected:
    FlyerGroundAutoPilotTest() {
        flyer = &Flyer(kFlyer, kMayTaxi | kMayLiftOff, kStart);
        Frame();
        SetGround(0.0f);
    }
    // The height source is global and outlives the fixture, so without this reset a following test
    // would still get this test's ground.
    ~FlyerGroundAutoPilotTest() override { SetGroundHeightSource(nullptr); }

    // Ground of one height everywhere.
    static void SetGround(float height) {
        // The height is captured by value because the function is called in later frames, after
        // SetGround has returned.
        SetGroundHeightSource([height](float, float) { return std::optional<float>(height); });
    }
    // The destination at the offset from the machine's position, the autopilot running.
    void Destination(const tagQN_3DVECTOR& offset) {
        GameState& game = *GetGameState();
        // The flag keeps the flight running; once it is cleared, the next frame falls back to
        // FlyerOwnGroundCruise. A test of the start itself has to clear it again after this call.
        game.SetFlags(kFlyerAutoPilotFlag, 1);
        AutoPilotDestination& target = GetAutoPilotDestination(game);
        // A target is a cell and an offset. With the cell of the world origin, the offset can be
        // written in the same coordinates as the machine's pose.
        target.cell = game.worldOrigin;
        target.offset = flyer->pose.translation + offset;
    }
    // The machine at the height, level and heading +y, flying forward and up at the speeds, in the state.
    void Enter(PlayerRoutine state, float height, float forward = 0.0f, float up = 0.0f) {
        // x and y return to kStart, so the cases of a loop do not inherit the distance flown in
        // the case before.
        flyer->pose.translation = {kStart.x, kStart.y, height};
        flyer->pose.rotation = {};
        flyer->localVelocity = {0.0f, forward, up};
        // The model stands where the machine is, as each frame's collision step leaves it.
        flyer->machineModel->UpdateTransform(flyer->pose);
        // The call is qualified because this class's Enter hides the one of the base class, which
        // takes the machine as well.
        FlyerTest::Enter(*flyer, state);
    }
    bool Running() const { return GetGameState()->TestFlags(kFlyerAutoPilotFlag); }
    static float Heading(const PlayerObject& player) { return player.pose.rotation.ToEuler().z; }

    // Away from the fixture's square of flat ground, where only the test's ground answers.
    static constexpr tagQN_3DVECTOR kStart{500.0f, 20.0f, 0.0f};
    PlayerObject* flyer = nullptr;
};

TEST_F(FlyerGroundAutoPilotTest, TheCruiseHoldsItsHeightInABandAboveTheGround) {
    // Ground below 0 counts as 0, so -300 gives a cruising height of 700. The band is a tenth of
    // that height each way: 2700 - 270 = 2430 and 2700 + 270 = 2970. Inside it a climb of 5 loses
    // one step, while a sink of -5 goes to 0 at once. Outside it the speed moves one step toward
    // the band, but a climb already at 50 gains nothing more.
    struct Case {
        const char* what;
        float ground, height, up, expectedUp;
    };
    const float step = 12.0f * kFrame;
    // Over ground below 0 the cruising height is 700 (band 630 to 770); over a 2000 hill 2700 (band 2430
    // to 2970).
    const Case cases[] = {
        {"over low ground, in the band", -300.0f, 700.0f, 5.0f, 5.0f - step},
        {"over low ground, below the band", -300.0f, 620.0f, 0.0f, step},
        {"over the hill, a climb in the band is braked", 2000.0f, 2500.0f, 5.0f, 5.0f - step},
        {"over the hill, a sink in the band stops at once", 2000.0f, 2500.0f, -5.0f, 0.0f},
        {"over the hill, just inside the band's foot", 2000.0f, 2431.0f, 0.0f, 0.0f},
        {"over the hill, below the band", 2000.0f, 2429.0f, 0.0f, step},
        {"over the hill, above the band", 2000.0f, 2971.0f, 0.0f, -step},
        {"over the hill, at the climb's limit", 2000.0f, 2400.0f, 50.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SetGround(c.ground);
        Enter(FlyerAutoCruiseFly, c.height, 50.0f, c.up);
        // The target is so far ahead that neither braking nor arrival ends the cruise during the
        // frame.
        Destination({0.0f, 100000.0f, 0.0f});
        Frame();
        EXPECT_NEAR(flyer->localVelocity.z, c.expectedUp - kFall, 1e-4f) << c.what;
        EXPECT_EQ(State(*flyer), FlyerAutoCruiseFly) << c.what;
    }
}

// The limit is inclusive: 699 climbs on, 700 changes to the cruise in the same frame. Both cases
// start at rest, so at 699 the vertical speed is raised from 0 straight to T, while at 700 just
// the frame's gravity is left.
TEST_F(FlyerGroundAutoPilotTest, TheClimbEndsAtTheCruisingHeight) {
    struct Case {
        const char* what;
        float ground, height;
        PlayerRoutine next;
    };
    const Case cases[] = {
        {"below 700 over low ground", -300.0f, 699.0f, FlyerAutoCruiseClimb},
        {"at 700 over low ground", -300.0f, 700.0f, FlyerAutoCruiseFly},
        {"below 2700 over the hill", 2000.0f, 2699.0f, FlyerAutoCruiseClimb},
        {"at 2700 over the hill", 2000.0f, 2700.0f, FlyerAutoCruiseFly},
    };
    for (const Case& c : cases) {
        SetGround(c.ground);
        Enter(FlyerAutoCruiseClimb, c.height, 0.0f, 0.0f);
        Destination({0.0f, 100000.0f, 0.0f});
        Frame();
        EXPECT_EQ(State(*flyer), c.next) << c.what;
        if (c.next == FlyerAutoCruiseClimb)
            EXPECT_NEAR(flyer->localVelocity.z, kT - kFall, 1e-4f) << c.what << ": never slower than T";
        else
            EXPECT_EQ(flyer->localVelocity, (tagQN_3DVECTOR{0.0f, 0.0f, -kFall})) << c.what;
    }
}

// Both targets lie about 30 degrees to the left: 900 gives (-450, 779.4) and 5000 gives (-2500,
// 4330). A left turn from +y makes the heading positive, so the near case must stay at exactly 0
// and the far one must rise above it.
TEST_F(FlyerGroundAutoPilotTest, WithinAThousandOfTheDestinationTheHeadingStays) {
    for (const float distance : {900.0f, 5000.0f}) {
        Enter(FlyerAutoCruiseFly, 700.0f, 50.0f);
        // Ahead and to the left.
        Destination({-distance * 0.5f, distance * 0.866f, 0.0f});
        Frame();
        if (distance < 1000.0f)
            EXPECT_FLOAT_EQ(Heading(*flyer), 0.0f) << distance;
        else
            EXPECT_GT(Heading(*flyer), 0.0f) << distance << ": it turns left toward the destination";
    }
}

// A target at 160 lies inside the 168.3 needed to brake from 100, so one frame takes off 3 * 10 *
// kFrame. At 5000 the same speed is kept, since it is already V.
TEST_F(FlyerGroundAutoPilotTest, TheCruiseSpeedsUpToVAndBrakesNearTheEndButNeverBelowT) {
    struct Case {
        const char* what;
        float forward, distance, expected;
    };
    // A 10, F 30: braking from 100 takes 1.01 x 100^2 / 60 = 168.3.
    const Case cases[] = {
        {"a slow machine is raised to T", 0.0f, 5000.0f, kT},
        {"far away it speeds up", 50.0f, 5000.0f, 50.0f + kA * kFrame},
        {"at V it stays", kV, 5000.0f, kV},
        {"within the braking distance it brakes at F", kV, 160.0f, kV - 3 * kA * kFrame},
        {"braking never goes below T", kT, 1.0f, kT},
    };
    for (const Case& c : cases) {
        Enter(FlyerAutoCruiseFly, 700.0f, c.forward);
        Destination({0.0f, c.distance, 0.0f});
        Frame();
        EXPECT_NEAR(flyer->localVelocity.y, c.expected, 1e-3f) << c.what;
    }
}

TEST_F(FlyerGroundAutoPilotTest, TheDestinationFallingBehindPutsTheMachineOnItAndTheDescentStarts) {
    Enter(FlyerAutoCruiseFly, 700.0f, 50.0f);
    // With the machine heading +y, an offset of y = -5 is behind it. Arrival is decided by that
    // and not by closeness: the target is still 30 to the side.
    Destination({30.0f, -5.0f, 0.0f});
    const tagQN_3DVECTOR destination = GetAutoPilotDestination(*GetGameState()).offset;
    Frame();
    EXPECT_EQ(State(*flyer), FlyerAutoCruiseLand);
    EXPECT_NEAR(flyer->pose.translation.x, destination.x, 1e-3f);
    EXPECT_NEAR(flyer->pose.translation.y, destination.y, 1e-3f);
    EXPECT_NEAR(flyer->pose.translation.z, 700.0f, 1e-3f) << "only the ground position is taken";
    EXPECT_EQ(flyer->localVelocity, (tagQN_3DVECTOR{0.0f, 0.0f, -kFall}));
}

TEST_F(FlyerGroundAutoPilotTest, TheLandingSinksToThreeAboveTheGroundAndEndsStanding) {
    Enter(FlyerAutoCruiseLand, 10.0f, 0.0f, 0.0f);
    // The target is the machine's own position, as it is after a cruise has put the machine on its
    // destination.
    Destination({0.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_NEAR(flyer->localVelocity.z, -12.0f * kFrame - kFall, 1e-4f) << "above 3 it sinks";
    EXPECT_TRUE(Running());
    ASSERT_TRUE(UntilState(*flyer, FlyerOwnGroundCruise, {}, 600)) << "the flight ends once standing";
    EXPECT_EQ(Motion(*flyer), 82);
    EXPECT_FALSE(Running());
}

// Each state first flies one frame with the flag set, so a flight under way is what gets ended.
// Forward is +y, so a return to an earlier position would show as a smaller y.
TEST_F(FlyerGroundAutoPilotTest, ClearingTheFlagEndsTheFlightTheNextFrameWhereTheMachineIs) {
    for (const PlayerRoutine state :
         {FlyerAutoCruiseStart, FlyerAutoCruiseClimb, FlyerAutoCruiseFly, FlyerAutoCruiseLand}) {
        Enter(state, 300.0f, 40.0f);
        Destination({0.0f, 5000.0f, 0.0f});
        Frame();
        const float y = flyer->pose.translation.y;
        GetGameState()->SetFlags(kFlyerAutoPilotFlag, 0);
        Frame();
        EXPECT_EQ(State(*flyer), FlyerOwnGroundCruise);
        EXPECT_GE(flyer->pose.translation.y, y) << "the position is not restored";
    }
}

TEST_F(FlyerGroundAutoPilotTest, ASecondStartChangesNothingButTheControlBits) {
    Enter(FlyerAutoCruiseFly, 700.0f, 50.0f);
    Destination({0.0f, 5000.0f, 0.0f});
    // Every bit is set beforehand so that the cleared ones show; the mask 0xF << 26 covers bits 26
    // to 29.
    flyer->controlBits = 0xFFFFFFFF;
    PlayerObject::AddStatus(flyer, 1, PlayerObject::kAutoCruiseMain);
    Frame();
    EXPECT_EQ(State(*flyer), FlyerAutoCruiseFly);
    EXPECT_EQ(flyer->controlBits & (0xFu << 26), 0u);
}

TEST_F(FlyerGroundAutoPilotTest, StartedOnTheGroundItRisesClimbsCruisesAndLandsAtTheDestination) {
    SetGround(-300.0f);
    flyer->pose.translation.z = -300.0f;
    flyer->machineModel->UpdateTransform(flyer->pose);
    // Within the origin's cell: the test world has no area to re-centre on.
    Destination({0.0f, 900.0f, 0.0f});
    // Destination has set the flag, but here the status bit has to start the flight. With the flag
    // left on, the check of Running() after the frame would prove nothing.
    GetGameState()->SetFlags(kFlyerAutoPilotFlag, 0);
    PlayerObject::AddStatus(flyer, 1, PlayerObject::kAutoCruiseMain);
    Frame();
    EXPECT_EQ(State(*flyer), FlyerAutoCruiseStart);
    EXPECT_TRUE(Running());
    // Each phase is reached with an ASSERT, because the checks after it make sense only from that
    // state on. The frame counts are upper limits, not expected durations.
    ASSERT_TRUE(UntilState(*flyer, FlyerAutoCruiseClimb, {}, 300));
    ASSERT_TRUE(UntilState(*flyer, FlyerAutoCruiseFly, {}, 6000));
    EXPECT_GE(flyer->pose.translation.z, 700.0f);
    ASSERT_TRUE(UntilState(*flyer, FlyerAutoCruiseLand, {}, 6000));
    EXPECT_NEAR(flyer->pose.translation.y, kStart.y + 900.0f, 1e-2f);
    ASSERT_TRUE(UntilState(*flyer, FlyerOwnGroundCruise, {}, 12000));
    EXPECT_FALSE(Running());
    EXPECT_TRUE(Finite(flyer->pose));
}

TEST_F(FlyerGroundAutoPilotTest, ADestinationStraightBelowOrAMachineThatCannotBrakeGivesNoNaN) {
    // Straight below: no direction to turn to.
    Enter(FlyerAutoCruiseStart, 300.0f);
    Destination({0.0f, 0.0f, -300.0f});
    // Turning a horizontal offset of length 0 into a direction would divide 0 by 0. Three frames
    // give a NaN the chance to spread from a speed or heading into the pose.
    Frame(3);
    EXPECT_TRUE(Finite(flyer->pose));
    // The earlier destination still applies: Enter puts the machine back at the same x and y, so
    // the target stays straight below.
    Enter(FlyerAutoCruiseClimb, 300.0f);
    Frame(3);
    EXPECT_TRUE(Finite(flyer->pose));
    // No acceleration, so no braking: at rest the braking distance is 0.
    objects.SetBodyParams(0, {.x = 0.0f, .y = kV * 3.6f, .z = kT * 3.6f, .a = 1.0f});
    Enter(FlyerAutoCruiseFly, 700.0f, 0.0f);
    Destination({0.0f, 5000.0f, 0.0f});
    Frame(3);
    EXPECT_TRUE(Finite(flyer->pose));
    EXPECT_TRUE(std::isfinite(flyer->localVelocity.y));
}

}  // namespace
