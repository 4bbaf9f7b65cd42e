/*
 * Turns mouse input on a track and its thumb into a position and page requests for the parent.
 * Messages go to the thumb first; a drag stores the new position through SetPos and then notifies
 * under the bar's own id, which OnNotify passes on to the parent with the position. The thumb is a
 * member and not a window child, so drawing, fading, visibility and sprite refresh are forwarded
 * to it here.
 */
#include "client/ui/widgets/UiScrollBar.h"

#include "platform/window/WindowMessages.h"

bool CUiScrollBar::Create(CUiControl* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                          uint32_t thumbSpriteSetId, int16_t x, int16_t y, int16_t width, int16_t height,
                          bool vertical) {
    if (!CUiControl::Create(parent, style, id, spriteSetId, u"", x, y, width, height)) return false;
    if (!thumb_.Create(parent, this, 1, 0, thumbSpriteSetId, x, y, 0, 0)) return false;
    vertical_ = vertical;
    // This needs the thumb's size, so it follows the thumb's creation: a 200-pixel bar with a
    // 20-pixel thumb starts with the range 0 to 180.
    maximum_ = TrackLength();
    return true;
}

int16_t CUiScrollBar::TrackLength() const {
    const UiRect bar = GetScreenRect(), thumb = thumb_.GetScreenRect();
    return int16_t(vertical_ ? bar.height - thumb.height : bar.width - thumb.width);
}

void CUiScrollBar::SetRange(int16_t minimum, int16_t maximum) {
    if (minimum < 0 || minimum > maximum) return;
    minimum_ = minimum;
    maximum_ = maximum;
    rangeSet_ = true;
}

void CUiScrollBar::SetPos(int16_t position, bool moveThumb) {
    if (position < minimum_ || position > maximum_) return;
    position_ = position;
    if (!moveThumb) return;
    if (!rangeSet_) {
        thumb_.MoveTo(position, false);
        return;
    }
    const int32_t units = maximum_ - minimum_;
    // With the range 0 to 4 and a track of 180, position 1 puts the thumb at 45. Zero units are
    // caught before the division, and the false keeps MoveTo from calling back into SetPos.
    thumb_.MoveTo(units == 0 ? 0 : int32_t(position * TrackLength() * (1.0 / units)), false);
}

int CUiScrollBar::MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (thumb_.MsgProc(message, wParam, lParam)) return 1;
    const int16_t x = platform::LowWord(lParam), y = platform::HighWord(lParam);
    if (message == platform::WM_LBUTTONDOWN && UiRectHolds(GetScreenRect(), x, y)) {
        const UiRect thumb = thumb_.GetScreenRect();
        // The thumb has already refused this press, so comparing with its leading edge is enough:
        // with a vertical thumb at y 100, a press at y 150 pages down.
        const bool after = vertical_ ? thumb.y < y : thumb.x < x;
        NotifyParent(after ? kPageDown : kPageUp, 0);
        return 1;
    }
    return CUiControl::MsgProc(message, wParam, lParam);
}

void CUiScrollBar::OnNotify(uint32_t senderId, uint32_t code, uint32_t) {
    if (senderId != id_) return;
    switch (code) {
        case ui_notify::kResized:
        case ui_notify::kMoved:
            // MoveTo sets only the coordinate along the track, so the thumb is first put at the
            // bar's corner to follow it across the other axis too.
            thumb_.SetPosition(rect_.x, rect_.y);
            SetPos(position_, true);
            break;
        case kPositionChanged:
            NotifyParent(kPositionChanged, uint32_t(uint16_t(position_)));
            break;
        default:
            break;
    }
}

void CUiScrollBar::Draw() {
    CUiControl::Draw();
    thumb_.Draw();
}

void CUiScrollBar::RefreshSpriteSet() {
    CUiControl::RefreshSpriteSet();
    thumb_.RefreshSpriteSet();
}

void CUiScrollBar::SetFade(uint16_t percent) {
    CUiControl::SetFade(percent);
    thumb_.SetFade(percent);
}

void CUiScrollBar::SetVisible(bool visible) {
    CUiControl::SetVisible(visible);
    thumb_.SetVisible(visible);
}
