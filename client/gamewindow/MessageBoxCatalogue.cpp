/*
 * Opens the game's message boxes from a table and carries out the player's answers. Show takes a
 * row by its MessageBoxOp, picks and formats the text, and hands the box a callback with one
 * 32-bit context word. When a button is pressed, that callback uses the word to find its window,
 * player or fee again, because either may have gone in the meantime. An answer may open the next
 * box itself: a price that carried money cannot cover leads to the bank question, and that to the
 * money-short notice. The taxi answers work through hooks that SetTaxiCommand must have set, and
 * the trade answers share the session's swap state.
 */
#include "client/gamewindow/MessageBoxCatalogue.h"

#include <array>

#include "client/comms/CommunicationClient.h"
#include "client/comms/FriendStatus.h"
#include "client/core/GameState.h"
#include "client/core/GameWindowIds.h"
#include "client/core/LongLived.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/PlayerActionConfirmWindow.h"
#include "client/gamewindow/TradeRequest.h"
#include "client/npc/BackNpcService.h"
#include "client/npc/NpcTalkText.h"
#include "client/player/GamePlayers.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/CommsServerConnection.h"
#include "client/session/RequestTcbs.h"
#include "client/session/SwapItemState.h"
#include "platform/text/WideFormat.h"

namespace {

// The table is indexed by the number of the op, so a row's position in KQ_MESSAGE_BOXES must equal
// its MessageBoxOp value. A row inserted on one side alone would make later ops open the wrong
// boxes.
constexpr MessageBoxRow kRows[] = {
#define KQ_MESSAGE_BOX_ROW(name, textId, boxKind, text, answer, callback, context, flags) \
    {MessageBoxOp::name,  textId, boxKind, BoxText::text, BoxAnswer::answer, callback,    \
     BoxContext::context, flags},
    KQ_MESSAGE_BOXES(KQ_MESSAGE_BOX_ROW)
#undef KQ_MESSAGE_BOX_ROW
};

// The texts of the production boxes by facility kind; 0 opens no box.
struct FacilityTexts {
    // The rows below fill these fields by position, so a reordered field would silently exchange
    // texts.
    std::int32_t succeeded, failed, error, itemError, lineBusy;
};
// The index is the facility kind, 0 to 10. Kind 3 with BoxText::Succeeded gives text 520; kind 5
// with BoxText::LineBusy gives 0, so that box stays closed; kind 7 has a text for BoxText::Error
// alone.
constexpr std::array<FacilityTexts, 11> kFacilityTexts = {{
    {0, 0, 0, 0, 0},
    {409, 412, 420, 417, 415},
    {410, 413, 421, 418, 416},
    {520, 519, 518, 517, 516},
    {409, 412, 420, 417, 415},
    {411, 414, 422, 419, 0},
    {0, 0, 0, 0, 0},
    {0, 0, 523, 0, 0},
    {505, 503, 506, 504, 0},
    {505, 503, 506, 504, 0},
    {505, 503, 506, 504, 0},
}};

// These ids are compared with context words or passed to the window registry, so they must match
// the ids under which the windows are registered.
constexpr std::int32_t kTradeAmountWindow = 282;
constexpr std::int32_t kTradeListWindow = 272;
constexpr std::int32_t kTradeListAmountWindow = 283;
constexpr std::int32_t kRescueWindow = 275;
constexpr std::int32_t kTransportWindow = 276;
constexpr std::int32_t kTalkWindow = 289;
constexpr std::uint32_t kCommunityWindow = 250;
// The status that OnFriendAddedAnswer writes to both friend groups once the player accepts.
constexpr std::uint32_t kFriendMutual = 3;

// Shared by the three taxi answers. Each hook is tested before it is called, so an unset one makes
// its step do nothing.
TaxiFeeHooks g_taxi;

// A Fixed row ignores the kind and returns its own id. Any other row needs a kind from 0 to 10;
// outside that range the result is 0, which Show takes as no box. BoxText::Ready never gets here
// from Show, which uses the caller's text directly.
std::int32_t TextIdOf(const MessageBoxRow& row, std::int32_t facilityKind) {
    if (row.text == BoxText::Fixed) return row.textId;
    if (facilityKind < 0 || facilityKind >= static_cast<std::int32_t>(kFacilityTexts.size())) return 0;
    const FacilityTexts& texts = kFacilityTexts[static_cast<std::size_t>(facilityKind)];
    switch (row.text) {
        case BoxText::Succeeded:
            return texts.succeeded;
        case BoxText::Failed:
            return texts.failed;
        case BoxText::Error:
            return texts.error;
        case BoxText::ItemError:
            return texts.itemError;
        case BoxText::LineBusy:
            return texts.lineBusy;
        default:
            return 0;
    }
}

// The loaded text with its placeholders filled from the arguments, in the row's order (name, then number).
// A 64-bit number takes "%I64u" even where the stored text says "%d".
std::u16string FormatText(std::u16string format, const MessageBoxRow& row, const std::u16string& word,
                          std::uint64_t number) {
    // A text without a percent sign skips formatting, so arguments that the row supplies but the
    // text does not use are dropped.
    if (format.find(u'%') == std::u16string::npos) return format;
    const bool name = (row.flags & (box_flag::kName | box_flag::kKindWord)) != 0;
    if (row.flags & box_flag::kWide) {
        // Only the first "%d" is widened, so "%s: %d" becomes "%s: %I64u". Without this the
        // formatter would read a 64-bit argument as a 32-bit one, and a large amount would be
        // shown wrongly.
        const std::size_t at = format.find(u"%d");
        if (at != std::u16string::npos) format.replace(at, 2, u"%I64u");
        const auto count = static_cast<unsigned long long>(number);
        return name ? platform::WideFormatString(format.c_str(), word.c_str(), count)
                    : platform::WideFormatString(format.c_str(), count);
    }
    // The number is cut to its low 32 bits and read as signed, so 4294967295 is shown as -1. The
    // name is not passed in this form, so the text may hold a number placeholder but no "%s".
    if (row.flags & box_flag::kSigned)
        return platform::WideFormatString(format.c_str(), static_cast<std::int32_t>(number));
    // Without a number flag the name is the sole argument. With no flag at all the text is
    // returned as loaded, percent signs included.
    if (name) return platform::WideFormatString(format.c_str(), word.c_str());
    return format;
}

// The window is looked up anew at each call, since it can disappear while a box is open. Callers
// test the result for null before they use it, or have already found a window under the same id.
template <class T = GameWindow>
T* WindowOf(std::uint32_t windowId) {
    return GameWindowRegistry::GetInstance().Find<T>(static_cast<std::int32_t>(windowId));
}

// Accepts null, so an answer whose window has gone simply does nothing here.
void Activate(GameWindow* window) {
    if (window) GameWindowRegistry::GetInstance().ActivateWindow(window);
}

// The session and its swap state must exist, because both pointers are dereferenced without a
// test.
SwapItemState& Swap() { return *GetClientSession()->GetSwapItemState(); }

// Used for follow-up boxes whose answer depends on the route. The callback reaches the box only
// when the row's answer is BoxAnswer::Given, and the context only when its context is
// BoxContext::Given.
void Open(MessageBoxOp op, MessageBoxCallback callback, std::uint32_t context) {
    MessageBoxArgs args;
    args.callback = callback;
    args.context = context;
    GetMessageBoxStatic().Show(op, args);
}

// The paying questions: the window of the context, the bank question's and the money-short notice's
// answers.
struct PayRoute {
    // A context word has no room for the route, so each route needs its own bank answer function,
    // which passes the same PayRoute back to AnswerBank.
    MessageBoxCallback bankAnswer;
    MessageBoxCallback noMoneyClosed;
    // The rescue, transport, launch and re-entry windows come to the front before paying.
    bool activatesFirst;
};

// The context must be the id of a window that implements PayingWindow; the price and the payment
// state stay in that window, not in the box.
PayingWindow* PayingAt(std::uint32_t windowId) { return WindowOf<PayingWindow>(windowId); }

// True when the price was paid from carried money.
bool AnswerPrice(const PayRoute& route, std::int32_t button, std::uint32_t windowId) {
    // First step of a payment. Declining cancels it, enough carried money pays at once, and
    // otherwise the bank question takes over. A false result therefore covers a cancelled payment
    // as well as one that is still waiting for the bank answer.
    PayingWindow* window = PayingAt(windowId);
    if (!window) return false;
    if (button != kBoxAccept) {
        window->CancelPayment();
        return false;
    }
    if (route.activatesFirst) {
        // Not null here, because PayingAt has just found a window under the same id.
        WindowOf(windowId)->SetModal(true);
        Activate(WindowOf(windowId));
    }
    std::uint64_t carried = 0;
    // When the carried money cannot be read, the answer ends with nothing paid and no further box.
    if (!GetCarriedMoney(carried)) return false;
    // An exact amount is enough: with a price of 500, carrying 500 pays, while 499 leads to the
    // bank question. The two sources are never combined; the bank must then cover the whole 500.
    if (carried >= window->Price()) {
        window->PayFrom(PaySource::Carried);
        return true;
    }
    Open(MessageBoxOp::ShowConfirmUseBankDeposit, route.bankAnswer, windowId);
    // Puts the window into its waiting state while the question is open. The payment goes on in
    // AnswerBank when route.bankAnswer runs with the same window id.
    window->AwaitBankAnswer();
    return false;
}

// True when the price was paid from the bank.
bool AnswerBank(const PayRoute& route, std::int32_t button, std::uint32_t windowId) {
    // Second step, reached through the route's bankAnswer. The window and its price are read again
    // rather than carried over from AnswerPrice.
    PayingWindow* window = PayingAt(windowId);
    if (!window) return false;
    if (button != kBoxAccept) {
        window->CancelPayment();
        return false;
    }
    std::uint64_t bank = 0;
    if (!GetBankMoney(bank)) return false;
    if (bank < window->Price()) {
        // The payment is not cancelled yet; that is left to the notice's answer,
        // route.noMoneyClosed, which ends in CloseUnpaid.
        Open(MessageBoxOp::ShowMsgNotEnoughMoneyC, route.noMoneyClosed, windowId);
        return false;
    }
    // Tested just before paying, as the target may have vanished while the questions were open.
    // The player then gets a notice, the window is hidden and the bank is not charged.
    if (!window->TargetPresent()) {
        GetMessageBoxStatic().Show(MessageBoxOp::ShowMsgCampDestroyed);
        WindowOf(windowId)->ShowEx(false, false, true);
        return false;
    }
    window->PayFrom(PaySource::Bank);
    return true;
}

void CloseUnpaid(std::int32_t button, std::uint32_t windowId) {
    // Cancels on the accept button alone; any other button leaves the payment state as it is.
    if (button != kBoxAccept) return;
    if (PayingWindow* window = PayingAt(windowId)) window->CancelPayment();
}

// Two routes may share a money-short answer, since that one only cancels by window id: rescue with
// transport, launch with re-entry. The bank answers cannot be shared, because they have to know
// their route.
constexpr PayRoute kBuy{OnBuyBankAnswer, OnBuyNoMoneyClosed, false};
constexpr PayRoute kRescue{OnRescueBankAnswer, OnDestinationNoMoneyClosed, true};
constexpr PayRoute kTransport{OnTransportBankAnswer, OnDestinationNoMoneyClosed, true};
constexpr PayRoute kLaunch{OnLaunchBankAnswer, OnShuttleNoMoneyClosed, true};
constexpr PayRoute kReentry{OnReentryBankAnswer, OnShuttleNoMoneyClosed, true};
constexpr PayRoute kRepair{OnRepairBankAnswer, OnRepairNoMoneyClosed, false};

// The window's question answered: accept sends, decline re-enables; either way the window comes back.
ConfirmingWindow* ConfirmingAt(std::uint32_t windowId) { return WindowOf<ConfirmingWindow>(windowId); }

// The team boxes' closing: controls back, optionally hidden, and the window activated.
void ReenableTeamWindow(std::uint32_t windowId, bool hide) {
    // Enables the controls before the window is hidden or brought forward, so a hidden window is
    // ready for use when it is next shown.
    ConfirmingWindow* window = ConfirmingAt(windowId);
    if (!window) return;
    window->EnableControls();
    if (hide) WindowOf(windowId)->ShowEx(false, false, true);
    Activate(WindowOf(windowId));
}

// Accepting sends the request and leaves the controls alone; they come back when the box reporting
// the result is closed, through ReenableTeamWindow. Declining has no such later box, so it enables
// them here.
void AnswerTeamQuestion(std::int32_t button, std::uint32_t windowId) {
    ConfirmingWindow* window = ConfirmingAt(windowId);
    if (!window) return;
    if (button == kBoxAccept) {
        window->Confirm();
        return;
    }
    ReenableTeamWindow(windowId, false);
}

// The closings of a declined NPC trade: the kind of the NPC's message, and what they need and do.
struct NpcDecline {
    std::int32_t messageKind;
    // An NPC id of -1 ends the closing.
    bool needsNpc;
    // No talk window ends the closing.
    bool needsTalkWindow;
    bool activatesTalkWindow;
    // The item and weapon windows follow the ended trade.
    bool refreshesItemWindows;
};
// Three closings of one procedure. kDeclinedD, for example, asks for message kind 4, ends early on
// an NPC id of -1, carries on without a talk window, brings that window to the front if it exists,
// and leaves the item windows alone.
constexpr NpcDecline kDeclined{2, true, true, false, true};
constexpr NpcDecline kDeclinedC{3, false, false, true, false};
constexpr NpcDecline kDeclinedD{4, true, false, true, false};

// Closes the trade window and gives the NPC's answer to the talk window; false when it ended early.
bool CloseDeclinedNpcTrade(const NpcDecline& decline, std::uint32_t windowId) {
    // Both pointers come from the same id: window gives the general window calls, trade the NPC's
    // data. Testing trade covers both.
    GameWindow* window = WindowOf(windowId);
    auto* trade = WindowOf<NpcTradeWindow>(windowId);
    if (!trade) return false;
    // Read before the reset empties the window.
    const std::int32_t target = trade->TargetNpcId();
    const auto npcId = static_cast<std::uint32_t>(target);
    const std::u16string partner = trade->PartnerName();
    window->ShowEx(false, false, true);
    window->Reset();
    // The trade window is already hidden and reset at this point, so an early end skips only the
    // NPC's reply. The back NPC is reset on this path too, as on each later one.
    if (decline.needsNpc && target == -1) {
        ResetBackNpcObject(npcId);
        return false;
    }
    std::u16string said;
    GetBackNpcMessageText(npcId, GetLocalHour(), decline.messageKind, said);
    GameWindow* talk = GameWindowRegistry::GetInstance().GetWindow(kTalkWindow);
    if (decline.needsTalkWindow && !talk) {
        ResetBackNpcObject(npcId);
        return false;
    }
    // Posted even when there is no talk window, provided the closing does not require one. A
    // partner "Ann" who says "No." gives the line "[Ann] No.".
    PostLogMessage(platform::WideFormatString(u"[%s] %s", partner.c_str(), said.c_str()));
    if (talk) {
        // Refreshed before it is shown, so the window does not appear with its former contents.
        talk->Refresh();
        talk->ShowEx(true, true, false);
        if (decline.activatesTalkWindow) Activate(talk);
    }
    ResetBackNpcObject(npcId);
    return true;
}

// The trade ends on every path: a closing that ended early leaves the windows as they are.
void AnswerNpcTradeDeclined(const NpcDecline& decline, std::int32_t button, std::uint32_t windowId) {
    // The accept test comes first, so the trade window is closed only on that button. With another
    // button nothing is closed, yet the swap state below is still cleared.
    const bool closed = button == kBoxAccept && CloseDeclinedNpcTrade(decline, windowId);
    // For kDeclined the item windows are refreshed after a complete closing and also after any
    // button other than accept. Only an accepted closing that ended early skips this.
    if (decline.refreshesItemWindows && (closed || button != kBoxAccept)) {
        for (std::int32_t id :
             {window_id::kContainer, window_id::kBackpack, window_id::kWeapon, window_id::kWeaponList})
            RefreshWindow(id);
    }
    SwapItemState& swap = Swap();
    // Cleared last, whatever the closing returned, so that no later step takes the trade for a
    // running one.
    swap.tradeMode = 0;
    swap.phase = 0;
}

void RemovePendingFriendName(std::uint32_t playerId) {
    // The community window is activated whether or not a name was removed.
    if (auto* pending = WindowOf<PendingNamesWindow>(kCommunityWindow)) pending->RemovePendingName(playerId);
    Activate(WindowOf(kCommunityWindow));
}

void ReleaseProductionContainer() {
    std::vector<std::uint64_t> ids;
    // The list can be read successfully and still be empty; the second test protects front(),
    // which needs at least one element. Only the first id is cancelled.
    if (!GetClientSession()->GetWornSlot7ItemIds(ids) || ids.empty()) return;
    CreateRequestCancelProductContainerTcb(ids.front());
}

MessageBoxAnswer AnswerOf(const MessageBoxRow& row, const MessageBoxArgs& args) {
    // A row whose answer is neither Given nor Fixed keeps the null callback, and MessageBoxAnswer
    // then ignores the button.
    MessageBoxCallback callback = nullptr;
    if (row.answer == BoxAnswer::Given) callback = args.callback;
    if (row.answer == BoxAnswer::Fixed) callback = row.callback;
    std::uint32_t context = 0;
    if (row.context == BoxContext::Given) context = args.context;
    // Keeps the low 32 bits, which is enough for the player ids that the wrappers below pass in
    // number. This is how one argument can both fill the text and identify the player in the
    // answer.
    if (row.context == BoxContext::Number) context = static_cast<std::uint32_t>(args.number);
    return {callback, context};
}

}  // namespace

