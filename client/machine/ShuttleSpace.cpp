// The own shuttle in a space area: the timed approach that stops it on the destination along the
// destination's attitude, and the boarded shuttle's wait at the launch point, its launch along the launch
// attitude and its departure, which hands over to the re-entry once the area is a ground area.
#include <array>
#include <cmath>
#include <cstdint>

#include "client/core/GameState.h"
#include "client/machine/FlyerAutoFlight.h"
#include "client/machine/FlyerControl.h"
#include "client/machine/FlyerMotion.h"
#include "client/machine/FlyerSteps.h"
#include "client/machine/ShuttleProfile.h"
#include "client/machine/ShuttleSounds.h"
#include "client/machine/ShuttleStates.h"
#include "client/machine/ShuttleSteps.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/AreaTransportPoints.h"
#include "client/player/PlayerTcbs.h"
#include "client/world/coords/WorldCoordinates.h"

using namespace flyer;
using namespace shuttle;

namespace {

constexpr std::int32_t kSpaceRow = 3;
const tagQN_3DVECTOR kForward{0.0f, 1.0f, 0.0f};

// The approach: 3000 m/s for 20 s, slowing to 300 m/s by 26 s and to a stop at 35 s; it starts the sum of
// the phases away from the destination.
constexpr SpeedProfile<3> kApproachPath{std::array<SpeedPhase, 3>{{
    {0.0, 20.0, 3000.0, 3000.0},
    {20.0, 26.0, 3000.0, 300.0},
    {26.0, 35.0, 300.0, 0.0},
}}};
constexpr double kDocking = 26.0, kDocked = 38.0;
constexpr std::array<MotionUntil, 2> kApproachMotions{{{20.0, 35}, {kDocking, 0}}};

// The launch: waiting until 7 s, then speeding up to 30, 90 and 790 m/s at 10, 13 and 20 s.
constexpr SpeedProfile<4> kLaunchPath{std::array<SpeedPhase, 4>{{
    {0.0, 7.0, 0.0, 0.0},
    {7.0, 10.0, 0.0, 30.0},
    {10.0, 13.0, 30.0, 90.0},
    {13.0, 20.0, 90.0, 790.0},
}}};
constexpr double kLaunchStart = 2.0, kDeparture = 20.0;
constexpr std::array<MotionUntil, 2> kLaunchMotions{{{13.0, 2}, {kDeparture, 35}}};

// The town effect fades in over 3 s and is off after 10 s (arrival) or 20 s (launch).
constexpr float kEffectRamp = 3.0f, kArrivalEffectEnd = 10.0f, kLaunchEffectEnd = 20.0f;

// The departure heads for this far point at a tenth of the autopilot's turn rate.
constexpr double kFarPoint = 10000000.0;
constexpr float kDepartureTurnShare = 0.1f;
// The re-entry starts 40 km short of the re-entry point and 10 km above it.
constexpr double kReentryBackMetres = 40000.0, kReentryUpMetres = 10000.0;

const ShuttleFlightRecords& Records() { return GetShuttleFlightRecords(*GetGameState()); }

// The machine at the distance along the axis from the point, facing the attitude.
void PlaceOnAxis(PlayerObject& player, const WorldPoint& from, const tagQN_QUATERNION& attitude,
                 double distance, bool tellObjects) {
    const tagQN_3DVECTOR axis = attitude.Rotate(kForward);
    player.pose.rotation = attitude;
    player.pose.translation =
        ToLocal({from.x + axis.x * distance, from.y + axis.y * distance, from.z + axis.z * distance});
    if (tellObjects) {
        if (ObjectDataManager* objects = GetGameState()->objectDataManager)
            objects->SetPlayerPosition(player.pose.translation);
    }
}

// Behind the destination by the distance still to fly along the destination's forward axis.
void PlaceBeforeDestination(PlayerObject& player, double left) {
    PlaceOnAxis(player, Destination(), GetAutoPilotDestination(*GetGameState()).rotation, -left, false);
}

void PlaceOnLaunchAxis(PlayerObject& player, double distance) {
    PlaceOnAxis(player, FromKilometres(Records().launch.position),
                tagQN_QUATERNION::FromEuler(Records().launch.angles), distance, true);
}

// The machine in the ground area 40 km short of the re-entry point and 10 km up, its height carried in
// the local position with the origin's height at 0.
void PlaceForReentry(PlayerObject& player) {
    const AreaTransportPoint& reentry = Records().reentry;
    tagQN_L3DVECTOR origin;
    tagQN_3DVECTOR local;
    WorldPoint entry = FromKilometres(reentry.position);
    entry.x -= kReentryBackMetres;
    entry.z += kReentryUpMetres;
    SplitAtCell(entry, origin, local);
    local.z += float(origin.z) * 1000.0f;
    origin.z = 0;
    SetWorldOrigin(origin, local, &player.pose.translation);
    player.pose.rotation = tagQN_QUATERNION::FromEuler(reentry.angles);
}

void TurnTowardFarPoint(PlayerObject& player) {
    const tagQN_L3DVECTOR& origin = GetGameState()->worldOrigin;
    const tagQN_3DVECTOR& p = player.pose.translation;
    const tagQN_3DVECTOR toward{float(kFarPoint - (origin.x * 1000.0 + p.x)),
                                float(kFarPoint - (origin.y * 1000.0 + p.y)),
                                float(-(origin.z * 1000.0 + p.z))};
    if (toward.Length() == 0.0f) return;
    tagQN_QUATERNION turn;
    turn.Vector(kForward, toward.Normalized());
    const float k = TurnScale(player);
    tagQN_3DVECTOR u = (player.pose.rotation.Conjugate() * turn).ToEuler() * k;
    ClampVectorComponents(u, kDepartureTurnShare * k * FrameTime());
    player.pose.rotation = player.pose.rotation * tagQN_QUATERNION::FromEuler(u);
}

}  // namespace

