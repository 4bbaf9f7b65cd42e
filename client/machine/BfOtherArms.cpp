// Another player's Battle Frame's upper body in action slot 0: the arms at rest, a shot with the weapon
// arm raised and the body turned toward the target, a combo of hand-weapon swings, and the gestures.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "client/core/GameState.h"
#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/BfOtherControl.h"
#include "client/machine/BfOwnSteps.h"
#include "client/model/ModelObject.h"
#include "client/player/GamePlayers.h"
#include "client/player/LockOnList.h"
#include "client/player/MachineAimFrame.h"
#include "client/player/MachineDust.h"
#include "client/player/MotionGeometry.h"
#include "client/player/ShotEffects.h"
#include "client/player/WeaponValues.h"
#include "client/world/coords/CollisionQueries.h"
#include "client/world/coords/WorldCoordinates.h"

using namespace bfown;
using namespace bfother;

namespace {

// Slots 0, 4, 5 and 6 below are motion slots of the model, while the weapon phase and routine
// belong to action slot 0 of this layer; the two numberings are separate.
constexpr int kLayer = PlayerObject::kMachineLayer;
constexpr std::uint32_t kNoTarget = 0xFFFFFFFF;
// Weight per second: the arm goes from 0 to full aim, or back, in a third of a second.
constexpr float kRaiseRate = 3.0f;
constexpr float kPitchLimit = 1.0471976f;  // 60 degrees
constexpr float kYawLimit = 0.7853982f;    // 45 degrees
constexpr float kAirBlendWeight = 0.3f;
constexpr float kRecoverySlow = 0.4f;
// Lies between kPhaseRun (10) and kPhaseEnd (99), because BfOtherHandAttackState tests phase <
// kPhaseRecover to know that the swings are still going on.
constexpr std::int32_t kPhaseRecover = 90;
// Slot 4 playing the ground stand's number, 82, is what marks a gesture as over.
constexpr std::int32_t kGestureDone = kGroundStand;

// The pose of the attack's target: an object's aim point, or the target player's pose; false when it
// cannot be found.
bool TargetPose(const PlayerObject& player, tagQN_3DQST& out) {
    // An attackTarget of 0xFFFFFFFF means that no player is targeted; the target is then the
    // object in attackTargetItem, where 0 stands for none.
    if (player.attackTarget == kNoTarget)
        return player.attackTargetItem != 0 &&
               GetTargetAimPoint(LockOnEntry::OnObject(player.attackTargetItem, -1), out);
    const PlayerObject* target =
        FindPlayer(*GetGameState(), static_cast<std::int32_t>(player.attackTarget), 0);
    // Callers turn false into a null target, so an attack whose target player is no longer found
    // carries on without one.
    if (!target) return false;
    out = target->pose;
    return true;
}

void Fire(PlayerObject& player, const tagQN_3DQST* target) { PlayMuzzleEffects(&player, target); }

// Serves both as the shot's starting time and as the mark that it has not been fired, so
// BfOtherAttackState must get the same value here on every call during one shot.
float ShotTime(const PlayerObject& player) {
    return GetWeaponValueFirst(&player, 0) + GetWeaponValueSecond(&player, 0);
}

// The upper body bends toward the target within the arm's reach, and the body turns toward it by
// aimWeight instead of following the server rotation this frame. Without a target the aim stays.
void AimAt(PlayerObject& player, const tagQN_3DQST* target) {
    if (!target) return;
    tagQN_3DRST& aim = AimTransform(player);
    // Taken before the body turns below, so the arm's angles and the body's turn are both measured
    // from the same old pose.
    const tagQN_3DVECTOR p = ToLocalPose(player.pose, *target).translation;
    const float lengthSq = p.Dot(p);
    // A target exactly at the player's position gives no direction, and scaling by the inverse
    // root of zero must not happen.
    if (lengthSq == 0.0f) {
        aim = tagQN_3DRST{};
        return;
    }
    tagQN_3DVECTOR angles{};
    ComputeAimAngles(angles, {0.0f, 1.0f, 0.0f}, p * frsqrt(lengthSq));
    // Pitch stops at its limit but yaw drops to zero past its own: a target 70 degrees up is aimed
    // at with 60, one 50 degrees aside with yaw 0.
    const float pitch = std::clamp(angles.x, -kPitchLimit, kPitchLimit);
    // Beyond the arm's reach aside the body's turn does the aiming.
    const float yaw = angles.z < -kYawLimit || angles.z > kYawLimit ? 0.0f : angles.z;
    aim = {{pitch, 0.0f, yaw}, {1.0f, 1.0f, 1.0f}, {}};
    // Height is dropped, so the body turns only about the vertical axis and the pitch stays with
    // the upper body.
    tagQN_3DVECTOR h{p.x, p.y, 0.0f};
    const float flatSq = h.Dot(h);
    // A target straight above or below gives no direction to turn to.
    if (flatSq == 0.0f) return;
    h = h * frsqrt(flatSq);
    tagQN_QUATERNION q;
    q.Vector({0.0f, 1.0f, 0.0f}, h);
    // The shorter way round, so that a partial weight turns part of the way toward the target.
    player.pose.rotation = player.pose.rotation * ShortWayLerp(tagQN_QUATERNION{}, q, player.aimWeight);
    player.rotationDelta = tagQN_QUATERNION{};
}

void SetSlotSpeed(PlayerObject& player, std::uint32_t slot, float speed) {
    if (player.machineModel) player.machineModel->SetMotionSlotSpeed(slot, speed);
}

// The whole body plays the swing with slot 4 while the target is within reach (or the swing is a later
// one); the first wind-up at a target out of reach rushes at it, the movement state parked meanwhile.
void CloseIn(PlayerObject& player, const tagQN_3DQST* target, std::uint32_t swing) {
    const float range = GetPlayerWeaponRange(&player);
    // With no target the distance is zero, which counts as within reach, so the rush below needs a
    // real target. The distance includes height and is compared squared.
    const tagQN_3DVECTOR e = target ? target->translation - player.pose.translation : tagQN_3DVECTOR{};
    const std::int32_t weapon = Playing(player, kWeaponSlot);
    if (swing != 0 || (weapon != kSwingWindUp && weapon != kSwingStrike) || e.Dot(e) <= range * range) {
        // The body takes the weapon slot's motion at that slot's current time, so legs and arms
        // stay in step even if the body joins in mid-swing.
        if (weapon == -1)
            RequestIfNeeded(player, kGroundStand);
        else if (Playing(player) != weapon)
            Request(player, weapon, 0, SlotTime(player, kWeaponSlot));
        if (!Landed(player)) {
            Blend(player, kAirRushBlend, kAirBlendWeight);
        } else if (player.localVelocity.x != 0.0f || player.localVelocity.y != 0.0f) {
            EmitMachineDust(&player);
        }
        return;
    }
    // Airborne or non-driving machines use the rush motions; an already playing rush is not
    // requested again, which would restart it.
    if (!Landed(player) || !HasFlag(player, kDrive)) {
        if (!PlayingAny(player, {kRushForward, kRushBoost})) Request(player, kRushForward);
    } else {
        RequestIfNeeded(player, kDriveForward);
    }
    Install(player, BfOtherResumeMove);
}

}  // namespace

