#pragma once

struct tagQN_TCB;

// The title scene's TCB "SceneTitle" on the "Main" task (order 1): it shows nothing, keeps its scene
// object in the game state for three frames and then finishes the scene with result 1, so that the scene
// machine goes on to the logon.
tagQN_TCB* CreateSceneTitleTcb();