void ShuttleSpaceApproach() {
    PlayerObject& player = Self();
    const double t = TimedFrame(player);
    if (t >= kDocking) {
        CreateTownEffectAtrTcb(Records().reentry.townEffectIndex, kEffectRamp, kArrivalEffectEnd);
        HandOver(player, ShuttleSpaceDocking);
        return;
    }
    PlaceBeforeDestination(player, kApproachPath.Total() - kApproachPath.Distance(t));
    PlayToward(player, MotionAt(kApproachMotions, t));
}

void ShuttleSpaceDocking() {
    PlayerObject& player = Self();
    const double t = TimedFrame(player);
    if (t >= kDocked) {
        EndFlyerAutoFlight(1);
        return;
    }
    PlaceBeforeDestination(player, kApproachPath.Total() - kApproachPath.Distance(t));
    PlayToward(player, 0);
}

void ShuttleSpaceBoarded() {
    PlayerObject& player = Self();
    const double t = TimedFrame(player);
    if (t >= kLaunchStart) {
        CreateTownEffectAtrTcb(Records().launch.townEffectIndex, kEffectRamp, kLaunchEffectEnd);
        HandOver(player, ShuttleSpaceLaunch);
        return;
    }
    PlaceOnLaunchAxis(player, 0.0);
    PlayToward(player, 0);
}

void ShuttleSpaceLaunch() {
    PlayerObject& player = Self();
    const double t = TimedFrame(player);
    if (t >= kDeparture) {
        player.localVelocity.y = float(kLaunchPath.Speed(kDeparture));
        HandOver(player, ShuttleSpaceDeparture);
        return;
    }
    PlaceOnLaunchAxis(player, kLaunchPath.Distance(t));
    PlayToward(player, MotionAt(kLaunchMotions, t));
}

void ShuttleSpaceDeparture() {
    PlayerObject& player = Self();
    ClearUnlatchedInput();
    TurnTowardFarPoint(player);
    if (InGroundArea()) {
        Install(player, ShuttleReentryStart);
        PlaceForReentry(player);
        SetClock(0.0f);
        return;
    }
    Accelerate(player, kSpaceRow);
    PlayToward(player, 35);
}
