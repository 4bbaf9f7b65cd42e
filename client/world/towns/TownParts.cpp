#include "client/world/towns/TownParts.h"

// No town part is loaded yet, so there is nothing to move.
void ShiftTownParts(const tagQN_3DVECTOR& /*shift*/) {}
