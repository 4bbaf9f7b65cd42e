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
// vector of their class, which never grows afterwards; a sorted index of keys points at them.
class FacilityTable {
  public:
    // Null when no row has the key. The pointer stays valid while the table lives.
    const FacilityBasicInfoTemplate* Find(std::uint8_t type, std::uint32_t id) const {
        return Find(KeyOf(type, id));
    }

    // R is ShopInfoTemplate, FactoryInfoTemplate or FacilityBasicInfoTemplate.
    template <class R>
    void Add(RowVector<R>&& rows) {
        // The file's rows by key, of equal keys the first, and of those the keys the table lacks.
        std::vector<Entry> added;
        added.reserve(rows.size());
        for (const R& row : rows) added.push_back({KeyOf(row.KeyType(), row.facilityId), &row});
        std::stable_sort(added.begin(), added.end(), KeyLess);
        added.erase(std::unique(added.begin(), added.end(), KeyEqual), added.end());
        std::erase_if(added, [this](const Entry& entry) { return Find(entry.key) != nullptr; });

        RowVector<R>& kept = std::get<std::vector<RowVector<R>>>(rows_).emplace_back();
        if (added.size() == rows.size() && InFileOrder(added, rows)) {
            // Every row is kept where it lies: a file of new keys in order, as the table files list them.
            kept = std::move(rows);
        } else {
            kept.reserve(added.size());
            for (Entry& entry : added) {
                kept.push_back(std::move(rows[static_cast<const R*>(entry.row) - rows.data()]));
                entry.row = &kept.back();
            }
        }
        // Room for exactly the keys there are: the index is kept for the program's life, and growing it by
        // doubling would hold up to as much again unused.
        index_.reserve(index_.size() + added.size());
        const auto middle = index_.insert(index_.end(), added.begin(), added.end());
        std::inplace_merge(index_.begin(), middle, index_.end(), KeyLess);
    }

  private:
    struct Entry {
        std::uint64_t key;
        const FacilityBasicInfoTemplate* row;
    };

    // Whether the entries point at the rows one after another, from the first.
    template <class R>
    static bool InFileOrder(const std::vector<Entry>& entries, const RowVector<R>& rows) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].row != &rows[i]) return false;
        }
        return true;
    }
    static std::uint64_t KeyOf(std::uint8_t type, std::uint32_t id) { return std::uint64_t{type} << 32 | id; }
    static bool KeyLess(const Entry& a, const Entry& b) { return a.key < b.key; }
    static bool KeyEqual(const Entry& a, const Entry& b) { return a.key == b.key; }
    const FacilityBasicInfoTemplate* Find(std::uint64_t key) const {
        auto found = std::lower_bound(index_.begin(), index_.end(), Entry{key, nullptr}, KeyLess);
        return found != index_.end() && found->key == key ? found->row : nullptr;
    }

    std::tuple<std::vector<RowVector<ShopInfoTemplate>>, std::vector<RowVector<FactoryInfoTemplate>>,
               std::vector<RowVector<FacilityBasicInfoTemplate>>>
        rows_;
    std::vector<Entry> index_;
};
