// The octree of placed objects: one 1 km search among 100,000 objects spread over 40 x 40 km, against a
// linear scan of the same records comparing the same squared distances.
#include <benchmark/benchmark.h>

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "client/npc/Octree.h"

namespace {

constexpr std::uint32_t kObjects = 100000;
// Four units to the metre give 4,000 per kilometre, so 160,000 units span 40 km and the
// coordinates run from -80,000 to 80,000.
constexpr std::int32_t kSpanQuarterMetres = 40 * 4000;
constexpr double kKmPerQuarterMetre = 0.00025;

struct PlacedWorld {
    PlacedWorld() : tree({100000.0, 100000.0, 100000.0}, {0.0, 0.0, 0.0}) {
        tree.SetMaxDepth(16);
        // A fixed seed gives the same layout on every run with the same standard library, so
        // timings stay comparable.
        std::mt19937 random(7);
        std::uniform_int_distribution<std::int32_t> coordinate(-kSpanQuarterMetres / 2,
                                                               kSpanQuarterMetres / 2);
        std::uint64_t nextKey = 0xFFFFFFFFFFFFFFFF;
        for (std::uint32_t i = 0; i < kObjects; ++i) {
            Vect3DB position;
            position.x = coordinate(random);
            position.y = coordinate(random);
            const std::uint64_t key = tree.AddKeyData(20001, position, Vect3D{}, false, nextKey);
            // The copy keeps the position and key the tree was given, so the linear scan covers
            // the same objects.
            records.push_back({position, Vect3D{}, 20001, key});
        }
    }
    TOctreeMgr tree;
    std::vector<BGObjectKeyData> records;
};

PlacedWorld& World() {
    // Built on the first call and shared by both benchmarks; each calls World() before its loop,
    // so the build is not timed.
    static PlacedWorld world;
    return world;
}

// In kilometres, unlike the stored positions. Seen in x and y, a 1 km circle covers about 3.14 of
// 1,600 square kilometres, or roughly 196 of the objects.
const OctreePoint kCentre{1.5, -2.5, 0.0};

void BM_OctreeSearch1Km(benchmark::State& state) {
    TOctreeMgr& tree = World().tree;
    for (auto _ : state) {
        std::vector<BGObjectKeyData> found;
        // Set again for each search, and far above the 100,000 objects, so a limit on results
        // cannot cut it short.
        std::uint32_t remaining = INT_MAX;
        tree.Root().SearchDataLists(found, kCentre, 1.0, remaining);
        benchmark::DoNotOptimize(found.data());
    }
}

void BM_LinearScan1Km(benchmark::State& state) {
    const std::vector<BGObjectKeyData>& records = World().records;
    for (auto _ : state) {
        // A new vector in each iteration, as in the tree search, so both timings include its
        // growth.
        std::vector<BGObjectKeyData> found;
        for (const BGObjectKeyData& record : records) {
            const double dx = record.position.x * kKmPerQuarterMetre - kCentre.x;
            const double dy = record.position.y * kKmPerQuarterMetre - kCentre.y;
            const double dz = record.position.z * kKmPerQuarterMetre - kCentre.z;
            // Comparing squares avoids a root, and the radius of 1 squared is still 1. The test is
            // strict: an object exactly 1 km away is left out.
            if (dx * dx + dy * dy + dz * dz < 1.0) found.push_back(record);
        }
        benchmark::DoNotOptimize(found.data());
    }
}

}  // namespace

BENCHMARK(BM_OctreeSearch1Km);
BENCHMARK(BM_LinearScan1Km);
