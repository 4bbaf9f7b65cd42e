/*
 * Sells shop goods to the player: lists them, prices the chosen amount and sends the buy requests.
 * Refresh fills entries_ with pointers into sections_, and the selected list entry is the index
 * into entries_ from which price, limits and requests are read. Buy runs the refusals and the
 * optional confirmation, AskBankOrBuy settles where the money comes from, and SendBuyRequests
 * sends and starts the wait for replies. The controls are disabled while a question or a wait is
 * open. The result waiter holds the town and facility ids used in requests, so it is reset when
 * the window closes or gives way to the sell window.
 */
#include "client/itemwindows/ShopBuyWindow.h"

#include "client/core/HudPort.h"
#include "client/core/OptionSettings.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/ItemDrags.h"
#include "client/gamewindow/ItemTooltip.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/itemwindows/ShopSource.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/SpaceItemStore.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/session/ResultWaiter.h"
#include "client/ui/widgets/UiGauge.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListView.h"
#include "client/ui/widgets/UiNumberEdit.h"
#include "client/ui/widgets/UiScrollBar.h"

namespace {

// Given both to the list and to the tooltip opened by a click, so the two name the same source.
constexpr std::int32_t kGoodsTooltipSource = 2;
constexpr std::int32_t kWornVehiclePlace = 1;
constexpr std::int32_t kBackpackPlace = 0;
constexpr std::int32_t kSkillsShortText = 440;
ClientSession& Session() { return *GetClientSession(); }
ResultWaiter& Waiter() { return *Session().GetResultWaiter(); }

bool IsVehicle(std::uint32_t templateId) {
    return kqItemTemplateUtil::Instance().IsVehicleTemplate(templateId);
}

// Without option settings no confirmation is asked and buying goes straight on to the money check.
bool ConfirmsPurchases() {
    const OptionSettings* options = GetOptionSettings();
    return options && options->showBuySellConfirm != 0;
}

}  // namespace

// Controls bound with BindIfPresent may be missing from a layout, which is why the indicator, the
// money label and others are tested for null before use.
void ShopBuyWindow::OnAttached() {
    indicator_ = BindIfPresent<CUiGauge>(kIndicator);
    if (indicator_) indicator_->SetRange(0, 9);
    sellTab_ = Bind<CUiControl>(kSellTab);
    list_.Attach(Bind<CUiListView>(kList), BindIfPresent<CUiControl>(kCount), 0, kGoodsTooltipSource);
    selector_.SetControls(BindIfPresent<CUiScrollBar>(kSlider), BindIfPresent<CUiLabel>(kMaximumLabel),
                          Bind<CUiNumberEdit>(kField), BindIfPresent<CUiControl>(kPlusOne),
                          BindIfPresent<CUiControl>(kMinusOne), BindIfPresent<CUiControl>(kToMaximum),
                          BindIfPresent<CUiControl>(kToMinimum), BindIfPresent<CUiControl>(kPlusTen),
                          BindIfPresent<CUiControl>(kPlusHundred));
    selector_.SetMinimum(0);
    selector_.changed = [this] { UpdateTotal(); };
    // Works out the limit whenever the selector asks for it, because the room left changes as
    // items come and go. The test for -1 comes before the cast, which would otherwise turn
    // "nothing selected" into template id 0xFFFFFFFF.
    selector_.maximum = [this] {
        return selectedTemplate_ == -1 ? 0
                                       : GetShopMaxBuyAmount(static_cast<std::uint32_t>(selectedTemplate_));
    };
    money_ = BindIfPresent<CUiLabel>(kMoney);
    totalLabel_ = BindIfPresent<CUiLabel>(kTotal);
    buyButton_ = Bind<CUiControl>(kBuyButton);
    cancelButton_ = Bind<CUiControl>(kCancelButton);
}

