// The own flying machine near the ground: standing, taxiing, lifting off, flying low, touching down,
// hovering, descending and settling. The ground states hand slot 4 to the landed move in a ground area;
// the hover states keep the machine level.
#include <algorithm>
#include <cstdint>

#include "client/machine/FlyerControl.h"
#include "client/machine/FlyerMotion.h"
#include "client/machine/FlyerSteps.h"
#include "client/model/ModelObject.h"
#include "client/model/objdata/ControlInput.h"
#include "client/player/BodyParameters.h"

using namespace flyer;

namespace {

// Bits of machineFlags. Without the first the landed idle ignores Move_Front and Move_Back;
// without the second Jump starts no lift-off and Move_Front no approach; without the third braking
// in low flight stops at 0 instead of going on backwards.
constexpr std::uint32_t kMayTaxi = 0x1, kMayLiftOff = 0x2, kMayBackUp = 0x8;
constexpr std::uint32_t kCruiseBit = 1u << 22;
constexpr float kGroundTaxiLimit = 2.0f;
constexpr float kLowFlightHoverSpeed = 50.0f, kTouchDownHeight = 3.0f;
constexpr float kClimbRate = 20.0f, kClimbLimit = 20.0f, kSinkRate = 10.0f, kSinkLimit = -10.0f;
constexpr float kSinkBrake = 20.0f;
constexpr float kCruiseBitSpeed = 60.0f;

bool Flag(const PlayerObject& player, std::uint32_t bit) { return (player.machineFlags & bit) != 0; }

// The ground states' slot 4: the landed move on the ground, the flight step in space.
void EndGroundFrame(PlayerObject& player) {
    // The landed move puts the flight step back into slot 4 when it runs, so a ground state has to
    // set this again every frame; otherwise the machine steers on the ground as in flight.
    player.SetControlRoutine(kLayer, 4, InGroundArea() ? FlyerOwnLandedMove : FlyerOwnFlightStep);
}

// The hover states keep the machine level and ignore the vertical cursor.
void EndHoverFrame(PlayerObject& player) {
    Level(player, FrameTime());
    DropPitchInput();
}

// value toward target at rateBelow while below it, at rateAbove while above it.
void ApproachFrom(float& value, float target, float rateBelow, float rateAbove) {
    Approach(value, target, value < target ? rateBelow : rateAbove);
}

// Works out the next taxi speed, negative meaning backwards. A key against the current motion
// brakes at 4 x p1 with no stop at 0: at p1 = 5 and dt = 0.1 a speed of -1 becomes 1, and the next
// frame continues from there.
float TaxiSpeed(float s) {
    const float p1 = GetBodyParamLimited(1), s1 = GetBodySpeedParam(1), u1 = GetBodyCruiseSpeed(1);
    const float w = LimitBodySpeed(1, kGroundTaxiLimit), dt = FrameTime();
    const bool front = Held(Move_Front), back = Held(Move_Back), accel = Held(Accel);
    if (front && !back) {
        if (s < 0.0f) return s + 4 * p1 * dt;
        if (!accel) {
            ApproachFrom(s, w, p1, 3 * p1);
            return s;
        }
        ApproachFrom(s, s1, p1, 3 * p1);
        return std::max(s, u1);
    }
    if (back && !front) {
        if (s > 0.0f) return s - 4 * p1 * dt;
        if (!accel) {
            // Backwards the two rates swap, because below the target now means too fast: with w =
            // 2 the target is -6, and a speed of -8 returns to it at 3 x p1, while -1 builds up at
            // p1.
            ApproachFrom(s, -3 * w, 3 * p1, p1);
            return s;
        }
        ApproachFrom(s, -s1 / 2, 3 * p1, p1);
        return std::min(s, -u1);
    }
    // With neither key or both held the machine brakes to exactly 0, the value the taxi state
    // compares against to go back to standing.
    Approach(s, 0.0f, 3 * p1);
    return s;
}

// The low flight's motion rules: flying on and braking (coasting is the cruise's rule).
std::int32_t FlyOnMotion(std::int32_t m, bool boost) {
    if (m == kLiftOffEnd || m == 1) return m;
    if (m == kApproach || m == kApproachLow) return Held(Jump) ? kLiftOffEnd : m;
    if (m == 2 || m == 35) return boost ? 35 : 2;
    return m == 32 || m == 33 ? 34 : 1;
}

std::int32_t BrakeMotion(const PlayerObject& player, std::int32_t m) {
    if (m == kLiftOffEnd || m == 32 || m == 33) return m;
    if (m == kApproach || m == kApproachLow) return kLiftOffEnd;
    return Flag(player, kMayBackUp) ? 32 : 0;
}

// The low flight's speed and motion of the frame.
std::int32_t LowFlightSpeed(PlayerObject& player, std::int32_t m) {
    const float p0 = GetBodyParamLimited(0), s0 = GetBodySpeedParam(0), t0 = GetBodyCruiseSpeed(0);
    const float dt = FrameTime();
    float& s = player.localVelocity.y;
    if (player.controlBits & kCruiseBit) {
        // Clearing the bit makes it a request for one frame, which goes before Jump, Accel and
        // Move_Back; it has to be set again for the speed to keep moving toward 60.
        player.controlBits &= ~kCruiseBit;
        Approach(s, kCruiseBitSpeed, p0 / 2);
        return FlyOnMotion(m, false);
    }
    if (Held(Jump) || m == kApproach || m == kApproachLow) {
        bool boost = false;
        if (Held(Accel)) {
            s += p0 * dt;
            // Backward speed first works its way up to 0, then jumps to the cruise speed: with p0
            // = 20, dt = 0.1, t0 = 30 and s0 = 100, -5 becomes -3, but -1 passes 0 and becomes 30.
            if (s >= 0.0f) s = std::max(s, t0);
            s = std::min(s, s0);
            boost = true;
        } else {
            Approach(s, s0 / 2, p0 / 2);
        }
        return FlyOnMotion(m, boost);
    }
    if (Held(Move_Back)) {
        // Braking is six times as strong as backing up, and backward speed ends at half of s0:
        // with p0 = 20, s0 = 100 and dt = 0.1, 40 becomes 34, and -49.5 is held at -50.
        s = std::max(s > 0.0f ? s - 3 * p0 * dt : s - p0 / 2 * dt, -s0 / 2);
        if (!Flag(player, kMayBackUp)) s = std::max(s, 0.0f);
        return BrakeMotion(player, m);
    }
    Approach(s, 0.0f, p0 / 2);
    return std::int32_t(SelectCoastMotion(std::uint32_t(m)));
}

// The hover and descent states brake the forward speed to 0 first.
void StopForward(PlayerObject& player) { Approach(player.localVelocity.y, 0.0f, 3 * GetBodyParamLimited(0)); }

// The way out of a hover or descent that has come to a vertical rest, besides the state's own exit.
void LeaveHoverWithJumpOrBack(PlayerObject& player) {
    if (Held(Jump) || Held(Move_Back)) Install(player, FlyerOwnHoverExit);
}

void SlowForHoverExit(PlayerObject& player) {
    player.localVelocity.y =
        std::max(0.0f, player.localVelocity.y - 3 * GetBodyParamLimited(0) * FrameTime());
    player.localVelocity.z = 0.0f;
}

}  // namespace

