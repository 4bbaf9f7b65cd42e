#pragma once

// Control slot 2 of layer 1 in several machine sets and the own no-body set: runs the player's action
// slots 0, 1 and 2 of layer 1.
void RunMachineActionSlots();
