/*
 * Runs the player's side of an exchange: drops put items, money or a machine into the trade
 * container, and the two lists show what each side offers. The session's swap state is shared by
 * all steps, and its phase decides whether a drop is taken and what hiding the window does. Own
 * rows come from the trade container's contents, partner rows from the offers in the swap state.
 * Accepting sends the reply and waits; cancelling returns the goods, clears the swap state and
 * then hides and empties the window.
 */
#include "client/itemwindows/TradeWindow.h"

#include "client/core/GameState.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/CapacityChecks.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/ItemDrags.h"
#include "client/gamewindow/ItemTextHelpers.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/playerdata/SpaceItemStore.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/session/SwapHandlers.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiListView.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::int32_t kAmountDialog = 282;
constexpr std::int32_t kTradeContainerKind = 9;
constexpr std::int32_t kOwnTooltipSource = 1, kPartnerTooltipSource = 4;
constexpr std::int32_t kTextWaitingForReply = 266, kTextTrading = 274;
constexpr std::int32_t kNotOwnerText = 348, kNotTradableText = 425;
constexpr std::uint32_t kBackpackLists[] = {200, 201, 202};
constexpr std::uint32_t kContainerList = 200;
constexpr std::uint32_t kPartnerRowColour = 0xFF000000;

ClientSession& Session() { return *GetClientSession(); }
SwapItemState& Swap() { return *Session().GetSwapItemState(); }

bool IsMoney(std::uint32_t templateId) { return kqItemTemplateUtil::Instance().IsMoneyTemplate(templateId); }

// Tells a drag that began in an item list from one that began elsewhere in the same window. The
// backpack counts with elements 200 to 202, the container with 200 only; element 203 of the
// backpack gives false.
bool FromItemList(const ItemDragPayload& payload) {
    if (payload.sourceWindowId == window_id::kContainer)
        return payload.sourceElementId == static_cast<std::int32_t>(kContainerList);
    if (payload.sourceWindowId != window_id::kBackpack) return false;
    for (std::uint32_t list : kBackpackLists)
        if (payload.sourceElementId == static_cast<std::int32_t>(list)) return true;
    return false;
}

// The trade container's room for the amount; without it the container-full box.
bool HasTradeContainerRoom(std::uint32_t templateId, std::uint64_t amount) {
    if (CanAddToTradeContainer(static_cast<std::int32_t>(templateId), amount)) return true;
    GetMessageBoxStatic().ShowMsgContainerFull(kTradeContainerKind,
                                               static_cast<std::uint32_t>(window_id::kTrade), nullptr);
    return false;
}

// The own item moved whole into the trade container.
void MoveItemToTradeContainer(const KQ_ItemIDPack& tradeContainer, const KQ_ItemIDPack& item) {
    CreateRequestMoveItemTcb(tradeContainer._itemID, item._itemID, 1, -1);
}

}  // namespace

void TradeWindow::OnAttached() {
    TradeWindowBase::OnAttached();
    // Either list may be missing, so the refresh and reset methods test List() before touching
    // rows, while the offers are still counted without it.
    ownList_.Attach(BindIfPresent<CUiListView>(kOwnList), BindIfPresent<CUiControl>(kOwnCount), kCapacity,
                    kOwnTooltipSource);
    partnerList_.Attach(BindIfPresent<CUiListView>(kPartnerList), BindIfPresent<CUiControl>(kPartnerCount),
                        kCapacity, kPartnerTooltipSource);
}

// Keeps the stored flag and the button in step; switching the button directly would leave
// acceptEnabled_ out of date.
void TradeWindow::SetAcceptEnabled(bool enabled) {
    acceptEnabled_ = enabled;
    if (enabled)
        EnableFirstButton();
    else
        DisableFirstButton();
}

