/*
 * Opens message boxes with string-table texts and handles the answers of the trade and mining
 * boxes. Operations end in Show, directly or through ShowText, which hands the text, callback and
 * context to ShowMessageBox. The trade callbacks work on the session's SwapItemState: its phase
 * decides whether an answer still counts, and its tradeMode decides which windows a closing notice
 * hides. Accepting a trade sets mode 1, which OnTradeEndedNotice later reads to find the windows
 * to hide.
 */
#include "client/itemwindows/MessageBoxCatalogue.h"

#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/itemwindows/TradeWindow.h"
#include "client/player/GamePlayers.h"
#include "client/render/sound/SoundEffectTable.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "platform/text/WideFormat.h"

namespace {

constexpr std::int32_t kTextContainerFull = 397;
constexpr std::int32_t kTextTradeRequest = 403;
constexpr std::int32_t kTextTradeDeclined = 404;
constexpr std::int32_t kTextTradeOutOfRange = 405;
constexpr std::int32_t kTextNowTrading = 264;
constexpr std::int32_t kAmountDialog = 282;
constexpr std::int32_t kQuestAmountDialog = 283;
constexpr std::int32_t kQuestTradeList = 272;

// Callers pass temporaries such as the result of TextWith, so the pointer handed on holds only
// until this call returns. Boxes without a callback leave the last two arguments out.
void Show(std::uint32_t flags, const std::u16string& text, MessageBoxCallback callback = nullptr,
          std::uint32_t context = 0) {
    ShowMessageBox(flags, nullptr, text.c_str(), callback, context, true, true);
}

void ShowText(std::uint32_t flags, std::int32_t textId) { Show(flags, ResourceText(textId)); }

// The text with its one wide-text placeholder filled.
std::u16string TextWith(std::int32_t textId, const std::u16string& value) {
    // The table text is the format and the value only an argument, so a percent sign in a player's
    // name is shown as written.
    return platform::WideFormatString(ResourceText(textId).c_str(), value.c_str());
}

void PlayRefusalSound() { GetSoundEffectTable().PlaySE(1, 38); }

// Dereferences without a check, so the callbacks that use it need a live client session.
SwapItemState& Swap() { return *GetClientSession()->GetSwapItemState(); }

}  // namespace

void MessageBoxCatalogue::ShowMsgContainerFull(std::int32_t containerKind, std::uint32_t context,
                                               MessageBoxCallback callback) {
    std::u16string kindName;
    // A kind without a name shows no box and plays no sound, and the callback never runs. Kind 5,
    // for example, fills text 397 with text 387, while kind 11 stops here.
    if (!GetContainerKindName(containerKind, kindName)) return;
    Show(box_kind::kRefusal, TextWith(kTextContainerFull, kindName), callback, context);
    PlayRefusalSound();
}

void MessageBoxCatalogue::ShowMsgContainerIsFull() { ShowText(box_kind::kNotice, 514); }
void MessageBoxCatalogue::ShowMsgCampSetupFailed() { ShowText(box_kind::kNotice, 497); }
void MessageBoxCatalogue::ShowMsgEmergencyRepairError() { ShowText(box_kind::kNotice, 499); }
void MessageBoxCatalogue::ShowMsgShuttleSuspended() { ShowText(box_kind::kNotice, 536); }

// The argument is ignored here and in the sell error below: the text is the same whatever the
// caller passes.
void MessageBoxCatalogue::ShowMsgBuyItemError(std::int32_t) { ShowText(box_kind::kNotice, 399); }
void MessageBoxCatalogue::ShowMsgSellItemError(std::uint32_t) { ShowText(box_kind::kNotice, 402); }

void MessageBoxCatalogue::ShowProductErrorMessage(std::int32_t section) {
    switch (section) {
        case 1:
        case 4:
            ShowText(box_kind::kNotice, 417);
            break;
        case 2:
            ShowText(box_kind::kNotice, 418);
            break;
        case 3:
            ShowText(box_kind::kNotice, 517);
            break;
        case 5:
            ShowText(box_kind::kNotice, 419);
            break;
        // The three improvement kinds of the machine windows travel as sections 8 to 10 and share
        // one text. Sections such as 6 and 7 reach the default and stay silent.
        case 8:
        case 9:
        case 10:
            ShowText(box_kind::kNotice, 504);
            break;
        default:
            break;
    }
}

void MessageBoxCatalogue::ShowConfirmTradeRequest(std::uint32_t requesterId,
                                                  const std::u16string& requesterName) {
    // The name goes into the trade window's title now because the answer callback receives only
    // the requester's id.
    if (auto* trade = GameWindowRegistry::GetInstance().Get<TradeWindow>(window_id::kTrade))
        trade->SetTitleText(requesterName);
    Show(box_kind::kQuestion, TextWith(kTextTradeRequest, requesterName), OnTradeRequestAnswer, requesterId);
}

