// The terrain's frame walk and its height queries. UpdateTerrainBlocks over 841 resident blocks (no
// render task, so nothing is drawn and only the walk, the seam checks and the probes count) against a
// plain loop of 841 look-ups in the loaded cache; and height queries at 10,000 points against a search
// of every resident block's two planes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "client/world/terrain/TerrainBlock.h"
#include "client/world/terrain/TerrainManager.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

namespace {

constexpr std::int16_t kCentreX = 13500;
constexpr std::int16_t kCentreY = 12500;
constexpr int kRadius = TerrainManager::kBlockRadius;

// The engine's graphics and a manager holding the 29 x 29 blocks around the centre, stitched, with
// heights that differ from block to block.
struct Terrain {
    Terrain() {
        saved = *QN::g_pGlobal;
        QN::g_pGlobal->pGraphics = &graphics;
        manager = std::make_unique<TerrainManager>();
        manager->SetRequestsEnabled(false);
        for (int dy = -kRadius - 1; dy <= kRadius + 1; ++dy) {
            for (int dx = -kRadius - 1; dx <= kRadius + 1; ++dx) {
                TerrainBlockData data{};
                data.heightMax = data.heightMin = static_cast<std::int16_t>((dx * 7 + dy * 13) % 50);
                manager->InstallTerrainBlock(kCentreX + dx, kCentreY + dy, data);
            }
        }
        manager->UpdateTerrainBlocks(nullptr, kCentreX, kCentreY);
    }
    ~Terrain() {
        manager.reset();
        *QN::g_pGlobal = saved;
    }
    tagQN_GLOBAL saved;
    CQnGraphics graphics{std::make_unique<QnRecordingBackEnd>(), 800, 600};
    std::unique_ptr<TerrainManager> manager;
};

Terrain& Shared() {
    static Terrain terrain;
    return terrain;
}

void BM_UpdateTerrainBlocks(benchmark::State& state) {
    Terrain& terrain = Shared();
    for (auto _ : state) terrain.manager->UpdateTerrainBlocks(nullptr, kCentreX, kCentreY);
    state.SetItemsProcessed(state.iterations() * (2 * kRadius + 1) * (2 * kRadius + 1));
}
BENCHMARK(BM_UpdateTerrainBlocks);

void BM_PlainCacheLookups(benchmark::State& state) {
    Terrain& terrain = Shared();
    TerrainManager& manager = *terrain.manager;
    for (auto _ : state) {
        for (int dx = -kRadius; dx <= kRadius; ++dx) {
            for (int dy = -kRadius; dy <= kRadius; ++dy) {
                TerrainBlock* block = nullptr;
                manager.LoadedCache().Find(manager.MakeTerrainBlockKey(kCentreX + dx, kCentreY + dy), block);
                benchmark::DoNotOptimize(block);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * (2 * kRadius + 1) * (2 * kRadius + 1));
}
BENCHMARK(BM_PlainCacheLookups);

std::vector<std::pair<float, float>> QueryPoints() {
    std::vector<std::pair<float, float>> points;
    for (int n = 0; n < 10000; ++n)
        points.emplace_back(std::fmod(n * 7919.0f, 20000.0f) - 10000.0f,
                            std::fmod(n * 104729.0f, 20000.0f) - 10000.0f);
    return points;
}

void BM_TerrainHeightQueries(benchmark::State& state) {
    Terrain& terrain = Shared();
    const auto points = QueryPoints();
    for (auto _ : state) {
        for (const auto& [x, y] : points) {
            float height = 0.0f;
            tagQN_3DVECTOR normal;
            benchmark::DoNotOptimize(
                terrain.manager->GetTerrainHeightFromBlock(height, normal, kCentreX, kCentreY, x, y));
            benchmark::DoNotOptimize(height);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_TerrainHeightQueries);

// Every resident block's placement and planes tried in turn until one holds the point.
void BM_BruteForceHeightSearch(benchmark::State& state) {
    Terrain& terrain = Shared();
    TerrainManager& manager = *terrain.manager;
    std::vector<TerrainBlock*> blocks;
    for (const TerrainBlockKey key : manager.LoadedCache().KeysOldestFirst()) {
        TerrainBlock* block = nullptr;
        if (manager.LoadedCache().Find(key, block)) blocks.push_back(block);
    }
    const auto points = QueryPoints();
    for (auto _ : state) {
        for (const auto& [x, y] : points) {
            float height = 0.0f;
            tagQN_3DVECTOR normal;
            for (TerrainBlock* block : blocks) {
                const float left = TerrainBlock::kSize * static_cast<float>(block->X() - kCentreX);
                const float bottom = -TerrainBlock::kSize * static_cast<float>(block->Y() - kCentreY);
                const float fx = x - left, fy = y - bottom;
                if (fx < 0.0f || fx >= TerrainBlock::kSize || fy < 0.0f || fy >= TerrainBlock::kSize)
                    continue;
                block->GetPlaneHeight(height, normal, fx, fy);
                break;
            }
            benchmark::DoNotOptimize(height);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(points.size()));
}
BENCHMARK(BM_BruteForceHeightSearch);

}  // namespace
