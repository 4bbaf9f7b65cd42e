#pragma once

struct tagQN_TASK;

// The frame's first and last draws, the ends of every render chain: the clear before anything is drawn
// and the present after everything is.

// Init routine of the task "Present": its TCB "Flip", last of the frame (order 0xFFFFFFFF), presents the
// frame through the device, which waits for the display's refresh in a window.
void InitPresentTask(tagQN_TASK* task);
// The routine of "RendClearTcb" on the task "RendClear": clears the whole target's colour (0x00FFFFFF) and
// depth.
void RendClearTcb();
