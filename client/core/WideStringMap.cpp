/*
 * Keeps an erased id in the map as a marker, so Lookup can tell it from an id never touched.
 */
#include "client/core/WideStringMap.h"

void WideStringMap::Assign(uint32_t id, std::u16string_view text) {
    // emplace leaves an existing key unchanged, so without this erase the old entry would survive.
    entries_.erase(id);
    entries_.emplace(id, Entry{kAssigned, std::u16string(text)});
}

void WideStringMap::Erase(uint32_t id) {
    entries_.erase(id);
    entries_.emplace(id, Entry{kErased, std::u16string()});
}

int32_t WideStringMap::Lookup(uint32_t id, std::u16string& out) const {
    auto it = entries_.find(id);
    if (it == entries_.end()) return 0;
    out = it->second.text;
    return it->second.state;
}