// The op is used as the index without a range check, so it must belong to a row of the table.
const MessageBoxRow& MessageBoxRowOf(MessageBoxOp op) { return kRows[static_cast<std::size_t>(op)]; }

// The tests that can refuse a box come before any effect. An unknown container kind, a missing
// required name or a text id of 0 thus leaves the trade title, the journal and the sound
// untouched.
void MessageBoxCatalogue::Show(MessageBoxOp op, const MessageBoxArgs& args) {
    const MessageBoxRow& row = MessageBoxRowOf(op);
    std::u16string word = args.name;
    // The container's name replaces the caller's name in the text only; args.name keeps its value
    // for the name test and the trade title below.
    if ((row.flags & box_flag::kKindWord) && !GetContainerKindName(args.kind, word)) return;
    if ((row.flags & box_flag::kNameRequired) && args.name.empty()) return;
    std::u16string text;
    if (row.text == BoxText::Ready) {
        // The caller's finished text is used as it stands and never goes through the formatter, so
        // a percent sign in it stays a percent sign.
        text = args.name;
    } else {
        const std::int32_t textId = TextIdOf(row, args.kind);
        if (textId == 0) return;
        text = FormatText(ResourceText(textId), row, word, args.number);
    }
    if (row.flags & box_flag::kTradeTitle) {
        SetWindowTitle(window_id::kTrade, args.name);
    }
    if (row.flags & box_flag::kJournal) PostJournalInfo(text);

    const char16_t* caption = (row.flags & box_flag::kPartyCaption) ? u"PartyChat" : nullptr;
    // The last two flags are exceptions: a row with neither opens its box centred and modal.
    ShowMessageBox(row.boxKind, caption, text.c_str(), AnswerOf(row, args),
                   !(row.flags & box_flag::kNotCentred), !(row.flags & box_flag::kNotModal));
    if (row.flags & box_flag::kSound) PlayRefusalSound();
}