// Clears only what the window holds and shows. The swap state and the goods in the trade container
// are untouched, so CancelTrade deals with those before it calls this.
void TradeWindow::Reset() {
    SetAcceptEnabled(false);
    ownOffer_.clear();
    partnerOfferCount_ = 0;
    if (ownList_.List()) ownList_.Clear();
    if (partnerList_.List()) partnerList_.Clear();
    SetTradeCaption(0);
    SetPartnerMoney(0);
    SetTitleText(u"");
}

void TradeWindow::Refresh() {
    RefreshOwnOffer();
    RefreshPartnerOffer();
    // Must follow both refreshes, which set the offers and amounts tested here. One side's offer
    // is enough: a partner offering 100 money against nothing still enables the button.
    SetAcceptEnabled(!ownOffer_.empty() || partnerOfferCount_ != 0 || OwnMoney() > 0 || PartnerMoney() > 0);
}

void TradeWindow::RefreshOwnOffer() {
    std::vector<KQ_ItemIDPack> contents;
    KQ_ItemIDPack tradeContainer;
    // Leaving before anything is cleared keeps the previous rows and ownOffer_ when the container
    // cannot be found or read.
    if (!FindTradeContainer(tradeContainer) || !Session().GetContainerList(tradeContainer._itemID, contents))
        return;
    // The selection has to be read before Clear removes the rows it refers to.
    KQ_ItemIDPack selected;
    const bool kept = ownList_.List() && ownList_.GetSelectedItem(selected);
    ownOffer_.clear();
    if (ownList_.List()) ownList_.Clear();
    for (const KQ_ItemIDPack& entry : contents) {
        // Money goes to the caption and never into ownOffer_, so an offer of money alone leaves
        // that list empty. This is why the accept tests also ask for the money amounts.
        if (IsMoney(entry._templateID)) {
            std::uint64_t money = 0;
            if (Session().GetItemCount(entry._itemID, money)) SetTradeCaption(money);
            continue;
        }
        ownOffer_.push_back(entry);
        if (ownList_.List()) ownList_.AddItem(entry);
    }
    if (!ownList_.List()) return;
    // Sorting comes before selecting, so that row 0 is the first row of the sorted list.
    ownList_.Sort();
    if (kept)
        ownList_.SelectItem(selected);
    else
        ownList_.SelectRow(0);
}

void TradeWindow::RefreshPartnerOffer() {
    KQ_ItemIDPack selected;
    const bool kept = partnerList_.List() && partnerList_.GetSelectedItem(selected);
    partnerOfferCount_ = 0;
    if (partnerList_.List()) partnerList_.Clear();
    for (const SwapOfferEntry& offer : Swap().offeredItems) {
        const auto templateId = static_cast<std::uint32_t>(offer.templateId);
        if (IsMoney(templateId)) {
            // A negative count is shown as 0; cast directly to unsigned it would become an
            // enormous amount.
            SetPartnerMoney(offer.count > 0 ? static_cast<std::uint64_t>(offer.count) : 0);
            continue;
        }
        const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(templateId);
        // An offer whose template is not known gets no row and is not counted, so on its own it
        // does not enable the accept button.
        if (!itemTemplate) continue;
        // Counted before the list test, because the accept button depends on the number even when
        // there is no list to fill.
        ++partnerOfferCount_;
        if (!partnerList_.List()) continue;
        // The partner's items are not in the own player's data: a row names the template, a machine by its
        // template's full name.
        std::u16string name = itemTemplate->displayName.str();
        if (kqItemTemplateUtil::Instance().IsVehicleTemplate(templateId))
            GetItemTemplateNameText(templateId, name);
        std::u16string amount;
        FormatItemAmountCell(offer.templateId, offer.count > 0 ? static_cast<std::uint64_t>(offer.count) : 0,
                             amount);
        partnerList_.AddTextRow({offer.itemId, templateId}, name, amount, kPartnerRowColour);
    }
    if (!partnerList_.List()) return;
    partnerList_.Sort();
    if (kept)
        partnerList_.SelectItem(selected);
    else
        partnerList_.SelectRow(0);
}

