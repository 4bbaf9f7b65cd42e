/*
 * Keeps spare terrain blocks in one owning list: they leave at the front and come back at the end.
 * The list owns a block only while it holds it.
 */
#include "client/world/terrain/TerrainBlockPool.h"

#include <list>
#include <memory>

#include "client/core/LongLived.h"
#include "client/world/terrain/TerrainBlock.h"
#include "client/world/terrain/TerrainManager.h"

namespace {

std::list<std::unique_ptr<TerrainBlock>>& Pool() {
    static LongLivedSlot<std::list<std::unique_ptr<TerrainBlock>>> pool;
    return pool.Get();
}

}  // namespace

void FillTerrainBlockPool(TerrainManager* manager) {
    ClearTerrainBlockPool();
    // (14 + 1) * (14 + 1) + 1 = 226 blocks.
    for (std::uint32_t n = 0; n < TerrainManager::kPlaceholderLimit + 1; ++n)
        Pool().push_back(std::make_unique<TerrainBlock>(manager, KQ_TerrainMesh{}, 0, 0));
}

void ClearTerrainBlockPool() { Pool().clear(); }

TerrainBlock* TakePooledTerrainBlock(TerrainManager* manager) {
    if (Pool().empty()) return new TerrainBlock(manager, KQ_TerrainMesh{}, 0, 0);
    // Ownership passes to the caller, until the block is handed to ReturnReleasedBlockToPool.
    TerrainBlock* block = Pool().front().release();
    Pool().pop_front();
    return block;
}

std::size_t PooledTerrainBlockCount() { return Pool().size(); }

void ReturnReleasedBlockToPool(TerrainBlockKey, TerrainBlock* block) {
    if (block) Pool().emplace_back(block);
}
