#pragma once
// Boxes without an owner as the desktop back end shows them (a test program under a virtual X server
// that links test_support_desktop): each box read back from its window, and the check that its text
// is the text the dialogs' font draws.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialog/desktop/DesktopBackEnd.h"
#include "platform/dialog/desktop/DialogPainter.h"

namespace testsupport {

struct ShownDesktopBox {
    std::u16string caption;
    std::u16string text;
    platform::dialog::Picture picture;
    platform::dialog::PixelRect textRect;
    // The X window that the box's window is marked transient for (its WM_TRANSIENT_FOR hint), 0 for none.
    unsigned long transientFor = 0;
};

// The X window of a window of the desktop, 0 when it has none.
unsigned long X11WindowOf(SDL_Window* window);
// The X window that the window's transient-for hint names, 0 when it has no hint.
unsigned long TransientForOf(SDL_Window* window);

// Runs `show` with the desktop back end installed; every box it opens is read back and ended with
// `answer`. The boxes in the order they opened.
std::vector<ShownDesktopBox> ShowOnTheDesktop(const std::function<void()>& show, std::int32_t answer);

// The box's text rectangle compared with its text drawn line by line by the dialogs' font on the box's
// face: the pixels that differ (none when the box drew it so), or -1 when the text would draw nothing.
int TextPixelsDiffering(const ShownDesktopBox& box);

}  // namespace testsupport
