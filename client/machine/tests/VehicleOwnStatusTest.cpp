// The own ground vehicle's status dispatch and sequences, and its weapon, frame-stepped with the manual
// clock.
#include <string>
#include <vector>

#include "client/machine/tests/VehicleFixture.h"
#include "client/model/objdata/ControlInput.h"
#include "client/player/HumanInput.h"
#include "client/player/LockOnList.h"

namespace vehicletest {
namespace {

// The own vehicle standing after its first frame (which applies its looks).
class OwnVehicleTest : public VehicleTest {
  protected:
    PlayerObject& Standing() {
        PlayerObject& player = Vehicle();
        Frame();
        return player;
    }
};

// Both events are raised before the same frame and death goes first. The mask of the running
// sequence then holds RIDE_OK back without dropping it.
TEST_F(OwnVehicleTest, DeathWithRideOkKeepsRideOkMaskedWhileTheDestructionRuns) {
    PlayerObject& player = Standing();
    PlayerObject::AddStatus(&player, 0, PlayerObject::kDeath);
    PlayerObject::AddStatus(&player, 0, PlayerObject::kRideOk);
    Frame();
    EXPECT_EQ(State(player), VehicleOwnDeath);
    EXPECT_EQ(player.status & PlayerObject::kDeath, 0u);
    EXPECT_NE(player.status & PlayerObject::kRideOk, 0u) << "pending";
    EXPECT_EQ(player.sequenceMask, 1u) << "RIDE_OK is not let through";
    // With the frame above this makes 61 frames, about 1.02 s; the next 40 bring it to 1.68 s,
    // just past the blast.
    Frame(60);
    EXPECT_EQ(State(player), VehicleOwnDeath);
    EXPECT_EQ(view.Count("explosion"), 0u) << "1.6 s before the blast";
    Frame(40);
    EXPECT_EQ(view.Count("explosion"), 1u);
    EXPECT_EQ(player.machineModel->RenderMode(), 0) << "the destroyed vehicle is hidden";
    // With the destruction over, the pending RIDE_OK goes before the raised CHANGEVEHICLE.
    for (int i = 0; i < 30 && Control(player, 0); ++i) Frame();
    EXPECT_EQ(Control(player, 0), nullptr) << "the raised CHANGEVEHICLE gave the form up";
    EXPECT_EQ(player.status & (PlayerObject::kChangeVehicle | PlayerObject::kRideOk), 0u);
}

// The confirmation is raised one frame after the request, while the mask is still 0x305. That
// frame starts the motion and adds 0x2000 to the mask, and the frame after takes the event. The
// two steps must stay apart for the motion to be set first.
TEST_F(OwnVehicleTest, GetOffOkIsTakenFromTheSecondGetOffFrame) {
    PlayerObject& player = Standing();
    PlayerObject::AddStatus(&player, 0, PlayerObject::kGetOff);
    Frame();
    ASSERT_EQ(State(player), VehicleOwnGetOff);
    EXPECT_EQ(player.sequenceMask, 0x305u);
    PlayerObject::AddStatus(&player, 0, PlayerObject::kGetOffOk);
    Frame();
    EXPECT_NE(player.status & PlayerObject::kGetOffOk, 0u) << "waits in the first get-off frame";
    EXPECT_EQ(player.sequenceMask, 0x2305u);
    EXPECT_EQ(Motion(player), 161);
    Frame();
    EXPECT_EQ(player.status & PlayerObject::kGetOffOk, 0u);
    EXPECT_EQ(Control(player, 0), nullptr) << "the form change began";
}

// The same Move_Front that is ignored for three frames drives again after the cancel, which shows
// that the empty mask and the stand really give control back.
TEST_F(OwnVehicleTest, WaitCancelEndsTheGetOffStanding) {
    PlayerObject& player = Standing();
    PlayerObject::AddStatus(&player, 0, PlayerObject::kGetOff);
    Frame(3, {Move_Front});
    EXPECT_EQ(State(player), VehicleOwnGetOff) << "no input drives while getting off";
    PlayerObject::AddStatus(&player, 0, PlayerObject::kWaitCancel);
    Frame();
    EXPECT_EQ(State(player), VehicleOwnStand);
    EXPECT_EQ(player.sequenceMask, 0u);
    Frame(2, {Move_Front});
    EXPECT_EQ(State(player), VehicleOwnDrive);
}

TEST_F(OwnVehicleTest, BoardingPlaysItsMotionAndStandsAgain) {
    PlayerObject& player = Standing();
    PlayerObject::AddStatus(&player, 0, PlayerObject::kRideOk);
    Frame();
    EXPECT_EQ(State(player), VehicleOwnBoarding);
    Frame();
    EXPECT_EQ(Motion(player), 163);
    // Move_Front is held through the whole boarding and must not cut it short. It is released for
    // the last frame, so that the vehicle stands instead of driving off.
    ASSERT_TRUE(UntilMotion(player, 82, {Move_Front}, 20));
    Frame();
    EXPECT_EQ(State(player), VehicleOwnStand);
    EXPECT_EQ(player.sequenceMask, 0u);
}

// A handover over two frames: the first swaps the OK bit for MAIN and resets the ride mode from 3
// to 0, the second takes MAIN and creates the autopilot task. Checking for the task in between
// pins down that order.
TEST_F(OwnVehicleTest, AutoCruiseOkBecomesMainAndTheAutopilotComesTheFrameAfter) {
    PlayerObject& player = Standing();
    player.rideMode = 3;
    PlayerObject::AddStatus(&player, 0, PlayerObject::kAutoCruiseOk);
    Frame();
    EXPECT_EQ(player.status & PlayerObject::kAutoCruiseOk, 0u);
    EXPECT_NE(player.status & PlayerObject::kAutoCruiseMain, 0u);
    EXPECT_EQ(player.rideMode, 0);
    EXPECT_EQ(PlayerTaskTcb(u"VehicleTerraAutoPilot"), nullptr);
    Frame();
    EXPECT_EQ(player.status & PlayerObject::kAutoCruiseMain, 0u);
    EXPECT_NE(PlayerTaskTcb(u"VehicleTerraAutoPilot"), nullptr);
}

// The hit stays as a pending bit during the boarding and is neither shown nor lost.
TEST_F(OwnVehicleTest, DamageDuringASequenceShowsAfterIt) {
    PlayerObject& player = Standing();
    PlayerObject::AddStatus(&player, 0, PlayerObject::kRideOk);
    Frame();
    PlayerObject::AddStatus(&player, 0, PlayerObject::kDamageCritical);
    Frame(3);
    EXPECT_EQ(view.Count("critical"), 0u);
    EXPECT_NE(player.status & PlayerObject::kDamageCritical, 0u);
    ASSERT_TRUE(UntilMotion(player, 82, {}, 20));
    // Two frames, one for the boarding to end in a stand and one in which the hit can be taken.
    Frame(2);
    EXPECT_EQ(view.Count("critical"), 1u);
    EXPECT_EQ(view.Count("shake"), 1u) << "the own camera reacts to the hit";
    EXPECT_EQ(player.status & PlayerObject::kDamageCritical, 0u);
}

// The events fall into two tables, and a frame takes one from each. EQUIPBROKEN is raised before
// WAITCANCEL and still waits, so the order of the table decides, not the order of raising. EVADE
// goes before GESTURE in the same way.
TEST_F(OwnVehicleTest, TheFirstPendingEventOfEachTableIsHandledInAFrame) {
    PlayerObject& player = Standing();
    // Starts from a turn because a vehicle that already stood could not show that WAITCANCEL makes
    // it stand.
    Enter(player, VehicleOwnEdgeTurn);
    PlayerObject::AddStatus(&player, 0, PlayerObject::kEquipBroken);
    PlayerObject::AddStatus(&player, 0, PlayerObject::kWaitCancel);
    PlayerObject::AddStatus(&player, 0, PlayerObject::kEvade);
    PlayerObject::AddStatus(&player, 0, PlayerObject::kGesture);
    player.status |= 0x00300000u;
    Frame();
    EXPECT_EQ(player.status & PlayerObject::kWaitCancel, 0u);
    EXPECT_NE(player.status & PlayerObject::kEquipBroken, 0u) << "the next frame's";
    EXPECT_EQ(player.status & PlayerObject::kEvade, 0u);
    EXPECT_NE(player.status & PlayerObject::kGesture, 0u);
    EXPECT_EQ(player.status & 0x00F00000u, 0u) << "bits 20-23 are cleared";
    EXPECT_EQ(State(player), VehicleOwnStand) << "WAITCANCEL stands";
    Frame();
    EXPECT_EQ(player.status & (PlayerObject::kEquipBroken | PlayerObject::kGesture), 0u);
}

// Runs one dig through its motions: 133 to begin, 134 as the loop, 136 and 132 to end, then 82.
// The vehicle is armed because an unarmed one raises no dust.
TEST_F(OwnVehicleTest, AnExcavationDigsWhileTheCacheSaysSoRaisingDustEveryThirdOfASecond) {
    PlayerObject& player = Standing();
    Arm(player);
    player.localVelocity.y = 3.0f;
    CacheAction(player, 1);
    Frame();
    EXPECT_EQ(State(player), VehicleOwnExcavate);
    Frame();
    EXPECT_EQ(Motion(player), 133);
    EXPECT_EQ(Weapon(player), VehicleWeaponIdle);
    ASSERT_TRUE(UntilMotion(player, 134, {}, 40));
    EXPECT_EQ(player.localVelocity.y, 0.0f) << "the vehicle stands while excavating";
    // Emptied on reaching the loop so that the count starts with its first frame. Dust at 0, 0.3
    // and 0.6 s makes three, and the 36 frames below are exactly 0.6 s.
    view.dust.clear();
    Frame(1, {}, {0, 0, 0.5f});
    EXPECT_EQ(view.dust.size(), 1u) << "the first loop frame raises dust";
    // The steering is cleared in the shared input itself, so the 0.5 given to this frame cannot
    // turn the vehicle.
    EXPECT_EQ(FindControlInput()->SteeringVector.z, 0.0f);
    Frame(36);
    EXPECT_EQ(view.dust.size(), 3u) << "every 0.3 s";
    for (const tagQN_3DVECTOR& at : view.dust) EXPECT_EQ(at.z, 0.0f) << "on the ground under the muzzle";
    EXPECT_EQ(view.dustScales.front(), 1.0f);

    // No answer and the answer 0 are different: without one the loop runs on for the 30 frames,
    // and with 0 it moves to its ending motion.
    ForgetCache();
    Frame(30);
    EXPECT_EQ(Motion(player), 134) << "without an answer of the cache the excavation goes on";
    CacheAction(player, 0);
    Frame(2);
    EXPECT_EQ(Motion(player), 136);
    ASSERT_TRUE(UntilMotion(player, 132, {}, 40));
    Frame(2);
    EXPECT_EQ(Motion(player), 82);
    EXPECT_EQ(State(player), VehicleOwnStand);
}

// The same dig without Arm(): state and motions are the same, and 40 frames would otherwise be
// enough for several puffs of dust.
TEST_F(OwnVehicleTest, AnUnarmedExcavationRaisesNoDust) {
    PlayerObject& player = Standing();
    CacheAction(player, 1);
    ASSERT_TRUE(UntilMotion(player, 134, {}, 40));
    Frame(40);
    EXPECT_TRUE(view.dust.empty());
    EXPECT_EQ(State(player), VehicleOwnExcavate);
}

// The weapon over a combat of known answers: every target lockable and under the cursor unless a case
// says otherwise, a preparation of 0.19 s and a cycle of 0.3 s.
class OwnWeaponTest : public OwnVehicleTest {
  protected:
    // The stubs capture nothing and read the static members, so a test changes an answer by
    // assigning to lockAnswer or usable, even in the middle of a run.
    OwnWeaponTest() {
        FlyerCombatCalls& combat = GetFlyerCombatCalls();
        combat.checkLockOnTarget = [](const LockOnEntry&) { return lockAnswer; };
        combat.checkTargetUnderCursor = [](const LockOnEntry&) { return 0; };
        combat.updateLockOn = [] { ++searches; };
        combat.weaponValueFirst = [](const PlayerObject&, std::int32_t) { return 0.19f; };
        combat.weaponValueSecond = [](const PlayerObject&, std::int32_t) { return 0.3f; };
        combat.checkActiveWeaponUsable = [] { return usable; };
        combat.targetAimPoint = [](const LockOnEntry&, tagQN_3DQST&) { return true; };
        combat.playMuzzleEffects = [](const PlayerObject&, const tagQN_3DQST*) { ++shots; };
        // Statics keep their values from one test to the next, so each test starts by setting them
        // back.
        lockAnswer = 0, usable = 0, searches = 0, shots = 0;
        GetGameState()->SetFlags(1, 1);
        target.playerId = 0x33;
    }
    // The vehicle standing with a lock on the target (installing the set empties the locks).
    PlayerObject& Locked() {
        PlayerObject& player = Standing();
        // The entry is made from the address of the fixture's own member, which lives as long as
        // the test.
        GetLockOnList().push_back(LockOnEntry::OnPlayer(&target));
        return player;
    }
    // Leaves the weapon in VehicleWeaponAim with its raise motion still running. The lock must be
    // acceptable, so lockAnswer has to be 0 on entry, and callers keep Fire held, since releasing
    // it lowers the weapon.
    PlayerObject& Raised() {
        PlayerObject& player = Locked();
        Frame(1, {ControlInput::Lock_On});
        EXPECT_EQ(Weapon(player), VehicleWeaponRaise);
        Frame(1, {ControlInput::Fire});
        EXPECT_EQ(Weapon(player), VehicleWeaponAim);
        return player;
    }
    static inline int lockAnswer = 0, usable = 0, searches = 0, shots = 0;
    PlayerLink target;
};

// Answer 0 marks the lock as aimed at and raises the weapon. Answer 3 leaves everything as it is,
// and answer 2 also stays idle but starts one search for targets.
TEST_F(OwnWeaponTest, TheIdleWeaponLocksTheFirstAcceptableTargetOrSearches) {
    struct Case {
        int answer;
        PlayerRoutine weapon;
        int searches;
    } const cases[] = {{0, VehicleWeaponRaise, 0}, {3, VehicleWeaponIdle, 0}, {2, VehicleWeaponIdle, 1}};
    for (const Case& c : cases) {
        lockAnswer = c.answer, searches = 0;
        PlayerObject& player = Locked();
        Frame(1, {ControlInput::Lock_On});
        EXPECT_EQ(Weapon(player), c.weapon) << c.answer;
        EXPECT_EQ(GetLockOnList().front().aimFlag, c.answer == 0 ? 1 : 0) << c.answer;
        EXPECT_EQ(searches, c.searches) << c.answer;
        ClearPlayers();
    }
}

TEST_F(OwnWeaponTest, OutsideBattleModeTheLocksAreEmptied) {
    Locked();
    // The constructor set both flags; clearing the second one leaves battle mode, and a single
    // frame is enough to drop the lock.
    GetGameState()->SetFlags(1, 0);
    Frame();
    EXPECT_TRUE(GetLockOnList().empty());
}

// Follows the timing frame by frame, so the frame counts belong together; changing a weapon value
// in the constructor moves all of them.
TEST_F(OwnWeaponTest, HeldFireShootsOnceACycleAndTheRaiseWaitsForIt) {
    PlayerObject& player = Raised();
    EXPECT_EQ(Motion(player, 4), 133);
    EXPECT_EQ(player.frameFlags & 0xC0, 0x40) << "the raised stance goes to the server";
    ASSERT_TRUE(UntilMotion(player, 134, {ControlInput::Fire}, 40, 4));
    EXPECT_TRUE(vehicleSession.attacks.empty()) << "the timer waits while the raise plays";
    // 11 frames are 0.183 s, short of the preparation of 0.19 s; the twelfth reaches 0.2 s and
    // fires.
    Frame(11, {ControlInput::Fire});
    EXPECT_TRUE(vehicleSession.attacks.empty()) << "during the preparation";
    Frame(1, {ControlInput::Fire});
    EXPECT_EQ(vehicleSession.attacks, std::vector<std::uint32_t>{0x33});
    EXPECT_EQ(shots, 1);
    Frame(1, {ControlInput::Fire});
    EXPECT_EQ(Motion(player, 4), 135);
    // The cycle of 0.49 s needs 30 frames after the shot, as 29 give 0.483 s. One has passed
    // above, these 28 stay silent, and the next one fires.
    Frame(28, {ControlInput::Fire});
    EXPECT_EQ(vehicleSession.attacks.size(), 1u);
    Frame(1, {ControlInput::Fire});
    EXPECT_EQ(vehicleSession.attacks.size(), 2u) << "a cycle of 0.19 + 0.3 s";
    const float heading = player.pose.rotation.ToEuler().z;
    Frame(5, {ControlInput::Fire, Mouse_Steer}, {0, 0, 0.8f});
    // Compared exactly, not within a tolerance: with the steering held at 0.8 the heading must not
    // change at all.
    EXPECT_EQ(player.pose.rotation.ToEuler().z, heading) << "the pilot's turn pauses while aiming";
    Frame(1);
    EXPECT_EQ(Weapon(player), VehicleWeaponAim) << "released, it stays up while the cycle runs";
    Frame(20);
    EXPECT_EQ(Weapon(player), VehicleWeaponLower);
    ASSERT_TRUE(UntilMotion(player, 132, {}, 40, 4));
    Frame();
    EXPECT_EQ(Weapon(player), VehicleWeaponIdle);
    EXPECT_EQ(Motion(player, 4), -1);
}

TEST_F(OwnWeaponTest, FireReleasedDuringTheRaiseLowersFromWhereTheRaiseIs) {
    PlayerObject& player = Raised();
    Frame(9, {ControlInput::Fire});
    ASSERT_EQ(Motion(player, 4), 133);
    // The raise is 30 long. If it stood at 9, 21 would be left; the lowering starts there and
    // reads 22 after its first frame, so the arm does not jump.
    const float left = 30.0f - SlotTime(player, 4);
    Frame();
    EXPECT_EQ(Weapon(player), VehicleWeaponLower);
    EXPECT_EQ(Motion(player, 4), 136);
    EXPECT_NEAR(SlotTime(player, 4), left + 1.0f, 1e-3f) << "started at the raise's remaining time";
}

// The three refusals come at different points: the target check and the weapon check stop the shot
// before a request is made, while the third case makes one that is turned down. Each ends the same
// way, with the entry still in the list but no longer aimed at.
TEST_F(OwnWeaponTest, ARefusedShotDropsTheLockAndLowers) {
    struct Case {
        const char* what;
        int answer, usable;
        bool refuse;
        std::size_t requests;
    } const cases[] = {
        {"a target out of range", 3, 0, false, 0},
        {"a weapon that cannot fire", 0, 1, false, 0},
        {"a request that is not sent", 0, 0, true, 1},
    };
    for (const Case& c : cases) {
        lockAnswer = 0, usable = c.usable;
        vehicleSession.refuseAttacks = c.refuse;
        vehicleSession.attacks.clear();
        PlayerObject& player = Raised();
        // Changed after Raised(), which needs an acceptable target to get the weapon up.
        lockAnswer = c.answer;
        ASSERT_TRUE(UntilMotion(player, 134, {ControlInput::Fire}, 40, 4));
        // 12 frames pass the preparation of 0.19 s, so the shot is attempted within them.
        Frame(12, {ControlInput::Fire});
        EXPECT_EQ(vehicleSession.attacks.size(), c.requests) << c.what;
        EXPECT_EQ(GetLockOnList().front().aimFlag, 0) << c.what;
        EXPECT_EQ(Weapon(player), VehicleWeaponLower) << c.what;
        ClearPlayers();
    }
}

// The lowering is skipped: the weapon goes from aiming to idle in one frame and its motion slot is
// emptied, although Fire is held and the lock was good.
TEST_F(OwnWeaponTest, ASequenceEventLowersTheWeaponAtOnce) {
    PlayerObject& player = Raised();
    PlayerObject::AddStatus(&player, 0, PlayerObject::kEquipChange);
    Frame(1, {ControlInput::Fire});
    EXPECT_EQ(Weapon(player), VehicleWeaponIdle);
    EXPECT_EQ(Motion(player, 4), -1);
}

}  // namespace
}  // namespace vehicletest
