#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ui/tests/UiTestFixture.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiListView.h"

namespace {

// A list view of the given columns at screen (110, 110), 300 x 100, rows 20 high, without a face.
class UiListViewTest : public uitest::UiTest {
  protected:
    UiListViewTest() {
        window_ = AddWindow(0, 1, 100, 100, 400, 300);
        window_->Show(true);
    }
    CUiListView* MakeView(uint32_t columns) {
        auto view = std::make_unique<CUiListView>(columns);
        view->Create(window_, 1, 30, kUiNoSpriteSet, u"", 10, 10, 300, 100);
        return static_cast<CUiListView*>(window_->AddChild(std::move(view)));
    }
    // A row of the texts, each cell of the width and colour given.
    static std::unique_ptr<CUiCellArray> Row(const std::vector<std::u16string>& texts, int16_t width = 50,
                                             uint32_t colour = 0xFF111111) {
        auto row = std::make_unique<CUiCellArray>(uint32_t(texts.size()));
        for (uint32_t i = 0; i < texts.size(); ++i) {
            row->GetCellAt(i)->Init(texts[i], i, width, 0, 0);
            row->GetCellAt(i)->colour = colour;
        }
        return row;
    }
    std::vector<std::u16string> DrawnTexts(CUiListView& view) {
        const size_t before = drawer->Records().size();
        view.Draw();
        std::vector<std::u16string> texts;
        for (const QnDraw2DRecord& r : StringRecords(before)) texts.push_back(r.text);
        return texts;
    }

    uitest::RecordingWindow* window_ = nullptr;
};

TEST_F(UiListViewTest, AViewStartsWithDefaultHeaderCellsAndColumnDescriptors) {
    CUiListView* view = MakeView(3);
    for (const CUiCellArray* cells : {&view->GetHeader(), &view->GetColumns()}) {
        ASSERT_EQ(cells->GetCount(), 3u);
        for (uint32_t i = 0; i < 3; ++i) {
            const CUiCell& c = *cells->GetCellAt(i);
            EXPECT_EQ(c.width, 100);
            EXPECT_EQ(c.text, u"");
            EXPECT_EQ(c.alignment, 0u);
            EXPECT_EQ(c.font, 0);
            EXPECT_EQ(c.colour, 0xFF000000u);
        }
    }
}

TEST_F(UiListViewTest, ANewRowTakesTheDescriptorsWidthsAndTheRowColourWhereADescriptorExists) {
    CUiListView* view = MakeView(2);
    view->SetColumnWidth(0, 60);
    view->SetColumnWidth(1, 70);
    const auto templateRow = Row({u"Ore", u"3", u"extra"}, 50, 0xFF111111);
    CUiCellArray* row = view->AddRow(*templateRow, u'*', 0xFF00FF00);
    ASSERT_EQ(view->GetRowCells(0), row);
    EXPECT_EQ(row->rowColour, 0xFF00FF00u);
    EXPECT_EQ(row->GetCellAt(0)->width, 60);
    EXPECT_EQ(row->GetCellAt(1)->width, 70);
    EXPECT_EQ(row->GetCellAt(0)->colour, 0xFF00FF00u);
    EXPECT_EQ(row->GetCellAt(1)->colour, 0xFF00FF00u);
    EXPECT_EQ(row->GetCellAt(2)->width, 50) << "no descriptor: the template's width and colour";
    EXPECT_EQ(row->GetCellAt(2)->colour, 0xFF111111u);
    EXPECT_EQ(templateRow->GetCellAt(0)->width, 50) << "the template stays as it was";
    EXPECT_EQ(view->GetItem(0)->mark, u'*');
    EXPECT_EQ(view->GetItem(0)->text, u"");
}

TEST_F(UiListViewTest, AColumnWidthChangesEveryRowAndAHeaderWidthOnlyTheHeader) {
    CUiListView* view = MakeView(3);
    const auto templateRow = Row({u"a", u"b", u"c"});
    view->AddRow(*templateRow, u' ', 0xFF000000);
    view->AddRow(*templateRow, u' ', 0xFF000000);
    view->SetColumnWidth(1, 72);
    EXPECT_EQ(view->GetColumns().GetCellAt(1)->width, 72);
    EXPECT_EQ(view->GetRowCells(0)->GetCellAt(1)->width, 72);
    EXPECT_EQ(view->GetRowCells(1)->GetCellAt(1)->width, 72);
    EXPECT_EQ(view->GetHeader().GetCellAt(1)->width, 100);

    view->SetHeaderCellWidth(2, 33);
    EXPECT_EQ(view->GetHeader().GetCellAt(2)->width, 33);
    EXPECT_EQ(view->GetColumns().GetCellAt(2)->width, 100);
    EXPECT_EQ(view->GetRowCells(0)->GetCellAt(2)->width, 100);
    view->SetColumnWidth(7, 10);  // no such column: nothing
}

TEST_F(UiListViewTest, HeaderTextsAreRightAlignedOrShiftedByHalfTheirWidth) {
    CUiListView* view = MakeView(3);
    const auto header = Row({u"Quantity", u"Quantity", u"Quantity"}, 72);
    header->GetCellAt(0)->SetRightAligned();
    header->GetCellAt(1)->alignment = CUiCell::kShiftHalfText;
    view->SetHeaderCells(*header, false);
    view->SetCellIndent(2);
    view->Draw();
    const auto texts = StringRecords();
    ASSERT_EQ(texts.size(), 3u);
    // "Quantity" is 64 wide; the cells start at 110, 110 + 74 and 110 + 148, one row 112.
    EXPECT_EQ(texts[0].topLeft.x, 110 + 72 - 64) << "right edge on the cell's right edge";
    EXPECT_EQ(texts[1].topLeft.x, 110 + 74 + 32) << "half its own width in";
    EXPECT_EQ(texts[2].topLeft.x, 110 + 148);
    EXPECT_EQ(texts[0].topLeft.y, 112);
    EXPECT_EQ(view->GetColumns().GetCellAt(0)->alignment, 0u) << "the descriptors were left alone";

    view->HideHeader();
    EXPECT_TRUE(DrawnTexts(*view).empty());

    view->SetHeaderCells(*Row({u"Item", u"Qty"}, 40), true);
    EXPECT_EQ(view->GetColumns().GetCellAt(1)->width, 40) << "with the descriptors too";
    EXPECT_EQ(view->GetHeader().GetCellAt(1)->text, u"Qty");
    EXPECT_EQ(view->GetHeader().GetCellAt(2)->text, u"Quantity") << "no source cell: unchanged";
    EXPECT_EQ(view->GetColumns().GetCellAt(2)->width, 100);
}

TEST_F(UiListViewTest, CellsAreShortenedUnlessStrictlyNarrowerThanTheirWidth) {
    CUiListView* view = MakeView(3);
    view->HideHeader();
    const auto templateRow = Row({u"Quantity", u"Quantity", u"Quantity-long"});
    templateRow->GetCellAt(0)->width = 72;
    templateRow->GetCellAt(1)->width = 64;
    templateRow->GetCellAt(2)->width = 64;
    view->AddRow(*templateRow, u' ', 0xFF000000);
    // Mode 0: each cell's own layout. The cell widths came from the descriptors (100): set them back.
    for (uint32_t i = 0; i < 3; ++i) view->GetRowCells(0)->SetCellWidth(i, templateRow->GetCellAt(i)->width);
    const auto texts = DrawnTexts(*view);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], u"Quantity");
    EXPECT_EQ(texts[1], u"Quant...") << "exactly as wide as its cell";
    EXPECT_EQ(texts[2], u"Quant...");
}

