/*
 * Checks how the registry defines the six cursor shapes and how the busy switch overrides the
 * shape being drawn. The fixture supplies a cursor sheet and a state file in memory, and
 * InitCursors then cuts the sprites and installs the cursor set in the manager. Until that call
 * the busy switch has nothing to act on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/gamewindow/BusyCursor.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "qn/formats/DdsFile.h"

namespace {

class CursorTest : public gamewindowtest::GameWindowTest {
  protected:
    // Both files have to be registered before InitCursors runs. The sheet is plain white, since
    // the tests compare source rectangles and not pixels.
    CursorTest() {
        const QnImage image{128, 128, std::vector<uint32_t>(128 * 128, 0xFFFFFFFF)};
        files.AddFile("SPRITE/cursor.dds", WriteDdsFile(QnDdsFormat::A8R8G8B8, 128, 128, 1,
                                                        PackDdsPixels(QnDdsFormat::A8R8G8B8, image)));
        paths.SetPath(QnPathSlot::StateBlock, u"STATE", -1);
        files.AddFile("STATE/font_window.rss", "ZENABLE = FALSE;");
    }
};

// The cells do not follow the shape numbers: shape 2 lies at x 0 and shape 1 at x 64 of the same
// row. Shape 0 has its hot spot at (2, 20), the others in the middle of their 32 by 32 cell.
TEST_F(CursorTest, TheSixShapesAreCutFromTheirCellsWithTheirHotSpots) {
    struct Shape {
        uint16_t shape;
        int16_t cellX, cellY, hotX, hotY;
    } shapes[] = {{0, 0, 0, 2, 20},    {1, 64, 32, 16, 16}, {2, 0, 32, 16, 16},
                  {3, 32, 32, 16, 16}, {4, 96, 32, 16, 16}, {5, 0, 96, 16, 16}};
    Registry().InitCursors();
    CUiCursorSet& cursors = Registry().Cursors();
    EXPECT_EQ(Manager().cursorSet, &cursors);
    EXPECT_EQ(cursors.colour, 0xFFFFFFFFu);
    for (const Shape& s : shapes) {
        const CUiCursorSet::Entry& entry = cursors.EntryOf(s.shape);
        ASSERT_GE(entry.sprite, 0) << s.shape;
        EXPECT_EQ(entry.width, 32) << s.shape;
        EXPECT_EQ(entry.height, 32) << s.shape;
        EXPECT_EQ(entry.hotX, s.hotX) << s.shape;
        EXPECT_EQ(entry.hotY, s.hotY) << s.shape;
        const tagQN_FXRECT source = sprites->GetSource(entry.sprite);
        EXPECT_EQ(source.x, s.cellX) << s.shape;
        EXPECT_EQ(source.y, s.cellY) << s.shape;
        EXPECT_EQ(source.width, 32) << s.shape;
    }
}

// The busy state lies over the zone's kind without changing it, so clearing it brings the zone's
// shape back without setting currentKind again.
TEST_F(CursorTest, BusyDrawsShapeFiveOverEveryZoneAndClearingRestoresTheZoneShapeAtOnce) {
    Registry().InitCursors();
    CUiCursorSet& cursors = *Manager().cursorSet;
    for (uint16_t zone = 0; zone < 5; ++zone) {
        cursors.currentKind = zone;
        SetBusyCursor(1);
        EXPECT_TRUE(IsBusyCursorShown());
        EXPECT_EQ(cursors.DrawCurrent(), &cursors.EntryOf(CUiCursorSet::kBusy)) << zone;
        SetBusyCursor(0);
        EXPECT_EQ(cursors.DrawCurrent(), &cursors.EntryOf(zone)) << zone;
    }
}

// The early call is dropped, not remembered: defining the cursors afterwards does not make them
// busy.
TEST_F(CursorTest, TheBusyCursorBeforeTheCursorsAreDefinedChangesNothing) {
    SetBusyCursor(1);
    EXPECT_FALSE(IsBusyCursorShown());
    EXPECT_FALSE(Registry().Cursors().busy);
    Registry().InitCursors();
    EXPECT_FALSE(IsBusyCursorShown());
}

}  // namespace