void FlyerOwnLandedIdle() {
    PlayerObject& player = Self();
    // The order is the priority when several keys are held: taxi, lift-off, hover start. The hover
    // start needs no machine flag.
    if (Flag(player, kMayTaxi) && (Held(Move_Front) || Held(Move_Back)))
        Install(player, FlyerOwnTaxi);
    else if (Flag(player, kMayLiftOff) && Held(Jump))
        Install(player, FlyerOwnLiftOff);
    else if (Held(Move_Up))
        Install(player, FlyerOwnHoverStart);
    EndGroundFrame(player);
}

void FlyerOwnTaxi() {
    PlayerObject& player = Self();
    if (Flag(player, kMayLiftOff) && Held(Jump))
        Install(player, FlyerOwnLiftOff);
    else if (Held(Move_Up))
        Install(player, FlyerOwnHoverStart);
    player.localVelocity.x = 0.0f;
    float& s = player.localVelocity.y;
    s = TaxiSpeed(s);
    if (s == 0.0f) {
        Play(player, kStand);
        // At speed 0 this comes after the choices above and replaces them; the idle state then
        // decides again from the keys in the next frame.
        Install(player, FlyerOwnLandedIdle);
    } else if (ModelObject* model = player.machineModel.get()) {
        if (s > 0.0f)
            TaxiMotion(player, kTaxi, s, model->GetForwardSlowSpeed());
        else
            TaxiMotion(player, kTaxiBack, -s, model->GetBackwardSlowSpeed());
    }
    EndGroundFrame(player);
}

