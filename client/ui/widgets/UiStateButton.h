#pragma once

#include <cstdint>

#include "client/ui/widgets/UiButton.h"

// A push button that steps through the values 0, 1 and 2 on each click released on it and shows whether
// the value still equals the committed one: picture states 0 to 2 for the committed look of a value, 3 to
// 5 for its changed look. The owning window commits the value.
class CUiStateButton : public CUiButton {
  public:
    // Without commit the button shows whether the value differs from the committed one.
    void SetValue(int32_t value, bool commit);
    int32_t NextValue() const { return (value_ + 1) % 3; }
    int32_t GetValue() const { return value_; }
    int32_t GetCommittedValue() const { return committed_; }
    bool IsChanged() const { return changed_; }

    // The button takes the press without its pressed look.
    int OnLButtonDown(int16_t x, int16_t y) override;
    // A release on the button advances the value and sends command 4; any release after a press clicks.
    int OnLButtonUp(int16_t x, int16_t y) override;
    // No hover look: only the control's drag start.
    int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) override;

  private:
    int32_t value_ = 0;
    int32_t committed_ = 0;
    bool changed_ = false;
};
