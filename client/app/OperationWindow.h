#pragma once

struct tagQN_TCB;

// "OperationWindow" on the window-render task (order 256): every frame Enter brings the chat bar (246)
// forward with its input focused, the game screen's weapon keys run their steps, Escape clears the
// selection or toggles the logout window through the main menu, and the registry's highlight colour
// follows the game state's flag 0x1. Null without the task.
tagQN_TCB* CreateOperationWindowTcb();
