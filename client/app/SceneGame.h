#pragma once

#include <cstdint>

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
