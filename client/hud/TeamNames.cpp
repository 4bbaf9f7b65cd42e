/*
 * Keeps team names in one shared map, where a missing entry differs from an empty name.
 */
#include "client/hud/TeamNames.h"

TeamNames& TeamNames::GetInstance() {
    static TeamNames names;
    return names;
}

const std::u16string* TeamNames::Lookup(uint32_t teamId) const {
    const auto entry = names_.find(teamId);
    return entry == names_.end() ? nullptr : &entry->second;
}

void TeamNames::ClearEntry(uint32_t teamId) {
    // emplace would leave an existing name in place.
    names_.erase(teamId);
    names_.emplace(teamId, std::u16string());
}
