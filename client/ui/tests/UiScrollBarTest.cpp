#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiScrollBar.h"
#include "platform/window/WindowMessages.h"

namespace {

using uitest::Entry;
using uitest::NotifyWindow;

constexpr uint32_t kSquareThumb = 9, kWideThumb = 10, kBar = 90;

class UiScrollBarTest : public uitest::UiTest {
  protected:
    UiScrollBarTest() {
        AddFaces({Entry(kSquareThumb, 0, 0, 0, 10, 10), Entry(kWideThumb, 0, 0, 0, 20, 10)});
        window_ = AddWindow<NotifyWindow>(0, 1, 100, 100, 400, 300);
        window_->Show(true);
    }
    // A bar in the window (screen = window position + 100 on each axis).
    CUiScrollBar* AddBar(uint32_t thumbFace, int16_t x, int16_t y, int16_t width, int16_t height,
                         bool vertical) {
        auto bar = std::make_unique<CUiScrollBar>();
        bar->Create(window_, 1, kBar, kUiNoSpriteSet, thumbFace, x, y, width, height, vertical);
        return static_cast<CUiScrollBar*>(window_->AddChild(std::move(bar)));
    }
    // The thumb's offset along a horizontal bar.
    static int16_t OffsetX(CUiScrollBar& bar) { return int16_t(bar.Thumb().GetRect().x - bar.GetRect().x); }
    static int16_t OffsetY(CUiScrollBar& bar) { return int16_t(bar.Thumb().GetRect().y - bar.GetRect().y); }

    NotifyWindow* window_ = nullptr;
};

TEST_F(UiScrollBarTest, PositionsMoveTheThumbInPixelsUntilARangeThenInUnits) {
    CUiScrollBar& bar = *AddBar(kSquareThumb, 0, 50, 110, 10, false);
    EXPECT_EQ(bar.TrackLength(), 100);
    EXPECT_EQ(bar.GetMax(), 100) << "before a range: 0 to the track length";
    bar.SetPos(37, true);
    EXPECT_EQ(OffsetX(bar), 37) << "pixels";
    bar.SetRange(0, 10);
    EXPECT_EQ(OffsetX(bar), 37) << "the range leaves the thumb";
    bar.SetPos(5, true);
    EXPECT_EQ(OffsetX(bar), 50);
    bar.SetPos(11, true);
    EXPECT_EQ(bar.GetPos(), 5) << "outside the range: ignored";
    EXPECT_EQ(OffsetX(bar), 50);
    bar.SetRange(6, 2);
    EXPECT_EQ(bar.GetMax(), 10) << "an inverted range is ignored";
    bar.SetPosition(20, 60);
    EXPECT_EQ(bar.Thumb().GetRect().x, 20 + 50) << "moving the bar re-places the thumb";
    EXPECT_EQ(bar.Thumb().GetRect().y, 60);
    EXPECT_TRUE(window_->CodesFrom(kBar).empty()) << "SetPos never notifies";
}

TEST_F(UiScrollBarTest, AnEmptyRangePutsTheThumbAtTheStartWhetherSetOrDragged) {
    CUiScrollBar& bar = *AddBar(kSquareThumb, 0, 50, 110, 10, false);
    bar.SetPos(37, true);
    bar.SetRange(0, 0);
    bar.SetPos(0, true);
    EXPECT_EQ(OffsetX(bar), 0);
    Send(platform::WM_LBUTTONDOWN, 102, 152);  // on the thumb
    Send(platform::WM_MOUSEMOVE, 160, 152);
    EXPECT_EQ(bar.GetPos(), 0);
    EXPECT_EQ(OffsetX(bar), 0);
    Send(platform::WM_LBUTTONUP, 160, 152);
}

TEST_F(UiScrollBarTest, DraggingTheThumbSnapsToUnitsStopsAtTheEndsAndReports) {
    // 200 wide with a 20-pixel thumb: the track is 180, 20 pixels a unit over 0..9.
    CUiScrollBar& bar = *AddBar(kWideThumb, 0, 50, 200, 10, false);
    bar.SetRange(0, 9);
    Send(platform::WM_LBUTTONDOWN, 105, 155);  // 5 right of the thumb's left edge
    EXPECT_TRUE(bar.Thumb().IsDragging());
    struct Drag {
        int16_t offset;
        int16_t value;
        int16_t snapped;
    };
    for (const Drag d : {Drag{29, 1, 20}, Drag{30, 2, 40}, Drag{500, 9, 180}, Drag{-50, 0, 0}}) {
        SCOPED_TRACE(d.offset);
        window_->notices.clear();
        EXPECT_EQ(Send(platform::WM_MOUSEMOVE, int16_t(100 + 5 + d.offset), 155), 1);
        EXPECT_EQ(bar.GetPos(), d.value);
        EXPECT_EQ(OffsetX(bar), d.snapped);
        EXPECT_EQ(
            window_->notices,
            (std::vector<NotifyWindow::Notice>{{kBar, CUiScrollBar::kPositionChanged, uint32_t(d.value)}}));
    }
    Send(platform::WM_LBUTTONUP, 105, 155);
    EXPECT_FALSE(bar.Thumb().IsDragging());
    window_->notices.clear();
    Send(platform::WM_MOUSEMOVE, 150, 155);
    EXPECT_EQ(OffsetX(bar), 0) << "released, the thumb stays";
}

TEST_F(UiScrollBarTest, TrackClicksAfterAndBeforeTheThumbAskToPage) {
    CUiScrollBar& bar = *AddBar(kSquareThumb, 0, 0, 10, 110, true);
    bar.SetRange(0, 10);
    bar.SetPos(5, true);
    ASSERT_EQ(OffsetY(bar), 50);
    struct Click {
        int16_t y;
        std::vector<uint32_t> codes;
    };
    for (const Click& c :
         {Click{180, {CUiScrollBar::kPageDown}}, Click{120, {CUiScrollBar::kPageUp}}, Click{155, {}}}) {
        SCOPED_TRACE(c.y);
        window_->notices.clear();
        EXPECT_EQ(Send(platform::WM_LBUTTONDOWN, 105, c.y), 1);
        Send(platform::WM_LBUTTONUP, 105, c.y);
        EXPECT_EQ(window_->CodesFrom(kBar), c.codes);
        EXPECT_EQ(bar.GetPos(), 5) << "the parent decides how far to page";
    }
}

}  // namespace
