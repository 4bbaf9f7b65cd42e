/*
 * Works out where a player stands, faces and moves, from its poses and the ground below it. The
 * ground queries start at the body point of the model and ask the collision world. The angle
 * helpers build on WrapAngle, which keeps differences of pitch and yaw within half a turn.
 * FollowSplinePath reads the player's last two server poses and its progress between them, and
 * uses HermiteInterpolate for the curved case. Nothing here changes the player; results go to the
 * return value or to out.
 */
#include "client/player/MotionGeometry.h"

#include <cmath>
#include <limits>

#include "client/core/GameState.h"
#include "client/player/PlayerCollisionJobs.h"
#include "client/player/PlayerObject.h"
#include "client/world/coords/CollisionQueries.h"

float GetGroundHeightUnderPlayer(const PlayerObject& player) {
    const tagQN_3DVECTOR body = GetModelGroundPoint(player);
    float height = body.z;
    return FindGroundHeightRaised(height, body.x, body.y) ? height : body.z;
}

float GetHeightAboveGround(const PlayerObject& player) {
    constexpr float kFar = std::numeric_limits<float>::max();
    const GameState* state = FindGameState();
    const tagQN_3DVECTOR feet = GetModelGroundPoint(player);
    // The variable goes in as the height the search starts from and comes back as the ground's
    // height.
    float ground = feet.z;
    if (!state || !state->IsGroundArea() || !FindGroundHeightRaised(ground, feet.x, feet.y)) return kFar;
    return feet.z - ground;
}

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;
constexpr float kHalfPi = 1.57079633f;

float Dot(const tagQN_3DVECTOR& a, const tagQN_3DVECTOR& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float Pitch(const tagQN_3DVECTOR& v) { return std::atan2(v.z, std::sqrt(v.x * v.x + v.y * v.y)); }
// Zero along +y and growing toward -x: the direction (-1, 0, 0) gives atan2(1, 0), a quarter turn.
float Yaw(const tagQN_3DVECTOR& v) { return std::atan2(-v.x, v.y); }

}  // namespace

int ClassifyTargetDirection(const PlayerObject& player) {
    tagQN_3DVECTOR d = player.serverPose.translation - player.pose.translation;
    d = d * frsqrt(Dot(d, d));
    tagQN_3DVECTOR forward = player.pose.rotation.Rotate({0.0f, 1.0f, 0.0f});
    // Flattened but not normalised again, since only the sign of its dot product is used below.
    forward.z = 0.0f;
    const tagQN_3DVECTOR side = player.pose.rotation.Rotate({1.0f, 0.0f, 0.0f});
    // The cosine of the angle to the side axis, so beyond 0.5 means within 60 degrees of that
    // axis. The sides are tested first; ahead and behind share what remains.
    const float k = Dot(d, side);
    if (k < -0.5f) return 8;
    if (k > 0.5f) return 4;
    return Dot(d, forward) >= 0.0f ? 1 : 2;
}

tagQN_QUATERNION ShortWayLerp(const tagQN_QUATERNION& from, const tagQN_QUATERNION& to, float t) {
    const tagQN_QUATERNION near = from.Dot(to) < 0.0f ? tagQN_QUATERNION{-to.x, -to.y, -to.z, -to.w} : to;
    tagQN_QUATERNION result;
    return result.Lerp(from, near, t);
}

float WrapAngle(float angle) {
    if (!std::isfinite(angle)) return 0.0f;
    if (angle >= -kPi && angle <= kPi) return angle;
    // In one step, also for angles whose float spacing is wider than a turn (stepping by turns would never
    // get there). No float outside [-pi, pi] is an odd number of half turns, so no tie is left to break.
    return static_cast<float>(std::remainder(double{angle}, double{kTwoPi}));
}

tagQN_3DVECTOR& ComputeAimAngles(tagQN_3DVECTOR& out, const tagQN_3DVECTOR& from, const tagQN_3DVECTOR& to) {
    out = {WrapAngle(Pitch(to) - Pitch(from)), 0.0f, WrapAngle(Yaw(to) - Yaw(from))};
    // Past a quarter turn the aim goes over the top. A pitch of 0.2 with a yaw of 3.0 becomes yaw
    // 3.0 + pi, wrapped to about -0.14, and pitch pi - 0.2, about 2.94; a pitch of -0.2 would give
    // about -2.94.
    if (out.z >= -kHalfPi && out.z <= kHalfPi) return out;
    out.z = WrapAngle(kPi + out.z);
    out.x = out.x >= 0.0f ? WrapAngle(kPi - out.x) : WrapAngle(-kPi - out.x);
    return out;
}

tagQN_3DVECTOR& HermiteInterpolate(tagQN_3DVECTOR& out, float t, float tension, const tagQN_3DVECTOR& p0,
                                   const tagQN_3DVECTOR& t0, const tagQN_3DVECTOR& p1,
                                   const tagQN_3DVECTOR& t1) {
    if (t == 0.0f) return out = p0;
    if (t == 1.0f) return out = p1;
    const float c = 1.0f - tension;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float h01 = 3.0f * t2 - 2.0f * t3;
    const float h10 = t3 - 2.0f * t2 + t;
    const float h11 = t3 - t2;
    // T0 and T1 are points, not vectors, hence the subtractions. At t = 0.5 both ends weigh 0.5
    // and the tangents 0.125 and -0.125, each times c.
    out = p0 * h00 + p1 * h01 + (t0 - p0) * (h10 * c) + (t1 - p1) * (h11 * c);
    return out;
}

tagQN_3DQST& FollowSplinePath(tagQN_3DQST& out, const PlayerObject& player, int reverse) {
    // Makes the tangent factor 1 - (-2) = 3, so each tangent pulls with three times the pose's
    // speed.
    constexpr float kTension = -2.0f;
    out = tagQN_3DQST{};
    const tagQN_3DVECTOR& move = player.serverDelta.translation;
    const tagQN_3DVECTOR& lv = player.serverLocalVelocity;
    const float progress = player.interpProgress;
    if (move.x == 0.0f && move.y == 0.0f && move.z == 0.0f) {
        out.translation = player.serverPose.translation;
    } else if (std::sqrt(Dot(move, move)) >= 1.0f &&
               std::sqrt(lv.x * lv.x + lv.y * lv.y) >= std::fabs(lv.z)) {
        float a = player.speed, b = player.prevSpeed;
        // Negated speeds put the tangent points behind the poses, so the curve leaves and arrives
        // backward.
        if (reverse && lv.y < 0.0f) a = -a, b = -b;
        const tagQN_3DVECTOR& p0 = player.prevServerPose.translation;
        const tagQN_3DVECTOR& p1 = player.serverPose.translation;
        const tagQN_3DVECTOR t0 = p0 + player.prevServerPose.rotation.Rotate({0.0f, b, 0.0f});
        const tagQN_3DVECTOR t1 = p1 + player.serverPose.rotation.Rotate({0.0f, a, 0.0f});
        HermiteInterpolate(out.translation, progress, kTension, p0, t0, p1, t1);
    } else {
        out.translation = player.prevServerPose.translation + move * progress;
    }
    if (player.serverDelta.rotation == tagQN_QUATERNION{}) {
        out.rotation = player.serverPose.rotation;
    } else {
        tagQN_QUATERNION step;
        step.Slerp(player.serverDelta.rotation, progress, 1.0f);
        // The partial turn goes on the right of the previous rotation; quaternion products do not
        // commute, so the order matters.
        out.rotation = player.prevServerPose.rotation * step;
    }
    return out;
}
