/*
 * Picks the back end: an SDL window when one is wanted and a display is available, otherwise a
 * headless one.
 */
#include "platform/window/WindowFactory.h"

#include "platform/window/HeadlessWindow.h"
#include "platform/window/SdlWindow.h"

namespace platform {

std::unique_ptr<AppWindow> CreateAppWindow(bool wantDesktop) {
    if (wantDesktop && SdlWindow::DisplayAvailable()) return std::make_unique<SdlWindow>();
    return std::make_unique<HeadlessWindow>();
}

}  // namespace platform
