/*
 * Steps a machine's death by one state per call, with the progress kept in the machine layer's
 * state value. State 0 arms stateTimer, state 10 counts it down and explodes, and any other value
 * ends the sequence on the following call.
 */
#include "client/machine/MachineDeath.h"

#include "client/model/ModelObject.h"
#include "client/player/MotionSlots.h"
#include "client/player/PlayerObject.h"
#include "client/player/SizedExplosion.h"
#include "client/player/StatusDispatch.h"
#include "qn/QnGlobal.h"

namespace {

constexpr int kLayer = PlayerObject::kMachineLayer;
constexpr float kDeathSeconds = 1.6f;

}  // namespace

void RunMachineDeath(PlayerObject& player, bool chainExplosion) {
    ModelObject* model = player.machineModel.get();
    switch (motionslots::StateValue(player, kLayer)) {
        case 0:
            motionslots::Play(model, -1, 0, 0.0f, 4);
            player.stateTimer = kDeathSeconds;
            motionslots::SetStateValue(player, kLayer, 10);
            break;
        case 10:
            // With frames of 0.5 s the timer goes 1.6, 1.1, 0.6, 0.1, -0.4, so the fourth counting
            // call sets off the explosion.
            player.stateTimer -= QN::g_pGlobal->frameTime;
            if (player.stateTimer > 0.0f) break;
            TriggerDestroyExplosion(player);
            if (model) model->SetRenderMode(0);
            motionslots::SetStateValue(player, kLayer, 99);
            break;
        default:
            if (chainExplosion) StartChainExplosion(player);
            EndWaitSequence(player);
            PlayerObject::AddStatus(&player, 1, PlayerObject::kChangeVehicle);
            break;
    }
}
