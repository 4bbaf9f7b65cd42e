#include "client/machine/FlyerSteps.h"

#include <algorithm>

#include "client/model/ModelObject.h"
#include "client/model/objdata/ControlInput.h"
#include "client/player/BodyParameters.h"
#include "client/player/SharedPlayerOps.h"

namespace flyer {

std::int32_t Playing(const PlayerObject& player) {
    return player.machineModel ? player.machineModel->GetPlayingMotion(0) : -1;
}

void Play(PlayerObject& player, std::int32_t motion) {
    if (player.machineModel) player.machineModel->SetMotionSlot(0, motion, 1, 0, 0.0f);
}

void PlayIfOther(PlayerObject& player, std::int32_t motion) {
    if (Playing(player) != motion) Play(player, motion);
}

void StopSlotFour(PlayerObject& player) {
    if (player.machineModel) player.machineModel->SetMotionSlot(4, -1, 1, 0, 0.0f);
}

void Install(PlayerObject& player, PlayerRoutine state) { player.SetActionSlot(kLayer, 2, state, 0); }
void InstallWeapon(PlayerObject& player, PlayerRoutine state) { player.SetActionSlot(kLayer, 0, state, 0); }
std::int32_t StateValue(const PlayerObject& player) { return player.actionSlots[kLayer][2].value; }
void SetStateValue(PlayerObject& player, std::int32_t value) { player.SetActionSlotValue(kLayer, 2, value); }

void Approach(float& value, float target, float rate) {
    const float step = rate * FrameTime();
    value = value < target ? std::min(target, value + step) : std::max(target, value - step);
}

void DropPitchInput() {
    if (ControlInput* input = FindControlInput()) input->SteeringVector.x = 0.0f;
}

void ClearUnlatchedInput() {
    if (ControlInput* input = FindControlInput()) input->ClearUnlatchedActions();
}

void Level(PlayerObject& player, float t) {
    tagQN_QUATERNION level;
    player.pose.rotation = LevelRotationStep(level, player, t);
}

float TurnScale(const PlayerObject& player) {
    return (player.machineModel ? player.machineModel->GetTurnRate() : 0.0f) * GetLoadSpeedFactor();
}

}  // namespace flyer
