/*
 * Checks that a level hands out its stored value pair for kinds 8, 9 and 10 and null for the kinds
 * around them.
 */
#include "client/masterdata/records/ImprovementTemplates.h"

#include <gtest/gtest.h>

namespace {

TEST(VehicleImprovementLevelInfo, ValuePairOfKinds8To10Only) {
    VehicleImprovementLevelInfo level;
    level.kind8Value.id = 8;
    level.kind9Value.id = 9;
    level.kind10Value.id = 10;
    struct Case {
        std::uint32_t kind;
        const IdValueRecord* pair;
    };
    // Pairs are compared by address, so an equal copy would fail.
    const Case kCases[] = {{7, nullptr},           {8, &level.kind8Value},
                           {9, &level.kind9Value}, {10, &level.kind10Value},
                           {11, nullptr},          {0xFFFFFFFF, nullptr}};
    for (const Case& c : kCases) EXPECT_EQ(level.KindValue(c.kind), c.pair) << c.kind;
}

}  // namespace
