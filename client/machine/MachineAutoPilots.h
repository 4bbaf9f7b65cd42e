#pragma once

struct tagQN_TCB;

// The autopilots of the own Battle Frame ("BfAutoPilot") and the own ground vehicle
// ("VehicleTerraAutoPilot"). Neither moves the machine: each frame, in the Player task before the own
// player's TCB, an autopilot wipes the pilot's unlatched input and presses the actions that steer the
// machine toward the game state's autopilot destination, so that the control set drives it as a pilot
// would. It ends on arrival, on its time-out (Battle Frame only) or once the game state's autopilot flag
// is cleared, pressing Move_Back as it goes. At most one runs: the flag guards creation.

// The autopilot TCB on the Player task (order 64, the own player as its work), the autopilot flag set;
// null when an autopilot runs already, or without a Player task or an own player.
tagQN_TCB* CreateBfAutoPilotTcb();
tagQN_TCB* CreateVehicleTerraAutoPilotTcb();

// Their TCB routines.
void BfAutoPilotTcb();
void VehicleTerraAutoPilotTcb();
