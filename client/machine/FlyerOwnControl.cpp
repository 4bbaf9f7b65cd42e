// The own flying machine's backbone: its installer, frame step and status dispatcher, and the cruise that
// flies it over a ground area (and, with the space row of body parameters, in a space area).
#include <algorithm>
#include <cstdint>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/machine/FlyerAutoFlight.h"
#include "client/machine/FlyerControl.h"
#include "client/machine/FlyerMotion.h"
#include "client/machine/FlyerOtherControl.h"
#include "client/machine/FlyerSteps.h"
#include "client/machine/MachineStatusRows.h"
#include "client/model/ModelObject.h"
#include "client/player/ControlSets.h"
#include "client/player/GamePlayers.h"
#include "client/player/MachineLooks.h"
#include "client/player/PlayerFormChange.h"
#include "client/player/SharedPlayerOps.h"
#include "client/player/ShotEffects.h"
#include "client/player/SizedExplosion.h"
#include "client/player/StatusDispatch.h"
#include "client/playerdata/ItemQueries.h"
#include "qn/QnGlobal.h"

using namespace flyer;

namespace {

constexpr std::int32_t kShuttleKind = 3;
constexpr std::uint32_t kFlyerCameraPreset = 3;
constexpr std::int32_t kGroundStand = 82, kSpaceStand = 0;
// The motion entries the machine's motions drive, in this order.
constexpr std::uint32_t kMotionEntryPoints[] = {7, 8, 9, 13};
// Highest z of a machine other than a shuttle in a ground area, enforced by the frame step.
constexpr float kCeiling = 6000.0f;
constexpr std::uint32_t kMayBackUp = 0x8;
constexpr std::uint32_t kCruiseBit = 1u << 22;
constexpr std::int32_t kGroundRow = 0, kSpaceRow = 3;
constexpr std::uint32_t kDeathBits = PlayerObject::kDeath | PlayerObject::kDeathDown;
constexpr std::uint32_t kDamageBits = PlayerObject::kDamage | PlayerObject::kDamageCritical;

// The shooter of a hit on the own machine is one of the other players.
constexpr int kShooters = 1;

// Any sequence event stops motion slot 4 and lowers the weapon.
void BeforeSequenceEvent(PlayerObject& player) {
    // The weapon must leave its state too, because slot 0 runs beside the sequence in slot 2 and
    // would otherwise go on during it.
    StopSlotFour(player);
    InstallWeapon(player, FlyerWeaponIdle);
}

// A shuttle boards through the movie wait instead of a slot 2 state, so its row clears the status
// bit itself.
bool RideOkRow(PlayerObject& player) {
    if (!IsShuttle(player)) return StartWaitRow<kLayer, FlyerOwnBoarding, PlayerObject::kRideOk>(player);
    BeginShuttleBoarding();
    StartBoardingMovieWait();
    return ClearStatusRow<PlayerObject::kRideOk>(player);
}

template <std::int32_t kRideMode, std::uint32_t kBit>
bool ArrivalRow(PlayerObject& player) {
    // Transport (1) and rescue (2) run the same arrival state; the mode is stored before that
    // state is installed and is what tells them apart.
    player.rideMode = kRideMode;
    return StartWaitRow<kLayer, FlyerOwnArrival, kBit>(player);
}

// Puts the machine back on the ground in its standing motion before the wait is ended, so slot 2
// no longer holds the cancelled sequence.
bool WaitCancelRow(PlayerObject& player) {
    Play(player, kGroundStand);
    Install(player, FlyerOwnLandedIdle);
    EndWaitSequence(player);
    return ClearStatusRow<PlayerObject::kWaitCancel>(player);
}

constexpr StatusRow kSequenceRows[] = {
    {kDeathBits, OwnMachineDeathRow<FlyerOwnDeath>},
    {PlayerObject::kRideOk, RideOkRow},
    {PlayerObject::kTransportOk, ArrivalRow<1, PlayerObject::kTransportOk>},
    {PlayerObject::kRescueOk, ArrivalRow<2, PlayerObject::kRescueOk>},
    {PlayerObject::kGetOff, StartWaitRow<kLayer, FlyerOwnGetOff, PlayerObject::kGetOff>},
    {PlayerObject::kGetOffOk, FormChangeRow<BeginOwnFormChange>},
    {PlayerObject::kChangeVehicle, FormChangeRow<BeginOwnFormChange>},
    {PlayerObject::kAutoCruiseOk, AutoCruiseOkRow},
    {PlayerObject::kAutoCruiseMain, AutoCruiseMainRow<StartFlyerAutoCruise>},
    {PlayerObject::kWaitCancel, WaitCancelRow},
    {PlayerObject::kEquipChange, EquipChangeRow},
    {PlayerObject::kEquipBroken, EquipBrokenRow},
};
// Attack and gesture bits are just cleared: the own machine fires through the weapon states of
// slot 0, not through this table.
constexpr StatusRow kFrameRows[] = {
    {PlayerObject::kAttack, ClearStatusRow<PlayerObject::kAttack>},
    {kDamageBits, OwnMachineDamageRow},
    {PlayerObject::kEvade, EvadeRow<kShooters>},
    {PlayerObject::kShield, ShieldRow<kShooters>},
    {PlayerObject::kGesture, ClearStatusRow<PlayerObject::kGesture>},
};
constexpr StatusDispatchTable kOwnTable{kSequenceRows, BeforeSequenceEvent, true, kFrameRows};

// The cruise's speed control and motions with the body parameters of the row.
void Cruise(std::int32_t row) {
    // One frame of speed control along the machine's y axis; nothing is moved here, the flight
    // step uses the velocity. Front is tested before back, so holding both flies forward.
    PlayerObject& player = Self();
    player.localVelocity.z = 0.0f;
    player.controlBits &= ~kCruiseBit;
    const float a = float(GetScaledBodyParamLimited(row)), v = float(GetScaledBodySpeedParam(row));
    const float t = float(GetFlyerBoostMinSpeed(row)), dt = FrameTime();
    const auto m = std::uint32_t(Playing(player));
    float& s = player.localVelocity.y;
    std::uint32_t next;
    const bool front = Held(Move_Front), back = Held(Move_Back);
    if (front && Held(Accel)) {
        // From rest with t = 30 the speed jumps straight to 30. From -20 it climbs by a * dt
        // without a jump until it reaches 0. The cap v is applied last and so wins over t.
        float boosted = s + a * dt;
        if (boosted >= 0.0f) boosted = std::max(boosted, t);
        s = std::min(boosted, v);
        next = SelectTransitionMotion(35, m);
    } else if (front) {
        // Front alone settles at half the top speed from either side. With v = 100, a = 10 and dt
        // = 0.1, 60 falls to 59.5 while 49.8 stops at exactly 50.
        s = s > v / 2 ? std::max(v / 2, s - a / 2 * dt) : std::min(v / 2, s + a / 2 * dt);
        next = SelectTransitionMotion(2, m);
    } else if (back) {
        // Braking takes three times the acceleration while moving forward; from 0 down, backing
        // builds up at half of it, to at most half the top speed.
        s = std::max(s > 0.0f ? s - 3 * a * dt : s - a / 2 * dt, -v / 2);
        // 32 leads into backing up, and 33 is kept once it plays.
        next = m == 32 || m == 33 ? m : 32;
    } else {
        // Without input the speed runs out toward 0 while the motion coasts into an idle flight
        // motion.
        Approach(s, 0.0f, a / 2);
        next = SelectCoastMotion(m);
    }
    if (next != m) Play(player, std::int32_t(next));
}

}  // namespace

