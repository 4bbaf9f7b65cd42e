#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/protocol/ItemIdentityRecords.h"

// Small texts and values the item windows share.

// The damage percentage of an owned item: a weapon's or shield's durability pair; anything else has none
// and shows 100.
std::int32_t GetOwnedItemDamagePercent(const KQ_ItemIDPack& item);
// The count as "%I64u" for a countable template; empty for template -1 and for single pieces.
void FormatItemAmountCell(std::int32_t templateId, std::uint64_t count, std::u16string& out);
// The development windows in the order 212, 226, 230, 222.
void GetDevelopWindowIds(std::vector<std::int32_t>& out);