void ShopBuyWindow::SetFacilitySource(std::int32_t townId, std::int32_t facilityId) {
    // Clears the whole context first, so that no camp or player's vehicle from an earlier shop
    // remains. The two setters below rely on this and must call it before filling in their own
    // fields, or those would be wiped.
    context_ = {};
    context_.kind = ShopContext::kFacility;
    context_.townId = townId;
    context_.facilityId = facilityId;
}

void ShopBuyWindow::SetCampSource(std::int32_t townId, std::int32_t facilityId, const KQ_ItemIDPack& camp) {
    SetFacilitySource(townId, facilityId);
    context_.kind = ShopContext::kCamp;
    context_.camp = camp;
}

void ShopBuyWindow::SetPlayerVehicleSource(std::int32_t townId, std::int32_t facilityId,
                                           std::int32_t playerId, std::uint32_t vehicleTemplateId,
                                           const tagQN_3DVECTOR& position) {
    SetFacilitySource(townId, facilityId);
    context_.kind = ShopContext::kPlayerVehicle;
    context_.targetPlayerId = playerId;
    context_.targetVehicleTemplateId = vehicleTemplateId;
    context_.referencePosition = position;
}

bool ShopBuyWindow::ServesCamp(const KQ_ItemIDPack& target) const {
    return context_.kind == ShopContext::kCamp && context_.camp == target;
}

// An overflowed total is reported as the largest 64-bit number, so a comparison with the player's
// money sees a huge price and not a small wrapped one.
std::uint64_t ShopBuyWindow::Price() const { return total_.overflowed ? UINT64_MAX : total_.value; }

void ShopBuyWindow::Reset() {
    context_.camp = {0, 0xFFFFFFFF};
    context_.targetPlayerId = -1;
    context_.targetVehicleTemplateId = 0xFFFFFFFF;
    context_.referencePosition = {};
    selectedTemplate_ = -1;
    previousTemplate_ = -1;
    total_ = {};
    carriedMoney_ = 0;
    selector_.SetMaximum(0);
    selector_.SetValue(0);
    list_.Clear();
    // The list control may not be bound yet when the window is reset, hence the null test.
    if (list_.List()) list_.List()->SetCurSel(0);
    shopType_ = shop::kNoType;
    // Comes after the amount was set to 0, because enabling also brings the buy button in line
    // with the current amount.
    SetControlsEnabled(true);
}

// Turns a list entry index into its goods; -1 for no selection, or an index past the end, gives
// null. The pointer leads into sections_, so it must not be kept across a change of the goods.
const ShopItemEntry* ShopBuyWindow::EntryOf(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < entries_.size() ? entries_[index] : nullptr;
}

const ShopItemEntry* ShopBuyWindow::Selected() const { return EntryOf(list_.SelectedEntry()); }

// Rebuilds the rows while keeping the player's selection. Entry indexes may change, so the
// selection is remembered by template and colour, copied out before entries_ is cleared. It must
// run again after sections_ changes, since entries_ would otherwise point at the old goods.
void ShopBuyWindow::Refresh() {
    const ShopItemEntry* selected = Selected();
    const std::int32_t keptTemplate = selected ? selected->templateId : -1;
    const std::int32_t keptGoods = selected ? selected->colourIndex : -1;
    list_.Clear();
    entries_.clear();
    for (const ShopGoodsGroup& section : sections_)
        for (const ShopItemEntry& entry : section.entries) {
            entries_.push_back(&entry);
            AddGoodsRow(entry, entries_.size() - 1);
        }
    list_.Sort();
    // Stays -1 when the goods selected before are no longer sold, which leaves nothing selected.
    // Should two entries share template and colour, the later one wins.
    std::int32_t kept = -1;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->templateId == keptTemplate && entries_[i]->colourIndex == keptGoods)
            kept = static_cast<std::int32_t>(i);
    list_.SelectEntry(kept);
    if (GetCarriedMoney(carriedMoney_) && money_) money_->SetText(shop::MoneyText(carriedMoney_));
    // The amount starts over too: 1 if there is room for the goods, otherwise 0.
    InitAmountForSelection();
}