void TradeWindow::OnAccept() {
    // Amounts are compared as signed: a sum beyond the signed range counts as nothing offered.
    if (ownOffer_.empty() && partnerOfferCount_ == 0 && static_cast<std::int64_t>(OwnMoney()) <= 0 &&
        static_cast<std::int64_t>(PartnerMoney()) <= 0)
        return;
    const PlayerObject* partner = FindPlayer(*GetGameState(), Swap().partner, 1);
    if (!partner) {
        // With the partner no longer found the trade ends here: the goods go back and the window
        // is emptied before the box appears.
        CancelTrade();
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgTradeOutOfRange);
        return;
    }
    CreateRequestReplySwapItemTcb();
    SetMessageText(
        platform::WideFormatString(ResourceText(kTextWaitingForReply).c_str(), partner->name.c_str()));
    // Phase 4 lies within the range 1 to 6 that OnNotify checks, so hiding the window during the
    // wait still cancels the trade. It also stops drops, which OnDrop takes only in kOpenPhase.
    Swap().phase = 4;
    // Both buttons go off, so a second reply cannot be started from here while the first is
    // pending.
    SetAcceptEnabled(false);
    DisableSecondButton();
    RefreshWindow(window_id::kCharacter);
}

// Ends the trade from whatever phase it is in. The order matters: the request needs the partner's
// id before the swap state is reset, and the phase must be 0 before the window is hidden.
void TradeWindow::CancelTrade() {
    SwapItemState& swap = Swap();
    // In phase 0 or the refused phase no cancel request is sent, but the goods are still returned
    // and the window is still cleared.
    if (swap.phase != 0 && swap.phase != kRefusedPhase)
        CreateRequestSwapCancelTcb(static_cast<std::uint32_t>(swap.partner));
    ReturnTradeContainerItems();
    Refresh();
    for (std::int32_t id :
         {window_id::kBackpack, window_id::kContainer, window_id::kWeapon, window_id::kWeaponList})
        RefreshWindow(id);
    HideWindow(kAmountDialog);
    swap.Reset();
    // With the phase at 0, a hidden notification caused by Hide takes the other branch of OnNotify
    // instead of cancelling a second time.
    swap.phase = 0;
    Hide();
    Reset();
}

// Offers a machine that stands in the world; an item of another class is ignored without a
// message. Room is checked before ownership, so if both fail the player sees only the
// container-full box.
void TradeWindow::TakeWorldMachine(std::uint64_t itemId) {
    SpaceItemEntry entry;
    if (!Session().SpaceItems().GetSpaceCoordItemEx(itemId, entry)) return;
    const KQ_SpaceCoordItem& item = entry.item;
    if (kqItemTemplateUtil::Instance().ClassType(item.TemplateID) != kqItemTemplateUtil::ClassVehicle) return;
    const auto count = item.ItemCount > 0 ? static_cast<std::uint64_t>(item.ItemCount) : 0;
    if (!HasTradeContainerRoom(item.TemplateID, count)) return;
    if (item.PlayerID != Session().PlayerId()) {
        PostJournalInfo(ResourceText(kNotOwnerText));
        return;
    }
    CreatePickUpItemToTradeContainerTcb(item.ItemID, count);
}

