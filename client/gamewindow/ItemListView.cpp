/*
 * Binds list controls to records of the player's items and keeps the count label, sort orders,
 * selection and item tooltip in step with them. A window first attaches a list, which installs the
 * comparators and sorts; rows are then added, updated or removed by record, and FindRow turns a
 * record into its current index. The row view owns its records on the heap and puts their
 * addresses in the list items, while the table view maps the address of a row's cells to a record.
 * Several methods use the list without a null check, so attaching must come first.
 */
#include "client/gamewindow/ItemListView.h"

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemTextHelpers.h"
#include "client/gamewindow/ItemTooltip.h"
#include "client/gamewindow/WindowTips.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/ui/widgets/UiListView.h"
#include "client/ui/widgets/UiScrollBar.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::uint32_t kRowColour = 0xFF000000;
constexpr std::int16_t kNameColumnRoom = 5;
constexpr std::uint16_t kLeftPiece = 1, kRightPiece = 2, kBodyPiece = 0;

// For list view rows, item.data is the address of the row's cells. The row view stores record
// addresses in the same field, so the CompareRow orders fit only table rows and the CompareItem
// orders only row view items.
const CUiCellArray* CellsOf(const CUiListItem& item) {
    return reinterpret_cast<const CUiCellArray*>(item.data);
}

// A cell without text compares as an empty string, so in ascending order it comes before rows with
// a name. The comparison goes by UTF-16 code unit, not by locale: "Zinc" comes before "apple".
int CompareNames(const CUiListItem& first, const CUiListItem& second) {
    static const std::u16string kNoName;
    const std::u16string* a = CellsOf(first)->GetText(0);
    const std::u16string* b = CellsOf(second)->GetText(0);
    return (a ? *a : kNoName).compare(b ? *b : kNoName);
}

// Reads the group cached in cell 0's value, which AddTextRow fills in. Rows added through
// AddCellRow sort by whatever value the caller put there.
std::uint32_t GroupOfRow(const CUiListItem& item) { return CellsOf(item)->GetValue(0); }

std::uint32_t GroupOfItem(const CUiListItem& item) {
    return ItemKindGroup(reinterpret_cast<const KQ_ItemIDPack*>(item.data)->_templateID);
}

// The item's coloured name, or a vehicle's template name; false when the owned item has no coloured text.
bool ItemDisplayText(const KQ_ItemIDPack& record, std::u16string& text) {
    // The colour text decides success even for vehicles, whose text is then replaced by the
    // template name.
    if (!GetClientSession()->GetItemColorText(record._itemID, text)) return false;
    if (kqItemTemplateUtil::Instance().IsVehicleTemplate(record._templateID))
        GetItemTemplateNameText(record._templateID, text);
    return true;
}

void InstallOrders(CUiListBox& list, std::initializer_list<UiListSortPredicate> orders) {
    // Old orders go first so that attaching again does not pile a second set onto the list.
    list.ClearSortFunctions();
    for (UiListSortPredicate order : orders) list.AddSortFunction(order);
}

}  // namespace

std::uint32_t ItemKindGroup(std::uint32_t templateId) {
    return static_cast<std::uint32_t>(kqItemTemplateUtil::Instance().KindGroup(templateId));
}

bool CompareRowNameAscending(const CUiListItem& first, const CUiListItem& second) {
    return CompareNames(first, second) <= 0;
}

bool CompareRowNameDescending(const CUiListItem& first, const CUiListItem& second) {
    return CompareNames(first, second) > 0;
}

bool CompareRowGroupAscending(const CUiListItem& first, const CUiListItem& second) {
    const std::uint32_t a = GroupOfRow(first), b = GroupOfRow(second);
    // The name decides only within a group: rows (2, "Axe") and (1, "Bow") sort as Bow, Axe.
    return a != b ? a < b : CompareRowNameAscending(first, second);
}

bool CompareRowGroupDescending(const CUiListItem& first, const CUiListItem& second) {
    const std::uint32_t a = GroupOfRow(first), b = GroupOfRow(second);
    // The tie-break turns round too, so names within a group also run backwards.
    return a != b ? a > b : CompareRowNameDescending(first, second);
}

