#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/ui/UiWindow.h"
#include "platform/window/WindowMessages.h"

namespace gamewindowtest {

// A shown toolkit window in the UI manager, for the controls a window member binds.
class WindowControlsTest : public GameWindowTest {
  protected:
    WindowControlsTest() {
        auto made = std::make_unique<CUiWindow>();
        made->Create(1, 900, kUiNoSpriteSet, u"", 0, 0, 400, 300);
        window = Manager().AddWindow(std::move(made));
        window->Show(true);
    }
    // A child control of the class.
    template <class C>
    C* Add(std::uint32_t id, std::int16_t x = 0, std::int16_t y = 0, std::int16_t width = 100,
           std::int16_t height = 20) {
        auto child = std::make_unique<C>();
        child->CUiControl::Create(window, 1, id, kUiNoSpriteSet, u"", x, y, width, height);
        return static_cast<C*>(window->AddChild(std::move(child)));
    }
    void Type(std::u16string_view text) {
        for (char16_t c : text) Manager().MsgProc(platform::WM_CHAR, c, 0);
    }

    CUiWindow* window = nullptr;
};

}  // namespace gamewindowtest
