#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

struct tagQN_TASK;
struct tagQN_VIEWPORT;

// What the terrain code shares across the program: the block size, the terrain file's grid origin, the
// centre block under the world origin, the terrain transform, and the viewport and render task the terrain
// draws into. Main thread only.
inline constexpr float kTerrainBlockSize = 1000.0f;
// Block (13300, 12000) is column 0, row 0 of the terrain height file.
inline constexpr std::int32_t kTerrainGridOriginX = 13300;
inline constexpr std::int32_t kTerrainGridOriginY = 12000;

void GetTerrainTransform(tagQN_3DQST& transform);
void SetTerrainTransform(const tagQN_3DQST& transform);

// (0, 0) until set.
void GetTerrainCentreBlock(std::int16_t& x, std::int16_t& y);
// Keeps the low 16 bits of each.
void SetTerrainCentreBlock(std::int32_t x, std::int32_t y);

tagQN_VIEWPORT* GetTerrainViewport();
void SetTerrainViewport(tagQN_VIEWPORT* viewport);
tagQN_TASK* GetTerrainRenderTask();
void SetTerrainRenderTask(tagQN_TASK* task);