// Like the wrappers below, this names only the arguments its row uses; the other members of
// MessageBoxArgs keep their defaults.
void MessageBoxCatalogue::ShowMsgContainerFull(std::int32_t containerKind, std::uint32_t context,
                                               MessageBoxCallback callback) {
    Show(MessageBoxOp::ShowMsgContainerFull,
         {.kind = containerKind, .context = context, .callback = callback});
}
void MessageBoxCatalogue::ShowMsgContainerIsFull() { Show(MessageBoxOp::ShowMsgContainerIsFull); }
void MessageBoxCatalogue::ShowMsgCampSetupFailed() { Show(MessageBoxOp::ShowMsgCampSetupFailed); }
void MessageBoxCatalogue::ShowMsgEmergencyRepairError() { Show(MessageBoxOp::ShowMsgEmergencyRepairError); }
void MessageBoxCatalogue::ShowMsgShuttleSuspended() { Show(MessageBoxOp::ShowMsgShuttleSuspended); }
void MessageBoxCatalogue::ShowMsgBuyItemError(std::int32_t windowId) {
    Show(MessageBoxOp::ShowMsgBuyItemError, {.context = static_cast<std::uint32_t>(windowId)});
}
void MessageBoxCatalogue::ShowMsgSellItemError(std::uint32_t context) {
    Show(MessageBoxOp::ShowMsgSellItemError, {.context = context});
}
void MessageBoxCatalogue::ShowProductErrorMessage(std::int32_t facilityKind) {
    Show(MessageBoxOp::ShowMsgProductionItemError, {.kind = facilityKind});
}
// The requester's id travels as the number rather than the context. The row must select
// BoxContext::Number for it to reach OnTradeRequestAnswer.
void MessageBoxCatalogue::ShowConfirmTradeRequest(std::uint32_t requesterId,
                                                  const std::u16string& requesterName) {
    Show(MessageBoxOp::ShowConfirmTradeRequest, {.name = requesterName, .number = requesterId});
}
void MessageBoxCatalogue::ShowMsgTradeDeclined(const std::u16string& partnerName, std::uint32_t context) {
    Show(MessageBoxOp::ShowMsgTradeDeclined, {.name = partnerName, .context = context});
}

