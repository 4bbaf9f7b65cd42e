// The list box on the fixed metrics: selection by keys and mouse, rows and scrolling, deletion, sorting,
// multi-select, and what a frame draws.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/ui/widgets/UiScrollBar.h"
#include "platform/window/WindowMessages.h"

namespace {

using uitest::Entry;
using uitest::NotifyWindow;

// The box's id is the sender that TakeNotices filters by; the other numbers are face ids used by
// the drawing tests.
constexpr uint32_t kBox = 70, kHighlightFace = 31, kArrowFace = 32, kThumbFace = 33, kFrameFace = 34;
// Notices carry the index as an unsigned number, so the cleared selection has to be compared in
// its converted form.
constexpr uint32_t kCleared = uint32_t(CUiListBox::kCleared);

class UiListBoxTest : public uitest::UiTest {
  protected:
    // The window is the parent that records what a box reports. Its corner at (100, 100) is the
    // base of the screen coordinates used throughout.
    UiListBoxTest() {
        window_ = AddWindow<NotifyWindow>(0, 1, 100, 100, 400, 300);
        window_->Show(true);
    }
    // A box at (10, 20) in the window: its screen rectangle starts at (110, 120).
    CUiListBox* AddBox(int16_t height, int32_t items, uint32_t style = 1, uint32_t face = kUiNoSpriteSet) {
        // The window takes ownership, so the returned pointer lasts as long as the window does.
        // Boxes added later in the same test share the id and the position of the earlier ones.
        auto box = std::make_unique<CUiListBox>();
        box->Create(window_, style, kBox, face, u"", 10, 20, 100, height);
        // The digit is a single character, so the texts run from item0 to item9 and a box should
        // get at most 10 items. Each item's data is its starting index, which lets tests recognise
        // it after deleting or sorting.
        for (int32_t i = 0; i < items; ++i)
            box->AddItem(u"item" + std::u16string(1, char16_t(u'0' + i)), std::uintptr_t(i));
        return static_cast<CUiListBox*>(window_->AddChild(std::move(box)));
    }
    // What the box sent its parent since the last call, but for the focus.
    std::vector<NotifyWindow::Notice> TakeNotices() {
        // The whole list is emptied, including the focus notices and those of other senders that
        // are left out of the result. Calling it just to discard the result gives the next check a
        // fresh start.
        std::vector<NotifyWindow::Notice> taken;
        for (const NotifyWindow::Notice& n : window_->notices)
            if (n.sender == kBox && n.code != ui_notify::kFocusGained && n.code != ui_notify::kFocusLost)
                taken.push_back(n);
        window_->notices.clear();
        return taken;
    }
    // Builds the notice expected when a selection is reported, with the index as its value.
    static NotifyWindow::Notice Selected(uint32_t index) {
        return {kBox, CUiListBox::kSelectionChanged, index};
    }
    // Presses (and releases) the left button on the row's middle.
    void Click(int32_t row) {
        // Row 1 gives 120 + 20 + 10 = 150. This fits a box without a frame and with rows 20 high;
        // the row counts from the top of the box, so it equals the item index only while the top
        // index is 0.
        const int16_t y = int16_t(120 + row * 20 + 10);
        Send(platform::WM_LBUTTONDOWN, 150, y);
        Send(platform::WM_LBUTTONUP, 150, y);
    }
    // The key travels in the message's first parameter, and the box must have the focus to receive
    // it.
    void Key(uintptr_t key) { Send(platform::WM_KEYDOWN, 0, 0, key); }

