/*
 * Shows the player's skills page by page from two fixed row tables. Refresh takes each row's value
 * from the session's skill data, writes it as text in tenths with the raw number beside it, and
 * the sort functions order the rows by name or by that number. The page buttons store their own id
 * in page_ and call Refresh, which picks the table from it. The total runs over both tables
 * whichever page is shown.
 */
#include "client/sheetwindows/SkillWindow.h"

#include <array>
#include <span>

#include "client/gamewindow/ItemListView.h"
#include "client/itemwindows/SkillManagementWindow.h"
#include "client/session/ClientSession.h"
#include "client/sheetwindows/StatusManagementWindow.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiListView.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::uint32_t kRowColour = 0xFF000000;
constexpr char16_t kNoMark = u' ';

// A row names its value by two positions: group picks the entry of the session's skill types,
// index the value inside it. The indices need not be in order or without gaps, since the tables
// fix the order in which rows are added.
struct SkillRow {
    std::int32_t group;
    std::int32_t index;
    const char16_t* name;
};

// The rows of the two pages in the order they are added.
constexpr std::array<SkillRow, 17> kCombatRows = {{{0, 0, u"Battle Frame"},
                                                   {0, 1, u"Heavy Frame"},
                                                   {0, 3, u"Fighter"},
                                                   {0, 4, u"Space Engagement"},
                                                   {0, 5, u"Ground Engagement"},
                                                   {0, 12, u"Shooting"},
                                                   {0, 13, u"Sniping"},
                                                   {0, 14, u"CQB"},
                                                   {0, 18, u"Defense"},
                                                   {0, 11, u"Weapon Manipulation"},
                                                   {0, 15, u"Hand to Hand Combat"},
                                                   {0, 16, u"Tactics"},
                                                   {0, 9, u"Shell-firing Weapon"},
                                                   {0, 8, u"Beam Cartridge Weapon"},
                                                   {0, 17, u"VELTR"},
                                                   {0, 19, u"Evasion"},
                                                   {0, 20, u"Emergency Repair"}}};
// The page is not the same as the group: the last row here comes from group 2, so a value must be
// looked up by the row's own group and not by the page number.
constexpr std::array<SkillRow, 6> kProductionRows = {{{1, 0, u"Mining"},
                                                      {1, 1, u"Refinery"},
                                                      {1, 2, u"BF HF Construction"},
                                                      {1, 3, u"Battleship Construction"},
                                                      {1, 4, u"Arms Construction"},
                                                      {2, 5, u"Clothing Manufacturing"}}};

constexpr std::array<std::span<const SkillRow>, 2> kPages = {kCombatRows, kProductionRows};

// The group is used unchecked, so a row's group must be a position in types. An index past the end
// of the values reads as 0, which shows as 0.0 and adds nothing to the total.
std::int32_t ValueOf(const SkillRow& row) {
    const auto& types = GetClientSession()->Skills().types;
    const auto& values = types[static_cast<std::size_t>(row.group)].values;
    const auto index = static_cast<std::size_t>(row.index);
    return index < values.size() ? static_cast<std::int32_t>(values[index]) : 0;
}

// The item's data is the address of the row's cell array, and cell 1 holds the raw value set in
// Refresh. Comparing the numbers puts 57 (5.7) before 100 (10.0), where comparing the texts would
// put 10.0 first.
std::uint32_t ValueOfRow(const CUiListItem& item) {
    return reinterpret_cast<const CUiCellArray*>(item.data)->GetValue(1);
}

// The stored values compared as unsigned numbers: a negative value sorts after every positive one.
bool CompareValueAscending(const CUiListItem& first, const CUiListItem& second) {
    return ValueOfRow(first) < ValueOfRow(second);
}
bool CompareValueDescending(const CUiListItem& first, const CUiListItem& second) {
    return ValueOfRow(first) > ValueOfRow(second);
}