TEST_F(UiListViewTest, TheMarkColumnPutsTheFirstCellElevenPixelsIn) {
    CUiListView* view = MakeView(2);
    view->HideHeader();
    view->SetItemLayout(16, 0, 0, 4, 0xFFFFFFFF);
    view->AddRow(*Row({u"Ore", u"3"}), u'#', 0xFF000000);
    view->Draw();
    const auto texts = StringRecords();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, u"#");
    EXPECT_EQ(texts[0].topLeft.x, 110 - 5);
    EXPECT_EQ(texts[0].font, 4);
    EXPECT_EQ(texts[0].topLeft.y, 110 + (20 - 16) / 2);
    EXPECT_EQ(texts[1].text, u"Ore");
    EXPECT_EQ(texts[1].topLeft.x, 110 + 11);
    EXPECT_EQ(texts[2].topLeft.x, 110 + 11 + 100);
}

TEST_F(UiListViewTest, DrawModeOneLaysRowsOutByTheDescriptorsAndDropsCellsWithoutOne) {
    CUiListView* view = MakeView(2);
    view->HideHeader();
    const auto columns = Row({u"", u""}, 40, 0xFF0000FF);
    columns->GetCellAt(1)->SetRightAligned();
    view->ApplyRowColumns(*columns);
    view->AddRow(*Row({u"Ore", u"3", u"x"}), u' ', 0xFF00FF00);

    EXPECT_EQ(DrawnTexts(*view), (std::vector<std::u16string>{u"Ore", u"3", u"x"}));
    view->SetDrawMode(1);
    const size_t before = drawer->Records().size();
    view->Draw();
    const auto texts = StringRecords(before);
    ASSERT_EQ(texts.size(), 2u) << "the third cell has no descriptor";
    EXPECT_EQ(texts[0].colour, 0xFF0000FFu) << "the descriptor's colour";
    EXPECT_EQ(texts[1].topLeft.x, 110 + 40 + 40 - 8) << "right-aligned by its descriptor";
}

