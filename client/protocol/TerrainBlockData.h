#pragma once

#include <array>
#include <cstdint>

// One terrain block as the terrain loader fills it and the vertex builder
// reads it: 64 bytes, the fields one after another without gaps.
struct TerrainBlockData {
    std::uint16_t leadWord;
    std::int16_t heightMax;
    std::int16_t heightMin;
    std::array<std::uint8_t, 32> heightSteps;  // packed 4-bit height steps
    std::array<std::uint8_t, 8> colorIndices;  // packed 4-bit colour-table indices
    std::array<std::uint8_t, 16> extraData;
    std::uint16_t trailWord;
};
static_assert(sizeof(TerrainBlockData) == 64);
