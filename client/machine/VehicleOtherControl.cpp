// Another player's ground vehicle: its installer and status dispatcher, and the steps that carry it toward
// the pose the server reported, over the interpolation time that came with it, never past it.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "client/machine/MachineStatusRows.h"
#include "client/machine/VehicleControl.h"
#include "client/machine/VehicleSteps.h"
#include "client/model/ModelObject.h"
#include "client/player/ControlSets.h"
#include "client/player/MotionGeometry.h"
#include "client/player/PlayerFormChange.h"
#include "client/player/SharedPlayerOps.h"
#include "client/player/SizedExplosion.h"
#include "client/player/StatusDispatch.h"

using namespace vehicle;

namespace {

// A pose received without an interpolation time is reached in about a frame.
constexpr float kDefaultInterpolation = 0.016f;
constexpr std::uint32_t kDeathBits = PlayerObject::kDeath | PlayerObject::kDeathDown;

// Any sequence event ends the attack shown.
void BeforeSequenceEvent(PlayerObject& player) {
    StopSlotFour(player);
    InstallWeapon(player, DoNothing);
}

bool AttackRow(PlayerObject& player) {
    InstallWeapon(player, VehicleOtherAttackStart);
    return ClearStatusRow<PlayerObject::kAttack>(player);
}

// Adapts the check to the table's hook: the int answer is dropped, and the check finds its player
// through the running TCB.
void ExcavationCheck(PlayerObject&) { VehicleOtherExcavationCheck(); }

constexpr StatusRow kSequenceRows[] = {
    {kDeathBits, OtherMachineDeathRow<kShooters, VehicleOtherDeath>},
    {PlayerObject::kRide, FormChangeRow<BeginOtherFormChange>},
    {PlayerObject::kRideOk, StartWaitRow<kLayer, VehicleOtherBoarding, PlayerObject::kRideOk>},
    {PlayerObject::kGetOffOk, StartWaitRow<kLayer, VehicleOtherGetOff, PlayerObject::kGetOffOk>},
    {PlayerObject::kChangeVehicle, FormChangeRow<BeginOtherFormChange>},
    {PlayerObject::kEquipChange, EquipChangeRow},
    {PlayerObject::kEquipBroken, EquipBrokenRow},
};
// Both damage bits share one row, and a gesture is only cleared, with no state installed for it.
constexpr StatusRow kFrameRows[] = {
    {PlayerObject::kAttack, AttackRow},
    {PlayerObject::kDamage | PlayerObject::kDamageCritical, DamageRow<kShooters>},
    {PlayerObject::kEvade, EvadeRow<kShooters>},
    {PlayerObject::kShield, ShieldRow<kShooters>},
    {PlayerObject::kGesture, ClearStatusRow<PlayerObject::kGesture>},
};
constexpr StatusDispatchTable kOtherTable{kSequenceRows, BeforeSequenceEvent, false,
                                          kFrameRows,    StatusHookNone,      ExcavationCheck};

// Without a model this is the identity, so a caller's product leaves the rotation as it was.
tagQN_QUATERNION RootTurn(const PlayerObject& player) {
    return player.machineModel ? player.machineModel->GetRotation() : tagQN_QUATERNION{};
}

// The model's root position is relative to the machine, so it is turned by the pose before it can
// be added to the translation.
tagQN_3DVECTOR RootMove(const PlayerObject& player) {
    return player.machineModel ? player.pose.rotation.Rotate(player.machineModel->GetPosition())
                               : tagQN_3DVECTOR{};
}

// The share of the turn to the server rotation of this frame. At most the whole turn: a larger share
// would overshoot and swing back.
tagQN_QUATERNION FollowTurn(const PlayerObject& player) {
    // The delta is measured anew each frame, so the share applies to the turn still left. With a
    // 0.02 s frame and a duration of 0.1 s the share is 0.2: of 90 degrees about 18 are turned,
    // then about 14 of the remaining 72. The duration must not be 0 here, which VehicleOtherFollow
    // sees to.
    return ShortWayLerp(tagQN_QUATERNION{}, player.rotationDelta,
                        std::min(1.0f, FrameTime() / player.interpDuration));
}

tagQN_3DVECTOR OwnVelocityStep(const PlayerObject& player) {
    return player.pose.rotation.Rotate(player.localVelocity * FrameTime());
}

// The follow step with the extra movement, shortened to the gap left to the server position.
void FollowMove(PlayerObject& player, const tagQN_3DVECTOR& extra) {
    // The displacement is a velocity: a gap of 2 m over 0.1 s gives 20 m/s, or 0.4 m in a 0.02 s
    // frame. Its height is left out, so the machine rises or sinks only through its own velocity
    // and the extra movement.
    tagQN_3DVECTOR step = tagQN_3DVECTOR{player.displacement.x, player.displacement.y, 0.0f} * FrameTime() +
                          OwnVelocityStep(player);
    step += extra;
    const tagQN_3DVECTOR gap = player.serverPose.translation - player.pose.translation;
    const float gapSq = gap.Dot(gap);
    // A step of 0.5 m with 0.3 m left becomes 0.3 m in the same direction. The strict comparison
    // also keeps a zero step away from Normalized, since no squared gap is below 0.
    if (gapSq < step.Dot(step)) step = step.Normalized() * std::sqrt(gapSq);
    player.pose.translation += step;
}

}  // namespace

