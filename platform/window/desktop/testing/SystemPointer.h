#pragma once

#include "platform/window/AppWindow.h"

namespace platform {

// The system pointer driven as the user's mouse would drive it, for tests that work the UI through the
// cursor and the mouse messages of a desktop window (a headless window's cursor is set directly). Both
// answer false for a window that is not on the desktop.

// Warps the pointer to a client point of the window; true when the window now reports the cursor there.
bool MoveSystemCursor(AppWindow& window, Point client);
// Presses (down) or releases the left button where the pointer stands; the window's next pump of its
// events turns it into the button's message.
bool PressSystemLeftButton(AppWindow& window, bool down);

}  // namespace platform
