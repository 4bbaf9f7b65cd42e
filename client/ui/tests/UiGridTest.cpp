/*
 * Checks a grid of coloured cells: how it lays items out, which item a point hits, and what it
 * tells its parent when the selection changes. Mouse messages go in on screen coordinates and come
 * out as notices that the parent window records. A press on an item starts a choice, moving with
 * the button held changes it, and the release confirms it. Drawing and hit testing share one
 * layout of whole cells, so what is cut off at the edge can be neither seen nor chosen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiGrid.h"
#include "platform/window/WindowMessages.h"

namespace {

using uitest::Entry;
using uitest::NotifyWindow;

constexpr uint32_t kCellFace = 21, kSelectionFace = 22;
constexpr uint32_t kGridId = 40;
// The button bits that a mouse message carries in its wParam.
constexpr uintptr_t kLeft = 0x1, kRight = 0x2;

// A 100 x 50 grid of 16 x 16 cells at screen (110, 110), with 12 x 12 cell pictures and a 14 x 14
// selection picture, holding items 0 .. count - 1 of value 0xFF000000 + index.
class UiGridTest : public uitest::UiTest {
  protected:
    UiGridTest() {
        AddFaces({Entry(kCellFace, 0, 0, 0, 12, 12), Entry(kSelectionFace, 0, 0, 0, 14, 14, 0xFF00FF00)});
        window_ = AddWindow<NotifyWindow>(0, 1, 100, 100, 300, 200);
        window_->Show(true);
        grid_ = AddControl<CUiGrid>(*window_, 1, kGridId, 10, 10, 100, 50);
        // The picture sets come first and the cell size second, so the 16 x 16 cells are larger
        // than the 12 x 12 pictures inside them.
        grid_->SetCellSpriteSets(kCellFace, kSelectionFace);
        grid_->SetCellSize(16, 16);
    }
    // Values start from index 0 on each call, so a test that fills again deletes the old items
    // first.
    void Fill(int32_t count) {
        for (int32_t i = 0; i < count; ++i) grid_->AddItem({0xFF000000u + uint32_t(i), u"item"});
    }
    // The centre of the cell of the item, on screen.
    static int16_t CellX(int32_t item) { return int16_t(110 + (item % 6) * 16 + 8); }
    // The 6 is the column count of this grid with 16-pixel cells. Item 7 is in column 1 and row 1,
    // which puts its centre at (134, 134).
    static int16_t CellY(int32_t item) { return int16_t(110 + (item / 6) * 16 + 8); }
    std::vector<NotifyWindow::Notice> GridNotices() const {
        std::vector<NotifyWindow::Notice> found;
        // A press also gives the grid the focus; that notice is left out so that tests can compare
        // the complete list of the others.
        for (const auto& n : window_->notices)
            if (n.sender == kGridId && n.code != ui_notify::kFocusGained) found.push_back(n);
        return found;
    }

    NotifyWindow* window_ = nullptr;
    CUiGrid* grid_ = nullptr;
};

// 100 / 16 gives 6 columns with 4 pixels over, and 50 / 16 gives 3 rows with 2 over. That makes
// room for 18 of the 20 items.
TEST_F(UiGridTest, CellsFollowTheClientAreaAndOnlyWholeRowsOfItemsAreDrawn) {
    Fill(20);
    EXPECT_EQ(grid_->GetColumnCount(), 6);
    EXPECT_EQ(grid_->GetRowCount(), 3);
    grid_->SetCurSel(4);
    grid_->Draw();

    const auto cells = SpriteRecords(SpriteOf(kCellFace, 0));
    ASSERT_EQ(cells.size(), 18u) << "items 18 and 19 fall in a fourth row that is cut off";
    for (size_t j = 0; j < cells.size(); ++j) {
        // Pictures are centred in their cells: (16 - 12) / 2 = 2 pixels in. The 14-pixel selection
        // picture is 1 pixel in by the same rule.
        const int16_t x = int16_t(110 + (j % 6) * 16 + 2), y = int16_t(110 + (j / 6) * 16 + 2);
        EXPECT_EQ(cells[j].topLeft.x, x) << j;
        EXPECT_EQ(cells[j].topLeft.y, y) << j;
        EXPECT_EQ(cells[j].bottomRight.x, x + 11) << "drawn at the picture's own size";
        EXPECT_EQ(cells[j].colour, 0xFF000000u + j) << "tinted with the item's value";
    }
    const auto selection = SpriteRecords(SpriteOf(kSelectionFace, 0));
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_EQ(selection[0].topLeft.x, 110 + 4 * 16 + 1);
    EXPECT_EQ(selection[0].colour, 0xFF00FF00u) << "in its own colour";
}

TEST_F(UiGridTest, HitTestingFindsItemsOnlyInsideWholeCells) {
    Fill(20);
    EXPECT_EQ(grid_->HitTest(CellX(7), CellY(7)), 7);
    // Column 207 is still inside the grid, which ends at 209, but past its six whole columns.
    EXPECT_EQ(grid_->HitTest(110 + 96 + 1, 111), -1) << "the cut column beyond 6 x 16";
    EXPECT_EQ(grid_->HitTest(109, 111), -1) << "left of the client area";
    EXPECT_EQ(grid_->HitTest(111, 110 + 48 + 1), -1) << "the cut row";
    grid_->DeleteAllItems();
    Fill(5);
    // The cell is whole and would be hit if it held an item; with five items, index 7 does not
    // exist.
    EXPECT_EQ(grid_->HitTest(CellX(7), CellY(7)), -1) << "past the last item";
}

// The release sends the confirmation with the item chosen last, 9, and not the one first pressed.
TEST_F(UiGridTest, PressDragAndReleaseChooseAndConfirmACell) {
    Fill(20);
    EXPECT_EQ(Send(platform::WM_LBUTTONDOWN, CellX(7), CellY(7)), 1);
    Send(platform::WM_MOUSEMOVE, CellX(9), CellY(9), kLeft);
    Send(platform::WM_LBUTTONUP, CellX(9), CellY(9));
    EXPECT_EQ(GridNotices(), (std::vector<NotifyWindow::Notice>{{kGridId, CUiGrid::kSelectionChanged, 7},
                                                                {kGridId, CUiGrid::kSelectionChanged, 9},
                                                                {kGridId, ui_notify::kConfirmed, 9}}));
    EXPECT_EQ(grid_->GetCurSel(), 9);

    window_->notices.clear();
    // The first release ended the choice, so the button going up again over an item is not enough.
    Send(platform::WM_LBUTTONUP, CellX(9), CellY(9));
    EXPECT_TRUE(GridNotices().empty()) << "a release without a mouse choice confirms nothing";
}

// The press leaves a choice open, so these moves reach a grid that would follow the mouse. It does
// so only when the left button is the one button held.
TEST_F(UiGridTest, MovingWithAnotherButtonHeldOrOutsideTheItemsChoosesNothing) {
    Fill(20);
    Send(platform::WM_LBUTTONDOWN, CellX(2), CellY(2));
    window_->notices.clear();
    Send(platform::WM_MOUSEMOVE, CellX(9), CellY(9), kLeft | kRight);
    Send(platform::WM_MOUSEMOVE, CellX(9), CellY(9), 0);
    EXPECT_EQ(grid_->GetCurSel(), 2);
    EXPECT_TRUE(GridNotices().empty());

    grid_->DeleteAllItems();
    Fill(3);
    // Ends the choice left open above, so that the last release in this test cannot confirm on its
    // account. The notices are cleared afterwards because this release may send one itself.
    Send(platform::WM_LBUTTONUP, 0, 0);
    window_->notices.clear();
    Send(platform::WM_LBUTTONDOWN, CellX(10), CellY(10));
    Send(platform::WM_LBUTTONUP, CellX(10), CellY(10));
    EXPECT_TRUE(GridNotices().empty()) << "a press beyond the last item sets no choosing flag";
}

// An index past the end clears the selection instead of leaving it alone. The notice carries an
// unsigned value, so -1 arrives as 0xFFFFFFFF.
TEST_F(UiGridTest, SetCurSelNotifiesChangesAndClearsToMinusOneForBadIndices) {
    Fill(5);
    grid_->SetCurSel(3);
    grid_->SetCurSel(3);
    grid_->SetCurSel(12);
    EXPECT_EQ(GridNotices(),
              (std::vector<NotifyWindow::Notice>{{kGridId, CUiGrid::kSelectionChanged, 3},
                                                 {kGridId, CUiGrid::kSelectionChanged, 0xFFFFFFFF}}))
        << "the same index again sends nothing";
    EXPECT_EQ(grid_->GetCurSel(), -1);

    grid_->SetCurSel(1);
    window_->notices.clear();
    // Unlike a bad index, this sends no notice, so a parent that mirrors the selection learns
    // nothing from the grid here.
    grid_->DeleteAllItems();
    EXPECT_EQ(grid_->GetCurSel(), -1);
    EXPECT_TRUE(GridNotices().empty()) << "cleared silently";

    CUiGridItem item;
    EXPECT_FALSE(grid_->GetItemText(item, 0));
}

// A width of 0 must lead to 0 columns before anything is divided by it, in drawing as well as in
// hit testing.
TEST_F(UiGridTest, AZeroCellSizeHitsNothingAndDrawsNoCell) {
    Fill(4);
    grid_->SetCellSize(0, 16);
    EXPECT_EQ(grid_->HitTest(111, 111), -1);
    EXPECT_EQ(grid_->GetColumnCount(), 0);
    grid_->Draw();
    EXPECT_TRUE(SpriteRecords(SpriteOf(kCellFace, 0)).empty());
    // The press is reported as handled because it lies inside the grid, even though it chooses
    // nothing.
    EXPECT_EQ(Send(platform::WM_LBUTTONDOWN, 111, 111), 1) << "the press inside is still the grid's";
    EXPECT_EQ(grid_->GetCurSel(), -1);
}

TEST_F(UiGridTest, TheChosenItemIsShownInTheTopEdgeOfANinePartFrame) {
    AddFaces(uitest::NinePart(30, 6));
    // No cell size is set for this grid; the 12 in the expected text position below equals the
    // width of its cell picture.
    CUiGrid* framed = AddControl<CUiGrid>(*window_, 1, 41, 10, 80, 120, 60, 30);
    framed->SetCellSpriteSets(kCellFace, kSelectionFace);
    framed->AddItem({0xFF112233, u"Red"});
    framed->Draw();
    EXPECT_TRUE(StringRecords().empty()) << "no caption without the flag and a selection";

    // The caption needs both the flag and a selected item; the draw above had neither.
    framed->SetCaptionShown(true);
    framed->SetCurSel(0);
    framed->Draw();
    const auto texts = StringRecords();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"Red");
    // The top edge runs from x 110 + 6 on screen row 180; the text follows one cell width to the right,
    // centred on the edge's 6-pixel height by the line pitch of 16.
    EXPECT_EQ(texts[0].topLeft.x, 116 + 12);
    // The edge is lower than the line of text, so the difference is negative and the text starts
    // at 175, 5 pixels above the edge.
    EXPECT_EQ(texts[0].topLeft.y, 180 + (6 - 16) / 2);
}

}  // namespace