bool ShopBuyWindow::IsUnavailable(std::uint32_t templateId) const {
    const bool aboard = Session().HasWornVehicle();
    // A vehicle is unavailable while the player is aboard one. Other goods with kind flag 0 go
    // into the vehicle's container and so need the player aboard; goods with another flag go into
    // the backpack and pass either way. Whatever passes here must still meet the rank test below.
    if (IsVehicle(templateId) ? aboard : !aboard && GetItemTemplateKindFlag(templateId) == 0) return true;
    return IsRankSufficient(templateId) == 0;
}

void ShopBuyWindow::AddGoodsRow(const ShopItemEntry& entry, std::size_t index) {
    const auto templateId = static_cast<std::uint32_t>(entry.templateId);
    const kqItemTemplateUtil& kinds = kqItemTemplateUtil::Instance();
    // The index travels with the row, so that after sorting a row still leads back to its place in
    // entries_, whatever position it is shown at.
    list_.AddRow({entry.name, shop::MoneyText(static_cast<std::uint64_t>(entry.price))},
                 static_cast<std::uint32_t>(kinds.KindGroup(templateId)),
                 static_cast<char16_t>(kinds.GetListCode(templateId)),
                 IsUnavailable(templateId) ? shop::kUnavailableRow : shop::kNormalRow, index);
}

// Other goods are limited by the room left for them. Vehicles are bought one at a time, and in the
// vehicle shop the limit is 0 while the player is aboard one, which also sets the starting amount
// to 0.
std::uint64_t ShopBuyWindow::GetShopMaxBuyAmount(std::uint32_t templateId) const {
    if (!IsVehicle(templateId)) return CountAddableItems(templateId);
    if (shopType_ == static_cast<std::int32_t>(shop::kVehicleShop) && Session().HasWornVehicle()) return 0;
    return 1;
}

// Changes nothing when no goods are selected. The maximum is set before the value, so the starting
// 1 is already within the new limit: with room for 30 the selector gets maximum 30 and value 1,
// with no room it gets 0 and 0.
void ShopBuyWindow::InitAmountForSelection() {
    const ShopItemEntry* entry = Selected();
    if (!entry) return;
    selectedTemplate_ = entry->templateId;
    const std::uint64_t maximum = GetShopMaxBuyAmount(static_cast<std::uint32_t>(entry->templateId));
    selector_.SetMaximum(maximum);
    selector_.SetMinimum(0);
    selector_.SetValue(maximum > 0 ? 1 : 0);
    UpdateTotal();
}

// Without a selection the price counts as 0. The total kept here is what Buy, AskBankOrBuy and
// Price read later, so it must be brought up to date after each change of the amount or the
// selection.
void ShopBuyWindow::UpdateTotal() {
    const ShopItemEntry* entry = Selected();
    const std::uint64_t price = entry ? static_cast<std::uint64_t>(entry->price) : 0;
    total_.Update(selector_.GetValue(), price, totalLabel_);
    selector_.ShowAmountState(buyButton_);
}

void ShopBuyWindow::OnSelectionChanged() {
    // The old template and amount are saved before the selector is emptied. If the new selection
    // has the same template, the amount typed before is put back: 7 goes to 0, then to the
    // starting 1, then to 7 again. Only templates are compared, so moving to another colour of the
    // same goods keeps the amount as well.
    previousTemplate_ = selectedTemplate_;
    const ShopItemEntry* entry = Selected();
    selectedTemplate_ = entry ? entry->templateId : -1;
    const std::uint64_t previousAmount = selector_.GetValue();
    selector_.SetMaximum(0);
    selector_.SetMinimum(0);
    selector_.SetValue(0);
    InitAmountForSelection();
    if (selectedTemplate_ != -1 && selectedTemplate_ == previousTemplate_) {
        selector_.SetValue(previousAmount);
        UpdateTotal();
    }
}

