/*
 * Runs the preview windows in which the player picks materials for a product and requests its
 * production. Refresh writes the first two candidate lists of materials_ into the two tables,
 * SelectedCandidate leads from a selected row back to its candidate, and Produce gathers the picks
 * through ChooseMaterials and sends them. The layout row found by window id supplies the control
 * ids, the section and the list window to return to. Window 228 adds an amount, and each change of
 * it marks the materials anew and refills the tables.
 */
#include "client/itemwindows/ProductPreviewWindow.h"

#include <algorithm>
#include <array>

#include "client/gamewindow/ItemTooltip.h"
#include "client/gamewindow/WindowTasks.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/ProductMaterialEntry.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiImage.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListView.h"
#include "client/ui/widgets/UiNumberEdit.h"
#include "client/ui/widgets/UiScrollBar.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::uint32_t kSliderMoved = 256, kFieldChanged = 2048;
constexpr std::int32_t kProductTooltipSource = 2;
constexpr std::uint32_t kRowColour = 0xff000000;

ClientSession& Session() { return *GetClientSession(); }

// The rows are filled by position, so their order must follow the fields of ProductPreviewLayout.
const std::array<ProductPreviewLayout, 4>& Layouts() {
    static const std::array<ProductPreviewLayout, 4> layouts = {{
        {214, 1, 213, 207, 208, 203, 204, 1, 205, 206, 1},
        {224, 3, 223, 212, 213, 205, 206, 1, 207, 208, 1},
        {228, 2, 227, 217, 218, 213, 214, 1, 215, 216, 1},
        {232, 4, 231, 207, 208, 203, 204, 1, 205, 206, ItemListView::kNoSource},
    }};
    return layouts;
}

const ProductPreviewLayout& LayoutOf(std::int32_t windowId) {
    for (const ProductPreviewLayout& layout : Layouts())
        if (layout.windowId == windowId) return layout;
    // An id without a row gets the layout of window 214 instead of failing.
    return Layouts().front();
}

void Enable(CUiControl* control, bool enabled) {
    if (control) control->SetEnabled(enabled);
}

std::u16string Amount(std::uint64_t value) {
    // The cast matches the 64-bit format, as a variadic argument is not converted to fit it.
    return platform::WideFormatString(u"%I64u", static_cast<unsigned long long>(value));
}

}  // namespace

ProductPreviewWindow::ProductPreviewWindow(std::int32_t id) : GameWindow(id), layout_(LayoutOf(id)) {}

void ProductPreviewWindow::OnAttached() {
    picture_.Attach(Bind<CUiImage>(kPicture));
    nameLabel_ = Bind<CUiLabel>(kName);
    produceButton_ = Bind<CUiControl>(layout_.produceButton);
    backButton_ = Bind<CUiControl>(layout_.backButton);
    list1_.Attach(Bind<CUiListView>(layout_.list1), Bind<CUiControl>(layout_.count1), 0, layout_.tooltip1);
    list2_.Attach(Bind<CUiListView>(layout_.list2), Bind<CUiControl>(layout_.count2), 0, layout_.tooltip2);
}

void ProductPreviewWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    switch (code) {
        case ui_notify::kCommand:
            // The button ids come from the layout at run time and cannot be case labels, hence the
            // comparisons.
            if (senderId == layout_.produceButton) Produce();
            if (senderId == layout_.backButton) Back();
            list1_.OnListNotify(senderId, static_cast<std::int32_t>(argument));
            list2_.OnListNotify(senderId, static_cast<std::int32_t>(argument));
            break;
        case ui_notify::kShown:
            OnShown();
            break;
        case CUiImage::kMouseEntered:
            if (senderId == kPicture)
                ShowItemTooltip({0, static_cast<std::uint32_t>(product_.templateId)}, kProductTooltipSource,
                                -1);
            break;
        case CUiImage::kMouseLeft:
            if (senderId == kPicture) DropItemTooltip();
            break;
        default:
            break;
    }
    GameWindow::OnNotify(senderId, code, argument);
}

int ProductPreviewWindow::OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) {
    ListWindowOnMouseMove(*this, list1_);
    ListWindowOnMouseMove(*this, list2_);
    return GameWindow::OnMouseMove(wParam, x, y);
}

// The table rows stay. With materials_ empty, SelectedCandidate finds nothing for them until the
// lists are filled again.
void ProductPreviewWindow::Reset() {
    Enable(produceButton_, true);
    Enable(backButton_, true);
    materials_.clear();
}

