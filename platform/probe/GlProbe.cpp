#include "platform/probe/GlProbe.h"

#include <SDL.h>

#include <cstdio>

namespace platform::probe {

namespace {

constexpr unsigned kGlVendor = 0x1F00;
constexpr unsigned kGlVersion = 0x1F02;
constexpr unsigned kGlShadingLanguageVersion = 0x8B8C;
using GetString = const unsigned char* (*)(unsigned);

// A context of the window with the attributes asked for; its version read from GL_VERSION.
std::optional<GlVersion> ReadContext(SDL_Window* window, bool core33) {
    SDL_GL_ResetAttributes();
    if (core33) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return std::nullopt;
    std::optional<GlVersion> found;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* version = getString ? reinterpret_cast<const char*>(getString(kGlVersion)) : nullptr;
    GlVersion gl;
    if (version && std::sscanf(version, "%d.%d", &gl.major, &gl.minor) == 2) {
        const char* vendor = reinterpret_cast<const char*>(getString(kGlVendor));
        if (vendor && *vendor) gl.vendorLetter = *vendor;
        if (const auto* shading = reinterpret_cast<const char*>(getString(kGlShadingLanguageVersion)))
            gl.shadingLanguage = shading;
        gl.core33 = core33;
        found = gl;
    }
    SDL_GL_DeleteContext(context);
    return found;
}

}  // namespace

std::optional<GlVersion> ProbeOpenGl() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
    std::optional<GlVersion> found;
    if (SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        found = ReadContext(window, true);
        if (!found) found = ReadContext(window, false);
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return found;
}

}  // namespace platform::probe
