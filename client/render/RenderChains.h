#pragma once

#include <cstdint>

struct tagQN_TASK;
struct tagQN_TCB;

// The render tasks of a frame: each 3D or 2D pass is a task whose fixed TCBs select a camera, clear, begin
// the scene, let other subsystems' draw TCBs run between them, flush and end the scene; "Present" shows
// the frame. Other subsystems draw in the 3D chains between orders 16 and 0xF0000000, and in the 2D chain
// between 0x20000050 and 0x20000600.

// The work area of a "SetViewport" TCB: the camera it selects.
struct ViewportWork {
    uint32_t camera = 0;
};

// Creates the task's fixed TCBs of the chain table.
void CreateChainTcbs(tagQN_TASK* task);

// Task init and end routines.
void InitRend3DBsTask(tagQN_TASK* task);
void EndRend3DBsTask(tagQN_TASK* task);
void InitRend3DGbsTask(tagQN_TASK* task);
void InitRend3DGsTask(tagQN_TASK* task);
void InitRend3DFxTask(tagQN_TASK* task);
void EndRend3DFxTask(tagQN_TASK* task);
void InitPresentTask(tagQN_TASK* task);

// "Rend2D" with its eleven TCBs.
tagQN_TASK* CreateRend2DTask();
tagQN_TASK* CreateRend3DFxTask();
// The full-screen colour filter of ground areas, last of the effects chain; a second one is refused (null).
tagQN_TCB* CreateFSFilterTcb();
// 1 when a filter was deleted.
int DeleteFSFilterTcb();
// The logon scene's clear behind its windows, in the 2D chain; and its deletion when the game starts.
tagQN_TCB* CreateLoginBackgroundTcb();
void DeleteLoginBackgroundTcb();

// The fixed routines.
void SetViewport();
void RendClearTcb();
void Clear();
void ClearRadar();
void ClearViewportZBufferTcb();
void RendBegin();
void RendEnd();
void RendFlushDet();
void ResetStateBlock();
void Flush2D();
void Flush2DTcb();
void InitRend2DTcb();
void Rend2DFxTcb();
void RendWindow();
void RendImeUI();
void RendCursor();
void RendToolTip();
void Rend3DFx();
void Rend3DFxFSFilterTcb();
void SetRenderTarget();
void ResetRT();
void Flip();
