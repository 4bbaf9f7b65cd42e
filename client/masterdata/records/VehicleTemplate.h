#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "client/masterdata/TemplateRecord.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/masterdata/records/NestedRecords.h"

// The row of every machine and vehicle template (kinds 40 to 46 and 100 to 106).
// Unnamed values keep their number in the row: value1 to value23, classByte1 to classByte5.
class VehicleTemplate : public TemplateRecordOf<VehicleTemplate, ItemTemplate> {
  public:
    // Grouped by width, as in ItemTemplate, two bytes first in the room the item fields leave; Fields()
    // gives the order in the file.
    // Restriction class 0 to 2 (0: none); 3 and above fail the restriction test.
    std::uint8_t classByte1 = kUnsetU8;
    std::uint8_t classByte2 = kUnsetU8;
    CompactList<std::uint32_t> idList;
    // Only the first two are tested (see IsBeyondAbility).
    CompactList<SkillRequirement> skillRequirements;
    // Inner rows 0 and 1 hold one setting per engine slot, in units of 0.0001.
    CompactList<CompactList<std::uint32_t>> slotRows;
    std::uint32_t value1 = kUnsetU32;
    std::uint32_t value2 = kUnsetU32;
    std::uint32_t value3 = kUnsetU32;
    std::uint32_t timeLimit = kUnsetU32;  // value 4: seconds; past it the HUD shows the time-limit message
    std::uint32_t value5 = kUnsetU32;
    std::uint32_t value6 = kUnsetU32;
    std::uint32_t value7 = kUnsetU32;
    std::uint32_t value8 = kUnsetU32;
    std::uint32_t value9 = kUnsetU32;
    std::uint32_t value10 = kUnsetU32;
    std::uint32_t value11 = kUnsetU32;
    std::uint32_t weaponChangeTime = kUnsetU32;  // value 12: the weapon's own value is added to it
    std::uint32_t value13 = kUnsetU32;
    std::uint32_t value14 = kUnsetU32;
    // Values 15 and 16: the two scales of the fitted engine's points, in units of 0.0001.
    std::uint32_t engineScale1 = kUnsetU32;
    std::uint32_t engineScale2 = kUnsetU32;
    std::uint32_t value17 = kUnsetU32;
    std::uint32_t value18 = kUnsetU32;
    std::uint32_t value19 = kUnsetU32;
    std::uint32_t value20 = kUnsetU32;
    // Value 21: another player's machine sets off a chain explosion only when its
    // square reaches the value kept in that player's state.
    std::uint32_t chainExplosionReach = kUnsetU32;
    std::uint32_t value22 = kUnsetU32;
    std::uint32_t improvementId = kUnsetU32;  // VehicleImprovementTemplate id; all bits set: none
    std::uint32_t value23 = kUnsetU32;
    std::uint32_t equipmentId = kUnsetU32;  // VehicleEquipmentTemplate id
    std::uint8_t classByte3 = kUnsetU8;
    std::uint8_t classByte4 = kUnsetU8;
    std::uint8_t classByte5 = kUnsetU8;
    bool flag = false;
    // The nation the machine belongs to (0: any facility repairs it), the radar's range in metres and
    // the mining value (-1: no mining machine). The rows' description places none of them among its
    // fields, so they are not read from the file and keep these values; the radar's range is the radar's
    // own reach, so that the radar window steps through it.
    static constexpr std::int32_t kDefaultRadarRange = 1500;
    std::uint8_t nation = 0;
    std::int32_t radarRange = kDefaultRadarRange;
    std::int32_t miningValue = -1;
    // Whether the machine has a container the container window shows (the main menu's container
    // button). Not among the rows' fields either: every machine has one.
    std::uint8_t containerFlag = 1;

    static constexpr std::size_t kEngineSlotCount = 4;
    // Skill indexes from this one up name no skill.
    static constexpr std::uint8_t kNoSkill = 21;

    template <class Walk>
    bool Fields(Walk& w) {
        return ItemTemplate::Fields(w) && w(idList) && w(classByte1) && w(classByte2) && w(value1) &&
               w(value2) && w(value3) && w(timeLimit) && w(value5) && w(value6) && w(value7) && w(value8) &&
               w(value9) && w(value10) && w(value11) && w(classByte3) && w(weaponChangeTime) && w(value13) &&
               w(value14) && w(skillRequirements) && w(classByte4) && w(slotRows) && w(engineScale1) &&
               w(engineScale2) && w(value17) && w(value18) && w(value19) && w(flag) && w(value20) &&
               w(chainExplosionReach) && w(value22) && w(classByte5) && w(improvementId) && w(value23) &&
               w(equipmentId);
    }
    bool operator==(const VehicleTemplate&) const = default;

    bool HasImprovement() const { return improvementId != kUnsetU32; }
    // Entries the machine's cargo holds. The rows' description places it among none of their fields, so
    // no new entry fits (a held stack still grows).
    std::uint8_t CargoCapacity() const { return 0; }

    // Setting `row` (0 or 1) of an engine slot, or nothing when the row or the
    // slot's entry is missing from the file.
    std::optional<float> SlotSetting(std::size_t slot, std::size_t row) const {
        if (row >= slotRows.size() || slot >= slotRows[row].size()) return std::nullopt;
        return Scaled(slotRows[row][slot]);
    }

    // Point n of the fitted engine, multiplied by the first scale or, when asked, the second.
    std::optional<Vector3Record> ScaledEnginePoint(const EngineTemplate& engine, std::uint8_t n,
                                                   bool secondScale) const {
        std::optional<Vector3Record> point = engine.Point(n);
        if (!point) return std::nullopt;
        const float factor = Scaled(secondScale ? engineScale2 : engineScale1);
        return Vector3Record(point->x * factor, point->y * factor, point->z * factor);
    }

    // Whether the machine is beyond a player whose group-0 skill values
    // skillValue(index) gives. The first two requirements count, by the low
    // byte of their skill index; a missing one names no skill, and when the
    // first names none the second is not tested either.
    template <class SkillValue>
    bool IsBeyondAbility(SkillValue&& skillValue) const {
        const auto unmet = [&](std::size_t n) {
            const SkillRequirement& requirement = skillRequirements[n];
            return static_cast<std::uint32_t>(skillValue(SkillIndexOf(requirement))) <
                   static_cast<std::uint32_t>(requirement.requiredValue);
        };
        if (!NamesSkill(0)) return false;
        return unmet(0) || (NamesSkill(1) && unmet(1));
    }

    // The skill a requirement names: the low byte of its index (kNoSkill and above name none).
    static std::uint8_t SkillIndexOf(const SkillRequirement& requirement) {
        return static_cast<std::uint8_t>(requirement.skillIndex);
    }

  private:
    bool NamesSkill(std::size_t n) const {
        return n < skillRequirements.size() && SkillIndexOf(skillRequirements[n]) < kNoSkill;
    }

    static float Scaled(std::uint32_t units) { return static_cast<float>(units) * 0.0001f; }
};
