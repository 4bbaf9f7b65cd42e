// The own flying machine's sequences: its destruction, the boarding, the arrival of a transport or rescue
// and the get-off. Each counts its steps in action slot 2's value (0, 10, 99).
#include <cstdint>

#include "client/core/GameState.h"
#include "client/machine/FlyerControl.h"
#include "client/machine/FlyerSteps.h"
#include "client/machine/MachineDeath.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/SizedExplosion.h"
#include "client/player/StatusDispatch.h"

using namespace flyer;

namespace {

// What the get-off lets through: the two death bits and WAITCANCEL, later GETOFF_OK too.
constexpr std::uint32_t kGetOffAccepts = 0x305, kGetOffDoneAccepts = 0x2305;

// The player's input has no effect while boarding, arriving or getting off.
void HoldInput() {
    if (ObjectDataManager* objects = GetGameState()->objectDataManager) objects->SetControlStateFlag(true);
    ClearUnlatchedInput();
}

// The boarding motion once; true in the frame it has played back into standing.
bool BoardingMotionEnded(PlayerObject& player) {
    if (StateValue(player) == 0) {
        if (player.machineModel) player.machineModel->SetMotionSlot(0, kBoard, 0, 0, 0.0f);
        SetStateValue(player, 99);
        return false;
    }
    return Playing(player) == kStand;
}

}  // namespace

void FlyerOwnDeath() {
    ClearUnlatchedInput();
    RunMachineDeath(Self(), false);
}

void FlyerOwnBoarding() {
    HoldInput();
    PlayerObject& player = Self();
    if (!BoardingMotionEnded(player)) return;
    Install(player, InGroundArea() ? FlyerOwnGroundCruise : FlyerOwnSpaceCruise);
    EndWaitSequence(player);
}

void FlyerOwnArrival() {
    HoldInput();
    PlayerObject& player = Self();
    if (!BoardingMotionEnded(player)) return;
    Install(player, FlyerOwnLandedIdle);
    EndWaitSequence(player);
    PlayerObject::AddStatus(&player, 1, PlayerObject::kAutoCruiseMain);
}

void FlyerOwnGetOff() {
    HoldInput();
    PlayerObject& player = Self();
    switch (StateValue(player)) {
        case 0:
            player.localVelocity.x = player.localVelocity.y = 0.0f;
            Play(player, kGetOff);
            SetStateValue(player, 10);
            AcceptInWait(player, kGetOffAccepts);
            break;
        case 10:
            if (Playing(player) != kGetOffDone) break;
            AcceptInWait(player, kGetOffDoneAccepts);
            SetStateValue(player, 99);
            break;
        default:
            break;
    }
}
