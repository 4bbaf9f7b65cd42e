/*
 * Looks up players through the game state, either the own one or one from the player list by id.
 */
#include "client/player/GamePlayers.h"

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"
#include "qn/task/QnTask.h"

tagQN_3DQST GetOwnPlayerTransform(const GameState& state) {
    const PlayerObject* own = state.GetOwnPlayer();
    return own ? own->pose : tagQN_3DQST{};
}

PlayerObject* FindPlayer(const GameState& state, std::int32_t playerId, std::int32_t start) {
    PlayerObject* own = state.GetOwnPlayer();
    if (start == 0 && own && own->playerId == playerId) return own;
    for (const PlayerLink* link : state.playerList) {
        // A link without a TCB has no player object to return, so it is passed over and the search
        // goes on.
        if (link && link->playerId == playerId && link->tcb)
            return static_cast<PlayerObject*>(link->tcb->pWork);
    }
    return nullptr;
}
