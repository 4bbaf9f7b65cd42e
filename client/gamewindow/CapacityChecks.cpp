/*
 * Decides whether items fit into the hangar, the bank or the trade container, and whether the
 * machine's load is over its limit. The storage checks find the item worn in a fixed slot, list
 * its contents, describe the free space as a StorageRoom and leave the arithmetic to RoomLeft. A
 * failed lookup on the way answers 0, the same as no room. The load functions read weights and
 * status values from the client session, which has to exist before these functions are called.
 */
#include "client/gamewindow/CapacityChecks.h"

#include <algorithm>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/HudPort.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/playerdata/KQC_PlayerUtility.h"
#include "client/session/ClientSession.h"

namespace {

constexpr std::int32_t kBankPlace = 2;
constexpr std::int32_t kHangarPlace = 4;
constexpr std::int32_t kTradePlace = 9;
constexpr std::size_t kHangarEntries = 7;
constexpr std::size_t kBankEntriesPerClass = 30;
constexpr std::size_t kTradeEntries = 5;
constexpr std::uint32_t kMoneyTemplate = 500000;

constexpr std::int64_t kLeastCarry = 7000;
constexpr std::int64_t kMostCarry = 200000;
constexpr std::int64_t kWeightUnitsPerLoad = 1000;
constexpr std::int32_t kTextOverweight = 460;
// 193000 / 700, about 275.7 of carry for each skill point, so the most is reached at skill 700.
const double kCarryPerSkill = static_cast<double>(kMostCarry - kLeastCarry) / 700.0;

ClientSession& Session() { return *GetClientSession(); }

bool IsMoney(std::uint32_t templateId) { return kqItemTemplateUtil::Instance().IsMoneyTemplate(templateId); }

// The contents of a storage item: a container-class item's list, or none.
bool ContentsOf(std::uint64_t itemId, std::uint32_t templateId, std::vector<KQ_ItemIDPack>& contents) {
    // An item that cannot hold others counts as a success with the list left empty; false means
    // that the session could not give the list of a real container.
    if (!kqItemTemplateUtil::HoldsItems(kqItemTemplateUtil::Instance().ClassType(templateId))) return true;
    return Session().GetContainerList(itemId, contents);
}

std::uint64_t HeldOf(std::uint64_t containerId, std::uint32_t templateId) {
    std::uint64_t held = 0;
    // A failed query counts as none held, whatever it left in the variable.
    if (!Session().GetTemplateCountInContainer(containerId, templateId, held)) held = 0;
    return held;
}

// The common check of the hangar and the bank: the storage of the worn slot, entries counted by the
// given rule.
template <class Counts>
std::int32_t CheckWornStorage(std::int32_t place, std::int32_t templateId, std::uint64_t count,
                              std::size_t entryLimit, Counts countsEntry) {
    SimpleItemInfo storage;
    if (!Session().GetWornSimpleItemInfo(place, storage)) return 0;
    std::vector<KQ_ItemIDPack> contents;
    if (!ContentsOf(storage._item_id, static_cast<std::uint32_t>(storage._item_template_id), contents))
        return 0;
    const auto id = static_cast<std::uint32_t>(templateId);
    const ItemTemplate* added = Session().Registry().GetItemTemplate(id);
    if (!added) return 0;
    StorageRoom room;
    // The rule picks which entries use up the limit: all of them for the hangar, those of one
    // class for the bank.
    room.entries = static_cast<std::size_t>(std::count_if(contents.begin(), contents.end(), countsEntry));
    room.entryLimit = entryLimit;
    room.countable = added->countable;
    if (room.countable) {
        room.held = HeldOf(storage._item_id, id);
        // Only money in the bank gets the container money limit; in the hangar money is held to
        // its template's maximum count like other countable items.
        room.stackLimit = IsMoney(id) && place == kBankPlace ? kContainerMoneyLimit : added->maximumCount;
    }
    return FitsInRoom(room, count) ? 1 : 0;
}

bool IsLightTemplate(std::uint32_t templateId) {
    // An entry whose template is unknown counts as not light, so it takes up room among the bank's
    // other items.
    const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(templateId);
    return itemTemplate && itemTemplate->lightItem;
}

}  // namespace

std::uint64_t RoomLeft(const StorageRoom& room) {
    if (room.countable) {
        // A countable item needs a free entry only when none of it is held yet. With all 30
        // entries used, a stack of 40 with a limit of 100 still has room for 60, while a new item
        // has none.
        if (room.held == 0 && !room.ignoresEntries && room.entries >= room.entryLimit) return 0;
        // The numbers are unsigned, so a stack already over its limit has to answer 0 here instead
        // of wrapping to a huge room.
        return room.held <= room.stackLimit ? room.stackLimit - room.held : 0;
    }
    // Items that do not stack take an entry each: 5 of 7 entries used leaves room for 2.
    return room.entries <= room.entryLimit ? room.entryLimit - room.entries : 0;
}

// A count of 0 fits even when no room is left.
bool FitsInRoom(const StorageRoom& room, std::uint64_t count) { return count <= RoomLeft(room); }

std::int32_t CanAddToHangar(std::int32_t templateId, std::uint64_t count) {
    return CheckWornStorage(kHangarPlace, templateId, count, kHangarEntries,
                            [](const KQ_ItemIDPack&) { return true; });
}

