#pragma once

#include <cstddef>

#include "client/world/terrain/TerrainBlockCache.h"

class TerrainManager;

// Spare blocks for the placeholders: with the placeholder cache it holds one block more than that cache's
// limit, so a placeholder is always at hand and the frame's walk makes no block in steady state. One pool
// in the program; main thread only.

// Empties the pool, then fills it with placeholder limit + 1 flat blocks of the manager.
void FillTerrainBlockPool(TerrainManager* manager);
// Deletes every pooled block.
void ClearTerrainBlockPool();
// The first pooled block, taken out of the pool; a new one of the manager when the pool is empty.
TerrainBlock* TakePooledTerrainBlock(TerrainManager* manager);
std::size_t PooledTerrainBlockCount();
// The release callback of the placeholder cache: the block goes back to the pool.
void ReturnReleasedBlockToPool(TerrainBlockKey key, TerrainBlock* block);
