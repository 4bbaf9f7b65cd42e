/*
 * Checks that a feature applies to an account row when the flag list holds a non-zero entry at the
 * feature's index.
 */
#include "client/masterdata/records/AccountTemplates.h"

#include <gtest/gtest.h>

namespace {

TEST(AccountAttribute, FeatureOnlyInsideTheFlagList) {
    AccountAttribute row;
    row.flags = {0, 1, 2};
    struct Case {
        std::uint32_t feature;
        bool applies;
    };
    const Case kCases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {19, false}, {0xFFFFFFFF, false}};
    for (const Case& c : kCases) EXPECT_EQ(row.HasFeature(c.feature), c.applies) << c.feature;
    // With no flags, even index 0 is past the end.
    EXPECT_FALSE(AccountAttribute{}.HasFeature(0));
}

}  // namespace
