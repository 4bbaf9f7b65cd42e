#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "client/masterdata/RowVector.h"

// Which of the rows of one key a keyed table keeps.
enum class SameKey {
    FirstStays,  // the first one added
    AllStay,     // all of them, in the order they were added
};

// Records looked up by a 32-bit key member. The records lie in one vector sorted by key, so a table costs
// its records and nothing per record, and a file whose keys come in order (as the table files list them)
// becomes the table without moving a record.
template <class R, auto Key, SameKey kSameKey = SameKey::FirstStays>
class KeyedTable {
  public:
    // The first row of the key, or null. The pointer stays valid until the next Add.
    const R* Find(std::uint32_t key) const {
        auto found = std::lower_bound(rows_.begin(), rows_.end(), key, KeyLess{});
        return found != rows_.end() && KeyOf(*found) == key ? &*found : nullptr;
    }

    // Every row of the key, in the order they were added.
    std::span<const R> All(std::uint32_t key) const {
        const auto [first, last] = std::equal_range(rows_.begin(), rows_.end(), key, KeyLess{});
        return {first, last};
    }

    // Adds the rows, of equal keys the first only or all of them.
    void Add(RowVector<R>&& rows) {
        const bool inOrder =
            std::adjacent_find(rows.begin(), rows.end(), [](const R& a, const R& b) {
                return kSameKey == SameKey::FirstStays ? KeyOf(a) >= KeyOf(b) : KeyOf(a) > KeyOf(b);
            }) == rows.end();
        if (rows_.empty()) {
            rows_ = std::move(rows);
            if (inOrder) return;
        } else {
            rows_.reserve(rows_.size() + rows.size());
            std::move(rows.begin(), rows.end(), std::back_inserter(rows_));
        }
        // Stable: the rows held before, and earlier rows of the file, stay ahead of later ones of their key.
        std::stable_sort(rows_.begin(), rows_.end(),
                         [](const R& a, const R& b) { return KeyOf(a) < KeyOf(b); });
        if constexpr (kSameKey == SameKey::FirstStays) {
            rows_.erase(std::unique(rows_.begin(), rows_.end(),
                                    [](const R& a, const R& b) { return KeyOf(a) == KeyOf(b); }),
                        rows_.end());
        }
    }

  private:
    static std::uint32_t KeyOf(const R& row) { return row.*Key; }
    struct KeyLess {
        bool operator()(const R& row, std::uint32_t key) const { return KeyOf(row) < key; }
        bool operator()(std::uint32_t key, const R& row) const { return key < KeyOf(row); }
    };

    RowVector<R> rows_;
};
