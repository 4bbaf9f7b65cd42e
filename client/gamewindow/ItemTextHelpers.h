#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/protocol/ItemIdentityRecords.h"

class ItemTemplate;

// Small texts and values the item windows share.

// The damage percentage of an owned item: a weapon's or shield's durability pair; anything else has none
// and shows 100.
std::int32_t GetOwnedItemDamagePercent(const KQ_ItemIDPack& item);
// The count as "%I64u" for a countable template; empty for template -1 and for single pieces.
void FormatItemAmountCell(std::int32_t templateId, std::uint64_t count, std::u16string& out);
// The count cell of an item row: the owned item's count as FormatItemAmountCell writes it; empty for an item
// the player data does not know.
void FormatItemCountCell(std::u16string& out, const KQ_ItemIDPack& item);
// count x the template's unit weight: in grams ("%I64u g") for templates weighed in grams, else in whole
// kilograms per unit ("%I64u kg", the unit weight truncated first).
void FormatItemWeight(const ItemTemplate& itemTemplate, std::uint64_t count, std::u16string& out);
// The development windows in the order 212, 226, 230, 222.
void GetDevelopWindowIds(std::vector<std::int32_t>& out);

// The word of an improvement grade 0 to 7 ("Fair" to "Exceptional") and its abbreviation ("F" to "Exc");
// 0 and an empty text for any other value.
std::int32_t GetGradeWord(std::int32_t grade, std::u16string& out);
std::int32_t GetGradeAbbreviation(std::int32_t grade, std::u16string& out);
// The word of an improvement kind: 8 power, 9 hit accuracy, 10 defence; 0 and empty otherwise.
std::int32_t GetAspectWord(std::int32_t kind, std::u16string& out);
// An item's name known by its template and colour index: a vehicle's template name text, else the colour
// variant's text, else the template's name (or its second name when that is empty).
void GetItemNameText(std::int32_t templateId, std::int32_t colourIndex, std::u16string& out);
// An owned item's name: a vehicle's template name text, else its coloured name, else the template's name.
void GetOwnedItemNameText(const KQ_ItemIDPack& item, std::u16string& out);
