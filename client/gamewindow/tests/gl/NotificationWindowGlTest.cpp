// The welcome notice drawn through the OpenGL back end: run under a virtual X server (the test
// registration starts one). A sample "notification.dds" holds ten digit cells of 16 x 24 pixels, each its
// own colour, in the rectangle (368, 112, 128, 48), and the check box's grey picture in its corner. The
// pixels read back show, at each of the eight places, the colour of the digit the number has there, and
// the check box's picture where the layout puts it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/core/OptionSettings.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/NotificationWindow.h"
#include "client/ui/UiFaceTree.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayout.h"
#include "client/ui/files/UiLayoutLoader.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "tests/support/UiGlScreen.h"

namespace {

constexpr uint32_t kWidth = 800, kHeight = 240;
constexpr uint32_t kTextureSize = 512;
constexpr uint32_t kCellsX = 368, kCellsY = 112, kCellWidth = 16, kCellHeight = 24, kColumns = 8;
// The background differs from the digit colours, the box's grey and the black of the cleared
// screen, so a piece cut from the wrong part of the texture shows up as a wrong colour.
constexpr uint32_t kBoxColour = 0xFF808080, kBackground = 0xFF202020;
constexpr uint32_t kBoxFace = 40;

// Digit d's colour: red and green steps apart for each digit, blue full.
uint32_t DigitColour(uint32_t d) { return 0xFF0000FF | ((d * 25) << 16) | ((250 - d * 25) << 8); }

// Paints the picture pixel by pixel in memory, then packs it into the bytes of a DDS file, which
// the caller registers under the name the window's pictures are loaded from.
std::vector<uint8_t> NotificationTexture() {
    QnImage image{kTextureSize, kTextureSize,
                  std::vector<uint32_t>(kTextureSize * kTextureSize, kBackground)};
    for (uint32_t y = 0; y < kTextureSize; ++y) {
        for (uint32_t x = 0; x < kTextureSize; ++x) {
            uint32_t& pixel = image.argb[y * kTextureSize + x];
            if (x < 16 && y < 16) pixel = kBoxColour;
            // Pixels outside the digit block must leave here: the coordinates are unsigned, and
            // the subtractions below would wrap round to huge values left of or above the block.
            if (x < kCellsX || y < kCellsY || x >= kCellsX + kColumns * kCellWidth ||
                y >= kCellsY + 2 * kCellHeight)
                continue;
            // Cells count along the row first, eight to a row. Pixel (390, 140) gives 28 / 24 = 1
            // row and 22 / 16 = 1 column, so cell 1 * 8 + 1 = 9.
            const uint32_t cell = (y - kCellsY) / kCellHeight * kColumns + (x - kCellsX) / kCellWidth;
            // The block has room for 16 cells; the last six keep the background. Cell 3 gets red
            // 75 and green 175, that is 0xFF4BAFFF.
            if (cell < 10) pixel = DigitColour(cell);
        }
    }
    return WriteDdsFile(QnDdsFormat::A8R8G8B8, kTextureSize, kTextureSize, 1,
                        PackDdsPixels(QnDdsFormat::A8R8G8B8, image));
}

class NotificationWindowGlTest : public testsupport::UiGlScreen {
  protected:
    NotificationWindowGlTest() : UiGlScreen(u"NotificationWindowGlTest", kWidth, kHeight) {}

