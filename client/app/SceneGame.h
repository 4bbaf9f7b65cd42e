#pragma once

#include <cstdint>

class GameState;
struct tagQN_TCB;

// Scene 2: the TCB "SceneGame" on the "Main" task. It builds the world's tasks and the own player, waits
// until the game server has accepted the player, starts the rest, waits while the player plays and tears
// everything down when the session leaves, then ends the scene towards the logon.
tagQN_TCB* CreateSceneGameTcb();

void SceneGameSetupTcb();
void SceneGameStartTcb();
void SceneGameWaitTcb();
void SceneGameTeardownTcb();
void SceneGameEndTcb();

// The area the world origin lies in, seen from the root of the cluster (1 ground, 2 space), becomes the
// current one; nothing when no area holds it.
void EnterOriginArea(GameState& state, std::int32_t cluster);
