#pragma once

#include "platform/window/AppWindow.h"

namespace platform {

// Puts the system pointer on a client point of a desktop window, as the user's mouse would, for tests that
// drive the UI through the cursor the window reports (a headless window's cursor is set directly). True
// when the window now reports the cursor at that point; false for a window that is not on the desktop.
bool MoveSystemCursor(AppWindow& window, Point client);

}  // namespace platform
