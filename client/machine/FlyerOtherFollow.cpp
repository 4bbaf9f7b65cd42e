// Another player's flying machine following the server: the installer, the flying and the standing
// follow states and the vertical step of slot 4. Each frame closes half the gap to the target pose,
// whatever the frame time.
#include <cmath>
#include <cstdint>

#include "client/machine/FlyerOtherControl.h"
#include "client/machine/FlyerSteps.h"
#include "client/machine/MachineActionSlots.h"
#include "client/model/ModelObject.h"
#include "client/player/ControlSets.h"
#include "client/player/MotionGeometry.h"

using namespace flyer;

namespace {

// Bits of machineFlags; the installer clears kReverse, and only the flying state reads it.
constexpr std::uint32_t kAlternativeMotions = 0x2, kReverse = 0x8;
constexpr std::uint32_t kMotionEntryPoints[] = {7, 8, 9, 13};
constexpr float kAirborneHeight = 10.0f, kArrived = 1.0f, kLiftOffRise = 2.0f;

bool Flag(const PlayerObject& player, std::uint32_t bit) { return (player.machineFlags & bit) != 0; }

// The server's last step: newer position minus older.
const tagQN_3DVECTOR& ServerStep(const PlayerObject& player) { return player.serverDelta.translation; }

float Horizontal(const tagQN_3DVECTOR& v) { return std::hypot(v.x, v.y); }

// The alternative motion when the machine has them and moves more across than up or down.
std::int32_t ByClimb(const PlayerObject& player, std::int32_t plain, std::int32_t alternative) {
    // A step of (3, 4, 2) is 5 across against 2 up, so a flagged machine gets the alternative; a
    // step of zero gets the plain motion, as 0 is not below 0.
    const tagQN_3DVECTOR& v = ServerStep(player);
    return std::abs(v.z) < Horizontal(v) && Flag(player, kAlternativeMotions) ? alternative : plain;
}

// Half the remaining turn toward the target's rotation.
void TurnHalfway(PlayerObject& player) {
    // The turn is expressed in the machine's own frame, which is why it is multiplied on the right
    // of the rotation below.
    const tagQN_QUATERNION relative = player.pose.rotation.Conjugate() * player.targetPose.rotation;
    player.rotationDelta = tagQN_QUATERNION{};
    player.rotationDelta.Slerp(relative, 0.5f, 1.0f);
    player.pose.rotation = player.pose.rotation * player.rotationDelta;
}

// Must come last in a follow state: GroundMotion still reads the displacement of the frame to get
// the taxi speed.
void EndFollowFrame(PlayerObject& player) {
    player.displacement = {};
    player.rotationDelta = tagQN_QUATERNION{};
}

// Leads each landing or lift-off motion back toward flight by one step per call: kDescend goes to
// kHover and kHover to kHoverExit, kApproachLow to kLiftOffClimb and that to kLiftOffEnd. Motions
// not listed are left to run.
void AirborneMotion(PlayerObject& player) {
    const bool atRest = ServerStep(player) == tagQN_3DVECTOR{};
    // Closeness alone is not enough: while the server still reports movement the flight motion
    // goes on, even if the machine has caught up with its target.
    const bool arrived =
        (player.targetPose.translation - player.pose.translation).Length() < kArrived && atRest;
    switch (Playing(player)) {
        case 0:
            if (!atRest) Play(player, 1);
            break;
        case 2:
            if (arrived) Play(player, 3);
            break;
        case 33:
            if (arrived) Play(player, 34);
            break;
        case kHover:
            Play(player, kHoverExit);
            break;
        case kDescend:
            Play(player, kHover);
            break;
        case kLiftOffClimb:
            Play(player, kLiftOffEnd);
            break;
        case kApproachLow:
            Play(player, kLiftOffClimb);
            break;
        default:
            break;
    }
}

// Runs below kAirborneHeight while the server's step does not rise. The first call only starts an
// approach motion; later calls wait for ground contact, then play the matching landing motion and
// hand slot 2 to the ground state.
void LowAltitudeMotion(PlayerObject& player) {
    Level(player, 2.0f * FrameTime());
    const std::int32_t m = Playing(player);
    const bool approaching = m == kHoverEnter || m == kDescend || m == kApproach || m == kApproachLow;
    if (!approaching) {
        Play(player, ByClimb(player, kHoverEnter, kApproach));
        return;
    }
    if (player.heightAboveGround > 0.0f) return;
    // The landing follows the way down: the approach pair ends in kTouchDown, kHoverEnter and
    // kDescend in kSettle.
    Play(player, m == kApproach || m == kApproachLow ? kTouchDown : kSettle);
    player.SetActionSlot(kLayer, 2, FlyerOtherGroundFollow, 0);
}

void GroundMotion(PlayerObject& player) {
    const std::int32_t m = Playing(player);
    // These landing and lift-off motions are not interrupted by taxiing or standing.
    if (m == kSettle || m == kTouchDown || m == kLiftOff || m == kHoverStart) return;
    // The lift-off has reached its airborne motion, so the flying state takes over and follows the
    // height again.
    if (m == kLiftOffClimb || m == kHover) {
        Play(player, m == kHover ? kHoverExit : kLiftOffEnd);
        player.SetActionSlot(kLayer, 2, FlyerOtherFlightFollow, 0);
        return;
    }
    // The ground state never closes the height gap itself, so a target more than 2 above the
    // machine is read as a lift-off.
    if (player.targetPose.translation.z - player.pose.translation.z > kLiftOffRise) {
        Play(player, ByClimb(player, kHoverStart, kLiftOff));
        return;
    }
    // The displacement is the half gap moved in this frame: 0.5 in a frame of 0.05 s gives a taxi
    // speed of 10.
    const float length = player.displacement.Length();
    if (length > 0.0f) {
        ModelObject* model = player.machineModel.get();
        if (!model) return;
        // In the machine's frame y points forward, so its sign tells taxiing ahead from backing
        // up; a purely sideways move counts as ahead.
        const tagQN_3DVECTOR local = player.pose.rotation.Conjugate().Rotate(player.displacement);
        const float dt = FrameTime();
        // Without a frame time (the engine's first frame) the playback speed stays.
        const float speed = dt > 0.0f ? length / dt : 0.0f;
        if (local.y >= 0.0f)
            TaxiMotion(player, kTaxi, speed, dt > 0.0f ? model->GetForwardSlowSpeed() : 0.0f);
        else
            TaxiMotion(player, kTaxiBack, speed, dt > 0.0f ? model->GetBackwardSlowSpeed() : 0.0f);
        return;
    }
    PlayIfOther(player, kStand);
}

}  // namespace

