/*
 * Gives an SDL window an OpenGL 3.3 core context and wraps both as the surface that presents
 * frames, changes the window's size or display mode and reports what the display supports. The
 * surface owns the context but only borrows the window, so it must be destroyed before the window
 * is. Where SDL cannot tell which display the window is on, display 0 is used.
 */
#include <SDL.h>

#include <algorithm>

#include "platform/window/desktop/SdlWindow.h"

namespace platform {

namespace {

class SdlGlSurface final : public GlSurface {
  public:
    SdlGlSurface(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {}
    ~SdlGlSurface() override { SDL_GL_DeleteContext(context_); }

    void* ProcAddress(const char* name) override { return SDL_GL_GetProcAddress(name); }
    void SwapBuffers() override { SDL_GL_SwapWindow(window_); }
    void DrawableSize(uint32_t& width, uint32_t& height) const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        width = uint32_t(w);
        height = uint32_t(h);
    }
    bool Resize(uint32_t width, uint32_t height, bool fullscreen) override {
        if (fullscreen) {
            // An unknown format and a refresh rate of 0 leave both to SDL. It looks for the
            // closest mode at least as large as the request and returns null when there is none.
            SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, int(width), int(height), 0, nullptr};
            SDL_DisplayMode closest;
            const int display = SDL_GetWindowDisplayIndex(window_);
            if (!SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &wanted, &closest)) return false;
            // The mode is set first because real fullscreen switches the display to the mode
            // stored with the window.
            if (SDL_SetWindowDisplayMode(window_, &closest) != 0) return false;
            return SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
        }
        // Fullscreen is left first so that the new size applies to an ordinary window.
        if (SDL_SetWindowFullscreen(window_, 0) != 0) return false;
        SDL_SetWindowSize(window_, int(width), int(height));
        return true;
    }
    std::vector<GlDisplayMode> DisplayModes() const override {
        std::vector<GlDisplayMode> modes;
        const int display = SDL_GetWindowDisplayIndex(window_);
        const int count = SDL_GetNumDisplayModes(display < 0 ? 0 : display);
        // A failed count is negative, so the loop is skipped and the list stays empty.
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode;
            if (SDL_GetDisplayMode(display < 0 ? 0 : display, i, &mode) != 0) continue;
            const GlDisplayMode entry{uint32_t(mode.w), uint32_t(mode.h), uint32_t(mode.refresh_rate)};
            // SDL lists each size once per pixel format; the device takes one.
            const bool seen = std::any_of(modes.begin(), modes.end(), [&](const GlDisplayMode& m) {
                return m.width == entry.width && m.height == entry.height &&
                       m.refreshRate == entry.refreshRate;
            });
            if (!seen) modes.push_back(entry);
        }
        return modes;
    }
    uint32_t RefreshRate() const override {
        const int display = SDL_GetWindowDisplayIndex(window_);
        SDL_DisplayMode mode;
        // SDL reports an unspecified rate as 0, so callers get 0 both for that and for a failed
        // query.
        if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) != 0 || mode.refresh_rate < 0)
            return 0;
        return uint32_t(mode.refresh_rate);
    }

  private:
    SDL_Window* window_;
    SDL_GLContext context_;
};

}  // namespace

std::unique_ptr<GlSurface> SdlWindow::CreateGlSurface() {
    if (!window_) return nullptr;
    // SDL reads these attributes when it creates the context, so they have to be set before that
    // call.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GLContext context = SDL_GL_CreateContext(window_);
    if (!context) return nullptr;
    // Presenting waits for the display's refresh: the frame loop is paced by it.
    SDL_GL_SetSwapInterval(1);
    return std::make_unique<SdlGlSurface>(window_, context);
}

}  // namespace platform
