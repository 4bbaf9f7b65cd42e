#pragma once

#include <cstdint>

class TerrainBlock;

// Two fixed lists of blocks, by their column and row in the terrain height file: groups whose heights
// replace the file's, and the multi-level places (around the smaller ground zones) where the terrain is
// not drawn and the ground-height search climbs floor by floor.

// The first height rectangle holding the block sets both heights to its value; elsewhere both stay.
void ApplyTerrainHeightOverrides(std::int32_t x, std::int32_t y, std::int16_t& heightMax,
                                 std::int16_t& heightMin);

bool IsExcludedTerrainBlock(std::int32_t x, std::int32_t y);

// For the block at the centre block plus the offset: when it is excluded, it completes its seams without
// being drawn and the answer is 1; else 0.
int HideIfExcludedTerrainBlock(std::int32_t centreX, std::int32_t centreY, std::int32_t dx, std::int32_t dy,
                               TerrainBlock& block);
