#pragma once

#include <cstdint>

struct tagQN_TASK;
struct tagQN_TCB;

// The engine task "RendTown" that brings town parts in as areas are entered, decides every frame how each
// is drawn, registers its pick frames and prepares the town shadow texture, and ends a part when the own
// player has gone beyond its keep radius. Its data is the TownState.

inline constexpr uint32_t kRendTownTaskOrder = 0x45000;
inline constexpr uint32_t kTownAreaTcbOrder = 4096;
inline constexpr uint32_t kClearTownPickingOrder = 256;
inline constexpr uint32_t kSetupShadowOrder = 511;
inline constexpr uint32_t kTownDrawOrder = 512;
// Draw modes: the game scene at full scale, the back scene at 1/1000.
inline constexpr int32_t kTownDrawNormal = 10;
inline constexpr int32_t kTownDrawBackground = 9;

tagQN_TASK* CreateRendTownTask();
void RendTownTaskInit(tagQN_TASK* task);
void RendTownTaskEnd(tagQN_TASK* task);
// Every TCB of the task deleted and the town picks cleared: every part goes. 0 for a null task.
int ClearRendTownTcbs(tagQN_TASK* task);

void TownAreaTcbInit(tagQN_TASK* task, tagQN_TCB* tcb);
void TownAreaTcbEnd(tagQN_TASK* task, tagQN_TCB* tcb);
void RendTownAreaTcb();
void ClearTownPickingRoutine();
void SetupShadowTcb();
// A one-run draw of the part in the render task of the mode; null for another mode, part -1 or no task.
tagQN_TCB* CreateTownDrawTcb(int32_t mode, int32_t partId, uint32_t amount);
void RendTownTcb();
void RendTownGBSTcb();