void ShopBuyWindow::SetControlsEnabled(bool enabled) {
    // The cast gives the list the same pointer type as the others, which a braced list in a
    // range-for needs.
    for (CUiControl* control : {sellTab_, buyButton_, cancelButton_, static_cast<CUiControl*>(list_.List())})
        if (control) control->SetEnabled(enabled);
    if (!enabled) {
        selector_.DisableAll();
        return;
    }
    selector_.EnableAll();
    // The loop above enabled the buy button whatever the amount is, so the selector has to settle
    // its state again afterwards.
    selector_.ShowAmountState(buyButton_);
}

// A purchase may have used up room, so the limit and the amount are worked out afresh once the
// controls are back.
void ShopBuyWindow::EndPurchaseWait() {
    SetControlsEnabled(true);
    InitAmountForSelection();
}

// The controls are disabled before the message shows, so nothing can be bought behind it. The
// callback is told when the message closes, and the context carries this window's id.
void ShopBuyWindow::Notice(MessageBoxOp op, const std::u16string& name) {
    SetControlsEnabled(false);
    GetMessageBoxStatic().Show(
        op, {.name = name, .context = static_cast<std::uint32_t>(kId), .callback = OnBuyNoMoneyClosed});
}

// Repeats the tests of IsUnavailable one by one so that each refusal can show its own message; a
// row drawn as unavailable can still be selected and reach this point. The overflow test must come
// before the money question, which compares total_.value directly.
void ShopBuyWindow::Buy() {
    const ShopItemEntry* entry = Selected();
    if (!entry || selector_.GetValue() == 0) return;
    const auto templateId = static_cast<std::uint32_t>(entry->templateId);
    const bool aboard = Session().HasWornVehicle();
    if (aboard && IsVehicle(templateId)) return Notice(MessageBoxOp::ShowMsgBuyNeedsDismount);
    if (!aboard && !IsVehicle(templateId) && GetItemTemplateKindFlag(templateId) == 0)
        return Notice(MessageBoxOp::ShowMsgBuyNeedsBoarding);
    if (IsRankSufficient(templateId) == 0) {
        const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(templateId);
        return Notice(MessageBoxOp::ShowMsgBuyRankTooLow,
                      itemTemplate ? itemTemplate->displayName.str() : u"");
    }
    // A total beyond 64 bits is more than anyone holds.
    if (total_.overflowed) return Notice(MessageBoxOp::ShowMsgNotEnoughMoneyA);
    if (!ConfirmsPurchases()) return AskBankOrBuy();
    SetControlsEnabled(false);
    MessageBoxArgs question{.context = static_cast<std::uint32_t>(kId)};
    // A vehicle is bought singly, so its question gives a name and no amount; other goods also
    // show how many.
    if (IsVehicle(templateId)) {
        GetItemTemplateNameText(templateId, question.name);
        GetMessageBoxStatic().Show(MessageBoxOp::ShowConfirmBuy, question);
        return;
    }
    question.name = entry->name;
    question.number = selector_.GetValue();
    GetMessageBoxStatic().Show(MessageBoxOp::ShowConfirmBuyAmount, question);
}

void ShopBuyWindow::AskBankOrBuy() {
    std::uint64_t carried = 0;
    if (!GetCarriedMoney(carried)) return;
    // Flag 0 pays from carried money. With 500 carried, a total of 500 is sent at once, while a
    // total of 800 asks first whether the bank deposit may be used.
    if (carried >= total_.value) return SendBuyRequests(0);
    SetControlsEnabled(false);
    GetMessageBoxStatic().Show(MessageBoxOp::ShowConfirmUseBankDeposit,
                               {.context = static_cast<std::uint32_t>(kId), .callback = OnBuyBankAnswer});
}