TEST_F(UiListViewTest, DeletingRowsKeepsTheSelectionIndex) {
    CUiListView* view = MakeView(2);
    const auto templateRow = Row({u"a", u"b"});
    for (int i = 0; i < 3; ++i) view->AddRow(*templateRow, u' ', 0xFF000000);
    view->SetCurSel(1);
    EXPECT_EQ(view->GetSelectedRowCells(), view->GetRowCells(1));
    view->DeleteRow(0);
    EXPECT_EQ(view->GetCount(), 2);
    view->DeleteAllRows();
    EXPECT_EQ(view->GetCount(), 0);
    EXPECT_EQ(view->GetCurSel(), 1) << "left as it was";
    EXPECT_EQ(view->GetSelectedRowCells(), nullptr);
    EXPECT_EQ(view->GetRowCells(0), nullptr);
}

TEST_F(UiListViewTest, CellArraysHoldAtMostTheirMaximumAndAnswerBadIndicesWithNothing) {
    CUiCellArray none;
    CUiCell cell;
    cell.Init(u"x", 9, 20, CUiCell::kAlignRight, 2);
    EXPECT_EQ(none.Append(cell), nullptr) << "a default array has room for none";

    CUiCellArray two(2);
    two.rowColour = 0xFF123456;
    EXPECT_EQ(two.Append(cell), nullptr) << "full already";
    two.SetText(1, u"second", 7);
    two.SetText(5, u"nowhere", 1);
    EXPECT_EQ(*two.GetText(1), u"second");
    EXPECT_EQ(two.GetValue(1), 7u);
    EXPECT_EQ(two.GetText(2), nullptr);
    EXPECT_EQ(two.GetValue(2), 0u);
    EXPECT_EQ(two.GetCellAt(uint32_t(-1)), nullptr);

    CUiCellArray copy;
    copy.CopyFrom(two);
    EXPECT_EQ(copy.GetCount(), 2u);
    EXPECT_EQ(copy.GetMaxCount(), 2u);
    EXPECT_EQ(copy.rowColour, 0xFF123456u);
    EXPECT_EQ(*copy.GetText(1), u"second");
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.GetCount(), 2u) << "copying from itself changes nothing";

    CUiCell other;
    other.Assign(cell);
    EXPECT_EQ(other.text, u"x");
    EXPECT_EQ(other.width, 20);
    EXPECT_EQ(other.alignment, CUiCell::kAlignRight);
    EXPECT_EQ(other.font, 2);
}

TEST_F(UiListViewTest, TheHighlightSpansTheFrameInsetsAndStopsAboveTheBottom) {
    constexpr uint32_t kFrame = 30, kHighlight = 31;
    AddFaces(uitest::NinePart(kFrame, 6));
    AddFaces({uitest::Entry(kHighlight, 0, 0, 0, 8, 8)});
    auto made = std::make_unique<CUiListView>(1);
    made->Create(window_, CUiListBox::kMultiSelect, 30, kFrame, u"", 10, 10, 300, 100);
    CUiListView* view = static_cast<CUiListView*>(window_->AddChild(std::move(made)));
    view->HideHeader();
    view->SetHighlightSpriteSet(kHighlight);
    for (int i = 0; i < 5; ++i) view->AddRow(*Row({u"row"}), u' ', 0xFF000000);
    view->SetItemChecked(0, true);
    view->SetItemChecked(4, true);
    view->Draw();

    // The client area is (116, 116, 288, 88): five rows of 20, the last cut by the control's bottom (210).
    const auto lit = SpriteRecords(SpriteOf(kHighlight, 0));
    ASSERT_EQ(lit.size(), 2u);
    EXPECT_EQ(lit[0].topLeft.x, 110 + 6) << "right of the left edge piece";
    EXPECT_EQ(lit[0].topLeft.y, 116);
    EXPECT_EQ(lit[0].bottomRight.x, 116 + 300 - 6 - 2 - 1);
    EXPECT_EQ(lit[0].bottomRight.y, 116 + 20 - 1);
    EXPECT_EQ(lit[1].topLeft.y, 196);
    EXPECT_EQ(lit[1].bottomRight.y, 210 - 2 - 1) << "ends 2 pixels above the control's bottom";

    const auto texts = StringRecords();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_TRUE(texts[4].clipOn);
    EXPECT_EQ(texts[4].clip.y, 116) << "the rows after a highlight are cut to the client area again";
    EXPECT_EQ(texts[4].clip.height, 88);
    EXPECT_EQ(Manager().GetClipStack().Depth(), 0u);
}

}  // namespace
