#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "client/ui/UiDraw.h"
#include "client/ui/UiManager.h"
#include "tests/support/UiGlScreen.h"
#include "tests/support/WindowKit.h"

namespace testsupport {

// The kit on a desktop window through OpenGL, run under a virtual X server (the test registration starts
// one): pictures are read back after a drawing pass (`DrawFrame`).
class WindowKitGlTest : public UiGlScreen {
  protected:
    WindowKitGlTest(const char16_t* name, uint32_t width, uint32_t height)
        : UiGlScreen(name, width, height) {}

    void SetUp() override {
        UiGlScreen::SetUp();
        if (HasFatalFailure()) return;
        kit.emplace(files);
    }
    void TearDown() override {
        kit.reset();
        UiGlScreen::TearDown();
    }

    // The pixels of the rectangle, row by row, that are ink: white ink unless another is named (IsInkOf).
    static std::vector<bool> InkOf(const QnImage& image, const UiRect& rect,
                                   const std::function<bool(uint32_t)>& isInk = IsWhitish) {
        std::vector<bool> ink;
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x = rect.x; x < rect.x + rect.width; ++x)
                ink.push_back(x >= 0 && y >= 0 && x < int(image.width) && y < int(image.height) &&
                              isInk(Pixel(image, x, y)));
        return ink;
    }
    // The bands of scan lines of the rectangle that hold ink, counted top to bottom.
    static int InkBands(const QnImage& image, const UiRect& rect,
                        const std::function<bool(uint32_t)>& isInk = IsWhitish) {
        const std::vector<bool> ink = InkOf(image, rect, isInk);
        int bands = 0;
        bool previous = false;
        for (int y = 0; y < rect.height; ++y) {
            const auto line = ink.begin() + std::ptrdiff_t(y) * rect.width;
            const bool inked = std::find(line, line + rect.width, true) != line + rect.width;
            bands += inked && !previous;
            previous = inked;
        }
        return bands;
    }
    // How many of the pixels are ink.
    static int Inked(const std::vector<bool>& ink) { return int(std::count(ink.begin(), ink.end(), true)); }
    // The text drawn alone with the font and colour at the rectangle's top left, in a picture of its own: the
    // picture another drawing of the same text is compared with.
    QnImage TextAlone(std::u16string_view text, int32_t font, uint32_t colour, const UiRect& rect) {
        graphics->ClearScreen(0xFF000000, 3, 0);
        UiResetDrawOrder();
        tagQN_FONTSET& fonts = *QN::g_pGlobal->pFontSet;
        const int32_t saved = fonts.GetExtraFont();
        fonts.SetExtraFont(font);
        CUiManager::GetInstance().DrawText({rect.x, rect.y}, text, colour, font, -1);
        fonts.SetExtraFont(saved);
        EXPECT_EQ(drawer_->Flush(0), 1);
        QnImage image;
        EXPECT_TRUE(
            graphics->GetDevice()->BackEnd().ReadPixels(nullptr, image.argb, image.width, image.height));
        return image;
    }

    std::optional<WindowKit> kit;
};

}  // namespace testsupport
