/*
 * Splits a control's rectangle into the places of its frame's pieces, taking the sizes from the
 * pictures of one state. Both rectangle functions go through the two size helpers, whose 0 for an
 * absent piece makes an edge collapse instead of failing. The sums run in 32 bits and are narrowed
 * to the 16-bit fields in one place, Rect.
 */
#include "client/ui/UiFrameGeometry.h"

namespace {

UiRect Rect(int32_t x, int32_t y, int32_t w, int32_t h) {
    return UiRect{int16_t(x), int16_t(y), int16_t(w), int16_t(h)};
}

}  // namespace

int16_t UiFramePieceWidth(const CUiSpriteSet* face, uint16_t state, uint16_t piece) {
    // FindPiece takes the piece before the state, the reverse of this function's own order.
    const CUiSpritePiece* found = face ? face->FindPiece(piece, state) : nullptr;
    return found ? found->width : 0;
}

int16_t UiFramePieceHeight(const CUiSpriteSet* face, uint16_t state, uint16_t piece) {
    const CUiSpritePiece* found = face ? face->FindPiece(piece, state) : nullptr;
    return found ? found->height : 0;
}

UiRect UiFrameClientRect(const CUiSpriteSet* face, uint16_t state, const UiRect& rect) {
    if (!face) return rect;
    const int32_t x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    auto pw = [&](uint16_t n) -> int32_t { return UiFramePieceWidth(face, state, n); };
    auto ph = [&](uint16_t n) -> int32_t { return UiFramePieceHeight(face, state, n); };
    switch (face->GetFrameType()) {
        case ui_frame::kNinePart:
            // With left and right 8 wide, top 16 and bottom 4 high, the rectangle (10, 20, 100,
            // 60) becomes (18, 36, 84, 40).
            return Rect(x + pw(1), y + ph(3), w - pw(1) - pw(2), h - ph(3) - ph(4));
        case ui_frame::kAcross:
            // The height is that of the body picture, not of the rectangle: this frame stretches
            // only across.
            return Rect(x + pw(1), y, w - pw(1) - pw(2), ph(0));
        case ui_frame::kDown:
            return Rect(x, y + ph(3), pw(3), h - ph(3) - ph(4));
        default:
            return rect;
    }
}

UiRect UiFramePieceRect(const CUiSpriteSet* face, uint16_t state, const UiRect& rect, uint16_t piece) {
    // A one-picture frame fills the rectangle whatever piece is asked for.
    if (!face || face->GetFrameType() == ui_frame::kSingle) return rect;
    const int32_t x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    auto pw = [&](uint16_t n) -> int32_t { return UiFramePieceWidth(face, state, n); };
    auto ph = [&](uint16_t n) -> int32_t { return UiFramePieceHeight(face, state, n); };
    switch (face->GetFrameType()) {
        case ui_frame::kAcross:
            if (piece == 1) return Rect(x, y, pw(1), ph(1));
            if (piece == 2) return Rect(x + w - pw(2), y, pw(2), ph(2));
            if (piece == 0) return Rect(x + pw(1), y, w - pw(1) - pw(2), ph(0));
            break;
        case ui_frame::kDown:
            if (piece == 3) return Rect(x, y, pw(3), ph(3));
            if (piece == 4) return Rect(x, y + h - ph(4), pw(4), ph(4));
            if (piece == 0) return Rect(x, y + ph(3), pw(0), h - ph(3) - ph(4));
            break;
        case ui_frame::kNinePart:
            switch (piece) {
                case 0:
                    return Rect(x + pw(1), y + ph(3), w - pw(1) - pw(2), h - ph(3) - ph(4));
                case 1:
                    // The side edges run between the corners, so their length depends on the
                    // corner heights, not on the top and bottom pieces: with h 60 and corners 16
                    // and 4 high, the left edge starts at y + 16 and is 40 high.
                    return Rect(x, y + ph(5), pw(1), h - ph(5) - ph(7));
                case 2:
                    return Rect(x + w - pw(2), y + ph(6), pw(2), h - ph(6) - ph(8));
                case 3:
                    return Rect(x + pw(5), y, w - pw(5) - pw(6), ph(3));
                case 4:
                    return Rect(x + pw(7), y + h - ph(4), w - pw(7) - pw(8), ph(4));
                case 5:
                    return Rect(x, y, pw(5), ph(5));
                case 6:
                    return Rect(x + w - pw(6), y, pw(6), ph(6));
                case 7:
                    return Rect(x, y + h - ph(7), pw(7), ph(7));
                case 8:
                    return Rect(x + w - pw(8), y + h - ph(8), pw(8), ph(8));
                default:
                    break;
            }
            break;
        default:
            break;
    }
    // An empty rectangle answers a piece the frame type does not have, and also an unknown frame
    // type, for which UiFrameClientRect gives back the whole rectangle.
    return {};
}
