#include "platform/window/desktop/testing/SystemPointer.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "platform/window/desktop/SdlWindow.h"

namespace platform {

namespace {

SDL_Window* NativeOf(AppWindow& window) {
    auto* desktop = dynamic_cast<SdlWindow*>(&window);
    return desktop ? desktop->NativeWindow() : nullptr;
}

}  // namespace

bool MoveSystemCursor(AppWindow& window, Point client) {
    SDL_Window* native = NativeOf(window);
    if (!native) return false;
    // The warp reaches the display server before it returns, so the next query of the pointer sees it.
    SDL_WarpMouseInWindow(native, client.x, client.y);
    const Point now = window.CursorClientPosition();
    return now.x == client.x && now.y == client.y;
}

bool PressSystemLeftButton(AppWindow& window, bool down) {
    SDL_Window* native = NativeOf(window);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!native || !SDL_GetWindowWMInfo(native, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) return false;
    // SDL drops a click that comes within a few milliseconds of the window's focus unless told to pass it on;
    // a test presses right after it shows the window.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
    // The server has made the button's event by the time the round trip returns.
    XSync(display, False);
    return true;
}

}  // namespace platform
