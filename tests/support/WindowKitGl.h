#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "client/ui/UiDraw.h"
#include "client/ui/UiFaceTree.h"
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
    // A gauge face under the id: three pictures of one colour, 1, 8 and 16 pixels wide (empty, half and
    // full), so that a gauge at half its range fills its left half.
    void AddGaugeFace(uint32_t faceId, uint32_t colour) {
        static constexpr UiCellTexture kFillTexture{u"gauge_fill.dds", 1, 1, 16};
        AddSprite("gauge_fill.dds", kFillTexture.Write([&](uint32_t, uint32_t) { return colour; }));
        CUiFaceTree tree;
        const int16_t widths[] = {1, 8, 16};
        for (uint16_t state = 0; state < 3; ++state) {
            CUiFaceEntry picture = kFillTexture.Piece(faceId, 0, 0, 0, 0, state);
            picture.width = widths[state];
            tree.AddEntry(picture);
        }
        tree.BuildRegistry(CUiManager::GetInstance().GetFaceRegistry());
    }
    // The gauge of that face drawn half filled: its colour from its start to just short of its middle,
    // none just past the middle or at its end.
    static void ExpectHalfFilledGauge(const QnImage& image, const UiRect& g, uint32_t colour) {
        const int middle = g.y + g.height / 2;
        Expect(image, g.x + 1, middle, colour, "the gauge's start");
        Expect(image, g.x + g.width / 2 - 2, middle, colour, "just short of the gauge's middle");
        EXPECT_NE(Pixel(image, g.x + g.width / 2 + 2, middle), colour) << "just past the middle";
        EXPECT_NE(Pixel(image, g.x + g.width - 2, middle), colour) << "the gauge's end";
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

    // The text in the frame within the rectangle against the same text drawn alone by the font and colour
    // at the rectangle's top left: it has more than minInk pixels of ink, all of them where the font puts
    // them. What names the text in the failures.
    void ExpectTextWhereTheFontPutsIt(const QnImage& frame, const UiRect& rect, std::u16string_view text,
                                      int32_t font, uint32_t colour, std::string_view what,
                                      const std::function<bool(uint32_t)>& isInk = IsWhitish,
                                      int minInk = 10) {
        const std::vector<bool> drawn = InkOf(frame, rect, isInk);
        const std::vector<bool> alone = InkOf(TextAlone(text, font, colour, rect), rect, isInk);
        EXPECT_GT(Inked(alone), minInk) << what << " has ink";
        EXPECT_EQ(drawn, alone) << what << "'s ink lies where the font puts it";
    }

    std::optional<WindowKit> kit;
};

}  // namespace testsupport
