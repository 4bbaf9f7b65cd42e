/*
 * Runs the own machine's body states in space: boosting, drifting out of a boost, braking after an
 * edge move, turning on the spot and coasting. A state function works on Self() for one frame,
 * changes localVelocity, picks the motion of slot 0 and hands over with Install, which also sets
 * the phase back to 0. A boost ends in BfOwnSpaceMoveEnd and an edge move in BfOwnSpaceCoast; both
 * slow the machine down and then give it to BfOwnStand. The states share localVelocity, boostTime
 * and the motion now playing, which several of them read to decide what comes next.
 */
#include <algorithm>
#include <cmath>

#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/BfOwnSteps.h"
#include "client/player/BodyParameters.h"
#include "client/player/HumanInput.h"

using namespace bfown;

namespace {

constexpr std::int32_t kSpaceBody = 3;
// Spans the motion numbers of kBoostMotions below; widen it when a set gets a number outside 48 to
// 71.
constexpr std::int32_t kFirstBoostMotion = 48, kLastBoostMotion = 71;
constexpr std::int32_t kDriftForward = 104, kDriftBack = 112, kDriftRight = 120, kDriftLeft = 128;

// The order is the precedence when several move keys are held: front, back, right, left. A -1
// marks a motion the direction does not have, so the side boosts show no pitch.
constexpr std::array<BoostMotions, 4> kBoostMotions{{
    {Move_Front, 48, 52, 49, 51, 53, 54, {-1, -1}},
    {Move_Back, 55, 59, 56, 58, 60, 61, {-1, -1}},
    {Move_Right, 68, 69, 70, 71, -1, -1, {-1, -1}},
    {Move_Left, 62, 63, 64, 65, -1, -1, {-1, -1}},
}};

// ReadSpaceParams scales cruise and top by the body factor but leaves accel unscaled.
struct SpaceParams {
    float cruise, top, accel;
};

SpaceParams ReadSpaceParams() {
    const float factor = GetBodyParam(kSpaceBody);
    return {GetBodyCruiseSpeed(kSpaceBody) * factor, GetBodySpeedParam(kSpaceBody) * factor,
            GetBodyParamLimited(kSpaceBody)};
}

// The attitude motion and playback speed of the steer and roll actions; false when none is held. The
// roll keys go first.
bool AttitudeMotion(std::int32_t& motion, float& speed) {
    if (!AnyHeld(Steer_Left, Roll_Right)) return false;
    const tagQN_3DVECTOR s = Steering();
    // With both roll keys held and a nonzero s.y, left wins.
    if (s.y != 0.0f && (Held(Roll_Left) || Held(Roll_Right))) {
        motion = Held(Roll_Left) ? kRollLeft : kRollRight;
        speed = kSlowestPlayback;
    } else if (std::abs(s.x) > std::abs(s.z)) {
        const bool up = Held(Steer_Up);
        motion = up ? kPitchUp : kPitchDown;
        // The sign is turned so that steering the held way counts as positive: down with s.x =
        // -0.8 gives 0.8. The floor keeps a weak or opposite value from stopping or reversing the
        // motion.
        speed = std::max(kSlowestPlayback, up ? s.x : -s.x);
    } else {
        const bool right = Held(Steer_Right);
        motion = right ? kYawRight : kYawLeft;
        speed = std::max(kSlowestPlayback, right ? -s.z : s.z);
    }
    return true;
}

}  // namespace

void BfOwnSpaceMove() {
    PlayerObject& player = Self();
    const tagQN_3DVECTOR s = Steering();
    SetMovementCode(player, kMovementBoost);
    player.boostTime = std::min(player.boostTime + FrameTime(), kBoostLongest);
    const float endWeight = BoostEndWeight(player.boostTime);
    const BoostMotions* set = Held(Move_Dash) ? HeldBoostDirection(kBoostMotions) : nullptr;
    if (!set) {
        SetWeight(player, endWeight);
        Install(player, BfOwnSpaceMoveEnd);
        return;
    }
    const SpaceParams p = ReadSpaceParams();
    // A boost in another direction is still playing, so the change goes through a coast first.
    // When that starts, the velocity must stay as it is for the coast to brake.
    if (PlayingIn(player, kFirstBoostMotion, kLastBoostMotion) && !PlaysBoostMotionOf(player, *set) &&
        BfOwnTryCoast())
        return;
    const bool positive = set->action == Move_Front || set->action == Move_Right;
    const float sign = positive ? 1.0f : -1.0f;
    float& v = set->action == Move_Front || set->action == Move_Back ? player.localVelocity.y
                                                                     : player.localVelocity.x;
    // Worked in the direction's sense: u is the speed along it.
    float u = sign * v;
    // Below cruise the speed gains a whole cruise per frame, not an acceleration step. With cruise
    // 20, a standstill becomes 20 at once, while -30 runs through -10 and 10 before it reaches 20.
    if (u < p.cruise) u = std::min(u + p.cruise, p.cruise);
    if (Held(Accel))
        u = std::min(u + p.accel * FrameTime(), p.top);
    else if (u > p.cruise)
        u = std::max(u - p.accel * FrameTime(), p.cruise);
    v = sign * u;
    // The first frame of a direction starts its motion and counts boostTime from 0, so the end
    // weight measures this boost alone.
    if (!PlaysBoostMotionOf(player, *set)) {
        Request(player, set->start);
        player.boostTime = 0.0f;
        return;
    }
    const std::int32_t playing = Playing(player);
    if (playing == set->straight && BfOwnTrySpaceEdgeMove()) return;
    // The start motion is left to play out; steering picks the motion after it.
    if (playing != set->start) RequestIfNeeded(player, SteeredBoostMotion(*set, s));
}

