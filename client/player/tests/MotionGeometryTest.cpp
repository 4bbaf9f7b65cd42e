/*
 * Pins down the geometry behind player motion with tables of inputs and expected results:
 * direction codes, angle wrapping, quaternion blending, aim angles, a Hermite curve and the path
 * between two server poses. The angle, quaternion and curve cases call their functions on plain
 * values. The direction and path cases fill a PlayerObject first, because those functions read its
 * poses, speeds and progress. Calls take radians, so tables in degrees go through kDegree.
 */
#include "client/player/MotionGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/player/PlayerObject.h"
#include "qn/math/QnMath.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegree = 0.017453292f;

// A positive yaw turns left seen from above: Yaw(90) carries the forward axis +y onto -x and the
// side axis +x onto +y.
tagQN_QUATERNION Yaw(float degrees) { return tagQN_QUATERNION::FromEuler({0, 0, degrees * kDegree}); }

// The targets near the limit have a length of about 1, so 0.4999 and 0.5001 lie on either side of
// one half whether x is read as an offset or as part of a unit direction. At 0.4999 ahead or
// behind still wins, at 0.5001 the side does.
TEST(ClassifyTargetDirectionTest, TheSideWinsOnlyBeyondHalfAUnitAbeam) {
    struct Case {
        tagQN_3DVECTOR target;
        int code;
    } const cases[] = {
        {{0, 5, 0}, 1},
        {{0, -5, 0}, 2},
        {{5, 0, 0}, 4},
        {{-5, 0, 0}, 8},
        {{0.4999f, 0.8661f, 0}, 1},
        {{0.4999f, -0.8661f, 0}, 2},
        {{-0.4999f, -0.8661f, 0}, 2},
        {{-0.4999f, 0.8661f, 0}, 1},
        {{0.5001f, -0.8659f, 0}, 4},
        {{-0.5001f, 0.8659f, 0}, 8},
        {{0, 0.1f, 9}, 1},
    };
    // Each case gets a fresh player at the origin without rotation, so the world offset of the
    // target is also its offset in the body's axes.
    for (const Case& c : cases) {
        PlayerObject player;
        player.serverPose.translation = c.target;
        EXPECT_EQ(ClassifyTargetDirection(player), c.code) << c.target.x << "," << c.target.y;
    }
}

TEST(ClassifyTargetDirectionTest, TheDirectionIsTakenInTheBodysOwnAxes) {
    PlayerObject player;
    player.pose.translation = {10, 10, 0};
    player.pose.rotation = Yaw(90);
    // The offset from the body is (0, 10) - (10, 10) = (-10, 0), straight ahead after the turn.
    // Reading the target without subtracting the position would give +y, which is the side.
    player.serverPose.translation = {0, 10, 0};
    EXPECT_EQ(ClassifyTargetDirection(player), 1) << "facing -x after a quarter turn left";
    player.serverPose.translation = {10, 20, 0};
    EXPECT_EQ(ClassifyTargetDirection(player), 4) << "+y is the body's +x side now";
}

// Turns about the vertical: a heading of degrees, or the same rotation negated.
tagQN_QUATERNION Turn(float degrees, bool negated = false) {
    const tagQN_QUATERNION q = tagQN_QUATERNION::FromEuler({0.0f, 0.0f, degrees * kDegree});
    // A quaternion and its negation describe the same rotation, but a plain blend from one toward
    // the other passes through different values, so both signs need a case.
    return negated ? tagQN_QUATERNION{-q.x, -q.y, -q.z, -q.w} : q;
}

