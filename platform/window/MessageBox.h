#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

class AppWindow;

// A modal message box over the owner (or on its own when there is none). On a desktop it is a dialog;
// without a display the box is a log line on the standard error and answers as if confirmed.
int32_t ShowMessageBox(AppWindow* owner, std::u16string_view text, std::u16string_view caption,
                       uint32_t type);

// How a box without an owner is shown when a back end can show one (the desktop back end installs its
// dialog); the answer, or -1 when it could not be shown, which logs it instead.
using OwnerlessMessageBox = int32_t (*)(std::u16string_view text, std::u16string_view caption, uint32_t type);
void SetOwnerlessMessageBox(OwnerlessMessageBox show);

// The log line of a box that cannot be shown: "[MessageBox] <caption>: <text>".
void LogMessageBox(std::u16string_view text, std::u16string_view caption);

}  // namespace platform
