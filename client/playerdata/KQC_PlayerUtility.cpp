/*
 * Turns the own player's record and the item, space-item and player stores into simple yes-or-no
 * lookups. SetPlayerRecord has to run first: it registers the place containers that later lookups
 * start from. A typical lookup goes from a place number to its container's item id, then to that
 * container's list or the item's record. The small wrappers drop the store's detailed result and
 * report only whether it answered kDone. Colour lookups add a step through the template registry,
 * and the last functions read the space items and the cache of other players.
 */
#include "client/playerdata/KQC_PlayerUtility.h"

#include "client/masterdata/TemplateId.h"
#include "serial/DumpPrint.h"

namespace {

constexpr std::uint32_t kSpecialContainerTemplate = 110005;

// Default target of onCrime, so the pointer can be called before a handler is installed.
void IgnoreCrime(const std::int32_t*) {}

// Both ranges include their ends: 46 and 100 pass, 47 and 99 do not.
bool IsMachineKind(std::uint32_t kind) { return (kind >= 40 && kind <= 46) || (kind >= 100 && kind <= 106); }

}  // namespace

KQC_PlayerUtility::KQC_PlayerUtility() : onCrime(IgnoreCrime) {}

KQC_PlayerUtility::~KQC_PlayerUtility() = default;

// The static is built on the first call and shared by all objects. It lets Clock() return a
// reference even while no game clock is set.
const GameClockBase& KQC_PlayerUtility::IdleClock() {
    static const GameClockBase idle;
    return idle;
}

// The containers registered by SetPlayerRecord go with the item store, so that call is needed
// again before places resolve. looksRevision, teamId and the worn equipment list keep their
// values.
void KQC_PlayerUtility::Reset() {
    spaceItems_.Clear();
    itemStore_.Clear();
    lightItemWeight = 0;
    otherItemWeight = 0;
    activeWeaponIndex = 0;
    windowMode = 0;
    flagByte = 0;
}

void KQC_PlayerUtility::SetPlayerRecord(const KQ_Player& record) {
    // Must precede the loop, because FixedContainerId reads the ids from player_.
    player_ = record;
    for (std::int32_t place = 0; place < kPlaceCount; ++place) {
        SimpleItemInfo info;
        info._place = place;
        info._parent_item_id = 0;
        info._parent_template_id = 0;
        // A place beyond the end of the server's list is still registered, with id 0. With nine
        // ids, places 9 and 10 get 0.
        info._item_id = FixedContainerId(place);
        info._item_template_id = static_cast<std::int32_t>(GetFixedContainerTemplateId(place));
        info._position = SimpleItemInfo::kNoPosition;
        std::int32_t result = 0;
        itemStore_.AddItemRecord(result, info, serialbuffer());
    }
    // A copy: later changes to rank_ do not reach the player record.
    rank_.rankPoints = player_.RankPoint;
}

// Folds a failed lookup into id 0, so callers can pass the result straight on to another lookup.
std::uint64_t KQC_PlayerUtility::PlaceItemId(std::int32_t place) const {
    std::uint64_t itemId = 0;
    std::int32_t result = 0;
    return itemStore_.GetWornItemId(result, place, itemId) == PlayerItemStore::kDone ? itemId : 0;
}

bool KQC_PlayerUtility::GetSimpleInfo(std::uint64_t itemId, SimpleItemInfo& info) const {
    std::int32_t result = 0;
    return itemStore_.GetSimpleItemInfo(result, itemId, info) == PlayerItemStore::kDone;
}

bool KQC_PlayerUtility::GetContainerList(std::uint64_t containerId, std::vector<KQ_ItemIDPack>& list) const {
    std::int32_t result = 0;
    return itemStore_.GetContainerList(result, containerId, list) == PlayerItemStore::kDone;
}

bool KQC_PlayerUtility::GetPlainRecord(std::uint64_t itemId, KQ_ClientSimpleItem& record) const {
    std::int32_t result = 0;
    return itemStore_.GetItemInfo(result, itemId, record) == PlayerItemStore::kDone;
}

bool KQC_PlayerUtility::GetWornSimpleItemInfo(std::int32_t place, SimpleItemInfo& info) const {
    // Accepts 0 to 10; -1 and 11 are refused before the store is asked.
    if (place < 0 || place >= kPlaceCount) return false;
    return GetSimpleInfo(PlaceItemId(place), info);
}

// Works in two steps: the item of place 9 first, then the first entry with the special template
// inside it.
bool KQC_PlayerUtility::GetSlot9SpecialContainer(SimpleItemInfo& info) const {
    SimpleItemInfo swapPack;
    GetWornSimpleItemInfo(kSwapPlace, swapPack);
    return GetConItemInTemplateID(swapPack._item_id, kSpecialContainerTemplate, info);
}

bool KQC_PlayerUtility::HasProductionPlaceItem() const {
    SimpleItemInfo info;
    return GetWornSimpleItemInfo(kProductionPlace, info);
}

