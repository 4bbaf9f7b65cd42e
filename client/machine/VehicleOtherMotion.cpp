// Another player's ground vehicle: the standing, turning and driving motions that the distance and the
// heading to the server pose call for, and the attack the server reported, turned toward its target.
#include <cmath>
#include <cstdint>

#include "client/core/GameState.h"
#include "client/machine/FlyerCombat.h"
#include "client/machine/VehicleControl.h"
#include "client/machine/VehicleSteps.h"
#include "client/model/ModelObject.h"
#include "client/player/ControlSets.h"
#include "client/player/GamePlayers.h"
#include "client/player/LockOnList.h"
#include "client/player/MachineDust.h"
#include "client/world/coords/WorldCoordinates.h"

using namespace vehicle;

namespace {

// Farther than 0.5 the vehicle drives there; closer it slides there while standing.
constexpr float kDriveDistanceSq = 0.25f;
// A heading difference of about 2.3 degrees turns the vehicle.
constexpr float kTurnAngle = 0.04f;
constexpr float kCos30 = 0.8660254f, kCos82 = 0.1339746f;
constexpr std::uint32_t kNoTarget = 0xFFFFFFFF;

tagQN_3DVECTOR HorizontalGap(const PlayerObject& player) {
    tagQN_3DVECTOR d = player.serverPose.translation - player.pose.translation;
    d.z = 0.0f;
    return d;
}

void Stand(PlayerObject& player) {
    Play(player, kGroundStand);
    Install(player, VehicleOtherStand);
}

// The big turns play their own turn until they are back at standing.
void BigTurn(PlayerObject& player, std::int32_t motion) {
    Play(player, motion);
    Install(player, VehicleOtherEdgeTurn);
}

// Where the attack goes: the aim point of the world object it attacks, or the pose of the player.
bool AttackTargetPose(const PlayerObject& player, tagQN_3DQST& out) {
    if (player.attackTarget == kNoTarget)
        return GetFlyerCombatCalls().targetAimPoint(LockOnEntry::OnObject(player.attackTargetItem, -1), out);
    const PlayerObject* target = FindPlayer(*GetGameState(), std::int32_t(player.attackTarget), 0);
    if (target) out = target->pose;
    return target != nullptr;
}

// The vehicle turns toward the target by the share of the attack motion played.
void TurnToward(PlayerObject& player, const tagQN_3DQST& target) {
    tagQN_3DVECTOR direction = ToLocalPose(player.pose, target).translation;
    direction.z = 0.0f;
    direction = direction.Normalized();
    tagQN_QUATERNION q;
    // The shorter rotation, on either side: interpolated toward its negation the vehicle would swing the
    // long way round.
    q.Vector({0.0f, 1.0f, 0.0f}, direction);
    const float played = player.machineModel ? player.machineModel->GetMotionProgress(kWeaponSlot) : 0.0f;
    tagQN_QUATERNION step;
    step.Lerp(tagQN_QUATERNION{}, q, played);
    player.pose.rotation = player.pose.rotation * step;
    player.rotationDelta = {};
}

float AttackSeconds(const PlayerObject& player) { return GetFlyerCombatCalls().weaponValueSecond(player, 0); }

}  // namespace

void VehicleOtherStand() {
    if (!InGroundArea()) return;
    PlayerObject& player = Self();
    const tagQN_3DVECTOR d = HorizontalGap(player);
    if (d.Dot(d) > kDriveDistanceSq) {
        Install(player, VehicleOtherDrive);
        return;
    }
    const float yaw = player.rotationDelta.ToEuler().z;
    if (yaw >= -kTurnAngle && yaw <= kTurnAngle) {
        PlayIfOther(player, kGroundStand);
        return;
    }
    tagQN_3DVECTOR t = player.rotationDelta.Rotate({0.0f, 1.0f, 0.0f});
    t.z = 0.0f;
    t = t.Normalized();
    const bool right = t.x > 0.0f;
    if (t.y < -kCos30)
        BigTurn(player, kEdgeAbout);
    else if (t.y < kCos82)
        BigTurn(player, right ? kEdgeRight : kEdgeLeft);
    else if (t.y < kCos30)
        PlayIfOther(player, right ? kSpinRight : kSpinLeft);
    else
        PlayIfOther(player, kGroundStand);
}

void VehicleOtherEdgeTurn() {
    PlayerObject& player = Self();
    if (Playing(player) == kGroundStand) Install(player, VehicleOtherStand);
    // The turn is the motion's own.
    player.SetControlRoutine(kLayer, 3, VehicleOtherTurnRootOnce);
    player.SetControlRoutine(kLayer, 4, VehicleOtherMoveRootOnce);
}

void VehicleOtherDrive() {
    PlayerObject& player = Self();
    const tagQN_3DVECTOR d = HorizontalGap(player);
    if (d.Dot(d) <= kDriveDistanceSq) {
        Stand(player);
        return;
    }
    const tagQN_3DVECTOR local = player.pose.rotation.Conjugate().Rotate(d);
    const float s = std::hypot(player.displacement.x, player.displacement.y);
    EmitMachineDust(&player);
    if (s == 0.0f) {
        Stand(player);
    } else if (local.y >= 0.0f) {
        PlayDriveMotion(player, kForward, s, ForwardReference(player));
    } else {
        // Reversing plays the drive-back motion backwards.
        PlayDriveMotion(player, kReverse, -s, BackwardReference(player));
    }
}

void VehicleOtherAttackStart() {
    PlayerObject& player = Self();
    const std::int32_t playing = Playing(player, kWeaponSlot);
    if (playing < kRaise || playing > kLower) Play(player, kRaise, kWeaponSlot);
    player.stateTimer = AttackSeconds(player);
    InstallWeapon(player, VehicleOtherAttack);
}

void VehicleOtherAttack() {
    PlayerObject& player = Self();
    tagQN_3DQST target;
    const bool hasTarget = AttackTargetPose(player, target);
    if (Playing(player, kWeaponSlot) != kRaise) {
        bool ended = false;
        if (player.stateTimer == AttackSeconds(player)) {
            GetFlyerCombatCalls().playMuzzleEffects(player, hasTarget ? &target : nullptr);
            Play(player, kFire, kWeaponSlot, 0);
        } else {
            ended = player.stateTimer <= 0.0f;
        }
        player.stateTimer -= FrameTime();
        if (ended) {
            Play(player, kLower, kWeaponSlot);
            InstallWeapon(player, VehicleOtherAttackEnd);
        }
    }
    if (hasTarget) TurnToward(player, target);
}

void VehicleOtherAttackEnd() {
    PlayerObject& player = Self();
    if (Playing(player, kWeaponSlot) != kLowered) return;
    StopSlotFour(player);
    InstallWeapon(player, DoNothing);
}
