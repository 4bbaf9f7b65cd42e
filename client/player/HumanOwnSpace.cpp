// The own player's human form in space areas: rotating with the steering input, the thruster dash in the
// body's four directions with its curving variants, the about-turn during a dash, the drift after it and
// the brake to a stop.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "client/player/BodyParameters.h"
#include "client/player/HumanControl.h"
#include "client/player/HumanFormSteps.h"
#include "client/player/HumanInput.h"

using namespace humanform;

namespace {

constexpr std::int32_t kSpaceStand = 0, kBrakeBase = 1;
constexpr std::int32_t kFirstDash = 48, kLastDash = 71;
constexpr std::int32_t kFrontDash = 48, kBackDash = 55, kLeftDash = 62, kRightDash = 68;
constexpr std::int32_t kBackBrake = 75;
constexpr BrakeBlends kSpaceBrakeBlends{74, 75, 76, 77};
constexpr float kMinTurnSpeed = 0.3f;
constexpr float kSteerThreshold = 0.3f;
constexpr float kBoostLimit = 5.0f;
constexpr float kDriftRate = 0.3f, kBrakeRate = 3.0f;
constexpr std::uint8_t kMoveBits = 7, kDashFrame = 2;

struct Choice {
    std::int32_t motion;
    float speed;
};

// The rotation motion of the steering input and its playback speed.
Choice SteerChoice() {
    const tagQN_3DVECTOR s = Steering();
    if (std::abs(s.y) > 0.0f) return {Held(Roll_Left) ? 7 : 8, kMinTurnSpeed};
    if (std::abs(s.x) > std::abs(s.z))
        return Held(Steer_Up) ? Choice{9, std::max(kMinTurnSpeed, s.x)}
                              : Choice{10, std::max(kMinTurnSpeed, -s.x)};
    return Held(Steer_Right) ? Choice{12, std::max(kMinTurnSpeed, -s.z)}
                             : Choice{11, std::max(kMinTurnSpeed, s.z)};
}

bool AnyMoveHeld() { return Held(Move_Front) || Held(Move_Back) || Held(Move_Left) || Held(Move_Right); }

// The 0-to-1 ramp of a long dash: 0 for 2 seconds, up to 1 over the third.
float BoostRamp(float boostTime) { return std::clamp(boostTime - 2.0f, 0.0f, 1.0f); }

// The velocity along the dash: the kick, then the acceleration up to the top speed with Accel, or back
// down to the kick without it. sign is +1 along the axis, -1 against it.
void DashSpeed(float& v, float sign, float kick, float step, float top) {
    float along = v * sign;
    if (along < kick) along += kick;
    if (Held(Accel))
        along = std::min(along + step, top);
    else if (along > kick)
        along = std::max(along - step, kick);
    v = along * sign;
}

// A dash group: its first motion a and the motions a + n it steers between.
struct DashGroup {
    std::int32_t first;
    std::int32_t last;      // a+6 forward and backward, a+3 sideways
    std::int32_t straight;  // where the about-turn may start
    bool (*steering)(std::int32_t motion);
    std::int32_t (*target)(std::int32_t first);
};

bool SteersFrontBack(std::int32_t offset) { return offset == 1 || offset >= 3; }
bool SteersSideways(std::int32_t offset) { return offset >= 1 && offset <= 3; }
std::int32_t FrontBackTarget(std::int32_t a) {
    const tagQN_3DVECTOR s = Steering();
    if (Held(Steer_Left) && s.z > kSteerThreshold) return a + 1;
    if (Held(Steer_Right) && s.z < -kSteerThreshold) return a + 3;
    if (Held(Steer_Up) && s.x > kSteerThreshold) return a + 5;
    if (Held(Steer_Down) && s.x < -kSteerThreshold) return a + 6;
    return a + 4;
}
std::int32_t SidewaysTarget(std::int32_t a) {
    const tagQN_3DVECTOR s = Steering();
    if (Held(Steer_Left) && s.z > kSteerThreshold) return a + 2;
    if (Held(Steer_Right) && s.z < -kSteerThreshold) return a + 3;
    return a + 1;
}

// One dash frame in the group along the velocity component.
void Dash(PlayerObject& player, const DashGroup& group, float& velocity, float sign) {
    const std::int32_t a = group.first;
    const std::int32_t motion = Playing(player);
    const bool inGroup = motion >= a && motion <= group.last;
    // A change of direction brakes first.
    if (motion >= kFirstDash && motion <= kLastDash && !inGroup && HumanOwnCheckBrake()) return;
    const float p3 = GetBodyParam(3);
    DashSpeed(velocity, sign, GetBodyCruiseSpeed(3) * p3, GetBodyParamLimited(3) * p3 * FrameTime(),
              GetBodySpeedParam(3));
    if (!inGroup) {
        SetMotion(player, a);
        player.boostTime = 0.0f;
    }
    if (motion == group.straight && HumanOwnCheckDashTurn()) return;
    // The start-up motions play out before the dash steers.
    if (!inGroup || !group.steering(motion - a)) return;
    SetMotionIfNeeded(player, group.target(a));
}

}  // namespace

