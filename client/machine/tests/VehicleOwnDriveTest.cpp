// The own ground vehicle driving, braking, spinning, turning at the screen edge and turning by the cursor,
// frame-stepped with the manual clock.
#include <cmath>
#include <string>
#include <vector>

#include "client/machine/MachineMovement.h"
#include "client/machine/tests/VehicleFixture.h"
#include "client/player/HumanInput.h"

namespace vehicletest {
namespace {

using Held = std::vector<std::uint32_t>;

// The speed is set by hand after the drive has started. At 10 / 60 a frame, 5 is used up in 30
// frames, and the tolerance of one and a half frames accepts 29 to 31.
TEST_F(VehicleTest, ReleasedAtFiveItCoastsToAStandInHalfASecond) {
    PlayerObject& player = Vehicle();
    Frame(1, {Move_Front});
    ASSERT_EQ(State(player), VehicleOwnDrive);
    player.localVelocity.y = 5.0f;
    int frames = 0;
    // The limit of 100 frames turns a vehicle that does not stop into a failed check instead of an
    // endless loop.
    while (State(player) == VehicleOwnDrive && frames < 100) {
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames * kFrame, 0.5f, 1.5f * kFrame) << "A = 10 takes 5 down to 0 in 0.5 s";
    EXPECT_EQ(player.localVelocity.y, 0.0f);
    EXPECT_EQ(State(player), VehicleOwnStand);
    Frame();
    EXPECT_EQ(Motion(player), 82);
}

// One driving frame from the speed with the actions held: A = 10, S = 20, M = 5, C = 10 (a = 1/6 a frame).
TEST_F(VehicleTest, TheDrivingSpeedFollowsTheMoveActions) {
    struct Case {
        const char* what;
        Held held;
        // Signed speeds along the vehicle's own y: positive drives forward, negative reverses.
        // Against the current direction the change is 3 x 10 / 60 = 0.5 a frame, otherwise 1/6. In
        // reverse the limits are halved, to 5 for cruising and 10 with Accel.
        float from, to;
    } const cases[] = {
        {"forward while still reversing: 3 A", {Move_Front}, -3.0f, -2.5f},
        {"forward toward the cruise speed", {Move_Front}, 8.0f, 8.0f + 1.0f / 6},
        {"forward down to the cruise speed", {Move_Front}, 12.0f, 12.0f - 1.0f / 6},
        {"forward with Accel: never below M", {Move_Front, Accel}, 4.0f, 5.0f},
        {"forward with Accel toward S", {Move_Front, Accel}, 10.0f, 10.0f + 1.0f / 6},
        {"forward with Accel above S", {Move_Front, Accel}, 25.0f, 25.0f - 1.0f / 6},
        {"back while still driving: 3 A", {Move_Back}, 30.0f, 29.5f},
        {"back at 60 brakes within the drive", {Move_Back}, 60.0f, 59.5f},
        {"back toward half the cruise speed", {Move_Back}, -2.0f, -2.0f - 1.0f / 6},
        {"back up to half the cruise speed", {Move_Back}, -6.0f, -6.0f + 1.0f / 6},
        {"back with Accel: at least M", {Move_Back, Accel}, 0.0f, -5.0f},
        {"back with Accel beyond half of S", {Move_Back, Accel}, -12.0f, -12.0f + 1.0f / 6},
        {"both coast", {Move_Front, Move_Back}, 3.0f, 3.0f - 1.0f / 6},
        {"neither coasts", {}, -3.0f, -3.0f + 1.0f / 6},
    };
    for (const Case& c : cases) {
        PlayerObject& player = Vehicle();
        Enter(player, VehicleOwnDrive);
        // The sideways 1.0 is there to be removed: a driving frame leaves no x velocity, whatever
        // is held.
        player.localVelocity = {1.0f, c.from, 0.0f};
        Frame(1, c.held);
        EXPECT_NEAR(player.localVelocity.y, c.to, 1e-4f) << c.what;
        EXPECT_EQ(player.localVelocity.x, 0.0f) << c.what;
        EXPECT_EQ(State(player), VehicleOwnDrive) << c.what;
        ClearPlayers();
    }
}

// M is raised to 30 while S stays 20. Being above S, the speed would lose 1/6 a frame, and the
// floor lifts it back to 30 each time; in the other order it would end at 20.
TEST_F(VehicleTest, WithMAboveSTheSpeedSettlesAtM) {
    SetBody(30.0f);
    PlayerObject& player = Vehicle();
    Enter(player, VehicleOwnDrive);
    Frame(60, {Move_Front, Accel});
    EXPECT_NEAR(player.localVelocity.y, 30.0f, 1e-4f) << "the floor comes after the cap";
}

// 61 lies just over the limit; the table above shows that exactly 60 still brakes within the
// drive. The brake takes 50 / 60 a frame, so 61 needs 38 frames to pass 30 and ends near 29.33,
// which is why the final speed is expected between 29 and 30.
TEST_F(VehicleTest, BackAboveSixtyBrakesHardUntilThirty) {
    PlayerObject& player = Vehicle();
    Enter(player, VehicleOwnDrive);
    player.localVelocity.y = 61.0f;
    Frame(1, {Move_Back});
    EXPECT_EQ(State(player), VehicleOwnBrake);
    EXPECT_EQ(player.localVelocity.y, 61.0f) << "nothing else happens in the frame that starts the brake";
    Frame(1, {Move_Back});
    EXPECT_NEAR(player.localVelocity.y, 61.0f - 50.0f / 60, 1e-4f);
    EXPECT_TRUE(UntilMotion(player, 96));
    ASSERT_TRUE(UntilMotion(player, 82));
    EXPECT_LE(player.localVelocity.y, 30.0f);
    EXPECT_GT(player.localVelocity.y, 29.0f) << "the brake leaves the speed where it ends";
    // Standing at that speed it would glide on for ever: it coasts down to a stand instead.
    Frame();
    EXPECT_EQ(State(player), VehicleOwnDrive);
    // Coasting from about 29.33 at 1/6 a frame takes 176 frames, so 185 leave a small margin.
    Frame(185);
    EXPECT_EQ(player.localVelocity.y, 0.0f);
    EXPECT_EQ(State(player), VehicleOwnStand);
}

// The speed changes by 1/6 in each of three frames, two stepped here and one within PlaybackSpeed,
// so 8 becomes 8.5 and -4 becomes -4.5 before it is divided by the reference.
TEST_F(VehicleTest, DriveMotionsPlayAtTheSpeedOverTheirReferenceAndMoveByVelocity) {
    struct Case {
        const char* what;
        Held held;
        float speed;
        std::int32_t motion;
        // With a reference of 0 there is nothing to divide by, and the motion plays at its normal
        // speed of 1.
        float backReference, playback;
    } const cases[] = {
        {"forward", {Move_Front}, 8.0f, 84, kBackwardReference, (8.0f + 3.0f / 6) / kForwardReference},
        {"reverse plays forward",
         {Move_Back},
         -4.0f,
         94,
         kBackwardReference,
         (4.0f + 3.0f / 6) / kBackwardReference},
        {"a reference speed of 0 is skipped", {Move_Back}, -4.0f, 94, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        vehicleSet.gaitSpeeds[2] = c.backReference;
        // The set has to be rewritten before Vehicle() builds the vehicle from it, or the case
        // would run with the previous reference.
        files.AddFile("resource/OBJECT/vehicle.set", testsupport::WriteModelSet(vehicleSet));
        PlayerObject& player = Vehicle();
        Enter(player, VehicleOwnDrive);
        player.localVelocity.y = c.speed;
        Frame(2, c.held);
        EXPECT_EQ(Motion(player), c.motion) << c.what;
        const tagQN_3DVECTOR before = player.pose.translation;
        EXPECT_NEAR(PlaybackSpeed(player, c.held), c.playback, 0.02f) << c.what;
        // PlaybackSpeed steps the frame that is measured here. The heading is 0, so the local y
        // velocity is also the world's y.
        EXPECT_NEAR(player.pose.translation.y - before.y, player.localVelocity.y * kFrame, 1e-3f)
            << c.what << ": the drive moves by its velocity alone";
        ClearPlayers();
    }
}

// The offset counts with its sign for the direction of the spin, not by its size: a left spin with
// the cursor at -0.5 gets the minimum of 0.3, not 0.5.
TEST_F(VehicleTest, ASpinPlaysAtTheCursorOffsetButNeverBelowPointThree) {
    struct Case {
        std::uint32_t action;
        float z;
        std::int32_t motion;
        float speed;
    } const cases[] = {
        {Steer_Right, -0.9f, 91, 0.9f},
        {Steer_Right, -0.1f, 91, 0.3f},
        {Steer_Left, 0.6f, 92, 0.6f},
        {Steer_Left, -0.5f, 92, 0.3f},
    };
    for (const Case& c : cases) {
        PlayerObject& player = Vehicle();
        Frame(1, {c.action});
        ASSERT_EQ(State(player), VehicleOwnSpinTurn);
        Frame(2, {c.action}, {0, 0, c.z});
        EXPECT_EQ(Motion(player), c.motion) << c.z;
        EXPECT_NEAR(PlaybackSpeed(player, {c.action}, {0, 0, c.z}), c.speed, 1e-3f) << c.z;
        Frame(1);
        EXPECT_EQ(State(player), VehicleOwnStand) << "released, the spin stands";
        // The released spin ended in a stand, so it is started again before the move action
        // interrupts it.
        Frame(1, {c.action});
        Frame(1, {c.action, Move_Front});
        EXPECT_EQ(State(player), VehicleOwnDrive) << "a move action drives out of the spin";
        ClearPlayers();
    }
}

// The first case holds both sides and expects 88, so the right edge goes before the left one. Top
// and bottom share the motion for turning about.
TEST_F(VehicleTest, AnEdgeTurnPlaysItsMotionAndTurnsByItsRoot) {
    struct Case {
        Held held;
        std::int32_t motion;
    } const cases[] = {
        {{Edge_Any, Edge_Right, Edge_Left}, 88},
        {{Edge_Any, Edge_Left}, 89},
        {{Edge_Any, Edge_Bottom}, 90},
        {{Edge_Any, Edge_Top}, 90},
    };
    for (const Case& c : cases) {
        PlayerObject& player = Vehicle();
        Frame(1, c.held);
        EXPECT_EQ(State(player), VehicleOwnEdgeTurn) << c.motion;
        // The state changes in the frame of the input, the motion in the next one, here with
        // nothing held any more.
        Frame(1);
        EXPECT_EQ(Motion(player), c.motion);
        ClearPlayers();
    }
    PlayerObject& player = Vehicle();
    Frame(1, {Edge_Right});
    EXPECT_EQ(State(player), VehicleOwnStand) << "an edge action needs Edge_Any";
    Frame(1, {Edge_Any, Edge_Right});
    ASSERT_TRUE(UntilMotion(player, 82));
    Frame();
    EXPECT_EQ(State(player), VehicleOwnStand);
    EXPECT_NEAR(player.pose.rotation.ToEuler().z, -1.5707963f, 0.06f)
        << "a quarter turn right from the motion";
}

// Standing multiplies the turn rate by R as well; driving leaves it out, so the same cursor offset
// gives a different rate. The x and y of the steering are filled to show that they have no
// influence.
TEST_F(VehicleTest, TheCursorTurnsTheVehicleByTheModelsTurnFactor) {
    struct Case {
        const char* what;
        Held held;
        float z, yawRate;
    } const cases[] = {
        {"standing: z x G x L x R", {Mouse_Steer}, 0.4f, 0.4f * kTurnFactor * kR},
        {"driving: without R", {Mouse_Steer, Move_Front}, 0.4f, 0.4f * kTurnFactor},
        {"without Mouse_Steer", {}, 0.4f, 0.0f},
    };
    for (const Case& c : cases) {
        PlayerObject& player = Vehicle();
        Frame(2, c.held, {0.3f, 0.2f, c.z});
        // Measured over the third frame, when the driving case has already left the stand.
        const float before = player.pose.rotation.ToEuler().z;
        Frame(1, c.held, {0.3f, 0.2f, c.z});
        const tagQN_3DVECTOR e = player.pose.rotation.ToEuler();
        EXPECT_NEAR(e.z - before, c.yawRate * kFrame, 1e-5f) << c.what;
        EXPECT_NEAR(e.x, 0.0f, 1e-6f) << c.what << ": the steering's x and y turn nothing";
        EXPECT_NEAR(e.y, 0.0f, 1e-6f) << c.what;
        ClearPlayers();
    }
}

// The tilt of 0.3 about x has ten seconds to vanish, and an up.z over 0.9999 means less than one
// degree is left. The yaw of 0.5 must come through the levelling.
TEST_F(VehicleTest, OnTheGroundATippedVehicleLevelsItself) {
    PlayerObject& player = Vehicle();
    player.pose.rotation = tagQN_QUATERNION::FromEuler({0.3f, 0.0f, 0.5f});
    Frame(600);
    const tagQN_3DVECTOR up = player.pose.rotation.Rotate({0, 0, 1});
    EXPECT_GT(up.z, 0.9999f);
    EXPECT_NEAR(player.pose.rotation.ToEuler().z, 0.5f, 0.05f) << "the heading stays";
}

TEST_F(VehicleTest, InstallingTheSetTakesTheCameraAndTheAbsoluteHeight) {
    GetGameState()->worldOrigin.z = 3;
    PlayerObject& player = Vehicle(true, {20, 20, 5});
    // One unit of the world origin's height counts 1000, so 3 and 5 become 3 x 1000 + 5. The
    // origin is then zeroed, otherwise the height would be counted twice.
    EXPECT_EQ(player.pose.translation.z, 3005.0f);
    EXPECT_EQ(GetGameState()->worldOrigin.z, 0);
    EXPECT_EQ(view.calls, std::vector<std::string>{"camera 10 30 18 preset 2"});
    EXPECT_EQ(Control(player, 0), VehicleOwnStatusDispatch);
    EXPECT_EQ(Control(player, 3), VehicleOwnTurnAndLevel);
    EXPECT_EQ(Control(player, 4), OwnMachineApplyMotion);
    EXPECT_EQ(Weapon(player), VehicleWeaponIdle);
    EXPECT_EQ(State(player), VehicleOwnStand);
    EXPECT_EQ(player.machineModel->GetMotionSlotCount(), 5u) << "slot 0 and the entries 7, 8, 9 and 13";
    EXPECT_EQ(Motion(player), 82);

    ClearPlayers();
    GetGameState()->areaNumber = GameState::kFirstSpaceArea;
    // Set again because the first installation zeroed it. The area has to change before Vehicle(),
    // since the installation decides between ground and space.
    GetGameState()->worldOrigin.z = 3;
    PlayerObject& spaced = Vehicle(true, {20, 20, 5});
    EXPECT_EQ(spaced.pose.translation.z, 5.0f) << "no absolute height in space";
    EXPECT_EQ(Motion(spaced), 0);
    Frame(5, {Move_Front, Steer_Right});
    EXPECT_EQ(State(spaced), VehicleOwnStand) << "in space the vehicle does not drive";
}

}  // namespace
}  // namespace vehicletest
