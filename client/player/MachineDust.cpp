/*
 * Spawns one sized effect at each of two part frames of the machine; dust and smoke run through
 * the same routine and differ only in the WorldViewPort member function passed to it.
 */
#include "client/player/MachineDust.h"

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/model/ModelObject.h"
#include "client/player/PlayerObject.h"

namespace {

constexpr float kGateSeconds = 0.05f;
constexpr float kSizeOfRadius = 0.4f;
constexpr unsigned kPartFrames[] = {4, 3};

using Emission = void (WorldViewPort::*)(GameState&, const tagQN_3DQST&, float);

void Emit(PlayerObject* player, Emission emission) {
    if (!player || !player->machineModel) return;
    GameState& state = *GetGameState();
    const float now = state.controlTimer.Control(tagQN_CONTROLTIMER::kRead);
    // Dust and smoke share this stamp, so an emission of one also holds back the other. It is
    // written once per call, ahead of the loop, so both frames emit together.
    if (now - player->tcbStartTime < kGateSeconds) return;
    player->tcbStartTime = now;
    ModelObject& model = *player->machineModel;
    const float size = model.GetBoundingSphereRef().radius * kSizeOfRadius;
    for (const unsigned frame : kPartFrames) {
        tagQN_3DQST transform;
        model.GetPartFrameTransform(frame, transform);
        (WorldViewPort::Get().*emission)(state, transform, size);
    }
}

}  // namespace

void EmitMachineDust(PlayerObject* player) { Emit(player, &WorldViewPort::EmitSandDust); }

void EmitMachineSmoke(PlayerObject* player) { Emit(player, &WorldViewPort::SpawnTierSmoke); }
