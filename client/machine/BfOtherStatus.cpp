// Another player's Battle Frame's status: the dispatcher of control slot 0 over the shared skeleton turns
// the server's status bits, one a frame, into effects and the states of action slot 2 (hits, evasion,
// destruction, boarding and leaving).
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/BfOtherControl.h"
#include "client/machine/BfOwnSteps.h"
#include "client/machine/MachineStatusRows.h"
#include "client/model/ModelObject.h"
#include "client/player/GamePlayers.h"
#include "client/player/MachineLooks.h"
#include "client/player/PlayerFormChange.h"
#include "client/player/ShotEffects.h"
#include "client/player/SizedExplosion.h"
#include "client/player/StatusDispatch.h"
#include "qn/random/QnRandom.h"

using namespace bfown;
using namespace bfother;

namespace {

// Turns status bits into visible reactions of the machine. BfOtherStatusRoutine hands the table to
// DispatchStatus, whose rows show effects, install a state in action slot 2 or an action for the
// arms, and clear their bits. Destruction, boarding and getting off run as wait sequences, which
// their states have to close with EndWaitSequence; destruction and getting off then add
// kChangeVehicle, whose row begins the form change. The hit and evade states end in the dispatcher
// on the ground and in the jump state in the air.
constexpr int kLayer = PlayerObject::kMachineLayer;
// Grouped, so that one row answers both bits and clears them together; a bit left over would start
// the sequence again.
constexpr std::uint32_t kDeathBits = PlayerObject::kDeath | PlayerObject::kDeathDown;
constexpr std::uint32_t kDamageBits = PlayerObject::kDamage | PlayerObject::kDamageCritical;
// Getting off may still be cut short by a destruction.
constexpr std::uint32_t kGetOffAccepts = 0x301;
constexpr float kShieldHitScale = 1.5f;
constexpr float kDeathSeconds = 1.6f;
constexpr float kHighInTheAir = 10.0f;
// Server-driven characters and bosses vanish at once when destroyed.
constexpr std::int32_t kServerCharacterClass = 15, kBossClass = 18;
constexpr std::int32_t kPhaseAir = 20;
constexpr std::int32_t kPhaseVanished = 98;

constexpr std::int32_t kGroundDeath = 165, kGroundDeathEnd = 166, kAirDeath = 167, kAirDeathEnd = 168;
constexpr std::int32_t kGroundBoarding = 163, kSpaceBoarding = 6;
constexpr std::int32_t kGroundGetOff = 161, kGroundGetOffEnd = 162, kSpaceGetOff = 4, kSpaceGetOffEnd = 5;
constexpr std::int32_t kGroundEvadeA = 153, kGroundEvadeB = 154, kAirEvadeA = 44, kAirEvadeB = 45;
constexpr std::int32_t kGroundHitFront = 146, kGroundHitBack = 147, kAirHitFront = 46, kAirHitBack = 47;
constexpr std::int32_t kAirJumpLoop = kJumpForward + kRise;

float Radius(const PlayerObject& player) {
    return player.machineModel ? player.machineModel->GetBoundingSphereRef().radius : 0.0f;
}

const PlayerObject* Attacker(const PlayerObject& player) {
    return FindPlayer(*GetGameState(), player.attackerId, 0);
}

bool InTheAir(const PlayerObject& player) { return player.heightAboveGround > kLandedHeight; }

void StopSlot(PlayerObject& player, std::uint32_t slot) { Request(player, -1, 0, 0.0f, slot); }

void PlayWithoutFade(PlayerObject& player, std::uint32_t slot, std::int32_t motion) {
    if (player.machineModel) player.machineModel->SetMotionSlot(slot, motion, 0, 0, 0.0f);
}

void ArmsAtRest(PlayerObject& player) {
    InstallWeapon(player, BfOtherArmsIdle);
    EmptyShieldSlot(player);
}

// Any sequence event stops the upper body's action and puts the arms at rest.
void BeforeSequenceEvent(PlayerObject& player) {
    StopSlot(player, kWeaponSlot);
    ArmsAtRest(player);
}

bool DeathRow(PlayerObject& player) {
    ShowHitAtPose(player, 0);
    // These classes skip the death motion: both explosions and the hiding happen in this frame,
    // where other machines get them in turn from BfOtherDestroyState.
    if (player.playerClass == kServerCharacterClass || player.playerClass == kBossClass) {
        TriggerDestroyExplosion(player);
        StartChainExplosion(player);
        if (player.machineModel) player.machineModel->SetRenderMode(0);
        // Nothing is left to wait for: the state only ends the sequence and asks for the form change.
        StartWaitSequence(player);
        Enter(player, BfOtherDestroyState, kPhaseVanished);
        return ClearStatusRow<kDeathBits>(player);
    }
    return StartWaitRow<kLayer, BfOtherDestroyState, kDeathBits>(player);
}

bool BfEquipChangeRow(PlayerObject& player) {
    player.status &= ~PlayerObject::kEquipChange;
    ApplyMachineLooks(&player);
    StopSlot(player, kWeaponSlot);
    // Only a body busy with a motion from kWeaponRest to kComboFollowThrough is put back to
    // standing; with other motions it goes on as it was.
    if (PlayingIn(player, kWeaponRest, kComboFollowThrough)) Request(player, kGroundStand);
    PlayWithoutFade(player, kRightArmSlot, kWeaponRest);
    PlayWithoutFade(player, kLeftArmSlot, kWeaponRest);
    ArmsAtRest(player);
    return false;
}

bool AttackRow(PlayerObject& player) {
    InstallWeapon(player, HandWeaponReady(player) ? BfOtherHandAttackState : BfOtherAttackState);
    return ClearStatusRow<PlayerObject::kAttack>(player);
}

bool DamageRow(PlayerObject& player) {
    ShowDamage(player, 0);
    // A machine on the move takes the hit without a reaction.
    if (PlayingAny(player, {kGroundStand, kSpaceStand})) Install(player, BfOtherHitReaction);
    return ClearStatusRow<kDamageBits>(player);
}

bool EvadeRow(PlayerObject& player) {
    ShowMiss(player, 0);
    // The answer isn't needed: when the machine can't evade now, the miss is still shown and the
    // bit still cleared, so the evasion isn't made up for later.
    BfOtherCheckEvade();
    return ClearStatusRow<PlayerObject::kEvade>(player);
}

bool ShieldRow(PlayerObject& player) {
    // The effect is sized to the machine: a radius of 2 gives 3. It shows whether or not the
    // shield check starts a state.
    PlayerObject::FireWeaponEffect(Attacker(player), player.pose, Radius(player) * kShieldHitScale, 1);
    BfOtherCheckShield();
    return ClearStatusRow<PlayerObject::kShield>(player);
}

constexpr StatusRow kSequenceRows[] = {
    {kDeathBits, DeathRow},
    {PlayerObject::kRide, FormChangeRow<BeginOtherFormChange>},
    {PlayerObject::kRideOk, StartWaitRow<kLayer, BfOtherBoardState, PlayerObject::kRideOk>},
    {PlayerObject::kGetOffOk, StartWaitRow<kLayer, BfOtherGetOffState, PlayerObject::kGetOffOk>},
    {PlayerObject::kChangeVehicle, FormChangeRow<BeginOtherFormChange>},
    {PlayerObject::kEquipChange, BfEquipChangeRow},
    {PlayerObject::kEquipBroken, EquipBrokenRow},
};
constexpr StatusRow kFrameRows[] = {
    {PlayerObject::kAttack, AttackRow},
    {kDamageBits, DamageRow},
    {PlayerObject::kEvade, EvadeRow},
    {PlayerObject::kShield, ShieldRow},
    {PlayerObject::kGesture, StartAndClearRow<BfOtherCheckGesture, PlayerObject::kGesture>},
};
constexpr StatusDispatchTable kOtherTable{kSequenceRows, BeforeSequenceEvent, false, kFrameRows};

// The hit motion by where the attacker stands: the front one from ahead, or without an attacker.
std::int32_t HitMotion(const PlayerObject& player) {
    const bool air = player.heightAboveGround > kHighInTheAir;
    const PlayerObject* attacker = Attacker(player);
    bool fromAhead = true;
    if (attacker && attacker->machineModel) {
        // v points from the attacker to this machine, so an attacker ahead gives a negative y in
        // the machine's axes, and the sign is turned. With the attacker 5 units straight ahead y
        // is -1, the product 1, and the front motion plays; an attacker exactly at the side gives
        // 0 and the back motion.
        tagQN_3DVECTOR v = player.pose.translation - attacker->pose.translation;
        const float lengthSq = v.Dot(v);
        // Two machines in the same spot leave v at zero, which counts as a hit from behind.
        if (lengthSq > 0.0f) v = v * frsqrt(lengthSq);
        fromAhead = player.pose.rotation.Conjugate().Rotate(v).y * -1.0f > 0.0f;
    }
    if (air) return fromAhead ? kAirHitFront : kAirHitBack;
    return fromAhead ? kGroundHitFront : kGroundHitBack;
}

bool SlotZeroDone(const PlayerObject& player) {
    return player.machineModel && player.machineModel->IsSlotMotionDone(0, 0.0f);
}

}  // namespace