void FlyerOwnLiftOff() {
    PlayerObject& player = Self();
    Play(player, kLiftOff);
    Install(player, FlyerOwnLiftOffClimb);
    Level(player, FrameTime());
    player.localVelocity.y = std::max(player.localVelocity.y, GetBodyCruiseSpeed(0));
    EndGroundFrame(player);
}

void FlyerOwnLiftOffClimb() {
    PlayerObject& player = Self();
    float& s = player.localVelocity.y;
    s = std::min(s + GetBodyParamLimited(0) * FrameTime(), GetBodySpeedParam(0));
    // No step here plays kLiftOffClimb; the state waits until slot 0 reports it, speeding up
    // meanwhile without any key.
    if (Playing(player) == kLiftOffClimb) {
        Play(player, kLiftOffEnd);
        Install(player, FlyerOwnLowFlight);
    }
    EndGroundFrame(player);
}

// Takes the motion in slot 0 as its phase: lift-off end, approach or free flight. It leaves slot 4
// alone, because the landed move set by the last ground state hands that slot back to the flight
// step when it runs.
void FlyerOwnLowFlight() {
    PlayerObject& player = Self();
    std::int32_t m = Playing(player);
    bool landing = false;
    if (m == kLiftOffEnd) {
        // The rest of the lift-off flies on as if Jump and Accel were held.
        player.localVelocity.z = 0.0f;
        if (ControlInput* input = FindControlInput()) {
            input->ClearUnlatchedActions();
            input->SetActionState(Jump, 1);
            input->SetActionState(Accel, 1);
        }
    } else if (m == kApproach || m == kApproachLow) {
        landing = true;
        if (player.heightAboveGround <= kTouchDownHeight) Install(player, FlyerOwnTouchDown);
    } else {
        player.localVelocity.z = 0.0f;
        // The approach is only noted in m here; PlayIfOther starts it below, and the levelling and
        // the height test wait until slot 0 reports it in a later frame. Hover and descent are
        // open only below 50, so at exactly 50 neither starts.
        if (Flag(player, kMayLiftOff) && Held(Move_Front))
            m = kApproach;
        else if (player.localVelocity.y < kLowFlightHoverSpeed && Held(Move_Up))
            Install(player, FlyerOwnHoverFromFlight);
        else if (player.localVelocity.y < kLowFlightHoverSpeed && Held(Move_Down))
            Install(player, FlyerOwnDescendFromFlight);
    }
    m = LowFlightSpeed(player, m);
    PlayIfOther(player, m);
    if (landing) {
        DropPitchInput();
        Level(player, FrameTime());
    }
}

void FlyerOwnTouchDown() {
    PlayerObject& player = Self();
    Play(player, kTouchDown);
    Install(player, FlyerOwnTouchDownWait);
    EndGroundFrame(player);
}

