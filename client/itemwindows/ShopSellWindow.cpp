/*
 * Runs the sale of the player's own goods: three tabs filled from containers, a list showing one
 * of them, an amount and the request. The town and facility ids are not stored here but read from
 * the ResultWaiter, so its result must stay in place until the window closes or switches to
 * buying. FillTab points listed_ at the current tab's vector, and Selected resolves the list row
 * through it for the total, the question and the request alike. Any change of tab, selection or
 * goods ends in InitAmountForSelection, which also renews the total and the button states.
 */
#include "client/itemwindows/ShopSellWindow.h"

#include "client/core/HudPort.h"
#include "client/core/OptionSettings.h"
#include "client/gamewindow/ItemTooltip.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/session/ResultWaiter.h"
#include "client/ui/widgets/UiGauge.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListView.h"
#include "client/ui/widgets/UiNumberEdit.h"
#include "client/ui/widgets/UiRadioButton.h"
#include "client/ui/widgets/UiRadioGroup.h"
#include "client/ui/widgets/UiScrollBar.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::int32_t kOwnItemTooltipSource = 1;
constexpr std::int32_t kBackpackPlace = 0, kHangarPlace = 4;

ClientSession& Session() { return *GetClientSession(); }
ResultWaiter& Waiter() { return *Session().GetResultWaiter(); }

bool IsVehicle(std::uint32_t templateId) {
    return kqItemTemplateUtil::Instance().IsVehicleTemplate(templateId);
}

// Without option settings no question is asked and Sell sends the request at once.
bool ConfirmsSales() {
    const OptionSettings* options = GetOptionSettings();
    return options && options->showBuySellConfirm != 0;
}

bool IsTab(std::uint32_t id) {
    return id >= ShopSellWindow::kFirstTab && id < ShopSellWindow::kFirstTab + ShopSellWindow::kTabCount;
}

}  // namespace

void ShopSellWindow::OnAttached() {
    indicator_ = BindIfPresent<CUiGauge>(kIndicator);
    if (indicator_) indicator_->SetRange(0, 9);
    buyTab_ = Bind<CUiControl>(kBuyTab);
    list_.Attach(Bind<CUiListView>(kList), BindIfPresent<CUiControl>(kCount), 0, kOwnItemTooltipSource);
    tabGroup_ = BindIfPresent<CUiRadioGroup>(kTabs);
    selector_.SetControls(BindIfPresent<CUiScrollBar>(kSlider), BindIfPresent<CUiLabel>(kMaximumLabel),
                          Bind<CUiNumberEdit>(kField), BindIfPresent<CUiControl>(kPlusOne),
                          BindIfPresent<CUiControl>(kMinusOne), BindIfPresent<CUiControl>(kToMaximum),
                          BindIfPresent<CUiControl>(kToMinimum), BindIfPresent<CUiControl>(kPlusTen),
                          BindIfPresent<CUiControl>(kPlusHundred));
    selector_.SetMinimum(0);
    // The selector calls back into the window, so the ten, hundred, minimum and maximum steps
    // renew the total themselves.
    selector_.changed = [this] { UpdateTotal(); };
    // A negative count gives 0 here, because cast to unsigned it would become a huge maximum.
    selector_.maximum = [this] {
        const SellItemEntry* entry = Selected();
        return entry && entry->count > 0 ? static_cast<std::uint64_t>(entry->count) : 0;
    };
    money_ = BindIfPresent<CUiLabel>(kMoney);
    totalLabel_ = BindIfPresent<CUiLabel>(kTotal);
    sellButton_ = Bind<CUiControl>(kSellButton);
    cancelButton_ = Bind<CUiControl>(kCancelButton);
}

void ShopSellWindow::Reset() {
    total_ = {};
    carriedMoney_ = 0;
    selector_.SetMaximum(0);
    selector_.SetValue(0);
    currentTab_ = kFirstTab;
    if (tabGroup_) tabGroup_->SelectAndNotify(kFirstTab, false);
    for (auto& tab : tabs_) tab.clear();
    list_.Clear();
    // With no tab listed, Selected returns null until FillTab runs again.
    listed_ = nullptr;
    if (list_.List()) list_.List()->SetCurSel(0);
    shopType_ = shop::kNoType;
    SetControlsEnabled(true);
}