void ShopBuyWindow::SendBuyRequests(std::int32_t bankFlag) {
    std::int32_t sent = 0;
    if (shopType_ == static_cast<std::int32_t>(shop::kVehicleShop)) {
        sent = SendVehicleShopRequest(bankFlag);
    } else {
        // Vehicle shop purchases skip this check. For the others the camp or the player's vehicle
        // may have gone while a question was open; the check then shows its notice and closes the
        // window.
        if (!CheckContextStillValid()) return;
        sent = SendGoodsRequests(bankFlag);
    }
    // The wait counts the requests made; each one's reply, or its failed send, counts it down. Nothing
    // sent: the controls a question disabled come back.
    if (sent == 0) {
        SetControlsEnabled(true);
        return;
    }
    CreateResultBuyWaitTcb(sent, kId);
    SetControlsEnabled(false);
}

// Sends a single request for one vehicle and returns how many went out, 0 or 1. The selector's
// amount is not used here.
std::int32_t ShopBuyWindow::SendVehicleShopRequest(std::int32_t bankFlag) {
    const ShopItemEntry* entry = Selected();
    if (!entry) return 0;
    const auto templateId = static_cast<std::uint32_t>(entry->templateId);
    if (kqItemTemplateUtil::Instance().ClassType(templateId) != kqItemTemplateUtil::ClassVehicle) return 0;
    // A limited ability is only mentioned in the journal; the purchase still goes ahead.
    if (Session().IsLimitAbility(templateId)) PostJournalInfo(ResourceText(kSkillsShortText));
    SimpleItemInfo worn;
    if (!Session().GetWornSimpleItemInfo(kWornVehiclePlace, worn)) return 0;
    // The waiter's two values are the town id and the facility id, as SwitchToSell reads them.
    return CreateRequestBuyItemTcb(worn._item_id, templateId, 1, entry->colourIndex, bankFlag,
                                   static_cast<std::uint32_t>(Waiter().Value1()),
                                   static_cast<std::uint32_t>(Waiter().Value2()))
               ? 1
               : 0;
}

bool ShopBuyWindow::CheckContextStillValid() {
    if (context_.kind == ShopContext::kCamp) {
        SpaceItemEntry camp;
        if (!Session().SpaceItems().GetSpaceCoordItemEx(context_.camp._itemID, camp)) {
            GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgCampDestroyed);
            Close();
            return false;
        }
    }
    return context_.kind != ShopContext::kPlayerVehicle || CheckMobileShopNearby();
}

std::int32_t ShopBuyWindow::SendGoodsRequests(std::int32_t bankFlag) {
    const ShopItemEntry* entry = Selected();
    if (!entry) return 0;
    const auto templateId = static_cast<std::uint32_t>(entry->templateId);
    SimpleItemInfo into;
    // The kind flag chooses where the goods go: into the worn backpack when it is not 0, otherwise
    // into the first container of the worn vehicle. Nothing is sent when that place does not
    // exist.
    const bool found = GetItemTemplateKindFlag(templateId) != 0
                           ? Session().GetWornSimpleItemInfo(kBackpackPlace, into)
                           : Session().GetWornVehicleContainer1(into);
    if (!found) return 0;
    const std::uint64_t amount = selector_.GetValue();
    const bool countable = IsCountableItemTemplate(templateId) != 0;
    // A request carries a 32-bit count; the amount never reaches it (it is held to the room left).
    if (amount > UINT32_MAX) return 0;
    const auto send = [&](std::uint32_t count) {
        return CreateRequestBuyItemTcb(into._item_id, templateId, count, entry->colourIndex, bankFlag,
                                       static_cast<std::uint32_t>(Waiter().Value1()),
                                       static_cast<std::uint32_t>(Waiter().Value2())) != nullptr;
    };
    // Countable goods go out as one request with the full count, others as one request for each
    // unit. Buying 12 countable items returns 1; buying 3 others sends three requests of count 1
    // and returns 3, or 2 if one could not be created.
    if (countable) return send(static_cast<std::uint32_t>(amount)) ? 1 : 0;
    std::int32_t sent = 0;
    for (std::uint64_t unit = 0; unit < amount; ++unit)
        if (send(1)) ++sent;
    return sent;
}

