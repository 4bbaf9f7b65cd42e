#include "client/player/LockOnList.h"

#include <algorithm>

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"
#include "qn/task/QnTask.h"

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

void LockOnReleaseCheckTcb() {
    tagQN_TCB* self = QnCurrentTcb();
    self->pTask->DeleteTcb(self);
}

LockOnList& GetLockOnList(GameState& state) { return state.Part<LockOnList>(); }

LockOnList& GetLockOnList() { return GetLockOnList(*GetGameState()); }
