/*
 * Checks the two vector rotations against hand-computed results: one turns a vector in place by a
 * quaternion, the other writes its result to an output vector and uses only the rotation of a
 * transform.
 */
#include "client/render/Rotations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RotationsTest, VectorsTurnByTheQuaternionAsGivenAndByATransformsRotationAlone) {
    // Sine and cosine of 45 degrees; a quaternion holds half the angle, so h in both parts gives a
    // 90 degree turn.
    const float h = std::sqrt(0.5f);
    struct Case {
        tagQN_QUATERNION q;
        tagQN_3DVECTOR in, out;
    };
    const Case cases[] = {
        {{0, 0, h, h}, {1, 0, 0}, {0, 1, 0}},   // a quarter turn about z
        {{h, 0, 0, h}, {0, 1, 0}, {0, 0, 1}},   // about x
        {{0, 0, 0, 2}, {1, 2, 3}, {4, 8, 12}},  // not normalised: the length squared scales
    };
    for (const Case& c : cases) {
        tagQN_3DVECTOR v = c.in;
        const tagQN_3DVECTOR& result = RotateByQuaternion(v, c.q.x, c.q.y, c.q.z, c.q.w);
        // The result is the argument itself, so v has to be a copy of the constant case.
        EXPECT_EQ(&result, &v);
        EXPECT_NEAR((v - c.out).Length(), 0.0f, 1e-5f);
    }
    tagQN_3DQST transform;
    transform.rotation = {0, 0, h, h};
    transform.scale = {5, 5, 5};
    transform.translation = {100, 0, 0};
    tagQN_3DVECTOR out;
    // Had scale and translation counted, the result would be (100, 10, 0) instead of (0, 2, 0).
    EXPECT_EQ(&RotateByQstRotation({2, 0, 0}, out, transform), &out);
    EXPECT_NEAR((out - tagQN_3DVECTOR{0, 2, 0}).Length(), 0.0f, 1e-5f)
        << "scale and translation play no part";
}

}  // namespace
