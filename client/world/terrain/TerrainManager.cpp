#include "client/world/terrain/TerrainManager.h"

#include <atomic>

#include "client/world/terrain/TerrainBlock.h"

namespace {

// Tells the blocks of one manager from another's in a key.
std::uint32_t NextManagerNumber() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

}  // namespace

void DeleteReleasedBlock(TerrainBlockKey, TerrainBlock* block) { delete block; }

TerrainManager::TerrainManager() : number_(NextManagerNumber()) {
    loaded_.SetLimit(kLoadedLimit);
    loaded_.SetReleaseCallback(DeleteReleasedBlock);
    placeholders_.SetLimit(kPlaceholderLimit);
    // Until the manager keeps a pool of spare blocks, a released placeholder is deleted like a loaded block.
    placeholders_.SetReleaseCallback(DeleteReleasedBlock);
}

TerrainManager::~TerrainManager() {
    placeholders_.ReleaseAll();
    loaded_.ReleaseAll();
}

TerrainBlockKey TerrainManager::MakeTerrainBlockKey(std::int16_t x, std::int16_t y) const {
    const std::uint32_t coordinates =
        static_cast<std::uint16_t>(x) | static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16;
    return static_cast<TerrainBlockKey>(number_) << 32 | coordinates;
}

bool TerrainManager::IsTerrainBlockResident(TerrainBlockKey key) {
    TerrainBlock* ignored = nullptr;
    return FindTerrainBlock(key, ignored);
}

bool TerrainManager::FindTerrainBlock(TerrainBlockKey key, TerrainBlock*& block) {
    return loaded_.Find(key, block) || placeholders_.Find(key, block);
}

bool TerrainManager::FindTerrainBlockAt(std::int16_t x, std::int16_t y, TerrainBlock*& block) {
    return FindTerrainBlock(MakeTerrainBlockKey(x, y), block);
}
