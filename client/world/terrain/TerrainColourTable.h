#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The colours of the terrain's vertices, A8R8G8B8: a block's colour samples pick entries 0 to 15, every
// other vertex starts with the default entry 16. All opaque white until "trcol.dat" is read.
using TerrainColourTable = std::array<std::uint32_t, 17>;
inline constexpr std::size_t kTerrainDefaultColour = 16;

// The program's one table.
TerrainColourTable& TerrainColours();
