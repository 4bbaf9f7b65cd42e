#pragma once

#include <cstdint>

#include "client/hud/RangeWidget.h"
#include "client/ui/animation/BrvPlayer.h"
#include "qn/math/QnMath.h"

struct HudTaskData;
class PlayerDetailPanel;
struct tagQN_TASK;
struct tagQN_TCB;

// The HUD task's own-player services: the icon over the selected object, the lock-on sight over the own
// machine's first lock, the per-frame draw of the animated messages and the own player's detail panel.

void RendSelectIconTcb();
// A one-shot draw of the selection marker at the point in "Rend2D"; null without the render task.
tagQN_TCB* CreateSelectedIconTcb(tagQN_FX2DVECTOR screen);
void RendSelectedIconTcb();
// Projects; a point behind the camera (depth outside 0 to 1) is mirrored through the screen's centre.
void ProjectToScreenMirrored(const tagQN_3DVECTOR& position, tagQN_FX2DVECTOR& out);

// The lock-on sight's state, the work of "CreateTargetAnimationTcb": the lock it follows (kind 0 a player
// by its id, 1 an object by its id, 2 none), the sight's animation, its range widget and its place.
struct LockOnSight {
    static constexpr int32_t kNoLock = 2;
    int32_t kind = kNoLock;
    uint64_t targetId = 0;
    int32_t targetWord = -1;
    CBrvPlayer sight;
    RangeWidget widget;
    tagQN_FX2DVECTOR screen;
};

// The lock-on sight: its state made by the start routine and deleted by the end routine.
void CreateTargetAnimationTcb();
void CreateTargetAnimationStart(tagQN_TASK* task, tagQN_TCB* tcb);
void CreateTargetAnimationEnd(tagQN_TASK* task, tagQN_TCB* tcb);
void RenderTargetAnimation();
// The sight's sequence for a vehicle style: 1 for style 1, 8 for style 2, else 0.
uint32_t SightSequenceId(int32_t style);

void ControlAnimMessageTcb();
void RendAnimMessageTcb();

// The own player's detail panel, opened by a click on the own player and closed once the cursor leaves it.
void OpenOwnPlayerDetail();
PlayerDetailPanel& GetOwnPlayerDetailPanel(HudTaskData& data);
void ControlOwnPlayerDetailWndTcb();
void RendOwnPlayerDetailWndTcb();
