#include "client/machine/FlyerAutoFlight.h"

#include "client/core/GameState.h"
#include "client/machine/FlyerControl.h"
#include "client/machine/FlyerSteps.h"

using namespace flyer;

bool ContinueFlyerAutoFlight() {
    if (!GetGameState()->TestFlags(kFlyerAutoPilotFlag)) {
        EndFlyerAutoFlight(0);
        return false;
    }
    ClearUnlatchedInput();
    return true;
}

void EndFlyerAutoFlight(std::int32_t /*arrived*/) {
    GetGameState()->SetFlags(kFlyerAutoPilotFlag, 0);
    PlayerObject& player = Self();
    Install(player, InGroundArea() ? FlyerOwnGroundCruise : FlyerOwnSpaceCruise);
}

// The shuttle's scripted flights join with their own states: until then a shuttle keeps what it does.
void BeginShuttleBoarding() {}
void ShuttleReentryStart() {}
void ShuttleSpaceApproach() {}
