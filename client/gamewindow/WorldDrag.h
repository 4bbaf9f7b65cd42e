#pragma once

#include <cstdint>

#include "client/protocol/ItemIdentityRecords.h"

// 0 while the bank transfers money, a result is awaited or an amount or travel window (280, 281, 279, 274,
// 276, 275) is shown.
std::int32_t CanStartWorldDrag();
// Selects the player and, unless it is the own one, drags it as "PLID".
void BeginPlayerDrag(std::int32_t playerId);
// Selects the background object and drags its template as "BGOB".
void PickBackObject(const KQ_ItemIDPack& object);
// Selects the item lying in the world and drags it, unless it is money while the bank transfers money or
// one of the own vehicle's items.
void PickWorldItem(const KQ_ItemIDPack& pack);
// The "ITEM" drag of an item lying in the world; the loot window passes its own source values. Camps,
// targets and, while flag 1 is set, vehicles never travel.
void HandleItemPick(const KQ_ItemIDPack& item, std::int32_t sourceA, std::int32_t sourceB);
// A loot-list entry of the item's ids, unless it is one of the own vehicle's items.
void HandleLootListPick(std::int32_t sourceA, std::int32_t sourceB, const KQ_ItemIDPack& item);
