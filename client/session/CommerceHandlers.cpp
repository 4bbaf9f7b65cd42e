/*
 * Applies the server's answers to repairs, deposits, purchases, sales and productions to the
 * client's windows. A handler has ClientSession fill a record, returns false if the session
 * reports none, and otherwise uses the record's code and section to choose what to refresh or
 * which error to show. Repairs, deposits and productions release the pending reply before looking
 * at the code, so a refusal ends the wait too. Purchases and sales work on the session's
 * ResultWaiter instead, whose kind also tells the sale handler whether a sale is being awaited.
 */
#include "client/session/CommerceHandlers.h"

#include "client/core/GameWindowIds.h"
#include "client/core/HudPort.h"
#include "client/core/MessageBoxPort.h"
#include "client/core/WindowsPort.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/session/ClientSession.h"
#include "client/session/ItemHandlers.h"
#include "client/session/RequestTcbs.h"

namespace {

constexpr std::uint16_t kSuccess = 2;
// Handled like kSuccess by OnGameInfoProductItem, which passes the code on to the progress window
// so that the two can still be told apart there.
constexpr std::uint16_t kProductionHeld = 12;
constexpr std::uint16_t kTransportSection = 3;
constexpr std::uint16_t kRescueSection = 4;
constexpr std::uint16_t kRepairPaidFromPocket = 5;
constexpr std::int32_t kSellingResult = 3;

void RefreshProductionWindows() {
    for (std::int32_t id : kDevelopWindowIds) {
        WindowsPort::Get().RefreshWhenShown(id);
    }
}

// Both bounds are included: sections 8, 9 and 10 are improvements, 7 and 11 are not.
bool IsImprovement(std::uint16_t section) { return section >= 8 && section <= 10; }

void RefreshItemWindows() {
    for (std::int32_t id :
         {window_id::kContainer, window_id::kBackpack, window_id::kWeapon, window_id::kWeaponList})
        WindowsPort::Get().RefreshWindow(id);
}

// The pointer is dereferenced directly, so a session must exist before any handler here runs.
ClientSession& Session() { return *GetClientSession(); }

// A ride bought on another game server holds its reservation; a failed purchase gives it back.
void GiveBackReservation() {
    if (Session().reservedServerPort != 0) CreateCancelAnotherGSRsv();
}

}  // namespace

bool OnGameInfoPayRepair() {
    KQ_ShoppingResult repair;
    if (!Session().NotifyPayRepair(repair)) return false;
    Session().ReleasePendingReply();
    // A refused repair was still taken, hence true; no window changes because nothing was
    // repaired.
    if (repair._code != kSuccess) return true;
    WindowsPort::Get().PostJournalInfo(u"Repaired");
    // The backpack and character windows are refreshed just for section 5; the machine window and
    // the repair window follow every successful repair.
    if (repair._section == kRepairPaidFromPocket) {
        WindowsPort::Get().RefreshWindow(window_id::kBackpack);
        WindowsPort::Get().RefreshWindow(window_id::kCharacter);
    }
    WindowsPort::Get().RefreshWindow(window_id::kMachine);
    WindowsPort::Get().ResetWindow(window_id::kRepair);
    HudPort::Get().UpdateBodyDamageWarning();
    return true;
}

bool OnGameInfoUpdateDeposit() {
    KQ_RequestUpdateNumber deposit;
    if (!Session().NotifyUpdateDeposit(deposit)) return false;
    Session().ReleasePendingReply();
    if (deposit._code == kSuccess && (deposit._section == 4 || deposit._section == 5)) RefreshMoneyWindows();
    return true;
}

bool OnGameInfoCancelProductContainer() {
    KQ_ReserveContainer cancelled;
    if (!Session().NotifyCancelProductContainer(cancelled)) return false;
    Session().ReleasePendingReply();
    if (cancelled._code == kSuccess) RefreshProductionWindows();
    return true;
}