int HumanOwnCheckSpaceDash() {
    if (InGroundArea() || !AnyMoveHeld()) return 0;
    Install(Self(), HumanOwnSpaceDash);
    return 1;
}

void HumanOwnSpaceSteer() {
    PlayerObject& player = Self();
    player.localVelocity = {};
    if (HumanOwnCheckSpaceDash()) return;
    if (!AnyHeld(Steer_Left, Roll_Right)) {
        SetMotion(player, kSpaceStand);
        Install(player, HumanOwnIdle);
        return;
    }
    const Choice choice = SteerChoice();
    SetSpeed(player, choice.speed);
    SetMotionIfNeeded(player, choice.motion);
}

void HumanOwnSpaceDash() {
    PlayerObject& player = Self();
    player.frameFlags = static_cast<std::uint8_t>((player.frameFlags & ~kMoveBits) | kDashFrame);
    player.boostTime = std::min(player.boostTime + FrameTime(), kBoostLimit);
    if (!Held(Move_Dash) || !AnyMoveHeld()) {
        SetWeight(player, BoostRamp(player.boostTime));
        Install(player, HumanOwnSpaceDrift);
        return;
    }
    // Forward and backward win over the side actions.
    if (Held(Move_Front) || Held(Move_Back)) {
        const bool front = Held(Move_Front);
        const std::int32_t a = front ? kFrontDash : kBackDash;
        Dash(player, {a, a + 6, a + 4, SteersFrontBack, FrontBackTarget}, player.localVelocity.y,
             front ? 1.0f : -1.0f);
    } else {
        const bool right = Held(Move_Right);
        const std::int32_t a = right ? kRightDash : kLeftDash;
        Dash(player, {a, a + 3, a + 1, SteersSideways, SidewaysTarget}, player.localVelocity.x,
             right ? 1.0f : -1.0f);
    }
}

int HumanOwnCheckDashTurn() {
    if (!Held(Edge_Any) || (!Held(Edge_Bottom) && !Held(Edge_Top))) return 0;
    PlayerObject& player = Self();
    SetMotion(player, Held(Edge_Bottom) ? 36 : 37);
    Install(player, HumanOwnDashTurn);
    Consume(Steer_Left, Roll_Right);
    return 1;
}

void HumanOwnDashTurn() {
    PlayerObject& player = Self();
    if (Playing(player) == kBackBrake) Install(player, HumanOwnSpaceBrake);
    MoveTowardZero(player.localVelocity.y, GetBodyParam(3) * GetBodyParamLimited(3) * FrameTime());
    Consume(Steer_Left, Roll_Right);
}

void HumanOwnSpaceDrift() {
    PlayerObject& player = Self();
    if (Held(Move_Dash) && AnyMoveHeld()) {
        Install(player, HumanOwnIdle);
        return;
    }
    if (HumanOwnCheckEdgeTurn()) return;
    tagQN_3DVECTOR& v = player.localVelocity;
    const float step = GetBodyParam(3) * GetBodyParamLimited(3) * kDriftRate * FrameTime();
    Choice choice{0, 1.0f};
    if (std::abs(v.y) >= std::abs(v.x)) {
        MoveTowardZero(v.y, step);
        choice.motion = v.y >= 0.0f ? 104 : 112;
    } else {
        MoveTowardZero(v.x, step);
        choice.motion = v.x >= 0.0f ? 120 : 128;
    }
    MoveTowardZero(v.z, step);
    if (AnyHeld(Steer_Left, Roll_Right)) choice = SteerChoice();
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f) {
        const std::int32_t motion = Playing(player);
        if (motion < 7 || motion >= 13) SetMotion(player, kSpaceStand);
        Install(player, HumanOwnIdle);
        return;
    }
    SetSpeed(player, choice.speed);
    SetMotionIfNeeded(player, choice.motion);
}

void HumanOwnSpaceBrake() {
    PlayerObject& player = Self();
    tagQN_3DVECTOR& v = player.localVelocity;
    const float step = GetBodyParam(3) * GetBodyParamLimited(3) * kBrakeRate * FrameTime();
    MoveTowardZero(v.y, step);
    MoveTowardZero(v.x, step);
    MoveTowardZero(v.z, step);
    const bool stopped = v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
    BrakeFrame(player, kBrakeBase, stopped, kSpaceBrakeBlends, HumanOwnCheckSpaceDash, GetBodyCruiseSpeed(3));
}
