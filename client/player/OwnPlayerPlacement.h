#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

// The own player placed in the local frame of the game state's world origin (see WorldCoordinates.h).
// Main thread only.

// Moves the origin to the kilometre cell and places the own player at the local position: 1, or 0 and
// nothing changed without an own player.
std::int32_t SetWorldOrigin(const tagQN_L3DVECTOR& origin, const tagQN_3DVECTOR& local);

// Places the own player at the world position (metres): 1, or 0 without an own player.
std::int32_t SetOwnPlayerWorldPosition(const tagQN_3DVECTOR& world);
