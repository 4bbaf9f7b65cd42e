// The own Battle Frame's status reactions: the dispatcher of control slot 0 over the shared skeleton, the
// sequences it starts in action slot 2 (destruction, boarding, getting off), the evade and the hit
// reactions, and the starters of the gesture and the evade.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/BfOwnSteps.h"
#include "client/machine/MachineAutoPilots.h"
#include "client/machine/MachineStatusRows.h"
#include "client/model/IdList.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ControlInput.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/GamePlayers.h"
#include "client/player/HumanInput.h"
#include "client/player/MachineLooks.h"
#include "client/player/PlayerFormChange.h"
#include "client/player/ShotEffects.h"
#include "client/player/SizedExplosion.h"
#include "client/player/StatusDispatch.h"
#include "qn/random/QnRandom.h"

using namespace bfown;

namespace {

constexpr int kLayer = PlayerObject::kMachineLayer;
constexpr std::uint32_t kDeathBits = PlayerObject::kDeath | PlayerObject::kDeathDown;
constexpr std::uint32_t kDamageBits = PlayerObject::kDamage | PlayerObject::kDamageCritical;
// What may still interrupt getting off: death and wait-cancel, then also the server's get-off answer.
constexpr std::uint32_t kGetOffAccepts = 0x305, kGetOffOkAccepts = 0x2305;
constexpr float kShieldHitScale = 1.5f;
constexpr float kDeathSeconds = 1.6f;
// Strict limit: a machine in flight at exactly this height does not evade.
constexpr float kHighEnoughToEvade = 10.0f;
constexpr float kHitSplitSpeed = 2.0f;

constexpr std::int32_t kGroundDeath = 165, kGroundDeathEnd = 166, kAirDeath = 167, kAirDeathEnd = 168;
constexpr std::int32_t kGroundBoarding = 163, kSpaceBoarding = 6;
constexpr std::int32_t kGroundGetOff = 161, kGroundGetOffEnd = 162, kSpaceGetOff = 4, kSpaceGetOffEnd = 5;
constexpr std::int32_t kGroundEvadeA = 153, kGroundEvadeB = 154, kAirEvadeA = 44, kAirEvadeB = 45;
constexpr std::int32_t kGroundHitFront = 146, kGroundHitBack = 147, kAirHitFront = 46, kAirHitBack = 47;
// Kept apart from kPhaseRun so that the ground controls at the end of BfOwnEvade are skipped in
// the air.
constexpr std::int32_t kPhaseAir = 20;

// Without a model the radius is 0, and the shield effect gets size 0.
float Radius(PlayerObject& player) {
    return player.machineModel ? player.machineModel->GetBoundingSphereRef().radius : 0.0f;
}

// Can be null, for instance when the attacker is not found; HitFromAhead depends on testing for
// that.
const PlayerObject* Attacker(const PlayerObject& player) {
    return FindPlayer(*GetGameState(), player.attackerId, 1);
}

void StopSlot(PlayerObject& player, std::uint32_t slot) { Request(player, -1, 0, 0.0f, slot); }

// A request whose mode is 0: the motion starts without the cross-fade.
void PlayWithoutFade(PlayerObject& player, std::uint32_t slot, std::int32_t motion) {
    if (player.machineModel) player.machineModel->SetMotionSlot(slot, motion, 0, 0, 0.0f);
}

// Leaves z alone, so a rise or fall goes on.
void StopHorizontal(PlayerObject& player) { player.localVelocity.x = player.localVelocity.y = 0.0f; }

void ClearPilotInput() {
    if (ControlInput* input = FindControlInput()) input->ClearUnlatchedActions();
}

// Boarding and getting off hold the machine, record it in the object-id list and take the pilot's input.
void HoldForSequence(const PlayerObject& player) {
    // Both sequences call this on every frame they run, so the hold and the cleared input last
    // until the state is replaced. An objectId with all bits set is not recorded.
    GameState& state = *GetGameState();
    if (state.objectDataManager) state.objectDataManager->SetControlStateFlag(true);
    if (player.objectId != ~std::uint64_t{0}) GetObjectIdList(state).FindOrAdd(player.objectId);
    ClearPilotInput();
}

// Any sequence event stops motion slot 4 and puts the weapon layer at rest.
void BeforeSequenceEvent(PlayerObject& player) {
    StopSlot(player, kWeaponSlot);
    InstallWeapon(player, BfOwnWeaponIdle);
    EmptyShieldSlot(player);
}

// Breaks off a waiting sequence: the body goes back to standing in both motion and state before
// the wait is ended and the bit cleared.
bool WaitCancelRow(PlayerObject& player) {
    Request(player, kGroundStand);
    Install(player, BfOwnStand);
    EndWaitSequence(player);
    return ClearStatusRow<PlayerObject::kWaitCancel>(player);
}

bool BfEquipChangeRow(PlayerObject& player) {
    ApplyMachineLooks(&player);
    StopSlot(player, kWeaponSlot);
    // Asked after ApplyMachineLooks, so that the rest pose belongs to the equipment just put on.
    // Moving it up could pick the pose of the earlier weapon.
    const bool hand = HandWeaponReady(player);
    const std::int32_t hold = hand ? kHandWeaponRest : kWeaponRest;
    // A weapon motion may also be running on the body in slot 0; it gives way to standing, while
    // other body motions go on.
    if (hand ? PlayingIn(player, kHandWeaponRest, kComboFollowThrough)
             : PlayingIn(player, kWeaponRest, kWeaponLower))
        Request(player, kGroundStand);
    // Both arms snap to the new rest pose, since a fade would blend from the pose of the replaced
    // weapon.
    PlayWithoutFade(player, kRightArmSlot, hold);
    PlayWithoutFade(player, kLeftArmSlot, hold);
    InstallWeapon(player, BfOwnWeaponIdle);
    EmptyShieldSlot(player);
    return ClearStatusRow<PlayerObject::kEquipChange>(player);
}

bool DamageRow(PlayerObject& player) {
    // The damage is shown in every case; the test below decides just the reaction. A hit that
    // lands while the hit motion plays does not restart it, but one during BfOwnHitRecover does,
    // because kGroundStand is playing again by then.
    ShowDamage(player, 1);
    // A machine on the move takes the hit without a reaction.
    if (Playing(player) == kGroundStand) Install(player, BfOwnHitReaction);
    return ClearStatusRow<kDamageBits>(player);
}

bool EvadeRow(PlayerObject& player) {
    ShowMiss(player, 1);
    // The result is dropped on purpose of the flow: the miss is shown and the bit cleared even
    // when the machine cannot evade now.
    TryStartBfEvade();
    return ClearStatusRow<PlayerObject::kEvade>(player);
}

bool ShieldRow(PlayerObject& player) {
    // The effect is drawn larger than the machine: a bounding radius of 4 gives 6.
    PlayerObject::FireWeaponEffect(Attacker(player), player.pose, Radius(player) * kShieldHitScale, 1);
    BfOtherCheckShield();
    return ClearStatusRow<PlayerObject::kShield>(player);
}

// Two rows lead to BeginOwnFormChange: kGetOffOk completes BfOwnGetOff, and kChangeVehicle is the
// status BfOwnDeath raises on itself after the explosion. Removing either would leave its sequence
// waiting in its last phase.
constexpr StatusRow kSequenceRows[] = {
    {kDeathBits, OwnMachineDeathRow<BfOwnDeath>},
    {PlayerObject::kRideOk, StartWaitRow<kLayer, BfOwnRideComplete, PlayerObject::kRideOk>},
    {PlayerObject::kGetOff, StartWaitRow<kLayer, BfOwnGetOff, PlayerObject::kGetOff>},
    {PlayerObject::kGetOffOk, FormChangeRow<BeginOwnFormChange>},
    {PlayerObject::kChangeVehicle, FormChangeRow<BeginOwnFormChange>},
    {PlayerObject::kAutoCruiseOk, AutoCruiseOkRow},
    {PlayerObject::kAutoCruiseMain, AutoCruiseMainRow<CreateBfAutoPilotTcb>},
    {PlayerObject::kWaitCancel, WaitCancelRow},
    {PlayerObject::kEquipChange, BfEquipChangeRow},
    {PlayerObject::kEquipBroken, EquipBrokenRow},
};
constexpr StatusRow kFrameRows[] = {
    // The own attack is the weapon layer's.
    {PlayerObject::kAttack, ClearStatusRow<PlayerObject::kAttack>},
    {kDamageBits, DamageRow},
    {PlayerObject::kEvade, EvadeRow},
    {PlayerObject::kShield, ShieldRow},
    {PlayerObject::kGesture, StartAndClearRow<TryStartBfGesture, PlayerObject::kGesture>},
};
constexpr StatusDispatchTable kOwnTable{kSequenceRows, BeforeSequenceEvent, true, kFrameRows};

// The hit motion by where the attacker stands: the front one from ahead (or without an attacker).
bool HitFromAhead(const PlayerObject& player) {
    const PlayerObject* attacker = Attacker(player);
    if (!attacker || !attacker->machineModel) return true;
    tagQN_3DVECTOR d = player.pose.translation - attacker->pose.translation;
    const float length = std::sqrt(d.Dot(d));
    if (length > 0.0f) d = d * (1.0f / length);
    return player.pose.rotation.Conjugate().Rotate(d).y * -1.0f > 0.0f;
}

// False without a model, so the hit states that wait on it stay where they are.
bool SlotZeroDone(const PlayerObject& player) {
    return player.machineModel && player.machineModel->IsSlotMotionDone(0, FrameTime());
}

}  // namespace

