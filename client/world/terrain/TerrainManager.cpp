/*
 * Walks the square of blocks around the centre each time it is asked, schedules their draws and
 * keeps their data coming. A place without a block gets a flat placeholder from the pool, and its
 * coordinates go into the request queue; PopTerrainRequest moves them to the in-flight list, and
 * InstallTerrainBlock takes them off it and puts the built block into the loaded cache. Look-ups
 * try the loaded cache first, then the placeholders. The manager also owns the device objects and
 * the material that the blocks share, and answers height queries from resident blocks.
 */
#include "client/world/terrain/TerrainManager.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>

#include "client/model/MaterialConstants.h"
#include "client/world/terrain/OceanGrid.h"
#include "client/world/terrain/TerrainBlock.h"
#include "client/world/terrain/TerrainBlockPool.h"
#include "client/world/terrain/TerrainGlobals.h"
#include "client/world/terrain/TerrainGridRectangles.h"
#include "client/world/terrain/TerrainPasses.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnBuffer.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnLighting.h"
#include "qn/graphics/QnTexture.h"
#include "qn/graphics/QnViewport.h"
#include "qn/task/QnTask.h"

namespace {

constexpr const char16_t* kStateBlockName = u"terrain.rss";
constexpr const char16_t* kBaseTextureName = u"terrain_base.dds";
constexpr const char16_t* kBaseTextureFallback = u"terrain_base.tga";
constexpr const char16_t* kMaterialName = u"terrain_mtrl";
// The four corners of a block's 9 x 9 grid.
constexpr std::uint16_t kQuadIndices[TerrainManager::kQuadIndexCount] = {0, 8, 72, 80};

// Tells the blocks of one manager from another's in a key.
std::uint32_t NextManagerNumber() {
    // Counting starts at 1, and the atomic step gives managers made on different threads different
    // numbers.
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

// Null when there is no global object or it has no graphics; the callers test for it and leave out
// their device work.
CQnGraphics* Graphics() { return QN::g_pGlobal ? QN::g_pGlobal->pGraphics : nullptr; }

// Holds the lock for a scope.
class Held {
  public:
    explicit Held(devUZI::chrCrtSection& lock) : lock_(lock) { lock_.Enter(); }
    ~Held() { lock_.Leave(); }
    // A copy would leave the lock a second time.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

  private:
    devUZI::chrCrtSection& lock_;
};

// x, y, z and w become red, green, blue and alpha.
D3DCOLORVALUE Colour(const tagQN_4DVECTOR& v) { return {v.x, v.y, v.z, v.w}; }

// The block of a local coordinate along one axis, counted from the centre block (whole kilometres, rounded
// down), and the offset into that block. The blocks are numbered in 16 bits, so a coordinate that is not
// finite or lies farther than the numbers reach has no block.
constexpr float kBlockReach = 65536.0f * TerrainBlock::kSize;

std::optional<int> BlockIndex(float v) {
    // Written as a negated "less than" because every comparison with NaN is false, so NaN ends
    // here too. The test must precede the cast to int, which is undefined for values that do not
    // fit.
    if (!(std::fabs(v) < kBlockReach)) return std::nullopt;
    // 2500.7 becomes 2500, then 2.5, then block 2. Casts cut towards zero, so negative values need
    // one less: -250 gives 0 - 1 = -1.
    const int whole = static_cast<int>(static_cast<float>(static_cast<int>(v)) * 0.001f);
    return v < 0.0f ? whole - 1 : whole;
}
// The centre block moved by a block index; none outside the 16-bit numbers.
std::optional<std::int16_t> BlockAt(std::int16_t centre, std::optional<int> index) {
    if (!index) return std::nullopt;
    // The sum is made in int, so it can be checked before narrowing: centre 32000 with index 1000
    // gives 33000, which has no block.
    const int block = centre + *index;
    if (block < std::numeric_limits<std::int16_t>::min() || block > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(block);
}
float BlockOffset(float v) {
    // fmod keeps the sign of v, so -250 becomes 750 in block -1. Exactly -1000 gives offset 1000
    // in block -2, the far edge, which matches BlockIndex.
    const float offset = std::fmod(v, TerrainBlock::kSize);
    return v < 0.0f ? offset + TerrainBlock::kSize : offset;
}

}  // namespace

void DeleteReleasedBlock(TerrainBlockKey, TerrainBlock* block) { delete block; }

float GetSeaLevel() { return OceanGrid::kSeaLevel; }

TerrainManager::TerrainManager() : number_(NextManagerNumber()) {
    CreateTerrainDeviceObjects();
    // The two caches part with their blocks differently: a released loaded block is deleted, a
    // released placeholder goes back to the pool for reuse.
    loaded_.SetLimit(kLoadedLimit);
    loaded_.SetReleaseCallback(DeleteReleasedBlock);
    placeholders_.SetLimit(kPlaceholderLimit);
    placeholders_.SetReleaseCallback(ReturnReleasedBlockToPool);
    if (CQnGraphics* graphics = Graphics())
        material_ = graphics->CreateMaterial(kMaterialName, {}, nullptr, 0);
}

TerrainManager::~TerrainManager() {
    if (CQnGraphics* graphics = Graphics(); graphics && material_) graphics->DeleteMaterial(material_);
    material_ = nullptr;
    ReleaseTerrainDeviceObjects();
}

// Makes just what is missing, except for the base texture, which is dropped and loaded again on
// each call. Without graphics only the sea tiles are made.
void TerrainManager::CreateTerrainDeviceObjects() {
    CQnGraphics* graphics = Graphics();
    if (!graphics) {
        if (!ocean_) ocean_ = std::make_unique<OceanGrid>();
        return;
    }
    // The elements lie at bytes 0, 12, 24 and 28, and the last takes 8 bytes, so a vertex is 36
    // bytes long. Vertex buffers drawn with this declaration must keep that layout.
    if (!declaration_) {
        const D3DVERTEXELEMENT9 elements[] = {
            {0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
            {0, 12, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_NORMAL, 0},
            {0, 24, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0},
            {0, 28, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
            D3DDECL_END,
        };
        declaration_ = graphics->CreateVertexDeclaration(elements);
    }
    // A vertex index is row * 9 + column, so the corners are 0, 8, 8 * 9 = 72 and 72 + 8 = 80.
    if (!quadIndices_)
        quadIndices_ = graphics->CreateIndexBuffer(D3DFMT_INDEX16, kQuadIndexCount, kQuadIndices,
                                                   D3DUSAGE_WRITEONLY, D3DPOOL_MANAGED, 0);
    if (!stateBlock_) stateBlock_ = graphics->CreateStateBlock(kStateBlockName, 0);
    if (baseTexture_) graphics->DeleteTexture(baseTexture_);
    baseTexture_ = nullptr;
    for (const char16_t* name : {kBaseTextureName, kBaseTextureFallback}) {
        tagQN_TEXTURE* texture = graphics->CreateTexture(name, 0, 0, 0);
        // A texture counts only once its prefetch succeeds; otherwise it is deleted and the next
        // name is tried. If both names fail, baseTexture_ stays null.
        if (texture && texture->Prefetch()) {
            baseTexture_ = texture;
            break;
        }
        if (texture) graphics->DeleteTexture(texture);
    }
    if (!ocean_) ocean_ = std::make_unique<OceanGrid>();
}

void TerrainManager::ReleaseTerrainDeviceObjects() {
    loaded_.ReleaseAll();
    placeholders_.ReleaseAll();
    if (CQnGraphics* graphics = Graphics()) {
        if (declaration_) graphics->DeleteVertexDeclaration(declaration_);
        if (quadIndices_) graphics->DeleteIndexBuffer(quadIndices_);
        if (stateBlock_) graphics->DeleteStateBlock(stateBlock_);
        if (baseTexture_) graphics->DeleteTexture(baseTexture_);
    }
    // The pointers are cleared even without graphics, so that CreateTerrainDeviceObjects sees them
    // as missing.
    declaration_ = nullptr;
    quadIndices_ = nullptr;
    stateBlock_ = nullptr;
    baseTexture_ = nullptr;
    ocean_.reset();
}

TerrainBlockKey TerrainManager::MakeTerrainBlockKey(std::int16_t x, std::int16_t y) const {
    // Going through 16 unsigned bits stops the sign of a negative x from spreading over y. Manager
    // 1 with x = -1, y = 2 gives 0x000000010002FFFF.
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

void TerrainManager::UpdateTerrainBlocks(tagQN_TASK* terrainTask, std::int16_t centreX,
                                         std::int16_t centreY) {
    tagQN_TASK* renderTask = GetTerrainRenderTask();
    CreateTerrainPassesBefore(renderTask, terrainTask);
    // The queue is first in, first out, so walking the inner 49 blocks first puts their loads
    // ahead of those farther out.
    for (int dx = -kInnerRadius; dx <= kInnerRadius; ++dx)
        for (int dy = -kInnerRadius; dy <= kInnerRadius; ++dy)
            RequestTerrainBlock(centreX, centreY, static_cast<std::int16_t>(dx),
                                static_cast<std::int16_t>(dy));
    for (int dx = -kBlockRadius; dx <= kBlockRadius; ++dx) {
        for (int dy = -kBlockRadius; dy <= kBlockRadius; ++dy) {
            // These were handled by the first walk; a second request would schedule their draw
            // twice.
            if (std::abs(dx) <= kInnerRadius && std::abs(dy) <= kInnerRadius) continue;
            RequestTerrainBlock(centreX, centreY, static_cast<std::int16_t>(dx),
                                static_cast<std::int16_t>(dy));
        }
    }
    const tagQN_VIEWPORT* viewport = GetTerrainViewport();
    CreateTerrainPassesAfter(renderTask, terrainTask, viewport ? viewport->farClip : 0.0f);
}

void TerrainManager::RequestTerrainBlock(std::int16_t centreX, std::int16_t centreY, std::int16_t dx,
                                         std::int16_t dy) {
    // The sum is cut to 16 bits, so block numbers wrap: 32767 + 1 becomes -32768.
    const auto x = static_cast<std::int16_t>(centreX + dx), y = static_cast<std::int16_t>(centreY + dy);
    const TerrainBlockKey key = MakeTerrainBlockKey(x, y);
    TerrainBlock* block = nullptr;
    if (FindTerrainBlock(key, block)) {
        // This leaves before the queueing as well, so a hidden place asks for its load only on a
        // walk that has just made its placeholder.
        if (HideIfExcludedTerrainBlock(centreX, centreY, dx, dy, *block)) return;
    } else {
        block = TakePooledTerrainBlock(this);
        // A pooled block may have served another place, so it is built anew with a default record
        // and these coordinates.
        block->Build(this, KQ_TerrainMesh{}, x, y);
        placeholders_.Insert(key, block);
    }
    block->ScheduleRender(dx, dy, kRenderPriority);

    if (!requestsEnabled_) return;
    TerrainBlock* loaded = nullptr;
    // A placeholder does not stop the request, only a loaded block does. The same place is
    // therefore asked for on walk after walk, and QueueRequest drops the repeats.
    if (loaded_.Find(key, loaded)) return;
    QueueRequest({x, y});
}

void TerrainManager::QueueRequest(TerrainBlockPlace place) {
    Held held(requestLock_);
    // The queue may reach 2501 places; the next request then empties it and starts over. Places
    // still wanted can come back with a later walk, and the in-flight list is not touched.
    if (queue_.size() > kQueueLimit) queue_.clear();
    if (std::find(queue_.begin(), queue_.end(), place) != queue_.end()) return;
    if (std::find(inFlight_.begin(), inFlight_.end(), place) != inFlight_.end()) return;
    queue_.push_back(place);
}

bool TerrainManager::PopTerrainRequest(TerrainBlockPlace& place) {
    Held held(requestLock_);
    if (queue_.empty()) return false;
    place = queue_.front();
    queue_.pop_front();
    // Both steps happen under one lock, so QueueRequest cannot find the place missing from both
    // lists and queue it twice. The entry stays until InstallTerrainBlock removes it, and until
    // then the place is refused.
    inFlight_.push_back(place);
    return true;
}

std::deque<TerrainBlockPlace> TerrainManager::QueuedRequests() {
    Held held(requestLock_);
    // The copy is made under the lock, so the caller can go through it without holding the lock.
    return queue_;
}

std::list<TerrainBlockPlace> TerrainManager::RequestsInFlight() {
    Held held(requestLock_);
    return inFlight_;
}

int TerrainManager::InstallTerrainBlock(std::int16_t x, std::int16_t y, const TerrainBlockData& data) {
    {
        // The inner scope ends the lock before the caches are used. Data for a place that is not
        // in flight is accepted too.
        Held held(requestLock_);
        const auto entry = std::find(inFlight_.begin(), inFlight_.end(), TerrainBlockPlace{x, y});
        if (entry != inFlight_.end()) inFlight_.erase(entry);
    }
    const TerrainBlockKey key = MakeTerrainBlockKey(x, y);
    placeholders_.Release(key);
    KQ_TerrainMesh record;
    record.FromBlockData(data);
    auto* block = new TerrainBlock(this, record, x, y);
    // The neighbours stitch their seams again against the new block.
    for (int d = -1; d <= 1; ++d) {
        for (int nx = -1; nx <= 1; ++nx) {
            // The place itself is skipped, as the new block is not in the cache yet.
            if (nx == 0 && d == 0) continue;
            TerrainBlock* neighbour = nullptr;
            if (FindTerrainBlockAt(static_cast<std::int16_t>(x + nx), static_cast<std::int16_t>(y + d),
                                   neighbour))
                neighbour->ClearSeams();
        }
    }
    // A block delivered again replaces the one loaded before, which would otherwise be lost.
    TerrainBlock* previous = nullptr;
    // Looked up before the insert, because the pointer to the older block is needed afterwards to
    // delete it.
    const bool replacing = loaded_.Find(key, previous);
    const int inserted = loaded_.Insert(key, block);
    if (replacing && previous != block) delete previous;
    return inserted;
}

void TerrainManager::RebuildResidentBlocks() {
    // Goes by key and looks each block up again. Placeholders are left alone.
    for (const TerrainBlockKey key : loaded_.KeysOldestFirst()) {
        TerrainBlock* block = nullptr;
        if (loaded_.Find(key, block) && block) block->Rebuild();
    }
}

bool TerrainManager::GetTerrainHeightFromBlock(float& height, tagQN_3DVECTOR& normal, std::int16_t centreX,
                                               std::int16_t centreY, float x, float y) {
    // Set first, so that each early return leaves level ground in the outputs.
    height = 0.0f;
    normal = {0.0f, 0.0f, 1.0f};
    const std::optional<int> column = BlockIndex(x), row = BlockIndex(y);
    const std::optional<std::int16_t> bx = BlockAt(centreX, column);
    // Block numbers grow downwards in y, so the row is negated. With centre (100, 100), position
    // (2500, -250) has column 2 and row -1: block (102, 101) at offset (500, 750).
    const std::optional<std::int16_t> by = BlockAt(centreY, row ? std::optional<int>(-*row) : std::nullopt);
    TerrainBlock* block = nullptr;
    if (!bx || !by || !FindTerrainBlockAt(*bx, *by, block) || !block) return false;
    return block->GetPlaneHeight(height, normal, BlockOffset(x), BlockOffset(y));
}

void TerrainManager::SetTerrainAmbient(const tagQN_4DVECTOR& colour) {
    // Kept even without a material, so TerrainAmbient still answers with the colour last set.
    ambient_ = colour;
    if (material_) material_->material.Ambient = Colour(colour);
}

void TerrainManager::SetTerrainDiffuse(const tagQN_4DVECTOR& colour) {
    diffuse_ = colour;
    if (material_) material_->material.Diffuse = Colour(colour);
}

void TerrainManager::ApplyTerrainMaterial() { SetMaterialConstants(material_); }

void TerrainManager::SaveTerrainFVF() {
    // There is one slot, so a second save before the restore overwrites the first.
    if (CQnGraphics* graphics = Graphics()) graphics->GetDevice()->GetFVF(&savedFvf_);
}

void TerrainManager::RestoreTerrainFVF() {
    if (CQnGraphics* graphics = Graphics()) graphics->GetDevice()->SetFVF(savedFvf_);
}

void TerrainManager::CaptureTerrainStateBlock() {
    // Without graphics or a state block, this call and the two below do nothing.
    if (CQnGraphics* graphics = Graphics(); graphics && stateBlock_) graphics->Capture(stateBlock_);
}

void TerrainManager::ApplyTerrainStateBlock() {
    if (CQnGraphics* graphics = Graphics(); graphics && stateBlock_) graphics->Apply(stateBlock_);
}

void TerrainManager::RestoreTerrainStateBlock() {
    if (CQnGraphics* graphics = Graphics(); graphics && stateBlock_) graphics->Restore(stateBlock_);
}