void BfOtherStatusRoutine() { DispatchStatus(Self(), kOtherTable); }

void BfOtherHitReaction() {
    PlayerObject& player = Self();
    // The motion is chosen once, here; the wait state installed next only watches it, so a moving
    // attacker can't switch the reaction midway.
    Request(player, HitMotion(player));
    Install(player, BfOtherHitWait);
}

void BfOtherHitWait() {
    PlayerObject& player = Self();
    player.localVelocity.z = player.displacement.z;
    const std::int32_t m = Playing(player);
    if (m == kAirHitFront || m == kAirHitBack) {
        // Value 1 is the jump state's entry for a machine already in the air, which picks up the
        // rise or fall from here.
        if (SlotZeroDone(player)) Enter(player, BfOtherJumpState, 1);
    } else if ((m != kGroundHitFront && m != kGroundHitBack) || SlotZeroDone(player)) {
        // Reached when the ground hit has played out, and also when another motion has replaced
        // it, so the state doesn't wait for a motion that is gone.
        Request(player, kGroundStand);
        Install(player, BfOtherMoveDispatch);
    }
    // High bits that came during the reaction are dropped.
    player.status &= ~PlayerObject::kFrameEventBits;
    // The motion alone turns the machine, while its position still follows the server.
    player.SetControlRoutine(kLayer, 3, BfOtherRotateByMotion);
    MoveBlendThisFrame(player);
}

