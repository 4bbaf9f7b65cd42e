#include "client/itemwindows/FacilityWindow.h"

#include "client/core/GameState.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/KQC_PlayerCache.h"
#include "client/session/ClientSession.h"
#include "client/world/coords/WorldCoordinates.h"

namespace {

constexpr float kFacilityReach = 0.05f;

// Where a player stands in the world, km: the own world origin plus the player's local metres.
tagQN_3DVECTOR WorldPositionOf(const PlayerObject& player) {
    const GameState& state = *GetGameState();
    const tagQN_3DVECTOR& local = player.pose.translation;
    return {static_cast<float>(state.worldOrigin.x) + local.x * 0.001f,
            static_cast<float>(state.worldOrigin.y) + local.y * 0.001f,
            static_cast<float>(state.worldOrigin.z) + local.z * 0.001f};
}

}  // namespace

bool CheckNpcFacility(std::int32_t ownerId, std::uint32_t vehicleTemplateId, const tagQN_3DVECTOR& openedAt) {
    KQ_PlayerCoordData coordinates;
    const PlayerObject* owner = FindPlayer(*GetGameState(), ownerId, 1);
    if (!GetClientSession()->PlayerCache().GetCoordData(static_cast<std::uint32_t>(ownerId), coordinates) ||
        coordinates._vehicleTmpID != vehicleTemplateId || !owner) {
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgFacilityCancelledShotDown);
        return false;
    }
    if (!SpheresOverlap(kFacilityReach, WorldPositionOf(*owner), openedAt, 0.0f)) {
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgFacilityCancelledMoved);
        return false;
    }
    return true;
}
