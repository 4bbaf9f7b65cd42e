// Masking one chat line of 259 characters against a list of 1,000 words (none of which occurs, the usual
// case, and ten that do), against a plain loop of std::u16string::find over the same lower-cased copy,
// which finds but masks nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/hud/WordFilter.h"

namespace {

constexpr int kWords = 1000;
constexpr std::size_t kLine = 259;

std::u16string Word(int n) {
    std::u16string word = u"w";
    for (; n > 0; n /= 26) word += static_cast<char16_t>(u'a' + n % 26);
    return word + u"x";
}

WordFilterList List() {
    WordFilterList list;
    for (int n = 0; n < kWords; ++n) list.AddEntry(Word(n));
    return list;
}

std::u16string Line(bool withHits) {
    std::u16string line;
    for (int n = 0; line.size() < kLine; ++n)
        line += withHits && n % 5 == 0 ? Word(n * 37) + u" " : u"Chat text ";
    line.resize(kLine);
    return line;
}

void BM_Mask(benchmark::State& state) {
    const WordFilterList list = List();
    const std::u16string line = Line(state.range(0) != 0);
    std::u16string out;
    for (auto _ : state) {
        list.Mask(out, line, kWordFilterMask);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Mask)->Arg(0)->Arg(1);

void BM_PlainFindLoop(benchmark::State& state) {
    const WordFilterList list = List();
    const std::u16string line = Line(state.range(0) != 0);
    for (auto _ : state) {
        std::u16string lower = line;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; });
        std::size_t found = 0;
        for (const std::u16string& word : list.Words()) found += lower.find(word) != std::u16string::npos;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_PlainFindLoop)->Arg(0)->Arg(1);

}  // namespace
