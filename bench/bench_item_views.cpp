// The item table view's sort orders: 500 owned items in an ItemTableView, sorted into each of its four
// orders (name up, name down, kind group up, kind group down) from the order before it, against std::sort
// of the same rows (name and kind group) from the same arrangement with the same tests.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "client/gamewindow/ItemListView.h"
#include "client/masterdata/records/PlainItemTemplates.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiListView.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace {

constexpr int kItems = 500;
constexpr std::uint32_t kKinds[2] = {51, 53};
constexpr std::uint64_t kBackpack = 1000;

// Item names of 6 to 16 letters, the same for every run.
std::vector<std::u16string> Names() {
    std::mt19937 random(101);
    std::uniform_int_distribution<int> length(6, 16), letter(0, 25);
    std::vector<std::u16string> names(kItems);
    for (std::u16string& name : names) {
        name.resize(size_t(length(random)));
        for (char16_t& c : name) c = char16_t(u'a' + letter(random));
    }
    return names;
}

// The own player's backpack holding one item of each of 500 templates, half of each kind.
std::vector<KQ_ItemIDPack> OwnItems() {
    ClientSession& session = *GetClientSession();
    KQ_Player player;
    for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
        player.FixedContainerIDs[place] = kBackpack + place;
    session.SetPlayerRecord(player);
    LoadKindRows(session.Registry(), std::vector<ContainerTemplate>(2), 11);
    const std::vector<std::u16string> names = Names();
    std::vector<KQ_ItemIDPack> items;
    for (int half = 0; half < 2; ++half) {
        std::vector<ItemTemplate> rows(kItems / 2);
        for (int i = 0; i < kItems / 2; ++i) {
            rows[size_t(i)].key = std::uint32_t(i);
            rows[size_t(i)].displayName = names[size_t(half * kItems / 2 + i)];
            items.push_back({std::uint64_t(items.size() + 1), kKinds[half] * 10000 + std::uint32_t(i)});
        }
        LoadKindRows(session.Registry(), rows, kKinds[half]);
    }
    testsupport::StoreItemRecord(session.ItemStore(), kBackpack,
                                 testsupport::BagBytes(kBackpack, 110001, items));
    for (const KQ_ItemIDPack& item : items)
        testsupport::StoreItemRecord(session.ItemStore(), item._itemID,
                                     testsupport::ItemBytes(item._itemID, item._templateID, 1));
    return items;
}

void BM_ItemTableViewSort(benchmark::State& state) {
    const auto order = static_cast<std::int32_t>(state.range(0));
    const std::vector<KQ_ItemIDPack> items = OwnItems();
    CUiListView table(2);
    ItemTableView view;
    view.Attach(&table, nullptr, kItems, 1);
    for (const KQ_ItemIDPack& item : items) view.AddItem(item);
    if (table.GetCount() != kItems) state.SkipWithError("the items were not all listed");
    for (auto _ : state) {
        state.PauseTiming();
        table.SetSortIndex((order + 3) % 4);
        view.Sort();
        table.SetSortIndex(order);
        state.ResumeTiming();
        view.Sort();
        benchmark::DoNotOptimize(table.GetItem(0));
    }
    state.SetItemsProcessed(state.iterations() * kItems);
    view.Clear();
    DestroyClientSession();
    CUiManager::DestroyInstance();
}

// A row as the table holds it: the name and the kind group.
struct Row {
    std::u16string name;
    std::uint32_t group;
};

bool Before(std::int32_t order, const Row& a, const Row& b) {
    switch (order) {
        case 0:
            return a.name < b.name;
        case 1:
            return a.name > b.name;
        case 2:
            return a.group != b.group ? a.group < b.group : a.name < b.name;
        default:
            return a.group != b.group ? a.group > b.group : a.name > b.name;
    }
}

void BM_StdSortOfTheSameRows(benchmark::State& state) {
    const auto order = static_cast<std::int32_t>(state.range(0));
    const std::vector<std::u16string> names = Names();
    std::vector<Row> rows;
    for (int i = 0; i < kItems; ++i)
        rows.push_back({names[size_t(i)], ItemKindGroup(kKinds[i / (kItems / 2)] * 10000)});
    const std::int32_t previous = (order + 3) % 4;
    std::sort(rows.begin(), rows.end(),
              [previous](const Row& a, const Row& b) { return Before(previous, a, b); });
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Row> sorted = rows;
        state.ResumeTiming();
        std::sort(sorted.begin(), sorted.end(),
                  [order](const Row& a, const Row& b) { return Before(order, a, b); });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

}  // namespace

BENCHMARK(BM_ItemTableViewSort)->DenseRange(0, 3);
BENCHMARK(BM_StdSortOfTheSameRows)->DenseRange(0, 3);
