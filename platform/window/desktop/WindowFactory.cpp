#include "platform/window/desktop/WindowFactory.h"

#include "platform/window/HeadlessWindow.h"
#include "platform/window/MessageBox.h"
#include "platform/window/desktop/SdlWindow.h"

namespace platform {
namespace {

// A program that can open desktop windows also shows a box that has no window as a desktop dialog.
const bool kDesktopBoxes = [] {
    SetOwnerlessMessageBox(
        [](std::u16string_view text, std::u16string_view caption, uint32_t type) -> int32_t {
            if (!SdlWindow::DisplayAvailable()) return -1;
            return SdlWindow::ShowDesktopBox(nullptr, text, caption, type);
        });
    return true;
}();

}  // namespace

std::unique_ptr<AppWindow> CreateAppWindow(bool wantDesktop) {
    static_cast<void>(kDesktopBoxes);
    if (wantDesktop && SdlWindow::DisplayAvailable()) return std::make_unique<SdlWindow>();
    return std::make_unique<HeadlessWindow>();
}

}  // namespace platform
