// The own shuttle arriving on a ground area: a glide path along the world x axis toward the destination,
// the touch-down at 31 s, the roll-out and the stop exactly on the destination at 72 s, which ends the
// flight.
#include <array>
#include <cstdint>

#include "client/core/GameState.h"
#include "client/machine/FlyerAutoFlight.h"
#include "client/machine/FlyerControl.h"
#include "client/machine/FlyerSteps.h"
#include "client/machine/ShuttleProfile.h"
#include "client/machine/ShuttleSounds.h"
#include "client/machine/ShuttleStates.h"
#include "client/machine/ShuttleSteps.h"
#include "client/player/MachineDust.h"
#include "client/player/PlayerTcbs.h"

using namespace flyer;
using namespace shuttle;

namespace {

// The glide: 280 m/s for 20 s, slowing to 85 m/s by 30 s, rolling at 85 m/s to 33 s and slowing to a stop
// at 69 s; the distance before the destination at the start is the sum of the phases.
constexpr SpeedProfile<5> kGlide{std::array<SpeedPhase, 5>{{
    {0.0, 20.0, 280.0, 280.0},
    {20.0, 30.0, 280.0, 85.0},
    {30.0, 33.0, 85.0, 85.0},
    {33.0, 69.0, 85.0, 0.0},
    {69.0, 72.0, 0.0, 0.0},
}}};
constexpr double kTouchDownAt = 31.0, kRollOutAt = 33.0, kStopAt = 72.0;

// The height above ground falls linearly within each phase; from the touch-down on it is 0.
struct HeightPhase {
    double start, end, from, to;
};
constexpr std::array<HeightPhase, 3> kHeights{{
    {0.0, 20.0, 800.0, 50.0},
    {20.0, 30.0, 50.0, 13.0},
    {30.0, kTouchDownAt, 13.0, 10.0},
}};

constexpr std::array<MotionUntil, 3> kDescentMotions{
    {{20.0, 2}, {30.0, kApproachLow}, {kTouchDownAt, kTaxi}}};
constexpr std::array<MotionUntil, 2> kTouchdownMotions{{{69.0, kTaxi}, {kStopAt, kStand}}};

double HeightAt(double t) {
    for (const HeightPhase& phase : kHeights) {
        if (t < phase.end)
            return phase.from + (phase.to - phase.from) * (t - phase.start) / (phase.end - phase.start);
    }
    return 0.0;
}

// The machine on the glide path at the clock, facing the destination's attitude.
void FollowGlide(PlayerObject& player, double t, std::uint32_t motion) {
    const WorldPoint d = Destination();
    const double h = HeightAt(t);
    player.pose.rotation = GetAutoPilotDestination(*GetGameState()).rotation;
    const WorldPoint at{d.x - (kGlide.Total() - kGlide.Distance(t)), d.y, h};
    const tagQN_3DVECTOR local = ToLocal(at);
    PlaceOverGround(player, local, local.z);
    PlayToward(player, motion);
}

}  // namespace

void ShuttleReentryStart() {
    PlayerObject& player = Self();
    StartReentrySE(player);
    HandOver(player, ShuttleReentryDescent);
}

void ShuttleReentryDescent() {
    PlayerObject& player = Self();
    const double t = TimedFrame(player);
    if (t >= kTouchDownAt) {
        StartLandingSmokeSE(player);
        HandOver(player, ShuttleReentryApproach);
        return;
    }
    FollowGlide(player, t, MotionAt(kDescentMotions, t));
}

void ShuttleReentryApproach() {
    PlayerObject& player = Self();
    const double t = TimedFrame(player);
    if (t >= kRollOutAt) {
        StartLandingSE(player);
        HandOver(player, ShuttleReentryTouchdown);
        return;
    }
    FollowGlide(player, t, kTaxi);
    EmitMachineSmoke(&player);
}

void ShuttleReentryTouchdown() {
    PlayerObject& player = Self();
    const double t = TimedFrame(player);
    if (t >= kStopAt) {
        EndFlyerAutoFlight(1);
        return;
    }
    FollowGlide(player, t, MotionAt(kTouchdownMotions, t));
}
