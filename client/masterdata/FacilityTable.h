#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <tuple>
#include <vector>

#include "client/masterdata/RowVector.h"
#include "client/masterdata/records/FacilityTemplates.h"

// The shop, factory and basic facility rows under one key, the low byte of the facility type and then the
// id. The first row of a key stays, from whichever file it came. The rows a file adds lie together in one
// vector of their class, sorted by key, which never grows afterwards; no two of these vectors share a key,
// so a key is found by a search in each (one per file read, three for the client's files) and no index of
// keys is kept beside the rows.
class FacilityTable {
  public:
    // Null when no row has the key. The pointer stays valid while the table lives.
    const FacilityBasicInfoTemplate* Find(std::uint8_t type, std::uint32_t id) const {
        return Find(KeyOf(type, id));
    }

    // R is ShopInfoTemplate, FactoryInfoTemplate or FacilityBasicInfoTemplate.
    template <class R>
    void Add(RowVector<R>&& rows) {
        std::vector<RowVector<R>>& files = std::get<std::vector<RowVector<R>>>(rows_);
        if (rows.empty()) return;
        if (InKeyOrder(rows) && !HoldsAnyKeyBetween(KeyOf(rows.front()), KeyOf(rows.back()))) {
            // Every row is kept where it lies: a file of new keys in order, as the table files list them.
            files.push_back(std::move(rows));
            return;
        }
        // The file's rows by key, of equal keys the first, and of those the keys the table lacks.
        std::vector<const R*> added;
        added.reserve(rows.size());
        for (const R& row : rows) added.push_back(&row);
        std::stable_sort(added.begin(), added.end(),
                         [](const R* a, const R* b) { return KeyOf(*a) < KeyOf(*b); });
        added.erase(std::unique(added.begin(), added.end(),
                                [](const R* a, const R* b) { return KeyOf(*a) == KeyOf(*b); }),
                    added.end());
        std::erase_if(added, [this](const R* row) { return Find(KeyOf(*row)) != nullptr; });
        if (added.empty()) return;
        RowVector<R> kept;
        kept.reserve(added.size());
        for (const R* row : added) kept.push_back(std::move(rows[row - rows.data()]));
        files.push_back(std::move(kept));
    }

  private:
    static std::uint64_t KeyOf(std::uint8_t type, std::uint32_t id) { return std::uint64_t{type} << 32 | id; }
    static std::uint64_t KeyOf(const FacilityBasicInfoTemplate& row) {
        return KeyOf(row.KeyType(), row.facilityId);
    }

    // Keys rising from row to row, none twice.
    template <class R>
    static bool InKeyOrder(const RowVector<R>& rows) {
        return std::adjacent_find(rows.begin(), rows.end(),
                                  [](const R& a, const R& b) { return KeyOf(a) >= KeyOf(b); }) == rows.end();
    }

    // Whether a row held has a key from first to last.
    bool HoldsAnyKeyBetween(std::uint64_t first, std::uint64_t last) const {
        bool any = false;
        ForEachFile([&](const auto& rows) {
            const auto from = std::lower_bound(rows.begin(), rows.end(), first, KeyBelow{});
            any = any || (from != rows.end() && KeyOf(*from) <= last);
        });
        return any;
    }

    const FacilityBasicInfoTemplate* Find(std::uint64_t key) const {
        const FacilityBasicInfoTemplate* found = nullptr;
        ForEachFile([&](const auto& rows) {
            if (found) return;
            const auto at = std::lower_bound(rows.begin(), rows.end(), key, KeyBelow{});
            if (at != rows.end() && KeyOf(*at) == key) found = &*at;
        });
        return found;
    }

    struct KeyBelow {
        bool operator()(const FacilityBasicInfoTemplate& row, std::uint64_t key) const {
            return KeyOf(row) < key;
        }
    };

    // Calls visit with the rows each file added, of every class.
    template <class Visit>
    void ForEachFile(Visit&& visit) const {
        std::apply(
            [&](const auto&... classes) {
                (
                    [&] {
                        for (const auto& rows : classes) visit(rows);
                    }(),
                    ...);
            },
            rows_);
    }

    std::tuple<std::vector<RowVector<ShopInfoTemplate>>, std::vector<RowVector<FactoryInfoTemplate>>,
               std::vector<RowVector<FacilityBasicInfoTemplate>>>
        rows_;
};
