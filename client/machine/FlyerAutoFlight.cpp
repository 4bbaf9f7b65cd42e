#include "client/machine/FlyerAutoFlight.h"

#include "client/core/GameState.h"
#include "client/machine/FlyerControl.h"
#include "client/machine/FlyerSteps.h"

using namespace flyer;

namespace {

constexpr std::uint32_t kAutoPilotFlag = 2;
constexpr std::uint32_t kAutoPilotControlBits = 0xFu << 26;

}  // namespace

void StartFlyerAutoCruise() {
    GameState& state = *GetGameState();
    PlayerObject& player = Self();
    // The ground-area autopilot joins with its own states; until then only the space autopilot flies.
    if (state.TestFlags(kAutoPilotFlag) || !state.IsSpaceArea() || IsShuttle(player)) return;
    state.SetFlags(kAutoPilotFlag, 1);
    player.controlBits &= ~kAutoPilotControlBits;
    Install(player, FlyerOwnSpaceAutoCruise);
}

void EndFlyerAutoFlight(std::int32_t /*arrived*/) {
    GetGameState()->SetFlags(kAutoPilotFlag, 0);
    PlayerObject& player = Self();
    Install(player, InGroundArea() ? FlyerOwnGroundCruise : FlyerOwnSpaceCruise);
}

// The shuttle's scripted flights join with their own states: until then a shuttle keeps what it does.
void BeginShuttleBoarding() {}
void ShuttleReentryStart() {}
void ShuttleSpaceApproach() {}
