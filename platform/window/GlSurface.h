#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct GlDisplayMode {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t refreshRate = 0;
};

// An OpenGL 3.3 core context drawing into a window: what a graphics back end needs of the window system.
// The context is current on the thread that made it.
class GlSurface {
  public:
    virtual ~GlSurface() = default;

    // The address of an OpenGL entry point, null when the driver has none.
    virtual void* ProcAddress(const char* name) = 0;
    virtual void SwapBuffers() = 0;
    // The drawable's size in pixels.
    virtual void DrawableSize(uint32_t& width, uint32_t& height) const = 0;
    // The window's client size, and full screen in a mode of that size (false: back to a window).
    virtual bool Resize(uint32_t width, uint32_t height, bool fullscreen) = 0;
    virtual std::vector<GlDisplayMode> DisplayModes() const = 0;
    // The refresh rate of the display the window is on now, 0 when the display does not say.
    virtual uint32_t RefreshRate() const = 0;
};

}  // namespace platform
