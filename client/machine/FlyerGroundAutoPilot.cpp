// The own flying machine's autopilot over a ground area: it turns toward the destination while rising
// into its hover, climbs to cruising height, cruises with an altitude hold and a braking distance, and
// descends and lands. The flight step of slot 4 moves the machine by the velocities set here.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "client/core/GameState.h"
#include "client/machine/FlyerAutoFlight.h"
#include "client/machine/FlyerControl.h"
#include "client/machine/FlyerMotion.h"
#include "client/machine/FlyerSteps.h"
#include "client/player/MotionGeometry.h"
#include "client/player/PlayerTcbs.h"

using namespace flyer;

namespace {

constexpr std::int32_t kGroundRow = 0;
constexpr float kCruiseClearance = 700.0f;
constexpr float kVerticalRate = 12.0f, kVerticalLimit = 50.0f;
constexpr float kLandingHeight = 3.0f;
// Within this distance the machine no longer corrects its heading.
constexpr double kStraightDistance = 1000.0;

// Level and turned toward the destination by at most the turn limit on each axis; without a direction
// to turn to, not at all.
void TurnToward(PlayerObject& player, const AutoPilotLeg& leg, bool keepHeading) {
    if (leg.distance == 0.0) return;
    tagQN_QUATERNION toward;
    toward.Vector({0.0f, 1.0f, 0.0f}, leg.direction);
    const tagQN_3DVECTOR own = player.pose.rotation.ToEuler();
    const tagQN_3DVECTOR difference = (player.pose.rotation.Conjugate() * toward).ToEuler();
    tagQN_3DVECTOR turn{-own.x, -own.y, keepHeading ? 0.0f : difference.z};
    ClampVectorComponents(turn, TurnScale(player) * FrameTime());
    player.pose.rotation = player.pose.rotation * tagQN_QUATERNION::FromEuler(turn);
}

float CruisingHeight(const PlayerObject& player) {
    return std::max(kCruiseClearance, GetGroundHeightUnderPlayer(player) + kCruiseClearance);
}

void PlayToward(PlayerObject& player, std::uint32_t wanted) {
    const auto m = std::uint32_t(Playing(player));
    const std::uint32_t next = SelectTransitionMotion(wanted, m);
    if (next != m) Play(player, std::int32_t(next));
}

// The distance braking at F takes from the speed v, with a hundredth to spare; at rest 0, and a machine
// that cannot brake never stops.
double BrakingDistance(double v, double f) {
    if (v == 0.0) return 0.0;
    if (f <= 0.0) return std::numeric_limits<double>::infinity();
    const double t = v / f;
    return (v * t - t * t * (f * 0.5)) * 1.01;
}

}  // namespace

void StartFlyerAutoCruise() {
    GameState& state = *GetGameState();
    PlayerObject& player = Self();
    player.controlBits &= ~kAutoPilotControlBits;
    if (state.TestFlags(kFlyerAutoPilotFlag)) return;
    state.SetFlags(kFlyerAutoPilotFlag, 1);
    Install(player, state.IsGroundArea() ? FlyerAutoCruiseStart : FlyerOwnSpaceAutoCruise);
}

void FlyerAutoCruiseStart() {
    if (!ContinueFlyerAutoFlight()) return;
    PlayerObject& player = Self();
    if (Playing(player) == kHover) {
        Install(player, FlyerAutoCruiseClimb);
        return;
    }
    TurnToward(player, LegToDestination(player, true), false);
    PlayToward(player, kHover);
}

void FlyerAutoCruiseClimb() {
    if (!ContinueFlyerAutoFlight()) return;
    PlayerObject& player = Self();
    if (player.pose.translation.z >= CruisingHeight(player)) {
        Install(player, FlyerAutoCruiseFly);
        player.localVelocity = {};
        return;
    }
    TurnToward(player, LegToDestination(player, true), false);
    float& w = player.localVelocity.z;
    w = std::max(float(GetFlyerBoostMinSpeed(kGroundRow)),
                 std::min(w + kVerticalRate * FrameTime(), kVerticalLimit));
    PlayToward(player, 0);
}

void FlyerAutoCruiseFly() {
    if (!ContinueFlyerAutoFlight()) return;
    PlayerObject& player = Self();
    const AutoPilotLeg leg = LegToDestination(player, true);
    if (player.pose.rotation.Rotate({0.0f, 1.0f, 0.0f}).Dot(leg.direction) <= 0.0f) {
        // The destination fell behind: the machine is put onto it and comes down.
        Install(player, FlyerAutoCruiseLand);
        player.localVelocity = {};
        player.pose.translation += leg.direction * float(leg.distance);
        return;
    }
    TurnToward(player, leg, leg.distance < kStraightDistance);

    const double a = GetScaledBodyParamLimited(kGroundRow), v = GetScaledBodySpeedParam(kGroundRow);
    const double t = GetFlyerBoostMinSpeed(kGroundRow), f = 3.0 * a, dt = FrameTime();
    float& s = player.localVelocity.y;
    std::uint32_t target = 2;
    if (leg.distance > BrakingDistance(player.localVelocity.Length(), f)) {
        s = float(std::min(v, std::max(t, s + a * dt)));
        if (f > 0.0 && leg.distance > 0.5 * v * (v / f)) target = 35;
    } else {
        s = float(std::max(t, s - f * dt));
    }

    const float h = CruisingHeight(player), z = player.pose.translation.z, step = kVerticalRate * FrameTime();
    float& w = player.localVelocity.z;
    if (z > 1.1f * h)
        w = std::max(-kVerticalLimit, w - step);
    else if (z < 0.9f * h)
        w = std::min(kVerticalLimit, w + step);
    else
        w = std::max(0.0f, w - step);
    PlayToward(player, target);
}

void FlyerAutoCruiseLand() {
    if (!ContinueFlyerAutoFlight()) return;
    PlayerObject& player = Self();
    if (Playing(player) == kStand) {
        EndFlyerAutoFlight(0);
        return;
    }
    std::uint32_t target = kStand;
    if (player.heightAboveGround > kLandingHeight) {
        float& w = player.localVelocity.z;
        w = std::max(-kVerticalLimit, w - kVerticalRate * FrameTime());
        target = kDescend;
    }
    PlayToward(player, target);
}
