// The list box's sort: 5,000 items added and sorted by text (a merge sort over the items, the selection
// followed), against std::stable_sort of the same texts in a vector.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiListBox.h"

namespace {

constexpr int kItems = 5000;

// Item names of 6 to 16 letters, the same for every run.
std::vector<std::u16string> Texts() {
    std::mt19937 random(83);
    std::uniform_int_distribution<int> length(6, 16), letter(0, 25);
    std::vector<std::u16string> texts(kItems);
    for (std::u16string& text : texts) {
        text.resize(size_t(length(random)));
        for (char16_t& c : text) c = char16_t(u'a' + letter(random));
    }
    return texts;
}

void BM_ListBoxAddAndSort(benchmark::State& state) {
    const std::vector<std::u16string> texts = Texts();
    for (auto _ : state) {
        CUiListBox box;
        for (size_t i = 0; i < texts.size(); ++i) box.AddItem(texts[i], i);
        box.SortByText();
        benchmark::DoNotOptimize(box.GetItem(0));
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    CUiManager::DestroyInstance();
}

void BM_StableSortOfTheSameTexts(benchmark::State& state) {
    const std::vector<std::u16string> texts = Texts();
    for (auto _ : state) {
        std::vector<std::u16string> sorted(texts.begin(), texts.end());
        std::stable_sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

}  // namespace

BENCHMARK(BM_ListBoxAddAndSort);
BENCHMARK(BM_StableSortOfTheSameTexts);