void MessageBoxCatalogue::ShowMsgTradeDeclinedA(std::uint32_t context, const std::u16string& partnerName) {
    // Declined and out-of-range notices share one callback, so both end in the same cleanup; it
    // ignores the context given here.
    Show(box_kind::kNotice, TextWith(kTextTradeDeclined, partnerName), OnTradeEndedNotice, context);
}

void MessageBoxCatalogue::ShowMsgTradeOutOfRange() {
    Show(box_kind::kNotice, ResourceText(kTextTradeOutOfRange), OnTradeEndedNotice, 0);
}

void MessageBoxCatalogue::ShowMsgMiningSucceeded(const std::u16string& itemLines) {
    // The callback refreshes the container window, which may be open behind the box, once the
    // player accepts.
    Show(box_kind::kSuccess, TextWith(511, itemLines), OnMiningSucceededClosed, 0);
}

void MessageBoxCatalogue::ShowMsgMiningFailed() { ShowText(box_kind::kNotice, 515); }
void MessageBoxCatalogue::ShowMsgMineChangePlace() { ShowText(box_kind::kNotice, 512); }
void MessageBoxCatalogue::ShowMsgNoMineableResources() { ShowText(box_kind::kNotice, 513); }
void MessageBoxCatalogue::ShowMsgMinerDestroyed() { ShowText(box_kind::kNotice, 524); }
void MessageBoxCatalogue::ShowMsgMineItemError() { ShowText(box_kind::kNotice, 522); }

MessageBoxCatalogue& GetMessageBoxStatic() {
    static MessageBoxCatalogue catalogue;
    return catalogue;
}

// Several kinds share a name, so the text cannot be turned back into a kind. On false the caller's
// string is left untouched.
bool GetContainerKindName(std::int32_t kind, std::u16string& name) {
    std::int32_t textId = 0;
    switch (kind) {
        case 0:
        case 3:
            textId = 386;
            break;
        case 1:
        case 5:
        case 6:
        case 8:
            textId = 387;
            break;
        case 2:
        case 10:
            textId = 388;
            break;
        case 4:
            textId = 389;
            break;
        case 7:
            textId = 390;
            break;
        case 9:
            textId = 455;
            break;
        default:
            return false;
    }
    name = ResourceText(textId);
    return true;
}

void OnTradeRequestAnswer(std::int32_t button, std::uint32_t requesterId) {
    SwapItemState& swap = Swap();
    constexpr std::int32_t kRefusedPhase = 7;
    if (button != kBoxAccept) {
        // A refusal cancels only while the trade still belongs to the player who asked. An answer
        // to an old box must not end a trade with someone else, so the partner is compared with
        // the id the box carried.
        if (swap.IsTrading() && swap.phase != kRefusedPhase &&
            static_cast<std::uint32_t>(swap.partner) == requesterId) {
            // The partner is read before Reset, which may clear it.
            CreateRequestSwapCancelTcb(static_cast<std::uint32_t>(swap.partner));
            swap.Reset();
            swap.phase = 0;
        }
        return;
    }
    // An acceptance that comes after the trade has ended or reached phase 7 does nothing.
    if (!swap.IsTrading() || swap.phase == kRefusedPhase) return;
    // The confirmation for a player of the other side or with state bit 0 set comes with the
    // player-action window; without it the answer carries on here.
    if (!FindPlayer(*GetGameState(), static_cast<std::int32_t>(requesterId), 1)) {
        swap.phase = 0;
        return;
    }
    // Mode 1 marks a trade between players; without it the closing notice would leave the trade
    // window and its amount dialog open.
    swap.phase = 3;
    swap.tradeMode = 1;
    CreateRequestResponseStartSwapItemTcb();
    if (auto* trade = GameWindowRegistry::GetInstance().Get<TradeWindow>(window_id::kTrade)) {
        trade->SetMessageText(ResourceText(kTextNowTrading));
        trade->Refresh();
        trade->Show();
    }
}

void OnTradeEndedNotice(std::int32_t, std::uint32_t) {
    SwapItemState& swap = Swap();
    // Mode 1 hides the trade window and dialog 282, mode 2 window 272 and dialog 283. Any other
    // mode hides nothing, yet the phase still returns to 0.
    if (swap.tradeMode == 1) {
        HideWindow(window_id::kTrade);
        HideWindow(kAmountDialog);
    } else if (swap.tradeMode == 2) {
        HideWindow(kQuestTradeList);
        HideWindow(kQuestAmountDialog);
    }
    swap.phase = 0;
}

void OnMiningSucceededClosed(std::int32_t button, std::uint32_t) {
    if (button == kBoxAccept && IsWindowShown(window_id::kContainer)) RefreshWindow(window_id::kContainer);
}
