#include "platform/window/desktop/CursorMover.h"

#include <SDL.h>

#include "platform/window/desktop/SdlWindow.h"

namespace platform {

bool MoveSystemCursor(AppWindow& window, Point client) {
    auto* desktop = dynamic_cast<SdlWindow*>(&window);
    if (!desktop || !desktop->NativeWindow()) return false;
    // The warp reaches the display server before it returns, so the next query of the pointer sees it.
    SDL_WarpMouseInWindow(desktop->NativeWindow(), client.x, client.y);
    const Point now = window.CursorClientPosition();
    return now.x == client.x && now.y == client.y;
}

}  // namespace platform