void BfOwnStatusControl() { DispatchStatus(Self(), kOwnTable); }

// Plays the fall, explodes once, then asks for the form change. The pilot's input is cleared on
// every call, so nothing held can steer the wreck.
void BfOwnDeath() {
    PlayerObject& player = Self();
    ClearPilotInput();
    switch (Phase(player)) {
        case kPhaseStart:
            StopSlot(player, kWeaponSlot);
            player.stateTimer = kDeathSeconds;
            Request(player, Landed(player) ? kGroundDeath : kAirDeath);
            SetPhase(player, kPhaseRun);
            break;
        case kPhaseRun:
            player.stateTimer -= FrameTime();
            // Both conditions must hold. If the end motion comes after 1.0 s, the explosion waits
            // until 1.6 s; if the fall lasts 2.0 s, it waits for the end motion.
            if (player.stateTimer <= 0.0f && PlayingAny(player, {kGroundDeathEnd, kAirDeathEnd})) {
                TriggerDestroyExplosion(player);
                if (player.machineModel) player.machineModel->SetRenderMode(0);
                SetPhase(player, kPhaseEnd);
            }
            break;
        default:
            // Reached from the frame after the explosion and repeated until another state takes
            // over. The mask keeps the upper 12 bits of sequenceMask and clears the lower 20
            // before the status is raised.
            player.sequenceMask &= 0xFFF00000;
            PlayerObject::AddStatus(&player, 1, PlayerObject::kChangeVehicle);
            break;
    }
    // Holds a machine dying on the ground in place from the first frame, as the phase was just set
    // to kPhaseRun. One that dies in the air keeps its horizontal speed while those motions are
    // not playing.
    if (Phase(player) >= kPhaseRun && PlayingAny(player, {kGroundDeath, kGroundDeathEnd}))
        StopHorizontal(player);
}