int BfOtherCheckEvade() {
    PlayerObject& player = Self();
    constexpr std::int32_t kJumpsInFlight[] = {102, 104, 110, 112, 118, 120, 126, 128};
    const std::int32_t m = Playing(player);
    // The weapon motions from kWeaponRaised to kWeaponLower count as standing too; with one of the
    // listed flight motions the machine must also be more than 10 units up.
    const bool standing = m == kSpaceStand || m == kGroundStand || (m >= kWeaponRaised && m <= kWeaponLower);
    const bool flying = std::ranges::find(kJumpsInFlight, m) != std::end(kJumpsInFlight) &&
                        player.heightAboveGround > kHighInTheAir;
    if (!standing && !flying) return 0;
    Install(player, BfOtherEvadeState);
    return 1;
}

void BfOtherEvadeState() {
    PlayerObject& player = Self();
    switch (Phase(player)) {
        case kPhaseStart: {
            const bool air = InTheAir(player);
            const std::int32_t a = air ? kAirEvadeA : kGroundEvadeA, b = air ? kAirEvadeB : kGroundEvadeB;
            const std::int32_t playing = Playing(player);
            // Evading again during an evade swaps the two motions, so that the second one can be
            // seen; from any other motion the lowest random bit picks.
            Request(player, playing == b ? a : playing == a ? b : (QnRand() & 1) ? b : a);
            SetPhase(player, air ? kPhaseAir : kPhaseRun);
            break;
        }
        case kPhaseRun:
            if (Playing(player) == kGroundStand) Install(player, BfOtherMoveDispatch);
            break;
        case kPhaseAir:
            // True when the machine has landed or the ascent motion has followed the evade; the
            // jump state then goes on in its in-air phase.
            if (!(InTheAir(player) && Playing(player) != kAirJumpLoop)) Enter(player, BfOtherJumpState, 1);
            break;
        default:
            break;
    }
    // Read again after the switch: the first air frame already counts, and after the change to the
    // jump state the phase is 1, so the vertical speed is left to that state.
    if (Phase(player) == kPhaseAir) player.localVelocity.z = player.displacement.z;
    MoveBlendThisFrame(player);
}

