/*
 * Runs three ground states: turning on the spot, sliding to a stop and dashing. They change
 * localVelocity and choose the motions to match, and hand over by installing another state.
 * Turning and coasting end in BfOwnStand or a walk, while a dash ends in BfOwnFall, which lands
 * the machine if it is already low enough. Coasting also looks for a jump or fall before it does
 * anything else.
 */
#include <algorithm>
#include <cmath>

#include "client/machine/BfControl.h"
#include "client/machine/BfMotions.h"
#include "client/machine/BfOwnSteps.h"
#include "client/model/ModelObject.h"
#include "client/player/BodyParameters.h"
#include "client/player/HumanInput.h"
#include "client/player/MachineDust.h"

using namespace bfown;

namespace {

constexpr std::int32_t kDashBody = 0;
constexpr std::int32_t kSlideForward = 96, kSlideBack = 97, kSlideLeft = 98, kSlideRight = 99;

// The two side rows carry -1 where the front and back rows have further motions.
constexpr std::array<BoostMotions, 4> kDashMotions{{
    {Move_Front, 48, 54, 49, 51, 53, 54, {50, 52}},
    {Move_Back, 55, 61, 56, 58, 60, 61, {57, 59}},
    {Move_Right, 68, 69, 70, 71, -1, -1, {-1, -1}},
    {Move_Left, 62, 63, 64, 65, -1, -1, {-1, -1}},
}};

// A sign of the direction: + forward and right, - back and left.
float DirectionSign(const BoostMotions& set) {
    return set.action == Move_Front || set.action == Move_Right ? 1.0f : -1.0f;
}

}  // namespace

void BfOwnGroundSteer() {
    PlayerObject& player = Self();
    player.localVelocity.x = player.localVelocity.y = 0.0f;
    if (BfOwnTryWalk() || BfOwnTryStance()) return;
    if (!Held(Steer_Left) && !Held(Steer_Right)) {
        RequestIfNeeded(player, kGroundStand);
        Install(player, BfOwnStand);
        return;
    }
    const float z = Steering().z;
    // A driving machine keeps kDriveForward and blends the turn over it, with the steering as
    // weight: z of -0.4 gives 0.4, and -1.5 is cut to 1. Others play a turning motion whose speed
    // follows the steering. Right wins if both are held.
    if (HasFlag(player, kDrive) && !HasFlag(player, kGlide)) {
        RequestIfNeeded(player, kDriveForward);
        if (Held(Steer_Right))
            Blend(player, kTurnBlendRight, std::min(1.0f, -z));
        else
            Blend(player, kTurnBlendLeft, std::min(1.0f, z));
    } else if (Held(Steer_Right)) {
        SetSpeed(player, std::max(kSlowestPlayback, -z));
        RequestIfNeeded(player, kTurnRight);
    } else {
        SetSpeed(player, std::max(kSlowestPlayback, z));
        RequestIfNeeded(player, kTurnLeft);
    }
}

void BfOwnGroundCoast() {
    PlayerObject& player = Self();
    if (BfOwnTryJumpOrFall(0)) return;
    tagQN_3DVECTOR& v = player.localVelocity;
    DecayVectorTowardZero(v, kSlideDecay * FrameTime(), 0);
    if (Phase(player) == kPhaseStart) {
        RequestIfNeeded(player, kGroundStand);
        SetPhase(player, kPhaseRun);
    }
    // A separate if, so the first call goes on from the start phase to the slide at once. The end
    // phase is acted on in the next call.
    if (Phase(player) == kPhaseRun) {
        if (v.x == 0.0f && v.y == 0.0f) {
            SetPhase(player, kPhaseEnd);
        } else {
            const Dominant d = DominantAxis(v);
            std::uint32_t own = 0, opposite = 0, crossA = Move_Left, crossB = Move_Right;
            if (d.forwardAxis) {
                own = d.speed > 0.0f ? Move_Front : Move_Back;
                opposite = d.speed > 0.0f ? Move_Back : Move_Front;
            } else {
                own = d.speed > 0.0f ? Move_Right : Move_Left;
                opposite = d.speed > 0.0f ? Move_Left : Move_Right;
                crossA = Move_Front, crossB = Move_Back;
            }
            // Walking resumes only when the key along the slide is the sole direction held. If
            // BfOwnTryWalk refuses, as for a side slide without kSideMove, the slide blend goes
            // on.
            const bool resumes = Held(own) && !Held(opposite) && !Held(crossA) && !Held(crossB);
            if (!resumes || BfOwnTryWalk() == 0)
                Blend(player,
                      ByDominantDirection(v, kSlideForward, kSlideBack, kSlideRight, kSlideLeft, false),
                      std::min(1.0f, std::abs(d.speed) / kSlideFullWeight));
        }
    } else if (Phase(player) == kPhaseEnd) {
        Install(player, BfOwnStand);
    }
    EmitMachineDust(&player);
}

void BfOwnGroundDash() {
    PlayerObject& player = Self();
    const tagQN_3DVECTOR s = Steering();
    SetMovementCode(player, kMovementBoost);
    player.boostTime = std::min(player.boostTime + FrameTime(), kBoostLongest);
    // Taken before boostTime can be reset below, so it reflects the whole dash so far.
    const float endWeight = BoostEndWeight(player.boostTime);
    tagQN_3DVECTOR& v = player.localVelocity;
    v.z = 0.0f;
    const BoostMotions* set = Held(Move_Dash) ? HeldBoostDirection(kDashMotions) : nullptr;
    if (!set) {
        SetWeight(player, endWeight);
        Install(player, BfOwnFall);
        return;
    }
    const float t0 = GetBodyCruiseSpeed(kDashBody), s0 = GetBodySpeedParam(kDashBody);
    const float a0 = GetBodyParamLimited(kDashBody);
    const std::int32_t playing = Playing(player);
    // A new direction starts its own motion and counts the boost time from zero. The start motion
    // and the first passing motion are left to finish before steering picks a variant.
    if (!PlaysBoostMotionOf(player, *set)) {
        Request(player, set->start);
        player.boostTime = 0.0f;
    } else if (playing != set->start && playing != set->passing[0]) {
        RequestIfNeeded(player, SteeredBoostMotion(*set, s));
    }
    const float sign = DirectionSign(*set);
    const bool forwardAxis = set->action == Move_Front || set->action == Move_Back;
    float& speed = forwardAxis ? v.y : v.x;
    // Lifts the speed along the dash towards t0 at once. With t0 of 10, dashing back at -4 gives
    // -10, while drifting forward at 3 gives only -7 on this call. Speeds already above t0 are
    // left to the gradual approach to s0.
    if (sign * speed <= t0) speed = sign * std::min(sign * speed + t0, t0);
    MoveToward(speed, sign * s0, a0 * FrameTime());
    (forwardAxis ? v.x : v.y) = 0.0f;
}
