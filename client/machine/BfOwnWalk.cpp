/*
 * Moves the own machine on the ground, one frame per call, by changing player.localVelocity (y
 * forward, x to the right) and choosing a motion that fits the new speed. BfOwnWalk offers the
 * frame to jumping or falling, dashing and edge moves first; if none takes it, the glide step or
 * the walk step runs, and the walk step passes sideways movement on to the side step. Each step
 * sets the speed, then the motion, and moves last through WalkingTurnAndMoveThisFrame. A reversal
 * at too high a speed installs BfOwnGroundCoast instead, and the step returns at once. At speed
 * zero the steps install BfOwnStand.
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

constexpr std::int32_t kWalkingBody = 1;

// The speed rules of one axis: the actions that drive it up and down, the top speed Accel drives toward,
// and the walking reference speed of each direction.
struct AxisRule {
    std::uint32_t up, down;
    float top, upWalk, downWalk;
};

// S is the speed Accel drives toward, A the change of speed per second that the steps multiply by
// 2 or 3 for slowing and reversing, R the least speed while Accel is held.
struct WalkParams {
    float S, A, R;
};

WalkParams ReadWalkParams(float walkReference) {
    WalkParams p{GetBodySpeedParam(kWalkingBody), GetBodyParamLimited(kWalkingBody),
                 GetBodyCruiseSpeed(kWalkingBody)};
    // Without a walking reference, as when no model is loaded, the top and the least speed are
    // both zero, so Accel cannot get a standing machine moving.
    if (walkReference == 0.0f) p.S = p.R = 0.0f;
    return p;
}

// One frame of the speed on the axis; false when the overspeed check installed the slide.
bool StepAxisSpeed(float& v, const AxisRule& rule, const WalkParams& p, float dt) {
    // Opposite keys held together cancel out: neither direction counts, and the speed runs down as
    // if both were released.
    const bool up = Held(rule.up) && !Held(rule.down);
    const bool down = Held(rule.down) && !Held(rule.up);
    const bool accel = Held(Accel);
    if (up) {
        // Reversing brakes at three times A and stops at exactly zero once the speed falls below
        // the walking reference. With downWalk 10, A 20 and a frame of 0.1 s, -12 becomes -6,
        // which is above -10, so v is 0; the next frame starts upward.
        if (v < 0.0f) {
            if (BfOwnTryOverspeedCoast()) return false;
            v += 3.0f * p.A * dt;
            if (v > -rule.downWalk) v = 0.0f;
        } else if (accel) {
            // Above the top, for instance after the limit has dropped, the speed comes down at
            // twice A instead of being cut in one frame.
            if (v > rule.top)
                v -= 2.0f * p.A * dt;
            else
                v = std::min(v + p.A * dt, rule.top);
            // Accel from a standstill starts at R at once rather than climbing from zero.
            v = std::max(v, p.R);
        } else {
            // Without Accel a faster machine slows to the limited walking speed, and a standing
            // one takes that speed in its first frame.
            v -= 2.0f * p.A * dt;
            v = std::max(v, LimitBodySpeed(kWalkingBody, rule.upWalk));
        }
    } else if (down) {
        if (v > 0.0f) {
            if (BfOwnTryOverspeedCoast()) return false;
            v -= 3.0f * p.A * dt;
            if (v < rule.upWalk) v = 0.0f;
        } else if (accel) {
            if (v < -rule.top)
                v += 2.0f * p.A * dt;
            else
                v = std::max(v - p.A * dt, -rule.top);
            v = std::min(v, -p.R);
        } else {
            v += 2.0f * p.A * dt;
            v = std::min(v, -LimitBodySpeed(kWalkingBody, rule.downWalk));
        }
    } else if (v > 0.0f) {
        // With no direction held the speed falls until it is below the walking reference, then
        // snaps to exactly zero. The callers compare with 0.0f to install the stand, so this exact
        // value matters.
        v -= 2.0f * p.A * dt;
        if (v < rule.upWalk) v = 0.0f;
    } else if (v < 0.0f) {
        v += 2.0f * p.A * dt;
        if (v > -rule.downWalk) v = 0.0f;
    }
    return true;
}

bool KeepsPhase(const PlayerObject& player) {
    return std::ranges::find(kGaitMotions, Playing(player)) != kGaitMotions.end();
}

// A motion that is already playing is not requested again. The last argument is 1 when the change
// is from one of kGaitMotions, 0 from anything else.
void RequestGait(PlayerObject& player, std::int32_t motion) {
    if (Playing(player) != motion) Request(player, motion, KeepsPhase(player) ? 1 : 0);
}

// The slow motion below its reference, the slow one blended into the fast one between the references (a
// range that is empty when they are equal), the fast one above; a division by a zero reference is skipped.
void PlayGait(PlayerObject& player, float speed, float walk, float run, std::int32_t slow,
              std::int32_t fast) {
    if (speed < walk) {
        RequestGait(player, slow);
        if (walk != 0.0f) SetSpeed(player, speed / walk);
    } else if (speed < run) {
        RequestGait(player, slow);
        // With walk 10, run 30 and speed 15 the fast motion gets the weight (15 - 10) / 20 = 0.25.
        Blend(player, fast, (speed - walk) / (run - walk));
    } else {
        RequestGait(player, fast);
        if (run != 0.0f) SetSpeed(player, speed / run);
    }
}

void StandFromWalk(PlayerObject& player) {
    Request(player, kGroundStand);
    Install(player, BfOwnStand);
}

// The blend weight follows the z part of the steering, capped at kDriveBlendWeight; its sign is
// turned for the right side. Right wins when both keys are held.
void DriveTurnBlend(PlayerObject& player) {
    const tagQN_3DVECTOR s = Steering();
    if (Held(Steer_Right))
        Blend(player, kTurnBlendRight, std::min(kDriveBlendWeight, -s.z));
    else if (Held(Steer_Left))
        Blend(player, kTurnBlendLeft, std::min(kDriveBlendWeight, s.z));
}

}  // namespace

void BfOwnWalk() {
    PlayerObject& player = Self();
    if (BfOwnTryJumpOrFall(0) || BfOwnTryDash()) return;
    if (AnyEdgeHeld()) {
        // Which edge check runs depends on the motion: during one of the four walking motions
        // BfOwnTryEdgeMove, otherwise BfOwnTryWalkEdgeMove.
        const bool inStep = PlayingAny(player, {kWalkRight, kWalkLeft, kWalkForward, kWalkBack});
        if (inStep ? BfOwnTryEdgeMove() : BfOwnTryWalkEdgeMove()) return;
    }
    if (HasFlag(player, kGlide))
        BfOwnGlideStep();
    else
        BfOwnWalkStep();
}

void BfOwnWalkStep() {
    PlayerObject& player = Self();
    tagQN_3DVECTOR& v = player.localVelocity;
    const bool sideInput = (Held(Move_Left) || Held(Move_Right)) && !Held(Move_Front) && !Held(Move_Back);
    // A machine still moving sideways stays in the side step even after the player has switched to
    // forward or back, until v.x has run down to zero. Only then does the forward axis get
    // control.
    if (HasFlag(player, kSideMove) && (v.x != 0.0f || sideInput)) {
        BfOwnSideStep();
        return;
    }
    v.x = 0.0f;
    const ModelObject* model = player.machineModel.get();
    const float wf = model ? model->GetForwardSlowSpeed() : 0.0f,
                rf = model ? model->GetForwardFastSpeed() : 0.0f;
    const float wb = model ? model->GetBackwardSlowSpeed() : 0.0f,
                rb = model ? model->GetBackwardFastSpeed() : 0.0f;
    const WalkParams p = ReadWalkParams(wf);
    const AxisRule rule{Move_Front, Move_Back, p.S, wf, wb};
    // On false the slide is already installed, so no gait may be requested and no movement made
    // here.
    if (!StepAxisSpeed(v.y, rule, p, FrameTime())) return;
    const bool drive = HasFlag(player, kDrive);
    if (v.y == 0.0f)
        StandFromWalk(player);
    else if (v.y > 0.0f && drive)
        RequestGait(player, kDriveForward);
    else if (v.y > 0.0f)
        PlayGait(player, v.y, wf, rf, kWalkForward, kRunForward);
    else if (drive)
        RequestGait(player, kDriveBack);
    else
        PlayGait(player, -v.y, wb, rb, kWalkBack, kRunBack);
    if (drive) {
        DriveTurnBlend(player);
        if (v.x != 0.0f || v.y != 0.0f) EmitMachineDust(&player);
    }
    WalkingTurnAndMoveThisFrame(player);
}

void BfOwnSideStep() {
    PlayerObject& player = Self();
    tagQN_3DVECTOR& v = player.localVelocity;
    const bool frontOrBack = Held(Move_Front) || Held(Move_Back);
    const bool leftOrRight = Held(Move_Left) || Held(Move_Right);
    // The side step moves on x alone, so leftover forward speed is dropped, unless it is high
    // enough for the slide to take over.
    if (v.y != 0.0f) {
        if (BfOwnTryOverspeedCoast()) return;
        v.y = 0.0f;
    } else if (frontOrBack && !leftOrRight && BfOwnTryOverspeedCoast()) {
        return;
    }
    const ModelObject* model = player.machineModel.get();
    const float ws = model ? model->GetSideSlowSpeed() : 0.0f, rs = model ? model->GetSideFastSpeed() : 0.0f;
    const float wf = model ? model->GetForwardSlowSpeed() : 0.0f;
    // The forward reference, not the side one, decides here whether the speeds are zeroed.
    const WalkParams p = ReadWalkParams(wf);
    const AxisRule rule{Move_Right, Move_Left, kSideSpeedShare * p.S, ws, ws};
    if (!StepAxisSpeed(v.x, rule, p, FrameTime())) return;
    const bool drive = HasFlag(player, kDrive);
    if (v.x == 0.0f && v.y == 0.0f) {
        StandFromWalk(player);
    } else if (drive) {
        RequestGait(player, v.x > 0.0f ? kTurnBlendRight : kTurnBlendLeft);
        EmitMachineDust(&player);
    } else if (v.x > 0.0f) {
        PlayGait(player, v.x, ws, rs, kWalkRight, kRunRight);
    } else {
        PlayGait(player, -v.x, ws, rs, kWalkLeft, kRunLeft);
    }
    WalkingTurnAndMoveThisFrame(player);
}

// Gliding uses the forward axis alone. Unlike StepAxisSpeed it has no snap to zero at the walking
// reference, so a reversal simply passes through zero and the next frame continues in the other
// branch.
void BfOwnGlideStep() {
    PlayerObject& player = Self();
    tagQN_3DVECTOR& v = player.localVelocity;
    v.x = 0.0f;
    const ModelObject* model = player.machineModel.get();
    const float wf = model ? model->GetForwardSlowSpeed() : 0.0f,
                wb = model ? model->GetBackwardSlowSpeed() : 0.0f;
    const WalkParams p = ReadWalkParams(wf);
    const float dt = FrameTime();
    const bool front = Held(Move_Front) && !Held(Move_Back), back = Held(Move_Back) && !Held(Move_Front);
    float& f = v.y;
    if (front) {
        if (f < 0.0f) {
            if (BfOwnTryOverspeedCoast()) return;
            f += 3.0f * p.A * dt;
        } else if (Held(Accel)) {
            if (f > p.S)
                f -= 2.0f * p.A * dt;
            else
                f = std::min(f + p.A * dt, p.S);
            f = std::max(f, p.R);
        } else if (f > kGlideCruise) {
            f = std::max(f - 2.0f * p.A * dt, kGlideCruise);
        } else {
            f = std::min(f + p.A * dt, kGlideCruise);
        }
        EmitMachineDust(&player);
    } else if (back) {
        const float top = kGlideBackShare * p.S;
        if (f > 0.0f) {
            if (BfOwnTryOverspeedCoast()) return;
            f -= 3.0f * p.A * dt;
        } else if (Held(Accel)) {
            if (f < -top)
                f += 2.0f * p.A * dt;
            else
                f = std::max(f - p.A * dt, -top);
            f = std::min(f, -p.R);
        } else if (f < -kGlideCruise) {
            f = std::min(f + 2.0f * p.A * dt, -kGlideCruise);
        } else {
            f = std::max(f - p.A * dt, -kGlideCruise);
        }
        EmitMachineDust(&player);
    } else {
        MoveToward(f, 0.0f, 2.0f * p.A * dt);
    }
    // Read before any request below, since it tells whether the glide is already in one of the two
    // drive motions.
    const bool keep = PlayingAny(player, {kDriveForward, kDriveBack});
    if (f == 0.0f) {
        StandFromWalk(player);
    } else if (f > 0.0f) {
        if (Playing(player) != kDriveForward) Request(player, kDriveForward, keep ? 1 : 0);
        if (wf != 0.0f) SetSpeed(player, f / wf);
    } else {
        if (Playing(player) != kDriveBack) Request(player, kDriveBack, keep ? 1 : 0);
        if (wb != 0.0f) SetSpeed(player, -f / wb);
    }
    WalkingTurnAndMoveThisFrame(player);
}

int BfOwnTryOverspeedCoast() {
    PlayerObject& player = Self();
    const float limit = HasFlag(player, kGlide) ? kGlideOverspeedLimit : kOverspeedLimit;
    const tagQN_3DVECTOR& v = player.localVelocity;
    // Both axes are tested on their own, not the length of the vector, and a speed exactly at the
    // limit still counts as allowed. After a 1 the callers return without changing the speed
    // further.
    if (std::abs(v.y) <= limit && std::abs(v.x) <= limit) return 0;
    Install(player, BfOwnGroundCoast);
    return 1;
}

void BfOwnWalkBrake() {
    PlayerObject& player = Self();
    const float step = GetBodyParamLimited(kWalkingBody) * FrameTime();
    MoveToward(player.localVelocity.y, 0.0f, step);
    MoveToward(player.localVelocity.x, 0.0f, step);
    // The handover waits for the stand motion to be playing, not for the speed to reach zero;
    // BfOwnGroundCoast takes whatever speed is left.
    if (Playing(player) == kGroundStand) Install(player, BfOwnGroundCoast);
    Consume(Steer_Left, Roll_Right);
}
