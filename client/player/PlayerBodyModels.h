#pragma once

#include <vector>

#include "client/playerdata/LooksPart.h"

class PlayerObject;

// A player's worn parts in space: only items of the template categories 0 and 1 stay, and the suit of
// the faction goes on in slots 0, 6 and 11.
void PutOnSpaceSuitParts(std::vector<LooksPart>& parts, bool factionOne);

// Replaces the player's human model with a fresh one of the player's sex ("Human_M.hmd" or
// "Human_F.hmd") and dresses it.
void RebuildHumanModel(PlayerObject* player);
