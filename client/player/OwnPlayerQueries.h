#pragma once

#include "client/core/PlayersPort.h"

// The players' answers to the world: the game state's own player.
class OwnPlayerQueries : public PlayersPort {
  public:
    bool GetOwnPlayerTransform(tagQN_3DQST& transform) override;
};
