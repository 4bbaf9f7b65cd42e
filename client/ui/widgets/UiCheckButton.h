#pragma once

#include "client/ui/widgets/UiButton.h"

// A button with a checked flag that a press toggles: pictures 0 unchecked, 1 disabled and unchecked,
// 2 checked, 3 hover and unchecked, 4 disabled and checked, 5 hover and checked. It acts on the press and
// sends command 4 to its parent then; its release does nothing.
class CUiCheckButton : public CUiButton {
  public:
    int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) override;
    int OnLButtonDown(int16_t x, int16_t y) override;
    int OnLButtonUp(int16_t, int16_t) override { return 0; }

    // The flag and its picture; the click sound with withSound. No notification.
    void SetCheck(bool checked, bool withSound);
    bool GetCheck() const { return checked_; }

  protected:
    bool checked_ = false;
};
