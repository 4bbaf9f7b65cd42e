#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

class PlayerObject;
class HudMarkerSet;
struct tagQN_TASK;
struct tagQN_TCB;

// The HUD's task "2DObjectTask" with its data and its TCBs: picking, the tip, the animated messages, the
// selection icon, the other players' overlays and the lock-on sight. Null when the task cannot be made.
tagQN_TASK* CreateHudTcbs(const char16_t* name, uint32_t order);
// Deletes the task kept in the game state, when there is one.
void DeleteHudTask();
tagQN_TASK* GetHudTask();

// The overlays of every listed player: nameplate, target animation and range widget on screen, status
// marker, and the direction arrow while off screen.
void SeekOtherPlayersTcb();

// Projects through the first camera block's viewport: 1 when the depth lies in 0 to 1.
int32_t ProjectToScreen(tagQN_2DVECTOR& out, const tagQN_3DVECTOR& position);
// The player's anchor (attach point 1 of the shown model, else its position) projected.
int32_t GetPlayerScreenAnchor(tagQN_2DVECTOR& out, const PlayerObject& player);
// Inside the screen above its bottom 24 pixels.
int32_t IsInsideHudArea(const tagQN_2DVECTOR& point);
// The farthest distance the status kind's marker shows at; 0 for never.
float GetStatusShowDistance(int32_t statusKind);

tagQN_TCB* ShowPlayerTarget(PlayerObject& player, float distance, tagQN_FX2DVECTOR screen);
tagQN_TCB* ShowPlayerStatus(PlayerObject& player, float distance, tagQN_FX2DVECTOR screen);
tagQN_TCB* ShowPlayerDirection(PlayerObject& player, const tagQN_2DVECTOR& projected);

// The one-shot draws in "Rend2D", their work the player's marker set.
void Rend2DTargetTcb();
void Rend2DPlayerStatusTcb();
void RendDirectionTcb();
