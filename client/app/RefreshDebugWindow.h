#pragma once
// "RefreshDebugWindow" on the window-render task: every interval of the game state's control timer the
// journal log is closed and opened again (so that it is always today's file) and the debug information
// window's player list is refreshed while the window is shown.
struct tagQN_TCB;

// Its work area: the timer's reading at which the next refresh is due, and the interval in seconds.
struct RefreshDebugWindowWork {
    float nextDue = 0.0f;
    float interval = 60.0f;
};

// The TCB made (order 256), due at once; null without the window-render task.
tagQN_TCB* CreateRefreshDebugWindowTcb();
