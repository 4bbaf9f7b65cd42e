// The own flying machine in the air: the flight step that turns and moves it every frame, the landed
// move that stands in for it on the ground, and the space autopilot's cruise and arrival.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "client/core/GameState.h"
#include "client/machine/FlyerAutoFlight.h"
#include "client/machine/FlyerControl.h"
#include "client/machine/FlyerMotion.h"
#include "client/machine/FlyerSteps.h"
#include "client/machine/MachineMovement.h"
#include "client/model/ModelObject.h"
#include "client/player/PlayerTcbs.h"

using namespace flyer;

namespace {

constexpr std::int32_t kSpaceRow = 3;
constexpr float kLevelLimit = 1.0f;
// Within this distance the arriving machine flies straight on.
constexpr double kStraightDistance = 1000.0;

tagQN_QUATERNION RootRotation(const PlayerObject& player) {
    return player.machineModel ? player.machineModel->GetRotation() : tagQN_QUATERNION{};
}

// The start of both autopilot frames: false when the flight ended (cancelled, or the destination is
// reached exactly, which has no direction to fly in).
bool AutoFlightFrame(PlayerObject& player, AutoPilotLeg& leg) {
    if (!ContinueFlyerAutoFlight()) return false;
    player.localVelocity.z = 0.0f;
    leg = LegToDestination(player, false);
    if (leg.distance == 0.0) {
        EndFlyerAutoFlight(1);
        return false;
    }
    return true;
}

// The machine turns toward the destination by at most K x dt on each axis; true when the turn was limited.
bool TurnToward(PlayerObject& player, const tagQN_3DVECTOR& direction) {
    const float k = TurnScale(player);
    tagQN_QUATERNION toward;
    toward.Vector({0.0f, 1.0f, 0.0f}, direction);
    const tagQN_QUATERNION relative = player.pose.rotation.Conjugate() * toward;
    tagQN_3DVECTOR turn = relative.ToEuler() * k;
    const bool limited = ClampVectorComponents(turn, k * FrameTime()) != 0;
    player.pose.rotation = player.pose.rotation * tagQN_QUATERNION::FromEuler(turn);
    return limited;
}

// The distance the machine needs to stop braking at 3A: v squared / 6A. At rest it is 0; a machine that
// cannot brake (A of 0 or less) never stops.
double StoppingDistance(const PlayerObject& player, double a) {
    const double v = player.localVelocity.Length();
    if (v == 0.0) return 0.0;
    if (a <= 0.0) return std::numeric_limits<double>::infinity();
    return v * v / (6.0 * a);
}

void PlayTarget(PlayerObject& player, std::uint32_t target, std::uint32_t m) {
    if (target != m) Play(player, std::int32_t(target));
}

}  // namespace

void FlyerOwnFlightStep() {
    PlayerObject& player = Self();
    const float k = TurnScale(player);
    tagQN_3DVECTOR w = Steering() * k;
    if (!Held(Mouse_Steer)) w.x = w.z = 0.0f;
    if (InGroundArea() && !IsShuttle(player) && w == tagQN_3DVECTOR{}) {
        const tagQN_3DVECTOR e = player.pose.rotation.ToEuler();
        w = {-e.x, -e.y, 0.0f};
        ClampVectorComponents(w, kLevelLimit);
    }
    player.rotationDelta = RootRotation(player) * tagQN_QUATERNION::FromEuler(w * FrameTime());
    player.pose.rotation = player.pose.rotation * player.rotationDelta;
    player.rotationDelta = tagQN_QUATERNION{};
    OwnMachineApplyMotion();
}

void FlyerOwnLandedMove() {
    PlayerObject& player = Self();
    DropPitchInput();
    tagQN_3DVECTOR v = Steering() * TurnScale(player);
    if (!Held(Mouse_Steer)) v = {};
    player.pose.rotation = player.pose.rotation * tagQN_QUATERNION::FromEuler(v * FrameTime());
    Level(player, 1.0f);
    player.SetControlRoutine(kLayer, 4, FlyerOwnFlightStep);
    OwnMachineApplyMotion();
}

void FlyerOwnSpaceAutoCruise() {
    PlayerObject& player = Self();
    AutoPilotLeg leg;
    if (!AutoFlightFrame(player, leg)) return;
    const bool limited = TurnToward(player, leg.direction);
    const double a = GetScaledBodyParamLimited(kSpaceRow), v = GetScaledBodySpeedParam(kSpaceRow);
    const double t = GetFlyerBoostMinSpeed(kSpaceRow), dt = FrameTime();
    const auto m = std::uint32_t(Playing(player));
    double s = player.localVelocity.y;
    std::uint32_t target = m;
    if (limited) {
        // A machine still turning toward the destination only slows down.
        s = std::max(0.0, s - a / 2 * dt);
        target = SelectTransitionMotion(2, m);
    } else if (1.5 * StoppingDistance(player, a) < leg.distance) {
        double faster = s + a * dt;
        if (faster >= 0.0) faster = std::max(faster, t);
        s = std::min(faster, v);
        target = SelectTransitionMotion(35, m);
    } else {
        Install(player, FlyerOwnSpaceAutoArrive);
    }
    player.localVelocity.y = float(s);
    PlayTarget(player, target, m);
}

void FlyerOwnSpaceAutoArrive() {
    PlayerObject& player = Self();
    AutoPilotLeg leg;
    if (!AutoFlightFrame(player, leg)) return;
    if (player.pose.rotation.Rotate(player.localVelocity).Dot(leg.direction) <= 0.0f) {
        EndFlyerAutoFlight(1);
        return;
    }
    if (leg.distance > kStraightDistance) TurnToward(player, leg.direction);
    const double a = GetScaledBodyParamLimited(kSpaceRow), t = GetFlyerBoostMinSpeed(kSpaceRow);
    const double d = StoppingDistance(player, a), dt = FrameTime();
    double s = player.localVelocity.y;
    // Within 1.01 stopping distances it brakes, gently down to 1.001 of them, then at 3A; never below T.
    if (1.01 * d >= leg.distance) s = std::max(t, s - (1.001 * d < leg.distance ? a / 2 : 3 * a) * dt);
    player.localVelocity.y = float(s);
    const auto m = std::uint32_t(Playing(player));
    PlayTarget(player, SelectTransitionMotion(0, m), m);
}
