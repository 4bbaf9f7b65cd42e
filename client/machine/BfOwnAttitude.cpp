#include "client/core/GameState.h"
#include "client/machine/BfControl.h"
#include "client/machine/BfOwnSteps.h"
#include "client/model/ModelObject.h"
#include "client/player/BodyParameters.h"
#include "client/player/HumanInput.h"

using namespace bfown;

namespace {

constexpr float kUprightCosine = 0.99999f;
constexpr std::int32_t kWalkingBody = 1, kSpaceBody = 3;
const tagQN_3DVECTOR kUp{0.0f, 0.0f, 1.0f};

float TurnFactor(const PlayerObject& player) {
    return player.machineModel ? player.machineModel->GetTurnRate() : 0.0f;
}

// The machine tipped on the ground is brought back upright, by at most the full correction a frame.
void Level(PlayerObject& player) {
    tagQN_3DVECTOR u = player.pose.rotation.Rotate(kUp);
    u = u.Normalized();
    if (u.Dot(kUp) >= kUprightCosine) return;
    tagQN_QUATERNION correction;
    correction.Vector(u, kUp);
    tagQN_QUATERNION step;
    step.Lerp(tagQN_QUATERNION{}, correction, std::min(FrameTime(), 1.0f));
    player.pose.rotation = step * player.pose.rotation;
}

void Turn(PlayerObject& player, const tagQN_3DVECTOR& angles) {
    player.rotationDelta = player.rotationDelta * tagQN_QUATERNION::FromEuler(angles);
    player.pose.rotation = player.pose.rotation * player.rotationDelta;
    player.rotationDelta = {};
}

}  // namespace

void BfOwnAttitudeControl() {
    PlayerObject& player = Self();
    const tagQN_3DVECTOR s = Steering();
    const bool ground = InGroundArea();
    if (ground) Level(player);
    const bool mouse = Held(Mouse_Steer);
    tagQN_3DVECTOR rate{};
    if (ground) {
        if (mouse) rate.z = s.z * TurnFactor(player) * GetLoadSpeedFactor() * GetBodyTurnRate(kWalkingBody);
    } else if (mouse) {
        rate = s;
    } else {
        rate.y = s.y * TurnFactor(player) * GetLoadSpeedFactor() * GetBodyParam(kSpaceBody);
    }
    player.rotationDelta = player.machineModel ? player.machineModel->GetRotation() : tagQN_QUATERNION{};
    if (!(player.rotationDelta == tagQN_QUATERNION{}))
        player.localVelocity = player.rotationDelta.Conjugate().Rotate(player.localVelocity);
    Turn(player, rate * FrameTime());
}

void BfOwnSteerTurnStep() {
    PlayerObject& player = Self();
    const float yaw = Held(Mouse_Steer) ? Steering().z * TurnFactor(player) * GetLoadSpeedFactor() *
                                              GetBodyTurnRate(kWalkingBody)
                                        : 0.0f;
    player.rotationDelta = {};
    Turn(player, {0.0f, 0.0f, yaw * FrameTime()});
    player.SetControlRoutine(PlayerObject::kMachineLayer, 3, BfOwnAttitudeControl);
}

void BfOwnRestoreAttitudeControl() {
    Self().SetControlRoutine(PlayerObject::kMachineLayer, 3, BfOwnAttitudeControl);
}
