/*
 * Checks the skill sheet: the rows and total of its two pages, their sorting, the name lookup and
 * the button that opens the management panel. The tests write raw tenths into the session and open
 * the sheet, whose Refresh fills the list from them, so 123 reads back as 12.3. Rows() returns the
 * list in its current order and thus serves the checks of content and of sorting alike. A sort
 * takes two calls, SetSortIndex to choose the key and SortByCurrentKey to apply it.
 */
#include "client/sheetwindows/SkillWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/itemwindows/SkillManagementWindow.h"
#include "client/sheetwindows/StatusManagementWindow.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiListView.h"
#include "client/ui/widgets/UiStateButton.h"

namespace {

// The skill sheet of the sample layout with the management panel beside it.
class SkillSheetTest : public gamewindowtest::GameWindowTest {
  protected:
    SkillSheetTest() { LoadSampleUi(); }

    // Returns a reference into the session, so assigning to an element sets the value that the
    // next Refresh reads. The elements are unsigned, which matters for negative values.
    std::vector<std::uint32_t>& Values(std::size_t group) { return Session().Skills().types[group].values; }
    // The sheet must have been opened from a layout that contains the list, since the result of
    // the cast is dereferenced at once.
    CUiListView& List(const SkillWindow& sheet) {
        return *dynamic_cast<CUiListView*>(sheet.FindChild(SkillWindow::kList));
    }
    // The rows as "name=value", in list order.
    std::vector<std::u16string> Rows(const SkillWindow& sheet) {
        std::vector<std::u16string> rows;
        CUiListView& list = List(sheet);
        for (std::int32_t i = 0; i < list.GetCount(); ++i) {
            // Cell 0 holds the skill's name and cell 1 its value, already formatted with one
            // decimal.
            const CUiCellArray* cells = list.GetRowCells(i);
            rows.push_back(*cells->GetText(0) + u"=" + *cells->GetText(1));
        }
        return rows;
    }
    SkillWindow& OpenSheet() {
        SkillWindow& sheet = Open<SkillWindow>();
        sheet.Refresh();
        return sheet;
    }
};

TEST_F(SkillSheetTest, ThePagesListTheirSkillsInTenthsAndTheTotalCountsAll23) {
    // The counted values are 123 + 5 + 1000 + 77 = 1205 tenths, shown as 120.5; either 9000 would
    // add 900.0 if it were included. The total spans both pages, 17 combat and 6 production
    // skills.
    Values(0)[0] = 123;
    Values(0)[20] = 5;
    Values(0)[2] = 9000;  // shown on neither page and not counted
    Values(1)[4] = 1000;
    Values(2)[5] = 77;
    Values(2)[0] = 9000;  // likewise
    SkillWindow& sheet = OpenSheet();
    List(sheet).SetSortIndex(0);
    List(sheet).SortByCurrentKey();
    const std::vector<std::u16string> combat = Rows(sheet);
    ASSERT_EQ(combat.size(), 17u);
    EXPECT_EQ(combat.front(), u"Battle Frame=12.3") << "sorted by name";
    EXPECT_NE(std::find(combat.begin(), combat.end(), u"Emergency Repair=0.5"), combat.end());
    EXPECT_NE(std::find(combat.begin(), combat.end(), u"CQB=0.0"), combat.end());
    EXPECT_EQ(sheet.FindChild(SkillWindow::kTotal)->GetText(), u"120.5");

    Click(*sheet.FindChild(SkillWindow::kProductionPage));
    EXPECT_EQ(sheet.CurrentPage(), SkillWindow::kProductionPage);
    // The rows come in name order on this page too, with no further sort call. The comparison is
    // by character code: "BF HF" precedes "Battleship" because F (0x46) is below a (0x61).
    EXPECT_EQ(Rows(sheet),
              (std::vector<std::u16string>{u"Arms Construction=100.0", u"BF HF Construction=0.0",
                                           u"Battleship Construction=0.0", u"Clothing Manufacturing=7.7",
                                           u"Mining=0.0", u"Refinery=0.0"}));
}

TEST_F(SkillSheetTest, SortingByValueComparesUnsignedSoNegativesGoLast) {
    Values(1)[0] = 30;
    // Stored as 4294967276. The text reads it as signed and shows -2.0, while the sort takes it
    // for the largest value.
    Values(1)[1] = static_cast<std::uint32_t>(-20);
    Values(1)[2] = 10;
    SkillWindow& sheet = OpenSheet();
    Click(*sheet.FindChild(SkillWindow::kProductionPage));
    // Ascending order gives the zeros, then 10, 30 and 4294967276, so Refinery ends up last and
    // Mining just before it.
    List(sheet).SetSortIndex(2);  // value ascending
    List(sheet).SortByCurrentKey();
    const std::vector<std::u16string> rows = Rows(sheet);
    EXPECT_EQ(rows.back(), u"Refinery=-2.0");
    EXPECT_EQ(rows[rows.size() - 2], u"Mining=3.0");
    List(sheet).SetSortIndex(3);  // value descending
    List(sheet).SortByCurrentKey();
    EXPECT_EQ(Rows(sheet).front(), u"Refinery=-2.0");
}

TEST_F(SkillSheetTest, SkillNamesAnswerOnlyForTheShownRows) {
    const struct {
        std::int32_t kind, index;
        const char16_t* name;
    } cases[] = {{0, 0, u"Battle Frame"}, {0, 20, u"Emergency Repair"},
                 {0, 2, nullptr},         {1, 4, u"Arms Construction"},
                 {1, 5, nullptr},         {2, 5, u"Clothing Manufacturing"},
                 {2, 0, nullptr},         {3, 0, nullptr},
                 {-1, 0, nullptr}};
    for (const auto& c : cases) {
        const char16_t* name = SkillWindow::GetSkillName(c.kind, c.index);
        // Building a std::u16string from a null pointer is undefined, so both sides replace null
        // with a marker before they are compared. Null is expected for gaps within a group, such
        // as 0/2, and for groups outside 0 to 2.
        EXPECT_EQ(name ? std::u16string(name) : u"<null>", c.name ? std::u16string(c.name) : u"<null>")
            << c.kind << "/" << c.index;
    }
}

TEST_F(SkillSheetTest, TheManagementButtonOpensTheSkillPageOnlyWhileNeitherPageIsShown) {
    auto& status = Open<StatusManagementWindow>();
    auto& skills = Open<SkillManagementWindow>();
    SkillWindow& sheet = OpenSheet();
    // The values are written after both pages were opened, so a label that is still empty later
    // shows that the button loaded nothing.
    Values(0)[0] = 40;
    Session().Skills().types[0].serverFlags[0] = 1;
    Session().Status().statuses.values = {5, 6, 7};

    // Each pass leaves exactly one of the two pages shown; either one is enough to make the button
    // do nothing.
    for (GameWindow* shown : {static_cast<GameWindow*>(&status), static_cast<GameWindow*>(&skills)}) {
        status.Hide();
        skills.Hide();
        shown->Show();
        Click(*sheet.FindChild(SkillWindow::kManagementButton));
        EXPECT_EQ(skills.FindChild(SkillManagementWindow::kRows[0].label)->GetText(), u"")
            << "nothing reloaded";
        EXPECT_TRUE(shown->IsShown());
    }
    status.Hide();
    skills.Hide();
    // With both pages hidden the button loads and opens: 40 tenths show as 4.0, server mode 1
    // shows as state 2, and 5 + 6 + 7 gives 18 on the status page, which is filled but stays
    // hidden.
    Click(*sheet.FindChild(SkillWindow::kManagementButton));
    EXPECT_TRUE(skills.IsShown());
    EXPECT_FALSE(status.IsShown());
    EXPECT_EQ(Registry().ActiveWindow(), &skills);
    EXPECT_EQ(skills.FindChild(SkillManagementWindow::kRows[0].label)->GetText(), u"4.0");
    EXPECT_EQ(
        dynamic_cast<CUiStateButton*>(skills.FindChild(SkillManagementWindow::kRows[0].button))->GetValue(),
        2);
    EXPECT_EQ(status.FindChild(StatusManagementWindow::kTotal)->GetText(), u"18")
        << "the status page is filled too";
}

}  // namespace
