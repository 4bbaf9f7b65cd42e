// Command lines run per second: 10,000 mixed lines (the registry's words in mixed case with arguments,
// unknown words, a slash alone, blank lines) through CommandRegistry::SplitAndRun, against splitting the
// same lines by hand and finding their lower-cased first word in a plain std::map of the fifty words.
// The commands that run are "/sashiosae", which does nothing, so the registry's own work is measured.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "client/hud/CommandRegistry.h"
#include "client/hud/CommandWords.h"

namespace {

std::vector<std::u16string> Lines() {
    const std::u16string samples[] = {
        u"/SashiOsae",  u"/sashiosae  now please", u"/nosuch 1 2 3", u"/", u"   ", u"/SASHIOSAE", u"/unknown",
        u"/sashiosae x"};
    std::vector<std::u16string> lines;
    for (int i = 0; i < 10000; ++i) lines.push_back(samples[i % std::size(samples)]);
    return lines;
}

void BM_RegistrySplitAndRun(benchmark::State& state) {
    CommandRegistry& registry = CommandRegistry::GetInstance();
    registry.Init();
    const std::vector<std::u16string> lines = Lines();
    for (auto _ : state) {
        std::int32_t ran = 0;
        for (const std::u16string& line : lines) ran += registry.SplitAndRun(line, u' ');
        benchmark::DoNotOptimize(ran);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_RegistrySplitAndRun);

void BM_PlainSplitAndMap(benchmark::State& state) {
    std::map<std::u16string, int> words;
#define KQ_BENCH_WORD(name, text) words.emplace(text, 1);
    KQ_COMMAND_WORDS(KQ_BENCH_WORD)
#undef KQ_BENCH_WORD
    const std::vector<std::u16string> lines = Lines();
    for (auto _ : state) {
        std::int32_t ran = 0;
        for (const std::u16string& line : lines) {
            std::vector<std::u16string> tokens;
            std::size_t start = 0;
            while (start <= line.size()) {
                std::size_t end = line.find(u' ', start);
                if (end == std::u16string::npos) end = line.size();
                if (end > start) tokens.push_back(line.substr(start, end - start));
                start = end + 1;
            }
            if (tokens.empty()) continue;
            std::u16string word = tokens.front();
            for (char16_t& unit : word)
                if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit + 32);
            const auto found = words.find(word);
            if (found != words.end()) ran += found->second;
        }
        benchmark::DoNotOptimize(ran);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}
BENCHMARK(BM_PlainSplitAndMap);

}  // namespace
