#pragma once

#include <memory>
#include <string>

#include "platform/window/GlSurface.h"
#include "qn/graphics/QnDevice.h"

// The device's back end on OpenGL 3.3 core: draws with a program standing for the fixed-function pipeline
// (QnGlVertexShaderSource), keeps a copy of each buffer and texture in step with its revision, renders
// into textures through framebuffers, and reads pixels back for screenshots. Null (with the reason in
// error) when the context lacks an entry point or the program does not build.
std::unique_ptr<QnDeviceBackEnd> CreateOpenGlBackEnd(std::unique_ptr<platform::GlSurface> surface,
                                                     std::string* error = nullptr);
