/*
 * Checks the values a vehicle record derives from its stored fields: slot settings, scaled engine
 * points and the skill limit on who may use it. Settings and scales are stored as whole
 * ten-thousandths and come out as floats, with an empty optional where the record has no entry.
 * The skill limit asks a caller-supplied function for the player's values and compares them
 * unsigned.
 */
#include "client/masterdata/records/VehicleTemplate.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(VehicleTemplate, DefaultRecordLinksToNothing) {
    const VehicleTemplate v;
    // All bits set stands for no link, so a fresh record must not report an improvement.
    EXPECT_EQ(v.improvementId, 0xFFFFFFFFu);
    EXPECT_EQ(v.equipmentId, 0xFFFFFFFFu);
    EXPECT_FALSE(v.HasImprovement());
    EXPECT_TRUE(v.idList.empty() && v.skillRequirements.empty() && v.slotRows.empty());
    EXPECT_FALSE(v.flag);
    for (std::uint8_t b : {v.classByte1, v.classByte2, v.classByte3, v.classByte4, v.classByte5})
        EXPECT_EQ(b, 255);
}

TEST(VehicleTemplate, SlotSettingOnlyWhereTheRowsHaveOne) {
    VehicleTemplate v;
    // The outer index is the row and the inner one the slot, the reverse of the argument order of
    // SlotSetting. An entry of 20000 gives 2.0 and an entry of 5 gives 0.0005.
    v.slotRows = {{10000, 20000, 5, 0}, {1}};
    struct Case {
        std::size_t slot;
        std::size_t row;
        std::optional<float> setting;
    };
    // A stored zero yields 0.0, which is distinct from no setting. Rows differ in length: slot 1
    // exists in row 0 but not in row 1.
    const Case kCases[] = {
        {0, 0, 1.0f},    {1, 0, 2.0f},         {2, 0, 0.0005f},      {3, 0, 0.0f},
        {0, 1, 0.0001f}, {1, 1, std::nullopt}, {0, 2, std::nullopt}, {4, 0, std::nullopt},
    };
    for (const Case& c : kCases) {
        const std::optional<float> setting = v.SlotSetting(c.slot, c.row);
        // Once both sides agree on having a value, checking one of them is enough before both are
        // dereferenced.
        ASSERT_EQ(setting.has_value(), c.setting.has_value()) << c.slot << "," << c.row;
        if (setting) {
            EXPECT_FLOAT_EQ(*setting, *c.setting) << c.slot << "," << c.row;
        }
    }
    EXPECT_FALSE(VehicleTemplate{}.SlotSetting(0, 0));
}

TEST(VehicleTemplate, EnginePointsScaledByEitherScale) {
    EngineTemplate engine;
    engine.points = {Vector3Record(1.0f, -2.5f, 0.0f), Vector3Record(10.0f, 20.0f, 30.0f)};
    VehicleTemplate v;
    // 20000 scales by 2, turning -2.5 into -5, and 5000 scales by 0.5, turning 10 into 5.
    v.engineScale1 = 20000;
    v.engineScale2 = 5000;
    struct Case {
        std::uint8_t n;
        bool secondScale;
        std::optional<Vector3Record> point;
    };
    const Case kCases[] = {
        {0, false, Vector3Record(2.0f, -5.0f, 0.0f)},
        {1, true, Vector3Record(5.0f, 10.0f, 15.0f)},
        {2, false, std::nullopt},
    };
    for (const Case& c : kCases) {
        const std::optional<Vector3Record> point = v.ScaledEnginePoint(engine, c.n, c.secondScale);
        ASSERT_EQ(point.has_value(), c.point.has_value()) << int(c.n);
        if (!point) continue;
        EXPECT_FLOAT_EQ(point->x, c.point->x) << int(c.n);
        EXPECT_FLOAT_EQ(point->y, c.point->y) << int(c.n);
        EXPECT_FLOAT_EQ(point->z, c.point->z) << int(c.n);
    }
}

TEST(VehicleTemplate, AbilityLimitFromTheFirstTwoRequirements) {
    struct Requirement {
        // Only the low byte selects the skill: 0x0103 is skill 3, where the player has 30, and
        // 0x0115 is 21, which names no skill.
        std::int16_t skillIndex;
        // Compared as unsigned, so -1 becomes 4294967295 and is out of the player's reach.
        std::int32_t requiredValue;
    };
    struct Case {
        const char* name;
        std::vector<Requirement> requirements;
        // True when one of the first two requirements exceeds the player's value. A first
        // requirement that names no skill ends the check, so the second is not tested even if it
        // is unmet.
        bool beyond;
    };
    // The player's value of skill i is 10 * i.
    const Case kCases[] = {
        {"no requirements", {}, false},
        {"one met", {{3, 30}}, false},
        {"one unmet", {{3, 31}}, true},
        {"index 21 never limits", {{21, 999}}, false},
        {"first names no skill: second untested", {{21, 0}, {3, 999}}, false},
        {"second unmet", {{3, 0}, {4, 41}}, true},
        {"second names no skill", {{3, 0}, {200, 999}}, false},
        {"third is not looked at", {{3, 0}, {4, 0}, {5, 999}}, false},
        {"only the low byte of the index", {{0x0103, 31}}, true},
        {"low byte 21 names no skill", {{0x0115, 999}}, false},
        {"required value compared unsigned", {{3, -1}}, true},
    };
    for (const Case& c : kCases) {
        std::vector<SkillRequirement> requirements;
        for (const Requirement& r : c.requirements) {
            SkillRequirement requirement;
            requirement.skillGroup = 5;  // the group is not read
            requirement.skillIndex = r.skillIndex;
            requirement.requiredValue = r.requiredValue;
            requirements.push_back(requirement);
        }
        VehicleTemplate v;
        v.skillRequirements = requirements;
        EXPECT_EQ(v.IsBeyondAbility([](std::uint8_t index) { return 10 * index; }), c.beyond) << c.name;
    }
}

TEST(VehicleTemplate, PlayerValueComparedUnsigned) {
    VehicleTemplate v;
    SkillRequirement requirement;
    requirement.skillIndex = 0;
    requirement.requiredValue = 60;
    v.skillRequirements = {requirement};
    // The player's value is taken as unsigned too: -1 becomes 4294967295 and passes 60, while 59
    // falls one short.
    EXPECT_FALSE(v.IsBeyondAbility([](std::uint8_t) { return -1; }));
    EXPECT_TRUE(v.IsBeyondAbility([](std::uint8_t) { return 59; }));
}

}  // namespace
