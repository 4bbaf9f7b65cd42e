/*
 * Finds ids by linear search and appends new ones at the end, so an index already given out stays
 * valid.
 */
#include "client/model/IdList.h"

#include <algorithm>

#include "client/core/GameState.h"

std::uint32_t IdList::FindOrAdd(const std::uint64_t& id) {
    const auto found = std::ranges::find(ids_, id);
    if (found != ids_.end()) return static_cast<std::uint32_t>(found - ids_.begin());
    ids_.push_back(id);
    return static_cast<std::uint32_t>(ids_.size() - 1);
}

IdList& GetObjectIdList(GameState& state) { return state.Part<IdList>(); }
