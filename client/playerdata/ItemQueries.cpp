/*
 * Turns ids of items, templates and world items into plain answers by chaining look-ups: a worn or
 * held item is resolved to its record, the template id in that record leads to the registry, and
 * time limits are measured against the game clock. The functions lean on one another: the money
 * room is taken from the carried or bank amount, which goes through CountOf, and the tests for a
 * worn machine come down to IsInVehicle.
 */
#include "client/playerdata/ItemQueries.h"

#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/playerdata/OwnPlayerData.h"

namespace {

// All bits set stands for "none" in several kinds of field here: template ids, equipment ids, a
// world item's modification time and its owner's player id.
constexpr std::uint32_t kNoTemplate = 0xFFFFFFFF;
constexpr std::int32_t kCarriedMoneySection = 3;
constexpr std::int32_t kBankMoneySection = 10;

const ItemTemplate* Template(std::uint32_t templateId) {
    return OwnPlayerData().Registry().GetItemTemplate(templateId);
}

// The count is asked for only once the pack was found, so a missing pack leaves amount as the
// caller had it. The result tells whether amount was read, not how much it is.
std::int32_t CountOf(bool found, std::uint64_t itemId, std::uint64_t& amount) {
    return found && OwnPlayerData().GetItemCount(itemId, amount) ? 1 : 0;
}

}  // namespace

std::int32_t GetItemTemplateNameText(std::uint32_t templateId, std::u16string& text) {
    if (templateId == kNoTemplate || templateId == 0) return 0;
    const VehicleTemplate* vehicle = OwnPlayerData().Registry().GetVehicleTemplate(templateId);
    if (!vehicle) return 0;
    text = vehicle->displayName;
    if (vehicle->secondName != vehicle->displayName) text.append(u" ").append(vehicle->secondName);
    return 1;
}

std::int32_t GetBodyDamagePercent() {
    std::int32_t durability = 0;
    std::int32_t maximum = 0;
    if (!OwnPlayerData().GetBodyDurability(durability) || !OwnPlayerData().GetBodyDurabilityMax(maximum) ||
        maximum == 0) {
        return -1;
    }
    // In 64 bits: the record's values come from the server and may be anything.
    std::int64_t left = std::int64_t{durability} * 100 / maximum;
    // Whole percents round down, so 1 of 500 would read as 0 left and show a body that still holds
    // as fully damaged; lifted to 1 it gives 99. 250 of 1000 gives 25 left and 75 damage.
    if (left == 0 && durability > 0) left = 1;
    return static_cast<std::int32_t>(100 - left);
}

std::int32_t GetVehicleWorldModelId(std::uint32_t templateId) {
    if (!kqItemTemplateUtil::Instance().IsVehicleTemplate(templateId)) return -1;
    // The world model is the vehicle template's value 1.
    const VehicleTemplate* vehicle = OwnPlayerData().Registry().GetVehicleTemplate(templateId);
    return vehicle ? static_cast<std::int32_t>(vehicle->value1) : -1;
}

std::int32_t GetItemTemplateIdOfItem(const KQ_ItemIDPack& item) {
    SimpleItemInfo info;
    return OwnPlayerData().GetSimpleInfo(item._itemID, info) ? info._item_template_id : -1;
}

std::int32_t GetSpaceItemOwnerHoursLeft(std::uint64_t worldItemId) {
    KQ_SpaceCoordItem item;
    if (!OwnPlayerData().SpaceItems().GetSpaceCoordItem(worldItemId, item) || item.ModTime == kNoTemplate)
        return -1;
    return GetOwnerHoursLeft(item.TemplateID, item.ModTime);
}

std::int32_t GetOwnerHoursLeft(std::uint32_t templateId, std::uint32_t modifyTime) {
    const ItemTemplate* itemTemplate = Template(templateId);
    if (!itemTemplate || itemTemplate->lifetime == ItemTemplate::kUnlimitedLifetime) return -1;
    const GameClockBase& clock = OwnPlayerData().Clock();
    // Subtracted in double, so a modifyTime ahead of the clock gives a negative elapsed time
    // instead of wrapping round.
    const auto elapsed = static_cast<std::int64_t>(static_cast<double>(clock.currentTime) - modifyTime);
    const std::int64_t left = std::int64_t{itemTemplate->lifetime} * 3600 - elapsed;
    if (left <= 0) return 0;
    if (clock.scale == 0) return -1;
    // Each division drops the rest: lifetime 2 with 3600 elapsed leaves 3600, which gives 1 at
    // scale 24 and 24 at scale 1. Less than a full hour reads as 0, the same as a limit that has
    // run out.
    return static_cast<std::int32_t>(left * 24 / clock.scale / 60 / 60);
}

