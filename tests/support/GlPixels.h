#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/window/AppWindow.h"

namespace testsupport {

// The window procedure of the tests that draw through OpenGL: everything goes to the default procedure.
inline intptr_t DefaultProcedure(platform::AppWindow* window, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam) {
    return window->DefaultProcedure(message, wParam, lParam);
}

// A read-back pixel against the colour wanted, each of red, green and blue within 3.
inline void ExpectPixelNear(uint32_t got, uint32_t want, const std::string& what) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = int((got >> shift) & 0xFF), b = int((want >> shift) & 0xFF);
        EXPECT_LE(std::abs(a - b), 3) << what << ": got " << std::hex << got << ", expected " << want;
    }
}

}  // namespace testsupport