// Offers something from the player's own lists. An amount above 1 goes to the amount dialog, which
// gets the item and its source; exactly 1 is requested at once. Nothing is added to the rows here,
// as those are read from the trade container on refresh.
void TradeWindow::TakeOwnItem(const KQ_ItemIDPack& item, const KQ_ItemIDPack& source,
                              std::int32_t sourceKind) {
    KQ_ItemIDPack tradeContainer;
    if (!FindTradeContainer(tradeContainer)) return;
    if (IsMoney(item._templateID)) {
        std::uint64_t carried = 0;
        if (!GetCarriedMoney(carried) || carried == 0) return;
        // Carrying 500 opens the dialog with 500 passed along; carrying 1 skips it, as there is
        // nothing to choose.
        if (carried > 1) return AskAmount(kAmountDialog, item, source, sourceKind, carried);
        if (!HasTradeContainerRoom(item._templateID, 1)) return;
        // Money is split off by amount, whereas other single items are moved whole by their id.
        CreateRequestDivideMoneyTcb(tradeContainer._itemID, 1);
        SetMessageText(ResourceText(kTextTrading));
        return;
    }
    // Machines are turned away on this path; they enter the trade through TakeWorldMachine.
    if (kqItemTemplateUtil::Instance().ClassType(item._templateID) != kqItemTemplateUtil::ClassItem) return;
    const PlayerObject* partner = FindPlayer(*GetGameState(), Swap().partner, 1);
    if (!partner) return;
    // A partner on foot cannot take goods that travel in a machine's cargo.
    if (partner->IsInHumanForm() && GetItemTemplateKindFlag(item._templateID) == 0) {
        PostJournalInfo(ResourceText(kNotTradableText));
        return;
    }
    std::uint64_t count = 0;
    // A count that cannot be read is treated like 0, and the drop has no effect.
    if (!Session().GetItemCount(item._itemID, count) || count == 0) return;
    if (count > 1) return AskAmount(kAmountDialog, item, source, sourceKind, count);
    if (!HasTradeContainerRoom(item._templateID, 1)) return;
    MoveItemToTradeContainer(tradeContainer, item);
    SetMessageText(ResourceText(kTextTrading));
}

void TradeWindow::OnDrop() {
    if (Swap().phase != kOpenPhase) return;
    CUiManager& manager = CUiManager::GetInstance();
    const auto* payload = dynamic_cast<const ItemDragPayload*>(manager.GetDragObject());
    if (!payload || !payload->IsItem()) return;
    const bool fromWorld = payload->IsSourceUnset(), fromList = FromItemList(*payload);
    // Copied out before the drag object is cleared below, so nothing afterwards reads through the
    // payload pointer.
    const KQ_ItemIDPack item = payload->item, source = payload->sourcePack;
    const std::int32_t sourceKind = payload->sourceKind;
    manager.SetDragObject(nullptr);
    // A drag without a source is taken as one from the world. A drag that is neither from the
    // world nor from an item list ends here, with the drag object already cleared.
    if (fromWorld)
        TakeWorldMachine(item._itemID);
    else if (fromList)
        TakeOwnItem(item, source, sourceKind);
}

int TradeWindow::OnMouseMove(std::uintptr_t wParam, std::int16_t x, std::int16_t y) {
    CUiManager& manager = CUiManager::GetInstance();
    if (manager.GetTopWindow() == this)
        for (const ItemTableView* view : {&ownList_, &partnerList_})
            if (view->List() && view->GetRowAtCursor() != view->GetSelectedIndex())
                manager.ClearPendingDragStart();
    return GameWindow::OnMouseMove(wParam, x, y);
}

void TradeWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        if (senderId == kAcceptButton) OnAccept();
        if (senderId == kCancelButton) OnCancel();
        // Both lists get every command along with its sender id, after the button handlers have
        // run.
        ownList_.OnListNotify(senderId, static_cast<std::int32_t>(argument));
        partnerList_.OnListNotify(senderId, static_cast<std::int32_t>(argument));
    }
    if (code == ui_notify::kHidden) {
        // An exchange that was started is never dropped silently: the partner is told and the offer
        // comes back.
        SwapItemState& swap = Swap();
        // The numbers cover an exchange under way, including the wait after accepting. Outside
        // them only the mode and phase are cleared, with no request and no return of goods.
        if (swap.phase >= 1 && swap.phase <= 6) {
            CancelTrade();
        } else {
            swap.tradeMode = 0;
            swap.phase = 0;
        }
    }
    if (code == ui_notify::kDroppedOn) OnDrop();
    GameWindow::OnNotify(senderId, code, argument);
}
