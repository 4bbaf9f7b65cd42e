// Other players' ground vehicles following the server pose, their motions, sequences and attacks,
// frame-stepped with the manual clock.
#include <cmath>
#include <vector>

#include "client/machine/tests/VehicleFixture.h"
#include "client/player/LockOnList.h"
#include "client/player/tests/ServerCircle.h"

namespace vehicletest {
namespace {

// Puts another player's vehicle into the world, changes its server pose, status bits, attack
// target or cached action, and checks what the following frames make of it. Other() spends one
// frame before a test changes anything, so events meet a vehicle that already stands. Frame order
// matters from then on: a routine and its motion can change a frame apart, which is why several
// checks step one more Frame() after UntilMotion. Loops over cases end with ClearPlayers() so that
// no case inherits the previous vehicle, while the static aimedAt survives and has to be emptied
// by hand.
constexpr float kDegree = 0.017453293f;

class OtherVehicleTest : public VehicleTest {
  protected:
    OtherVehicleTest() {
        FlyerCombatCalls& combat = GetFlyerCombatCalls();
        combat.weaponValueSecond = [](const PlayerObject&, std::int32_t) { return 0.1f; };
        combat.playMuzzleEffects = [](const PlayerObject&, const tagQN_3DQST* target) {
            // A null target is recorded as {-1, -1, -1}, which no case uses as a real position, so
            // a shot without a target still counts as a shot and can be told from an aimed one.
            aimedAt.push_back(target ? target->translation : tagQN_3DVECTOR{-1, -1, -1});
        };
        combat.targetAimPoint = [](const LockOnEntry& entry, tagQN_3DQST& out) {
            // ObjectId() is tested before it is dereferenced, since an entry may carry none. Any
            // id but kItem gets no aim point, so the position below proves that the attack asked
            // for this very item.
            if (!entry.ObjectId() || *entry.ObjectId() != kItem) return false;
            out.translation = {30, 20, 0};
            return true;
        };
        // The list is static and outlives the fixture object of the previous test.
        aimedAt.clear();
    }
    // Another player's vehicle, standing after its first frame (which applies its looks).
    PlayerObject& Other(const tagQN_3DVECTOR& position = kGroundCentre) {
        PlayerObject& player = Vehicle(false, position);
        Frame();
        return player;
    }
    static constexpr std::uint64_t kItem = 0x500000001ull;
    // Static because the stub that fills it is a lambda without captures.
    static inline std::vector<tagQN_3DVECTOR> aimedAt;
};

TEST_F(OtherVehicleTest, AServerPoseWithoutATimeIsReachedInAFrameAndNeverPassed) {
    PlayerObject& player = Other();
    player.serverPose.translation = kGroundCentre + tagQN_3DVECTOR{0.3f, 0, 0};
    // A duration of 0 cannot be divided by, and the frame replaces it with 0.016. The speed is
    // then 0.3 / 0.016 = 18.75 a second, which would cover 0.3125 in 1/60 s, so the step has to be
    // cut to the 0.3 that is left.
    player.interpDuration = 0.0f;
    Frame();
    EXPECT_EQ(player.interpDuration, 0.016f);
    EXPECT_EQ(player.pose.translation, player.serverPose.translation) << "0.3 / 0.016 a second stops there";
    // The durations lie well above, just above and below one frame of about 0.0167 s; with the
    // last one an uncapped step would overshoot many times over.
    for (const float duration : {0.5f, 0.02f, 0.001f}) {
        player.serverPose.translation = player.pose.translation + tagQN_3DVECTOR{0.2f, -0.1f, 0};
        player.interpDuration = duration;
        float last = 1.0f;
        for (int i = 0; i < 40; ++i) {
            Frame();
            const tagQN_3DVECTOR gap = player.serverPose.translation - player.pose.translation;
            const float left = std::sqrt(gap.Dot(gap));
            EXPECT_LE(left, last + 1e-6f) << duration;
            // The shrinking distance alone would miss a small overshoot, so the sign of x is
            // checked too: the offset is +0.2, and a negative gap means the vehicle went past.
            EXPECT_GE(gap.x, -1e-5f) << duration << ": never past the server position";
            last = left;
        }
    }
}

TEST_F(OtherVehicleTest, AVehicleOnACircleKeepsFollowingTheServersPosesPastAHeadingOf180Degrees) {
    servercircle::ExpectFollowsTheCirclePastAHeadingOf180Degrees(Other(), kGroundCentre, kFrame,
                                                                 [&](int frames) { Frame(frames); });
}

// A gap of 0.4 is too short to start the drive, yet the position is still interpolated. The 60
// frames are one second, twice the duration, and the stand motion has to hold in each of them.
TEST_F(OtherVehicleTest, CloserThanHalfAUnitItStandsYetSlidesThere) {
    PlayerObject& player = Other();
    player.serverPose.translation = kGroundCentre + tagQN_3DVECTOR{0, 0.4f, 0};
    player.interpDuration = 0.5f;
    for (int i = 0; i < 60; ++i) {
        Frame();
        EXPECT_EQ(State(player), VehicleOtherStand);
        EXPECT_EQ(Motion(player), 82);
    }
    EXPECT_GT(player.pose.translation.y, kGroundCentre.y + 0.3f) << "slid most of the way";
    EXPECT_LE(player.pose.translation.y, kGroundCentre.y + 0.4f);
}

// Positive headings turn left, negative ones right. The cases bracket the limits: 20 degrees plays
// no turn, 45 plays a spin motion while the state stays standing, 100 enters the edge turn, and
// 160 takes the motion for turning about.
TEST_F(OtherVehicleTest, TheHeadingToTheServerRotationChoosesTheTurn) {
    struct Case {
        float degrees;
        std::int32_t motion;
        PlayerRoutine state;
    } const cases[] = {
        {100, 89, VehicleOtherEdgeTurn}, {-100, 88, VehicleOtherEdgeTurn}, {160, 90, VehicleOtherEdgeTurn},
        {-45, 91, VehicleOtherStand},    {45, 92, VehicleOtherStand},      {20, 82, VehicleOtherStand},
        {1, 82, VehicleOtherStand},
    };
    for (const Case& c : cases) {
        PlayerObject& player = Other();
        player.serverPose.rotation = Heading(c.degrees * kDegree);
        player.interpDuration = 0.5f;
        Frame(2);
        EXPECT_EQ(Motion(player), c.motion) << c.degrees;
        EXPECT_EQ(State(player), c.state) << c.degrees;
        ClearPlayers();
    }
}

TEST_F(OtherVehicleTest, ABigTurnFollowsItsMotionBackToStanding) {
    PlayerObject& player = Other();
    player.serverPose.rotation = Heading(-90 * kDegree);
    player.interpDuration = 0.5f;
    Frame(2);
    ASSERT_EQ(State(player), VehicleOtherEdgeTurn);
    // The motion returns to standing first; the state routine is checked after one more frame.
    ASSERT_TRUE(UntilMotion(player, 82, {}, 40));
    Frame();
    EXPECT_EQ(State(player), VehicleOtherStand);
    EXPECT_NEAR(player.pose.rotation.ToEuler().z, -1.5707963f, 0.08f) << "turned by the motion";
}

TEST_F(OtherVehicleTest, TheTurnTakesAtMostTheWholeTurnInAFrame) {
    PlayerObject& player = Other();
    const tagQN_QUATERNION server = Heading(8 * kDegree);
    player.serverPose.rotation = server;
    // 0.004 s is shorter than a frame, so the share of the turn would be (1/60) / 0.004, about
    // 4.2, and 8 degrees would become 33 without a limit of 1.
    player.interpDuration = 0.004f;
    Frame();
    EXPECT_NEAR(player.pose.rotation.ToEuler().z, 8 * kDegree, 1e-4f) << "no overshoot";
    player.interpDuration = 1.0f;
    // The vehicle already has the server's heading here, so it is set back to give the second half
    // a turn to measure: 8 degrees x 1/60, about 0.13 degrees.
    player.pose.rotation = {};
    Frame();
    EXPECT_NEAR(player.pose.rotation.ToEuler().z, 8 * kDegree * kFrame, 1e-4f) << "unchanged below 1";
}

// The speed is the gap divided by the duration of 2 s, and the playback speed is that over the
// reference of the motion. The negative reference of the second case makes motion 94 run
// backwards, so its slot time falls.
TEST_F(OtherVehicleTest, AFollowAheadDrivesForwardAndOneBehindReversesBackwards) {
    struct Case {
        float y;
        std::int32_t motion;
        float reference;
    } const cases[] = {{6.0f, 84, kForwardReference}, {-6.0f, 94, -kBackwardReference}};
    for (const Case& c : cases) {
        PlayerObject& player = Other();
        player.serverPose.translation = kGroundCentre + tagQN_3DVECTOR{0, c.y, 0};
        player.interpDuration = 2.0f;
        Frame(3);
        EXPECT_EQ(State(player), VehicleOtherDrive) << c.y;
        EXPECT_EQ(Motion(player), c.motion) << c.y;
        Frame(10);
        // Taken before the frame, because the frame derives its speed from the gap it starts with.
        const tagQN_3DVECTOR gap = player.serverPose.translation - player.pose.translation;
        const float before = SlotTime(player);
        Frame();
        const float speed = std::sqrt(gap.Dot(gap)) / 2.0f;
        EXPECT_NEAR(SlotTime(player) - before, speed / c.reference, 0.02f) << c.y << ": the playback speed";
        // At gap / 2 a second the approach slows as it closes in: from 6 to 0.5 takes 2 x ln 12,
        // about 5 s or 298 frames, hence the generous 400.
        EXPECT_TRUE(UntilMotion(player, 82, {}, 400)) << "within half a unit it stands";
        EXPECT_EQ(State(player), VehicleOtherStand);
        ClearPlayers();
    }
}

// Classes 15 and 18 skip the death state: the blast and the hiding come in the frame that takes
// the event. Class 1 enters VehicleOtherDeath and is still drawn after that frame.
TEST_F(OtherVehicleTest, ServerCharactersAndBossesExplodeAtOnce) {
    struct Case {
        std::int32_t playerClass;
        bool atOnce;
    } const cases[] = {{15, true}, {18, true}, {1, false}};
    for (const Case& c : cases) {
        // Count() sums over the recorded calls, so an explosion of an earlier case would be
        // counted again.
        view.calls.clear();
        PlayerObject& player = Other();
        player.playerClass = c.playerClass;
        PlayerObject::AddStatus(&player, 0, PlayerObject::kDeath);
        Frame();
        EXPECT_EQ(view.Count("explosion"), c.atOnce ? 1u : 0u) << c.playerClass;
        EXPECT_EQ(player.machineModel->RenderMode(), c.atOnce ? 0 : 1) << c.playerClass;
        EXPECT_EQ(State(player) == VehicleOtherDeath, !c.atOnce) << c.playerClass;
        EXPECT_EQ(player.sequenceMask, 1u) << c.playerClass;
        ClearPlayers();
    }
    PlayerObject& player = Other();
    // The calls are not cleared here. The single explosion expected below relies on the last case
    // of the loop having none.
    PlayerObject::AddStatus(&player, 0, PlayerObject::kDeathDown);
    Frame(100);
    EXPECT_EQ(view.Count("explosion"), 1u) << "after 1.6 s";
    EXPECT_EQ(Control(player, 0), nullptr) << "the raised CHANGEVEHICLE changed the form";
}

// Three frames in a fixed order: the first takes the event and sets the mask, the second raises
// CHANGEVEHICLE and empties the mask, the third acts on it and gives up the control routine.
TEST_F(OtherVehicleTest, TheGetOffEndsByItselfWithChangeVehicle) {
    PlayerObject& player = Other();
    PlayerObject::AddStatus(&player, 0, PlayerObject::kGetOffOk);
    Frame();
    EXPECT_EQ(State(player), VehicleOtherGetOff);
    EXPECT_EQ(player.sequenceMask, 0x301u);
    Frame();
    EXPECT_NE(player.status & PlayerObject::kChangeVehicle, 0u);
    EXPECT_EQ(player.sequenceMask, 0u);
    EXPECT_EQ(Motion(player), 161);
    Frame();
    EXPECT_EQ(Control(player, 0), nullptr);
}

TEST_F(OtherVehicleTest, BoardingFollowsItsMotionAndStands) {
    PlayerObject& player = Other();
    PlayerObject::AddStatus(&player, 0, PlayerObject::kRideOk);
    Frame(2);
    EXPECT_EQ(Motion(player), 163);
    ASSERT_TRUE(UntilMotion(player, 82, {}, 20));
    Frame();
    EXPECT_EQ(State(player), VehicleOtherStand);
    EXPECT_EQ(player.sequenceMask, 0u);
    PlayerObject::AddStatus(&player, 0, PlayerObject::kRide);
    Frame();
    EXPECT_EQ(Control(player, 0), nullptr) << "RIDE changes the form";
}

TEST_F(OtherVehicleTest, HitsShowWithoutTheCameraAndWaitForARunningSequence) {
    PlayerObject& player = Other();
    PlayerObject::AddStatus(&player, 0, PlayerObject::kDamageCritical);
    // Sets bits 20 and 22. The own vehicle's dispatch clears bits 20 to 23, so this pins down the
    // difference between the two.
    player.status |= 0x00500000u;
    Frame();
    EXPECT_EQ(view.Count("critical"), 1u);
    EXPECT_EQ(view.Count("shake"), 0u) << "another player's hit moves no camera";
    EXPECT_EQ(player.status & PlayerObject::kDamageCritical, 0u);
    EXPECT_EQ(player.status & 0x00F00000u, 0x00500000u) << "bits 20-23 are left alone";
    PlayerObject::AddStatus(&player, 0, PlayerObject::kGetOffOk);
    Frame();
    PlayerObject::AddStatus(&player, 0, PlayerObject::kDamageCritical);
    // The own vehicle ends its get-off on this event; here the bit has to stay pending.
    PlayerObject::AddStatus(&player, 0, PlayerObject::kWaitCancel);
    Frame();
    EXPECT_EQ(view.Count("critical"), 1u) << "not while the get-off's first frame waits";
    EXPECT_NE(player.status & PlayerObject::kWaitCancel, 0u) << "only death interrupts its get-off";
}

// The cached action drives both ends: 1 starts the dig, which reaches its loop motion 134, and 0
// lets it run out to standing. The weapon routine does nothing meanwhile.
TEST_F(OtherVehicleTest, AnOtherExcavationKeepsItsVelocity) {
    PlayerObject& player = Other();
    CacheAction(player, 1);
    ASSERT_TRUE(UntilMotion(player, 134, {}, 40));
    EXPECT_EQ(State(player), VehicleOtherExcavate);
    EXPECT_EQ(Weapon(player), DoNothing);
    CacheAction(player, 0);
    ASSERT_TRUE(UntilMotion(player, 82, {}, 80));
    Frame();
    EXPECT_EQ(State(player), VehicleOtherStand);
}

// The target 0xFFFFFFFF refers to attackTargetItem, other values to a player. The item is set in
// each case, so the one with 0x77 also shows that an unknown player does not fall back to the
// item.
TEST_F(OtherVehicleTest, AnAttackRaisesFiresAtItsTargetTurningTowardItAndLowers) {
    struct Case {
        const char* what;
        std::uint32_t target;
        tagQN_3DVECTOR aimed;
    } const cases[] = {
        {"a world item", 0xFFFFFFFF, {30, 20, 0}},
        {"a player", 0x11, {20, 30, 0}},
        {"a player out of sight", 0x77, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        aimedAt.clear();
        // Stands straight ahead of the attacker and is the player that target 0x11 has to find.
        PlayerObject& own = Vehicle(true, {20, 30, 0});
        PlayerObject& player = Other();
        player.attackTarget = c.target;
        player.attackTargetItem = kItem;
        PlayerObject::AddStatus(&player, 0, PlayerObject::kAttack);
        Frame();
        EXPECT_EQ(Weapon(player), VehicleOtherAttack) << c.what << ": started in the frame of the event";
        EXPECT_EQ(Motion(player, 4), 133) << c.what;
        // Stepped by hand instead of with UntilMotion so that the heading is checked in each frame
        // of the raise.
        for (int i = 0; i < 40 && Motion(player, 4) != 134; ++i) {
            Frame();
            const float heading = player.pose.rotation.ToEuler().z;
            // The item lies a quarter turn to the right: the vehicle turns right toward it, never left.
            EXPECT_LE(heading, 0.01f) << c.what;
            EXPECT_GE(heading, -1.6f) << c.what;
        }
        ASSERT_EQ(Motion(player, 4), 134) << c.what;
        Frame();
        ASSERT_EQ(aimedAt.size(), 1u) << c.what;
        EXPECT_EQ(aimedAt[0], c.aimed) << c.what;
        EXPECT_EQ(Motion(player, 4), 135) << c.what;
        ASSERT_TRUE(UntilMotion(player, 136, {}, 20, 4)) << c.what;
        EXPECT_EQ(Weapon(player), VehicleOtherAttackEnd) << c.what;
        if (c.aimed.x >= 0.0f) {
            // A dot product of 0.99 allows about 8 degrees between the nose and the target. The
            // case without a target is left out, as its recorded position is a marker.
            const tagQN_3DVECTOR forward = player.pose.rotation.Rotate({0, 1, 0});
            const tagQN_3DVECTOR to = (c.aimed - player.pose.translation).Normalized();
            EXPECT_GT(forward.Dot(to), 0.99f) << c.what << ": turned toward the target";
        }
        ASSERT_TRUE(UntilMotion(player, 132, {}, 40, 4)) << c.what;
        Frame();
        EXPECT_EQ(Motion(player, 4), -1) << c.what;
        EXPECT_EQ(Weapon(player), DoNothing) << c.what;
        EXPECT_EQ(aimedAt.size(), 1u) << c.what << ": one shot";
        (void)own;
        ClearPlayers();
    }
}

}  // namespace
}  // namespace vehicletest