bool CompareItemGroupAscending(const CUiListItem& first, const CUiListItem& second) {
    const std::uint32_t a = GroupOfItem(first), b = GroupOfItem(second);
    return a != b ? a < b : UiCompareTextDescending(first, second);
}

bool CompareItemGroupDescending(const CUiListItem& first, const CUiListItem& second) {
    const std::uint32_t a = GroupOfItem(first), b = GroupOfItem(second);
    return a != b ? a > b : UiCompareTextDescending(first, second);
}

// The colour read here is the one UpdateCountLabel goes back to below capacity, so the label must
// carry its ordinary colour when it is bound. The label must not be null; both callers check
// first.
void ItemListView::BindLabel(CUiControl* countLabel, std::uint32_t capacity) {
    countLabel_ = countLabel;
    capacity_ = capacity;
    normalColour_ = countLabel->GetDrawColor();
}

void ItemListView::Attach(CUiListView* list, CUiControl* countLabel, std::uint32_t capacity,
                          std::int32_t tooltipSource) {
    tooltipSource_ = tooltipSource;
    // Without a label, a label and capacity bound earlier stay in force.
    if (countLabel) BindLabel(countLabel, capacity);
    list_ = list;
    if (!list) return;
    list->DeleteAllRows();
    InstallOrders(*list, {CompareRowNameAscending, CompareRowNameDescending, CompareRowGroupAscending,
                          CompareRowGroupDescending});
    list->SortByCurrentKey();
}

void ItemListView::AttachByCategory(CUiListBox* list, CUiControl* countLabel, std::uint32_t capacity,
                                    std::int32_t tooltipSource) {
    if (countLabel) BindLabel(countLabel, capacity);
    list_ = list;
    tooltipSource_ = tooltipSource;
    if (!list) return;
    // The group orders read item.data as a record address, and a sort follows at once, so items
    // already in the list must carry such an address.
    InstallOrders(*list, {UiCompareTextAscending, UiCompareTextDescending, CompareItemGroupAscending,
                          CompareItemGroupDescending});
    list->SortByCurrentKey();
}

void ItemListView::UpdateCountLabel(std::int32_t count) {
    if (!countLabel_) return;
    countLabel_->SetText(platform::WideFormatString(u"%d / %d", count, static_cast<std::int32_t>(capacity_)));
    // A capacity of 0 counts as full: 0 of 0 shows "0 / 0" in red, while 29 of 30 keeps the normal
    // colour.
    const bool full = static_cast<std::uint32_t>(count) >= capacity_;
    countLabel_->SetColor(full ? kFullColour : normalColour_);
}

void ItemListView::ShowCountLabel(bool shown) {
    if (countLabel_) countLabel_->SetVisible(shown);
}

void ItemListView::Sort() {
    if (list_) SortAttached();
}

// For callers that know a list is attached; unlike Sort, it does not check.
void ItemListView::SortAttached() { list_->SortByCurrentKey(); }

std::int32_t ItemListView::GetListId() const { return list_ ? std::int32_t(list_->GetId()) : kNoList; }

std::int32_t ItemListView::GetCount() const { return list_->GetCount(); }

std::int32_t ItemListView::GetRowAt(std::int16_t x, std::int16_t y) const {
    return RowOrNone(list_->HitTest(x, y));
}

std::int32_t ItemListView::GetRowAtCursor() const { return RowOrNone(list_->HitTestCursor()); }

// Hits outside the current rows become kNoRow: with 5 rows, hit 4 stays 4, while 5 and -1 both
// give -2.
std::int32_t ItemListView::RowOrNone(std::int32_t hit) const {
    return hit >= 0 && hit < list_->GetCount() ? hit : kNoRow;
}

// Two different negatives can come back: -1 when no list is attached, -2 when the cursor is over
// no row.
std::int32_t ItemListView::GetRowAtCursorOrNone() const { return list_ ? GetRowAtCursor() : kNoList; }

std::int32_t ItemListView::GetSelectedIndex() const { return list_ ? list_->GetCurSel() : kNoList; }

// Leaves the output untouched when no list is attached, so the caller should preset it.
void ItemListView::GetListScreenRect(UiRect& out) const {
    if (list_) GetListScreenRectUnchecked(out);
}

