/*
 * Shows a picture in a borderless SDL window and can read back what was drawn. OpenDesktopSplash
 * starts SDL's video part and the window object ends it again, so the two calls stay paired. Show
 * creates the window, records where it landed and draws; PixelAt later uses that position to turn
 * screen coordinates into window ones. The caller has to call Pump from time to time for the
 * window to be redrawn.
 */
#include "platform/splash/SplashWindow.h"

#include <SDL.h>

#include <cstring>

namespace platform::splash {

namespace {

class DesktopSplash final : public SplashWindow {
  public:
    ~DesktopSplash() override {
        // The window must go before the video subsystem it belongs to.
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    std::pair<int, int> ScreenSize() override {
        SDL_DisplayMode mode;
        // Display 0 is asked; a size of 0 by 0 tells the caller that it is not known.
        if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return {0, 0};
        return {mode.w, mode.h};
    }

    bool Show(const SplashPicture& picture, int x, int y) override {
        if (window_) SDL_DestroyWindow(window_);
        window_ =
            SDL_CreateWindow("splash", x, y, picture.width, picture.height,
                             SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
        if (!window_) return false;
        // Where the desktop put it, which the read-back goes by.
        SDL_GetWindowPosition(window_, &x_, &y_);
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        // This surface only wraps the picture's pixels without copying them, so it is freed before
        // Show returns. The window's surface belongs to the window and must not be freed here.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint32_t*>(picture.pixels.data()), picture.width, picture.height, 32,
            picture.width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (!surface || !source) {
            if (source) SDL_FreeSurface(source);
            return false;
        }
        // The blit converts the pixels to the window's own format; nothing appears until the
        // surface is pushed to the window.
        SDL_BlitSurface(source, nullptr, surface, nullptr);
        SDL_FreeSurface(source);
        SDL_UpdateWindowSurface(window_);
        shown_ = true;
        Pump();
        return true;
    }

    void Hide() override {
        // The window is kept, only hidden; the flag is what makes PixelAt stop answering.
        if (window_) SDL_HideWindow(window_);
        shown_ = false;
    }

    void Pump() override {
        SDL_Event event;
        // Empties SDL's event queue, dropping whatever is not an exposure.
        while (SDL_PollEvent(&event)) {
            // The window's surface still holds the picture, so an uncovered window needs only
            // another update, not a new drawing.
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED && window_)
                SDL_UpdateWindowSurface(window_);
        }
    }

    std::optional<std::uint32_t> PixelAt(int x, int y) {
        if (!window_ || !shown_) return std::nullopt;
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        // With the window at (100, 50), screen point (103, 52) is column 3, row 2. Points left of
        // or above the window come out negative and are refused below.
        const int column = x - x_, row = y - y_;
        if (!surface || column < 0 || row < 0 || column >= surface->w || row >= surface->h)
            return std::nullopt;
        std::uint32_t pixel = 0;
        SDL_LockSurface(surface);
        const auto* at = static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch +
                         column * surface->format->BytesPerPixel;
        // Copies just the bytes one pixel has, since the window's format may use fewer than four.
        std::memcpy(&pixel, at, surface->format->BytesPerPixel > 4 ? 4 : surface->format->BytesPerPixel);
        SDL_UnlockSurface(surface);
        std::uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(pixel, surface->format, &r, &g, &b);
        // Alpha is set to full whatever the surface holds, so results compare directly with opaque
        // picture pixels.
        return 0xff000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
    }

  private:
    SDL_Window* window_ = nullptr;
    int x_ = 0, y_ = 0;
    bool shown_ = false;
};

}  // namespace

std::unique_ptr<SplashWindow> OpenDesktopSplash() {
    // On failure no object is made, so its destructor does not end a subsystem that never started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
    return std::make_unique<DesktopSplash>();
}

std::optional<std::uint32_t> ShownPixel(SplashWindow& window, int x, int y) {
    // Only the desktop window can be read back; another SplashWindow gives no value.
    auto* desktop = dynamic_cast<DesktopSplash*>(&window);
    return desktop ? desktop->PixelAt(x, y) : std::nullopt;
}

}  // namespace platform::splash
