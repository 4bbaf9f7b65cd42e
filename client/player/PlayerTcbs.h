#pragma once

#include <cstdint>

#include "client/core/TaskHandle.h"
#include "client/player/PlayerObject.h"

class CXmPickingChecker;
class GameState;
struct tagQN_TASK;
struct tagQN_TCB;

// Where the autopilot flies to: a kilometre cell, the offset in it and the arrival rotation, with a value
// of the destination. Cleared when the Player task starts.
struct AutoPilotDestination {
    tagQN_L3DVECTOR cell{};
    tagQN_3DVECTOR offset;
    tagQN_QUATERNION rotation;
    std::int32_t value = 0;
};
AutoPilotDestination& GetAutoPilotDestination(GameState& state);

// The task "Player" of the game scene, order 0x30000: every player's TCB runs in it, the own player's
// "PlayerPcTcb" (0x1000) before the others' "PlayerNpcTcb" (0x2000). Its start makes and loads the object
// data; its end deletes every player, then the object data.
tagQN_TASK* CreatePlayerTask();
// Creates the own player's object and its TCB at the server pose, and makes it the game state's own
// player; null while there is no Player task. The TCB owns the player.
PlayerObject* CreatePlayerPcTcb(std::uint32_t playerId, const Vect3DB& position, const Vect3D& rotation);
// Creates another player's object and TCB at the server pose; the caller lists its tcbLink in the game
// state's player list. Null while there is no Player task.
PlayerObject* CreatePlayerNpcTcb(std::uint32_t playerId, const Vect3DB& position, const Vect3D& rotation);
// Deletes every listed player, last first, and empties the list; the own player stays.
void DeleteAllListedPlayers();
// Deletes one player's TCB; a player whose fresh form still settles frees the form-load lock first.
void DeletePlayerTcb(tagQN_TCB* tcb);
void DeletePlayerTcbNow(tagQN_TCB* tcb);
// After an area change: an own shuttle's model stands in motion 35 again.
void ResetShuttleMotionAfterAreaChange();

// The asset library's picking checker the players register their bodies with; null before the library's
// managers start.
CXmPickingChecker* GetPickingChecker();

// The TCBs' first routines: a fresh start of the player, then the loading of its requested form.
void PlayerPcTcb();
void PlayerNpcTcb();
// The per-frame routines once a form is installed: the own player, another player with a body, and
// another player without one.
void UpdateOwnPlayerFrame();
void UpdateOtherPlayerFrame();
void UpdateOtherNoBodyFrame();
// The clean-ups of a player leaving its form or the world: the own player's battle music ends, another
// player's locks go.
void OwnPlayerEndCleanup(PlayerObject* player);
void OtherPlayerEndCleanup(PlayerObject* player);

// The one-shot draw jobs the player TCBs post into "Rend3DGs": the model takes the pose and is drawn, or
// takes the pose only.
void RendMachineTcb();
void RendMachineSimpleTcb();
void RendHumanTcb();
void RendHumanSimpleTcb();
