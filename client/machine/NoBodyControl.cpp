/*
 * Drives a player that has no machine body, through routines installed in the machine layer's
 * control slots. Slot 0 turns raised status bits into form changes, explosions and hit effects.
 * For another player, slot 2 then works out a velocity and a remaining turn toward the server
 * pose, which slots 3 and 4 apply scaled by the frame time. Slots 3 and 4 therefore rely on slot 2
 * having run first. The own player gets empty routines there, so this set does not move it.
 */
#include "client/machine/NoBodyControl.h"

#include <algorithm>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/machine/MachineActionSlots.h"
#include "client/player/ControlSets.h"
#include "client/player/GamePlayers.h"
#include "client/player/MotionGeometry.h"
#include "client/player/PlayerFormChange.h"
#include "client/player/PlayerObject.h"
#include "client/player/ShotEffects.h"
#include "client/player/SizedExplosion.h"
#include "qn/QnGlobal.h"

namespace {

constexpr std::uint32_t kDeathBits = PlayerObject::kDeath | PlayerObject::kDeathDown;
constexpr std::uint32_t kDamageBits = PlayerObject::kDamage | PlayerObject::kDamageCritical;
constexpr float kCriticalHitSize = 10.0f;
constexpr float kShortestReport = 0.016f;
constexpr float kCameraNear = 10.0f, kCameraFar = 20.0f, kCameraCurrent = 12.0f;
constexpr std::uint32_t kNoBodyCameraPreset = 0;

bool RaisedAnything(const PlayerObject& player) {
    return (player.status & (PlayerObject::kSequenceBits | PlayerObject::kFrameEventBits)) != 0;
}

// The sequence events first, then (outside a sequence) the first event of the frame.
void DispatchStatus(PlayerObject& player, bool own) {
    std::uint32_t pending = player.status & PlayerObject::kSequenceBits;
    // Bit 0 of sequenceMask marks a running sequence; during one, only the sequence events the
    // mask lets through are acted on.
    if (player.sequenceMask & 1) pending &= player.sequenceMask;
    // A form change outranks a death raised with it: the early return skips the explosion, and
    // frame events stay raised for a later call.
    if (pending & PlayerObject::kChangeVehicle) {
        if (own)
            BeginOwnFormChange(&player);
        else
            BeginOtherFormChange(&player);
        player.status &= ~PlayerObject::kSequenceBits;
        return;
    }
    if (pending & kDeathBits) {
        TriggerDestroyExplosion(player);
        player.status &= ~kDeathBits;
    } else if (pending) {
        player.status &= ~PlayerObject::kSequenceBits;
    }
    // Frame events are not lost during a sequence; their bits stay set until a call made outside
    // it.
    if (player.sequenceMask & 1) return;
    const std::uint32_t events = player.status & PlayerObject::kFrameEventBits;
    if (events == 0) return;
    // Isolates the lowest set bit, so the bit order is the priority: events 1100 in binary give
    // 0100, and 1000 is left for the next call.
    const std::uint32_t first = events & (~events + 1);
    const PlayerObject* attacker = FindPlayer(*GetGameState(), player.attackerId, own ? 1 : 0);
    switch (first) {
        case PlayerObject::kDamage:
        case PlayerObject::kDamageCritical:
            // Tests the whole status rather than the first bit, because a hit may carry both
            // damage bits. Both are cleared together below, so one hit is shown once.
            if (player.status & PlayerObject::kDamageCritical)
                WorldViewPort::Get().SpawnCriticalHitEffect(*GetGameState(), player.pose, kCriticalHitSize);
            PlayerObject::FireWeaponEffect(attacker, player.pose, 0.0f, 0);
            player.status &= ~kDamageBits;
            return;
        case PlayerObject::kEvade:
            PlayMissEffect(&player, attacker);
            [[fallthrough]];
        case PlayerObject::kAttack:
        case PlayerObject::kShield:
        case PlayerObject::kGesture:
            player.status &= ~first;
            return;
        default:
            // An event without a case of its own drops all frame events; otherwise it would stay
            // the lowest bit and block those above it.
            player.status &= ~PlayerObject::kFrameEventBits;
    }
}

}  // namespace

