// The own shuttle's boarding, its launch along the ground of a ground area on a fixed profile, and the
// climb under the flight step that ends in a space area 50 km short of the destination.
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
#include "client/model/ModelObject.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/AreaTransportPoints.h"
#include "client/player/PlayerTcbs.h"
#include "client/world/coords/WorldCoordinates.h"

using namespace flyer;
using namespace shuttle;

namespace {

constexpr std::uint32_t kKeptSequenceBits = 0xFFF00000;
constexpr std::int32_t kGroundRow = 0;
// The ground roll: standing for 7 s, then speeding up to 50, 190 and 890 m/s at 12, 19 and 26 s.
constexpr SpeedProfile<4> kGroundRoll{std::array<SpeedPhase, 4>{{
    {0.0, 7.0, 0.0, 0.0},
    {7.0, 12.0, 0.0, 50.0},
    {12.0, 19.0, 50.0, 190.0},
    {19.0, 26.0, 190.0, 890.0},
}}};
constexpr double kRollEnd = 26.0, kPitchStart = 24.5;
constexpr std::array<MotionUntil, 3> kRollMotions{{{2.0, 0}, {19.0, 2}, {kRollEnd, 35}}};
// The nose comes up to 35 degrees over the roll's last 1.5 s.
constexpr float kHandOverPitch = 0.6108652f;
constexpr float kPitchRate = kHandOverPitch / float(kRollEnd - kPitchStart);
// The climb pitches up toward 45 degrees at 0.1 rad/s, never down.
constexpr float kClimbPitch = 0.7853982f, kClimbPitchRate = 0.1f;
// In the space area the shuttle comes in from this far behind the destination.
constexpr double kSpaceEntryMetres = 50000.0;

// The roll's speed at the hand-over along the pitched axis, whose horizontal part is the ground speed.
const float kHandOverSpeed = float(kGroundRoll.Speed(kRollEnd) / std::cos(double(kHandOverPitch)));

const ShuttleFlightRecords& Records() { return GetShuttleFlightRecords(*GetGameState()); }

tagQN_QUATERNION LaunchAttitude() { return tagQN_QUATERNION::FromEuler(Records().launch.angles); }

// The own player at the launch point, with the world origin on its kilometre cell.
void PinToLaunchPoint(PlayerObject& player) {
    tagQN_L3DVECTOR origin;
    tagQN_3DVECTOR local;
    SplitAtCell(FromKilometres(Records().launch.position), origin, local);
    SetWorldOrigin(origin, local, &player.pose.translation);
}

}  // namespace

void BeginShuttleBoarding() {
    PlayerObject& player = Self();
    Install(player, ShuttleBoarding);
    player.pose.rotation = LaunchAttitude();
}

void ShuttleBoarding() {
    if (ObjectDataManager* objects = GetGameState()->objectDataManager) objects->SetControlStateFlag(true);
    ClearUnlatchedInput();
    PlayerObject& player = Self();
    PinToLaunchPoint(player);
    if (StateValue(player) == 0) {
        if (player.machineModel) player.machineModel->SetMotionSlot(0, kBoard, 0, 0, 0.0f);
        SetStateValue(player, 99);
        return;
    }
    const std::int32_t m = Playing(player);
    if (m != kStand && m != 0) return;
    SetClock(0.0f);
    if (InGroundArea()) {
        Install(player, ShuttleLaunch);
        StartTakeOffSE(player);
    } else {
        Install(player, ShuttleSpaceBoarded);
    }
    player.sequenceMask &= kKeptSequenceBits;
}

void ShuttleLaunch() {
    PlayerObject& player = Self();
    const double t = TimedFrame(player);
    const tagQN_QUATERNION q = LaunchAttitude();
    if (t >= kRollEnd) {
        player.localVelocity.y = kHandOverSpeed;
        player.pose.rotation = q * Pitch(kHandOverPitch);
        HandOver(player, ShuttleAscent);
        return;
    }
    player.pose.rotation = t < kPitchStart ? q : q * Pitch(kPitchRate * float(t - kPitchStart));
    WorldPoint w = FromKilometres(Records().launch.position);
    w.x += kGroundRoll.Distance(t);
    PlaceOverGround(player, ToLocal(w), 0.0f);
    PlayToward(player, MotionAt(kRollMotions, t));
}

void ShuttleAscent() {
    PlayerObject& player = Self();
    ClearUnlatchedInput();
    player.localVelocity.z = 0.0f;
    tagQN_3DVECTOR delta{kClimbPitch - player.pose.rotation.ToEuler().x, 0.0f, 0.0f};
    ClampVectorComponents(delta, kClimbPitchRate * FrameTime());
    if (delta.x >= 0.0f) player.pose.rotation = player.pose.rotation * Pitch(delta.x);

    if (!InGroundArea()) {
        Install(player, ShuttleSpaceApproach);
        SetClock(0.0f);
        GameState& state = *GetGameState();
        const AutoPilotDestination& target = GetAutoPilotDestination(state);
        const tagQN_3DVECTOR forward = target.rotation.Rotate({0.0f, 1.0f, 0.0f});
        WorldPoint entry = Destination();
        entry.x -= kSpaceEntryMetres * forward.x;
        entry.y -= kSpaceEntryMetres * forward.y;
        entry.z -= kSpaceEntryMetres * forward.z;
        tagQN_L3DVECTOR origin;
        tagQN_3DVECTOR local;
        SplitAtCell(entry, origin, local);
        SetWorldOrigin(origin, local, &player.pose.translation);
        player.pose.rotation = target.rotation;
        return;
    }
    Accelerate(player, kGroundRow);
    PlayToward(player, 35);
}
