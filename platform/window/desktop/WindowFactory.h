#pragma once

#include <memory>

#include "platform/window/AppWindow.h"

namespace platform {

// The application window: on the desktop when one is wanted and a display is there, else headless. The
// headless choice never starts the desktop back end.
std::unique_ptr<AppWindow> CreateAppWindow(bool wantDesktop);

}  // namespace platform
