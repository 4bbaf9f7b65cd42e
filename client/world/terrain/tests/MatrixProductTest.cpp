/*
 * Checks the operand order of MultiplyMatrix4, and that its output may also be an input.
 */
#include "client/world/terrain/MatrixProduct.h"

#include <gtest/gtest.h>

namespace {

TEST(MatrixProductTest, RowsOfTheFirstMeetColumnsOfTheSecondAndTheOutputMayBeAnOperand) {
    tagQN_4DMATRIX a, b;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            a.m[i][j] = float(i * 4 + j);
            // Twice the identity plus a 1 at [0][3], so out[2][3] is 2 * 11 + 8 = 30.
            b.m[i][j] = float(i == j ? 2 : 0) + (i == 0 && j == 3 ? 1.0f : 0.0f);
        }
    }
    tagQN_4DMATRIX out;
    EXPECT_EQ(&MultiplyMatrix4(a, out, b), &out);
    EXPECT_EQ(out.m[1][2], 2.0f * a.m[1][2]);
    EXPECT_EQ(out.m[2][3], 2.0f * a.m[2][3] + a.m[2][0]) << "a[2][0] b[0][3] + a[2][3] b[3][3]";
    MultiplyMatrix4(a, a, b);
    EXPECT_EQ(a.m[2][3], out.m[2][3]);
}

}  // namespace
