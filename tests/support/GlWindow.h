#pragma once

#include <memory>
#include <string>

#include "platform/window/desktop/WindowFactory.h"
#include "qn/graphics/QnDevice.h"
#include "qn/graphics/gl/GlBackEnd.h"
#include "tests/support/GlPixels.h"

namespace testsupport {

// A window and its OpenGL device, made before the scene that draws on them (a base class listed before the
// scene's fixture). Without a display the scene gets a recording device and drawing stays false.
struct GlWindow {
    GlWindow(const char16_t* className, uint32_t width, uint32_t height) {
        window = platform::CreateAppWindow(true);
        if (!window->HasDisplay() || !window->Create({className, 0, DefaultProcedure, 0}, className,
                                                     platform::WS_OVERLAPPEDWINDOW, width, height))
            return;
        backEnd = CreateOpenGlBackEnd(window->CreateGlSurface(), &error);
    }
    ~GlWindow() {
        if (window) window->Destroy();
    }
    std::unique_ptr<QnDeviceBackEnd> Take() {
        drawing = backEnd != nullptr;
        return drawing ? std::move(backEnd) : std::make_unique<QnRecordingBackEnd>();
    }

    std::unique_ptr<platform::AppWindow> window;
    std::unique_ptr<QnDeviceBackEnd> backEnd;
    std::string error;  // why the back end could not be made
    bool drawing = false;
};

}  // namespace testsupport