// Yields at most one id, that of the place 7 container itself. Its contents are fetched only to
// establish that the store has a list for it. On failure ids is left empty.
bool KQC_PlayerUtility::GetWornSlot7ItemIds(std::vector<std::uint64_t>& ids) const {
    ids.clear();
    const std::uint64_t itemId = PlaceItemId(kProductionPlace);
    std::vector<KQ_ItemIDPack> contents;
    if (!GetContainerList(itemId, contents)) return false;
    ids.push_back(itemId);
    return true;
}

bool KQC_PlayerUtility::GetWornEquipmentItemId(std::uint32_t position, std::uint64_t& itemId) const {
    std::vector<KQ_ItemIDPack> contents;
    if (!GetContainerList(PlaceItemId(kWornPlace), contents) || position >= contents.size()) return false;
    itemId = contents[position]._itemID;
    return true;
}

// When the container has no list, the previously assigned equipment stays in place.
bool KQC_PlayerUtility::RefreshWornEquipment() {
    std::vector<KQ_ItemIDPack> contents;
    if (!GetContainerList(PlaceItemId(kWornPlace), contents)) return false;
    wornEquipment_.Assign(contents);
    return true;
}

std::uint64_t KQC_PlayerUtility::FixedContainerId(std::int32_t place) const {
    // A negative place becomes a huge index here, so the single comparison below covers both ends
    // of the range.
    const auto index = static_cast<std::size_t>(place);
    return index < player_.FixedContainerIDs.size() ? player_.FixedContainerIDs[index] : 0;
}

bool KQC_PlayerUtility::GetMoneyIdPack(SimpleItemInfo& info) const {
    // The id comes from the player record, not from the item store as in PlaceItemId.
    const std::uint64_t purse = FixedContainerId(kMoneyPlace);
    if (purse != 0 && GetSimpleInfo(purse, info)) return true;
    DumpPrint("-[ KQC_PlayerUtility::GetMoneyIdPack ] item is not found\n");
    return false;
}

bool KQC_PlayerUtility::GetBankMoneyIdPack(SimpleItemInfo& info) const {
    const std::uint64_t purse = FixedContainerId(kBankMoneyPlace);
    if (purse != 0 && GetSimpleInfo(purse, info)) return true;
    DumpPrint("-[ KQC_PlayerUtility::GetBankMoneyIdPack] item is not found\n");
    return false;
}

bool KQC_PlayerUtility::GetItemCount(std::uint64_t itemId, std::uint64_t& count) const {
    KQ_ClientSimpleItem record;
    if (!GetPlainRecord(itemId, record)) return false;
    count = static_cast<std::uint64_t>(record._item_count);
    return true;
}

bool KQC_PlayerUtility::GetContainerEntry(KQ_ItemIDPack& entry, std::uint64_t containerId,
                                          std::uint32_t position) const {
    std::vector<KQ_ItemIDPack> contents;
    if (!GetContainerList(containerId, contents) || position >= contents.size()) return false;
    entry = contents[position];
    return true;
}

bool KQC_PlayerUtility::GetConItemInTemplateID(std::uint64_t containerId, std::uint32_t templateId,
                                               SimpleItemInfo& info) const {
    std::vector<KQ_ItemIDPack> contents;
    if (!GetContainerList(containerId, contents)) {
        DumpPrint("-[ KQC_PlayerUtility::GetConItemInTemplateID ] Not ContainerList Error\n");
        return false;
    }
    for (const KQ_ItemIDPack& entry : contents) {
        // A matching entry whose information the store lacks is passed over, and the search goes
        // on to the next match.
        if (entry._templateID == templateId && GetSimpleInfo(entry._itemID, info)) return true;
    }
    return false;
}

// Matches are appended and ids is not emptied first. Unlike GetConItemInTemplateID, finding no
// match still answers true.
bool KQC_PlayerUtility::GetConItemInTemplateIDList(std::uint64_t containerId, std::uint32_t templateId,
                                                   std::vector<std::uint64_t>& ids) const {
    std::vector<KQ_ItemIDPack> contents;
    if (!GetContainerList(containerId, contents)) {
        DumpPrint("-[ KQC_PlayerUtility::GetConItemInTemplateIDList ] Not ContainerList Error\n");
        return false;
    }
    for (const KQ_ItemIDPack& entry : contents) {
        if (entry._templateID == templateId) ids.push_back(entry._itemID);
    }
    return true;
}

