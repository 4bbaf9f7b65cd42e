#pragma once

// What the OpenGL benchmarks share: a desktop window to draw in and a raw program for their baselines.

#include <cstdint>
#include <memory>

#include "platform/window/desktop/WindowFactory.h"
#include "qn/graphics/gl/GlFunctions.h"

namespace bench {

// A window of the given size, or null without a display.
inline std::unique_ptr<platform::AppWindow> OpenWindow(uint32_t width, uint32_t height) {
    auto procedure = [](platform::AppWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        return window->DefaultProcedure(message, wParam, lParam);
    };
    auto window = platform::CreateAppWindow(true);
    if (!window->HasDisplay() || !window->Create({u"QnBench", 0, procedure, 0}, u"bench", 0, width, height))
        return nullptr;
    return window;
}

// Compiles and links the two stages and makes the program current.
inline GLuint UseRawProgram(QnGlFunctions& gl, const char* vertex, const char* fragment) {
    auto shader = [&gl](GLenum kind, const char* source) {
        const GLuint name = gl.glCreateShader(kind);
        gl.glShaderSource(name, 1, &source, nullptr);
        gl.glCompileShader(name);
        return name;
    };
    const GLuint program = gl.glCreateProgram();
    gl.glAttachShader(program, shader(GL_VERTEX_SHADER, vertex));
    gl.glAttachShader(program, shader(GL_FRAGMENT_SHADER, fragment));
    gl.glLinkProgram(program);
    gl.glUseProgram(program);
    return program;
}

}  // namespace bench
