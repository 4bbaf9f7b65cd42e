#pragma once

struct tagQN_TASK;
struct tagQN_TCB;

// The TCB "Control" of the game scene's "Control" task: once a frame it polls the control input, keeps
// Move_Dash on in space, and lets the user interface hold the input back: a window on top clears every
// action; a blocking window, or the time before the game is entered, clears them too, except the camera
// keys while the windows only keep the mouse.
tagQN_TCB* CreateControlTcb(tagQN_TASK* task);
void ControlTcb();
// The "Control" task's init routine.
void InitControlTask(tagQN_TASK* task);