bool KQC_PlayerUtility::GetTemplateCountInContainer(std::uint64_t containerId, std::uint32_t templateId,
                                                    std::uint64_t& count) const {
    const ItemTemplate* itemTemplate = registry_.GetItemTemplate(templateId);
    if (!itemTemplate) return false;
    // A countable template reports the count of the first matching stack, not a sum: a stack of 30
    // gives 30, and no stack gives false. Other templates report the number of entries: three
    // entries give 3, and none gives 0 with true.
    if (itemTemplate->countable) {
        SimpleItemInfo stack;
        return GetConItemInTemplateID(containerId, templateId, stack) && GetItemCount(stack._item_id, count);
    }
    std::vector<std::uint64_t> ids;
    if (!GetConItemInTemplateIDList(containerId, templateId, ids)) return false;
    count = ids.size();
    return true;
}

// Only the first attribute is the colour index. Without attributes index is left untouched, which
// the text lookups rely on for their default.
bool KQC_PlayerUtility::ColorIndexOf(const KQ_Material& material, std::int32_t& index) const {
    if (material._Attribute.empty()) return false;
    index = material._Attribute[0];
    return true;
}

bool KQC_PlayerUtility::GetItemColorIndex(std::uint64_t itemId, std::int32_t& index) const {
    KQ_ClientSimpleItem record;
    return GetPlainRecord(itemId, record) && ColorIndexOf(record._item_material, index);
}

bool KQC_PlayerUtility::GetItemColorValue(std::uint64_t itemId, std::int32_t& value) const {
    KQ_ClientSimpleItem record;
    std::int32_t index = 0;
    if (!GetPlainRecord(itemId, record) || !ColorIndexOf(record._item_material, index)) return false;
    const std::int32_t found =
        registry_.GetTemplateColorValue(record._item_template_id, static_cast<std::uint32_t>(index));
    // The registry's -1 is turned into 0, so callers cannot tell a missing colour from a value of
    // 0.
    value = found == -1 ? 0 : found;
    return true;
}

bool KQC_PlayerUtility::GetItemColorText(std::uint64_t itemId, std::u16string& text) const {
    KQ_ClientSimpleItem record;
    if (!GetPlainRecord(itemId, record)) return false;
    std::int32_t index = 0;
    // The result is ignored on purpose of the default: an item without attributes keeps index 0
    // and still gets a text, whereas GetItemColorValue answers false for it.
    ColorIndexOf(record._item_material, index);
    return registry_.GetTemplateColorText(record._item_template_id, text, static_cast<std::uint32_t>(index));
}

bool KQC_PlayerUtility::GetSpaceItemColorIndex(std::uint64_t itemId, std::int32_t& index) const {
    SpaceItemEntry entry;
    return spaceItems_.GetSpaceCoordItemEx(itemId, entry) && ColorIndexOf(entry.item.Material, index);
}

// Same rules as GetItemColorValue, but the material and template come from the space item's entry.
bool KQC_PlayerUtility::GetSpaceItemColorValue(std::uint64_t itemId, std::int32_t& value) const {
    SpaceItemEntry entry;
    std::int32_t index = 0;
    if (!spaceItems_.GetSpaceCoordItemEx(itemId, entry) || !ColorIndexOf(entry.item.Material, index))
        return false;
    const std::int32_t found =
        registry_.GetTemplateColorValue(entry.item.TemplateID, static_cast<std::uint32_t>(index));
    value = found == -1 ? 0 : found;
    return true;
}

bool KQC_PlayerUtility::GetSpaceItemColorText(std::uint64_t itemId, std::u16string& text) const {
    SpaceItemEntry entry;
    if (!spaceItems_.GetSpaceCoordItemEx(itemId, entry)) return false;
    std::int32_t index = 0;
    // As for owned items, a missing attribute leaves index 0.
    ColorIndexOf(entry.item.Material, index);
    return registry_.GetTemplateColorText(entry.item.TemplateID, text, static_cast<std::uint32_t>(index));
}

bool KQC_PlayerUtility::IsVehicleSpaceItem(std::uint64_t itemId) const {
    KQ_SpaceCoordItem item;
    if (!spaceItems_.GetSpaceCoordItem(itemId, item)) {
        DumpPrint("-[ KQC_PlayerUtility::IsVehicleSpaceItem ] Not GetSpaceCoordItem Error\n");
        return false;
    }
    // Both conditions are needed: kind 43 with durability 0 gives true, kind 43 with durability 5
    // gives false.
    return IsMachineKind(TemplateId::Kind(item.TemplateID)) && item.Durability == 0;
}

// A player without a cached coordinate record gives false, so false does not prove the same
// nationality.
bool KQC_PlayerUtility::IsOtherNationality(std::uint32_t playerId) const {
    const KQ_PlayerCoordData* record = playerCache_.FindCoordData(playerId);
    return record && record->Nationality != player_.nationality;
}

// Tests the lowest bit only: state 3 gives true, state 2 gives false, and an uncached player gives
// false.
bool KQC_PlayerUtility::IsPlayerStateBit0(std::uint32_t playerId) const {
    const KQ_PlayerCoordData* record = playerCache_.FindCoordData(playerId);
    return record && (record->PlayerState & 1) != 0;
}
