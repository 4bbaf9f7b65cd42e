// Look-ups of 1,000 asset paths in the asset library's wide-key table, against std::unordered_map with
// std::u16string keys holding the same paths; each pass looks every path up once, in a shuffled order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/xm/WideKeyHashTable.h"

namespace {

constexpr int kPaths = 1000;

std::vector<std::u16string> Paths() {
    std::vector<std::u16string> paths;
    for (int i = 0; i < kPaths; ++i) {
        const std::string path =
            "./resource/OBJECT/obj_" + std::to_string(i % 40) + "/part_" + std::to_string(i) + ".DET";
        paths.emplace_back(path.begin(), path.end());
    }
    std::shuffle(paths.begin(), paths.end(), std::mt19937(7));
    return paths;
}

void BM_WideKeyHashTableLookups(benchmark::State& state) {
    const std::vector<std::u16string> paths = Paths();
    WideKeyHashTable<const std::u16string*> table;
    for (const std::u16string& path : paths) table.Insert(path.c_str(), &path);
    for (auto _ : state) {
        for (const std::u16string& path : paths)
            benchmark::DoNotOptimize(table.Lookup(path.c_str(), uint32_t(path.size())));
    }
    state.SetItemsProcessed(state.iterations() * kPaths);
}

void BM_UnorderedMapLookups(benchmark::State& state) {
    const std::vector<std::u16string> paths = Paths();
    std::unordered_map<std::u16string, const std::u16string*> map;
    for (const std::u16string& path : paths) map.emplace(path, &path);
    for (auto _ : state) {
        for (const std::u16string& path : paths) benchmark::DoNotOptimize(map.find(path)->second);
    }
    state.SetItemsProcessed(state.iterations() * kPaths);
}

BENCHMARK(BM_WideKeyHashTableLookups);
BENCHMARK(BM_UnorderedMapLookups);

}  // namespace