void MessageBoxCatalogue::ShowConfirmAddedToFriendList(const std::u16string& adderName,
                                                       std::uint32_t playerId) {
    Show(MessageBoxOp::ShowConfirmAddedToFriendList, {.name = adderName, .number = playerId});
}
void MessageBoxCatalogue::ShowMsgRemovedFromFriendList(const std::u16string& removerName,
                                                       std::uint32_t playerId) {
    Show(MessageBoxOp::ShowMsgRemovedFromFriendList, {.name = removerName, .number = playerId});
}
void MessageBoxCatalogue::ShowMsgFriendRequestRefused(const std::u16string& name, std::uint32_t playerId) {
    Show(MessageBoxOp::ShowMsgFriendRequestRefused, {.name = name, .number = playerId});
}
// The whole text travels in the name argument, so the row has to take its text from there.
void MessageBoxCatalogue::ShowPlainMessageBox(const std::u16string& text) {
    Show(MessageBoxOp::ShowMsgNotice, {.name = text});
}
void MessageBoxCatalogue::ShowConfirmFriendDelete(const std::u16string& name, std::uint32_t playerId) {
    Show(MessageBoxOp::ShowConfirmFriendDelete, {.name = name, .number = playerId});
}
void MessageBoxCatalogue::ShowMsgFriendDeletePending(const std::u16string& name, std::int32_t windowId) {
    Show(MessageBoxOp::ShowMsgFriendDeletePending,
         {.name = name, .context = static_cast<std::uint32_t>(windowId)});
}

