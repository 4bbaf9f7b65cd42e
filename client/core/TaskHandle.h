#pragma once

struct tagQN_TASK;

// Deletes the task the handle holds, when there is one (its end routines run), and clears the handle. The
// scenes use it for the tasks they keep in the game state's slots.
void DeleteTaskAndClear(tagQN_TASK*& task);
