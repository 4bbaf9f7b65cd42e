#pragma once

#include "client/player/PlayerObject.h"

// Another player in the world: its object with its entry of the game state's player list, owned by its
// "PlayerNpcTcb" on the Player task. Deleting the TCB deletes the player.
class PlayerNpc final : public PlayerObject {
  public:
    PlayerNpc() { tcbLink = &entry; }

    PlayerLink entry;
};

// Creates the other player's object and TCB at the server pose; null while there is no Player task.
PlayerObject* CreatePlayerNpcTcb(std::uint32_t playerId, const Vect3DB& position, const Vect3D& rotation);
// The TCB's routine: the control state that follows the server's positions joins it with the player
// control subsystem.
void PlayerNpcTcb();
