#pragma once

struct tagQN_TCB;

// "Init3DMapWindowTcb" on the window-render task (order 256): waits until the map windows 260, 262 and 264
// exist, then ends. Null without the task.
tagQN_TCB* CreateInit3DMapWindowTcb();
