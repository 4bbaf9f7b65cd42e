/*
 * Stores an autopilot destination in the game state; the announcing variant first adds a status to
 * the own player, then hands the same arguments to the quiet one.
 */
#include "client/player/AutoCruiseTarget.h"

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

void SetAutoCruiseTargetQuiet(const tagQN_L3DVECTOR& cell, const tagQN_3DVECTOR& offset,
                              const tagQN_3DVECTOR& heading, std::int32_t value) {
    AutoPilotDestination& target = GetAutoPilotDestination(*GetGameState());
    target.cell = cell;
    target.offset = offset;
    // Only the heading's z counts, and its x and y are ignored: 90 degrees becomes a turn of about
    // 1.5708 radians, with the other two angles zero.
    target.rotation = tagQN_QUATERNION::FromEuler({0.0f, 0.0f, heading.z * kDegreesToRadians});
    target.value = value;
}

// Without an own player the destination is still kept; there is no control set to tell.
void SetAutoCruiseTarget(const tagQN_L3DVECTOR& cell, const tagQN_3DVECTOR& offset,
                         const tagQN_3DVECTOR& heading, std::int32_t value) {
    if (PlayerObject* own = GetGameState()->GetOwnPlayer())
        PlayerObject::AddStatus(own, 0, PlayerObject::kAutoCruiseOk);
    SetAutoCruiseTargetQuiet(cell, offset, heading, value);
}
