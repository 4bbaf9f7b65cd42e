#pragma once

#include "client/ui/UiControl.h"

// A control without pictures of its own that reports a left-button press inside it to its parent as
// command 4; with kSwallowPress the press ends there, else it goes on to the base handling (focus, drag).
class CUiClickArea : public CUiControl {
  public:
    static constexpr uint32_t kSwallowPress = 0x10000000;

    bool Create(CUiControl* parent, uint32_t style, uint32_t id, uint32_t spriteSetId, int16_t x, int16_t y,
                int16_t width, int16_t height) {
        return CUiControl::Create(parent, style, id, spriteSetId, u"", x, y, width, height);
    }
    int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // Non-zero when the press at the screen point is swallowed.
    virtual int OnClickAt(int16_t x, int16_t y);
};
