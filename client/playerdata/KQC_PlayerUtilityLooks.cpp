/*
 * Works out which clothes a player is drawn with, and answers related questions about clothes in
 * containers. Looks are first laid out in a table indexed by part, taken from a looks record and,
 * for a worn list, overwritten slot by slot. The table is then filtered in priority order, where
 * each accepted part may hide later ones. The remaining methods pick clothes that fit a part and
 * add up the bonuses of what is worn.
 */
#include <algorithm>
#include <limits>
#include <optional>

#include "client/playerdata/KQC_PlayerUtility.h"

namespace {

// Marks a priority step or worn position that maps to no part; it is tested before the value is
// used as an index.
constexpr std::uint8_t kNoPart = 255;

// The template drawn for a part whose looks index names no clothes; none for the parts that then stay empty.
std::optional<std::uint32_t> FallbackTemplate(std::uint32_t part) {
    switch (part) {
        case 8:
            return 10000;
        case 9:
            return 10002;
        case 10:
            return 10001;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Fills the table so that parts[n] describes part n. Pass an empty vector: a part with no template
// is skipped and keeps whatever its element held, which after the resize is a default LooksPart.
void KQC_PlayerUtility::BuildLooksParts(const KQ_PlayerLooksInfo& looks,
                                        std::vector<LooksPart>& parts) const {
    parts.resize(kLooksPartCount);
    for (std::uint32_t part = 0; part < kLooksPartCount; ++part) {
        std::uint16_t looksIndex = 0;
        std::uint8_t colourIndex = 0;
        looks.GetFigure(static_cast<std::uint8_t>(part), looksIndex, colourIndex);
        const ClothesLooksInfoTemplate* clothes = registry_.GetClothesLooksEntry(part, looksIndex);
        // Known clothes win over the fallback. An unknown looks index on part 8 gives template
        // 10000, while on part 3 it gives none.
        const std::optional<std::uint32_t> templateId =
            clothes ? std::optional(clothes->templateId) : FallbackTemplate(part);
        if (!templateId) continue;
        // The all-ones template has no colour to look up. Its cast to a signed value below gives
        // -1, which the filter treats as nothing to draw.
        const std::int32_t colour =
            *templateId == 0xFFFFFFFF ? -1 : registry_.GetTemplateColorValue(*templateId, colourIndex);
        parts[part] = LooksPart(static_cast<std::int16_t>(looksIndex), static_cast<std::int32_t>(*templateId),
                                static_cast<std::int32_t>(part), colour);
    }
}

// Appends the parts to draw, highest priority first. The mask starts with every bit set and loses
// the bits each accepted part clears: a partMask of 0xFFFFFFEF hides part 4 from all later steps,
// but not if part 4 was accepted earlier.
void KQC_PlayerUtility::FilterLooksPartsByMask(const std::vector<LooksPart>& parts,
                                               std::vector<LooksPart>& visible) const {
    std::uint32_t mask = 0xFFFFFFFF;
    for (std::uint32_t step = 0; step < kLooksPartCount; ++step) {
        const std::uint8_t part = registry_.GetClothesPriority(step);
        // The range tests come first because part is used both as a shift count and as an index.
        if (part == kNoPart || part >= parts.size() || (mask & (1u << part)) == 0) continue;
        const LooksPart& entry = parts[part];
        // An empty part is passed over before the mask is touched, so it cannot hide anything.
        if (entry.templateId == -1) continue;
        const TemplateColorInfo* colours =
            registry_.FindTemplateColorInfo(static_cast<std::uint32_t>(entry.templateId));
        if (!colours) continue;
        mask &= colours->partMask;
        visible.push_back(entry);
    }
}

// The own player's looks come from the local record, anyone else's from the cache. When the cache
// has no entry the result is false and visible is untouched; otherwise parts are appended to what
// it already holds.
bool KQC_PlayerUtility::GetPlayerLooksParts(std::uint32_t playerId, std::vector<LooksPart>& visible) const {
    std::vector<LooksPart> parts;
    if (playerId == player_.playerID) {
        BuildLooksParts(ownLooks_.human, parts);
    } else {
        LooksCacheEntry cached;
        if (!playerCache_.GetLooks(playerId, cached)) return false;
        BuildLooksParts(cached.human, parts);
    }
    FilterLooksPartsByMask(parts, visible);
    return true;
}

// Starts from the own looks, so parts that no worn position maps to keep their usual appearance,
// then lays the given list over them. The index in worn is the worn position, so empty slots must
// stay in the list.
bool KQC_PlayerUtility::BuildWornLooksParts(const std::vector<KQ_ItemIDPack>& worn,
                                            std::vector<LooksPart>& visible) const {
    std::vector<LooksPart> parts;
    BuildLooksParts(ownLooks_.human, parts);
    for (std::uint32_t position = 0; position < worn.size(); ++position) {
        const std::uint8_t part = registry_.GetWearedContainerIndex(position);
        if (part == kNoPart || part >= parts.size()) continue;
        const KQ_ItemIDPack& entry = worn[position];
        const ClothesLooksInfoTemplate* clothes =
            entry._templateID == 0xFFFFFFFF ? nullptr : registry_.FindClothesLooksInfo(entry._templateID);
        if (!clothes) {
            // An empty slot, or an item without clothes looks, resets the part instead of letting
            // the own looks show through.
            parts[part] = LooksPart();
            continue;
        }
        std::int32_t colourIndex = 0;
        // An item whose colour cannot be read is drawn with colour index 0.
        if (!GetItemColorIndex(entry._itemID, colourIndex)) colourIndex = 0;
        const std::int32_t colour =
            registry_.GetTemplateColorValue(entry._templateID, static_cast<std::uint32_t>(colourIndex));
        parts[part] = LooksPart(static_cast<std::int16_t>(clothes->looksIndex),
                                static_cast<std::int32_t>(entry._templateID), part, colour);
    }
    FilterLooksPartsByMask(parts, visible);
    return true;
}

bool KQC_PlayerUtility::ListBackpackClothesForWearSlot(std::uint32_t wornPosition,
                                                       std::vector<KQ_ItemIDPack>& clothes) const {
    const std::uint8_t part = registry_.GetWearedContainerIndex(wornPosition);
    // Returns before the list is cleared, so clothes keeps its earlier contents here.
    if (part == kNoPart) return false;
    return ListContainerClothesForLooksPart(PlaceItemId(kBackpackPlace), part, clothes);
}

bool KQC_PlayerUtility::ListContainerClothesForLooksPart(std::uint64_t containerId, std::uint32_t looksPart,
                                                         std::vector<KQ_ItemIDPack>& clothes) const {
    // Cleared before the container is read, so a failed read leaves an empty list. A readable
    // container with no match also gives an empty list, but returns true.
    clothes.clear();
    std::vector<KQ_ItemIDPack> contents;
    if (!GetContainerList(containerId, contents)) return false;
    for (const KQ_ItemIDPack& entry : contents) {
        const ClothesLooksInfoTemplate* looks = registry_.FindClothesLooksInfo(entry._templateID);
        if (looks && looks->looksPart == looksPart) clothes.push_back(entry);
    }
    return true;
}

bool KQC_PlayerUtility::SumWornClothesValues(std::int32_t& first, std::int32_t& second,
                                             std::int32_t& third) const {
    // Zeroed first, so the caller gets zeros even when the worn container cannot be read.
    first = second = third = 0;
    std::vector<KQ_ItemIDPack> contents;
    if (!GetContainerList(PlaceItemId(kWornPlace), contents)) return false;
    // The list and the bonuses come from the server and the master data: the sums are taken in 64 bits,
    // which no list length can overflow, and held to what the caller's fields store.
    std::int64_t sums[3] = {};
    for (const KQ_ItemIDPack& entry : contents) {
        const ClothesTemplate* clothes = registry_.GetClothesTemplate(entry._templateID);
        // Worn items without a clothes template add nothing and do not fail the sum.
        if (!clothes) continue;
        sums[0] += clothes->bonus1;
        sums[1] += clothes->bonus2;
        sums[2] += clothes->bonus3;
    }
    const auto held = [](std::int64_t sum) {
        // A sum of 3,000,000,000 is returned as 2,147,483,647 rather than wrapping to a negative
        // number.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    };
    first = held(sums[0]);
    second = held(sums[1]);
    third = held(sums[2]);
    return true;
}