// Most frames raise nothing: those leave at once, before the call.
void NoBodyOtherStatusDispatch() {
    PlayerObject& player = *RunningPlayer();
    if (RaisedAnything(player)) DispatchStatus(player, false);
}
void NoBodyOwnStatusDispatch() {
    PlayerObject& player = *RunningPlayer();
    if (RaisedAnything(player)) DispatchStatus(player, true);
}

void NoBodyOtherFollow() {
    PlayerObject& player = *RunningPlayer();
    // A duration of 0 would divide by zero below and again in NoBodyOtherTurn.
    if (player.interpDuration == 0.0f) player.interpDuration = kShortestReport;
    // Holds a velocity here, not a distance: a gap of 3 m with a duration of 0.5 s gives 6 m/s,
    // which NoBodyOtherMove scales by the frame time.
    player.displacement =
        (player.serverPose.translation - player.pose.translation) * (1.0f / player.interpDuration);
    // The turn still missing, in the player's own axes: the current rotation times this delta
    // gives the server rotation, which is why NoBodyOtherTurn multiplies it from the right.
    player.rotationDelta = player.pose.rotation.Conjugate() * player.serverPose.rotation;
    player.CallActionSlots(PlayerObject::kMachineLayer);
}

void NoBodyOtherTurn() {
    PlayerObject& player = *RunningPlayer();
    // Past 1 the turn would overshoot the server rotation and swing back.
    const float f = std::min(1.0f, QN::g_pGlobal->frameTime / player.interpDuration);
    // Applies the share f of the missing turn, starting from the identity: a frame of 0.02 s with
    // a duration of 0.1 s turns by a fifth of it.
    player.pose.rotation = player.pose.rotation * ShortWayLerp(tagQN_QUATERNION{}, player.rotationDelta, f);
}

void NoBodyOtherMove() {
    PlayerObject& player = *RunningPlayer();
    tagQN_3DVECTOR step = player.displacement * QN::g_pGlobal->frameTime;
    const tagQN_3DVECTOR left = player.serverPose.translation - player.pose.translation;
    // With 0.2 m left and a step of 0.6 m the step shrinks to a third and lands on the server
    // position. A step of length 0 never enters the division, as no distance is below 0.
    const float distance = left.Length(), length = step.Length();
    // The move never passes the server position.
    if (distance < length) step = step * (distance / length);
    player.pose.translation += step;
}

void InstallNoBodyControlOther(PlayerObject* player) {
    player->SetControlRoutine(PlayerObject::kMachineLayer, 0, NoBodyOtherStatusDispatch);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 2, NoBodyOtherFollow);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 3, NoBodyOtherTurn);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 4, NoBodyOtherMove);
    // Action slots 0 and 2 get empty routines, so that NoBodyOtherFollow does not run what was
    // installed there before.
    player->SetActionSlot(PlayerObject::kMachineLayer, 0, DoNothing, 0);
    player->SetActionSlot(PlayerObject::kMachineLayer, 2, DoNothing, 0);
}

void InstallNoBodyControlOwn(PlayerObject* player) {
    GameState& state = *GetGameState();
    WorldViewPort::Get().SetPlayerCamera(state, kCameraNear, kCameraFar, kCameraCurrent, kNoBodyCameraPreset);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 0, NoBodyOwnStatusDispatch);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 2, RunMachineActionSlots);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 3, DoNothing);
    player->SetControlRoutine(PlayerObject::kMachineLayer, 4, DoNothing);
    player->SetActionSlot(PlayerObject::kMachineLayer, 0, DoNothing, 0);
    player->SetActionSlot(PlayerObject::kMachineLayer, 2, DoNothing, 0);
    // On the ground the origin's height goes into the position.
    if (state.IsGroundArea()) {
        // The origin counts cells of 1000 m: with origin z 2 and a local height of 30 the height
        // becomes 2030 over origin 0, the same place in the world. The origin must be read here
        // before it is zeroed.
        player->pose.translation.z += static_cast<float>(state.worldOrigin.z) * 1000.0f;
        state.worldOrigin.z = 0;
    }
}

void RegisterNoBodyControlSets() {
    SetControlSetInstaller(ControlBody::kNoBody, ControlSide::kOwn, InstallNoBodyControlOwn);
    SetControlSetInstaller(ControlBody::kNoBody, ControlSide::kOther, InstallNoBodyControlOther);
}
