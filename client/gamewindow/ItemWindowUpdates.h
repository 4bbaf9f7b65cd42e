#pragma once

#include <cstdint>

#include "client/protocol/ItemIdentityRecords.h"

// Bring the item windows up to date after the player data changed, by the root section the item lies in:
// 0 backpack, 1 the machine's container (and the machine sheet), 2 bank, 3 carried money, 4 hangar, 5 to 7
// the development windows, 10 bank money.
void RemoveItemFromSectionWindows(std::int32_t section, const KQ_ItemIDPack& item, std::uint64_t itemId);
void UpdateItemInSectionWindows(std::int32_t section, const KQ_ItemIDPack& item);
void AddItemToSectionWindows(std::int32_t section, const KQ_ItemIDPack& item);
