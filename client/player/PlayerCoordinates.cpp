/*
 * Turns a position report from the server into the player's local poses. The report goes through
 * one of two paths: modes 0 and 1 place the player at it outright, while other modes record it as
 * the next step and leave the shown pose alone. The own player and other players are handled
 * separately, because the own player's motion comes from its control routines and mode 0 moves the
 * world origin with it. Both paths restart the control timer, so the next report can measure the
 * time since this one.
 */
#include "client/core/SessionPort.h"
#include "client/player/PlayerObject.h"
#include "client/world/coords/WorldCoordinates.h"

namespace {

constexpr float kSpeedFactor = 0.33f;

tagQN_3DQST NoChange() { return tagQN_3DQST{}; }

bool Differs(const tagQN_QUATERNION& a, const tagQN_QUATERNION& b) {
    return a.x != b.x || a.y != b.y || a.z != b.z || a.w != b.w;
}

bool Differs(const tagQN_3DVECTOR& a, const tagQN_3DVECTOR& b) {
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

// The read comes before the restart, which begins the interval for the next report. A second call
// for the same report would therefore return almost nothing. Without a timer the result is 0.
float TakeElapsed(PlayerObject& player) {
    if (!player.controlTimer) return 0.0f;
    const float elapsed = player.controlTimer->Control(tagQN_CONTROLTIMER::kRead);
    player.controlTimer->Control(tagQN_CONTROLTIMER::kRestart);
    return elapsed;
}

void RestartTimer(PlayerObject& player) {
    if (player.controlTimer) player.controlTimer->Control(tagQN_CONTROLTIMER::kRestart);
}

// The own player placed at the report: every motion of the frame forgotten.
void PlaceOwn(PlayerObject& player) {
    player.pose = player.serverPose;
    player.prevServerPose = player.serverPose;
    player.rotationDelta = tagQN_QUATERNION{};
    player.displacement = {};
    player.serverDelta = NoChange();
    player.localVelocity = {};
    player.ClearAcceleration();
    player.interpDuration = 0.0f;
    RestartTimer(player);
    player.speed = player.prevSpeed = 0.0f;
}

void PlaceOther(PlayerObject& player, const tagQN_3DQST& reported) {
    player.serverPose = reported;
    player.pose = reported;
    player.prevServerPose = reported;
    player.serverDelta = NoChange();
    player.serverLocalVelocity = {};
    player.speed = player.prevSpeed = 0.0f;
    player.interpDuration = 0.0f;
    RestartTimer(player);
}

// The next report of another player: the change since the last one, in the older pose's axes too.
void FollowOther(PlayerObject& player, const tagQN_3DQST& reported) {
    // The last report must move to prevServerPose before serverPose is overwritten, since both
    // deltas are measured between the two.
    player.prevServerPose = player.serverPose;
    player.serverPose = reported;
    const tagQN_3DQST& older = player.prevServerPose;
    player.serverDelta = NoChange();
    // The conjugate undoes the older rotation, so older times delta gives the reported rotation.
    if (Differs(older.rotation, reported.rotation))
        player.serverDelta.rotation = older.rotation.Conjugate() * reported.rotation;
    player.serverLocalVelocity = {};
    if (Differs(older.translation, reported.translation)) {
        const tagQN_3DVECTOR d = reported.translation - older.translation;
        player.serverDelta.translation = d;
        // If the older pose turns local x to world y, a step of (0, 5, 0) is stored as (5, 0, 0).
        // It is not divided by time.
        player.serverLocalVelocity = older.rotation.Conjugate().Rotate(d);
    }
    player.prevSpeed = player.speed;
    player.speed = player.serverDelta.translation.Length() * kSpeedFactor;
    player.interpDuration = TakeElapsed(player);
}

}  // namespace

void PlayerObject::ApplyCoordData(const Vect3DB& position, const Vect3D& rotation, std::int32_t mode) {
    tagQN_3DQST reported;
    ServerRotToQuaternion(rotation, reported.rotation);
    // playerId must be set before this call, as it alone selects the path.
    const bool own = static_cast<std::uint32_t>(playerId) == SessionPort::Get().OwnPlayerId();
    if (!own) {
        ServerCoordToLocal(position, reported.translation);
        if (mode == 0 || mode == 1)
            PlaceOther(*this, reported);
        else
            FollowOther(*this, reported);
        return;
    }
    // The origin moves before the position is taken, which is then relative to it.
    if (mode == 0) SetWorldOriginFromServerCoord(position);
    ServerCoordToLocal(position, reported.translation);
    if (mode == 0 || mode == 1) {
        // PlaceOwn copies from serverPose, so the report has to be stored first.
        serverPose = reported;
        PlaceOwn(*this);
        return;
    }
    // The own control routines keep moving the player from their own state: pose stays.
    prevServerPose = serverPose;
    serverPose = reported;
    rotationDelta = tagQN_QUATERNION{};
    displacement = {};
    serverDelta = NoChange();
    interpDuration = TakeElapsed(*this);
    speed = prevSpeed = 0.0f;
}
