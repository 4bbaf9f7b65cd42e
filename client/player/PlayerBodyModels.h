#pragma once

class PlayerObject;

// Replaces the player's human model with a fresh one of the player's sex ("Human_M.hmd" or
// "Human_F.hmd") and dresses it.
void RebuildHumanModel(PlayerObject* player);
