#pragma once

#include <cstdint>
#include <vector>

#include "qn/math/QnMath.h"

class TracerEffect;

// The trail of a shot, from the six values of a weapon's trail record, drawn as a tracer from the muzzle to
// the target: the first value is its speed (float bits, distance per unit of frame time), the listed values
// its dash pattern (lengths and gaps, the list's count their number), the three last values its maximum
// length (float bits), its colour (A8R8G8B8) and its point size (float bits). False, nothing drawn, when a
// value is out of the tracer's range.
bool SpawnTrail(TracerEffect& tracers, const tagQN_3DVECTOR& from, const tagQN_3DVECTOR& to,
                std::uint32_t first, const std::vector<std::uint32_t>& pattern, const std::uint32_t* last);
