#include "platform/window/MessageBox.h"

#include <string>

#include "platform/output/Output.h"
#include "platform/text/Utf8.h"
#include "platform/window/AppWindow.h"
#include "platform/window/SdlWindow.h"

namespace platform {

void LogMessageBox(std::u16string_view text, std::u16string_view caption) {
    output::Write(output::Stream::Err,
                  "[MessageBox] " + Utf16ToUtf8(caption) + ": " + Utf16ToUtf8(text) + "\n");
}

int32_t ShowMessageBox(AppWindow* owner, std::u16string_view text, std::u16string_view caption,
                       uint32_t type) {
    if (owner) return owner->ShowMessageBox(text, caption, type);
    if (SdlWindow::DisplayAvailable()) return SdlWindow::ShowDialog(nullptr, text, caption, type);
    LogMessageBox(text, caption);
    return IDOK;
}

}  // namespace platform