std::int32_t CheckRequirementAgainstPlayer(const KQ_SpaceCoordItem& item) {
    if (item.PlayerID == kNoTemplate) return 1;
    // Strictly less: at the very second of the limit the item still counts as its owner's.
    return item.OwnerTimeLimit < OwnPlayerData().Clock().currentTime ? 1 : 0;
}

bool IsInVehicle() {
    SimpleItemInfo vehicle;
    return OwnPlayerData().GetWornVehicle(vehicle);
}

std::int32_t HasBodyItem() { return IsInVehicle() ? 1 : 0; }

std::int32_t HasNoBodyItem() { return HasBodyItem() ? 0 : 1; }

bool IsItemTestClear() { return HasNoBodyItem() == 1; }

std::int32_t IsCountableItemTemplate(std::uint32_t templateId) {
    const ItemTemplate* itemTemplate = Template(templateId);
    return itemTemplate && itemTemplate->countable ? 1 : 0;
}

// With 999,999,000 held the room is 999. An amount above the limit gives a negative room:
// 1,000,000,000 gives -1.
std::int64_t GetMoneyRoom(std::uint32_t templateId, std::int32_t section) {
    if (!kqItemTemplateUtil::Instance().IsMoneyTemplate(templateId)) return 0;
    std::uint64_t amount = 0;
    if (section == kCarriedMoneySection) {
        if (!GetCarriedMoney(amount)) return 0;
    } else if (section == kBankMoneySection) {
        if (!GetBankMoney(amount)) return 0;
    } else {
        return 0;
    }
    // Modulo 2^64: a count beyond the signed range must not overflow the subtraction.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(kMoneyLimit) - amount);
}

std::int32_t GetCarriedMoney(std::uint64_t& amount) {
    SimpleItemInfo money;
    const bool found = OwnPlayerData().GetMoneyIdPack(money);
    return CountOf(found, money._item_id, amount);
}

std::int32_t GetBankMoney(std::uint64_t& amount) {
    SimpleItemInfo money;
    const bool found = OwnPlayerData().GetBankMoneyIdPack(money);
    return CountOf(found, money._item_id, amount);
}

std::int64_t GetMaxStack(std::uint32_t templateId) {
    const ItemTemplate* itemTemplate = Template(templateId);
    if (!itemTemplate) return 0;
    // Tested before countable, so money gets the shared limit whatever maximum its own template
    // names.
    if (kqItemTemplateUtil::Instance().IsMoneyTemplate(templateId)) return kMoneyLimit;
    return itemTemplate->countable ? std::int64_t{itemTemplate->maximumCount} : 1;
}

std::int32_t IsRankSufficient(std::uint32_t templateId) {
    const ItemTemplate* itemTemplate = Template(templateId);
    return itemTemplate && itemTemplate->requiredRank <= OwnPlayerData().Rank().Rank() ? 1 : 0;
}

// The kinds hang on fixed template ids, so a further template answers 0 until its id is listed
// here.
std::int32_t GetMachineKindByTemplateId(std::int32_t templateId) {
    switch (templateId) {
        case 400005:
        case 400009:
        case 400024:
        case 400025:
            return 1;
        case 400007:
        case 400008:
            return 2;
        case 400019:
        case 400020:
            return 3;
        case 400016:
        case 400021:
            return 4;
        default:
            return 0;
    }
}

std::uint8_t GetItemTemplateKindFlag(std::uint32_t templateId) {
    const ItemTemplate* itemTemplate = Template(templateId);
    return itemTemplate && itemTemplate->lightItem ? 1 : 0;
}

const VehicleEquipmentTemplate* GetWornMachineEquipment() {
    SimpleItemInfo vehicle;
    if (!OwnPlayerData().GetWornVehicle(vehicle)) return nullptr;
    const VehicleTemplate* vehicleTemplate =
        OwnPlayerData().Registry().GetVehicleTemplate(static_cast<std::uint32_t>(vehicle._item_template_id));
    // A machine without equipment ends here, before its "none" id is looked up.
    if (!vehicleTemplate || vehicleTemplate->equipmentId == kNoTemplate) return nullptr;
    return OwnPlayerData().Registry().FindVehicleEquipment(vehicleTemplate->equipmentId);
}
