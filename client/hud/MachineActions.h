#pragma once
// What the player does to machines lying in the world and to the worn machine's ammunition. The slash
// commands call these; the input handler and the windows reach the same steps from keys and buttons.
#include <cstdint>

#include "client/protocol/ItemIdentityRecords.h"

// Boards the selected machine when the player may: a machine of another owner whose ownership has not
// lapsed is refused with text 348; missing skills are told with text 440 and boarding goes on.
void RideSelectedVehicle();
// Asks for the lock on a wreck the player may loot; the loot window waits for the answer.
void OpenLootWindow(const KQ_ItemIDPack& wreck);
// Asks the server to reload the equipped weapon from the cargo, unless it is full already; true when the
// request went out.
bool RequestReloadAmmunition();
