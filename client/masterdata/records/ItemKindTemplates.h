#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "client/masterdata/TemplateRecord.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/masterdata/records/NestedRecords.h"
#include "client/masterdata/records/WeaponTemplate.h"

// The item kinds that append a few fields of their own to the item-template row.

// "CampTemplate.dat" (kind 34).
class CampTemplate : public TemplateRecordOf<CampTemplate, ItemTemplate> {
  public:
    // Nationality 0 to 2 that owns it; attacks and lock-on compare it with the player's. First, in the
    // room the item fields leave.
    std::uint8_t nationality = kUnsetU8;
    std::uint32_t value = kUnsetU32;

    template <class Walk>
    bool Fields(Walk& w) {
        return ItemTemplate::Fields(w) && w(value) && w(nationality);
    }
    bool operator==(const CampTemplate&) const = default;
};

// "TargetTemplate.dat" (kind 33): the camp row under a class of its own.
class TargetTemplate : public TemplateRecordOf<TargetTemplate, CampTemplate> {};

// "DevelopmentToolTemplate.dat" (kind 31): a tool used on the worn vehicle.
class DevelopmentToolTemplate : public TemplateRecordOf<DevelopmentToolTemplate, ItemTemplate> {
  public:
    // Vehicle sub-types the tool fits; kBFKinds stands for the vehicles of kinds 41 and 101.
    CompactList<std::uint32_t> vehicleTypes;
    // Indexed by the vehicle's restriction class (class byte 1); 0 refuses classes 1 and 2.
    CompactList<std::uint8_t> classFlags;
    std::uint32_t durabilityLimit = kUnsetU32;  // percent of the body's maximum durability
    std::uint32_t value1 = kUnsetU32;
    std::uint32_t value2 = kUnsetU32;
    std::uint32_t value3 = kUnsetU32;
    std::uint32_t duration = kUnsetU32;  // seconds

    static constexpr std::uint32_t kBFKinds = 12;

    template <class Walk>
    bool Fields(Walk& w) {
        return ItemTemplate::Fields(w) && w(vehicleTypes) && w(classFlags) && w(durabilityLimit) &&
               w(value1) && w(value2) && w(value3) && w(duration);
    }
    bool operator==(const DevelopmentToolTemplate&) const = default;

    // Class 0 needs no flag, classes 1 and 2 a non-zero flag, 3 and above never
    // fit. A class the flag list has no entry for does not fit.
    bool AllowsVehicleClass(std::uint8_t vehicleClass) const {
        if (vehicleClass == 0) return true;
        if (vehicleClass >= 3 || vehicleClass >= classFlags.size()) return false;
        return classFlags[vehicleClass] != 0;
    }

    // vehicleSubType is the vehicle template's sub-type, vehicleKind its template id / 10000.
    bool FitsVehicleType(std::uint32_t vehicleSubType, std::uint32_t vehicleKind) const {
        for (std::uint32_t type : vehicleTypes) {
            if (type == kBFKinds) {
                if (vehicleKind == 41 || vehicleKind == 101) return true;
            } else if (type == vehicleSubType) {
                return true;
            }
        }
        return false;
    }
};

// "EngineTemplate.dat" (kind 29).
class EngineTemplate : public TemplateRecordOf<EngineTemplate, ItemTemplate> {
  public:
    std::uint32_t value = kUnsetU32;
    // Engine positions of the model, scaled by the machine that carries the engine.
    CompactList<Vector3Record> points;

    template <class Walk>
    bool Fields(Walk& w) {
        return ItemTemplate::Fields(w) && w(value) && w(points);
    }
    bool operator==(const EngineTemplate&) const = default;

    // Point n, or nothing when the row has no such point.
    std::optional<Vector3Record> Point(std::uint8_t n) const {
        if (n >= points.size()) return std::nullopt;
        return points[n];
    }
};

// "ClothesTemplate.dat" (kind 24).
class ClothesTemplate : public TemplateRecordOf<ClothesTemplate, ItemTemplate> {
  public:
    CompactList<std::uint8_t> firstByteList;
    CompactList<std::uint8_t> secondByteList;
    // Summed component by component over the clothes in one worn container.
    std::int32_t bonus1 = 0;
    std::int32_t bonus2 = 0;
    std::int32_t bonus3 = 0;

    template <class Walk>
    bool Fields(Walk& w) {
        return ItemTemplate::Fields(w) && w(firstByteList) && w(secondByteList) && w(bonus1) && w(bonus2) &&
               w(bonus3);
    }
    bool operator==(const ClothesTemplate&) const = default;
};

// "MoneyTemplate.dat" (kind 50).
class MoneyTemplate : public TemplateRecordOf<MoneyTemplate, ItemTemplate> {
  public:
    std::uint64_t firstAmount = ~std::uint64_t{0};
    std::uint64_t secondAmount = ~std::uint64_t{0};

    template <class Walk>
    bool Fields(Walk& w) {
        return ItemTemplate::Fields(w) && w(firstAmount) && w(secondAmount);
    }
    bool operator==(const MoneyTemplate&) const = default;
};

// "DyeTemplate.dat" (kind 35). The dye applies the colour entries
// [firstColourIndex, colourIndexEnd) of the dyed item's colour row.
class DyeTemplate : public TemplateRecordOf<DyeTemplate, ItemTemplate> {
  public:
    std::uint8_t firstColourIndex = kUnsetU8;
    std::uint8_t colourIndexEnd = kUnsetU8;
    SkillRequirement requirement;  // needed to use the dye

    template <class Walk>
    bool Fields(Walk& w) {
        return ItemTemplate::Fields(w) && w(firstColourIndex) && w(colourIndexEnd) && w(requirement);
    }
    bool operator==(const DyeTemplate&) const = default;

    std::size_t OfferedColourCount() const {
        return firstColourIndex < colourIndexEnd ? colourIndexEnd - firstColourIndex : 0;
    }

    // The colour index that row `row` of the dye's list stands for.
    std::optional<std::uint8_t> ColourIndexOfRow(std::size_t row) const {
        if (row >= OfferedColourCount()) return std::nullopt;
        return static_cast<std::uint8_t>(firstColourIndex + row);
    }
};

// "ShieldTemplate.dat" (kind 36): a weapon row with two more values; the weapon
// look-up hands it out as its weapon part.
class ShieldTemplate : public TemplateRecordOf<ShieldTemplate, WeaponTemplate> {
  public:
    std::uint32_t shieldValue1 = kUnsetU32;
    std::uint32_t shieldValue2 = kUnsetU32;

    template <class Walk>
    bool Fields(Walk& w) {
        return WeaponTemplate::Fields(w) && w(shieldValue1) && w(shieldValue2);
    }
    bool operator==(const ShieldTemplate&) const = default;
};
