// CollideGridMap sweeps per second against a 100,000-triangle map (a rolling terrain of 224 x 224 quads
// with walls standing on it): the map's grid against one cell holding every triangle, the brute-force
// test of each triangle, on the same paths.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "qn/collision/QnCollisionMap.h"

namespace {

// 224 x 224 quads of two triangles make 100,352 triangles, over a square of 224 * 4 = 896 units a
// side.
constexpr int kQuads = 224;
constexpr float kCell = 4.0f;

// Corner heights come from the grid indices alone, so neighbouring quads get the same height at a
// shared corner and the surface has no gaps. Heights stay within -3 to 3.
std::vector<QnCollisionTriangle> Terrain() {
    auto height = [](int x, int y) { return 3.0f * std::sin(float(x) * 0.3f) * std::cos(float(y) * 0.2f); };
    std::vector<QnCollisionTriangle> triangles;
    for (int y = 0; y < kQuads; ++y) {
        for (int x = 0; x < kQuads; ++x) {
            const float x0 = float(x) * kCell, y0 = float(y) * kCell, x1 = x0 + kCell, y1 = y0 + kCell;
            const float h00 = height(x, y), h10 = height(x + 1, y), h11 = height(x + 1, y + 1),
                        h01 = height(x, y + 1);
            triangles.push_back({{x0, y0, h00, x1, y0, h10, x1, y1, h11}});
            triangles.push_back({{x0, y0, h00, x1, y1, h11, x0, y1, h01}});
        }
    }
    return triangles;
}

struct Path {
    tagQN_3DVECTOR start, end;
};

// The fixed seed gives both benchmarks the same 256 paths. Starts lie 10 units inside the edge and
// a step moves at most 3, so the ends stay on the terrain's square; each path falls from above the
// highest ground to z = -2.
std::vector<Path> Paths() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(10.0f, kQuads * kCell - 10.0f), step(-3.0f, 3.0f);
    std::vector<Path> paths;
    for (int i = 0; i < 256; ++i) {
        const tagQN_3DVECTOR start{place(random), place(random), 6.0f};
        paths.push_back({start, {start.x + step(random), start.y + step(random), -2.0f}});
    }
    return paths;
}

void Sweep(benchmark::State& state, uint32_t cellsPerSide) {
    const tagQNF_COLLISIONMAP map(Terrain(), cellsPerSide);
    const std::vector<Path> paths = Paths();
    const tagQN_4DMATRIX world;
    size_t i = 0;
    uint32_t contacts = 0;
    for (auto _ : state) {
        const Path& path = paths[i++ % paths.size()];
        tagQN_3DVECTOR out;
        tagQN_3DPLANE plane;
        // Only the low bit of the result is counted, so a sweep adds 0 or 1.
        contacts += map.CollideGridMap(path.start, path.end, 1.0f, 1.0f, 1.0f, out, world, plane, 1) & 1;
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    // The share of sweeps with that bit set; the max keeps the division defined when no sweep ran.
    state.counters["contacts"] = double(contacts) / double(std::max<size_t>(i, 1));
}

void BM_CollideGridMap(benchmark::State& state) { Sweep(state, 0); }
void BM_CollideEveryTriangle(benchmark::State& state) { Sweep(state, 1); }

}  // namespace

BENCHMARK(BM_CollideGridMap);
BENCHMARK(BM_CollideEveryTriangle)->Unit(benchmark::kMillisecond);