std::int32_t CanAddToBank(std::int32_t templateId, std::uint64_t count, bool lightItem) {
    // Light items and the others have 30 entries each, so a bank full of one class still takes the
    // other. The class comes from the caller and is not compared with the template's own.
    return CheckWornStorage(
        kBankPlace, templateId, count, kBankEntriesPerClass,
        [lightItem](const KQ_ItemIDPack& entry) { return IsLightTemplate(entry._templateID) == lightItem; });
}

std::int32_t CountBankEntriesOfClass(bool lightItem) {
    SimpleItemInfo bank;
    // A result of 0 can mean an empty class as well as no bank or an unreadable list.
    if (!Session().GetWornSimpleItemInfo(kBankPlace, bank)) return 0;
    std::vector<KQ_ItemIDPack> contents;
    if (!ContentsOf(bank._item_id, static_cast<std::uint32_t>(bank._item_template_id), contents)) return 0;
    return static_cast<std::int32_t>(
        std::count_if(contents.begin(), contents.end(),
                      [&](const KQ_ItemIDPack& e) { return IsLightTemplate(e._templateID) == lightItem; }));
}

std::int32_t FindTradeContainer(KQ_ItemIDPack& out) {
    SimpleItemInfo slot;
    if (!Session().GetWornSimpleItemInfo(kTradePlace, slot)) return 0;
    const auto slotTemplate = static_cast<std::uint32_t>(slot._item_template_id);
    if (!kqItemTemplateUtil::Instance().TemplateHoldsItems(slotTemplate)) return 0;
    std::vector<KQ_ItemIDPack> contents;
    if (!Session().GetContainerList(slot._item_id, contents)) return 0;
    // The trade container is the first container lying inside the worn one, so the order of the
    // list matters when there are several. Without a match, out stays untouched.
    for (const KQ_ItemIDPack& entry : contents) {
        if (kqItemTemplateUtil::Instance().TemplateHoldsItems(entry._templateID)) {
            out = entry;
            return 1;
        }
    }
    return 0;
}

std::int32_t CanAddToTradeContainer(std::int32_t templateId, std::uint64_t count) {
    KQ_ItemIDPack container;
    if (!FindTradeContainer(container)) return 0;
    std::vector<KQ_ItemIDPack> contents;
    if (!Session().GetContainerList(container._itemID, contents)) return 0;
    const auto id = static_cast<std::uint32_t>(templateId);
    const ItemTemplate* added = Session().Registry().GetItemTemplate(id);
    if (!added) return 0;
    const std::uint64_t money = HeldOf(container._itemID, kMoneyTemplate);
    StorageRoom room;
    room.entries = contents.size();
    // Money does not use up one of the five entries: a list of five items and money counts as 5,
    // not 6. The test for more than 0 keeps the unsigned count from wrapping.
    if (money > 0 && room.entries > 0) --room.entries;
    room.entryLimit = kTradeEntries;
    room.countable = added->countable;
    if (IsMoney(id)) {
        // Money is treated as countable whatever its template says, and since it ignores the
        // entries, it can be added to a container whose five entries are taken.
        room.countable = true;
        room.held = money;
        room.stackLimit = kContainerMoneyLimit;
        room.ignoresEntries = true;
    } else if (room.countable) {
        room.held = HeldOf(container._itemID, id);
        room.stackLimit = added->maximumCount;
    }
    return FitsInRoom(room, count) ? 1 : 0;
}

std::int64_t CarryCapacityForSkill(std::int64_t skill) {
    // The fraction is cut off: skill 100 gives 7000 + 27571.4, so 34571. The clamp holds a
    // negative skill to 7000 and one above 700 to 200000.
    const auto carry = static_cast<std::int64_t>(static_cast<double>(kLeastCarry) +
                                                 static_cast<double>(skill) * kCarryPerSkill);
    return std::clamp(carry, kLeastCarry, kMostCarry);
}

std::int64_t ComputeCarryCapacity() {
    const auto& strength = Session().Status().statuses.values;
    // The first status value is the skill; before any values are there, the capacity is the least,
    // 7000.
    return CarryCapacityForSkill(strength.empty() ? 0 : strength[0]);
}

std::int64_t GetCharacterCounter() { return Session().lightItemWeight; }

// The division drops the remainder, so 1999 weight units are a load of 1.
std::int64_t GetCurrentLoad() { return Session().otherItemWeight / kWeightUnitsPerLoad; }

std::int64_t GetWornVehicleLoadLimit() {
    const GameState* state = FindGameState();
    // Without a game state or its object data the limit is 0, and a load of 1 or more then counts
    // as overweight.
    return state && state->objectDataManager ? state->objectDataManager->MachineCapacity() : 0;
}

bool CheckOverweight(std::int32_t post) {
    // A load equal to the limit is not over.
    const bool over = GetCurrentLoad() > GetWornVehicleLoadLimit();
    RefreshWindowIfShown(window_id::kMachine);
    // Only the journal line depends on post; the machine window and the overload warning are
    // brought up to date on every call.
    if (post != 0 && over) PostJournalInfo(ResourceText(kTextOverweight));
    HudPort::Get().UpdateOverloadWarning();
    return over;
}

void RefreshCharacterWindowValues() {
    // Does nothing when no shown character window is found.
    if (auto* sheet =
            GameWindowRegistry::GetInstance().FindShown<CharacterSheetWindow>(window_id::kCharacter))
        sheet->RefreshValues();
}
