/*
 * Tests each left press against the screen rectangle before the base sees it; a miss, a disabled
 * control or an absent style bit lets the message go on.
 */
#include "client/ui/widgets/UiClickArea.h"

#include "platform/window/WindowMessages.h"

int CUiClickArea::MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == platform::WM_LBUTTONDOWN &&
        OnClickAt(platform::LowWord(lParam), platform::HighWord(lParam)))
        return 1;
    return CUiControl::MsgProc(message, wParam, lParam);
}

int CUiClickArea::OnClickAt(int16_t x, int16_t y) {
    if (!enabled_ || !UiRectHolds(GetScreenRect(), x, y)) return 0;
    NotifyParent(ui_notify::kCommand, 0);
    return (style_ & kSwallowPress) ? 1 : 0;
}
