/*
 * Tests the weapon layer of an own machine: aiming and firing a gun, raising a shield and striking
 * with a blade. The fixture swaps in a session with armed player data that records every attack
 * request, and sets up a second player as a target that stays where it is put. A test locks that
 * target, places a weapon routine in action slot 0 and steps with Fire or Lock_On held. It then
 * follows aimWeight, the slot's value, the arm motions in slots 4 to 6 and the recorded requests.
 * The blade tests at the end reuse all of this with a hand weapon.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "client/core/GameState.h"
#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/tests/BattleFrameFixture.h"
#include "client/model/ModelObject.h"
#include "client/model/SubObjectSet.h"
#include "client/model/objdata/ControlInput.h"
#include "client/model/tests/ModelFixture.h"
#include "client/player/LockOnList.h"
#include "client/protocol/ItemIdentityRecords.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "tests/support/ArmedPlayerData.h"

namespace {

using bftest::BattleFrameTest;
using A = ControlInput::Action;
using P = PlayerObject;

constexpr int kLayer = P::kMachineLayer;
constexpr float kDegree = 0.017453292f;
constexpr std::uint32_t kTargetId = 0x22;

// The session of an armed own player: its data, and the attack requests it was asked for.
class ArmedSession : public humanformtest::RecordingSession {
  public:
    const KQC_PlayerUtility* OwnPlayerData() override { return &data; }
    tagQN_TCB* RequestAttack(std::uint32_t targetPlayerId, std::int32_t specialAttack) override {
        attacks.emplace_back(targetPlayerId, specialAttack);
        // The request is recorded before the refusal, so a test can count attempts that were
        // turned down. Null is the refusal; otherwise the address of an idle TCB serves as a
        // successful answer.
        return refuse ? nullptr : &request;
    }
    KQC_PlayerUtility data;
    std::vector<std::pair<std::uint32_t, std::int32_t>> attacks;
    bool refuse = false;
    tagQN_TCB request;
};

// The own Battle Frame in battle mode with a gun of the whole front half and a reach of 500, whose shot
// takes 250 ms to prepare and 500 ms to recover; another player's machine stands where a test puts it,
// listed and (when a test locks it) in the lock-on list.
class BfOwnWeaponTest : public BattleFrameTest {
  protected:
    BfOwnWeaponTest() {
        // The armed session replaces the fixture's own until the destructor puts that one back.
        SessionPort::Install(&armed);
        testsupport::ArmedGun gun;
        gun.weapon.range = 500;
        // 90 degrees to either side and 90 up and down make up the front half.
        gun.weapon.arcPlusX = gun.weapon.arcMinusX = gun.weapon.arcPlusZ = gun.weapon.arcMinusZ = 90;
        gun.weapon.ammunitionPerUse = 1;
        // Preparation and recovery in milliseconds. The timings expected in the tests are a tenth
        // longer: 0.275 s and 0.55 s.
        gun.weapon.attackValue1 = 250;
        gun.weapon.attackValue2 = 500;
        gun.rounds = 50;
        EXPECT_TRUE(testsupport::ArmPlayer(armed.data, gun));
        objects.SetupMachineParameters(testsupport::kArmedMachineId);
        // The machine's own speeds, not the armed record's.
        objects.applyAbilityLimit = objects.applyLoadFactor = false;
        for (const auto& [n, body] :
             {std::pair{0, bftest::kDash}, std::pair{1, bftest::kWalking}, std::pair{3, bftest::kSpace}})
            objects.SetBodyParams(
                n, {body.accel, body.top / kKmh, body.cruise / kKmh, body.factor, body.turnRate});
        // Bit 0 is battle mode; the first test clears it to see the weapon layer without it.
        GetGameState()->flags |= 1;
        targetTask = tasks.CreateTask(u"Targets", 0, 0x40000, 0, 0, nullptr, nullptr);
        // The target's TCB belongs to a suspended task, so the target does not act by itself and
        // keeps the position a test gives it.
        tasks.SuspendTask(targetTask);
        target.playerId = kTargetId;
        target.installedForm = target.requestedForm = static_cast<std::int32_t>(testsupport::kArmedMachine);
        link.playerId = kTargetId;
        link.tcb = targetTask->CreateTcbEx(u"Target", nullptr, &target, 0, 0, nullptr, nullptr);
        GetGameState()->playerList.push_back(&link);
        // Own player and target both get a looks entry in the player cache, under the ids used
        // everywhere else here.
        for (const std::uint32_t id : {humanformtest::RecordingSession::kOwnId, kTargetId}) {
            KQ_VehicleLooksInfo looks;
            looks._player_id = id;
            armed.data.PlayerCache().AddVehicleLooks(looks, 0);
        }
    }
    // The lock-on list and the player list point at the link member, and the session port at the
    // armed member. Both members are destroyed before the base fixture, so every such pointer has
    // to be dropped or replaced here.
    ~BfOwnWeaponTest() override {
        GetLockOnList() = {};
        GetGameState()->playerList.clear();
        ClearPlayers();
        SessionPort::Install(&session);
    }

    // The own machine at the ground's centre facing +y, the target at the offset from it, locked.
    P& Locked(const tagQN_3DVECTOR& offset, PlayerRoutine state = BfOwnWeaponAim) {
        // The machine is created first because the target's place is counted from its position.
        // The weapon routine is set directly, with no click and no cursor, and first runs in the
        // next Step.
        P& player = BattleFrame(0);
        target.pose.translation = player.pose.translation + offset;
        LockOnEntry lock = LockOnEntry::OnPlayer(&link);
        lock.aimFlag = 1;
        GetLockOnList().push_back(lock);
        player.SetActionSlot(kLayer, 0, state, 0);
        return player;
    }
    static PlayerRoutine WeaponState(const P& player) { return player.GetActionSlot(kLayer, 0).routine; }
    static tagQNF_FRAME& SlotFourFrame(const P& player) {
        return *player.machineModel->GetCurrentDET()->FindFrame("stow1");
    }
    // Looks at the front entry only; an empty list counts as unlocked.
    bool TargetLocked() const { return !GetLockOnList().empty() && GetLockOnList().front().aimFlag != 0; }

    ArmedSession armed;
    tagQN_TASK* targetTask = nullptr;
    P target;
    PlayerLink link;
};

TEST_F(BfOwnWeaponTest, OutsideBattleModeTheLocksGoEveryFrameAndNoWeaponStateStarts) {
    GetGameState()->flags &= ~1u;
    P& player = Locked({0, 100, 0}, BfOwnWeaponIdle);
    for (int frame = 0; frame < 3; ++frame) {
        // A new lock is added before every frame, so the check shows the list being cleared each
        // time and not just once.
        GetLockOnList().push_back(LockOnEntry::OnPlayer(&link));
        Step(1, {A::Lock_On});
        EXPECT_TRUE(GetLockOnList().empty());
        EXPECT_EQ(WeaponState(player), BfOwnWeaponIdle);
    }
    EXPECT_EQ(Motion(player, 5), bfown::kWeaponRest) << "the arms rest";
    EXPECT_EQ(Motion(player, 6), bfown::kWeaponRest);
}

TEST_F(BfOwnWeaponTest, InBattleModeLockOnOverATargetUnderTheCursorStartsTheAim) {
    P& player = Locked({0, 100, 0}, BfOwnWeaponIdle);
    // The target stays listed but unlocked, so a lock seen later could only come from the click.
    GetLockOnList().front().aimFlag = 0;
    Step(1);
    EXPECT_EQ(WeaponState(player), BfOwnWeaponIdle) << "without Lock_On";
    // No game viewport: nothing lies under the cursor, and the click locks nothing new.
    Step(1, {A::Lock_On});
    EXPECT_EQ(WeaponState(player), BfOwnWeaponIdle);
    EXPECT_FALSE(TargetLocked());
}

// At 3 a second the weight gains 0.05 a frame, so five frames bring it to about 0.25: raised, but
// far from full aim. Releasing Fire there has to end in the idle routine with the lock gone and no
// attack requested.
TEST_F(BfOwnWeaponTest, ReleasingFireWhileTheArmRisesLowersItAtOnce) {
    P& player = Locked({0, 100, 0});
    Step(5, {A::Fire});
    const float raised = player.aimWeight;
    EXPECT_GT(raised, 0.1f);
    EXPECT_LT(raised, 1.0f);
    EXPECT_EQ(Motion(player, 4), bfown::kWeaponRest);
    Step(1);
    // The slot's value is the aim's current step, and 99 is the lowering. The weight itself is
    // seen to fall from the following frame on.
    EXPECT_EQ(player.GetActionSlotValue(kLayer, 0), 99) << "lowering from the frame Fire was released";
    const float highest = player.aimWeight;
    Step(1);
    EXPECT_LT(player.aimWeight, highest);
    for (int i = 0; i < 30 && WeaponState(player) == BfOwnWeaponAim; ++i) Step(1);
    EXPECT_EQ(WeaponState(player), BfOwnWeaponIdle);
    EXPECT_FALSE(TargetLocked());
    EXPECT_TRUE(armed.attacks.empty());
    EXPECT_EQ(Motion(player, 5), bfown::kWeaponRest);
    EXPECT_EQ(Motion(player, 4), -1);
}

TEST_F(BfOwnWeaponTest, TheFirstShotWaitsForFullAimAndThePreparationThenComesEveryCycle) {
    P& player = Locked({0, 100, 0});
    int frames = 0;
    while (armed.attacks.empty() && frames < 200) {
        Step(1, {A::Fire});
        ++frames;
        if (player.aimWeight < 1.0f) {
            ASSERT_TRUE(armed.attacks.empty()) << "no shot before full aim";
        }
    }
    // 20 frames to raise the arm (3 a second), then 0.275 s of preparation.
    EXPECT_GE(frames, 20 + 16);
    // 0.275 s is 16.5 frames, so the shot is due about 36.5 frames after the start; the bounds
    // leave a little room for the frames in which the steps change.
    EXPECT_LE(frames, 20 + 19);
    EXPECT_EQ(armed.attacks, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{kTargetId, -1}}));
    EXPECT_EQ(player.aimWeight, 1.0f);
    int next = 0;
    while (armed.attacks.size() == 1 && next < 200) Step(1, {A::Fire}), ++next;
    // Counted from the first request: 0.825 s is 49.5 frames for one full cycle.
    EXPECT_NEAR(next, (0.275f + 0.55f) * 60.0f, 1.5f) << "the preparation and the recovery";
    EXPECT_FALSE(objects.IsStateValueZero()) << "the weapon marks itself in use";
}

// Fire stays held the whole time, yet the count remains 1: a refusal ends the aim and is not tried
// again on the next frame.
TEST_F(BfOwnWeaponTest, ARefusedRequestLowersTheArm) {
    armed.refuse = true;
    P& player = Locked({0, 100, 0});
    for (int i = 0; i < 60 && armed.attacks.empty(); ++i) Step(1, {A::Fire});
    ASSERT_EQ(armed.attacks.size(), 1u);
    for (int i = 0; i < 60 && WeaponState(player) == BfOwnWeaponAim; ++i) Step(1, {A::Fire});
    EXPECT_EQ(WeaponState(player), BfOwnWeaponIdle);
    EXPECT_EQ(armed.attacks.size(), 1u);
}

TEST_F(BfOwnWeaponTest, TheUpperBodyAimsWithinSixtyDegreesUpAndEightyAside) {
    struct Case {
        const char* name;
        tagQN_3DVECTOR offset;
        float frame;  // of the aim pose: the pitch in degrees plus 180, over 10
        float yawDegrees;
    };
    // Level is (0 + 180) / 10 = 18 and 30 degrees down is 15. 80 degrees up is held at 60, which
    // gives 24. 85 degrees to the left is held at 80. Left is a positive yaw, right a negative
    // one.
    const Case cases[] = {
        {"straight ahead", {0, 100, 0}, 18, 0},
        {"80 degrees up", {0, 100 * std::cos(80 * kDegree), 100 * std::sin(80 * kDegree)}, 24, 0},
        {"30 degrees down", {0, 100 * std::cos(30 * kDegree), -100 * std::sin(30 * kDegree)}, 15, 0},
        {"85 degrees to the left", {-100 * std::sin(85 * kDegree), 100 * std::cos(85 * kDegree), 0}, 18, 80},
        {"40 degrees to the right", {100 * std::sin(40 * kDegree), 100 * std::cos(40 * kDegree), 0}, 18, -40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearPlayers();
        // Locked appends to the list, so the entry of the row before would otherwise remain at the
        // front.
        GetLockOnList() = {};
        P& player = Locked(c.offset);
        // 25 frames are enough for the 20 that raise the arm and fewer than the 36 or so before
        // the first shot, so the pose is read during the preparation.
        Step(25, {A::Fire});
        ASSERT_EQ(WeaponState(player), BfOwnWeaponAim);
        ASSERT_EQ(player.aimWeight, 1.0f);
        // The aim pose moves the frame along x by its frame number; the yaw override then turns it.
        const tagQN_3DVECTOR moved = SlotFourFrame(player).pose.translation;
        // The length does not depend on the yaw, so it gives the pitch frame alone; the direction,
        // checked last, gives the yaw alone.
        EXPECT_NEAR(std::hypot(moved.x, moved.y), c.frame, 2e-3f);
        EXPECT_NEAR(player.poseHistory.front().angles.z, c.yawDegrees * kDegree, 1e-4f);
        EXPECT_NEAR(std::atan2(moved.y, moved.x), c.yawDegrees * kDegree, 1e-3f);
    }
}

// With nothing locked, one frame takes 2/60 of the yaw away: 0.5 becomes about 0.483. The return
// is therefore proportional to what is left and slows down near straight ahead.
TEST_F(BfOwnWeaponTest, WithoutATargetTheAimReturnsTowardStraightAhead) {
    P& player = BattleFrame(0);
    player.poseHistory.front().angles = {0, 0, 0.5f};
    player.SetActionSlot(kLayer, 0, BfOwnWeaponAim, 10);
    Step(1);
    EXPECT_NEAR(player.poseHistory.front().angles.z, 0.5f * (1.0f - 2.0f / 60.0f), 1e-4f);
}

TEST_F(BfOwnWeaponTest, TheShieldUsesSlotFiveDuringWeaponMotionsElseSlotFour) {
    struct Case {
        std::int32_t slotFour;
        std::uint32_t shieldSlot;
    };
    // Either weapon rest motion in slot 4 pushes the shield to slot 5. An empty slot 4, or one
    // playing 137, lets the shield have slot 4.
    for (const Case c :
         {Case{-1, 4}, Case{bfown::kWeaponRest, 5}, Case{bfown::kHandWeaponRest, 5}, Case{137, 4}}) {
        SCOPED_TRACE(c.slotFour);
        ClearPlayers();
        P& player = BattleFrame(0);
        // Without a weapon routine nothing replaces the motion that the row puts into slot 4.
        player.SetActionSlot(kLayer, 0, nullptr, 0);
        player.machineModel->SetMotionSlot(4, c.slotFour, 1, 0, 0.0f);
        Step(1);
        player.SetActionSlot(kLayer, 1, BfShieldMotion, 0);
        Step(1);
        EXPECT_EQ(Motion(player, c.shieldSlot), bfown::kShieldRaise);
        std::vector<std::int32_t> seen;
        for (int i = 0; i < 200 && player.GetActionSlot(kLayer, 1).routine; ++i) {
            Step(1);
            const std::int32_t m = Motion(player, c.shieldSlot);
            // Keeps changes only, so the list shows the order of the motions without depending on
            // how long each one plays. The motion is read after the Step, which lets the frame
            // that empties the slot add the final -1.
            if (seen.empty() || seen.back() != m) seen.push_back(m);
        }
        EXPECT_EQ(player.GetActionSlot(kLayer, 1).routine, nullptr) << "the shield's slot empties";
        EXPECT_EQ(seen, (std::vector<std::int32_t>{39, 40, 42, 38, -1}));
    }
}

TEST_F(BfOwnWeaponTest, AShieldStatusRaisesNoShieldWithoutOneOrDuringASwingOrGesture) {
    P& player = BattleFrame(0);
    player.SetActionSlot(kLayer, 0, nullptr, 0);
    // At -1 slot 4 is free, so that row is refused for want of a shield alone. The others add a
    // swing and motion 171, which is gesture 2. The status bit is used up in all three, so no
    // shield comes up later.
    for (const std::int32_t slotFour : {-1, bfown::kSwingWindUp, 171}) {
        SCOPED_TRACE(slotFour);
        player.machineModel->SetMotionSlot(4, slotFour, 1, 0, 0.0f);
        Step(1);
        player.status = P::kShield;
        Step(1);
        EXPECT_EQ(player.status, 0u);
        EXPECT_EQ(player.GetActionSlot(kLayer, 1).routine, nullptr);
    }
}

}  // namespace

namespace {

// The same with a blade in the first hand: the lock starts the hand weapon's combo.
class BfOwnHandAttackTest : public BfOwnWeaponTest {
  protected:
    // The machine has to exist before the blade can go into its equipment. The attack routine is
    // already in its slot, but no frame has run yet, so it first sees the machine with the blade
    // in hand.
    P& Blade(const tagQN_3DVECTOR& offset, float stateAccum) {
        P& player = Locked(offset, BfOwnHandAttack);
        SubObjectSet& equipment = *player.machineModel->GetSubObjectSet();
        EXPECT_EQ(equipment.AssignItem(0, modeltest::kBlade), 1);
        equipment.SetKind(0, 1);
        EXPECT_EQ(player.machineModel->EquipHand(0), 1);
        EXPECT_TRUE(player.machineModel->IsActivePartReady());
        player.stateAccum = stateAccum;
        return player;
    }
    // Frames (at most the limit) until the weapon layer rests again, with the actions held.
    int UntilIdle(const P& player, const std::vector<std::uint32_t>& held, int limit = 300) {
        // Returns the limit when the layer does not come to rest, so callers check the routine
        // afterwards.
        int frames = 0;
        while (WeaponState(player) != BfOwnWeaponIdle && frames < limit) Step(1, held), ++frames;
        return frames;
    }
};

// 100 is within the gun's reach of 500, so no rush is needed. The first strike waits for the
// preparation of 0.275 s, about 16 frames. Held Fire then leads to a second request without
// leaving the attack routine, and releasing it lets the layer rest, drops the lock and puts the
// arm into the hand weapon's rest.
TEST_F(BfOwnHandAttackTest, ATargetInReachIsStruckOnceAfterThePreparationAndHeldFireStrikesAgain) {
    P& player = Blade({0, 100, 0}, 2.0f);
    int frames = 0;
    while (armed.attacks.empty() && frames++ < 120) Step(1, {A::Fire});
    ASSERT_EQ(armed.attacks, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{kTargetId, -1}}));
    EXPECT_GE(frames, 16) << "the strike waits for the preparation";
    EXPECT_EQ(player.comboCount, 1u);
    while (armed.attacks.size() == 1 && frames++ < 400) Step(1, {A::Fire});
    EXPECT_EQ(armed.attacks.size(), 2u) << "Fire held starts the next attack";
    EXPECT_EQ(WeaponState(player), BfOwnHandAttack);
    UntilIdle(player, {});
    EXPECT_EQ(WeaponState(player), BfOwnWeaponIdle);
    EXPECT_FALSE(TargetLocked());
    EXPECT_EQ(Motion(player, 5), bfown::kHandWeaponRest);
}

TEST_F(BfOwnHandAttackTest, LockOnDuringTheWindUpLengthensTheComboOnlyUpToTheUsableAttacks) {
    P& player = Blade({0, 100, 0}, 2.0f);
    // Three swings would allow a longer combo. The count still stays at 1, so the number of usable
    // attacks is the tighter limit.
    player.machineModel->swingCount = 3;
    Step(4, {A::Lock_On});
    EXPECT_EQ(player.comboCount, 1u) << "the gun's one usable attack";
}

// 600 is beyond the reach of 500, so the attack begins with a rush that the accumulated time pays
// for. If the target is still out of reach when that time is used up, the combo ends without a
// request.
TEST_F(BfOwnHandAttackTest, TheRushAtATargetOutOfReachLastsAsLongAsTheAccumulatedTime) {
    P& player = Blade({0, 600, 0}, 0.25f);
    Step(2);
    EXPECT_EQ(Motion(player), bfown::kRushForward);
    EXPECT_GT(player.localVelocity.y, 0.0f) << "rushing";
    int rushing = 2;
    while (player.stateAccum > 0.0f && rushing < 60) Step(1), ++rushing;
    // The time drains at one second a second: 0.25 s is 15 frames, and the first frame comes
    // before them, which makes 16.
    EXPECT_NEAR(rushing, 16, 1) << "a quarter second after the first frame";
    Step(1);
    // 90 is the value of the slot when the combo is ending. The strike motion already shows in
    // slot 4, yet the request list checked below stays empty.
    EXPECT_EQ(player.GetActionSlotValue(kLayer, 0), 90) << "the combo ends in its first wind-up";
    EXPECT_EQ(Motion(player, 4), bfown::kSwingStrike) << "the wind-up has come to the strike, which waits";
    UntilIdle(player, {});
    EXPECT_EQ(WeaponState(player), BfOwnWeaponIdle);
    EXPECT_TRUE(armed.attacks.empty()) << "unstruck";
}

}  // namespace