// Going from 170 to -170 degrees is a turn of 20 through the half turn, not of 340 back through
// zero. Likewise 358 degrees is -2, so a quarter of the way is -0.5.
TEST(ShortWayLerpTest, TheInterpolationTakesTheShortWayTowardARotationOrItsNegation) {
    struct Case {
        const char* name;
        tagQN_QUATERNION from, to;
        float t, degrees;
    };
    const Case cases[] = {
        {"a turn with w above 0", {}, Turn(30), 0.5f, 15},
        {"a turn of 2 degrees with w below 0", {}, Turn(-2, true), 0.5f, -1},
        {"a turn of 358 degrees, which is 2 the other way", {}, Turn(358), 0.25f, -0.5f},
        {"from a turn toward a negated one", Turn(10), Turn(20, true), 0.5f, 15},
        {"the whole way", Turn(170), Turn(-170, true), 1.0f, -170},
    };
    for (const Case& c : cases) {
        // The difference is wrapped rather than the two angles compared, so a result of 190
        // degrees counts as equal to an expected -170. The tolerance of 0.001 radians is about
        // 0.06 degrees.
        EXPECT_NEAR(WrapAngle(ShortWayLerp(c.from, c.to, c.t).ToEuler().z - c.degrees * kDegree), 0.0f, 1e-3f)
            << c.name;
    }
}

// Whole turns are taken off until the angle is in range: 1.5 pi less one turn is -0.5 pi, and 7 pi
// + 0.25 less four turns is -pi + 0.25. Both ends belong to the range.
TEST(WrapAngleTest, AnglesComeIntoHalfATurnEitherWayAndNonFiniteOnesToZero) {
    struct Case {
        float in, out;
    } const cases[] = {
        {0, 0},
        {kPi, kPi},
        {-kPi, -kPi},
        {1.5f * kPi, -0.5f * kPi},
        {-1.5f * kPi, 0.5f * kPi},
        {7 * kPi + 0.25f, -kPi + 0.25f},
        {std::numeric_limits<float>::infinity(), 0},
        {-std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    // A NaN result would fail here as well, since no comparison with NaN holds.
    for (const Case& c : cases) EXPECT_NEAR(WrapAngle(c.in), c.out, 1e-5f) << c.in;
    // The ends must come back unchanged to the last bit, each with its own sign, although they are
    // the same heading. Code that wraps an angle twice relies on that.
    EXPECT_EQ(WrapAngle(kPi), kPi);
    EXPECT_EQ(WrapAngle(-kPi), -kPi);
}

TEST(WrapAngleTest, AnglesTooLargeToStepThroughWrapAtOnce) {
    // From 1.3e8 on a float step is wider than a turn, so subtracting turns never gets there.
    const float cases[] = {1.3e8f, 2e8f, -2e8f, 1e20f, -3.4e38f, std::numeric_limits<float>::max()};
    for (const float in : cases) {
        const float out = WrapAngle(in);
        EXPECT_GE(out, -kPi) << in;
        EXPECT_LE(out, kPi) << in;
        // At these sizes the exact remainder means little, so only the range is checked, and that
        // a second wrap leaves the first result alone.
        EXPECT_EQ(WrapAngle(out), out) << in;
    }
}

// The angles are a pitch about x followed by a yaw about z. For (1, -1, 0) the pitch of pi carries
// +y over the top to -y, and the yaw of pi / 4 then turns that to (1, -1). A target behind thus
// takes a pitch beyond a quarter turn instead of a large yaw.
TEST(ComputeAimAnglesTest, ATargetBehindIsAimedAtOverTheVertical) {
    struct Case {
        tagQN_3DVECTOR from, to, angles;
    } const cases[] = {
        {{0, 1, 0}, {0, 1, 0}, {0, 0, 0}},
        {{0, 1, 0}, {-1, 1, 0}, {0, 0, kPi / 4}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -kPi / 2}},
        {{0, 1, 0}, {0, 1, 1}, {kPi / 4, 0, 0}},
        {{0, 1, 0}, {0, -1, 0}, {kPi, 0, 0}},
        {{0, 1, 0}, {0, -1, 1}, {3 * kPi / 4, 0, 0}},
        {{0, 1, 0}, {0, -1, -1}, {-3 * kPi / 4, 0, 0}},
        {{0, 1, 0}, {1, -1, 0}, {kPi, 0, kPi / 4}},
    };
    for (const Case& c : cases) {
        // The 9s show up any component the function leaves unwritten; y has to be written as
        // exactly 0 in every case.
        tagQN_3DVECTOR out{9, 9, 9};
        EXPECT_EQ(&ComputeAimAngles(out, c.from, c.to), &out);
        EXPECT_NEAR(out.x, c.angles.x, 1e-5f) << c.to.x << "," << c.to.y << "," << c.to.z;
        EXPECT_EQ(out.y, 0.0f);
        EXPECT_NEAR(out.z, c.angles.z, 1e-5f) << c.to.x << "," << c.to.y << "," << c.to.z;
    }
}

TEST(HermiteInterpolateTest, TheEndsAreExactAndTheMiddleFollowsTheTangents) {
    // The ends are compared exactly, so the weights must be exactly 0 and 1 there. With 1e6 beside
    // 0.3, even a tiny leftover weight of the far end would be visible.
    const tagQN_3DVECTOR p0{0.1f, 0.2f, 0.3f}, t0{100, -50, 7}, p1{10.7f, -3.3f, 1e6f}, t1{-9, 9, 9};
    tagQN_3DVECTOR out;
    EXPECT_EQ(HermiteInterpolate(out, 0.0f, -2.0f, p0, t0, p1, t1), p0);
    EXPECT_EQ(HermiteInterpolate(out, 1.0f, -2.0f, p0, t0, p1, t1), p1);
    // Straight tangents at tension 1 (no tangent) give the smooth step between the ends.
    HermiteInterpolate(out, 0.5f, 1.0f, {0, 0, 0}, {5, 5, 5}, {2, 0, 0}, {7, 7, 7});
    // The smooth step is 0.5 at half way, and 0.5 x 2 = 1. With a factor of 0 the tangents of 5
    // and 7 must leave no trace.
    EXPECT_EQ(out, (tagQN_3DVECTOR{1, 0, 0}));
    // From 0 to 2 with both tangents (1, 0, 0) and c = 3: 0.5 + 3 x (0.125 - 0.125) at t = 0.5.
    HermiteInterpolate(out, 0.5f, -2.0f, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0});
    EXPECT_NEAR(out.x, 1.0f, 1e-6f);
    // Only the first tangent is not zero here, which isolates its weight: 0.140625 at t = 0.25,
    // times 3 for the tension of -2, makes 0.421875.
    HermiteInterpolate(out, 0.25f, -2.0f, {0, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 0});
    EXPECT_NEAR(out.y, 3.0f * (0.015625f - 0.125f + 0.25f), 1e-6f);
}

