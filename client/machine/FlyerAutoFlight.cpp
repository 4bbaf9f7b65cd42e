/*
 * Checks the autopilot flag at the start of a frame and ends the flight when it is cleared or the
 * machine has arrived. The flag in the game state is the link between the two functions: the first
 * reads it, the second clears it and gives control back to the cruise of the current area.
 */
#include "client/machine/FlyerAutoFlight.h"

#include "client/core/GameState.h"
#include "client/core/SessionPort.h"
#include "client/machine/FlyerControl.h"
#include "client/machine/FlyerSteps.h"
#include "client/model/objdata/ControlInput.h"
#include "client/player/PlayerTcbs.h"
#include "client/playerdata/ItemQueries.h"
#include "client/world/coords/WorldCoordinates.h"

using namespace flyer;

namespace {

// The template kinds whose flight ends with the player getting off: everything but the flying machines.
constexpr std::int32_t kFirstGetOffKind = 1, kLastGetOffKind = 3;

}  // namespace

bool ContinueFlyerAutoFlight() {
    if (!GetGameState()->TestFlags(kFlyerAutoPilotFlag)) {
        // The end routine has already installed a cruise, so on false a caller has no autopilot
        // state left to work on.
        EndFlyerAutoFlight(0);
        return false;
    }
    ClearUnlatchedInput();
    return true;
}

void EndFlyerAutoFlight(std::int32_t arrived) {
    GameState& state = *GetGameState();
    PlayerObject& player = Self();
    if (arrived) {
        // Exactly on the destination, whatever rounding the path produced.
        const AutoPilotDestination& target = GetAutoPilotDestination(state);
        // Origin and position are set together, then the velocity is zeroed so the machine does
        // not drift off the destination.
        SetWorldOrigin(target.cell, target.offset, &player.pose.translation);
        player.localVelocity = {};
    }
    if (ControlInput* input = FindControlInput()) input->SetActionState(Move_Back, 1);
    state.SetFlags(kFlyerAutoPilotFlag, 0);
    const std::int32_t kind = GetMachineKindByTemplateId(player.GetSettledForm());
    if (kind >= kFirstGetOffKind && kind <= kLastGetOffKind) {
        SessionPort::Get().RequestGetOffVehicle();
        PlayerObject::AddStatus(&player, 1, PlayerObject::kGetOff);
    }
    Install(player, InGroundArea() ? FlyerOwnGroundCruise : FlyerOwnSpaceCruise);
}
