/*
 * Turns the player's own machine by the rotation its model reports and by steering. The attitude
 * routine lives in machine layer routine 3; the steer turn step makes one yaw turn and then puts
 * the attitude routine back there. Both apply their turn through TurnByDelta, scaled by frame
 * time.
 */
#include "client/core/GameState.h"
#include "client/machine/BfControl.h"
#include "client/machine/BfOwnSteps.h"
#include "client/machine/MachineMovement.h"
#include "client/model/ModelObject.h"
#include "client/player/BodyParameters.h"
#include "client/player/HumanInput.h"

using namespace bfown;

namespace {

constexpr std::int32_t kWalkingBody = 1, kSpaceBody = 3;

float TurnFactor(const PlayerObject& player) {
    return player.machineModel ? player.machineModel->GetTurnRate() : 0.0f;
}

}  // namespace

void BfOwnAttitudeControl() {
    PlayerObject& player = Self();
    const tagQN_3DVECTOR s = Steering();
    const bool ground = InGroundArea();
    if (ground) LevelUpright(player, FrameTime());
    const bool mouse = Held(Mouse_Steer);
    tagQN_3DVECTOR rate{};
    if (ground) {
        // On the ground only yaw is steered, and only with Mouse_Steer; without it the rate stays
        // zero.
        if (mouse) rate.z = s.z * TurnFactor(player) * GetLoadSpeedFactor() * GetBodyTurnRate(kWalkingBody);
    } else if (mouse) {
        rate = s;
    } else {
        rate.y = s.y * TurnFactor(player) * GetLoadSpeedFactor() * GetBodyParam(kSpaceBody);
    }
    player.rotationDelta = player.machineModel ? player.machineModel->GetRotation() : tagQN_QUATERNION{};
    // Velocity is kept in body axes, so a model turn of 30 degrees must turn it 30 degrees back.
    if (!(player.rotationDelta == tagQN_QUATERNION{}))
        player.localVelocity = player.rotationDelta.Conjugate().Rotate(player.localVelocity);
    TurnByDelta(player, rate * FrameTime());
}

void BfOwnSteerTurnStep() {
    PlayerObject& player = Self();
    const float yaw = Held(Mouse_Steer) ? Steering().z * TurnFactor(player) * GetLoadSpeedFactor() *
                                              GetBodyTurnRate(kWalkingBody)
                                        : 0.0f;
    // Drops the rotation of an earlier step, so that only the yaw below counts.
    player.rotationDelta = {};
    TurnByDelta(player, {0.0f, 0.0f, yaw * FrameTime()});
    player.SetControlRoutine(PlayerObject::kMachineLayer, 3, BfOwnAttitudeControl);
}

void BfOwnRestoreAttitudeControl() {
    Self().SetControlRoutine(PlayerObject::kMachineLayer, 3, BfOwnAttitudeControl);
}
