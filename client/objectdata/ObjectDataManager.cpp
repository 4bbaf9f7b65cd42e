#include "client/objectdata/ObjectDataManager.h"

int32_t ObjectDataManager::FindWeaponLinkItem(int32_t colourId, int32_t partsId) const {
    const WeaponLink* first = nullptr;
    for (const WeaponLink& link : weaponLinks) {
        if (link.colourId != colourId) continue;
        if (link.partsId == partsId) return link.itemId;
        if (!first) first = &link;
    }
    return first ? first->itemId : -1;
}