void ProductPreviewWindow214::Reset() {
    ProductPreviewWindow::Reset();
    // Reset can run before the lists are bound, so each is checked first.
    if (list1_.List()) list1_.Clear();
    if (list2_.List()) list2_.Clear();
}

void ProductPreviewWindow::Refresh() {
    if (!list1_.List() || !list2_.List()) return;
    // A refill for a new amount keeps the stacks chosen.
    KQ_ItemIDPack chosen1, chosen2;
    const bool had1 = list1_.GetSelectedItem(chosen1), had2 = list2_.GetSelectedItem(chosen2);
    list1_.Clear();
    list2_.Clear();
    // With one material the second table stays empty; a third or later material would not be
    // shown.
    if (!materials_.empty()) FillList(list1_, materials_[0]);
    if (materials_.size() > 1) FillList(list2_, materials_[1]);
    list1_.Sort();
    list2_.Sort();
    // Selected again only after sorting, when the rows have their final places.
    if (had1) list1_.SelectItem(chosen1);
    if (had2) list2_.SelectItem(chosen2);
}

void ProductPreviewWindow::FillList(ItemTableView& list, const MaterialList& candidates) {
    const kqItemTemplateUtil& util = kqItemTemplateUtil::Instance();
    for (const MaterialSelection& candidate : candidates) {
        CUiCellArray row(3);
        // A negative kind code becomes 0; cast directly, -1 would turn into 4294967295.
        row.SetText(0, candidate.name, static_cast<std::uint32_t>(std::max(candidate.kindCode, 0)));
        row.SetText(1, Amount(candidate.needed), 0);
        row.SetText(2, Amount(candidate.count), 0);
        // The row carries the candidate's item id, which SelectedCandidate later uses to find the
        // record.
        list.AddCellRow({candidate.itemId, candidate.templateId}, row,
                        static_cast<char16_t>(util.GetListCode(candidate.templateId)), kRowColour);
    }
}

void ProductPreviewWindow::SelectFirstRows() {
    if (list1_.List()) list1_.SelectRow(0);
    if (list2_.List()) list2_.SelectRow(0);
}

void ProductPreviewWindow::OnShown() {
    SelectFirstRows();
    ScheduleThumbnailReload();
}

void ProductPreviewWindow::ReloadThumbnails() {
    const auto productTemplate = static_cast<std::uint32_t>(product_.templateId);
    const std::int32_t colour =
        Session().Registry().GetTemplateColorValue(productTemplate, static_cast<std::uint32_t>(colourIndex_));
    picture_.SetSpriteHandle(
        GameWindowRegistry::GetInstance().PreviewCache().GetPreview(productTemplate, colour));
}

void ProductPreviewWindow::SetProductName(std::u16string_view text) {
    if (nameLabel_) nameLabel_->SetText(text);
}

// Searches all materials by item id, whichever table the row is in. The pointer leads into
// materials_ and holds only until that changes; null means no list, no selection or no matching
// candidate.
const MaterialSelection* ProductPreviewWindow::SelectedCandidate(const ItemTableView& list) const {
    KQ_ItemIDPack selected;
    if (!list.List() || !list.GetSelectedItem(selected)) return nullptr;
    for (const MaterialList& material : materials_)
        for (const MaterialSelection& candidate : material)
            if (candidate.itemId == selected._itemID) return &candidate;
    return nullptr;
}

// Both materials are required here. On false the caller's vector is unchanged.
bool ProductPreviewWindow::ChooseMaterials(std::vector<const MaterialSelection*>& chosen) const {
    const MaterialSelection* first = SelectedCandidate(list1_);
    const MaterialSelection* second = first ? SelectedCandidate(list2_) : nullptr;
    if (!second) return false;
    chosen = {first, second};
    return true;
}

// One material is enough in this window; the second table is not consulted.
bool ProductPreviewWindow232::ChooseMaterials(std::vector<const MaterialSelection*>& chosen) const {
    const MaterialSelection* first = SelectedCandidate(list1_);
    if (!first) return false;
    chosen = {first};
    return true;
}

