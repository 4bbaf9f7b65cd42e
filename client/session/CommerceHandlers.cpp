#include "client/session/CommerceHandlers.h"

#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/session/ClientSession.h"
#include "client/session/ItemHandlers.h"
#include "client/session/RequestTcbs.h"

namespace {

constexpr std::uint16_t kSuccess = 2;
constexpr std::uint16_t kProductionHeld = 12;
constexpr std::uint16_t kTransportSection = 3;
constexpr std::uint16_t kRescueSection = 4;

ClientSession& Session() { return *GetClientSession(); }

// A ride bought on another game server holds its reservation; a failed purchase gives it back.
void GiveBackReservation() {
    if (Session().reservedServerPort != 0) CreateCancelAnotherGSRsv();
}

// The reply counted by its request is in.
template <class Record, auto Receive>
bool Released() {
    Record record;
    if (!(Session().*Receive)(record)) return false;
    Session().ReleasePendingReply();
    return true;
}

}  // namespace

bool OnGameInfoPayRepair() { return Released<KQ_ShoppingResult, &ClientSession::NotifyPayRepair>(); }
bool OnGameInfoUpdateDeposit() {
    return Released<KQ_RequestUpdateNumber, &ClientSession::NotifyUpdateDeposit>();
}
bool OnGameInfoCancelProductContainer() {
    return Released<KQ_ReserveContainer, &ClientSession::NotifyCancelProductContainer>();
}

bool OnGameInfoBuyItem() {
    ClientSession& session = Session();
    KQ_ShoppingResult bought;
    if (!session.NotifyBuyItem(bought)) {
        session.GetResultWaiter()->ResetResult();
        GiveBackReservation();
        return false;
    }
    if (bought._section == kTransportSection || bought._section == kRescueSection) {
        FinishRideAfterReplies(bought._item_id);
        return true;
    }
    session.GetResultWaiter()->CountDown();
    if (bought._code != kSuccess) {
        GiveBackReservation();
        return true;
    }
    if (session.Registry().GetItemTemplate(bought._item_template_id) &&
        kqItemTemplateUtil::Instance().IsVehicleTemplate(bought._item_template_id))
        FinishRideAfterReplies(bought._item_id);
    return true;
}

bool OnGameInfoSellItems() {
    KQ_RequestSellItem sold;
    const bool taken = Session().ReceiveSellItems(sold);
    // The shop-sell window's lists are rebuilt from the waiting result once that window exists.
    if (!taken || sold._code != kSuccess) Session().GetResultWaiter()->ResetResult();
    return taken;
}

bool OnGameInfoProductItem() {
    ClientSession& session = Session();
    KQ_RequestProductItem product;
    if (!session.NotifyProductItem(product)) return false;
    session.ReleasePendingReply();
    session.GetItemWindowState()->Clear();
    return true;
}