// Another player moving from (0, 0, 0) facing +y to the newer pose, half way.
void Move(PlayerObject& player, const tagQN_3DVECTOR& to, float speed, float prevSpeed) {
    player.serverPose.translation = to;
    // The older pose stays at the origin, so the newer position and the step between the two are
    // the same vector.
    player.serverDelta.translation = to;
    // The body is not rotated, so the step in its own axes equals the step in the world.
    player.serverLocalVelocity = to;
    player.speed = speed;
    player.prevSpeed = prevSpeed;
    player.interpProgress = 0.5f;
}

TEST(FollowSplinePathTest, WithoutMovementThePoseIsTheServersNewestPosition) {
    PlayerObject player;
    Move(player, {0, 0, 0}, 0, 0);
    // The step stays zero while the newest position moves away from the older one, so the result
    // can only come from the server's newest pose. The 9s rule out the player's current pose as
    // its source.
    player.serverPose.translation = {3, 4, 5};
    player.pose.translation = {9, 9, 9};
    tagQN_3DQST out;
    FollowSplinePath(out, player, 0);
    EXPECT_EQ(out.translation, (tagQN_3DVECTOR{3, 4, 5}));
    EXPECT_EQ(out.scale, (tagQN_3DVECTOR{1, 1, 1}));
}

