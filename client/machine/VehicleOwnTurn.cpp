// Control slot 3 of the own ground vehicle: the turn by the cursor and the motion with the levelling on the
// ground, and its two one-frame variants of the driving and the aiming states.
#include "client/machine/MachineMovement.h"
#include "client/machine/VehicleControl.h"
#include "client/machine/VehicleSteps.h"
#include "client/model/ModelObject.h"
#include "client/player/BodyParameters.h"
#include "client/player/HumanInput.h"

using namespace vehicle;

namespace {

constexpr int kBodyRow = 1;

// The cursor's yaw rate while Mouse_Steer is held; the steering vector's x and y turn nothing.
float SteerYaw(const PlayerObject& player) {
    return Held(Mouse_Steer) ? Steering().z * TurnFactor(player) * GetLoadSpeedFactor() : 0.0f;
}

}  // namespace

void VehicleOwnTurnAndLevel() {
    PlayerObject& player = Self();
    const bool ground = InGroundArea();
    const float yaw = ground ? SteerYaw(player) * GetBodyTurnRate(kBodyRow) : 0.0f;
    if (ground) LevelUpright(player, FrameTime());
    player.rotationDelta = player.machineModel ? player.machineModel->GetRotation() : tagQN_QUATERNION{};
    // The velocity keeps its direction in the world while the motion turns the body.
    if (!(player.rotationDelta == tagQN_QUATERNION{}))
        player.localVelocity = player.rotationDelta.Conjugate().Rotate(player.localVelocity);
    TurnByDelta(player, {0.0f, 0.0f, yaw * FrameTime()});
}

void VehicleOwnDriveTurn() {
    PlayerObject& player = Self();
    // Driving, the motion's root turn is left out.
    player.rotationDelta = {};
    TurnByDelta(player, {0.0f, 0.0f, SteerYaw(player) * FrameTime()});
    player.SetControlRoutine(kLayer, 3, VehicleOwnTurnAndLevel);
}

void VehicleOwnSkipTurnOnce() { Self().SetControlRoutine(kLayer, 3, VehicleOwnTurnAndLevel); }
