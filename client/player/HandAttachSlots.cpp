/*
 * Equips a model from its equip-link row, one equipment entry for each pair. Each entry is
 * assigned first, then marked for its hand, then selected and drawn, since the later calls work on
 * the entry filled before.
 */
#include "client/player/HandAttachSlots.h"

#include "client/core/GameState.h"
#include "client/model/ModelObject.h"
#include "client/model/SubObjectSet.h"
#include "client/model/objdata/ObjectDataManager.h"

namespace {
constexpr uint32_t kSecondHandCode = 2;
constexpr uint32_t kSecondHandKind = 2;
}  // namespace

void SetupHandAttachSlots(ModelObject& model, uint32_t modelId) {
    const GameState* state = FindGameState();
    const ObjectDataManager* objects = state ? state->objectDataManager : nullptr;
    const LinkRecord* row = objects ? objects->FindEquipLink(modelId) : nullptr;
    SubObjectSet* set = model.GetSubObjectSet();
    if (!row || !set) return;
    for (size_t i = 0; i < row->pairs.size(); ++i) {
        const auto [weaponKey, hand] = row->pairs[i];
        const auto entry = int32_t(i);
        set->AssignItem(entry, objects->SelectWeaponModel(modelId, weaponKey));
        if (hand == kSecondHandCode) set->SetKind(entry, kSecondHandKind);
        if (hand == 0 || !set->Select(entry)) continue;
        // Hand codes count from 1 and hands from 0: code 2 draws in hand 1. Code 0 has already
        // been skipped above, so the subtraction cannot wrap.
        model.EquipHand(hand - 1);
        model.RefreshHand(hand - 1);
    }
}
