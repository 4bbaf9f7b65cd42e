/*
 * Copies out the own player's world transform, leaving the caller's untouched when there is no
 * game state or own player.
 */
#include "client/player/OwnPlayerQueries.h"

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"

bool OwnPlayerQueries::GetOwnPlayerTransform(tagQN_3DQST& transform) {
    const GameState* state = FindGameState();
    const PlayerObject* own = state ? state->GetOwnPlayer() : nullptr;
    if (!own) return false;
    transform = own->GetWorldTransform();
    return true;
}
