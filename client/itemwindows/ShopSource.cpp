#include "client/itemwindows/ShopSource.h"

#include "client/core/GameState.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/world/coords/WorldCoordinates.h"

namespace {

// How far a player-run facility may move before its use is cancelled, km.
constexpr float kMobileFacilityReach = 0.05f;

// Where a player stands in the world, km: the own world origin plus the player's local metres.
tagQN_3DVECTOR WorldPositionOf(const PlayerObject& player) {
    const GameState& state = *GetGameState();
    const tagQN_3DVECTOR& local = player.pose.translation;
    return {static_cast<float>(state.worldOrigin.x) + local.x * 0.001f,
            static_cast<float>(state.worldOrigin.y) + local.y * 0.001f,
            static_cast<float>(state.worldOrigin.z) + local.z * 0.001f};
}

}  // namespace

MobileFacilityCheck CheckMobileFacility(std::int32_t playerId, std::uint32_t vehicleTemplateId,
                                        const tagQN_3DVECTOR& referencePosition) {
    if (playerId == -1) return MobileFacilityCheck::kNoTarget;
    KQ_PlayerCoordData coordinates;
    const PlayerObject* target = FindPlayer(*GetGameState(), playerId, 1);
    if (!GetClientSession()->PlayerCache().GetCoordData(static_cast<std::uint32_t>(playerId), coordinates) ||
        coordinates._vehicleTmpID != vehicleTemplateId || !target)
        return MobileFacilityCheck::kGone;
    if (!SpheresOverlap(kMobileFacilityReach, WorldPositionOf(*target), referencePosition, 0.0f))
        return MobileFacilityCheck::kMoved;
    return MobileFacilityCheck::kNearby;
}