// Two steps: the first call starts the boarding motion, later ones wait until slot 0 shows a
// standing motion.
void BfOwnRideComplete() {
    PlayerObject& player = Self();
    HoldForSequence(player);
    if (Phase(player) == kPhaseStart) {
        // No weapon state runs during boarding; BfOwnWeaponIdle comes back with the stand below.
        InstallWeapon(player, nullptr);
        StopSlot(player, kLeftArmSlot);
        StopSlot(player, kRightArmSlot);
        PlayWithoutFade(player, 0, InGroundArea() ? kGroundBoarding : kSpaceBoarding);
        SetPhase(player, kPhaseEnd);
        if (HasFlag(player, kAreaSlots) && !InGroundArea()) {
            Request(player, kSpaceStand, 0, 0.0f, 1);
            Request(player, kSpaceStand, 0, 0.0f, 2);
        }
    } else if (PlayingAny(player, {kGroundStand, kSpaceStand})) {
        // This state does not request the standing motion itself; its appearance in slot 0 is the
        // sign that boarding is over. The wait is ended last, when body and weapon have their
        // normal states again.
        Install(player, BfOwnStand);
        InstallWeapon(player, BfOwnWeaponIdle);
        EndWaitSequence(player);
    }
}

void BfOwnGetOff() {
    PlayerObject& player = Self();
    HoldForSequence(player);
    switch (Phase(player)) {
        case kPhaseStart:
            StopHorizontal(player);
            Request(player, InGroundArea() ? kGroundGetOff : kSpaceGetOff);
            SetPhase(player, kPhaseRun);
            InstallWeapon(player, nullptr);
            StopSlot(player, kLeftArmSlot);
            StopSlot(player, kRightArmSlot);
            if (HasFlag(player, kAreaSlots)) StopSlot(player, 1), StopSlot(player, 2);
            // The server's answer is not accepted yet, so a quick reply cannot cut the motion
            // short.
            AcceptInWait(player, kGetOffAccepts);
            break;
        case kPhaseRun:
            if (PlayingAny(player, {kGroundGetOffEnd, kSpaceGetOffEnd})) {
                // Adds the bit 0x2000 to what the wait accepts, now that the end motion is
                // reached.
                AcceptInWait(player, kGetOffOkAccepts);
                SetPhase(player, kPhaseEnd);
            }
            break;
        default:
            // The server's KQP_STATUS_GETOFF_OK ends the set through the form change.
            break;
    }
}