void BfOtherArmsIdle() {
    PlayerObject& player = Self();
    RestArms(player);
    // AimAt leaves the last aim in place when there is no target, so the bend is cleared here once
    // the attack is over.
    AimTransform(player) = tagQN_3DRST{};
}

void BfOtherAttackState() {
    PlayerObject& player = Self();
    tagQN_3DQST pose;
    const tagQN_3DQST* target = TargetPose(player, pose) ? &pose : nullptr;
    const float dt = FrameTime();
    switch (WeaponPhase(player)) {
        case kPhaseStart:
            // If the weapon arm already plays this motion, the raise is skipped and the shot goes
            // on the next frame.
            if (Playing(player, kWeaponSlot) == kWeaponRest) {
                player.aimWeight = 1.0f;
            } else {
                HoldArms(player, -1);
                PlaySlot(player, kWeaponSlot, kWeaponRest);
                player.aimWeight = 0.0f;
                EmptyShieldSlot(player);
            }
            player.stateTimer = ShotTime(player);
            SetWeaponPhase(player, kPhaseRun);
            break;
        case kPhaseRun: {
            // With frames of 0.1 s the weight runs 0.3, 0.6, 0.9, and the fourth frame reaches 1
            // and fires.
            const float w = player.aimWeight + kRaiseRate * dt;
            if (w < 1.0f) {
                player.aimWeight = w;
                break;
            }
            player.aimWeight = 1.0f;
            // The shot goes in the first frame at full aim.
            if (player.stateTimer == ShotTime(player)) Fire(player, target);
            // Must follow the comparison above: once time is taken off, the timer no longer equals
            // ShotTime and the shot is not repeated.
            player.stateTimer -= dt;
            if (player.stateTimer <= 0.0f) SetWeaponPhase(player, kPhaseEnd);
            break;
        }
        default: {
            const float w = player.aimWeight - kRaiseRate * dt;
            if (w > 0.0f) {
                player.aimWeight = w;
                break;
            }
            player.aimWeight = 0.0f;
            PlaySlot(player, kWeaponSlot, -1);
            HoldArms(player, kWeaponRest);
            InstallWeapon(player, BfOtherArmsIdle);
            break;
        }
    }
    // Runs after the switch so that this frame's weight is the one used, and in every phase, so
    // the body keeps tracking a moving target while the arm is lowered.
    AimAt(player, target);
    RegisterMachineAimFrameCallbacks(player);
}

