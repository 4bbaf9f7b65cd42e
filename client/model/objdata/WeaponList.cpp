/*
 * Looks weapon records up by item id and builds attached parts from them. Lookups all go through
 * one backward search, so the latest record of a repeated id wins.
 */
#include "client/model/objdata/WeaponList.h"

#include "client/app/GameState.h"
#include "client/objectdata/ObjectDataManager.h"

int32_t WeaponList::FindRecord(int32_t itemId) const {
    for (size_t i = records.size(); i-- > 0;) {
        if (records[i].itemId == itemId) return int32_t(i);
    }
    return -1;
}

const WeaponRecord* WeaponList::Record(int32_t itemId) const {
    const int32_t index = FindRecord(itemId);
    // Points into the records vector, so adding or removing records can leave it dangling.
    return index < 0 ? nullptr : &records[size_t(index)];
}

std::unique_ptr<AttachedPart> WeaponList::NewPart(int32_t itemId, tagQNF_DRAWELEMENT*) const {
    const WeaponRecord* record = Record(itemId);
    // The new part is built from the record found and the list's shared mount masks.
    return record ? std::make_unique<AttachedPart>(*record, mountMasks) : nullptr;
}

void WeaponList::WrapShield(int32_t, ModelObject&, std::unique_ptr<AttachedPart>&, const char16_t*) const {}

WeaponList* FindWeaponList() {
    GameState* state = FindGameState();
    return state && state->objectDataManager ? &state->objectDataManager->GetWeaponList() : nullptr;
}