void BfOwnEvade() {
    PlayerObject& player = Self();
    switch (Phase(player)) {
        case kPhaseStart: {
            const bool ground = Landed(player);
            const std::int32_t a = ground ? kGroundEvadeA : kAirEvadeA,
                               b = ground ? kGroundEvadeB : kAirEvadeB;
            const std::int32_t playing = Playing(player);
            // Repeated evades alternate: after a comes b, after b comes a. From another motion the
            // low bit of the random number decides, odd for b.
            Request(player, playing == b ? a : playing == a ? b : (QnRand() & 1) ? b : a);
            SetPhase(player, ground ? kPhaseRun : kPhaseAir);
            break;
        }
        case kPhaseRun:
            if (Playing(player) == kGroundStand) Install(player, BfOwnStand);
            break;
        case kPhaseAir:
            // The air evade ends on touching down or once the forward jump's rise plays.
            // BfOwnAirborne takes over only while moving up in a ground area; otherwise the
            // machine falls.
            if (Landed(player) || Playing(player) == kJumpForward + kRise) {
                const bool rising = InGroundArea() && player.localVelocity.z > 0.0f;
                Install(player, rising ? BfOwnAirborne : BfOwnFall);
            }
            break;
        default:
            break;
    }
    // Install sets the phase to 0, so a state installed above also leaves here and is not replaced
    // by the checks below. A ground evade that has just begun passes.
    if (Phase(player) != kPhaseRun) return;
    StopHorizontal(player);
    // The first attempt that succeeds ends the evade, and the later ones are then not made.
    // Walking is tried last, and only with no steering held.
    if (BfOwnTryJumpOrFall(1) || BfOwnTryJumpOrFall(0) || BfOwnTryEdgeMove()) return;
    if (AnyHeld(Steer_Left, Steer_Right)) {
        Install(player, BfOwnGroundSteer);
        Consume(Steer_Left, Steer_Down);
    } else {
        BfOwnTryWalk();
    }
}

