/*
 * Answers questions that need more than one template table, such as a weapon with its special
 * attack, a vehicle with its equipment, or a town with its shop. Each look-up follows ids from one
 * template to the next and gives up at the first missing link, with false, null, -1 or the empty
 * special-attack index. The methods are const and keep no state of their own, so they can be
 * called in any order.
 */
#include "client/playerdata/PlayerTemplateRegistry.h"

#include <limits>

namespace {

// Template values are unsigned fields read as 32-bit signed sums; they wrap.
std::int32_t Sum(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a + b); }

}  // namespace

bool PlayerTemplateRegistry::GetWeaponAttackPair(std::uint32_t weaponId, std::int32_t& first,
                                                 std::int32_t& second, std::uint32_t slot) const {
    const WeaponTemplate* weapon = GetWeaponTemplate(weaponId);
    if (!weapon) return false;
    // Written before the slot is resolved, so a false answer for an empty or missing slot still
    // leaves the weapon's own values in the outs. A weapon of 40 and 25 with bonuses of 5 and 3
    // gives 45 and 28.
    first = static_cast<std::int32_t>(weapon->attackValue1);
    second = static_cast<std::int32_t>(weapon->attackValue2);
    if (slot == kNoSpecialAttack) return true;
    const SpecialAttackTemplate* attack = SlotAttack(*weapon, slot);
    if (!attack) return false;
    first = Sum(weapon->attackValue1, attack->attackBonus1);
    second = Sum(weapon->attackValue2, attack->attackBonus2);
    return true;
}

bool PlayerTemplateRegistry::GetRequiredAmmunition(std::uint32_t weaponId, std::int32_t& count,
                                                   std::uint32_t slot) const {
    const WeaponTemplate* weapon = GetWeaponTemplate(weaponId);
    if (!weapon) return false;
    // As with the attack pair, the weapon's own count is already set when a bad slot makes the
    // call fail.
    count = static_cast<std::int32_t>(weapon->ammunitionPerUse);
    if (slot == kNoSpecialAttack) return true;
    const SpecialAttackTemplate* attack = SlotAttack(*weapon, slot);
    if (!attack) return false;
    count = Sum(weapon->ammunitionPerUse, attack->extraAmmunition);
    return true;
}

std::uint16_t PlayerTemplateRegistry::GetWeaponSpecialAttack(std::uint32_t weaponId,
                                                             std::uint32_t slot) const {
    const WeaponTemplate* weapon = GetWeaponTemplate(weaponId);
    if (!weapon || slot >= weapon->specialAttacks.size()) return kEmptySpecialAttack;
    return weapon->specialAttacks[slot];
}

std::int32_t PlayerTemplateRegistry::FindWeaponSpecialAttackSlot(std::uint32_t weaponId,
                                                                 std::uint16_t index) const {
    // Unused slots hold this same value, so without the check a search for it would find the first
    // unused slot.
    if (index == kEmptySpecialAttack) return -1;
    const WeaponTemplate* weapon = GetWeaponTemplate(weaponId);
    if (!weapon) return -1;
    for (std::size_t slot = 0; slot < weapon->specialAttacks.size(); ++slot) {
        if (weapon->specialAttacks[slot] == index) return static_cast<std::int32_t>(slot);
    }
    return -1;
}

bool PlayerTemplateRegistry::CanMountWeapon(std::uint32_t vehicleId, std::uint8_t mountSlot,
                                            std::uint32_t weaponId) const {
    const VehicleTemplate* vehicle = GetVehicleTemplate(vehicleId);
    if (!vehicle) return false;
    const VehicleEquipmentTemplate* equipment = FindVehicleEquipment(vehicle->equipmentId);
    const WeaponTemplate* weapon = GetWeaponTemplate(weaponId);
    if (!equipment || !weapon) return false;
    // The decision rests on the weapon's subtype and the mount slot, not on the weapon's id.
    return equipment->AllowsWeapon(mountSlot, weapon->subType);
}

const IdNameRecord* PlayerTemplateRegistry::GetTemplateColorEntry(std::uint32_t templateId,
                                                                  std::uint32_t index) const {
    const TemplateColorInfo* colours = FindTemplateColorInfo(templateId);
    return colours ? colours->Colour(index) : nullptr;
}

std::int32_t PlayerTemplateRegistry::GetTemplateColorValue(std::uint32_t templateId,
                                                           std::uint32_t index) const {
    const IdNameRecord* entry = GetTemplateColorEntry(templateId, index);
    return entry ? static_cast<std::int32_t>(entry->id) : -1;
}

bool PlayerTemplateRegistry::GetTemplateColorText(std::uint32_t templateId, std::u16string& text,
                                                  std::uint32_t index) const {
    const ItemTemplate* item = GetItemTemplate(templateId);
    if (!item) return false;
    text = item->displayName;
    if (index != kNoColourIndex) {
        // A missing colour entry is no failure: the plain display name is returned with true. The
        // colour name is joined without a separator.
        if (const IdNameRecord* entry = GetTemplateColorEntry(templateId, index)) text += entry->name;
    }
    return true;
}

// The price is written only on success; on false the caller's value is left alone.
bool PlayerTemplateRegistry::CalcShopPrice(std::uint32_t townId, std::uint32_t shopId,
                                           std::uint8_t factorIndex, std::int32_t priceRow, std::int32_t mode,
                                           std::int32_t& price) const {
    // Both indexes are checked in either mode, so a factor index of 16 fails even in mode 0, which
    // does not use it.
    if (priceRow < 0 || priceRow >= kPriceRowCount || factorIndex >= kFactorCount) return false;
    const TownInfoTemplate* town = GetTownInfo(townId);
    const ShopInfoTemplate* shop = town ? FindShopInfo(shopId) : nullptr;
    if (!shop) return false;
    const ShopPriceRow* row = shop->PriceRow(static_cast<std::uint32_t>(priceRow));
    if (!row) return false;

    // Formed in 64 bits so that the products do not overflow before the division and the range
    // check below.
    std::int64_t formed = 0;
    if (mode == 0) {
        // Multiplied before dividing, with the remainder dropped: a base of 200 at 80 percent
        // gives 160.
        formed = std::int64_t{town->priceBase0} * row->percent / 100;
    } else if (mode == 1) {
        // The row's own factor list can be shorter than the general limit allows.
        if (factorIndex >= row->rankFactors.size()) return false;
        // A base of 50, a value of 120 and a factor of 150 give 900000 / 10000 = 90.
        formed = std::int64_t{town->priceBase1} * row->value * row->rankFactors[factorIndex] / 10000;
    } else {
        return false;
    }
    if (formed > std::numeric_limits<std::int32_t>::max()) return false;
    price = static_cast<std::int32_t>(formed);
    return true;
}

// Null covers a slot past the weapon's list as well as an unused one; callers treat both as
// failure.
const SpecialAttackTemplate* PlayerTemplateRegistry::SlotAttack(const WeaponTemplate& weapon,
                                                                std::uint32_t slot) const {
    if (slot >= weapon.specialAttacks.size()) return nullptr;
    const std::uint16_t index = weapon.specialAttacks[slot];
    if (index == kEmptySpecialAttack) return nullptr;
    return GetSpecialAttack(index);
}
