#pragma once

#include <cstdint>

#include "client/ui/widgets/UiEditBox.h"

// An edit box that takes only digits while focused and reads and writes its text as a number.
class CUiNumberEdit : public CUiEditBox {
  public:
    int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

    // The text becomes the decimal number (the caret goes to 0).
    void SetValue(int32_t value);
    // 0 for an empty text; otherwise the leading decimal number (a minus sign first is taken), held at the
    // signed 64-bit limits.
    int64_t GetValue() const;
};
