#include "client/ui/widgets/UiNumberEdit.h"

#include <cstdio>
#include <limits>
#include <string>

#include "platform/window/WindowMessages.h"

int CUiNumberEdit::MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (HasFocus() && message == platform::WM_CHAR && (wParam < u'0' || wParam > u'9')) return 1;
    return CUiEditBox::MsgProc(message, wParam, lParam);
}

void CUiNumberEdit::SetValue(int32_t value) {
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", value);
    SetText(std::u16string(digits, digits + length));
}

int64_t CUiNumberEdit::GetValue() const {
    size_t i = 0;
    const bool negative = !text_.empty() && text_[0] == u'-';
    if (negative) i = 1;
    // Gathered as a negative number, which reaches one further than a positive one.
    constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    for (; i < text_.size() && text_[i] >= u'0' && text_[i] <= u'9'; ++i) {
        const int digit = text_[i] - u'0';
        if (value < (kLowest + digit) / 10) {
            value = kLowest;
            break;
        }
        value = value * 10 - digit;
    }
    if (negative) return value;
    return value == kLowest ? std::numeric_limits<int64_t>::max() : -value;
}