bool IsShuttle(const PlayerObject& player) {
    return GetMachineKindByTemplateId(player.GetSettledForm()) == kShuttleKind;
}

void RegisterFlyerControlSets() {
    SetControlSetInstaller(ControlBody::kFlyingMachine, ControlSide::kOwn, InstallFlyerControlOwn);
    SetControlSetInstaller(ControlBody::kFlyingMachine, ControlSide::kOther, InstallFlyerControlOther);
}

// The area type picks the state, the starting motion and the height handling. A player without a
// machine model still gets all routines and states, but no camera setup, motion or motion entries.
void InstallFlyerControlOwn(PlayerObject* player) {
    GameState& state = *GetGameState();
    const bool ground = state.IsGroundArea();
    if (ModelObject* model = player->machineModel.get()) {
        const float nearDistance = float(model->GetCameraRangeStart());
        const float farDistance = float(model->GetCameraRangeEnd());
        // The third distance is the middle of the range: 10 and 30 give 20.
        WorldViewPort::Get().SetPlayerCamera(state, nearDistance, farDistance,
                                             nearDistance + (farDistance - nearDistance) * 0.5f,
                                             kFlyerCameraPreset);
    }
    player->SetControlRoutine(kLayer, 0, FlyerOwnStatusDispatch);
    // This routine is what calls the action slots, so the weapon and movement states installed
    // below run only through it.
    player->SetControlRoutine(kLayer, 2, FlyerOwnFrameStep);
    player->SetControlRoutine(kLayer, 4, FlyerOwnFlightStep);
    InstallWeapon(*player, FlyerWeaponIdle);
    // A shuttle follows its scripted re-entry or space approach instead of the cruise.
    if (IsShuttle(*player))
        Install(*player, ground ? ShuttleReentryStart : ShuttleSpaceApproach);
    else
        Install(*player, ground ? FlyerOwnGroundCruise : FlyerOwnSpaceCruise);
    if (ModelObject* model = player->machineModel.get()) {
        model->StartMotion(ground ? kGroundStand : kSpaceStand);
        for (const std::uint32_t point : kMotionEntryPoints) {
            std::uint32_t frameA = 0, frameB = 0;
            // An entry is added only when the model has information for the point.
            if (model->GetMotionInfo(point, frameA, frameB)) model->AddMotionEntry(frameA, frameB);
        }
    }
    if (ground) {
        // The origin's height, in units of 1000, is folded into the machine's own z: origin 2 with
        // z 300 gives 2300. Clearing the origin afterwards keeps the height from counting twice,
        // also on a later install.
        player->pose.translation.z += float(state.worldOrigin.z) * 1000.0f;
        state.worldOrigin.z = 0;
    }
    player->machineFlags &= ~kMayBackUp;
}

void FlyerOwnStatusDispatch() { DispatchStatus(Self(), kOwnTable); }

void FlyerOwnFrameStep() {
    PlayerObject& player = Self();
    // The cap comes before the action slots, so the states work with the limited height in the
    // same frame. Shuttles are exempt, and space areas have no ceiling.
    if (InGroundArea() && !IsShuttle(player) && player.pose.translation.z > kCeiling) {
        player.pose.translation.z = kCeiling;
        Level(player, FrameTime());
    }
    player.CallActionSlots(kLayer);
}

void FlyerOwnGroundCruise() { Cruise(kGroundRow); }
// Space uses the same control with parameter row 3 in place of row 0.
void FlyerOwnSpaceCruise() { Cruise(kSpaceRow); }
