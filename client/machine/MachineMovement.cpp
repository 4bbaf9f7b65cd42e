#include "client/machine/MachineMovement.h"

#include "client/model/ModelObject.h"
#include "client/player/PlayerObject.h"
#include "qn/QnGlobal.h"

namespace {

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