void FlyerOwnTouchDownWait() {
    PlayerObject& player = Self();
    // Touching down leaves the forward speed as it was, so taxiing follows to brake it; the idle
    // state does not change the speed.
    if (Playing(player) == kStand) Install(player, FlyerOwnTaxi);
    EndGroundFrame(player);
}

void FlyerOwnHoverStart() {
    PlayerObject& player = Self();
    Play(player, kHoverStart);
    Install(player, FlyerOwnHover);
    EndGroundFrame(player);
}

void FlyerOwnHover() {
    PlayerObject& player = Self();
    StopForward(player);
    float& up = player.localVelocity.z;
    const std::int32_t m = Playing(player);
    // Vertical speed stays 0 until the forward speed is exactly 0 and the entry motion is over.
    // kDescend counts as well, because hover and descent share kHoverEnter and the descent waits
    // for kDescend after it.
    if (player.localVelocity.y != 0.0f || (m != kHover && m != kDescend)) {
        up = 0.0f;
    } else if (Held(Move_Up)) {
        up = std::min(kClimbLimit, up + kClimbRate * FrameTime());
    } else {
        // Released, the climb brakes like the descent's sink; the exits wait for it to stop.
        up = std::max(up, 0.0f);
        Approach(up, 0.0f, kSinkBrake);
        if (up == 0.0f) {
            if (Held(Move_Down)) {
                Play(player, kDescend);
                Install(player, FlyerOwnDescend);
            } else {
                LeaveHoverWithJumpOrBack(player);
            }
        }
    }
    EndHoverFrame(player);
}

void FlyerOwnHoverFromFlight() {
    PlayerObject& player = Self();
    player.localVelocity.z = 0.0f;
    Play(player, kHoverEnter);
    Install(player, FlyerOwnHover);
    EndHoverFrame(player);
}

void FlyerOwnDescendFromFlight() {
    PlayerObject& player = Self();
    player.localVelocity.z = 0.0f;
    Play(player, kHoverEnter);
    Install(player, FlyerOwnDescend);
    EndHoverFrame(player);
}

void FlyerOwnDescend() {
    PlayerObject& player = Self();
    StopForward(player);
    float& up = player.localVelocity.z;
    if (player.localVelocity.y != 0.0f || Playing(player) != kDescend) {
        up = 0.0f;
    } else if (Held(Move_Down)) {
        up = std::max(kSinkLimit, up - kSinkRate * FrameTime());
        // The height counts only while Move_Down is held; released near the ground, the machine
        // brakes its sink and stays in the air.
        if (player.heightAboveGround <= kTouchDownHeight) {
            Play(player, kSettle);
            Install(player, FlyerOwnSettleWait);
        }
    } else {
        Approach(up, 0.0f, kSinkBrake);
        if (up == 0.0f) {
            if (Held(Move_Up)) {
                Play(player, kHover);
                Install(player, FlyerOwnHover);
            } else {
                LeaveHoverWithJumpOrBack(player);
            }
        }
    }
    EndHoverFrame(player);
}

void FlyerOwnSettleWait() {
    PlayerObject& player = Self();
    // Idle can follow directly, unlike after a touch-down, since the descent settles only with the
    // forward speed at 0.
    if (Playing(player) == kStand) Install(player, FlyerOwnLandedIdle);
    EndGroundFrame(player);
}

void FlyerOwnHoverExit() {
    PlayerObject& player = Self();
    SlowForHoverExit(player);
    Play(player, kHoverExit);
    Install(player, FlyerOwnHoverExitWait);
    EndHoverFrame(player);
}

void FlyerOwnHoverExitWait() {
    PlayerObject& player = Self();
    // The slowing begun in the state before goes on while the exit motion plays, until slot 0
    // reaches motion 0.
    SlowForHoverExit(player);
    if (Playing(player) == 0) Install(player, FlyerOwnLowFlight);
    EndHoverFrame(player);
}
