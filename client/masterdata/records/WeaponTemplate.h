#pragma once

#include <cstdint>

#include "client/masterdata/TemplateRecord.h"
#include "client/masterdata/records/ItemTemplate.h"

class WeaponCodePair : public ValueRecordOf<WeaponCodePair> {
  public:
    std::int8_t codeGroup = 0;
    std::int16_t code = 0;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(codeGroup) && w(code);
    }
    bool operator==(const WeaponCodePair&) const = default;
};

// A row of "WeaponTemplate.dat" (kind 28); shield rows begin with one too.
class WeaponTemplate : public TemplateRecordOf<WeaponTemplate, ItemTemplate> {
  public:
    static constexpr std::uint16_t kEmptySpecialAttackSlot = 0xFFFF;

    // Grouped by width, a byte first in the room the item fields leave; Fields() gives the order in the
    // file.
    std::uint8_t byteValue = kUnsetU8;
    std::uint32_t range = kUnsetU32;  // reach in world units
    std::uint32_t wordValue2 = kUnsetU32;
    std::uint32_t wordValue3 = kUnsetU32;
    std::uint32_t wordValue4 = kUnsetU32;
    std::uint32_t wordValue5 = kUnsetU32;
    std::uint32_t changeTime = kUnsetU32;  // the weapon's share of the weapon-change time
    std::uint32_t attackValue1 = kUnsetU32;
    std::uint32_t attackValue2 = kUnsetU32;
    std::uint32_t ammunition = kUnsetU32;  // template id of the loaded ammunition; 0 or all bits set: none
    std::uint32_t ammunitionPerUse = kUnsetU32;
    std::uint32_t wordValue7 = kUnsetU32;
    std::uint32_t ammunitionCapacity = kUnsetU32;
    std::uint32_t wordValue8 = kUnsetU32;
    CompactList<float> firstFloatList;
    CompactList<float> secondFloatList;
    // Per slot: the position of a "SpecialAttackTemplate.dat" row, or kEmptySpecialAttackSlot.
    CompactList<std::uint16_t> specialAttacks;
    WeaponCodePair firstPair;
    WeaponCodePair secondPair;
    // Firing-arc limits in whole degrees, on each side of the weapon frame's z and x axes.
    std::uint8_t arcPlusZ = kUnsetU8;
    std::uint8_t arcMinusZ = kUnsetU8;
    std::uint8_t arcMinusX = kUnsetU8;
    std::uint8_t arcPlusX = kUnsetU8;

    template <class Walk>
    bool Fields(Walk& w) {
        return ItemTemplate::Fields(w) && w(byteValue) && w(range) && w(wordValue2) && w(wordValue3) &&
               w(wordValue4) && w(wordValue5) && w(changeTime) && w(attackValue1) && w(attackValue2) &&
               w(ammunition) && w(ammunitionPerUse) && w(wordValue7) && w(ammunitionCapacity) &&
               w(firstPair) && w(secondPair) && w(firstFloatList) && w(secondFloatList) && w(wordValue8) &&
               w(arcPlusZ) && w(arcMinusZ) && w(arcMinusX) && w(arcPlusX) && w(specialAttacks);
    }
    bool operator==(const WeaponTemplate&) const = default;

    bool LoadsAmmunition() const { return ammunition != 0 && ammunition != kUnsetU32; }
    static bool IsEmptySpecialAttackSlot(std::uint16_t entry) { return entry == kEmptySpecialAttackSlot; }

    // The arc limits, in radians, that apply to a target direction in the weapon's
    // frame (forward is +y): the + limit for a component of 0 or more.
    float ArcLimitX(float directionX) const { return ToRadians(directionX >= 0 ? arcPlusX : arcMinusX); }
    float ArcLimitZ(float directionZ) const { return ToRadians(directionZ >= 0 ? arcPlusZ : arcMinusZ); }

  private:
    static float ToRadians(std::uint8_t degrees) { return static_cast<float>(degrees) * 0.0174532924f; }
};
