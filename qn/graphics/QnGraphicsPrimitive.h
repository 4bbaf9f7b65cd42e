#pragma once

#include <cstdint>
#include <vector>

#include "qn/formats/DeviceValues.h"
#include "qn/math/QnMath.h"

// Lines in screen pixels over the scene: outlines are queued, then drawn together by RenderLine2D, on the
// graphics object of the engine's block.
class CQnGraphicsPrimitive {
  public:
    // The closed outline through the points (two or more) in the colour.
    static void DrawPolygon(const tagQN_2DVECTOR* points, uint32_t count, D3DCOLOR colour);
    // Draws the queued lines (untextured, unlit, in front of everything) and empties the queue.
    static void RenderLine2D();

    struct LineVertex {
        float x, y, z, rhw;
        D3DCOLOR colour;
    };
    std::vector<LineVertex> lines;
};
