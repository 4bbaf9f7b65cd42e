/*
 * Collects player objects from the game state and converts, sets or describes their data, keeping
 * nothing between calls.
 */
#include "client/sheetwindows/KnownPlayers.h"

#include "client/core/GameState.h"
#include "client/player/PlayerDebugLabel.h"
#include "client/player/PlayerObject.h"
#include "client/world/coords/WorldCoordinates.h"
#include "qn/task/QnTask.h"

std::vector<PlayerObject*> KnownPlayers() {
    std::vector<PlayerObject*> players;
    const GameState* state = GetGameState();
    if (!state) return players;
    if (PlayerObject* own = state->GetOwnPlayer()) players.push_back(own);
    // Entries without a link, task or work object are skipped. The own player is not filtered out,
    // so it appears twice if the list holds it too.
    for (const PlayerLink* link : state->playerList)
        if (link && link->tcb && link->tcb->pWork)
            players.push_back(static_cast<PlayerObject*>(link->tcb->pWork));
    return players;
}

// Needs an existing game state. A local x of 1500 with an origin x of 20 gives 1.5 + 20 = 21.5.
tagQN_3DVECTOR WorldKilometresOf(const PlayerObject& player) {
    const tagQN_L3DVECTOR& origin = GetGameState()->worldOrigin;
    const tagQN_3DVECTOR& local = player.pose.translation;
    return {local.x * 0.001f + static_cast<float>(origin.x), local.y * 0.001f + static_cast<float>(origin.y),
            local.z * 0.001f + static_cast<float>(origin.z)};
}

bool PlaceOwnPlayerAt(const tagQN_3DVECTOR& worldMetres) {
    PlayerObject* own = GetGameState()->GetOwnPlayer();
    return SetOwnPlayerWorldPosition(worldMetres, own ? &own->pose.translation : nullptr) != 0;
}

std::u16string NameplateText(const PlayerObject& player) {
    std::u16string text;
    BuildPlayerDebugLabel(text, player);
    return text;
}
