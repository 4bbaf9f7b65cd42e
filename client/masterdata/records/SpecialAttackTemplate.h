#pragma once

#include <cstdint>

#include "client/masterdata/TemplateRecord.h"
#include "client/masterdata/records/NestedRecords.h"
#include "serial/WideText.h"

// A row of "SpecialAttackTemplate.dat": one attack a weapon may offer in a
// special-attack slot. The registry finds it by its position in the file.
class SpecialAttackTemplate : public TemplateRecordOf<SpecialAttackTemplate> {
  public:
    std::uint16_t attackId = kUnsetU16;
    WideText name;
    std::uint32_t value1 = kUnsetU32;
    std::uint32_t value2 = kUnsetU32;
    std::uint32_t durabilityNeeded = kUnsetU32;       // the weapon's durability must be at least this
    std::uint32_t attackBonus1 = kUnsetU32;           // added to the weapon's first attack value
    std::uint32_t attackBonus2 = kUnsetU32;           // added to the weapon's second attack value
    std::uint32_t extraAmmunition = kUnsetU32;        // added to the weapon's ammunition per use
    CompactList<SkillRequirement> skillRequirements;  // every one must be met

    template <class Walk>
    bool Fields(Walk& w) {
        return w(attackId) && w(name) && w(value1) && w(value2) && w(durabilityNeeded) && w(attackBonus1) &&
               w(attackBonus2) && w(extraAmmunition) && w(skillRequirements);
    }
    bool operator==(const SpecialAttackTemplate&) const = default;

    // skillValue(group, index) gives the player's value of that skill.
    template <class SkillValue>
    bool IsUsableBy(SkillValue&& skillValue) const {
        for (const SkillRequirement& requirement : skillRequirements) {
            const std::int64_t have = skillValue(requirement.skillGroup, requirement.skillIndex);
            if (have < requirement.requiredValue) return false;
        }
        return true;
    }

    bool DurabilitySuffices(std::uint32_t weaponDurability) const {
        return weaponDurability >= durabilityNeeded;
    }
};
