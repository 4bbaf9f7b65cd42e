/*
 * Supplies the small steps from which the own machine's flight, ground, sequence and weapon
 * routines are built. Motion calls act on the machine model, while state calls write the action
 * slots of the layer, so changing state and starting its motion are two separate calls. The input
 * helpers edit the shared control input and therefore affect whatever reads it later in the frame.
 * The autopilot leg is computed afresh from the game state and the pose on each call.
 */
#include "client/machine/FlyerSteps.h"

#include <algorithm>
#include <cmath>

#include "client/core/GameState.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ControlInput.h"
#include "client/player/BodyParameters.h"
#include "client/player/MotionSlots.h"
#include "client/player/PlayerTcbs.h"
#include "client/player/SharedPlayerOps.h"

namespace flyer {

std::int32_t Playing(const PlayerObject& player) { return motionslots::Playing(player.machineModel.get()); }

void Play(PlayerObject& player, std::int32_t motion) { motionslots::Play(player.machineModel.get(), motion); }

void PlayIfOther(PlayerObject& player, std::int32_t motion) {
    motionslots::PlayIfOther(player.machineModel.get(), motion);
}

void StopSlotFour(PlayerObject& player) { motionslots::Play(player.machineModel.get(), -1, 0, 0.0f, 4); }

void TaxiMotion(PlayerObject& player, std::int32_t motion, float speed, float reference) {
    const std::int32_t m = Playing(player);
    const std::int32_t carry = m == kTaxi || m == kTaxiBack ? 1 : 0;
    ModelObject* model = player.machineModel.get();
    if (!model) return;
    // The motion is set only on a change, while the playback speed follows on every call: speed 6
    // against a reference of 4 plays at 1.5.
    if (m != motion) model->SetMotionSlot(0, motion, 1, carry, 0.0f);
    if (reference != 0.0f) model->SetMotionSlotSpeed(0, speed / reference);
}

void Install(PlayerObject& player, PlayerRoutine state) { motionslots::Install(player, kLayer, state); }
void InstallWeapon(PlayerObject& player, PlayerRoutine state) { player.SetActionSlot(kLayer, 0, state, 0); }
std::int32_t StateValue(const PlayerObject& player) { return motionslots::StateValue(player, kLayer); }
void SetStateValue(PlayerObject& player, std::int32_t value) {
    motionslots::SetStateValue(player, kLayer, value);
}

void Approach(float& value, float target, float rate) {
    // From 9.5 toward 10 at rate 20 and dt 0.1 the step is 2, and the clamp gives 10, not 11.5.
    // Callers rely on this when they compare a braked speed with 0 directly. The rate must not be
    // negative.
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
    // Without a model the scale is 0, so steering does not turn the machine.
    return (player.machineModel ? player.machineModel->GetTurnRate() : 0.0f) * GetLoadSpeedFactor();
}

AutoPilotLeg LegToDestination(const PlayerObject& player, bool horizontal) {
    GameState& state = *GetGameState();
    const AutoPilotDestination& target = GetAutoPilotDestination(state);
    // Cells are 1000 units wide and, like the pose, count from the world origin: cell 12, origin
    // 10, offset 250 and position 400 give 2000 + 250 - 400 = 1850.
    const auto axis = [&](std::int32_t cell, std::int32_t origin, float offset, float position) {
        return double(cell - origin) * 1000.0 + offset - position;
    };
    const double dx = axis(target.cell.x, state.worldOrigin.x, target.offset.x, player.pose.translation.x);
    const double dy = axis(target.cell.y, state.worldOrigin.y, target.offset.y, player.pose.translation.y);
    const double dz =
        horizontal ? 0.0
                   : axis(target.cell.z, state.worldOrigin.z, target.offset.z, player.pose.translation.z);
    AutoPilotLeg leg;
    leg.distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (leg.distance > 0.0)
        leg.direction = {float(dx / leg.distance), float(dy / leg.distance), float(dz / leg.distance)};
    return leg;
}

}  // namespace flyer