// Copies the items over the tab's old ones and ignores a tab out of range. If that tab is on show,
// its rows still name the old indices until Refresh rebuilds them, and pointers got from Selected
// are no longer valid.
void ShopSellWindow::SetTabItems(std::size_t tab, const std::vector<SellItemEntry>& items) {
    if (tab < kTabCount) tabs_[tab] = items;
}

// The containers stand in tab order, so containers[1] fills the second tab. A tab whose container
// is not held, or whose listing fails, keeps the entries it had.
void ShopSellWindow::FillTabsFromContainers(std::int32_t townId, std::int32_t facilityId) {
    SimpleItemInfo containers[kTabCount];
    const bool held[kTabCount] = {Session().GetWornSimpleItemInfo(kBackpackPlace, containers[0]),
                                  Session().GetWornVehicleContainer1(containers[1]),
                                  Session().GetWornSimpleItemInfo(kHangarPlace, containers[2])};
    for (std::size_t tab = 0; tab < kTabCount; ++tab) {
        std::vector<SellItemEntry> items;
        if (held[tab] && Session().ListSellableItems(static_cast<std::uint32_t>(townId),
                                                     static_cast<std::uint32_t>(facilityId),
                                                     containers[tab]._item_id, items))
            SetTabItems(tab, items);
    }
}

// Does nothing unless the waiter still holds a result of kind 3, whose two values are the town and
// facility. Refresh comes last because enabling the controls sets the buttons by the old amount,
// and Refresh then corrects them for the new goods.
void ShopSellWindow::RebuildAfterSale() {
    if (Waiter().Kind() != 3) return;
    FillTabsFromContainers(Waiter().Value1(), Waiter().Value2());
    SetControlsEnabled(true);
    Refresh();
}

// Null when no tab is listed, no row is selected or the row's index lies past the vector's end.
// The pointer leads into tabs_, so don't hold it across SetTabItems.
const SellItemEntry* ShopSellWindow::Selected() const {
    const std::int32_t index = list_.SelectedEntry();
    if (!listed_ || index < 0 || static_cast<std::size_t>(index) >= listed_->size()) return nullptr;
    return &(*listed_)[static_cast<std::size_t>(index)];
}

// FillTab leaves the amount at 0, and InitAmountForSelection then sets it for the row that ended
// up selected. When the carried money can't be read, the label keeps its old text.
void ShopSellWindow::Refresh() {
    FillTab();
    if (GetCarriedMoney(carriedMoney_) && money_) money_->SetText(shop::MoneyText(carriedMoney_));
    InitAmountForSelection();
}

void ShopSellWindow::FillTab() {
    if (!IsTab(currentTab_)) return;
    // Copied before the list is touched, since OnSelectionChanged overwrites selection_ if the
    // list reports a selection during the rebuild.
    const KQ_ItemIDPack kept = selection_;
    list_.Clear();
    selector_.SetValue(0);
    selector_.SetMaximum(0);
    total_ = {};
    listed_ = &tabs_[currentTab_ - kFirstTab];
    for (std::size_t i = 0; i < listed_->size(); ++i) AddItemRow((*listed_)[i], i);
    list_.Sort();
    // An item is the same only when both its id and its template match. If it was sold out and is
    // gone, keptIndex stays -1 and SelectEntry falls back to the first row of the sorted list.
    std::int32_t keptIndex = -1;
    for (std::size_t i = 0; i < listed_->size(); ++i)
        if ((*listed_)[i].itemId == kept._itemID &&
            static_cast<std::uint32_t>((*listed_)[i].templateId) == kept._templateID)
            keptIndex = static_cast<std::int32_t>(i);
    list_.SelectEntry(keptIndex);
}