void BfOtherDestroyState() {
    PlayerObject& player = Self();
    switch (Phase(player)) {
        case kPhaseStart:
            StopSlot(player, kWeaponSlot);
            player.stateTimer = kDeathSeconds;
            Request(player, InTheAir(player) ? kAirDeath : kGroundDeath);
            SetPhase(player, kPhaseRun);
            break;
        case kPhaseRun:
            player.stateTimer -= FrameTime();
            // Both must hold, the time run out and the end motion reached, so neither a short
            // motion nor a slow one makes the machine vanish too early.
            if (player.stateTimer <= 0.0f && PlayingAny(player, {kGroundDeathEnd, kAirDeathEnd})) {
                TriggerDestroyExplosion(player);
                if (player.machineModel) player.machineModel->SetRenderMode(0);
                SetPhase(player, kPhaseEnd);
            }
            break;
        case kPhaseVanished:
            if (player.sequenceMask & 1u) {
                EndWaitSequence(player);
                PlayerObject::AddStatus(&player, 1, PlayerObject::kChangeVehicle);
            }
            break;
        default:
            StartChainExplosion(player);
            EndWaitSequence(player);
            // The next frame's status dispatch starts the form change.
            PlayerObject::AddStatus(&player, 1, PlayerObject::kChangeVehicle);
            break;
    }
    if (Phase(player) <= 9) return;
    if (PlayingAny(player, {kGroundDeath, kGroundDeathEnd})) {
        // A wreck on the ground goes only where its motion takes it, without sideways speed or
        // following; one in the air keeps blending toward the server pose.
        player.localVelocity.x = player.localVelocity.y = 0.0f;
        MoveByMotionThisFrame(player);
    } else {
        MoveBlendThisFrame(player);
    }
    player.SetControlRoutine(kLayer, 3, BfOtherRotateByMotion);
}

void BfOtherBoardState() {
    PlayerObject& player = Self();
    if (Phase(player) == kPhaseStart) {
        const std::int32_t m = InGroundArea() ? kGroundBoarding : kSpaceBoarding;
        PlayWithoutFade(player, 0, m);
        SetPhase(player, kPhaseEnd);
        if (HasFlag(player, kAreaSlots) && m == kSpaceBoarding)
            for (const std::uint32_t slot : {1u, 2u}) Request(player, kSpaceStand, 0, 0.0f, slot);
    } else if (PlayingAny(player, {kGroundStand, kSpaceStand})) {
        // A standing motion in the slot tells that the boarding motion is over; only then may the
        // wait sequence be closed.
        Install(player, BfOtherMoveDispatch);
        EndWaitSequence(player);
    }
    RotateAndMoveBlendThisFrame(player);
}

void BfOtherGetOffState() {
    PlayerObject& player = Self();
    if (Phase(player) == kPhaseStart) {
        Request(player, InGroundArea() ? kGroundGetOff : kSpaceGetOff);
        SetPhase(player, kPhaseRun);
        AcceptInWait(player, kGetOffAccepts);
        if (HasFlag(player, kAreaSlots))
            for (const std::uint32_t slot : {1u, 2u}) StopSlot(player, slot);
    } else if (Phase(player) == kPhaseRun && PlayingAny(player, {kGroundGetOffEnd, kSpaceGetOffEnd})) {
        EndWaitSequence(player);
        PlayerObject::AddStatus(&player, 1, PlayerObject::kChangeVehicle);
        // Leaves the phase that watches for the end motion, so the sequence is closed and the form
        // change asked for just once; after that the state only blends until it is replaced.
        SetPhase(player, kPhaseEnd);
    }
    RotateAndMoveBlendThisFrame(player);
}