void ItemListView::GetListScreenRectUnchecked(UiRect& out) const { out = list_->GetScreenRect(); }

void ItemListView::FitNameColumn() {
    // Only a list view has columns; a plain list box or a null list gives null here and nothing
    // happens.
    auto* table = dynamic_cast<CUiListView*>(list_);
    if (!table) return;
    const CUiCell* amountColumn = table->GetColumns().GetColumnAt(1);
    const CUiScrollBar* bar = table->GetScrollBar();
    const int16_t border = UiGetFramePieceWidth(*table, kRightPiece, 0) +
                           UiGetFramePieceWidth(*table, kLeftPiece, 0) +
                           (bar ? UiGetFramePieceWidth(*bar, kBodyPiece, 0) : int16_t(0));
    // A list 300 wide with an amount column of 60 and 20 of border pieces gives a name column of
    // 300 - 5 - 60 - 20 = 215. A missing amount column or scroll bar counts as 0.
    const int16_t width =
        table->GetRect().width - kNameColumnRoom - (amountColumn ? amountColumn->width : 0) - border;
    table->SetColumnWidth(0, width);
}

bool ItemListView::IsSelectedRowOf(std::uint32_t senderId, std::int32_t row) const {
    // The id check ignores notifications from other controls, and row -1 is refused even if the
    // current selection is also -1.
    return list_ && list_->GetId() == senderId && row != -1 && row == list_->GetCurSel();
}

void ItemListView::ShowTooltipFor(std::uint32_t senderId, std::int32_t row,
                                  const KQ_ItemIDPack* record) const {
    if (!IsSelectedRowOf(senderId, row) || !record) return;
    // The record belongs to the view and goes away with its row, so the tooltip is given a local
    // copy.
    const KQ_ItemIDPack copy = *record;
    ShowItemTooltip(copy, tooltipSource_, -1);
}

// Row view.

const KQ_ItemIDPack* ItemRowListView::RecordOf(const CUiListItem* item) {
    return item ? reinterpret_cast<const KQ_ItemIDPack*>(item->data) : nullptr;
}

// Linear search by record equality; the first match wins, so later duplicates are not reached.
std::int32_t ItemRowListView::FindRow(const KQ_ItemIDPack& record) const {
    if (!list_) return kNoRow;
    for (std::int32_t i = 0; i < list_->GetCount(); ++i) {
        const KQ_ItemIDPack* held = RecordOf(list_->GetItem(i));
        if (held && *held == record) return i;
    }
    return kNoRow;
}

void ItemRowListView::AddItem(const KQ_ItemIDPack& record) {
    std::u16string text;
    // An item with no colour text gets no row here, unlike in the table view, which falls back to
    // the template's display name.
    if (ItemDisplayText(record, text)) AddItemWithText(record, text);
}

bool ItemRowListView::CopyRowItem(std::int32_t index, KQ_ItemIDPack& out) const {
    const KQ_ItemIDPack* held = list_ ? RecordOf(list_->GetItem(index)) : nullptr;
    if (!held) return false;
    out = *held;
    return true;
}

void ItemRowListView::AddItemWithText(const KQ_ItemIDPack& record, const std::u16string& text,
                                      char16_t icon) {
    if (!list_) return;
    // The list item holds only a raw address, so the record must be stored first. Owning it
    // through unique_ptr keeps that address valid when the vector reallocates.
    records_.push_back(std::make_unique<KQ_ItemIDPack>(record));
    list_->AddItem(text, reinterpret_cast<std::uintptr_t>(records_.back().get()), icon);
    UpdateCountLabel(list_->GetCount());
}

void ItemRowListView::RemoveItem(const KQ_ItemIDPack& record) {
    const std::int32_t row = FindRow(record);
    if (row < 0) return;
    // The address is taken before the row is deleted, because afterwards the index no longer means
    // this row. The record is freed only once the list item that refers to it is gone.
    const KQ_ItemIDPack* held = RecordOf(list_->GetItem(row));
    list_->DeleteItem(row);
    std::erase_if(records_, [held](const auto& kept) { return kept.get() == held; });
    // Selection moves to the row above: removing row 3 selects 2, and removing row 0 selects the
    // new row 0.
    list_->SetCurSel(row > 0 ? row - 1 : 0);
    UpdateCountLabel(list_->GetCount());
}