// Runs on each frame while a player's vehicle is the shop, and again just before sending. A
// missing target gives false without a notice; the other two failures show why and close the
// window.
bool ShopBuyWindow::CheckMobileShopNearby() {
    switch (CheckMobileFacility(context_.targetPlayerId, context_.targetVehicleTemplateId,
                                context_.referencePosition)) {
        case MobileFacilityCheck::kNoTarget:
            return false;
        case MobileFacilityCheck::kGone:
            GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgFacilityCancelledShotDown);
            Close();
            return false;
        case MobileFacilityCheck::kMoved:
            GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgFacilityCancelledMoved);
            Close();
            return false;
        case MobileFacilityCheck::kNearby:
            break;
    }
    return true;
}

void ShopBuyWindow::Close() {
    list_.Clear();
    Hide();
    Waiter().ResetResult();
    // With no kind left, the frame check stops watching the vehicle and ServesCamp no longer
    // matches.
    context_.kind = ShopContext::kNone;
}

void ShopBuyWindow::SwitchToSell() {
    // Both ids are copied out before the waiter is reset, because the sell window has to open for
    // the same shop.
    const std::int32_t townId = Waiter().Value1(), facilityId = Waiter().Value2();
    Waiter().ResetResult();
    // The sell window takes over this window's position before it opens, so the two appear to swap
    // in place.
    if (GameWindow* sell = GameWindowRegistry::GetInstance().GetWindow(window_id::kShopSell))
        sell->SetPosition(GetRect().x, GetRect().y);
    HudPort::Get().OpenShopSellWindow(townId, facilityId);
    Hide();
}

void ShopBuyWindow::UpdateShownState() {
    if (sellTab_) {
        // Camps and players' vehicles never show the sell tab. Elsewhere the shop type decides,
        // and -1 leaves the tab as it is.
        if (context_.kind == ShopContext::kCamp || context_.kind == ShopContext::kPlayerVehicle) {
            sellTab_->SetVisible(false);
        } else if (const std::int32_t shown = shop::OtherTabShown(shopType_); shown != -1) {
            sellTab_->SetVisible(shown == 1);
        }
    }
    const std::int32_t picture = shop::ShopTypePictureIndex(shopType_);
    if (indicator_ && picture != -1) indicator_->SetValue(static_cast<std::uint32_t>(picture));
}

void ShopBuyWindow::OnFrame() {
    // A hidden window is not checked, so it cannot raise a notice about a vehicle the player has
    // finished with.
    if (IsShown() && context_.kind == ShopContext::kPlayerVehicle) CheckMobileShopNearby();
}

int ShopBuyWindow::OnMouseMove(std::uintptr_t wParam, std::int16_t x, std::int16_t y) {
    ListWindowOnMouseMove(*this, list_);
    return GameWindow::OnMouseMove(wParam, x, y);
}

void ShopBuyWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        // The argument is the clicked row. A click on the row already selected opens its tooltip,
        // in the colour that is on sale.
        if (senderId == kList && static_cast<std::int32_t>(argument) == list_.GetSelectedIndex())
            if (const ShopItemEntry* entry = Selected())
                ShowItemTooltip({0, static_cast<std::uint32_t>(entry->templateId)}, kGoodsTooltipSource,
                                entry->colourIndex);
        switch (senderId) {
            case kBuyButton:
                Buy();
                break;
            case kCancelButton:
                Close();
                break;
            case kSellTab:
                SwitchToSell();
                break;
            default:
                break;
        }
    }
    HandleDealNotify(senderId, code);
    // Once hidden, the window lets go of its camp, so ServesCamp stops matching it even when the
    // window was hidden without Close.
    if (code == ui_notify::kHidden) context_.camp = {0, 0xFFFFFFFF};
    GameWindow::OnNotify(senderId, code, argument);
}
