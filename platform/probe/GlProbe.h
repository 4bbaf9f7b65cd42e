#pragma once
// What OpenGL this machine offers: a hidden window with a 3.3 core context, or failing that any context.
#include <optional>
#include <string>

namespace platform::probe {

struct GlVersion {
    int major = 0;
    int minor = 0;
    // The first letter of the renderer's vendor, or a blank when it names none.
    char vendorLetter = ' ';
    // Whether a 3.3 core context was made; an older context answers false.
    bool core33 = false;
    // The shading-language version text, as the driver gives it (empty when it gives none).
    std::string shadingLanguage;
};

// No value when no display opens or no context at all can be made.
std::optional<GlVersion> ProbeOpenGl();

}  // namespace platform::probe
