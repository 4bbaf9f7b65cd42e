#pragma once

#include <cstdint>

struct tagQN_LIGHT;

// Loads the light (or none) into device light slot n with its shader constants; 0xFFFFFFFF clears every
// slot. 1, or 0 for a slot beyond the device's lights (at most 8).
int ApplyLight(uint32_t slot, tagQN_LIGHT* light, uint32_t enable);
