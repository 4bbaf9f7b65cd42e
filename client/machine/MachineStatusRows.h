#pragma once

#include "client/player/PlayerObject.h"

// Status rows the machine sets share beside the player objects' own (StatusDispatch.h).

// The machine is dressed again; the dispatch goes on.
bool EquipChangeRow(PlayerObject& player);
// A broken part explodes; the dispatch goes on.
bool EquipBrokenRow(PlayerObject& player);