void ItemRowListView::Clear() {
    if (!list_) return;
    // List items go before the records whose addresses they hold.
    list_->DeleteAllItems();
    records_.clear();
    UpdateCountLabel(list_->GetCount());
}

void ItemRowListView::SelectItem(const KQ_ItemIDPack& record) {
    if (!list_) return;
    const std::int32_t row = FindRow(record);
    // An unknown record falls back to the first row rather than clearing the selection.
    list_->SetCurSel(row >= 0 ? row : 0);
}

bool ItemRowListView::GetSelectedItem(KQ_ItemIDPack& out) const {
    if (!list_ || list_->GetCurSel() == kNoRow) return false;
    const KQ_ItemIDPack* held = RecordOf(list_->GetItem(list_->GetCurSel()));
    if (!held) return false;
    out = *held;
    return true;
}

void ItemRowListView::OnListNotify(std::uint32_t senderId, std::int32_t row) {
    ShowTooltipFor(senderId, row, list_ ? RecordOf(list_->GetItem(row)) : nullptr);
}

// Table view.

CUiListView* ItemTableView::Table() const { return static_cast<CUiListView*>(list_); }

// Records are found by the address of the row's cells, not by index, so the map relies on the
// control keeping those addresses while sorting moves rows. A row without an entry gives null.
const KQ_ItemIDPack* ItemTableView::RecordAt(std::int32_t index) const {
    if (!list_) return nullptr;
    const auto found = records_.find(Table()->GetRowCells(index));
    return found == records_.end() ? nullptr : &found->second;
}

std::int32_t ItemTableView::FindRow(const KQ_ItemIDPack& record) const {
    for (std::int32_t i = 0; i < list_->GetCount(); ++i) {
        const KQ_ItemIDPack* held = RecordAt(i);
        if (held && *held == record) return i;
    }
    return kNoRow;
}

void ItemTableView::AddItem(const KQ_ItemIDPack& record) {
    std::uint64_t count = 0;
    // A failed count lookup is treated as zero, and the row is still added.
    if (!GetClientSession()->GetItemCount(record._itemID, count)) count = 0;
    AddItemWithCount(record, count);
}

void ItemTableView::AddItemWithCount(const KQ_ItemIDPack& record, std::uint64_t count) {
    const ItemTemplate* itemTemplate = GetClientSession()->Registry().GetItemTemplate(record._templateID);
    // Without a template nothing is added, and the label and selection stay as they were.
    if (!itemTemplate) return;
    std::u16string name;
    if (!ItemDisplayText(record, name)) name = itemTemplate->displayName;
    std::u16string amount;
    FormatItemAmountCell(static_cast<std::int32_t>(record._templateID), count, amount);
    AddTextRow(record, name, amount, kRowColour);
}

void ItemTableView::AddTextRow(const KQ_ItemIDPack& record, const std::u16string& name,
                               const std::u16string& amount, std::uint32_t colour) {
    CUiCellArray row(2);
    row.SetText(0, name, ItemKindGroup(record._templateID));
    row.SetText(1, amount, 0);
    // The record enters the map before the selection is made, because SelectItem finds its row
    // through the map. Selecting comes after the sort, since sorting can move the new row.
    if (const CUiCellArray* added = Table()->AddRow(row, u' ', colour)) records_[added] = record;
    UpdateCountLabel(list_->GetCount());
    SortAttached();
    SelectItem(record);
}

void ItemTableView::AddCellRow(const KQ_ItemIDPack& record, const CUiCellArray& cells, char16_t icon,
                               std::uint32_t colour) {
    if (const CUiCellArray* added = Table()->AddRow(cells, icon, colour)) records_[added] = record;
    UpdateCountLabel(list_->GetCount());
}

