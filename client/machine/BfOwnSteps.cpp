/*
 * Gives the own machine's states one small set of calls for motions, state slots, flag bits and
 * velocity. Motion calls go to motionslots with the machine model, and state calls go to the
 * action slots of kMachineLayer, where body, weapon and shield have separate slots. Changing a
 * state and changing a motion are therefore two steps, and a caller that needs both has to make
 * both. The direction helpers build on DominantAxis, and the boost helpers read the motion of slot
 * 0 and the held actions.
 */
#include "client/machine/BfOwnSteps.h"

#include <algorithm>
#include <cmath>

#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/MachineMovement.h"
#include "client/model/ModelObject.h"
#include "client/player/HumanInput.h"
#include "client/player/MotionSlots.h"

namespace bfown {

std::int32_t Playing(const PlayerObject& player, std::uint32_t slot) {
    return motionslots::Playing(player.machineModel.get(), slot);
}

bool PlayingAny(const PlayerObject& player, std::initializer_list<std::int32_t> motions) {
    return motionslots::PlayingAny(player.machineModel.get(), motions);
}

// Both ends count, so callers rely on the motions of a group keeping consecutive numbers.
bool PlayingIn(const PlayerObject& player, std::int32_t first, std::int32_t last, std::uint32_t slot) {
    const std::int32_t motion = Playing(player, slot);
    return motion >= first && motion <= last;
}

bool PlayingAnyOn(const PlayerObject& player, std::uint32_t slot,
                  std::initializer_list<std::int32_t> motions) {
    return std::ranges::find(motions, Playing(player, slot)) != motions.end();
}

bool Landed(const PlayerObject& player) { return player.heightAboveGround <= kLandedHeight; }

float SlotTime(const PlayerObject& player, std::uint32_t slot) {
    return motionslots::SlotTime(player.machineModel.get(), slot);
}

void Request(PlayerObject& player, std::int32_t motion, std::int32_t keepPhase, float time,
             std::uint32_t slot) {
    motionslots::Play(player.machineModel.get(), motion, keepPhase, time, slot);
}

// Fit for calling every frame: a motion already playing runs on, where Request would start it
// again.
void RequestIfNeeded(PlayerObject& player, std::int32_t motion, std::int32_t keepPhase) {
    motionslots::PlayIfOther(player.machineModel.get(), motion, keepPhase);
}

void SetSpeed(PlayerObject& player, float speed) { motionslots::SetSpeed(player.machineModel.get(), speed); }

void SetWeight(PlayerObject& player, float weight) {
    motionslots::SetWeight(player.machineModel.get(), weight);
}

void Blend(PlayerObject& player, std::int32_t motion, float weight) {
    motionslots::Blend(player.machineModel.get(), motion, weight);
}

// Replaces the body state and leaves the motion as it is.
void Install(PlayerObject& player, PlayerRoutine state) {
    motionslots::Install(player, PlayerObject::kMachineLayer, state);
}

std::int32_t Phase(const PlayerObject& player) {
    return motionslots::StateValue(player, PlayerObject::kMachineLayer);
}

void SetPhase(PlayerObject& player, std::int32_t phase) {
    motionslots::SetStateValue(player, PlayerObject::kMachineLayer, phase);
}

// The three codes share the frameFlags byte: bits 0 to 2 movement, 3 to 5 stance, 6 and 7 weapon.
// Each setter clears its own bits and keeps the rest.
void SetMovementCode(PlayerObject& player, std::uint8_t code) {
    player.frameFlags = static_cast<std::uint8_t>((player.frameFlags & ~0x07u) | (code & 0x07u));
}

void SetStanceCode(PlayerObject& player, std::uint8_t code) {
    // Code 2 is stored as 0x10; a code above 7 loses its higher bits instead of spilling into the
    // weapon bits.
    player.frameFlags = static_cast<std::uint8_t>((player.frameFlags & ~0x38u) | ((code & 0x07u) << 3));
}

void SetWeaponCode(PlayerObject& player, std::uint8_t code) {
    // Only two bits are left here, so code 5 would be stored as 1.
    player.frameFlags = static_cast<std::uint8_t>((player.frameFlags & ~0xC0u) | ((code & 0x03u) << 6));
}

// A null state leaves the weapon slot empty, as boarding and getting off do.
void InstallWeapon(PlayerObject& player, PlayerRoutine state) {
    player.SetActionSlot(PlayerObject::kMachineLayer, 0, state, 0);
}

std::int32_t WeaponPhase(const PlayerObject& player) {
    return player.GetActionSlotValue(PlayerObject::kMachineLayer, 0);
}

void SetWeaponPhase(PlayerObject& player, std::int32_t phase) {
    player.SetActionSlotValue(PlayerObject::kMachineLayer, 0, phase);
}

void EmptyShieldSlot(PlayerObject& player) {
    player.SetActionSlot(PlayerObject::kMachineLayer, 1, nullptr, 0);
}

// False without a model, which makes callers fall back to kWeaponRest.
bool HandWeaponReady(const PlayerObject& player) {
    return player.machineModel && player.machineModel->IsActivePartReady();
}

// The reference points into poseHistory, so take it anew after the history changes size.
tagQN_3DRST& AimTransform(PlayerObject& player) {
    if (player.poseHistory.empty()) player.poseHistory.resize(1);
    return player.poseHistory.front();
}

// One matching bit is enough: flags 0x3 is true when just 0x1 is set.
bool HasFlag(const PlayerObject& player, std::uint32_t flags) { return (player.machineFlags & flags) != 0; }

// AnyHeld takes the first and last action of a range, so this depends on the order of the move
// actions.
bool AnyMoveHeld() { return AnyHeld(Move_Front, Move_Right); }

bool AnyEdgeHeld() { return Held(Edge_Any) && AnyHeld(Edge_Left, Edge_Top); }

// Lands exactly on the target: 0.3 with step 0.5 toward 0 gives 0, not -0.2. Callers rely on this
// when they compare a velocity with 0. The step must not be negative, or the value would move
// away.
void MoveToward(float& value, float target, float step) {
    if (value < target)
        value = std::min(value + step, target);
    else if (value > target)
        value = std::max(value - step, target);
}

// Works axis by axis, not on the length, so the direction turns toward the faster axis: (3, 1)
// with step 1 becomes (2, 0).
void DecayVectorTowardZero(tagQN_3DVECTOR& vector, float step, int withZ) {
    MoveToward(vector.y, 0.0f, step);
    MoveToward(vector.x, 0.0f, step);
    if (withZ) MoveToward(vector.z, 0.0f, step);
}

// Equal amounts count as forward, and so does a standstill, with speed 0.
Dominant DominantAxis(const tagQN_3DVECTOR& velocity) {
    const bool forwardAxis = std::abs(velocity.y) >= std::abs(velocity.x);
    return {forwardAxis, forwardAxis ? velocity.y : velocity.x};
}

// For x = -4 and y = 3 the side axis wins and its sign gives left.
std::int32_t ByDominantDirection(const tagQN_3DVECTOR& velocity, std::int32_t forward, std::int32_t back,
                                 std::int32_t right, std::int32_t left, bool zeroIsForward) {
    const Dominant d = DominantAxis(velocity);
    const bool positive = zeroIsForward ? d.speed >= 0.0f : d.speed > 0.0f;
    if (d.forwardAxis) return positive ? forward : back;
    return positive ? right : left;
}

const BoostMotions* HeldBoostDirection(const std::array<BoostMotions, 4>& sets) {
    // Table order decides between several held keys. The result points into the caller's array,
    // which has to outlive it.
    for (const BoostMotions& set : sets)
        if (Held(set.action)) return &set;
    return nullptr;
}

bool PlaysBoostMotionOf(const PlayerObject& player, const BoostMotions& set) {
    const std::int32_t motion = Playing(player);
    // Sets use -1 for motions they lack; without the test for motion >= 0, an empty slot could
    // match such an entry.
    return motion >= 0 && (motion == set.start || motion == set.straight || motion == set.left ||
                           motion == set.right || motion == set.up || motion == set.down ||
                           std::ranges::find(set.passing, motion) != set.passing.end());
}

// Needs both the held key and a steering value past the dead zone. Left and right come before up
// and down, so a diagonal shows the yaw motion. The tests on up and down skip directions without a
// pitch motion.
std::int32_t SteeredBoostMotion(const BoostMotions& set, const tagQN_3DVECTOR& s) {
    if (Held(Steer_Left) && s.z > kSteerDeadZone) return set.left;
    if (Held(Steer_Right) && s.z < -kSteerDeadZone) return set.right;
    if (set.up >= 0 && Held(Steer_Up) && s.x > kSteerDeadZone) return set.up;
    if (set.down >= 0 && Held(Steer_Down) && s.x < -kSteerDeadZone) return set.down;
    return set.straight;
}

float BoostEndWeight(float boostTime) {
    if (boostTime < kBoostFadeStart) return 0.0f;
    // Grows by 1 per second: a boost that ends 0.25 s after kBoostFadeStart, still before
    // kBoostFadeEnd, leaves a weight of 0.25.
    if (boostTime < kBoostFadeEnd) return boostTime - kBoostFadeStart;
    return 1.0f;
}

std::int32_t HeldJumpBase() {
    if (Held(Move_Left)) return kJumpLeft;
    if (Held(Move_Right)) return kJumpRight;
    if (Held(Move_Back)) return kJumpBack;
    return kJumpForward;
}

void WalkingTurnAndMoveThisFrame(PlayerObject& player) {
    player.SetControlRoutine(PlayerObject::kMachineLayer, 3, BfOwnSteerTurnStep);
    player.SetControlRoutine(PlayerObject::kMachineLayer, 4, OwnMachineApplyVelocity);
}

void PlaySlot(PlayerObject& player, std::uint32_t slot, std::int32_t motion) {
    Request(player, motion, 0, 0.0f, slot);
}

// Starts both arms from the beginning on each call, unlike RestArms, which leaves an arm already
// at rest alone.
void HoldArms(PlayerObject& player, std::int32_t motion) {
    PlaySlot(player, kLeftArmSlot, motion);
    PlaySlot(player, kRightArmSlot, motion);
}

void RestArms(PlayerObject& player) {
    const std::int32_t hold = HandWeaponReady(player) ? kHandWeaponRest : kWeaponRest;
    // A shield motion in either the weapon slot or the left arm slot keeps the left arm from being
    // sent to rest. The right arm and the aim weight are reset regardless.
    const bool shield = PlayingAnyOn(player, kWeaponSlot, {kShieldRaise, kShieldHold, kShieldDown}) ||
                        PlayingAnyOn(player, kLeftArmSlot, {kShieldRaise, kShieldHold, kShieldDown});
    if (!shield && Playing(player, kLeftArmSlot) != hold) PlaySlot(player, kLeftArmSlot, hold);
    if (Playing(player, kRightArmSlot) != hold) PlaySlot(player, kRightArmSlot, hold);
    player.aimWeight = 0.0f;
}

}  // namespace bfown