void InstallVehicleControlOther(PlayerObject* player) {
    player->SetControlRoutine(kLayer, 0, VehicleOtherStatusDispatch);
    // The follow step fills the displacement and rotation delta that the routines in slots 3 and 4
    // use, so the three belong together.
    player->SetControlRoutine(kLayer, 2, VehicleOtherFollow);
    player->SetControlRoutine(kLayer, 3, VehicleOtherTurn);
    player->SetControlRoutine(kLayer, 4, VehicleOtherMove);
    InstallWeapon(*player, DoNothing);
    Install(*player, VehicleOtherStand);
    StartVehicleMotions(*player);
}

void VehicleOtherStatusDispatch() { DispatchStatus(Self(), kOtherTable); }

void VehicleOtherFollow() {
    PlayerObject& player = Self();
    // The replacement is stored in the player, so the division below and the one in FollowTurn
    // both get a nonzero duration.
    if (player.interpDuration == 0.0f) player.interpDuration = kDefaultInterpolation;
    player.displacement =
        (player.serverPose.translation - player.pose.translation) * (1.0f / player.interpDuration);
    // This is the turn in the machine's own frame: the current rotation times the delta gives the
    // server rotation. The turn routines therefore multiply it on the right.
    player.rotationDelta = player.pose.rotation.Conjugate() * player.serverPose.rotation;
    // The action slots run after both deltas are fresh, so a state sees this frame's gap.
    player.CallActionSlots(kLayer);
}

void VehicleOtherTurn() {
    PlayerObject& player = Self();
    player.pose.rotation = player.pose.rotation * FollowTurn(player);
}

void VehicleOtherTurnRootOnce() {
    PlayerObject& player = Self();
    // The model's root turn takes the place of the follow turn for this frame. The slot then goes
    // back to VehicleOtherTurn, so a state that wants another root turn has to install this
    // routine again.
    player.pose.rotation = player.pose.rotation * RootTurn(player);
    player.SetControlRoutine(kLayer, 3, VehicleOtherTurn);
}

void VehicleOtherTurnRootBlendOnce() {
    PlayerObject& player = Self();
    // The product order matters: the root turn comes first, and the follow share is applied in the
    // frame already turned by it.
    player.pose.rotation = player.pose.rotation * RootTurn(player) * FollowTurn(player);
    player.SetControlRoutine(kLayer, 3, VehicleOtherTurn);
}

void VehicleOtherMove() { FollowMove(Self(), {}); }

void VehicleOtherMoveRootOnce() {
    PlayerObject& player = Self();
    // The root movement is taken in full, height included and without the gap as a limit. The next
    // follow step measures the gap from wherever this leaves the machine.
    player.pose.translation += RootMove(player) + OwnVelocityStep(player);
    player.SetControlRoutine(kLayer, 4, VehicleOtherMove);
}

void VehicleOtherMoveRootFollowOnce() {
    PlayerObject& player = Self();
    // Passed as the extra movement, the root motion adds to the follow step and the sum is held to
    // the gap, unlike in VehicleOtherMoveRootOnce.
    FollowMove(player, RootMove(player));
    player.SetControlRoutine(kLayer, 4, VehicleOtherMove);
}
