/*
 * Turns the requests of the vehicle's routines into calls on the machine model's motion slots and
 * on the player's action slots. A state typically plays a motion, polls the playing one on later
 * frames and installs the next state when the motion has moved on. Without a model the reference
 * speeds and the turn factor are 0, while states can still be installed.
 */
#include "client/machine/VehicleSteps.h"

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/model/ModelObject.h"
#include "client/player/GamePlayers.h"
#include "client/player/MachineLooks.h"
#include "client/player/MotionSlots.h"
#include "client/player/ShotEffects.h"
#include "client/player/SizedExplosion.h"
#include "client/player/StatusDispatch.h"

namespace vehicle {

namespace {

// The motion entries the vehicle's motion slots 1 to 4 take, in this order.
constexpr std::uint32_t kMotionEntryPoints[] = {7, 8, 9, 13};

}  // namespace

std::int32_t Playing(const PlayerObject& player, std::uint32_t slot) {
    return motionslots::Playing(player.machineModel.get(), slot);
}

void Play(PlayerObject& player, std::int32_t motion, std::uint32_t slot, std::int32_t loop, float time) {
    if (player.machineModel) player.machineModel->SetMotionSlot(slot, motion, loop, 0, time);
}

// For states that ask for the same motion every frame: a plain Play would set it back to its start
// each time.
void PlayIfOther(PlayerObject& player, std::int32_t motion) {
    if (Playing(player) != motion) Play(player, motion);
}

void StopSlotFour(PlayerObject& player) { Play(player, -1, kWeaponSlot); }

void SetSpeed(PlayerObject& player, float speed) { motionslots::SetSpeed(player.machineModel.get(), speed); }

void PlayStand(PlayerObject& player) { Play(player, InGroundArea() ? kGroundStand : kSpaceStand); }

void PlayDriveMotion(PlayerObject& player, std::int32_t motion, float rate, float reference) {
    ModelObject* model = player.machineModel.get();
    if (!model) return;
    const std::int32_t playing = Playing(player);
    // Between 84 and 94 the clock is carried over; coming from standing, 82, the motion starts at
    // 0.
    if (playing != motion)
        model->SetMotionSlot(0, motion, 1, playing == kForward || playing == kReverse, 0.0f);
    // Set on every call, so the playback follows the speed while the motion stays: a rate of 30
    // against a reference of 20 plays at 1.5.
    if (reference != 0.0f) model->SetMotionSlotSpeed(0, rate / reference);
}

// The sequences rely on the value going back to 0, since that is where they start their motion;
// installing a running sequence again starts it over.
void Install(PlayerObject& player, PlayerRoutine state) { motionslots::Install(player, kLayer, state); }
void InstallWeapon(PlayerObject& player, PlayerRoutine state) { player.SetActionSlot(kLayer, 0, state, 0); }
std::int32_t StateValue(const PlayerObject& player) { return motionslots::StateValue(player, kLayer); }
void SetStateValue(PlayerObject& player, std::int32_t value) {
    motionslots::SetStateValue(player, kLayer, value);
}

void StartVehicleMotions(PlayerObject& player) {
    ModelObject* model = player.machineModel.get();
    if (!model) return;
    // The standing motion takes slot 0 before the entries are added, so the last entry, 13, lands
    // in slot 4, the weapon's.
    model->StartMotion(InGroundArea() ? kGroundStand : kSpaceStand);
    for (const std::uint32_t point : kMotionEntryPoints) {
        std::uint32_t motion = 0, loop = 0;
        model->GetMotionInfo(point, motion, loop);
        model->AddMotionEntry(motion, loop);
    }
}

float ForwardReference(const PlayerObject& player) {
    return player.machineModel ? player.machineModel->GetForwardSlowSpeed() : 0.0f;
}
float BackwardReference(const PlayerObject& player) {
    return player.machineModel ? player.machineModel->GetBackwardSlowSpeed() : 0.0f;
}
// A factor of 0 makes the cursor's yaw rate 0.
float TurnFactor(const PlayerObject& player) {
    return player.machineModel ? player.machineModel->GetTurnRate() : 0.0f;
}

}  // namespace vehicle
