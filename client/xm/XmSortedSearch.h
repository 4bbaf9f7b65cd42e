#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The asset library's look-up by key in a list sorted by key, ascending or descending (the direction told
// by its first and last keys): a binary search whose indices are signed, so stepping below the first
// record ends it. Null when the key is absent, or when the list is not sorted where the search goes.
template <class Record, class KeyOf>
Record* XmSortedSearch(const std::vector<std::unique_ptr<Record>>& records, uint32_t key, KeyOf keyOf) {
    if (records.empty()) return nullptr;
    const bool ascending = keyOf(*records.front()) < keyOf(*records.back());
    int64_t low = 0, high = int64_t(records.size()) - 1;
    while (low <= high) {
        const int64_t middle = (low + high) / 2;
        const uint32_t found = keyOf(*records[size_t(middle)]);
        if (found == key) return records[size_t(middle)].get();
        if ((found > key) == ascending)
            high = middle - 1;
        else
            low = middle + 1;
    }
    return nullptr;
}
