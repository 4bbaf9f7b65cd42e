/*
 * Keeps the nested clips in a fixed array where each level is already cut by the levels below, so
 * the top entry alone is the area to draw in. Push and Pop change the array and hand the new top
 * to Program, which touches the engine only when the clamped result differs.
 */
#include "client/ui/UiClipStack.h"

#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"

bool CUiClipStack::Push(const UiRect& rect) {
    if (depth_ >= kMaxDepth) {
        ++refusedPending_;
        ++refusedTotal_;
        return false;
    }
    combined_[depth_] = rect;
    if (depth_ > 0) UiIntersectRect(combined_[depth_], rect, combined_[depth_ - 1]);
    ++depth_;
    // The level stays stored even when nothing of it is visible and the answer is false, so the
    // caller still owes its Pop.
    const UiRect clip = Combined();
    if (!UiIsVisibleRect(clip)) return false;
    Program(clip);
    return true;
}

bool CUiClipStack::Pop() {
    // Refused pushes are the innermost ones, so their pops come first: after five pushes the first
    // Pop only lowers this count and the fourth level stays.
    if (refusedPending_ != 0) {
        --refusedPending_;
        return false;
    }
    if (depth_ == 0) return false;
    if (--depth_ == 0) {
        if (CQnDraw2D* draw2D = QN::g_pGlobal->pDraw2D) {
            draw2D->SetClipRect({0, 0, 0, 0});
            draw2D->SetClip(false);
        }
        return true;
    }
    const UiRect clip = Combined();
    if (!UiIsVisibleRect(clip)) return false;
    Program(clip);
    return true;
}

void CUiClipStack::Reset() {
    depth_ = 0;
    refusedPending_ = 0;
}

void CUiClipStack::Program(UiRect clip) {
    CQnDraw2D* draw2D = QN::g_pGlobal->pDraw2D;
    if (!draw2D) return;
    const int32_t screenWidth = int32_t(QN::g_pGlobal->backBufferWidth);
    const int32_t screenHeight = int32_t(QN::g_pGlobal->backBufferHeight);
    int32_t x = clip.x, y = clip.y, width = clip.width, height = clip.height;
    // Wholly beyond the screen: the engine's clip stays as it is.
    if (x + width < 0 || x >= screenWidth || y + height < 0 || y >= screenHeight) return;
    // The part left of the screen is taken off the width: x -10 with width 50 becomes x 0 with
    // width 40.
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (x + width > screenWidth) width = screenWidth - x;
    if (y < 0) {
        height += y;
        y = 0;
    }
    if (y + height > screenHeight) height = screenHeight - y;
    const tagQN_FXRECT& current = draw2D->GetClipRect();
    if (draw2D->IsClip() && current.x == x && current.y == y && current.width == width &&
        current.height == height)
        return;
    draw2D->SetClipRect({x, y, width, height});
    draw2D->SetClip(true);
}
