#pragma once

struct tagQN_TCB;

// Scene 1: the window-render task and the logon task.
void StartLogonScene();
// Scene 2: the TCB "SceneGame" on the "Main" task, which builds the world's tasks; it waits while those
// subsystems are not there.
tagQN_TCB* CreateSceneGameTcb();
