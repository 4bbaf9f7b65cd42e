#pragma once

class PlayerObject;

// A machine walking, dashing or landing raises sand dust, and a flying machine rolling on touch-down tyre
// smoke, at its part frames 4 and 3, sized 0.4 of its bounding radius. Both share one gate: at most one
// emission every 0.05 s of the game's control timer, kept in the player's tcbStartTime. Nothing without a
// machine model.
void EmitMachineDust(PlayerObject* player);
void EmitMachineSmoke(PlayerObject* player);