void MessageBoxCatalogue::ShowMsgTradeDeclinedA(std::uint32_t context, const std::u16string& partnerName) {
    Show(MessageBoxOp::ShowMsgTradeDeclinedA, {.name = partnerName, .context = context});
}
void MessageBoxCatalogue::ShowMsgTradeOutOfRange() { Show(MessageBoxOp::ShowMsgTradeOutOfRange); }
void MessageBoxCatalogue::ShowMsgMiningSucceeded(const std::u16string& itemLines) {
    Show(MessageBoxOp::ShowMsgMiningSucceeded, {.name = itemLines});
}
void MessageBoxCatalogue::ShowMsgMiningFailed() { Show(MessageBoxOp::ShowMsgMiningFailed); }
void MessageBoxCatalogue::ShowMsgMineChangePlace() { Show(MessageBoxOp::ShowMsgMineChangePlace); }
void MessageBoxCatalogue::ShowMsgNoMineableResources() { Show(MessageBoxOp::ShowMsgNoMineableResources); }
void MessageBoxCatalogue::ShowMsgMinerDestroyed() { Show(MessageBoxOp::ShowMsgMinerDestroyed); }
void MessageBoxCatalogue::ShowMsgMineItemError() { Show(MessageBoxOp::ShowMsgMineItemError); }
void MessageBoxCatalogue::ShowMsgMineError() { Show(MessageBoxOp::ShowMsgMineError); }