// The session's text for this very item is preferred, with the entry's own name used when there is
// none or it is empty. An entry with count 0 is still listed, but in the unavailable colour.
void ShopSellWindow::AddItemRow(const SellItemEntry& entry, std::size_t index) {
    const auto templateId = static_cast<std::uint32_t>(entry.templateId);
    const kqItemTemplateUtil& kinds = kqItemTemplateUtil::Instance();
    std::u16string name;
    if (!Session().GetItemColorText(entry.itemId, name) || name.empty()) name = entry.name;
    list_.AddRow({name, shop::MoneyText(static_cast<std::uint64_t>(entry.price)),
                  platform::WideFormatString(u"%d", entry.count)},
                 static_cast<std::uint32_t>(kinds.KindGroup(templateId)),
                 static_cast<char16_t>(kinds.GetListCode(templateId)),
                 entry.count == 0 ? shop::kUnavailableRow : shop::kNormalRow, index);
}

// A count of 5 gives a maximum of 5 and an amount of 1. A count of 0, or no selection, gives 0 for
// both, and UpdateTotal then disables the sell button.
void ShopSellWindow::InitAmountForSelection() {
    const SellItemEntry* entry = Selected();
    const std::uint64_t maximum = entry && entry->count > 0 ? static_cast<std::uint64_t>(entry->count) : 0;
    selector_.SetMaximum(maximum);
    selector_.SetMinimum(0);
    selector_.SetValue(maximum > 0 ? 1 : 0);
    UpdateTotal();
}

void ShopSellWindow::OnSelectionChanged() {
    const SellItemEntry* entry = Selected();
    const KQ_ItemIDPack now =
        entry ? KQ_ItemIDPack{entry->itemId, static_cast<std::uint32_t>(entry->templateId)}
              : KQ_ItemIDPack{0, 0xFFFFFFFF};
    // Selecting the same item again, as a rebuild may do, must not throw away the amount the
    // player has set. Only a different item, or none, starts the amount over.
    const bool same = now == selection_;
    selection_ = now;
    if (same) return;
    selector_.SetMaximum(0);
    selector_.SetValue(0);
    InitAmountForSelection();
}

// With no selection the price counts as 0, so the total is 0. A price of 250 and an amount of 4
// show 1000.
void ShopSellWindow::UpdateTotal() {
    const SellItemEntry* entry = Selected();
    const std::uint64_t price = entry ? static_cast<std::uint64_t>(entry->price) : 0;
    total_.Update(selector_.GetValue(), price, totalLabel_);
    selector_.ShowAmountState(sellButton_);
}

void ShopSellWindow::SetControlsEnabled(bool enabled) {
    for (CUiControl* control : {buyTab_, sellButton_, cancelButton_, static_cast<CUiControl*>(tabGroup_),
                                static_cast<CUiControl*>(list_.List())})
        if (control) control->SetEnabled(enabled);
    // The tab buttons are switched one by one as well as their group.
    for (std::uint32_t id = kFirstTab; IsTab(id); ++id)
        if (CUiControl* tab = FindChild(id)) tab->SetEnabled(enabled);
    if (!enabled) {
        selector_.DisableAll();
        return;
    }
    // EnableAll alone would leave buttons working with nothing to sell, so ShowAmountState follows
    // and disables them again where the maximum or the amount is 0.
    selector_.EnableAll();
    selector_.ShowAmountState(sellButton_);
}

// A vehicle is asked about by its template name alone, other goods by the entry's name and the
// amount.
void ShopSellWindow::Sell() {
    const SellItemEntry* entry = Selected();
    if (!entry || selector_.GetValue() == 0) return;
    if (!ConfirmsSales()) return SendSellRequest();
    const auto templateId = static_cast<std::uint32_t>(entry->templateId);
    MessageBoxArgs question{.context = static_cast<std::uint32_t>(kId)};
    if (IsVehicle(templateId)) {
        GetItemTemplateNameText(templateId, question.name);
        GetMessageBoxStatic().Show(MessageBoxOp::ShowConfirmSell, question);
    } else {
        question.name = entry->name;
        question.number = selector_.GetValue();
        GetMessageBoxStatic().Show(MessageBoxOp::ShowConfirmSellAmount, question);
    }
    // SendSellRequest reads the row and the amount afresh, so the controls are disabled to keep
    // both as they were in the question.
    SetControlsEnabled(false);
}