void InstallFlyerControlOther(PlayerObject* player) {
    player->SetControlRoutine(kLayer, 0, FlyerOtherStatusDispatch);
    player->SetControlRoutine(kLayer, 2, RunMachineActionSlots);
    player->SetControlRoutine(kLayer, 3, DoNothing);
    // Slot 4 starts idle; only the ground state and the status sequences put the vertical step
    // there.
    player->SetControlRoutine(kLayer, 4, FlyerOtherSlot4Idle);
    player->SetActionSlot(kLayer, 0, DoNothing, 0);
    player->SetActionSlot(kLayer, 2, FlyerOtherFlightFollow, 0);
    if (ModelObject* model = player->machineModel.get()) {
        model->StartMotion(0);
        for (const std::uint32_t point : kMotionEntryPoints) {
            std::uint32_t frameA = 0, frameB = 0;
            model->GetMotionInfo(point, frameA, frameB);
            model->AddMotionEntry(frameA, frameB);
        }
    }
    player->machineFlags &= ~kReverse;
}

// Moves first and picks the motion afterwards, so the arrival test sees the gap that is left. With
// the target at rest, a gap of 8 shrinks to 4, 2, 1 and then 0.5, which counts as arrived.
void FlyerOtherFlightFollow() {
    PlayerObject& player = Self();
    FollowSplinePath(player.targetPose, player, Flag(player, kReverse) ? 1 : 0);
    player.displacement = (player.targetPose.translation - player.pose.translation) * 0.5f;
    player.pose.translation += player.displacement;
    TurnHalfway(player);
    // A rising server step counts as airborne even below 10, so a machine that has just lifted off
    // is not sent back into an approach.
    if (player.heightAboveGround >= kAirborneHeight || ServerStep(player).z > 0.0f)
        AirborneMotion(player);
    else
        LowAltitudeMotion(player);
    EndFollowFrame(player);
}

// Same half-gap pursuit as in flight, but horizontal only; the height changes through slot 4
// alone.
void FlyerOtherGroundFollow() {
    PlayerObject& player = Self();
    FollowSplinePath(player.targetPose, player, 1);
    player.displacement = (player.targetPose.translation - player.pose.translation) * 0.5f;
    // The height is not followed on the ground.
    player.displacement.z = 0.0f;
    player.pose.translation += player.displacement;
    TurnHalfway(player);
    GroundMotion(player);
    Level(player, 1.0f);
    // Set again in each frame because the vertical step puts the idle routine back after a single
    // run. Once this state ends, the vertical movement therefore stops by itself.
    player.SetControlRoutine(kLayer, 4, FlyerOtherVerticalStep);
    EndFollowFrame(player);
}

void FlyerOtherVerticalStep() {
    PlayerObject& player = Self();
    // Unlike the half-gap follow, this step scales with the frame time.
    player.pose.translation.z += player.localVelocity.z * FrameTime();
    player.SetControlRoutine(kLayer, 4, FlyerOtherSlot4Idle);
}

void FlyerOtherSlot4Idle() {}
