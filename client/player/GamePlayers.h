#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

class GameState;
class PlayerObject;

// The game state's players: the own one and the player list.

// The own player's pose; the identity when there is no own player.
tagQN_3DQST GetOwnPlayerTransform(const GameState& state);
// The player with the id: from 0 the own player is checked first, from 1 only the player list.
PlayerObject* FindPlayer(const GameState& state, std::int32_t playerId, std::int32_t start);