// Sends nothing when no item is selected, the amount is 0, or the waiter's town or facility id is
// -1. After sending, the controls stay disabled until something such as RebuildAfterSale enables
// them.
void ShopSellWindow::SendSellRequest() {
    const SellItemEntry* entry = Selected();
    if (!entry || selector_.GetValue() == 0 || Waiter().Value1() == -1 || Waiter().Value2() == -1) return;
    CreateSellItem(entry->itemId, selector_.GetValue(), static_cast<std::uint32_t>(Waiter().Value1()),
                   static_cast<std::uint32_t>(Waiter().Value2()));
    SetControlsEnabled(false);
}

void ShopSellWindow::SwitchToBuy() {
    // Both ids are taken before ResetResult, because the buy window is reopened with them
    // afterwards.
    const std::int32_t townId = Waiter().Value1(), facilityId = Waiter().Value2();
    if (GameWindow* buy = GameWindowRegistry::GetInstance().GetWindow(window_id::kShopBuy))
        buy->SetPosition(GetRect().x, GetRect().y);
    Hide();
    Waiter().ResetResult();
    HudPort::Get().ReopenShopBuyWindow(townId, facilityId);
}

void ShopSellWindow::Close() {
    list_.Clear();
    Hide();
    Waiter().ResetResult();
}

// Runs when the window is shown, so the shop type and the tab items have to be set before that.
// Type 8 hides the buy tab and shows picture 5, while kNoType leaves both the tab and the
// indicator as they were.
void ShopSellWindow::UpdateShownState() {
    if (const std::int32_t shown = shop::OtherTabShown(shopType_); buyTab_ && shown != -1)
        buyTab_->SetVisible(shown == 1);
    const std::int32_t picture = shop::ShopTypePictureIndex(shopType_);
    if (indicator_ && picture != -1) indicator_->SetValue(static_cast<std::uint32_t>(picture));
    if (tabGroup_) tabGroup_->Select(currentTab_, false, false);
    Refresh();
}

int ShopSellWindow::OnMouseMove(std::uintptr_t wParam, std::int16_t x, std::int16_t y) {
    ListWindowOnMouseMove(*this, list_);
    return GameWindow::OnMouseMove(wParam, x, y);
}

void ShopSellWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        // The tooltip opens only when the row named by the notification is the selected one, so it
        // describes the entry Selected returns.
        if (senderId == kList && static_cast<std::int32_t>(argument) == list_.GetSelectedIndex())
            if (const SellItemEntry* entry = Selected())
                ShowItemTooltip({entry->itemId, static_cast<std::uint32_t>(entry->templateId)},
                                kOwnItemTooltipSource, entry->sellValue);
        std::uint32_t pressedTab = IsTab(senderId) ? senderId : 0;
        // A tab press can come from the tab itself or from the group. For the group, the checked
        // button tells which tab is meant.
        if (senderId == kTabs && tabGroup_)
            if (const CUiRadioButton* checked = tabGroup_->GetChecked()) pressedTab = checked->GetId();
        if (IsTab(pressedTab)) {
            currentTab_ = pressedTab;
            // FillTab empties the amount and the total, so InitAmountForSelection has to follow it
            // here just as in Refresh.
            FillTab();
            InitAmountForSelection();
        }
        switch (senderId) {
            case kSellButton:
                Sell();
                break;
            case kCancelButton:
                Close();
                break;
            case kBuyTab:
                SwitchToBuy();
                break;
            default:
                break;
        }
    }
    // Reached for every code, also after one of the window's own buttons was handled: the step
    // buttons, the slider, the typed amount, list selections and showing or hiding are answered
    // there.
    HandleDealNotify(senderId, code);
    GameWindow::OnNotify(senderId, code, argument);
}
