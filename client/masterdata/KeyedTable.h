#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <span>
#include <stdexcept>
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
        SortByKey();
        if constexpr (kSameKey == SameKey::FirstStays) {
            rows_.erase(std::unique(rows_.begin(), rows_.end(),
                                    [](const R& a, const R& b) { return KeyOf(a) == KeyOf(b); }),
                        rows_.end());
        }
    }

  private:
    static std::uint32_t KeyOf(const R& row) { return row.*Key; }

    // Stable: the rows held before, and earlier rows of the file, stay ahead of later ones of their key.
    // The keys are sorted with the rows' positions and each row is then moved once to its place, following
    // the permutation's cycles: a merge sort of the rows themselves moved every row in each of its passes,
    // which took longer than reading the file.
    void SortByKey() {
        // A key and a position in one number: the key above, so that numbers sort as their pairs do. No
        // file's count reaches the positions' 32 bits.
        if (rows_.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("KeyedTable rows");
        std::vector<std::uint64_t> order(rows_.size());
        for (std::size_t i = 0; i < rows_.size(); ++i) order[i] = std::uint64_t{KeyOf(rows_[i])} << 32 | i;
        std::sort(order.begin(), order.end());
        const auto from = [&](std::size_t at) { return static_cast<std::size_t>(order[at] & 0xFFFFFFFF); };
        for (std::size_t start = 0; start < order.size(); ++start) {
            if (from(start) == start) continue;
            R held = std::move(rows_[start]);
            std::size_t at = start;
            for (std::size_t next = from(at); next != start; next = from(at)) {
                rows_[at] = std::move(rows_[next]);
                order[at] = at;
                at = next;
            }
            rows_[at] = std::move(held);
            order[at] = at;
        }
    }

    struct KeyLess {
        bool operator()(const R& row, std::uint32_t key) const { return KeyOf(row) < key; }
        bool operator()(std::uint32_t key, const R& row) const { return key < KeyOf(row); }
    };

    RowVector<R> rows_;
};