// The first step is 0.6 x sqrt(2), about 0.85 long. The second is long enough but rises 3 against
// 2 along the ground. Both must give half of each component at half way.
TEST(FollowSplinePathTest, AShortOrMainlyVerticalMoveGoesStraight) {
    struct Case {
        tagQN_3DVECTOR to;
        const char* what;
    } const cases[] = {{{0.6f, 0.6f, 0}, "shorter than 1"}, {{0, 2, 3}, "mainly vertical"}};
    for (const Case& c : cases) {
        PlayerObject player;
        Move(player, c.to, 50, 50);
        tagQN_3DQST out;
        FollowSplinePath(out, player, 0);
        EXPECT_NEAR(out.translation.x, c.to.x * 0.5f, 1e-6f) << c.what;
        EXPECT_NEAR(out.translation.y, c.to.y * 0.5f, 1e-6f) << c.what;
        EXPECT_NEAR(out.translation.z, c.to.z * 0.5f, 1e-6f) << c.what;
    }
}

TEST(FollowSplinePathTest, AHorizontalMoveBendsAlongTheForwardAxesAndBackwardWhenReversing) {
    // Sideways by 4 while facing +y, a quarter of the way: the tangents, three times the speed 2 along
    // +y, bend the path forward.
    PlayerObject player;
    Move(player, {4, 0, 0}, 2, 2);
    // At half way the weights of the two tangents are 0.125 and -0.125 and equal tangents cancel,
    // so the bend is measured at a quarter. There x is 0.15625 x 4 = 0.625, and y is (0.140625 -
    // 0.046875) x 6 = 0.5625.
    player.interpProgress = 0.25f;
    tagQN_3DQST out;
    FollowSplinePath(out, player, 0);
    EXPECT_NEAR(out.translation.x, 0.625f, 1e-5f);
    EXPECT_NEAR(out.translation.y, 0.5625f, 1e-5f);
    FollowSplinePath(out, player, 1);
    EXPECT_NEAR(out.translation.y, 0.5625f, 1e-5f) << "reverse only bends a backward move";
    // Only the local velocity changes, not the step itself. Its y below 0 marks a backward move,
    // and together with the reverse flag that mirrors the bend; the purely sideways move above,
    // with y at 0, does not count as backward.
    player.serverLocalVelocity = {4, -1, 0};
    FollowSplinePath(out, player, 1);
    EXPECT_NEAR(out.translation.y, -0.5625f, 1e-5f) << "backward";
    FollowSplinePath(out, player, 0);
    EXPECT_NEAR(out.translation.y, 0.5625f, 1e-5f);
}

TEST(FollowSplinePathTest, TheRotationTurnsFromTheOlderToTheNewerServerRotation) {
    PlayerObject player;
    Move(player, {0, 0, 0}, 0, 0);
    player.prevServerPose.rotation = Yaw(30);
    player.serverPose.rotation = Yaw(90);
    // The older rotation's inverse comes first, so the older rotation times this difference gives
    // the newer one: 30 and then 60 more degrees make 90.
    player.serverDelta.rotation = player.prevServerPose.rotation.Conjugate() * player.serverPose.rotation;
    tagQN_3DQST out;
    for (float progress : {0.0f, 0.5f, 1.0f}) {
        player.interpProgress = progress;
        FollowSplinePath(out, player, 0);
        EXPECT_NEAR(out.rotation.ToEuler().z, (30 + 60 * progress) * kDegree, 1e-5f) << progress;
    }
    // The older rotation is still at 30 degrees, so the exact match with -10 shows that a step
    // without a turn takes the newest rotation and does not start from the older one.
    player.serverDelta.rotation = {};
    player.serverPose.rotation = Yaw(-10);
    FollowSplinePath(out, player, 0);
    EXPECT_EQ(out.rotation, Yaw(-10)) << "no turn: the newest rotation";
}

}  // namespace
