#pragma once

#include <cstdint>

// Builds the human of the object data manager's preview slot (0 the character window, 1 the character
// picture window) for the own player's gender, posed neutral, when the slot is empty, and dresses it. False
// for another slot, no own player, a human that does not load or looks that cannot be had.
bool BuildHumanPreviewModel(int32_t slot);
