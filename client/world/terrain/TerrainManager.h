#pragma once

#include <cstdint>
#include <deque>
#include <list>
#include <memory>

#include "chrThread/chrCrtSection.h"
#include "client/protocol/TerrainBlockData.h"
#include "client/world/terrain/TerrainBlockCache.h"
#include "qn/math/QnMath.h"

class OceanGrid;
class QnVertexDeclaration;
struct tagQN_INDEXBUFFER;
struct tagQN_MATERIAL;
struct tagQN_STATEBLOCK;
struct tagQN_TASK;
struct tagQN_TEXTURE;

// A block's place, as the request queue keeps it.
struct TerrainBlockPlace {
    std::int16_t x = 0;
    std::int16_t y = 0;
    bool operator==(const TerrainBlockPlace&) const = default;
};

// The owner of all terrain state: the loaded cache (blocks built from the terrain file) and the
// placeholder cache (flat blocks shown until a block's data arrives), the request queue with the list of
// requests taken from it and not yet installed, the device objects every block shares, the terrain
// material and the sea tiles. Blocks find their neighbours through it. Main thread only; the request lock
// guards the queue and the in-flight list and is never held while a cache's lock is taken.
class TerrainManager {
  public:
    // Blocks walked around the centre block in each direction; the inner square is requested first.
    static constexpr int kBlockRadius = 14;
    static constexpr int kInnerRadius = 3;
    static constexpr std::uint32_t kLoadedLimit = 2000;
    static constexpr std::uint32_t kPlaceholderLimit = (kBlockRadius + 1) * (kBlockRadius + 1);
    // A queue holding more is emptied before the next request.
    static constexpr std::size_t kQueueLimit = 2500;
    static constexpr std::uint32_t kRenderPriority = 388;
    static constexpr std::uint32_t kQuadIndexCount = 4;

    // Makes the shared device objects and the all-zero material "terrain_mtrl".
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

    // The frame's walk: the passes around the block draws, the inner 7 x 7 blocks first, then the rest of
    // the 29 x 29 square; the TCBs go on the terrain render task with the terrain task as their parameter.
    void UpdateTerrainBlocks(tagQN_TASK* terrainTask, std::int16_t centreX, std::int16_t centreY);
    // Draws the block at the centre plus the offset, or a placeholder from the pool when it is not
    // resident, and queues its load unless requests are off or it is loaded.
    void RequestTerrainBlock(std::int16_t centreX, std::int16_t centreY, std::int16_t dx, std::int16_t dy);
    // Moves the oldest queued place to the in-flight list; false when the queue is empty.
    bool PopTerrainRequest(TerrainBlockPlace& place);
    // Replaces the placeholder by a block built from the data, opens the seams of its eight neighbours
    // and answers the loaded cache's insert.
    int InstallTerrainBlock(std::int16_t x, std::int16_t y, const TerrainBlockData& data);
    // Builds every loaded block again (after the colour table changed), oldest first.
    void RebuildResidentBlocks();
    std::deque<TerrainBlockPlace> QueuedRequests();
    std::list<TerrainBlockPlace> RequestsInFlight();

    // When off, missing blocks show as placeholders and nothing is queued.
    bool AreRequestsEnabled() const { return requestsEnabled_; }
    void SetRequestsEnabled(bool enabled) { requestsEnabled_ = enabled; }

    // The height and surface normal under the local position (x, y) seen from the centre block; false (height
    // 0, normal (0, 0, 1)) where no finished block lies; a position that is not finite, or one beyond the
    // 16-bit block numbers, has none.
    bool GetTerrainHeightFromBlock(float& height, tagQN_3DVECTOR& normal, std::int16_t centreX,
                                   std::int16_t centreY, float x, float y);

    // The material's ambient and diffuse colours; both also go into "terrain_mtrl" when it exists.
    void SetTerrainAmbient(const tagQN_4DVECTOR& colour);
    void SetTerrainDiffuse(const tagQN_4DVECTOR& colour);
    const tagQN_4DVECTOR& TerrainAmbient() const { return ambient_; }
    const tagQN_4DVECTOR& TerrainDiffuse() const { return diffuse_; }
    tagQN_MATERIAL* Material() const { return material_; }
    // Makes "terrain_mtrl" the current material of the 3D pass.
    void ApplyTerrainMaterial();

    // The pass's device state: the "terrain.rss" block and the vertex format around the block draws.
    void SaveTerrainFVF();
    void RestoreTerrainFVF();
    void CaptureTerrainStateBlock();
    void ApplyTerrainStateBlock();
    void RestoreTerrainStateBlock();

    QnVertexDeclaration* VertexDeclaration() const { return declaration_; }
    tagQN_INDEXBUFFER* QuadIndices() const { return quadIndices_; }
    tagQN_STATEBLOCK* StateBlock() const { return stateBlock_; }
    tagQN_TEXTURE* BaseTexture() const { return baseTexture_; }
    OceanGrid* Ocean() const { return ocean_.get(); }

  private:
    void CreateTerrainDeviceObjects();
    void ReleaseTerrainDeviceObjects();
    void QueueRequest(TerrainBlockPlace place);

    std::uint32_t number_;
    QnVertexDeclaration* declaration_ = nullptr;
    tagQN_INDEXBUFFER* quadIndices_ = nullptr;
    tagQN_STATEBLOCK* stateBlock_ = nullptr;
    TerrainBlockCache loaded_;
    TerrainBlockCache placeholders_;
    std::deque<TerrainBlockPlace> queue_;
    std::list<TerrainBlockPlace> inFlight_;
    std::uint32_t savedFvf_ = 0;
    tagQN_TEXTURE* baseTexture_ = nullptr;
    devUZI::chrCrtSection requestLock_{4000};
    tagQN_MATERIAL* material_ = nullptr;
    bool requestsEnabled_ = true;
    std::unique_ptr<OceanGrid> ocean_;
    tagQN_4DVECTOR ambient_{1.0f, 1.0f, 1.0f, 1.0f};
    tagQN_4DVECTOR diffuse_{};
};

// The release callback of the loaded cache: deletes the block (null is harmless).
void DeleteReleasedBlock(TerrainBlockKey key, TerrainBlock* block);

// -39: a block whose lowest height is at or below it has sea drawn under it.
float GetSeaLevel();
