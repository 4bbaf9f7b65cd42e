/*
 * Turns root offsets, velocities and angles into changes of the player's pose. displacement and
 * rotationDelta only carry a value within a frame: they are emptied once applied, so that no move
 * or turn counts twice.
 */
#include "client/machine/MachineMovement.h"

#include <algorithm>

#include "client/model/ModelObject.h"
#include "client/player/PlayerObject.h"
#include "qn/QnGlobal.h"

namespace {

constexpr float kUprightCosine = 0.99999f;
const tagQN_3DVECTOR kUp{0.0f, 0.0f, 1.0f};

// rootOffset is taken as a distance for this frame, while localVelocity is per second and needs
// the frame time.
void Move(PlayerObject& player, const tagQN_3DVECTOR& rootOffset) {
    const tagQN_QUATERNION& rotation = player.pose.rotation;
    player.displacement = rotation.Rotate(rootOffset);
    player.displacement += rotation.Rotate(player.localVelocity * QN::g_pGlobal->frameTime);
    player.pose.translation += player.displacement;
    player.displacement = {};
}

}  // namespace

void OwnMachineApplyMotion() {
    PlayerObject& player = *RunningPlayer();
    Move(player, player.machineModel ? player.machineModel->GetPosition() : tagQN_3DVECTOR{});
}

void OwnMachineApplyVelocity() {
    PlayerObject& player = *RunningPlayer();
    Move(player, {});
    player.SetControlRoutine(PlayerObject::kMachineLayer, 4, OwnMachineApplyMotion);
}

void LevelUpright(PlayerObject& player, float t) {
    const tagQN_3DVECTOR u = player.pose.rotation.Rotate(kUp).Normalized();
    // A cosine of 0.99999 is a tilt of about 0.26 degrees; anything closer to upright is left
    // alone.
    if (u.Dot(kUp) >= kUprightCosine) return;
    tagQN_QUATERNION correction;
    correction.Vector(u, kUp);
    tagQN_QUATERNION step;
    step.Lerp(tagQN_QUATERNION{}, correction, std::min(t, 1.0f));
    // The step is a turn in world axes, so it multiplies from the left; TurnByDelta multiplies
    // from the right for the machine's own axes.
    player.pose.rotation = step * player.pose.rotation;
}

void TurnByDelta(PlayerObject& player, const tagQN_3DVECTOR& angles) {
    player.rotationDelta = player.rotationDelta * tagQN_QUATERNION::FromEuler(angles);
    player.pose.rotation = player.pose.rotation * player.rotationDelta;
    player.rotationDelta = {};
}
