/*
 * Checks two pure look-ups of the character and item sheets: the percentage left for a given wear,
 * and the names of stats and skills.
 */
#include <gtest/gtest.h>

#include "client/session/RemainPercent.h"
#include "client/session/SheetNames.h"

namespace {

TEST(ComputeRemainPercent, RoundsTowardsTheDamageAndNeverShowsAFullBarWhileWorn) {
    struct Case {
        std::int32_t value, max, percent;
    };
    // With 1 of 200 worn, 99.5 percent is left and 99 is shown; with 199 worn, half a percent is
    // left and 1 is shown. A maximum of 0 gives 100 instead of a division by zero.
    for (const Case& c : {Case{0, 200, 100},
                          {1, 200, 99},
                          {50, 200, 75},
                          {200, 200, 0},
                          {3, 0, 100},
                          {0, 0, 100},
                          {199, 200, 1}}) {
        EXPECT_EQ(ComputeRemainPercent(c.value, c.max), c.percent) << c.value << "/" << c.max;
    }
}

TEST(SheetNames, StatAndSkillNames) {
    EXPECT_EQ(std::u16string(GetStatName(1)), u"Spirit");
    // A missing name is a null pointer, so it must be tested before a string is built from it.
    EXPECT_EQ(GetStatName(3), nullptr);
    EXPECT_EQ(GetStatName(-1), nullptr);
    EXPECT_EQ(std::u16string(GetSkillName(0, 12)), u"Shooting");
    EXPECT_EQ(std::u16string(GetSkillName(1, 4)), u"Arms Construction");
    EXPECT_EQ(std::u16string(GetSkillName(2, 5)), u"Clothing Manufacturing");
    EXPECT_EQ(GetSkillName(0, 2), nullptr) << "group 0 has no row 2";
    EXPECT_EQ(GetSkillName(1, 5), nullptr);
    EXPECT_EQ(GetSkillName(2, 0), nullptr);
}

}  // namespace
