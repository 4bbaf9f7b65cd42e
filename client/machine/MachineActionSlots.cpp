/*
 * Runs the current player's machine-layer action slots; without a running player nothing happens.
 */
#include "client/machine/MachineActionSlots.h"

#include "client/player/PlayerObject.h"

void RunMachineActionSlots() {
    if (PlayerObject* player = RunningPlayer()) player->CallActionSlots(PlayerObject::kMachineLayer);
}
