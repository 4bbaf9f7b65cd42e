#include "client/ui/widgets/UiCheckButton.h"

int CUiCheckButton::OnLButtonDown(int16_t x, int16_t y) {
    if (!enabled_ || !HoldsPress(x, y)) return 0;
    checked_ = !checked_;
    SetState(checked_ ? 2 : 0);
    NotifyParent(ui_notify::kCommand, 0);
    PlayClick();
    return 1;
}

int CUiCheckButton::OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) {
    if (!enabled_) return 0;
    if (!UiRectHolds(GetScreenRect(), x, y)) {
        if (const uint16_t picture = checked_ ? 2 : 0; picture != state_) SetState(picture);
    } else if (!pressed_) {
        // Space sets pressed and nothing on a check button clears it again: from then on no hover picture.
        if (const uint16_t picture = checked_ ? 5 : 3; picture != state_) SetState(picture);
    }
    return CUiControl::OnMouseMove(wParam, x, y);
}

void CUiCheckButton::SetCheck(bool checked, bool withSound) {
    checked_ = checked;
    SetState(enabled_ ? (checked ? 2 : 0) : (checked ? 4 : 1));
    if (withSound) PlayClick();
}
