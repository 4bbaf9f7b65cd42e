#pragma once

#include <cstdint>

// The own flying machine's automatic flights and the shuttle's scripted flights, as far as the flight
// states call them; the shuttle's other states are in ShuttleStates.h.

// The game state's flag of a running autopilot, and the control bits a start clears.
constexpr std::uint32_t kFlyerAutoPilotFlag = 2;
constexpr std::uint32_t kAutoPilotControlBits = 0xFu << 26;

// The autopilot starts toward the game state's destination: over a ground area the ground autopilot, in a
// space area the space autopilot; with the autopilot flag already set nothing changes.
void StartFlyerAutoCruise();
// The start of every autopilot frame: with the flag cleared from outside the flight ends (without
// restoring the position) and false comes back; else the player's unlatched input is cleared.
bool ContinueFlyerAutoFlight();
// The automatic flight ends (arrived 1, cancelled 0). An arrived machine is put exactly on the destination
// at rest; Move_Back is pressed for a frame, the autopilot flag cleared, a player in a machine of template
// kind 1 to 3 gets off (the request and KQP_STATUS_GETOFF), and the cruise of the area takes action slot 2.
void EndFlyerAutoFlight(std::int32_t arrived);
// The shuttle's boarding begins (the status dispatcher's answer to KQP_STATUS_RIDE_OK): it stands at the
// launch attitude.
void BeginShuttleBoarding();
// Action slot 2 of a shuttle installed in a ground area and in a space area.
void ShuttleReentryStart();
void ShuttleSpaceApproach();
