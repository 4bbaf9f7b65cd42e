// The selection marker drawn through the OpenGL back end: run under a virtual X server (the test
// registration starts one). "cursor.dds" is written with the marker's 32 x 32 square at (32, 64) white and
// the rest red; the marker drawn for a point lies 16 pixels left of it, in the marker colour.
#include <gtest/gtest.h>

#include "client/hud/TargetSelection.h"
#include "tests/support/UiGlScreen.h"

namespace {

constexpr uint32_t kWidth = 320, kHeight = 200;
constexpr uint32_t kClear = 0xFF000000;

class SelectionMarkerGlTest : public testsupport::UiGlScreen {
  protected:
    SelectionMarkerGlTest() : UiGlScreen(u"SelectionMarkerGlTest", kWidth, kHeight) {}

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(UiGlScreen::SetUp());
        // Cells of 32: column 1, row 2 is the marker.
        const testsupport::UiCellTexture cursor{u"cursor.dds", 4, 4, 32};
        paths_.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        files_.AddFile("STATE/font_window.rss", "ZENABLE = FALSE;");
        AddSprite("cursor.dds", cursor.Write([](uint32_t column, uint32_t row) {
            return column == 1 && row == 2 ? 0xFFFFFFFF : 0xFFFF0000;
        }));
        TargetSelection::GetInstance().Clear();
        TargetSelection::GetInstance().LoadMarkerSprite();
    }
    void TearDown() override {
        TargetSelection::GetInstance().Clear();
        UiGlScreen::TearDown();
    }
};

TEST_F(SelectionMarkerGlTest, TheMarkerLiesSixteenPixelsLeftOfThePointInItsColour) {
    TargetSelection& selection = TargetSelection::GetInstance();
    ASSERT_NE(selection.MarkerSprite(), -1);
    const QnImage empty = DrawFrame([&] { selection.DrawMarker({100.0f, 50.0f}); });
    Expect(empty, 92, 58, kClear, "nothing selected");

    selection.SelectPlayer(7);
    const QnImage image = DrawFrame([&] { selection.DrawMarker({100.0f, 50.0f}); });
    Expect(image, 85, 51, TargetSelection::kMarkerColour, "the marker's top-left");
    Expect(image, 114, 80, TargetSelection::kMarkerColour, "the marker's bottom-right");
    Expect(image, 82, 60, kClear, "left of the marker");
    Expect(image, 118, 60, kClear, "right of the marker");
    Expect(image, 100, 47, kClear, "above the marker");
}

}  // namespace