    NotifyWindow* window_ = nullptr;
};

TEST_F(UiListBoxTest, KeysMoveTheSelectionFromNoneAndCleared) {
    struct Step {
        int32_t items;
        int32_t from;  // -3: as the box was made
        uintptr_t key;
        int32_t selection;
        std::vector<NotifyWindow::Notice> notices;
    };
    // Down adds 1 and Up stops at 0, so Up from -1 or -2 selects item 0. Up on item 0 selects it
    // again and is still reported. Page keys move by one row less than is visible: 8 + 4 is held
    // at 9, and 3 - 4 at 0 instead of -1. End selects count - 1, which is -1 in an empty box and
    // so clears; Home asks for item 0, which an empty box refuses, leaving -2.
    const Step steps[] = {
        {3, -3, platform::VK_DOWN, -1, {Selected(kCleared)}},  // a new box is at -2; -2 + 1 clears
        {3, -1, platform::VK_DOWN, 0, {Selected(0)}},
        {3, 0, platform::VK_UP, 0, {Selected(0)}},
        {3, -1, platform::VK_UP, 0, {Selected(0)}},
        {3, -3, platform::VK_UP, 0, {Selected(0)}},
        {3, 1, platform::VK_UP, 0, {Selected(0)}},
        {3, 2, platform::VK_DOWN, 2, {}},  // past the end: -2 from SetCurSel, nothing changes
        {0, -3, platform::VK_END, -1, {Selected(kCleared)}},
        {0, -3, platform::VK_HOME, -2, {}},
        {10, 0, platform::VK_NEXT, 4, {Selected(4)}},  // 5 rows: 0 + 5 - 1
        {10, 8, platform::VK_NEXT, 9, {Selected(9)}},
        {10, 6, platform::VK_PRIOR, 2, {Selected(2)}},
        {10, 3, platform::VK_PRIOR, 0, {Selected(0)}},
        {10, 3, platform::VK_END, 9, {Selected(9)}},
        {10, 3, platform::VK_HOME, 0, {Selected(0)}},
        {10, 3, platform::VK_LEFT, 3, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.items << " items from " << s.from << " key " << s.key);
        CUiListBox& box = *AddBox(100, s.items);
        // Boxes of the earlier steps are still in the window, so the focus decides which one gets
        // the key.
        box.SetFocus();
        // For -3 the call is left out, which keeps the untouched state of -2 that SetCurSel cannot
        // be asked for.
        if (s.from != -3) box.SetCurSel(s.from);
        EXPECT_EQ(box.GetCurSel(), s.from == -3 ? CUiListBox::kNoSelection : s.from);
        // Drops the notice caused by setting the starting selection, so the later check sees only
        // what the key caused.
        TakeNotices();
        Key(s.key);
        EXPECT_EQ(box.GetCurSel(), s.selection);
        EXPECT_EQ(TakeNotices(), s.notices);
    }
}

TEST_F(UiListBoxTest, RowsCountACutRowAndTheLastItemReachesTheLastWholeRow) {
    struct Case {
        int16_t height;
        int32_t items;
        int16_t itemHeight;
        int32_t rows;
        int32_t maxTop;
    };
    // A box 90 high holds 4.5 rows and counts 5. The largest top index is items - rows + 1, but at
    // least 0: 10 - 5 + 1 = 6 and 5 - 5 + 1 = 1, while 4 items need no scrolling. Heights of 0 and
    // -5 act as 1, which gives 100 rows.
    for (const Case c : {Case{100, 10, 20, 5, 6}, Case{90, 10, 20, 5, 6}, Case{100, 4, 20, 5, 0},
                         Case{100, 5, 20, 5, 1}, Case{100, 10, 0, 100, 0}, Case{100, 10, -5, 100, 0}}) {
        SCOPED_TRACE(testing::Message() << c.height << " high, " << c.items << " items of " << c.itemHeight);
        CUiListBox& box = *AddBox(c.height, c.items);
        box.SetItemHeight(c.itemHeight);
        EXPECT_GE(box.GetItemHeight(), 1) << "a row is never 0 high";
        EXPECT_EQ(box.GetVisibleRows(), c.rows);
        EXPECT_EQ(box.GetMaxTopIndex(), c.maxTop);
    }
}

TEST_F(UiListBoxTest, SelectingScrollsTheItemToTheSecondToLastRowOrTheTop) {
    CUiListBox& box = *AddBox(100, 10);
    EXPECT_EQ(box.SetCurSel(7), 7);
    // With 5 rows the item goes to row index 5 - 2 = 3, so the top is 7 - 3 = 4. The last row is
    // avoided because it may be cut.
    EXPECT_EQ(box.GetTopIndex(), 4) << "item 7 on the fourth row";
    EXPECT_EQ(box.SetCurSel(5), 5);
    EXPECT_EQ(box.GetTopIndex(), 4) << "already on screen";
    EXPECT_EQ(box.SetCurSel(1), 1);
    // An item above the visible rows becomes the top row itself.
    EXPECT_EQ(box.GetTopIndex(), 1);
    // An index outside the items is refused by the return value alone: the selection stays at 1.
    EXPECT_EQ(box.SetCurSel(10), CUiListBox::kNoSelection);
    EXPECT_EQ(box.SetCurSel(-3), CUiListBox::kNoSelection);
    EXPECT_EQ(box.GetCurSel(), 1);
}

TEST_F(UiListBoxTest, ClicksSelectReleasesAndDoubleClicksReportTheRow) {
    CUiListBox& box = *AddBox(100, 3);
    Click(1);
    EXPECT_EQ(box.GetCurSel(), 1);
    // Pressing selects and reports the selection; releasing then reports a command with the row.
    EXPECT_EQ(TakeNotices(),
              (std::vector<NotifyWindow::Notice>{Selected(1), {kBox, ui_notify::kCommand, 1}}));

    // Row 4 is at y 210, still inside the box that ends at 220, but the box has only items 0 to 2.
    Click(4);  // below the last item
    EXPECT_EQ(box.GetCurSel(), 1) << "nothing selected there";
    EXPECT_EQ(TakeNotices(), (std::vector<NotifyWindow::Notice>{{kBox, ui_notify::kCommand, 4}}))
        << "the release still reports the row";

    // The offset of 43 pixels falls in row 2. Only the double-click message is sent, so no command
    // from a release follows.
    Send(platform::WM_LBUTTONDBLCLK, 150, 120 + 2 * 20 + 3);
    EXPECT_EQ(TakeNotices(), (std::vector<NotifyWindow::Notice>{{kBox, CUiListBox::kDoubleClicked, 2}}));

    // The box covers x from 110 and y from 120 up to but not including 220, so both points miss it
    // by one pixel.
    EXPECT_EQ(box.HitTest(109, 130), CUiListBox::kNoSelection) << "left of the client area";
    EXPECT_EQ(box.HitTest(150, 220), CUiListBox::kNoSelection) << "below it";
    box.SetCurSel(2);
    // Halving the row height moves the rows: offset 5 is still row 0, and offset 15 is now row 1.
    box.SetItemHeight(10);
    EXPECT_EQ(box.HitTest(150, 125), 0);
    // This is the fixture's own window, not window_. HitTestCursor takes no point, so the cursor
    // has to be placed first, in screen coordinates.
    window.SetCursorScreenPosition(window.ClientToScreen({150, 135}));
    EXPECT_EQ(box.HitTestCursor(), 1);
}

TEST_F(UiListBoxTest, TheWheelAndTheArrowsScrollWithinTheRange) {
    CUiListBox& box = *AddBox(100, 10);
    box.SetFocus();
    auto wheel = [&](int16_t delta) {
        // The wheel distance sits in the upper 16 bits of the parameter. Going through uint16_t
        // keeps a negative value from spreading its sign into the bits above: -120 becomes
        // 0xFF880000.
        Send(platform::WM_MOUSEWHEEL, 150, 150, uintptr_t(uint16_t(delta)) << 16);
    };
    wheel(-120);
    EXPECT_EQ(box.GetTopIndex(), 1) << "a negative delta scrolls down";
    // Eleven steps in all would reach 11; the top index stops at 10 - 5 + 1 = 6.
    for (int i = 0; i < 10; ++i) wheel(-120);
    EXPECT_EQ(box.GetTopIndex(), 6) << "not past the largest top index";
    wheel(120);
    EXPECT_EQ(box.GetTopIndex(), 5);
    wheel(0);
    EXPECT_EQ(box.GetTopIndex(), 5);

    // The child controls' reports are passed in directly, so this checks the box's handling
    // without clicking on the parts.
    box.OnNotify(CUiListBox::kUpArrowId, ui_notify::kCommand, 0);
    EXPECT_EQ(box.GetTopIndex(), 4);
    box.OnNotify(CUiListBox::kDownArrowId, ui_notify::kCommand, 0);
    box.OnNotify(CUiListBox::kDownArrowId, ui_notify::kCommand, 0);
    // The third step has no effect: from 4 the top index goes to 5, then 6, and stays there.
    box.OnNotify(CUiListBox::kDownArrowId, ui_notify::kCommand, 0);
    EXPECT_EQ(box.GetTopIndex(), 6);
    box.OnNotify(CUiListBox::kScrollBarId, CUiScrollBar::kPageUp, 0);
    // A page is 4 rows, one less than the 5 visible: 6 - 4 = 2, then 2 - 4 is held at 0.
    EXPECT_EQ(box.GetTopIndex(), 2);
    box.OnNotify(CUiListBox::kScrollBarId, CUiScrollBar::kPageUp, 0);
    EXPECT_EQ(box.GetTopIndex(), 0);
    box.OnNotify(CUiListBox::kScrollBarId, CUiScrollBar::kPageDown, 0);
    EXPECT_EQ(box.GetTopIndex(), 4);
    // Here the notice's value is the new position itself, not a distance.
    box.OnNotify(CUiListBox::kScrollBarId, CUiScrollBar::kPositionChanged, 3);
    EXPECT_EQ(box.GetTopIndex(), 3);
    EXPECT_TRUE(TakeNotices().empty()) << "scrolling is not reported";
}

TEST_F(UiListBoxTest, DeletingDropsASelectionPastTheEndSilently) {
    CUiListBox& box = *AddBox(100, 4);
    box.SetCurSel(3);
    TakeNotices();
    EXPECT_TRUE(box.DeleteItem(3));
    // Index 3 no longer exists among 3 items, so the selection falls back to -2.
    EXPECT_EQ(box.GetCurSel(), CUiListBox::kNoSelection);
    box.SetCurSel(1);
    // Clears the report of the selection just made; the check at the end then covers the deletions
    // that follow.
    TakeNotices();
    EXPECT_TRUE(box.DeleteItem(0));
    EXPECT_EQ(box.GetCurSel(), 1) << "the index stays and now designates the next item";
    // Items 1 and 2 are left at this point, so index 1 is the item whose data is 2.
    EXPECT_EQ(box.GetItem(1)->data, 2u);
    EXPECT_FALSE(box.DeleteItem(5));
    EXPECT_FALSE(box.DeleteItem(-1));
    EXPECT_EQ(box.GetCount(), 2);
    // Removing everything drops the selection without a report as well.
    box.DeleteAllItems();
    EXPECT_EQ(box.GetCount(), 0);
    EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(UiListBoxTest, SortingReversesEqualTextsAndFollowsTheSelectedItem) {
    CUiListBox& box = *AddBox(100, 0);
    box.AddItem(u"B", 1);
    box.AddItem(u"A", 2);
    box.AddItem(u"A", 3);
    box.SetCurSel(0);
    TakeNotices();
    box.SortByText();
    std::vector<std::uintptr_t> order;
    // NextItem walks on from a cursor kept in the box, so each pass has to reset it first.
    box.ResetItemCursor();
    while (const CUiListItem* item = box.NextItem()) order.push_back(item->data);
    // The two "A" items were added as 2, 3 and come out as 3, 2. "B", which was selected at index
    // 0, ends at index 2, and the selection goes with it and is reported.
    EXPECT_EQ(order, (std::vector<std::uintptr_t>{3, 2, 1}));
    EXPECT_EQ(box.GetCurSel(), 2);
    EXPECT_EQ(TakeNotices(), (std::vector<NotifyWindow::Notice>{Selected(2)}));

    box.Sort(UiCompareTextDescending);
    order.clear();
    box.ResetItemCursor();
    while (const CUiListItem* item = box.NextItem()) order.push_back(item->data);
    // Sorting starts from the current order 3, 2, 1, so the equal texts stay 3, 2 behind the "B".
    EXPECT_EQ(order, (std::vector<std::uintptr_t>{1, 3, 2})) << "descending keeps equal texts in order";

    box.DeleteAllItems();
    for (const char16_t* text : {u"C", u"A", u"B"}) box.AddItem(text, 0);
    box.SortByText();
    // Deleting all items had left the selection at -2, and sorting treats that differently from
    // the cleared -1 tested next.
    EXPECT_EQ(box.GetCurSel(), 0) << "no selection (-2): the first item is selected";
    box.SetCurSel(-1);
    TakeNotices();
    box.SortByText();
    EXPECT_EQ(box.GetCurSel(), -1) << "a cleared selection stays cleared";
    EXPECT_TRUE(TakeNotices().empty());
}

TEST_F(UiListBoxTest, SortFunctionsCycleAndTheCurrentOneSorts) {
    CUiListBox& box = *AddBox(100, 0);
    // Without sort functions there is nothing to choose, and the index stays -1.
    EXPECT_EQ(box.CycleSortIndex(true), -1);
    box.AddSortFunction(UiCompareTextAscending);
    box.AddSortFunction(UiCompareTextDescending);
    // From -1 the first step forward lands on 0. With two functions the index then wraps in both
    // directions: 1 to 0 going forward, 0 to 1 going back.
    EXPECT_EQ(box.CycleSortIndex(true), 0);
    EXPECT_EQ(box.CycleSortIndex(true), 1);
    EXPECT_EQ(box.CycleSortIndex(true), 0);
    EXPECT_EQ(box.CycleSortIndex(false), 1);
    for (const char16_t* text : {u"A", u"C", u"B"}) box.AddItem(text, 0);
    box.SetSortIndex(7);
    box.SortByCurrentKey();
    EXPECT_EQ(box.GetSortIndex(), 0) << "an index beyond the functions becomes 0";
    EXPECT_EQ(box.GetItem(0)->text, u"A");
    EXPECT_EQ(box.GetItem(2)->text, u"C");
    // Moves from function 0 to 1 and sorts at once, so the descending order puts "C" first.
    box.OnNotify(CUiListBox::kSortButtonId, ui_notify::kCommand, 0);
    EXPECT_EQ(box.GetSortIndex(), 1);
    EXPECT_EQ(box.GetItem(0)->text, u"C") << "the sort button sorts by the next function";
    box.ClearSortFunctions();
    EXPECT_EQ(box.GetSortIndex(), -1);
}

TEST_F(UiListBoxTest, ADisabledBoxOnlyTakesAClearedSelection) {
    CUiListBox& box = *AddBox(100, 3);
    box.SetCurSel(1);
    box.SetEnabled(false);
    TakeNotices();
    // The refusal looks like that of an index out of range, and item 1 stays selected. Clearing is
    // still carried out and reported.
    EXPECT_EQ(box.SetCurSel(2), CUiListBox::kNoSelection);
    EXPECT_EQ(box.GetCurSel(), 1);
    EXPECT_EQ(box.SetCurSel(-1), -1);
    EXPECT_EQ(box.GetCurSel(), -1);
    EXPECT_EQ(TakeNotices(), (std::vector<NotifyWindow::Notice>{Selected(kCleared)}));
}

TEST_F(UiListBoxTest, MultiSelectTogglesOnClickAndAnswersItsQueries) {
    CUiListBox& single = *AddBox(100, 3);
    std::array<int32_t, 4> indices{};
    // A box without the multi-select style answers -2 to the check functions, so a caller can tell
    // "not supported" from a count of 0.
    EXPECT_EQ(single.SetItemChecked(0, true), CUiListBox::kNoSelection);
    EXPECT_EQ(single.CountChecked(), CUiListBox::kNoSelection);
    EXPECT_EQ(single.GetCheckedIndices(indices), CUiListBox::kNoSelection);

    // Lies exactly over the single-select box; the clicks below reach this later one.
    CUiListBox& box = *AddBox(100, 4, 1 | CUiListBox::kMultiSelect);
    Click(1);
    Click(3);
    Click(2);
    // The second click unchecks row 2 again but leaves it the current selection, so checks and
    // selection are separate states: 1 and 3 are checked while 2 is selected.
    Click(2);
    EXPECT_EQ(box.GetCurSel(), 2);
    EXPECT_EQ(box.CountChecked(), 2);
    EXPECT_EQ(box.GetCheckedIndices(indices), 2);
    EXPECT_EQ(indices[0], 1);
    EXPECT_EQ(indices[1], 3);
    std::array<std::uintptr_t, 1> data{};
    // The array's size is the limit. Items 1 and 3 are checked, but with room for one only the
    // data of item 1 is stored.
    EXPECT_EQ(box.GetCheckedData(data), 1) << "only as many as fit";
    EXPECT_EQ(data[0], 1u);
    EXPECT_EQ(box.SetItemChecked(9, true), CUiListBox::kNoSelection);
    box.SetEnabled(false);
    EXPECT_EQ(box.SetItemChecked(0, true), CUiListBox::kNoSelection);
}

class UiListBoxDrawTest : public UiListBoxTest {
  protected:
    // Gives the highlight a face of its own, so that its sprite can be told apart from others in
    // the draw records.
    UiListBoxDrawTest() { AddFaces({Entry(kHighlightFace, 0, 0, 0, 16, 16)}); }
    // The tops of the highlight pictures and the strings one frame of the box draws.
    void DrawBox(CUiListBox& box, std::vector<int16_t>& highlightTops, std::vector<QnDraw2DRecord>& strings) {
        // The drawer keeps the records of earlier draws, so only those added from here on belong
        // to this frame.
        const size_t from = drawer->Records().size();
        box.Draw();
        const int32_t highlight = SpriteOf(kHighlightFace, 0);
        for (size_t i = from; i < drawer->Records().size(); ++i) {
            const QnDraw2DRecord& r = drawer->Records()[i];
            if (r.kind == QnDraw2DRecord::Kind::Sprite && r.id == highlight)
                highlightTops.push_back(r.topLeft.y);
            if (r.kind == QnDraw2DRecord::Kind::String) strings.push_back(r);
        }
        // Drawing must take back each clip rectangle it sets; one left over would cut whatever is
        // drawn next.
        EXPECT_EQ(Manager().GetClipStack().Depth(), 0u);
    }
};

TEST_F(UiListBoxDrawTest, RowsFromTheTopIndexWithTheHighlightBehindTheSelection) {
    // 50 pixels at 20 a row make 2.5 rows, counted as 3.
    CUiListBox& box = *AddBox(50, 6);  // 3 rows, the last cut
    box.SetHighlightSpriteSet(kHighlightFace);
    box.SetCurSel(3);
    // Item 3 goes to row index 3 - 2 = 1, so the top index is 2 and items 2, 3 and 4 are drawn.
    ASSERT_EQ(box.GetTopIndex(), 2);
    box.SetItemLayout(12, 2, 4, 0, 0xFF00FF00);
    box.GetItem(2)->text = u"a long item name";
    box.GetItem(3)->mark = u'*';
    std::vector<int16_t> highlights;
    std::vector<QnDraw2DRecord> strings;
    DrawBox(box, highlights, strings);
    EXPECT_EQ(highlights, (std::vector<int16_t>{120 + 20})) << "item 3 on the second row";
    // Records come in pairs, row by row: mark at the even index, text at the odd one. An item
    // without a mark still draws a space.
    ASSERT_EQ(strings.size(), 6u) << "a mark and a text for each of 3 rows";
    // Text at x + 12 + 2 + 4 = 128 in 100 - 18 = 82 pixels: "a long item name" (128) is cut before the
    // character at 82 - 24.
    EXPECT_EQ(strings[0].text, u" ");
    // The mark starts 2 pixels into the box: 110 + 2.
    EXPECT_EQ(strings[0].topLeft.x, 112);
    // At 8 pixels a character, 7 characters take 56 of the 58 pixels left beside the dots, and the
    // whole string is 80 wide.
    EXPECT_EQ(strings[1].text, u"a long ...");
    EXPECT_EQ(strings[1].topLeft.x, 128);
    EXPECT_EQ(strings[1].topLeft.y, 120);
    EXPECT_EQ(strings[2].text, u"*");
    EXPECT_EQ(strings[2].colour, 0xFF00FF00);
    EXPECT_EQ(strings[3].text, u"item3");
    EXPECT_EQ(strings[3].topLeft.y, 140);
    EXPECT_EQ(strings[5].text, u"item4");
    EXPECT_EQ(strings[5].topLeft.y, 160);
    for (const QnDraw2DRecord& s : strings) {
        EXPECT_TRUE(s.clipOn);
        // The third row spans 160 to 180, but the box ends at 120 + 50 = 170, so its lower half is
        // clipped.
        EXPECT_EQ(s.clip.y + s.clip.height, 170) << "cut at the client area's bottom";
    }
}

TEST_F(UiListBoxDrawTest, MultiSelectHighlightsCheckedRowsOnly) {
    CUiListBox& box = *AddBox(100, 4, 1 | CUiListBox::kMultiSelect);
    box.SetHighlightSpriteSet(kHighlightFace);
    box.SetItemChecked(0, true);
    box.SetItemChecked(2, true);
    // Selecting row 1 does not check it, so it must not show up among the highlights.
    box.SetCurSel(1);
    std::vector<int16_t> highlights;
    std::vector<QnDraw2DRecord> strings;
    DrawBox(box, highlights, strings);
    EXPECT_EQ(highlights, (std::vector<int16_t>{120, 160}));
    // No item layout was set here, so each row draws its text alone, without a mark.
    EXPECT_EQ(strings.size(), 4u);
}

TEST_F(UiListBoxDrawTest, TheScrollPartsSitInTheRightEdgeAndFollowTheTopIndex) {
    // A nine-part frame with 12-pixel edges; arrows and the sort button of 10 x 8, a thumb of 10 x 10.
    std::vector<CUiFaceEntry> faces = uitest::NinePart(kFrameFace, 12);
    faces.push_back(Entry(kArrowFace, 0, 0, 0, 10, 8));
    faces.push_back(Entry(kThumbFace, 0, 0, 0, 10, 10));
    AddFaces(faces);
    // Must come before AddBox: the sort button is made while the box is created, and this set
    // provides its picture.
    Manager().SetFrameButtonSpriteSet(6, kArrowFace);
    CUiListBox& box = *AddBox(124, 10, 1 | CUiListBox::kSortButton, kFrameFace);
    ASSERT_NE(box.GetSortButton(), nullptr) << "made when the box was created";
    box.CreateScrollBar(kUiNoSpriteSet, kThumbFace, kArrowFace, kArrowFace);
    CUiButton* up = box.GetUpArrow();
    ASSERT_NE(up, nullptr);
    // Remembers the address, since a second call that rebuilt the parts would give another arrow.
    const CUiButton* firstUp = up;
    box.CreateScrollBar(kUiNoSpriteSet, kThumbFace, kArrowFace, kArrowFace);
    EXPECT_EQ(box.GetUpArrow(), firstUp) << "a second call is ignored";
    // The client area is 76 x 100: the arrows centred in the 12-pixel right edge, at x 76 + 1.
    EXPECT_EQ(up->GetRect().x, 77);
    EXPECT_EQ(up->GetRect().y, 0);
    // Counted up from the client height of 100: 100 - 8 = 92 for the sort button and 92 - 8 = 84
    // for the arrow.
    EXPECT_EQ(box.GetSortButton()->GetRect().y, 92) << "the sort button at the bottom";
    EXPECT_EQ(box.GetDownArrow()->GetRect().y, 84) << "the down arrow above it";
    CUiScrollBar& bar = *box.GetScrollBar();
    EXPECT_EQ(bar.GetRect().x, 77);
    EXPECT_EQ(bar.GetRect().y, 8);
    // The bar fills the space between the arrows, from 8 to 84.
    EXPECT_EQ(bar.GetRect().height, 84 - 8);
    EXPECT_EQ(bar.GetMax(), 6) << "the range is 0 to the largest top index";
    box.SetCurSel(9);
    // 9 - 3 = 6 is also the largest top index, so the thumb has to be at the very end of its
    // track.
    EXPECT_EQ(box.GetTopIndex(), 6);
    EXPECT_EQ(bar.GetPos(), 6) << "the thumb follows the top index";
    EXPECT_EQ(bar.Thumb().GetRect().y - bar.GetRect().y, bar.TrackLength());
    box.DeleteAllItems();
    // Emptying the box has to shrink the range and bring the position back, or the bar would keep
    // pointing at rows that are gone.
    EXPECT_EQ(bar.GetMax(), 0);
    EXPECT_EQ(bar.GetPos(), 0);
}

}  // namespace
