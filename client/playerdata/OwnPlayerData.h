#pragma once

#include "client/playerdata/KQC_PlayerUtility.h"

// The own player's data the session keeps, reached through the client hub's session port; an empty
// player data (nothing held, no master data) while there is no session. Main thread only.
const KQC_PlayerUtility& OwnPlayerData();
