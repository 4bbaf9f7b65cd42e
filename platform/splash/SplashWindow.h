#pragma once
// The splash: a borderless window that stays above the others and shows one picture.
#include <memory>
#include <optional>
#include <utility>

#include "platform/splash/SplashPicture.h"

namespace platform::splash {

class SplashWindow {
  public:
    virtual ~SplashWindow() = default;
    // The primary screen's width and height in pixels.
    virtual std::pair<int, int> ScreenSize() = 0;
    // Shows the picture with its top left corner at (x, y); false when no window can be made.
    virtual bool Show(const SplashPicture& picture, int x, int y) = 0;
    virtual void Hide() = 0;
    // Handles what the desktop sent the window.
    virtual void Pump() = 0;
};

// The desktop's splash window (SDL2); null when no display opens.
std::unique_ptr<SplashWindow> OpenDesktopSplash();

// What the desktop shows at (x, y) of the screen inside the splash window, 0xAARRGGBB, read back from the
// window's surface; no value outside it or while it is hidden.
std::optional<std::uint32_t> ShownPixel(SplashWindow& window, int x, int y);

}  // namespace platform::splash
