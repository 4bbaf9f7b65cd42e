#pragma once

#include <cstdint>

struct tagQN_TASK;
struct tagQN_STATEBLOCK;

// The debug overlay "RendDbg": the frame rate at the top left and, when a server group is configured, the
// group and the info, login, communication and game servers along the top right. Suspended until the
// "/fps" command resumes it.

// The task with its two zeroed data words (the 2D drawer's counters) and its TCBs; null when the engine
// refuses it.
tagQN_TASK* CreateDebugOverlayTask(const char16_t* name, uint32_t order);
void InitRendDbgTask(tagQN_TASK* task);
// The 2D drawer's sprite and string counts of the frame, kept in the task's data words.
void StoreDrawCounters(tagQN_TASK* task, uint32_t sprites, uint32_t strings);
void RendFps();
// Draws the text, when there is one, with its right edge on the screen's.
void DrawRightAlignedText(int32_t y, const char16_t* text, uint32_t colour, tagQN_STATEBLOCK* block);