    void SetUp() override {
        // A fatal failure in the base set-up only returns from that function, so it is checked
        // here before its files and paths are used.
        ASSERT_NO_FATAL_FAILURE(UiGlScreen::SetUp());
        // The slot's folder and the folder in the file name on the next line have to agree.
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        files.AddFile("STATE/font_window.rss", std::string("ZENABLE = FALSE;"));
        AddSprite("notification.dds", NotificationTexture());

        CUiFaceTree tree;
        CUiFaceEntry box;
        box.faceId = kBoxFace;
        box.frameType = 0;
        box.state = 0;
        box.piece = 0;
        box.texture = u"notification.dds";
        // Must be the size the texture was really written with, as the 16 by 16 piece is cut in
        // its pixels.
        box.textureWidth = box.textureHeight = int16_t(kTextureSize);
        box.width = box.height = 16;
        box.colour = 0xFFFFFFFF;
        tree.AddEntry(box);
        tree.BuildRegistry(CUiManager::GetInstance().GetFaceRegistry());

        CUiLayout notice;
        notice.id = NotificationWindow::kId;
        notice.style = 1;
        notice.width = 720;
        notice.height = 100;
        auto check = std::make_unique<CUiCheckButtonNode>();
        check->id = NotificationWindow::kCheckBox;
        check->style = 1;
        // Ties the check box to the face registered above; the two must name the same id for the
        // grey picture to appear.
        check->spriteSet = kBoxFace;
        check->x = 20;
        check->y = 70;
        check->width = check->height = 16;
        notice.children.push_back(std::move(check));
        // The layout goes through the file writer and the loader instead of straight into the
        // registry, so the window reads it as it would a layout file.
        files.AddFile("notice.lbd", UiWriteLayoutFile({&notice}));
        ASSERT_TRUE(CUiLayoutLoader().Load(CUiLayoutRegistry::GetInstance(), u"notice.lbd"));
        // Set before the test calls ShowWelcomeNotice, which is expected to bring the window up
        // with this option on.
        GetOptionSettings()->showWelcomeWindow = 1;
    }
    // These objects are global and would carry over into the next test. The windows go first,
    // while the layouts, the options and the screen still exist, and the base class takes the
    // screen down last.
    void TearDown() override {
        GameWindowRegistry::Destroy();
        CUiLayoutRegistry::DestroyInstance();
        DestroyOptionSettings();
        UiGlScreen::TearDown();
    }
};

TEST_F(NotificationWindowGlTest, EachPlaceShowsItsDigitsPictureBesideTheCheckBox) {
    // The windows have to be created before the notice can be shown, and both need the layout
    // loaded in SetUp.
    GameWindowRegistry::GetInstance().CreateWindows();
    ShowWelcomeNotice();
    auto* window = dynamic_cast<NotificationWindow*>(
        GameWindowRegistry::GetInstance().GetShownWindow(NotificationWindow::kId));
    ASSERT_NE(window, nullptr);
    const CUiControl* check = window->FindChild(NotificationWindow::kCheckBox);
    ASSERT_NE(check, nullptr);
    const QnImage image = DrawFrame();
    const UiRect w = window->GetScreenRect();
    // Unsigned, so that the remainder by 10 below lies between 0 and 9. The number is asked of the
    // window, so the check does not depend on a particular value.
    std::uint32_t number = static_cast<std::uint32_t>(window->Number());
    // Walks from the rightmost place to the left, taking the last digit each time. For 1205,
    // places 7 to 4 expect 5, 0, 2 and 1, and places 3 to 0 expect the picture of 0: leading zeros
    // are drawn.
    for (int place = 7; place >= 0; --place, number /= 10) {
        // Samples the middle of the cell, away from its neighbours: place 7 lies 7 * 16 + 8 = 120
        // pixels right of the first digit's left edge.
        const int x = w.x + NotificationWindow::kDigitsX + place * int(kCellWidth) + int(kCellWidth) / 2;
        const int y = w.y + NotificationWindow::kDigitsY + int(kCellHeight) / 2;
        Expect(image, x, y, DigitColour(number % 10), "a digit");
    }
    const UiRect b = check->GetScreenRect();
    Expect(image, b.x + 8, b.y + 8, kBoxColour, "the check box");
    // A point inside the 720 by 100 notice that must stay the clear black; the texture's own
    // background would read 0xFF202020 here.
    Expect(image, w.x + 300, w.y + 40, 0xFF000000, "no picture between");
}

}  // namespace