// The slot is a function-local static, initialised at the first call, so callers do not depend on
// the start-up order of other source files.
MessageBoxCatalogue& GetMessageBoxStatic() {
    static LongLivedSlot<MessageBoxCatalogue> catalogue;
    return catalogue.Get();
}

bool GetContainerKindName(std::int32_t kind, std::u16string& name) {
    // Kinds 0 to 10: backpack, container, bank, backpack, hangar, container, container, ware house,
    // container, trade container, bank.
    constexpr std::array<std::int32_t, 11> kTexts = {386, 387, 388, 386, 389, 387, 387, 390, 387, 455, 388};
    // An unknown kind returns false and leaves name unchanged. Kind 7 loads text 390, while kind
    // 11 is refused and Show then opens no box.
    if (kind < 0 || kind >= static_cast<std::int32_t>(kTexts.size())) return false;
    name = ResourceText(kTexts[static_cast<std::size_t>(kind)]);
    return true;
}

// Stores a copy of the hooks and replaces the previous set. A taxi box already open uses the new
// set, since g_taxi is read when the button is pressed.
void SetTaxiCommand(const TaxiFeeHooks& command) { g_taxi = command; }

void OnNoticeFocusWindow(std::int32_t button, std::uint32_t windowId) {
    if (button == kBoxAccept) Activate(WindowOf(windowId));
}
void OnNoticeFocusControl(std::int32_t button, std::uint32_t windowId) {
    OnNoticeFocusWindow(button, windowId);
}
void OnNoticeActivateWindow(std::int32_t button, std::uint32_t windowId) {
    OnNoticeFocusWindow(button, windowId);
}
void OnTeamInviteLimitClosed(std::int32_t button, std::uint32_t windowId) {
    OnNoticeFocusWindow(button, windowId);
}
// Activates the window on any button, unlike the notices above, which need the accept button.
void OnTeamMembershipNoticeClosed(std::int32_t, std::uint32_t windowId) { Activate(WindowOf(windowId)); }
void OnBankNoMoneyClosed(std::int32_t button, std::uint32_t windowId) {
    OnNoticeFocusWindow(button, windowId);
}

void OnBuyAnswer(std::int32_t button, std::uint32_t windowId) { AnswerPrice(kBuy, button, windowId); }
void OnBuyBankAnswer(std::int32_t button, std::uint32_t windowId) {
    // Only the shop's buy window may be paid through this answer; another context is ignored
    // before any money is read.
    if (windowId != static_cast<std::uint32_t>(window_id::kShopBuy)) return;
    AnswerBank(kBuy, button, windowId);
    // AnswerBank has already cancelled the payment here, so the window comes to the front with its
    // payment state settled.
    if (button != kBoxAccept) Activate(WindowOf(windowId));
}
void OnBuyNoMoneyClosed(std::int32_t button, std::uint32_t windowId) {
    if (windowId != static_cast<std::uint32_t>(window_id::kShopBuy)) return;
    // Cancel first, then activate: both happen on the accept button, and another button does
    // neither.
    CloseUnpaid(button, windowId);
    if (button == kBoxAccept) Activate(WindowOf(windowId));
}
void OnRescueFeeAnswer(std::int32_t button, std::uint32_t windowId) {
    AnswerPrice(kRescue, button, windowId);
}
void OnRescueBankAnswer(std::int32_t button, std::uint32_t windowId) {
    AnswerBank(kRescue, button, windowId);
}
void OnTransportFeeAnswer(std::int32_t button, std::uint32_t windowId) {
    AnswerPrice(kTransport, button, windowId);
}
void OnTransportBankAnswer(std::int32_t button, std::uint32_t windowId) {
    AnswerBank(kTransport, button, windowId);
}
void OnDestinationNoMoneyClosed(std::int32_t button, std::uint32_t windowId) {
    // The rescue and transport routes share this answer, so both ids are let through and any other
    // context is ignored.
    if (windowId == kRescueWindow || windowId == kTransportWindow) CloseUnpaid(button, windowId);
}
void OnLaunchFeeAnswer(std::int32_t button, std::uint32_t windowId) {
    AnswerPrice(kLaunch, button, windowId);
}
void OnLaunchBankAnswer(std::int32_t button, std::uint32_t windowId) {
    AnswerBank(kLaunch, button, windowId);
}
void OnReentryFeeAnswer(std::int32_t button, std::uint32_t windowId) {
    AnswerPrice(kReentry, button, windowId);
}
void OnReentryBankAnswer(std::int32_t button, std::uint32_t windowId) {
    AnswerBank(kReentry, button, windowId);
}
void OnShuttleNoMoneyClosed(std::int32_t button, std::uint32_t windowId) { CloseUnpaid(button, windowId); }
void OnRepairFeeAnswer(std::int32_t button, std::uint32_t windowId) {
    // Activated only when carried money has paid. On false the bank question may just have opened,
    // and the window is not brought forward then.
    if (AnswerPrice(kRepair, button, windowId)) Activate(WindowOf(windowId));
}
void OnRepairBankAnswer(std::int32_t button, std::uint32_t windowId) {
    if (AnswerBank(kRepair, button, windowId)) Activate(WindowOf(windowId));
}
void OnRepairNoMoneyClosed(std::int32_t button, std::uint32_t windowId) { CloseUnpaid(button, windowId); }