std::u16string Tenths(double value) { return platform::WideFormatString(u"%0.1f", value); }

}  // namespace

// Searches both tables for the pair, so kind 2 with index 5 gives Clothing Manufacturing, while
// kind 0 with index 2, which no row has, gives null. The name is a literal and needs no release.
const char16_t* SkillWindow::GetSkillName(std::int32_t kind, std::int32_t index) {
    for (const std::span<const SkillRow> rows : kPages)
        for (const SkillRow& row : rows)
            if (row.group == kind && row.index == index) return row.name;
    return nullptr;
}

void SkillWindow::OnAttached() {
    list_ = Bind<CUiListView>(kList);
    total_ = Bind<CUiControl>(kTotal);
    pages_ = Bind<CUiRadioGroup>(kPageSelector);
    if (list_) {
        // Emptied first, so that attaching again does not add the four orders a second time. They
        // go in as pairs, ascending before descending, name before value.
        list_->ClearSortFunctions();
        for (UiListSortPredicate order : {CompareRowNameAscending, CompareRowNameDescending,
                                          CompareValueAscending, CompareValueDescending})
            list_->AddSortFunction(order);
        list_->SortByCurrentKey();
    }
    // The selector shows the page kept in page_, which is the id of one of its two buttons.
    if (pages_) pages_->Select(page_, false, false);
}

void SkillWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        if (senderId == kCombatPage || senderId == kProductionPage) {
            page_ = senderId;
            // Refresh keeps the selection by row number, which means nothing on the other page;
            // the new page therefore starts at its first row.
            if (list_) list_->SetCurSel(0);
            Refresh();
        } else if (senderId == kManagementButton) {
            OpenManagementPanel();
        }
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void SkillWindow::Refresh() {
    if (list_) {
        // Read before the rows go, as it is put back after they are rebuilt.
        const std::int32_t selected = list_->GetCurSel();
        list_->DeleteAllRows();
        list_->SetCurSel(0);
        for (const SkillRow& row : kPages[page_ == kCombatPage ? 0 : 1]) {
            const std::int32_t value = ValueOf(row);
            CUiCellArray cells(2);
            cells.SetText(0, row.name, 0);
            // A value of 125 is stored as the text 12.5 with the number 125; the sort by value
            // uses the number.
            cells.SetText(1, Tenths(static_cast<float>(value) * 0.1f), static_cast<std::uint32_t>(value));
            list_->AddRow(cells, kNoMark, kRowColour);
        }
        // Sorting comes before the selection, so the kept number counts rows in the order shown.
        // If the values have changed, it may now fall on another skill.
        list_->SortByCurrentKey();
        list_->SetCurSel(selected >= 0 ? selected : 0);
    }
    // Summed as whole numbers and scaled once at the end, so rounding does not build up: 125 and
    // 38 make 163, shown as 16.3.
    std::int64_t total = 0;
    for (const std::span<const SkillRow> rows : kPages)
        for (const SkillRow& row : rows) total += ValueOf(row);
    if (total_) total_->SetText(Tenths(static_cast<double>(total) * 0.1));
}

void SkillWindow::OpenManagementPanel() {
    // With either page of the panel already up, the button does nothing, so values being edited
    // there are not reloaded.
    if (IsWindowShown(StatusManagementWindow::kId) || IsWindowShown(SkillManagementWindow::kId)) return;
    GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    if (auto* status = registry.Find<StatusManagementWindow>(StatusManagementWindow::kId)) {
        status->ReloadFromServer();
        status->ShowValues();
        status->ShowEx(false, false, false);
    }
    // The skill page is shown after the status page and then activated, which leaves it as the
    // page in front. Either page is skipped when it is not registered.
    if (auto* skills = registry.Find<SkillManagementWindow>(SkillManagementWindow::kId)) {
        skills->ReloadFromServer();
        skills->ShowValues();
        skills->ShowEx(true, true, true);
        registry.ActivateWindow(skills);
    }
}
