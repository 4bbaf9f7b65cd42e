/*
 * Steps a value through 0, 1 and 2 by clicks and picks the picture by comparing it with the
 * committed value. A click never commits; that takes a SetValue call with commit.
 */
#include "client/ui/widgets/UiStateButton.h"

#include "client/ui/UiGeometry.h"

void CUiStateButton::SetValue(int32_t value, bool commit) {
    value_ = value;
    if (commit) {
        committed_ = value;
        changed_ = false;
    } else {
        changed_ = value != committed_;
    }
    // With 1 committed, a click to 2 shows state 5, the next to 0 shows state 3, and the third
    // returns to 1 and state 1.
    SetState(static_cast<uint16_t>(value + 3 * (changed_ ? 1 : 0)));
}

int CUiStateButton::OnLButtonDown(int16_t x, int16_t y) {
    if (!enabled_ || !HoldsPress(x, y)) return 0;
    pressed_ = true;
    return 1;
}

int CUiStateButton::OnLButtonUp(int16_t x, int16_t y) {
    if (!enabled_ || !pressed_) return 0;
    if (UiRectHolds(GetScreenRect(), x, y)) {
        SetValue(NextValue(), false);
        // Sent after SetValue, so the parent's handler already reads the new value.
        if (GetParent()) NotifyParent(ui_notify::kCommand, 0);
    }
    pressed_ = false;
    PlayClick();
    return 0;
}

int CUiStateButton::OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) {
    return CUiControl::OnMouseMove(wParam, x, y);
}
