#include "client/player/LockOnList.h"

#include <algorithm>

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"

void RemoveObjectLockOns(LockOnList& list, std::uint64_t objectId) {
    std::erase_if(list, [&](const LockOnEntry& entry) {
        return entry.kind == LockOnEntry::kObject && entry.objectId == objectId;
    });
}

void RemovePlayerLockOn(LockOnList& list, std::int32_t playerId) {
    const auto lock = std::ranges::find_if(list, [&](const LockOnEntry& entry) {
        return entry.kind == LockOnEntry::kPlayer && entry.player && entry.player->playerId == playerId;
    });
    if (lock != list.end()) list.erase(lock);
}

LockOnList& GetLockOnList(GameState& state) { return state.Part<LockOnList>(); }

LockOnList& GetLockOnList() { return GetLockOnList(*GetGameState()); }