// Runs for a single frame: it picks the motion and hands over to the ground or airborne follow-up.
// Vertical speed is cleared on the ground only, because BfOwnHitAirborne reads it later to choose
// between rising and falling.
void BfOwnHitReaction() {
    PlayerObject& player = Self();
    StopHorizontal(player);
    const bool ahead = HitFromAhead(player);
    std::int32_t motion;
    if (Landed(player)) {
        player.localVelocity.z = 0.0f;
        motion = ahead ? kGroundHitFront : kGroundHitBack;
        Install(player, BfOwnHitGround);
    } else {
        motion = ahead ? kAirHitFront : kAirHitBack;
        Install(player, BfOwnHitAirborne);
    }
    WorldViewPort::Get().ShakeCameraOnHit(*GetGameState());
    Request(player, motion);
}

void BfOwnHitAirborne() {
    PlayerObject& player = Self();
    if (!SlotZeroDone(player)) return;
    tagQN_3DVECTOR& v = player.localVelocity;
    // A slow climb counts as falling: z = 3 goes on to BfOwnAirborne, z = 1 to BfOwnFall.
    const bool rising = v.z > kHitSplitSpeed;
    if (v.y > kHitSplitSpeed) {
        Request(player, rising ? kJumpForward + kTakeOff : kJumpForward + kFallOffset);
        Install(player, rising ? BfOwnAirborne : BfOwnFall);
    } else if (v.y < kHitSplitSpeed) {
        Request(player, rising ? kJumpBack + kTakeOff : kJumpBack + kFallOffset);
        Install(player, rising ? BfOwnAirborne : BfOwnFall);
    } else {
        // Exactly the split speed: the machine only falls.
        v.z = std::min(v.z, 0.0f);
        Install(player, BfOwnFall);
    }
}

void BfOwnHitGround() {
    PlayerObject& player = Self();
    if (!SlotZeroDone(player)) return;
    // BfOwnHitRecover waits for this motion to finish too, so the machine stays in the reaction
    // for one pass of standing after the hit motion.
    Request(player, kGroundStand);
    Install(player, BfOwnHitRecover);
}

void BfOwnHitRecover() {
    PlayerObject& player = Self();
    if (SlotZeroDone(player)) Install(player, BfOwnStand);
}

// Refuses while the weapon slot plays a weapon or gesture motion. The gesture takes the place of
// the weapon state, so the body state in slot 2 carries on beneath it.
int TryStartBfGesture() {
    PlayerObject& player = Self();
    if (PlayingIn(player, kWeaponRest, kComboFollowThrough, kWeaponSlot) ||
        PlayingIn(player, kFirstGesture, kLastGesture, kWeaponSlot))
        return 0;
    // The cast turns a negative value into a huge one, so a single comparison rejects both ends:
    // -1 becomes 4294967295.
    if (static_cast<std::uint32_t>(player.statusValue) >= kGestureCount) return 0;
    InstallWeapon(player, BfOwnGesture);
    return 1;
}

int TryStartBfEvade() {
    PlayerObject& player = Self();
    const std::int32_t m = Playing(player);
    // Standing includes the weapon motions from kWeaponRaised to kWeaponLower when they play on
    // the body slot.
    const bool standing = m == kGroundStand || (m >= kWeaponRaised && m <= kWeaponLower);
    // Two motions for each of four jump directions, whose numbers lie eight apart: 102 and 104,
    // then 110 and 112, and so on. Other phases of a jump cannot be broken off by an evade.
    constexpr std::int32_t kJumpsInFlight[] = {102, 104, 110, 112, 118, 120, 126, 128};
    const bool flying = std::ranges::find(kJumpsInFlight, m) != std::end(kJumpsInFlight);
    if (!standing && !flying) return 0;
    // The height matters in flight only; a standing machine evades at once.
    if (flying && !(player.heightAboveGround > kHighEnoughToEvade)) return 0;
    Install(player, BfOwnEvade);
    return 1;
}
