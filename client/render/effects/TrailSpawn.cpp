/*
 * Turns the raw words of a weapon's trail into a tracer; floats are read from their bits, not
 * converted, so 0x42C80000 in last[0] is a maximum length of 100.
 */
#include "client/render/effects/TrailSpawn.h"

#include <bit>

#include "client/render/effects/TracerEffect.h"

bool SpawnTrail(TracerEffect& tracers, const tagQN_3DVECTOR& from, const tagQN_3DVECTOR& to,
                std::uint32_t first, const std::vector<std::uint32_t>& pattern, const std::uint32_t* last) {
    if (!last) return false;
    return tracers.Add(from, to, std::bit_cast<float>(first), std::bit_cast<float>(last[0]), last[1],
                       static_cast<std::uint32_t>(pattern.size()), pattern.data(),
                       std::bit_cast<float>(last[2]));
}
