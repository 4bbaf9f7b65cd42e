/*
 * Checks the engine's quaternion, matrix and vector maths against answers reached by another
 * route: cases solved on paper, formulas written out by hand, and round trips back to the starting
 * value. Most comparisons allow a small absolute tolerance, while the quaternion product is
 * compared bit by bit so that a changed order of sums shows up. The tests share no objects with
 * one another. The vector test does work on the maths flag in the engine's global state, and
 * clears it before and after use.
 */
#include "qn/math/QnMath.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "qn/QnGlobal.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTolerance = 1e-5f;

// Failures are reported at the lines in here, not at the caller, so the text in what is the clue
// to which comparison went wrong. The tolerance is absolute: larger vectors need a larger one.
void ExpectNear(const tagQN_3DVECTOR& a, const tagQN_3DVECTOR& b, const char* what,
                float tolerance = kTolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// Rz * Ry * Rx applied to v, written out with the textbook rotation matrices.
tagQN_3DVECTOR RotateByHand(const tagQN_3DVECTOR& angles, tagQN_3DVECTOR v) {
    const float cx = std::cos(angles.x), sx = std::sin(angles.x);
    const float cy = std::cos(angles.y), sy = std::sin(angles.y);
    const float cz = std::cos(angles.z), sz = std::sin(angles.z);
    // The whole braced list is computed before v is overwritten, so both sums use the old y and z.
    // With angles.x a quarter turn, (0, 1, 0) becomes (0, 0, 1).
    v = {v.x, cx * v.y - sx * v.z, sx * v.y + cx * v.z};
    v = {cy * v.x + sy * v.z, v.y, -sy * v.x + cy * v.z};
    return {cz * v.x - sz * v.y, sz * v.x + cz * v.y, v.z};
}

struct EulerCase {
    tagQN_3DVECTOR angles;
    tagQN_3DVECTOR input;
    tagQN_3DVECTOR expected;  // worked out on paper
};

// The cases with two angles tell the orders apart. In the fourth, x takes (0, 1, 0) to (0, 0, 1)
// and y then takes that to (1, 0, 0); with y first the vector would stay put and end at (0, 0, 1).
const EulerCase kEuler[] = {
    {{kPi / 2, 0, 0}, {0, 1, 0}, {0, 0, 1}},  // pitch up turns forward to up
    {{0, 0, kPi / 2}, {1, 0, 0}, {0, 1, 0}},  // heading turns to the left
    {{0, kPi / 2, 0}, {0, 0, 1}, {1, 0, 0}},
    {{kPi / 2, kPi / 2, 0}, {0, 1, 0}, {1, 0, 0}},  // x first, then y
    {{kPi / 2, 0, kPi / 2}, {1, 0, 0}, {0, 1, 0}},
    {{kPi / 2, 0, kPi / 2}, {0, 0, 1}, {1, 0, 0}},
};

TEST(QnQuaternion, EulerAnglesApplyXThenYThenZ) {
    for (const EulerCase& c : kEuler) {
        const tagQN_QUATERNION q = tagQN_QUATERNION::FromEuler(c.angles);
        ExpectNear(q.Rotate(c.input), c.expected, "paper case");
        ExpectNear(tagQN_4DMATRIX::Rotation(c.angles).TransformPoint(c.input), c.expected,
                   "matrix of the angles");
    }
    // Three different non-zero angles of mixed sign, so a swapped axis or a wrong sign cannot
    // cancel out as it might with quarter turns. The last vector is almost 6 long, which scales up
    // the rounding error, hence the wider tolerance.
    const tagQN_3DVECTOR angles{0.3f, -0.5f, 1.1f};
    const tagQN_QUATERNION q = tagQN_QUATERNION::FromEuler(angles);
    for (const tagQN_3DVECTOR v :
         {tagQN_3DVECTOR{1, 0, 0}, tagQN_3DVECTOR{0, 1, 0}, tagQN_3DVECTOR{0.2f, -3, 5}}) {
        ExpectNear(q.Rotate(v), RotateByHand(angles, v), "general angles", 1e-4f);
    }
    // q = qz * qy * qx as a product of the single-axis rotations.
    const tagQN_QUATERNION product = tagQN_QUATERNION::FromEuler({0, 0, 1.1f}) *
                                     tagQN_QUATERNION::FromEuler({0, -0.5f, 0}) *
                                     tagQN_QUATERNION::FromEuler({0.3f, 0, 0});
    // Compared part by part, so the sign counts: the negated quaternion is the same rotation but
    // would fail here.
    EXPECT_NEAR(product.x, q.x, kTolerance);
    EXPECT_NEAR(product.y, q.y, kTolerance);
    EXPECT_NEAR(product.z, q.z, kTolerance);
    EXPECT_NEAR(product.w, q.w, kTolerance);
}

// The Hamilton product written out term by term, each sum taken left to right.
tagQN_QUATERNION ProductByHand(const tagQN_QUATERNION& a, const tagQN_QUATERNION& b) {
    // Float addition is not associative, so regrouping these sums changes results: 1e8f + 1 - 1e8f
    // gives 0 from left to right, but 1 if the large terms cancel first.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// A NaN may come out with either sign: only that it is one counts.
bool SameBitsOrBothNan(const tagQN_QUATERNION& a, const tagQN_QUATERNION& b) {
    // The cast compiles only while the quaternion is exactly as large as four floats and trivially
    // copyable. Comparing bits also separates -0 from +0, which == treats as equal.
    const auto x = std::bit_cast<std::array<float, 4>>(a), y = std::bit_cast<std::array<float, 4>>(b);
    for (std::size_t i = 0; i < x.size(); ++i) {
        // If just one of the two is a NaN, the bit comparison below runs and fails.
        if (std::isnan(x[i]) && std::isnan(y[i])) continue;
        if (std::bit_cast<std::uint32_t>(x[i]) != std::bit_cast<std::uint32_t>(y[i])) return false;
    }
    return true;
}

TEST(QnQuaternion, ProductFollowsHamiltonsRulesAndRoundsTermByTerm) {
    // one relies on the default constructor giving the identity (0, 0, 0, 1); the two cases that
    // multiply by it fail if that changes.
    const tagQN_QUATERNION one, i{1, 0, 0, 0}, j{0, 1, 0, 0}, k{0, 0, 1, 0};
    const tagQN_QUATERNION minusOne{0, 0, 0, -1}, minusK{0, 0, -1, 0};
    struct Case {
        tagQN_QUATERNION a, b, expected;
    };
    // Both i * j = k and j * i = -k are listed because the product does not commute: an
    // implementation with its operands swapped would pass the squares but fail these.
    const Case rules[] = {
        {i, j, k},
        {j, k, i},
        {k, i, j},
        {j, i, minusK},
        {i, i, minusOne},
        {j, j, minusOne},
        {k, k, minusOne},
        {one, {0.5f, -2, 3, 4}, {0.5f, -2, 3, 4}},
        {{0.5f, -2, 3, 4}, one, {0.5f, -2, 3, 4}},
    };
    for (const Case& c : rules) {
        const tagQN_QUATERNION product = c.a * c.b;
        // These products come out exactly in float, so they are compared without a tolerance.
        EXPECT_TRUE(product == c.expected)
            << product.x << " " << product.y << " " << product.z << " " << product.w;
    }
    // Terms of very different sizes, where the order of the sums shows in the result.
    const tagQN_QUATERNION values[] = {
        {1e8f, 1, -1e8f, 3},
        {0.1f, 0.7f, -0.3f, 1e-7f},
        {-1e-3f, 5e7f, 2, -7},
        tagQN_QUATERNION::FromEuler({0.3f, -0.5f, 1.1f}),
        {-0.0f, 0.0f, -0.0f, 1},
        // Signed zeros only: a term negated as 0 - p would turn -0 - 0 into +0.
        {0.0f, -0.0f, 0.0f, -0.0f},
        // Subnormal parts, and infinities (whose products with zero are NaN).
        {1e-40f, -3e-39f, 1e-45f, 2e-38f},
        {std::numeric_limits<float>::infinity(), -2, 0.5f, -std::numeric_limits<float>::infinity()},
    };
    // Each of the 8 values is multiplied by all 8, itself included, which covers both orders of a
    // pair. Matching bits need the same rounding on both sides, so fusing a multiply and an add on
    // one side alone could break this.
    for (const tagQN_QUATERNION& a : values)
        for (const tagQN_QUATERNION& b : values) EXPECT_TRUE(SameBitsOrBothNan(a * b, ProductByHand(a, b)));
}

TEST(QnQuaternion, EulerRoundTripWithinThePrincipalRanges) {
    // y stays within a quarter turn of 0 and x and z within a half turn. Beyond those ranges a
    // second set of angles describes the same rotation, and the round trip could not be expected
    // to return the first.
    const tagQN_3DVECTOR cases[] = {
        {0, 0, 0}, {0.3f, -0.5f, 1.1f}, {-3.0f, 1.5f, 3.1f}, {3.1f, -1.5f, -3.1f}, {1, 0.2f, -2},
    };
    for (const tagQN_3DVECTOR& angles : cases) {
        ExpectNear(tagQN_QUATERNION::FromEuler(angles).ToEuler(), angles, "round trip", 1e-3f);
    }
}

TEST(QnQuaternion, VectorTurnsOneDirectionOntoTheOther) {
    // Beside two ordinary turns there are parallel vectors of different lengths, which need no
    // turn, and three opposite pairs. Opposite vectors have a zero cross product and so name no
    // axis; any half turn about a perpendicular one is accepted, since only the place where from
    // lands is checked.
    const struct {
        tagQN_3DVECTOR from, to;
    } cases[] = {
        {{0, 0, 1}, {0, 0.6f, 0.8f}}, {{0, 1, 0}, {1, 0, 0}},  {{0, 0, 2}, {0, 0, 5}},
        {{0, 0, 1}, {0, 0, -1}},      {{1, 0, 0}, {-3, 0, 0}}, {{0.3f, -0.4f, 0.5f}, {-0.3f, 0.4f, -0.5f}},
    };
    for (const auto& c : cases) {
        tagQN_QUATERNION q;
        q.Vector(c.from, c.to);
        EXPECT_NEAR(q.Dot(q), 1.0f, kTolerance);
        ExpectNear(q.Rotate(c.from.Normalized()), c.to.Normalized(), "from onto to");
    }
}

TEST(QnQuaternion, LerpAndSlerpEndpointsAndMidpoint) {
    const tagQN_QUATERNION identity;
    const tagQN_QUATERNION quarter = tagQN_QUATERNION::FromEuler({0, 0, kPi / 2});
    tagQN_QUATERNION q;
    // Checked here through the return value and below through q, so Lerp has to deliver its result
    // both ways.
    EXPECT_EQ(q.Lerp(identity, quarter, 0.0f), identity);
    q.Lerp(identity, quarter, 1.0f);
    EXPECT_NEAR(q.z, quarter.z, kTolerance);
    q.Lerp(identity, quarter, 0.5f);
    EXPECT_NEAR(q.ToEuler().z, kPi / 4, 1e-4f) << "symmetric halves meet half-way";
    const tagQN_QUATERNION negated{-quarter.x, -quarter.y, -quarter.z, -quarter.w};
    q.Lerp(identity, negated, 0.5f);
    // The plain average of (0, 0, 0, 1) and the negated quarter turn is about (0, 0, -0.354,
    // 0.146), a turn of -135 degrees. Flipping the sign to take the short way would give +45.
    EXPECT_NEAR(q.ToEuler().z, -3 * kPi / 4, 1e-4f) << "no sign flip: the long way round";
    q = identity;
    // This form starts from the value q already holds, so q is set back to the identity first.
    q.Lerp(quarter, 2.0f);
    // Twice the quarter turn less the identity is (0, 0, 1.414, 0.414) before normalising: 2 *
    // atan2(1.414, 0.414) = 2.5717.
    EXPECT_NEAR(q.ToEuler().z, 2.57174f, 1e-4f) << "t beyond 1 is not clamped";
    tagQN_QUATERNION s = identity;
    s.Slerp(tagQN_QUATERNION::FromEuler({0, 0, 1.2f}), 0.25f, 1.0f);
    // A quarter of 1.2 is 0.3. The straight-line blend would give about 0.293, so the tolerance
    // tells the two apart.
    EXPECT_NEAR(s.ToEuler().z, 0.3f, 1e-4f);
    tagQN_3DQST a, b;
    b.translation = {10, 0, 0};
    b.scale = {3, 3, 3};
    tagQN_3DQST mid;
    mid.Lerp(a, b, 0.5f);
    // a keeps its defaults, so the halves are (0 + 10) / 2 = 5 here and (1 + 3) / 2 = 2 for the
    // scale.
    ExpectNear(mid.translation, {5, 0, 0}, "translation");
    ExpectNear(mid.scale, {2, 2, 2}, "scale");
}

TEST(QnMatrix, DecompositionInvertsTheTransformAndFailsOnAZeroScale) {
    // Each row is angles, scale, translation. A mirroring can be put on any axis if the angles
    // make up for it, so the mirrored row also pins down that the minus sign comes back on x.
    const tagQN_3DRST cases[] = {
        {{0.3f, -0.5f, 1.1f}, {1, 2, 3}, {10, -20, 30}},
        {{0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
        {{-2.5f, 1.2f, 3.0f}, {0.5f, 0.5f, 0.5f}, {1, 2, 3}},
        {{0.2f, 0.1f, -0.4f}, {-2, 1, 1}, {0, 0, 0}},    // mirrored
        {{2.5f, 1.5665f, -1.0f}, {1, 1, 1}, {0, 0, 0}},  // a quarter of a degree short of straight up
        {{0.7f, -1.569f, 0.2f}, {1, 1, 1}, {0, 0, 0}},
    };
    for (const tagQN_3DRST& c : cases) {
        tagQN_3DRST out;
        ASSERT_EQ(QnDecomposeMatrix(c.Matrix(), out), 1);
        ExpectNear(out.angles, c.angles, "angles", 1e-4f);
        ExpectNear(out.scale, c.scale, "scale", 1e-4f);
        ExpectNear(out.translation, c.translation, "translation", 1e-4f);
    }
    // Straight up only z - x is defined: x is 0 and z takes the rest, the same rotation.
    const tagQN_3DRST pole{{0.7f, kPi / 2, 0.2f}, {1, 1, 1}, {0, 0, 0}};
    tagQN_3DRST out;
    ASSERT_EQ(QnDecomposeMatrix(pole.Matrix(), out), 1);
    // z takes 0.2 - 0.7 = -0.5. The angles differ from those put in, which is why the matrices are
    // compared as well.
    ExpectNear(out.angles, {0, kPi / 2, -0.5f}, "angles at the pole", 1e-4f);
    const tagQN_4DMATRIX rebuilt = out.Matrix(), original = pole.Matrix();
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(rebuilt.m[i][j], original.m[i][j], 1e-5f);
    }
    tagQN_3DRST flat{{0.1f, 0.2f, 0.3f}, {1, 0, 1}, {1, 1, 1}};
    tagQN_3DRST untouched;
    // The sevens are a marker: a failed decomposition must leave its output as it was.
    untouched.translation = {7, 7, 7};
    EXPECT_EQ(QnDecomposeMatrix(flat.Matrix(), untouched), 0);
    EXPECT_EQ(untouched.translation, (tagQN_3DVECTOR{7, 7, 7}));
    tagQN_4DMATRIX broken;
    // One NaN element is enough to fail. Comparisons with a NaN are false, so a check of the form
    // scale < limit would not notice it.
    broken.m[0][0] = std::nanf("");
    EXPECT_EQ(QnDecomposeMatrix(broken, untouched), 0);
}

TEST(QnMatrix, ProductsAndInverse) {
    tagQN_3DQST pose;
    pose.rotation = tagQN_QUATERNION::FromEuler({0.4f, 0.2f, -1.0f});
    pose.scale = {2, 2, 2};
    pose.translation = {5, 6, 7};
    const tagQN_4DMATRIX m = pose.Matrix();
    // The scale acts first, making (2, 0, 0), then the rotation, then the translation.
    ExpectNear(m.TransformPoint({1, 0, 0}), pose.rotation.Rotate({2, 0, 0}) + pose.translation, "T R S");
    tagQN_4DMATRIX inverse;
    ASSERT_TRUE(Invert4x4Matrix(m, inverse));
    const tagQN_4DMATRIX identity = m * inverse;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(identity.m[i][j], i == j ? 1.0f : 0.0f, 1e-5f);
    }
    tagQN_4DMATRIX singular = tagQN_4DMATRIX::Scaling({1, 0, 1});
    EXPECT_FALSE(Invert4x4Matrix(singular, inverse));
    // The translation sits in the last column, so its x moves from m[0][3] to m[3][0]. Transposing
    // only moves elements, hence the exact comparison.
    EXPECT_EQ(m.Transposed().m[3][0], 5.0f);
}

TEST(QnVector, DivisionByZeroRaisesTheMathsFlagAndKeepsTheVector) {
    // The flag is global and may be left over from earlier work, so it is cleared before the check
    // that an ordinary division leaves it down.
    QN::g_pGlobal->flags &= ~EngineFlagMathError;
    const tagQN_3DVECTOR v{1, 2, 3};
    EXPECT_EQ(v / 2.0f, (tagQN_3DVECTOR{0.5f, 1, 1.5f}));
    EXPECT_FALSE(QN::g_pGlobal->flags & EngineFlagMathError);
    // A zero divisor gives back the vector itself, not infinities.
    EXPECT_EQ(v / 0.0f, v);
    EXPECT_TRUE(QN::g_pGlobal->flags & EngineFlagMathError);
    // Lowered again so that the flag does not leak into later tests.
    QN::g_pGlobal->flags &= ~EngineFlagMathError;
    EXPECT_FLOAT_EQ(fsqrt(16.0f), 4.0f);
    EXPECT_FLOAT_EQ(frsqrt(16.0f), 0.25f);
    EXPECT_EQ(tagQN_3DVECTOR{}.Normalized(), tagQN_3DVECTOR{});
    // The conversion cuts towards zero: -1.9 becomes -1, where rounding down would give -2.
    EXPECT_EQ(tagQN_L3DVECTOR::From({1.9f, -1.9f, 0.5f}), (tagQN_L3DVECTOR{1, -1, 0}));
    const tagQN_4DVECTOR axisAngle = tagQN_4DVECTOR::AxisAngle(tagQN_QUATERNION::FromEuler({0, 0, 1.0f}));
    // A turn of 1 radian about z gives the unit axis in z and the full angle in w; the half angle
    // that a quaternion is built from would show as 0.5.
    EXPECT_NEAR(axisAngle.z, 1.0f, kTolerance);
    EXPECT_NEAR(axisAngle.w, 1.0f, kTolerance);
}

}  // namespace
