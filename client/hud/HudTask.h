#pragma once

#include <cstdint>

struct tagQN_TASK;

// The HUD's task "2DObjectTask" with its data (the current city id), made when the game scene starts.
// The HUD's own TCBs join it as they are built.
tagQN_TASK* CreateHudTcbs(const char16_t* name, uint32_t order);
// The task "2DObjectTask" deleted when it exists.
void DeleteHudTask();
