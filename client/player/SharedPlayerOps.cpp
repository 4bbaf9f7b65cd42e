/*
 * Small player operations that mostly hand over to the session, shell and cruise-target code; only
 * the attack's slot number and the levelling rotation are worked out here.
 */
#include "client/player/SharedPlayerOps.h"

#include <algorithm>

#include "client/core/SessionPort.h"
#include "client/core/ShellPort.h"
#include "client/player/AutoCruiseTarget.h"
#include "client/player/LockOnList.h"
#include "client/player/PlayerObject.h"

namespace {

constexpr float kBoardingMovieSeconds = 60.0f;

}  // namespace

tagQN_TCB* SendAttackRequest(const LockOnEntry* entry, std::int32_t slot) {
    if (!entry) return nullptr;
    // An object id takes precedence over a player link. Slots count from 1 here and from 0 in the
    // request, so slot 1 is sent as 0.
    if (const std::uint64_t* objectId = entry->ObjectId())
        return SessionPort::Get().RequestAttackItem(*objectId, slot - 1);
    const PlayerLink* player = entry->Player();
    if (!player) return nullptr;
    return SessionPort::Get().RequestAttack(std::uint32_t(player->playerId), slot - 1);
}

tagQN_QUATERNION& LevelRotationStep(tagQN_QUATERNION& result, const PlayerObject& player, float t) {
    const float step = std::min(t, 1.0f);
    const tagQN_3DVECTOR angles = player.pose.rotation.ToEuler();
    // Only the z angle is kept, so the goal has the same heading without pitch or roll. A t of 3
    // counts as 1 and ends at level instead of passing it.
    const tagQN_QUATERNION level = tagQN_QUATERNION::FromEuler({0.0f, 0.0f, angles.z});
    result = player.pose.rotation;
    result.Lerp(level, step);
    return result;
}

void SetAutoPilotDestination(const tagQN_L3DVECTOR& cell, const tagQN_3DVECTOR& offset,
                             const tagQN_3DVECTOR& heading, std::int32_t value) {
    SetAutoCruiseTargetQuiet(cell, offset, heading, value);
}

bool StartBoardingMovieWait() { return ShellPort::Get().StartMoviePlayWait(kBoardingMovieSeconds); }

int StatusHookNone(PlayerObject*) { return 0; }
