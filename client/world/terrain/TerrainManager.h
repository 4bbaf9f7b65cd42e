#pragma once

#include <cstdint>

#include "client/world/terrain/TerrainBlockCache.h"
#include "qn/math/QnMath.h"

// The owner of the terrain's blocks: the loaded cache (blocks built from the terrain file) and the
// placeholder cache (flat blocks shown until a block's data arrives), each answering a block by its key,
// and the terrain material's colours. Blocks find their neighbours through it.
class TerrainManager {
  public:
    // Blocks walked around the centre block in each direction.
    static constexpr int kBlockRadius = 14;
    static constexpr std::uint32_t kLoadedLimit = 2000;
    static constexpr std::uint32_t kPlaceholderLimit = (kBlockRadius + 1) * (kBlockRadius + 1);

    TerrainManager();
    virtual ~TerrainManager();
    TerrainManager(const TerrainManager&) = delete;
    TerrainManager& operator=(const TerrainManager&) = delete;

    TerrainBlockCache& LoadedCache() { return loaded_; }
    TerrainBlockCache& PlaceholderCache() { return placeholders_; }

    // Coordinates x | y << 16 (x taken as its 16 bits) under this manager's number.
    TerrainBlockKey MakeTerrainBlockKey(std::int16_t x, std::int16_t y) const;
    // In the loaded or the placeholder cache. Look-ups never change a cache's order.
    bool IsTerrainBlockResident(TerrainBlockKey key);
    // The loaded block, else the placeholder; false (block untouched) when neither holds the key.
    bool FindTerrainBlock(TerrainBlockKey key, TerrainBlock*& block);
    bool FindTerrainBlockAt(std::int16_t x, std::int16_t y, TerrainBlock*& block);

    // The material's ambient colour starts at (1, 1, 1, 1), its diffuse colour at (0, 0, 0, 0).
    void SetTerrainAmbient(const tagQN_4DVECTOR& colour) { ambient_ = colour; }
    void SetTerrainDiffuse(const tagQN_4DVECTOR& colour) { diffuse_ = colour; }
    const tagQN_4DVECTOR& TerrainAmbient() const { return ambient_; }
    const tagQN_4DVECTOR& TerrainDiffuse() const { return diffuse_; }

  private:
    std::uint32_t number_;
    TerrainBlockCache loaded_;
    TerrainBlockCache placeholders_;
    tagQN_4DVECTOR ambient_{1.0f, 1.0f, 1.0f, 1.0f};
    tagQN_4DVECTOR diffuse_{};
};

// The release callback of the loaded cache: deletes the block (null is harmless).
void DeleteReleasedBlock(TerrainBlockKey key, TerrainBlock* block);