void BfOwnSpaceMoveEnd() {
    PlayerObject& player = Self();
    if (Held(Move_Dash) && AnyMoveHeld()) {
        Install(player, BfOwnStand);
        return;
    }
    if (BfOwnTryEdgeMove()) return;
    const SpaceParams p = ReadSpaceParams();
    const float step = kDriftShare * p.accel * FrameTime();
    tagQN_3DVECTOR& v = player.localVelocity;
    // Chosen before the velocity is reduced, so the last drifting frame still shows the direction
    // it came from.
    std::int32_t motion = ByDominantDirection(v, kDriftForward, kDriftBack, kDriftRight, kDriftLeft);
    // The weaker horizontal axis waits: with x = 3, y = 5 and step 1, y falls to 2 before x begins
    // to shrink.
    MoveToward(DominantAxis(v).forwardAxis ? v.y : v.x, 0.0f, step);
    MoveToward(v.z, 0.0f, step);
    float speed = 1.0f;
    // Overwrites the drift motion and speed while steering or rolling, and leaves both alone
    // otherwise.
    AttitudeMotion(motion, speed);
    // The exact test against 0 works because MoveToward lands on its target.
    if (v.x != 0.0f || v.y != 0.0f || v.z != 0.0f) {
        SetSpeed(player, speed);
        RequestIfNeeded(player, motion);
        return;
    }
    // A roll, pitch or yaw motion is left running for the next state.
    if (!PlayingIn(player, kRollLeft, kYawRight)) RequestIfNeeded(player, kSpaceStand);
    Install(player, BfOwnStand);
}

void BfOwnSpaceEdgeMove() {
    PlayerObject& player = Self();
    if (PlayingAny(player, {kBrakeBack, kBrakeLeft, kBrakeRight})) Install(player, BfOwnSpaceCoast);
    DecayVectorTowardZero(player.localVelocity, ReadSpaceParams().accel * FrameTime(), 0);
    Consume(Steer_Left, Roll_Right);
}

void BfOwnSpaceSteer() {
    PlayerObject& player = Self();
    player.localVelocity = {};
    if (BfOwnTryWalk()) return;
    std::int32_t motion = kSpaceStand;
    float speed = 1.0f;
    if (!AttitudeMotion(motion, speed)) {
        RequestIfNeeded(player, kSpaceStand);
        Install(player, BfOwnStand);
        return;
    }
    SetSpeed(player, speed);
    RequestIfNeeded(player, motion);
}

void BfOwnSpaceCoast() {
    PlayerObject& player = Self();
    tagQN_3DVECTOR& v = player.localVelocity;
    DecayVectorTowardZero(v, kSpaceCoastRate * ReadSpaceParams().accel * FrameTime(), 1);
    switch (Phase(player)) {
        case kPhaseStart:
            Request(player, kDriftStart);
            SetPhase(player, kPhaseRun);
            break;
        case kPhaseRun: {
            if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f) {
                SetPhase(player, kPhaseEnd);
                break;
            }
            const Dominant d = DominantAxis(v);
            // The false makes a zero speed count as back, which agrees with the choice of own
            // below.
            const std::int32_t blend =
                ByDominantDirection(v, kBrakeForward, kBrakeBack, kBrakeRight, kBrakeLeft, false);
            const std::uint32_t own = d.forwardAxis ? (d.speed > 0.0f ? Move_Front : Move_Back)
                                                    : (d.speed > 0.0f ? Move_Right : Move_Left);
            // A second move key blocks the dash, so it starts only straight along the drift.
            bool alone = true;
            for (std::uint32_t action = Move_Front; action <= Move_Right; ++action)
                if (action != own && Held(action)) alone = false;
            if (alone && Held(own) && BfOwnTryDash()) break;
            const float cruise = GetBodyCruiseSpeed(kSpaceBody);
            // The brake pose fades with the speed: 10 at a cruise of 40 gives 0.25. A cruise of 0
            // takes full weight instead of dividing by it.
            Blend(player, blend, cruise != 0.0f ? std::min(1.0f, std::abs(d.speed) / cruise) : 1.0f);
            break;
        }
        case kPhaseEnd:
            RequestIfNeeded(player, kSpaceStand);
            Install(player, BfOwnStand);
            break;
        default:
            break;
    }
}
