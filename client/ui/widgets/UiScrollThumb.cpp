/*
 * Follows the mouse while the thumb is held and converts its pixel offset into the bar's position.
 * A press on the thumb records where it was grabbed, each move computes an offset from that, and
 * MoveTo clamps, snaps and places the thumb. MoveTo also serves the bar's SetPos; the notify flag
 * separates the two directions, so that a position set by code is not reported as a drag.
 */
#include "client/ui/widgets/UiScrollThumb.h"

#include "client/ui/widgets/UiScrollBar.h"
#include "platform/window/WindowMessages.h"

bool CUiScrollThumb::Create(CUiControl* parent, CUiScrollBar* owner, uint32_t style, uint32_t id,
                            uint32_t spriteSetId, int16_t x, int16_t y, int16_t width, int16_t height) {
    owner_ = owner;
    if (!CUiControl::Create(parent, style, id & 0xFFFF, spriteSetId & 0xFFFF, u"", x, y, width, height))
        return false;
    if (const CUiSpriteSet* face = GetSpriteSet())
        if (const CUiSpritePiece* picture = face->FindPiece(0, 0))
            SetPosition(int16_t(rect_.x + picture->offsetX), int16_t(rect_.y + picture->offsetY));
    return true;
}

int CUiScrollThumb::MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const int16_t x = platform::LowWord(lParam), y = platform::HighWord(lParam);
    switch (message) {
        case platform::WM_LBUTTONDOWN: {
            const UiRect screen = GetScreenRect();
            if (!UiRectHolds(screen, x, y)) break;
            dragging_ = true;
            // The grab point is remembered so that the thumb does not jump to the cursor: a press
            // at x 105 on a thumb at x 100 keeps 5.
            grabLeft_ = int16_t(x - screen.x);
            grabTop_ = int16_t(y - screen.y);
            grabRight_ = int16_t(screen.x + screen.width - x);
            grabBottom_ = int16_t(screen.y + screen.height - y);
            return 1;
        }
        // Any release ends the drag, wherever it lands, and still goes on to the base control.
        case platform::WM_LBUTTONUP:
            dragging_ = false;
            grabLeft_ = grabTop_ = grabRight_ = grabBottom_ = 0;
            break;
        case platform::WM_MOUSEMOVE:
            if (dragging_ && owner_) {
                UiRect client;
                if (parent_) parent_->AddParentOrigins(parent_->GetClientRect(), client);
                const UiRect& bar = owner_->GetRect();
                // Taking away the parent's client origin, the bar's position and the grab point
                // leaves the offset on the track: 250 - 100 - 20 - 5 = 125. The cursor need not
                // stay over the thumb.
                const int32_t nx = x - client.x - bar.x - grabLeft_, ny = y - client.y - bar.y - grabTop_;
                MoveTo(owner_->IsVertical() ? ny : nx, true);
                return 1;
            }
            break;
        default:
            break;
    }
    return CUiControl::MsgProc(message, wParam, lParam);
}

void CUiScrollThumb::MoveTo(int32_t offset, bool notify) {
    if (!owner_) return;
    const int32_t track = owner_->TrackLength();
    if (offset < 0) offset = 0;
    if (offset > track) offset = track;
    int32_t value = offset;
    if (owner_->HasRange()) {
        const int32_t units = owner_->GetMax() - owner_->GetMin();
        if (units == 0) {
            // An empty range has no step: the thumb rests at the start.
            value = offset = 0;
        } else {
            const double step = track * 1.0 / units;
            value = int32_t(offset / step);
            // Rounds to the nearest unit, halves upwards. A track of 180 with 4 units has a step
            // of 45; offset 70 gives unit 1 with 25 left over, which is at least 22.5, so the
            // value is 2 and the thumb snaps to 90.
            if (offset - value * step >= 0.5 * step) ++value;
            offset = int32_t(value * step);
        }
    }
    const UiRect& bar = owner_->GetRect();
    if (owner_->IsVertical())
        SetPosition(rect_.x, int16_t(bar.y + offset));
    else
        SetPosition(int16_t(bar.x + offset), rect_.y);
    if (notify) {
        // The position is stored before the notification because the bar's OnNotify reads it from
        // there. The false stops SetPos from moving the thumb again.
        owner_->SetPos(int16_t(value), false);
        owner_->SendNotify(owner_->GetId(), CUiScrollBar::kPositionChanged, 0);
    }
}
