#pragma once

#include <cstdint>

struct tagQN_STATEBLOCK;

// Covers an area with copies of one engine sprite of the tile size, row by row from the top left; the
// last row and column overhang the area and the caller's clip cuts them. A tile of width or height 0
// draws nothing.
void UiDrawTiled(int32_t sprite, int32_t x, int32_t y, int32_t areaWidth, int32_t areaHeight,
                 int32_t tileWidth, int32_t tileHeight, uint32_t colour, uint32_t drawFlags,
                 tagQN_STATEBLOCK* block);

// The 2D draw order of the UI: reset to the farthest (0xFFFF) each frame, and each step one nearer, never
// below 0, so later drawing lies in front.
void UiResetDrawOrder();
void UiStepDrawOrder();
