/*
 * Backs the shop windows' shared controls: lookups by shop type, the overflow-checked total, the
 * amount selector's buttons, the list rows and the common notification handler. HandleDealNotify
 * is the hub. It first lets the selector take its new amount and then calls the window's
 * UpdateTotal, which reads that amount back, so the order matters. Rows carry an index into the
 * window's own entries, and sorting therefore never breaks the link between a row and its goods.
 */
#include "client/itemwindows/ShopControls.h"

#include <array>

#include "client/ui/UiControl.h"
#include "client/ui/UiText.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListView.h"

namespace {

// The list's and the slider's new selection; the amount field's typed text.
constexpr std::uint32_t kSelection = 256;
constexpr std::uint32_t kTextChanged = CUiEditBox::kTextChanged;

}  // namespace

namespace shop {

// The position in the table plus one is the picture: type 7 stands first and gives 1, type 8
// stands fifth and gives 5. Type 5 is not in the table and gives -1.
std::int32_t ShopTypePictureIndex(std::int32_t shopType) {
    constexpr std::array<std::int32_t, 9> kTypesByPicture = {7, 0, 6, 9, 8, 1, 2, 3, 4};
    for (std::size_t i = 0; i < kTypesByPicture.size(); ++i)
        if (kTypesByPicture[i] == shopType) return static_cast<std::int32_t>(i) + 1;
    return -1;
}

std::int32_t OtherTabShown(std::int32_t shopType) {
    if (shopType >= 0 && shopType <= 7) return 1;
    return shopType == static_cast<std::int32_t>(kBuysNothing) ? 0 : -1;
}

// On overflow the builtin still stores the wrapped product in total, so a caller must not use it
// after false.
bool CheckedTotal(std::uint64_t amount, std::uint64_t unitPrice, std::uint64_t& total) {
    return !__builtin_mul_overflow(amount, unitPrice, &total);
}

void DealTotal::Update(std::uint64_t amount, std::uint64_t unitPrice, CUiLabel* label) {
    overflowed = !CheckedTotal(amount, unitPrice, value);
    // Drops the wrapped product, so value never holds a wrong but plausible sum.
    if (overflowed) value = 0;
    if (label) label->SetText(overflowed ? u"-----" : MoneyText(value));
}

std::u16string MoneyText(std::uint64_t amount) {
    std::u16string text;
    UiFormatGroupedNumber(text, amount);
    return text;
}

}  // namespace shop

// Reads both maximum and value, so call it after the two are set. With a maximum of 5 and a value
// of 0 the step buttons work but the deal button does not.
void ShopAmountSelector::ShowAmountState(CUiControl* dealButton) {
    const bool some = GetMaximum() > 0;
    for (int position = kFirstButton; position <= kControls; ++position) EnableAt(position, some);
    if (dealButton) dealButton->SetEnabled(GetValue() > 0);
}

void ShopAmountSelector::Changed() const {
    if (changed) changed();
}

void ShopAmountSelector::SetToMaximum() {
    // The limit is asked for anew before the jump, since the base class goes to whatever maximum
    // is stored. Changed comes last so that the total sees the new amount.
    if (maximum) SetMaximum(maximum());
    AmountSelector::SetToMaximum();
    Changed();
}

void ShopAmountSelector::SetToMinimum() {
    AmountSelector::SetToMinimum();
    Changed();
}

void ShopAmountSelector::AddTen() {
    AmountSelector::AddTen();
    Changed();
}

void ShopAmountSelector::AddHundred() {
    AmountSelector::AddHundred();
    Changed();
}

void ShopListView::AddRow(const std::vector<std::u16string>& cells, std::uint32_t group, char16_t icon,
                          std::uint32_t colour, std::size_t entry) {
    auto* table = static_cast<CUiListView*>(list_);
    // Cells 0 and 1 hold the group and the entry index, so a row with fewer than two cells could
    // not be traced back and is dropped.
    if (!table || cells.size() < 2) return;
    CUiCellArray row(static_cast<std::uint32_t>(cells.size()));
    row.SetText(0, cells[0], group);
    row.SetText(1, cells[1], static_cast<std::uint32_t>(entry));
    for (std::size_t i = 2; i < cells.size(); ++i) row.SetText(static_cast<std::uint32_t>(i), cells[i], 0);
    table->AddRow(row, icon, colour);
    UpdateCountLabel(table->GetCount());
}

void ShopListView::Clear() {
    auto* table = static_cast<CUiListView*>(list_);
    if (!table) return;
    table->DeleteAllRows();
    UpdateCountLabel(0);
}

std::int32_t ShopListView::EntryAt(std::int32_t row) const {
    const auto* table = static_cast<const CUiListView*>(list_);
    if (!table || row < 0 || row >= table->GetCount()) return -1;
    const CUiCellArray* cells = table->GetRowCells(row);
    return cells ? static_cast<std::int32_t>(cells->GetValue(1)) : -1;
}

// Entries are compared through EntryAt because sorting can put entry 0 on any row. An entry that
// is not listed leaves row 0 chosen.
void ShopListView::SelectEntry(std::int32_t entry) {
    if (!list_) return;
    std::int32_t chosen = 0;
    for (std::int32_t row = 0; row < list_->GetCount(); ++row)
        if (EntryAt(row) == entry) chosen = row;
    // A list disabled while a deal waits still keeps its selection when the window is refreshed.
    const bool enabled = list_->IsEnabled();
    list_->SetEnabled(true);
    list_->SetCurSel(chosen);
    list_->SetEnabled(enabled);
}

void ShopDealNotifications::HandleDealNotify(std::uint32_t senderId, std::uint32_t code) {
    switch (code) {
        case ui_notify::kCommand:
            if (selector_.PressButton(senderId)) UpdateTotal();
            break;
        case ui_notify::kShown:
            UpdateShownState();
            break;
        case kSelection:
            if (senderId == ids_.list) OnSelectionChanged();
            if (senderId == ids_.slider) {
                selector_.SetFromSlider();
                UpdateTotal();
            }
            break;
        case ui_notify::kHidden:
            list_.Clear();
            break;
        case kTextChanged:
            if (senderId == ids_.field) {
                selector_.SetFromText();
                UpdateTotal();
            }
            break;
        default:
            break;
    }
}
