#pragma once

#include "client/player/PlayerObject.h"

// Another player in the world: its object with its entry of the game state's player list, owned by its
// "PlayerNpcTcb" on the Player task. Deleting the TCB deletes the player.
class PlayerNpc final : public PlayerObject {
  public:
    PlayerNpc() { tcbLink = &entry; }

    PlayerLink entry;
};

struct tagQN_TASK;

// The task "Player" of the game scene: every player's TCB runs in it, the own player's first.
tagQN_TASK* CreatePlayerTask();
// Creates the own player's object and its "PlayerPcTcb" at the server pose; null while there is no Player
// task. The TCB owns the player.
PlayerObject* CreatePlayerPcTcb(std::uint32_t playerId, const Vect3DB& position, const Vect3D& rotation);
// Creates the other player's object and TCB at the server pose; null while there is no Player task.
PlayerObject* CreatePlayerNpcTcb(std::uint32_t playerId, const Vect3DB& position, const Vect3D& rotation);
// The TCBs' routines: the control states (driven by input, or following the server's positions) join them
// with the player control subsystem.
void PlayerPcTcb();
void PlayerNpcTcb();
