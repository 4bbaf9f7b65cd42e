#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "client/masterdata/RowVector.h"

// Records looked up by a 32-bit key member, one record per key: the first one added. The records lie in one
// vector sorted by key, so a table costs its records and nothing per record, and a file whose keys come in
// order (as the table files list them) becomes the table without moving a record.
template <class R, auto Key>
class KeyedTable {
  public:
    // Null when no record has the key. The pointer stays valid until the next Add.
    const R* Find(std::uint32_t key) const {
        auto found = std::lower_bound(rows_.begin(), rows_.end(), key, KeyBelow);
        return found != rows_.end() && KeyOf(*found) == key ? &*found : nullptr;
    }

    // The rows whose keys the table does not hold yet; of equal keys among them the first counts.
    void Add(RowVector<R>&& rows) {
        const bool inOrder = std::adjacent_find(rows.begin(), rows.end(), [](const R& a, const R& b) {
                                 return KeyOf(a) >= KeyOf(b);
                             }) == rows.end();
        if (rows_.empty() && inOrder) {
            rows_ = std::move(rows);
            return;
        }
        rows_.reserve(rows_.size() + rows.size());
        std::move(rows.begin(), rows.end(), std::back_inserter(rows_));
        // Stable: the rows held before, and earlier rows of the file, stay ahead of later ones of their key.
        std::stable_sort(rows_.begin(), rows_.end(),
                         [](const R& a, const R& b) { return KeyOf(a) < KeyOf(b); });
        rows_.erase(std::unique(rows_.begin(), rows_.end(),
                                [](const R& a, const R& b) { return KeyOf(a) == KeyOf(b); }),
                    rows_.end());
    }

  private:
    static std::uint32_t KeyOf(const R& row) { return row.*Key; }
    static bool KeyBelow(const R& row, std::uint32_t key) { return KeyOf(row) < key; }

    RowVector<R> rows_;
};
