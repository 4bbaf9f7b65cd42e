#pragma once

struct tagQN_TCB;

// "OperationWindow" on the window-render task (order 256): every frame the game screen's weapon keys
// run their steps. Null without the task.
tagQN_TCB* CreateOperationWindowTcb();