void ProductPreviewWindow::Produce() {
    KQ_ItemIDPack container;
    // Without a free container nothing else is tried. It is asked for again once the choice is
    // accepted, so that the request names the container free at that moment.
    if (!Session().GetFreeProductionContainer(container)) return;
    std::vector<const MaterialSelection*> chosen;
    if (!ChooseMaterials(chosen) || !AcceptsChoice(chosen)) return;
    if (!Session().GetFreeProductionContainer(container)) return;
    std::vector<ProductMaterialEntry> materials;
    // The entries copy what the request needs, so it does not depend on the pointers into
    // materials_.
    for (const MaterialSelection* candidate : chosen)
        materials.push_back({candidate->itemId, candidate->count, candidate->needed});
    ItemWindowState& state = *Session().GetItemWindowState();
    // The state's ids go in as 0, 2, 1, not in index order.
    CreateRequestProduceItemTcb(
        static_cast<std::uint32_t>(product_.templateId), ProductNumber(), container._itemID, materials,
        static_cast<std::uint32_t>(state.Id(0)), static_cast<std::uint32_t>(state.Id(2)),
        static_cast<std::uint32_t>(state.Id(1)), static_cast<std::uint32_t>(layout_.section), FlagByte());
    state.SetModeFive();
    ShowEx(false, true, true);
}

// The mode changes and this window hides even if the list window is not registered, as
// ShowListWindow then simply returns.
void ProductPreviewWindow::Back() {
    ShowListWindow();
    Session().GetItemWindowState()->SetModeThree();
    ShowEx(false, true, true);
}

void ProductPreviewWindow::ShowListWindow() {
    GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    GameWindow* list = registry.GetWindow(layout_.listWindowId);
    if (!list) return;
    list->Show();
    registry.ActivateWindow(list);
}

void ProductPreviewWindow228::OnAttached() {
    ProductPreviewWindow::OnAttached();
    amount_.SetControls(
        Bind<CUiScrollBar>(kSlider), Bind<CUiLabel>(kMaximumLabel), Bind<CUiNumberEdit>(kAmountField),
        Bind<CUiControl>(kPlusOne), Bind<CUiControl>(kMinusOne), Bind<CUiControl>(kToMaximum),
        Bind<CUiControl>(kToMinimum), Bind<CUiControl>(kPlusTen), Bind<CUiControl>(kPlusHundred));
}

void ProductPreviewWindow228::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    bool changed = false;
    if (code == kSliderMoved && senderId == kSlider) {
        amount_.SetFromSlider();
        changed = true;
    } else if (code == kFieldChanged && senderId == kAmountField) {
        amount_.SetFromText();
        changed = true;
    } else if (code == ui_notify::kCommand) {
        // PressButton is offered every command, and its result tells whether the amount must be
        // applied.
        changed = amount_.PressButton(senderId);
    }
    // Applied before the base class handles the notification, so the tables already match the new
    // amount.
    if (changed) ApplyAmount();
    ProductPreviewWindow::OnNotify(senderId, code, argument);
}

void ProductPreviewWindow228::OnShown() {
    const auto productTemplate = static_cast<std::uint32_t>(product_.templateId);
    std::int32_t most = 0;
    Session().GetMaxProductionCount(productTemplate, materials_, most);
    const std::int64_t stack = GetMaxStack(productTemplate);
    // The limit is the smaller of what can be produced and one stack, never below 0: 40 possible
    // with a stack of 25 gives 25. A negative count would become huge in the unsigned cast.
    amount_.SetMaximum(
        static_cast<std::uint64_t>(std::max<std::int64_t>(std::min<std::int64_t>(most, stack), 0)));
    // Zero can be entered, but ChooseMaterials refuses it.
    amount_.SetMinimum(0);
    amount_.SetValue(1);
    ApplyAmount();
    // Selected after ApplyAmount, whose refill clears the tables and would otherwise bring back
    // the earlier choice.
    SelectFirstRows();
    ScheduleThumbnailReload();
}

void ProductPreviewWindow228::ApplyAmount() {
    // Marking comes before Refresh because the rows are copies of the material records; the other
    // way round they would show the previous state.
    Session().MarkShortMaterials(static_cast<std::uint32_t>(product_.templateId),
                                 static_cast<std::uint32_t>(amount_.GetValue()), materials_);
    Refresh();
}

bool ProductPreviewWindow228::ChooseMaterials(std::vector<const MaterialSelection*>& chosen) const {
    if (amount_.GetValue() == 0) return false;
    const MaterialSelection* first = SelectedCandidate(list1_);
    if (!first) return false;
    chosen = {first};
    // A second choice is required only when the product has exactly two materials. If it is
    // missing, the result is false though the vector already holds the first, so callers must go
    // by the result.
    if (materials_.size() != 2) return true;
    const MaterialSelection* second = SelectedCandidate(list2_);
    if (!second) return false;
    chosen.push_back(second);
    return true;
}
