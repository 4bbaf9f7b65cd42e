/*
 * Handles the player's own side of starting a trade: asking a nearby player, answering a request
 * that came in, and showing the trade window. The functions share the session's SwapItemState,
 * whose phase tells how far the exchange is: 0 none, 1 asked, 3 open, 7 refused. A new request
 * passes the window gate, the player lookup and the distance test before the own packs and the
 * partner are noted and the start request is created. An answer first checks that the exchange
 * still belongs to the player it names.
 */
#include "client/gamewindow/TradeRequest.h"

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/CapacityChecks.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/WindowGates.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/session/SwapItemState.h"
#include "client/world/coords/WorldCoordinates.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::int32_t kTextWaitingForReply = 262;
constexpr std::int32_t kRefusesTrades = 15;
constexpr std::int32_t kRequesterSide = 1;
constexpr std::int32_t kTextNowTrading = 264;
constexpr std::int32_t kOpenPhase = 3, kRefusedPhase = 7;
constexpr std::uint32_t kAcceptButton = 213, kCancelButton = 214;

}  // namespace

void RequestTradeWithPlayer(std::int32_t partnerId) {
    GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    ClientSession& session = *GetClientSession();
    SwapItemState& swap = *session.GetSwapItemState();
    GameWindow* trade = registry.GetWindow(window_id::kTrade);
    if (!CanStartWindowAction()) {
        // The gate also refuses while the trade window is shown or an exchange runs, so asking
        // again during a trade ends here and does not overwrite the state of the running one.
        if (swap.IsTrading() && trade) {
            registry.ActivateWindow(trade);
            trade->Refresh();
        }
        return;
    }
    GameState& state = *GetGameState();
    const PlayerObject* partner = FindPlayer(state, partnerId, 1);
    if (!partner) return;
    // The partner's sphere has radius 0, which makes this a plain distance test against the reach:
    // a partner 40 away passes, one 60 away gets the notice.
    if (!SpheresOverlap(kTradeReach, GetOwnPlayerTransform(state).translation, partner->pose.translation,
                        0.0f)) {
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgTradePartnerTooFar);
        return;
    }
    if (trade) {
        trade->Reset();
        SetWindowTitle(window_id::kTrade, partner->name);
        trade->Refresh();
        trade->ShowEx(true, false, true);
        registry.ActivateWindow(trade);
        SetWindowMessageLine(
            window_id::kTrade,
            platform::WideFormatString(ResourceText(kTextWaitingForReply).c_str(), partner->name.c_str()));
    }
    SimpleItemInfo swapPack;
    KQ_ItemIDPack container;
    if (!session.GetWornSimpleItemInfo(KQC_PlayerUtility::kSwapPlace, swapPack) ||
        !FindTradeContainer(container))
        return;
    swap.ownSwapPack =
        KQ_ItemIDPack(swapPack._item_id, static_cast<std::uint32_t>(swapPack._item_template_id));
    swap.ownTradePack = container;
    swap.partner = partnerId;
    swap.tradeMode = kRequesterSide;
    // This refusal is settled locally from the partner's user type. No request is created, and the
    // exchange fields filled just above are dropped again.
    if (partner->userType == kRefusesTrades) {
        swap.Reset();
        swap.phase = 0;
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgTradeDeclinedA,
                                   {.name = partner->name, .context = static_cast<std::uint32_t>(partnerId)});
        return;
    }
    CreateRequestStartSwapItemTcb(partnerId, 1);
    swap.phase = 1;
}

void OpenTradeWindow() {
    GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    GameWindow* trade = registry.GetWindow(window_id::kTrade);
    if (!trade) return;
    trade->CenterOnScreen();
    trade->Refresh();
    if (CUiControl* cancel = trade->FindChild(kCancelButton)) cancel->SetEnabled(true);
    if (CUiControl* accept = trade->FindChild(kAcceptButton)) accept->SetEnabled(false);
    trade->ShowEx(true, false, true);
    registry.ActivateWindow(trade);
}

void AcceptTradeRequest(std::int32_t requesterId) {
    SwapItemState& swap = *GetClientSession()->GetSwapItemState();
    // A late or repeated answer changes nothing: an answer meant for player A cannot touch an
    // exchange that now runs with player B.
    if (!swap.IsTrading() || swap.phase == kRefusedPhase || swap.partner != requesterId) return;
    if (!FindPlayer(*GetGameState(), requesterId, 1)) {
        // The requester is gone, so no response is created and no window opens.
        swap.phase = 0;
        return;
    }
    swap.phase = kOpenPhase;
    swap.tradeMode = kRequesterSide;
    CreateRequestResponseStartSwapItemTcb();
    SetWindowMessageLine(window_id::kTrade, ResourceText(kTextNowTrading));
    OpenTradeWindow();
}

void DeclineTradeRequest(std::int32_t requesterId) {
    SwapItemState& swap = *GetClientSession()->GetSwapItemState();
    if (!swap.IsTrading() || swap.phase == kRefusedPhase || swap.partner != requesterId) return;
    // The partner's id is read from the exchange state, so the cancel request has to be created
    // before the Reset below.
    CreateRequestSwapCancelTcb(static_cast<std::uint32_t>(swap.partner));
    swap.Reset();
    swap.phase = 0;
}
