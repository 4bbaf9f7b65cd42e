#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

struct tagQN_TASK;
struct tagQN_TCB;
struct tagQN_VIEWPORT;

// The window-render task and the map windows' per-frame updates. The task's data keeps the
// "Update2DMapTcb" it makes (order 256), which gives the earth maps (263, 261) the own pose and its
// longitude and latitude. Once the game login is done, "Init3DMapWindowTcb" waits for the 3D maps (260,
// 262, 264), gives them the render target they share, and starts "UpdateGlobalMapWindowTcb" and
// "Update3DMapWindowTcb", which give the global map and the space maps the own pose and redraw them. The
// task's end releases the target.
tagQN_TASK* CreateRendWinTask(const char16_t* name, std::uint32_t order);
void EndRendWinTask(tagQN_TASK* task);
// Null without the window-render task.
tagQN_TCB* CreateInit3DMapWindowTcb();

// The 3D maps' render target: a 1024 x 1024 sprite (A1R5G5B5) and the viewport "3DMap" of its size; -1 and
// null while there is none.
struct MapRenderTarget {
    std::int32_t sprite = -1;
    tagQN_VIEWPORT* viewport = nullptr;
};
const MapRenderTarget& GetMapRenderTarget();

// The own place in world kilometres: the world origin (km) plus the local position (m); the earth maps
// and the global map count y southwards, from the negated origin.
tagQN_3DVECTOR MapPosition(const tagQN_L3DVECTOR& origin, const tagQN_3DVECTOR& local, bool southwards);
// The global map's place: the centre in a ground area, else x and y less 10000 km.
tagQN_3DVECTOR GlobalMapPosition(const tagQN_3DVECTOR& position, bool groundArea);
// The turns the global map's marker groups follow, in radians: the orbiting body's (a period of 27.3217
// days of game time, from the day count) and the day's own.
double PeriodAngle(std::uint32_t minutes, float dayFraction);
double DailyAngle(float dayFraction);