// The context is the fee itself and not a window id, so the amount has to be handed on from box to
// box.
void OnTaxiFeeAnswer(std::int32_t button, std::uint32_t fee) {
    if (button != kBoxAccept) {
        if (g_taxi.cancel) g_taxi.cancel();
        return;
    }
    std::uint64_t carried = 0;
    if (!GetCarriedMoney(carried)) return;
    const auto asked = static_cast<std::int32_t>(fee);
    // The fee is compared as a signed number. With a fee of 300, carrying 300 pays and 299 asks
    // for the bank. With no carried money the bank question opens whatever the fee.
    if (carried > 0 && static_cast<std::int64_t>(carried) >= asked) {
        if (g_taxi.request) g_taxi.request(asked, PaySource::Carried);
        return;
    }
    // Passes the fee in its original 32-bit form, so OnTaxiBankAnswer converts it to the same
    // amount.
    Open(MessageBoxOp::ShowConfirmUseBankDeposit, OnTaxiBankAnswer, fee);
}
void OnTaxiBankAnswer(std::int32_t button, std::uint32_t fee) {
    if (button != kBoxAccept) {
        if (g_taxi.cancel) g_taxi.cancel();
        return;
    }
    std::uint64_t bank = 0;
    if (!GetBankMoney(bank)) return;
    const auto asked = static_cast<std::int32_t>(fee);
    if (bank > 0 && static_cast<std::int64_t>(bank) >= asked) {
        if (g_taxi.request) g_taxi.request(asked, PaySource::Bank);
        return;
    }
    Open(MessageBoxOp::ShowMsgNotEnoughMoneyC, OnTaxiNoMoneyClosed, fee);
}
// The call is unpaid: it ends as a declined one does.
void OnTaxiNoMoneyClosed(std::int32_t, std::uint32_t) {
    if (g_taxi.cancel) g_taxi.cancel();
}

// Accepting leaves the controls as they are; only declining enables them here.
void OnSellAnswer(std::int32_t button, std::uint32_t windowId) {
    ConfirmingWindow* window = ConfirmingAt(windowId);
    if (!window) return;
    if (button == kBoxAccept)
        window->Confirm();
    else
        window->EnableControls();
}

void OnTradeRequestAnswer(std::int32_t button, std::uint32_t requesterId) {
    const auto requester = static_cast<std::int32_t>(requesterId);
    if (button != kBoxAccept) return DeclineTradeRequest(requester);
    // A requester of the other nation, or one flagged, is confirmed first; the confirmation's OK accepts.
    const KQC_PlayerUtility& players = *GetClientSession();
    // The confirmation is tried only if one of the two player tests holds. Once it is open, this
    // answer neither accepts nor declines the request.
    if ((players.IsOtherNationality(requesterId) || players.IsPlayerStateBit0(requesterId)) &&
        OpenPlayerActionConfirm(PlayerActionConfirmWindow::kTradeAnswer, requester))
        return;
    AcceptTradeRequest(requester);
}

// The mode decides which pair of windows is hidden: 1 the trade window and its amount window, 2
// the list window and its amount window. Any other mode hides nothing. The phase returns to 0 in
// each case, while tradeMode keeps its value.
void OnTradeEndedNotice(std::int32_t, std::uint32_t) {
    SwapItemState& swap = Swap();
    if (swap.tradeMode == 1) {
        HideWindow(window_id::kTrade);
        HideWindow(kTradeAmountWindow);
    } else if (swap.tradeMode == 2) {
        HideWindow(kTradeListWindow);
        HideWindow(kTradeListAmountWindow);
    }
    swap.phase = 0;
}

