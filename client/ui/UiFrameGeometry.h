#pragma once

#include <cstdint>

#include "client/ui/UiGeometry.h"
#include "client/ui/UiSpriteSet.h"

// Pieces of a frame: 0 body, 1 left, 2 right, 3 top, 4 bottom, 5 top left, 6 top right, 7 bottom left,
// 8 bottom right. Frame types: 0 one picture, 2 three parts across, 3 nine parts, 4 three parts down.
namespace ui_frame {
constexpr uint32_t kSingle = 0;
constexpr uint32_t kAcross = 2;
constexpr uint32_t kNinePart = 3;
constexpr uint32_t kDown = 4;
}  // namespace ui_frame

// Where the pieces of a face's frame lie for a rectangle, in the same coordinates as the rectangle; shared
// by the controls and the pop-up elements. A missing piece counts 0 wide and high.
UiRect UiFramePieceRect(const CUiSpriteSet* face, uint16_t state, const UiRect& rect, uint16_t piece);
// The rectangle less the frame's edges; the rectangle itself without a face or for a one-picture frame.
UiRect UiFrameClientRect(const CUiSpriteSet* face, uint16_t state, const UiRect& rect);
int16_t UiFramePieceWidth(const CUiSpriteSet* face, uint16_t state, uint16_t piece);
int16_t UiFramePieceHeight(const CUiSpriteSet* face, uint16_t state, uint16_t piece);

// The border of a frame type in drawing order: the three-part frames' ends, or the nine-part frame's
// corners (fixed) and then its edges (tiled): draw(piece, tiled).
template <class Draw>
void UiForEachBorderPiece(uint32_t frameType, Draw&& draw) {
    switch (frameType) {
        case ui_frame::kAcross:
            draw(uint16_t(1), false);
            draw(uint16_t(2), false);
            break;
        case ui_frame::kNinePart:
            for (uint16_t corner : {5, 6, 7, 8}) draw(corner, false);
            for (uint16_t edge : {3, 4, 1, 2}) draw(edge, true);
            break;
        case ui_frame::kDown:
            draw(uint16_t(3), false);
            draw(uint16_t(4), false);
            break;
        default:
            break;
    }
}
