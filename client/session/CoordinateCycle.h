#pragma once
// The coordinate cycle: each coordinate list starts a wait, after which the own position and the next
// list request go out; and the pump's handlers of the location answer, the server time and the numbers
// of logged-in players. Main thread only.

struct tagQN_TCB;

// 0x8003: other players' coordinates; the next cycle's wait starts (box 82 when it cannot be read).
bool OnGameInfoPlayerCoordDataList();
// 0x8046: box 78 when it cannot be read, 79 for result code 1.
bool OnGameInfoUpdateLocate();
// 0x8013: the server time sets the game state's clock; box 45 when it cannot be read.
bool OnGameInfoServerTimePacket();
// 0x8014: the numbers of players logged in, for the debug information window.
bool OnGameInfoLoginPlayerNumInfo();

// The cycle's wait on the "Com" task (null without the task, or while one runs already).
tagQN_TCB* CreateWaitForPlayerCoordList();
void WaitForPlayerCoordList();