void OnNpcTradeDeclined(std::int32_t button, std::uint32_t windowId) {
    AnswerNpcTradeDeclined(kDeclined, button, windowId);
}
void OnNpcTradeDeclinedC(std::int32_t button, std::uint32_t windowId) {
    AnswerNpcTradeDeclined(kDeclinedC, button, windowId);
}
void OnNpcTradeDeclinedD(std::int32_t button, std::uint32_t windowId) {
    AnswerNpcTradeDeclined(kDeclinedD, button, windowId);
}

void OnProductionResultClosed(std::int32_t button, std::uint32_t) {
    if (button == kBoxAccept) ReleaseProductionContainer();
}
// The record word is passed on but not used; the container to release comes from the session.
void OnProductionFailedClosed(std::int32_t button, std::uint32_t recordWord) {
    OnProductionResultClosed(button, recordWord);
}

void OnMiningSucceededClosed(std::int32_t button, std::uint32_t) {
    if (button == kBoxAccept) RefreshWindowIfShown(window_id::kContainer);
}

void OnTeamCreateAnswer(std::int32_t button, std::uint32_t windowId) { AnswerTeamQuestion(button, windowId); }
void OnTeamCreatedClosed(std::int32_t button, std::uint32_t windowId) {
    if (button == kBoxAccept) ReenableTeamWindow(windowId, true);
}
// The window stays open with its controls enabled, whereas the created and create-failed notices
// hide it.
void OnTeamNameInvalidClosed(std::int32_t button, std::uint32_t windowId) {
    if (button == kBoxAccept) ReenableTeamWindow(windowId, false);
}
void OnTeamCreateFailedClosed(std::int32_t button, std::uint32_t windowId) {
    if (button == kBoxAccept) ReenableTeamWindow(windowId, true);
}
void OnTeamDisbandAnswer(std::int32_t button, std::uint32_t windowId) {
    AnswerTeamQuestion(button, windowId);
}
void OnTeamDisbandedClosed(std::int32_t button, std::uint32_t windowId) {
    if (button == kBoxAccept) ReenableTeamWindow(windowId, true);
}
// A failed disbanding keeps the window open, while a successful one hides it.
void OnTeamDisbandFailedClosed(std::int32_t button, std::uint32_t windowId) {
    if (button == kBoxAccept) ReenableTeamWindow(windowId, false);
}
void OnTeamLeaveAnswer(std::int32_t button, std::uint32_t windowId) {
    if (button == kBoxAccept) {
        if (ConfirmingWindow* window = ConfirmingAt(windowId)) window->Confirm();
        return;
    }
    // Declining only brings the window forward; unlike AnswerTeamQuestion it does not touch the
    // controls.
    Activate(WindowOf(windowId));
}
// The context is the member's id, not a window id, so it must not be passed to WindowOf.
void OnTeamExpelAnswer(std::int32_t button, std::uint32_t memberId) {
    if (button == kBoxAccept) GetCommsServerConnection().RequestDismissTeamMember(memberId);
}
void OnEmptyAnswer(std::int32_t, std::uint32_t) {}

void OnFriendAddedAnswer(std::int32_t button, std::uint32_t playerId) {
    MemberEntry entry;
    // The entry is looked up when the player answers, so if it has gone by then neither an
    // acceptance nor a refusal is sent.
    if (!FindFriendEntry(playerId, entry)) return;
    CommunicationClient& comms = GetCommunicationClient();
    if (button != kBoxAccept) {
        comms.SendFriendRefuse(entry);
        return;
    }
    comms.SendFriendAccept(entry);
    // The second group is changed only if the first change succeeded, so a player not updated in
    // group 0 is not marked in group 1 either.
    if (SetFriendStatusInGroup0(playerId, kFriendMutual)) SetFriendStatusInGroup1(playerId, kFriendMutual);
}
void OnFriendRemovedClosed(std::int32_t button, std::uint32_t playerId) {
    MemberEntry entry;
    if (button == kBoxAccept && FindFriendEntry(playerId, entry)) RequestFriendRemoval(entry);
}
void OnFriendRefusedClosed(std::int32_t button, std::uint32_t playerId) {
    OnFriendRemovedClosed(button, playerId);
}
void OnFriendDeleteAnswer(std::int32_t button, std::uint32_t playerId) {
    MemberEntry entry;
    if (!FindFriendEntry(playerId, entry)) return;
    if (button == kBoxAccept) RequestFriendRemoval(entry);
    // Once the entry is found, the pending name is removed on either button; only the removal
    // request depends on accepting.
    RemovePendingFriendName(playerId);
}