void ItemTableView::UpdateItem(const KQ_ItemIDPack& record) {
    for (std::int32_t i = 0; i < list_->GetCount(); ++i) {
        const KQ_ItemIDPack* held = RecordAt(i);
        CUiCellArray* cells = Table()->GetRowCells(i);
        // Rows without a record, with another item or without a second cell are passed over; the
        // first match ends the search.
        if (!held || !(*held == record) || !cells->GetCellAt(1)) continue;
        std::uint64_t count = 0;
        if (!GetClientSession()->GetItemCount(record._itemID, count)) count = 0;
        std::u16string amount;
        FormatItemAmountCell(static_cast<std::int32_t>(record._templateID), count, amount);
        // Cell 1 gets new text but keeps its value. No sort follows, as the orders Attach installs
        // read only cell 0.
        cells->SetText(1, amount, cells->GetValue(1));
        return;
    }
}

void ItemTableView::DeleteRowAndRecord(std::int32_t index) {
    // The map entry goes first, because its key is the address of the row's cells, which the index
    // no longer leads to once the row is deleted.
    records_.erase(Table()->GetRowCells(index));
    Table()->DeleteRow(index);
}

void ItemTableView::RemoveRow(std::int32_t index) {
    if (!list_) return;
    DeleteRowAndRecord(index);
    const bool nothingSelected = list_->GetCurSel() < 0;
    // Acts only when the removed row was at the end: deleting index 3 of 4 leaves 3 rows, so 2 is
    // selected. For index 0 the selection is left alone if the list still reports one.
    if ((nothingSelected || index != 0) && index >= list_->GetCount()) list_->SetCurSel(index - 1);
    UpdateCountLabel(list_->GetCount());
}

void ItemTableView::RemoveItem(const KQ_ItemIDPack& record) {
    const std::int32_t row = FindRow(record);
    if (row < 0) return;
    DeleteRowAndRecord(row);
    // The row that moved up takes the selection, or the one above if the last row went: of 3 rows,
    // removing row 1 selects 1, and removing row 2 also selects 1.
    const std::int32_t next = row < list_->GetCount() ? row : row - 1;
    if (const KQ_ItemIDPack* neighbour = RecordAt(next)) SelectItem(*neighbour);
    UpdateCountLabel(list_->GetCount());
}

void ItemTableView::Clear() {
    records_.clear();
    Table()->DeleteAllRows();
    UpdateCountLabel(list_->GetCount());
}

void ItemTableView::SelectItem(const KQ_ItemIDPack& record) {
    const std::int32_t row = FindRow(record);
    list_->SetCurSel(row >= 0 ? row : 0);
}

void ItemTableView::SelectRow(std::int32_t index) {
    if (list_) list_->SetCurSel(index);
}

bool ItemTableView::GetSelectedItem(KQ_ItemIDPack& out) const {
    return list_ && CopyRowItem(list_->GetCurSel(), out);
}

bool ItemTableView::CopyRowItem(std::int32_t index, KQ_ItemIDPack& out) const {
    const KQ_ItemIDPack* held = RecordAt(index);
    if (!held) return false;
    out = *held;
    return true;
}

// Hides the base method rather than overriding it: a call through an ItemListView reference
// reaches the base version, which does not check for a list.
std::int32_t ItemTableView::GetCount() const { return list_ ? list_->GetCount() : kNoList; }

// Hides the base method as well, but here the base version is the one that checks for a list.
std::int32_t ItemTableView::GetSelectedIndex() const { return list_->GetCurSel(); }

void ItemTableView::OnListNotify(std::uint32_t senderId, std::int32_t row) {
    ShowTooltipFor(senderId, row, RecordAt(row));
}

// The list check must precede GetRowAtCursor, which uses the list directly. A cursor over no row
// yields kNoRow, which differs from a selected index such as 3, so moving off the rows drops the
// tooltip too.
void ListWindowOnMouseMove(const CUiWindow& window, const ItemListView& view) {
    if (CUiManager::GetInstance().GetTopWindow() != &window || !view.List()) return;
    if (view.GetRowAtCursor() != view.GetSelectedIndex()) DropItemTooltip();
}

void DropItemTooltip() {
    CUiManager& manager = CUiManager::GetInstance();
    // Compared by address, so another tooltip stays up. Only the manager's pointer is cleared; the
    // item tip itself lives on.
    if (manager.toolTip == &GameWindowRegistry::GetInstance().GetItemTip()) manager.toolTip = nullptr;
}
