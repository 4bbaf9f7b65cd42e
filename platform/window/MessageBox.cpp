/*
 * Routes a message box to its owner window, else to the installed ownerless handler, else to the
 * log, where it counts as confirmed with IDOK.
 */
#include "platform/window/MessageBox.h"

#include <atomic>
#include <string>

#include "platform/output/Output.h"
#include "platform/text/Utf8.h"
#include "platform/window/AppWindow.h"

namespace platform {
namespace {

std::atomic<OwnerlessMessageBox> ownerlessBox{nullptr};

}  // namespace

void SetOwnerlessMessageBox(OwnerlessMessageBox show) { ownerlessBox = show; }

void LogMessageBox(std::u16string_view text, std::u16string_view caption) {
    output::Write(output::Stream::Err,
                  "[MessageBox] " + Utf16ToUtf8(caption) + ": " + Utf16ToUtf8(text) + "\n");
}

int32_t ShowMessageBox(AppWindow* owner, std::u16string_view text, std::u16string_view caption,
                       uint32_t type) {
    if (owner) return owner->ShowMessageBox(text, caption, type);
    // Loaded once, so that the null test and the call use the same handler even if another thread
    // replaces it in between.
    if (const OwnerlessMessageBox show = ownerlessBox.load()) {
        const int32_t answer = show(text, caption, type);
        if (answer >= 0) return answer;
    }
    LogMessageBox(text, caption);
    return IDOK;
}

}  // namespace platform