void BfOtherHandAttackState() {
    PlayerObject& player = Self();
    ModelObject* model = player.machineModel.get();
    tagQN_3DQST pose;
    const tagQN_3DQST* target = TargetPose(player, pose) ? &pose : nullptr;
    ClampedSubtract(player.stateTimer, FrameTime(), 0.0f);
    // Read before the switch; ResetSwing and NextSwing can change it, which is why CloseIn gets a
    // fresh index at the end.
    const std::uint32_t swing = model ? model->GetSwingIndex() : 0;
    const std::int32_t weapon = Playing(player, kWeaponSlot);
    switch (WeaponPhase(player)) {
        case kPhaseStart:
            if (model) {
                model->ResetSwing();
                // The combo cannot ask for more swings than the model has.
                player.comboCount = std::min(player.comboCount, model->GetSwingCount());
            }
            HoldArms(player, -1);
            PlaySlot(player, kWeaponSlot, kSwingWindUp);
            player.stateTimer = GetWeaponValueFirst(&player, 0);
            EmptyShieldSlot(player);
            SetWeaponPhase(player, kPhaseRun);
            break;
        case kPhaseRun:
            // Recovery slows these slots to 0.4, so the first wind-up puts both back to normal
            // speed.
            if (weapon == kSwingWindUp && swing == 0) {
                SetSlotSpeed(player, kWeaponSlot, 1.0f);
                SetSlotSpeed(player, 0, 1.0f);
            } else if (weapon == kSwingEnd) {
                // A comboCount of 3 goes on after swings 0 and 1 and recovers after swing 2. A
                // count of 0 or a missing model still gives one swing.
                if (swing + 1 < player.comboCount && model) {
                    model->NextSwing();
                    PlaySlot(player, kWeaponSlot, kSwingWindUp);
                } else {
                    player.stateTimer = GetWeaponValueSecond(&player, static_cast<std::int32_t>(swing));
                    SetWeaponPhase(player, kPhaseRecover);
                }
            } else if (weapon == kSwingStrike && swing == 0) {
                // The first swing waits in its strike until the weapon's first time value has run
                // out; later swings fire as soon as the strike is seen, and without a target.
                // Moving on to the follow motion keeps each strike to one shot.
                if (player.stateTimer <= 0.0f) {
                    Fire(player, target);
                    PlaySlot(player, kWeaponSlot, kSwingFollow);
                }
            } else if (weapon == kSwingStrike) {
                Fire(player, nullptr);
                PlaySlot(player, kWeaponSlot, kSwingFollow);
            }
            break;
        case kPhaseRecover:
            // If the swing's end motion is still playing, the follow-through comes next; otherwise
            // the arm goes straight to its rest.
            PlaySlot(player, kWeaponSlot, weapon == kSwingEnd ? kComboFollowThrough : kHandWeaponRest);
            SetWeaponPhase(player, kPhaseEnd);
            break;
        default: {
            // With 2 seconds left, the first plays at 0.4 speed and the last at full speed. As
            // leaving needs a timer of zero, both slots are back at 1 by then.
            const bool slow = player.stateTimer > 1.0f;
            SetSlotSpeed(player, kWeaponSlot, slow ? kRecoverySlow : 1.0f);
            const bool bodySlow = slow && Landed(player) && Playing(player) == kComboFollowThrough;
            SetSlotSpeed(player, 0, bodySlow ? kRecoverySlow : 1.0f);
            if (weapon == kHandWeaponRest && player.stateTimer <= 0.0f) {
                PlaySlot(player, kWeaponSlot, -1);
                HoldArms(player, kHandWeaponRest);
                InstallWeapon(player, BfOtherArmsIdle);
            }
            break;
        }
    }
    // The routine is checked as well as the phase, so a frame that has just handed over to
    // BfOtherArmsIdle does not move the body.
    if (WeaponPhase(player) < kPhaseRecover &&
        player.GetActionSlot(kLayer, 0).routine == BfOtherHandAttackState)
        CloseIn(player, target, model ? model->GetSwingIndex() : 0);
}

int BfOtherCheckGesture() {
    PlayerObject& player = Self();
    // Shots and hand-weapon swings block a gesture. Gesture motions are not listed, so one that is
    // playing does not block the next.
    constexpr std::int32_t kBusy[] = {132, 133, 134, 135, 136, 138, 139, 140, 141, 142, 143};
    if (std::ranges::find(kBusy, Playing(player, kWeaponSlot)) != std::end(kBusy)) return 0;
    // Compared unsigned: a negative number is no gesture either.
    if (static_cast<std::uint32_t>(player.statusValue) >= static_cast<std::uint32_t>(kGestureCount)) return 0;
    InstallWeapon(player, BfOtherGestureAction);
    return 1;
}

void BfOtherGestureAction() {
    PlayerObject& player = Self();
    if (WeaponPhase(player) == kPhaseStart) {
        PlaySlot(player, kLeftArmSlot, -1);
        // A statusValue of 0 to 6, as checked by BfOtherCheckGesture, gives motions 169 to 175; 3
        // plays 172.
        PlaySlot(player, kWeaponSlot, kFirstGesture + player.statusValue);
        EmptyShieldSlot(player);
        SetWeaponPhase(player, kPhaseEnd);
    } else if (Playing(player, kWeaponSlot) == kGestureDone) {
        PlaySlot(player, kWeaponSlot, -1);
        PlaySlot(player, kLeftArmSlot, kWeaponRest);
        InstallWeapon(player, BfOtherArmsIdle);
    }
}
