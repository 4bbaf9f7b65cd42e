#pragma once

#include <cstdint>
#include <string>

#include "client/masterdata/TemplateRegistry.h"

// The registry as the player utility holds it, with the look-ups that combine
// several template tables. Nothing here changes the registry.
class PlayerTemplateRegistry : public TemplateRegistry {
  public:
    // The special-attack slot argument that asks for the weapon alone.
    static constexpr std::uint32_t kNoSpecialAttack = 0xFFFFFFFF;
    static constexpr std::uint16_t kEmptySpecialAttack = WeaponTemplate::kEmptySpecialAttackSlot;
    static constexpr std::uint32_t kNoColourIndex = 0xFFFFFFFF;
    static constexpr std::int32_t kPriceRowCount = 3;
    static constexpr std::uint32_t kFactorCount = 16;

    PlayerTemplateRegistry() = default;
    ~PlayerTemplateRegistry() override = default;

    // The weapon's attack pair, plus the bonuses of the special attack in the
    // slot. When the weapon exists the outs hold at least its own values.
    bool GetWeaponAttackPair(std::uint32_t weaponId, std::int32_t& first, std::int32_t& second,
                             std::uint32_t slot) const;
    // The ammunition one attack uses, plus the special attack's extra ammunition.
    bool GetRequiredAmmunition(std::uint32_t weaponId, std::int32_t& count, std::uint32_t slot) const;
    // The special-attack index in the slot; 0xffff for an absent weapon or a slot beyond its list.
    std::uint16_t GetWeaponSpecialAttack(std::uint32_t weaponId, std::uint32_t slot) const;
    // The first slot holding the index; -1 for 0xffff, an absent weapon or an index not listed.
    std::int32_t FindWeaponSpecialAttackSlot(std::uint32_t weaponId, std::uint16_t index) const;
    bool CanMountWeapon(std::uint32_t vehicleId, std::uint8_t mountSlot, std::uint32_t weaponId) const;

    // The template's colour entry at the index; none where the row has no colour.
    const IdNameRecord* GetTemplateColorEntry(std::uint32_t templateId, std::uint32_t index) const;
    // The entry's colour value, -1 when there is no entry.
    std::int32_t GetTemplateColorValue(std::uint32_t templateId, std::uint32_t index) const;
    // The display name, with the colour's name appended when the index names one;
    // false, text untouched, when the item template is absent.
    bool GetTemplateColorText(std::uint32_t templateId, std::u16string& text, std::uint32_t index) const;

    // Mode 0: the rate (percent) at which the shop buys; mode 1: the price base of
    // its goods for the player's rank (factor index) and nationality (price row).
    // False for any missing table entry and for a price beyond 32 bits.
    bool CalcShopPrice(std::uint32_t townId, std::uint32_t shopId, std::uint8_t factorIndex,
                       std::int32_t priceRow, std::int32_t mode, std::int32_t& price) const;

  private:
    // The special attack in the slot, or null when the slot holds none.
    const SpecialAttackTemplate* SlotAttack(const WeaponTemplate& weapon, std::uint32_t slot) const;
};
