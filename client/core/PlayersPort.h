#pragma once

#include "client/core/ClientHub.h"
#include "qn/math/QnMath.h"

// What the world asks of the players: where the own player stands. Without the players there is no own
// player.
class PlayersPort : public HubPort<PlayersPort> {
  public:
    // The own player's transform in local coordinates; false (transform untouched) without one.
    virtual bool GetOwnPlayerTransform(tagQN_3DQST& /*transform*/) { return false; }
};