bool OnGameInfoBuyItem() {
    ClientSession& session = Session();
    KQ_ShoppingResult bought;
    // Without a record there is no item or section to go by, so the waiter is reset as a whole and
    // a reservation on another server is cancelled.
    if (!session.NotifyBuyItem(bought)) {
        session.GetResultWaiter()->ResetResult();
        GiveBackReservation();
        return false;
    }
    // Rides leave before the waiter is counted down and before the shop error box. Section 3
    // refreshes the money windows, section 4 does not; for both, a refusal ends the ride in the
    // windows first and FinishRideAfterReplies then runs whatever the code was.
    if (bought._section == kTransportSection || bought._section == kRescueSection) {
        if (bought._code != kSuccess) WindowsPort::Get().EndRefusedTransporterRide();
        FinishRideAfterReplies(bought._item_id);
        if (bought._section != kRescueSection) RefreshMoneyWindows();
        WindowsPort::Get().RefreshWindow(window_id::kRadar);
        return true;
    }
    // Counted before the code is checked, so a refused purchase also counts as an answer.
    session.GetResultWaiter()->CountDown();
    if (bought._code != kSuccess) {
        MessageBoxPort::Get().ShowMsgBuyItemError(window_id::kShopBuy);
        GiveBackReservation();
        return true;
    }
    RefreshMoneyWindows();
    // The registry lookup comes first, so the vehicle test is made just for templates the registry
    // has. A bought vehicle then goes through the same finishing step as a ride.
    if (session.Registry().GetItemTemplate(bought._item_template_id) &&
        kqItemTemplateUtil::Instance().IsVehicleTemplate(bought._item_template_id))
        FinishRideAfterReplies(bought._item_id);
    return true;
}

bool OnGameInfoSellItems() {
    ClientSession& session = Session();
    KQ_RequestSellItem sold;
    const bool taken = session.ReceiveSellItems(sold);
    ResultWaiter& waiter = *session.GetResultWaiter();
    // Three cases meet here. A refused sale that was taken shows the error and hides the sell
    // window; so does a missing record while the waiter holds a sale. A missing record while it
    // holds another kind just resets the waiter.
    if (!taken || sold._code != kSuccess) {
        if (taken || waiter.Kind() == kSellingResult) {
            MessageBoxPort::Get().ShowMsgSellItemError(window_id::kShopSell);
            WindowsPort::Get().HideWindow(window_id::kShopSell);
        }
        waiter.ResetResult();
        return taken;
    }
    RefreshMoneyWindows();
    RefreshItemWindows();
    WindowsPort::Get().RefreshWindow(window_id::kMachine);
    // The sell window lists the containers again for the shop the result holds.
    if (waiter.Kind() == kSellingResult) WindowsPort::Get().RebuildShopSellLists();
    WindowsPort::Get().UpdateWeightDisplay();
    WindowsPort::Get().CheckOverweight(0);
    return true;
}

bool OnGameInfoProductItem() {
    ClientSession& session = Session();
    KQ_RequestProductItem product;
    if (!session.NotifyProductItem(product)) return false;
    session.ReleasePendingReply();
    if (product._code == kSuccess || product._code == kProductionHeld) {
        SimpleItemInfo container;
        // If the session has no simple info for the container, the template id of a default
        // KQ_ItemIDPack stands in, so the progress window still opens.
        const std::uint32_t containerTemplate =
            session.GetSimpleInfo(product._product_container_id, container)
                ? static_cast<std::uint32_t>(container._item_template_id)
                : KQ_ItemIDPack()._templateID;
        session.GetItemWindowState()->OpenProgressWindow(
            {product._product_container_id, containerTemplate},
            {product._target_item_id, product._product_template_id}, product._color_index, product._section,
            product._code);
        if (IsImprovement(product._section)) WindowsPort::Get().HideWindow(window_id::kProduction216);
        session.GetItemWindowState()->Clear();
        RefreshItemWindows();
        WindowsPort::Get().RefreshWhenShown(window_id::kCharacter);
        RefreshProductionWindows();
        HudPort::Get().UpdateOverloadWarning();
        return true;
    }
    // Refused improvements get this extra step before the error message that all refused
    // productions show; the item window state is cleared on both outcomes.
    if (IsImprovement(product._section)) WindowsPort::Get().ImprovementRefused();
    MessageBoxPort::Get().ShowProductErrorMessage(product._section);
    session.GetItemWindowState()->Clear();
    return true;
}
