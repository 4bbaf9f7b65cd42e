/*
 * Checks the small rules of weapon and special attack records: which values mean no ammunition or
 * an empty slot, which arc limit applies to a direction, and when a player meets an attack's
 * demands. Skill requirements are tested through a function that supplies the player's values, so
 * no player object is needed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "client/masterdata/records/SpecialAttackTemplate.h"
#include "client/masterdata/records/WeaponTemplate.h"

namespace {

TEST(WeaponTemplate, AmmunitionNoneIsZeroOrAllBits) {
    struct Case {
        std::uint32_t ammunition;
        bool loads;
    };
    // Only 0 and 0xFFFFFFFF mean none. Even 1 counts as ammunition, so the value is not checked
    // for being an ammunition id.
    const Case kCases[] = {{0, false}, {0xFFFFFFFF, false}, {540001, true}, {1, true}};
    for (const Case& c : kCases) {
        WeaponTemplate weapon;
        weapon.ammunition = c.ammunition;
        EXPECT_EQ(weapon.LoadsAmmunition(), c.loads) << c.ammunition;
    }
}

TEST(WeaponTemplate, ArcLimitBySideOfTheDirection) {
    WeaponTemplate weapon;
    // The four limits are stored in degrees and differ from one another, so a mix-up of axis or
    // side would show.
    weapon.arcPlusZ = 10;
    weapon.arcMinusZ = 20;
    weapon.arcMinusX = 30;
    weapon.arcPlusX = 180;
    struct Case {
        float component;
        float xLimit;
        float zLimit;
    };
    // The factor turns degrees into radians. Zero belongs to the plus side, giving 180 for X and
    // 10 for Z, and the slightest negative component switches to 30 and 20.
    const Case kCases[] = {
        {0.0f, 180 * 0.0174532924f, 10 * 0.0174532924f},
        {0.5f, 180 * 0.0174532924f, 10 * 0.0174532924f},
        {-0.0001f, 30 * 0.0174532924f, 20 * 0.0174532924f},
    };
    for (const Case& c : kCases) {
        EXPECT_FLOAT_EQ(weapon.ArcLimitX(c.component), c.xLimit) << c.component;
        EXPECT_FLOAT_EQ(weapon.ArcLimitZ(c.component), c.zLimit) << c.component;
    }
    EXPECT_NEAR(weapon.ArcLimitX(1.0f), 3.14159265f, 1e-6f);
}

TEST(WeaponTemplate, EmptySlotAnywhereInTheList) {
    WeaponTemplate weapon;
    // 0 is a real entry and only 0xFFFF marks an empty slot. A used slot can follow an empty one,
    // so a loop over the list must skip empty slots and not stop at the first.
    weapon.specialAttacks = {0, 0xFFFF, 4};
    EXPECT_FALSE(WeaponTemplate::IsEmptySpecialAttackSlot(weapon.specialAttacks[0]));
    EXPECT_TRUE(WeaponTemplate::IsEmptySpecialAttackSlot(weapon.specialAttacks[1]));
    EXPECT_FALSE(WeaponTemplate::IsEmptySpecialAttackSlot(weapon.specialAttacks[2]));
}

TEST(SpecialAttackTemplate, UsableWhenEveryRequirementIsMet) {
    auto requirement = [](std::int8_t group, std::int16_t index, std::int32_t value) {
        SkillRequirement r;
        r.skillGroup = group;
        r.skillIndex = index;
        r.requiredValue = value;
        return r;
    };
    // The player's skill value is group * 100 + index.
    auto skillValue = [](std::int8_t group, std::int16_t index) { return group * 100 + index; };
    struct Case {
        const char* name;
        std::vector<SkillRequirement> requirements;
        bool usable;
    };
    // Group 1, index 5 gives the player 105, so a required 105 is met and 106 is not. One failed
    // requirement is enough to refuse the attack, even after an earlier one was met.
    const Case kCases[] = {
        {"no requirements", {}, true},
        {"value exactly met", {requirement(1, 5, 105)}, true},
        {"value one short", {requirement(1, 5, 106)}, false},
        {"second of two fails", {requirement(0, 1, 1), requirement(2, 0, 201)}, false},
        {"both met", {requirement(0, 1, 1), requirement(2, 0, 200)}, true},
    };
    for (const Case& c : kCases) {
        SpecialAttackTemplate attack;
        attack.skillRequirements = c.requirements;
        EXPECT_EQ(attack.IsUsableBy(skillValue), c.usable) << c.name;
    }
}

TEST(SpecialAttackTemplate, DurabilityMustReachTheNeededValue) {
    SpecialAttackTemplate attack;
    // The needed value is itself sufficient: 40 passes and 39 does not.
    attack.durabilityNeeded = 40;
    EXPECT_TRUE(attack.DurabilitySuffices(40));
    EXPECT_TRUE(attack.DurabilitySuffices(41));
    EXPECT_FALSE(attack.DurabilitySuffices(39));
}

}  // namespace
