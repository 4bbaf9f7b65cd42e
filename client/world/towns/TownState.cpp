/*
 * Owns the loaded town parts and finds, creates and removes them by id. The state itself hangs on
 * the game task in the RendTown slot, so free functions reach it through GetTownState and must
 * expect null.
 */
#include "client/world/towns/TownState.h"

#include "client/world/towns/TownPicking.h"

#include <algorithm>

#include "client/core/GameState.h"
#include "qn/task/QnTask.h"

TownPart* TownState::FindPart(int32_t id) const {
    for (const auto& part : parts_) {
        if (part->Id() == id) return part.get();
    }
    return nullptr;
}

TownPart* TownState::FindOrAddPart(const TownPartRecord& record) {
    if (TownPart* part = FindPart(record.id)) return part;
    auto part = std::make_unique<TownPart>();
    part->SetId(record.id);
    // The result is not looked at: a part whose file does not open is still added, without
    // elements, and later calls with its id find it.
    part->LoadModelSet(record.modelSetName);
    part->SetWorldPosition(record.worldPosition);
    parts_.push_back(std::move(part));
    // Parts are held by unique_ptr, so this pointer survives growth of the vector and ends only
    // with RemovePart or the state.
    return parts_.back().get();
}

void TownState::RemovePart(int32_t id) {
    const auto it =
        std::find_if(parts_.begin(), parts_.end(), [id](const auto& part) { return part->Id() == id; });
    if (it == parts_.end()) return;
    // The picking checker may hold frames of the part's elements.
    ClearTownPicks();
    parts_.erase(it);
}

TownState* GetTownState() {
    const tagQN_TASK* task = FindGameTask(GameState::SlotRendTown);
    return task ? static_cast<TownState*>(task->pData) : nullptr;
}

void SetTownLodFactor(float value) {
    if (TownState* state = GetTownState()) state->lodFactor = value;
}
