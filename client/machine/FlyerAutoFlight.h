#pragma once

#include <cstdint>

// The own flying machine's automatic flights and the shuttle's scripted flights, as far as the flight
// states call them. These are first versions: the autopilot's ground-area flight and the shuttle's
// boarding, re-entry and space approach join with their own sets of states.

// The autopilot starts toward the game state's destination: in a space area the space autopilot flies;
// with the autopilot flag already set nothing changes.
void StartFlyerAutoCruise();
// The automatic flight ends (arrived 1, cancelled 0): the autopilot flag is cleared and the cruise of the
// area takes action slot 2.
void EndFlyerAutoFlight(std::int32_t arrived);
// The shuttle's boarding begins.
void BeginShuttleBoarding();
// Action slot 2 of a shuttle installed in a ground area and in a space area.
void ShuttleReentryStart();
void ShuttleSpaceApproach();
