// The actions towards another player: asking to trade and handing items over. Towards a player of the
// other nation, or a flagged one, the confirmation window may come first.
#include "client/core/SupportTexts.h"
#include "client/gamewindow/AnsweringWindows.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/PlayerActionConfirmWindow.h"
#include "client/gamewindow/TradeRequest.h"
#include "client/gamewindow/WindowGates.h"
#include "client/hud/SlashCommands.h"
#include "client/hud/TargetSelection.h"
#include "client/npc/BackNpcData.h"
#include "client/npc/BackNpcService.h"
#include "client/playerdata/OwnPlayerData.h"
#include "client/protocol/PlayerRecords.h"
#include "client/session/ClientSession.h"
#include "client/session/SwapItemState.h"
#include "platform/text/WideFormat.h"

namespace {

// The player of the other nation or flagged, for whom the action is confirmed first.
bool AsksConfirmation(std::int32_t playerId) {
    const auto id = static_cast<std::uint32_t>(playerId);
    // Either condition is enough by itself, and the second is looked up only when the first is
    // false.
    return OwnPlayerData().IsOtherNationality(id) || OwnPlayerData().IsPlayerStateBit0(id);
}

}  // namespace

// Opens the trade list for a background NPC and settles within the same call whether the NPC
// trades. It answers 0 when the gate or the target fails and 1 otherwise, also when the NPC's data
// is missing or it declines.
std::int32_t RequestNpcTrade() {
    constexpr std::int32_t kTradeList = 272;
    constexpr std::int32_t kWaitingText = 262, kTradingText = 265;
    constexpr std::int32_t kAbsent = 1, kNoQuest = 2;
    KQ_ItemIDPack pack;
    if (!CanTradeWithNpc() || !TargetSelection::GetInstance().GetBackgroundNpc(pack)) return 0;
    const std::uint32_t npcId = pack._templateID;
    BackNpcData npc;
    if (!LookupBackNpcRecord(npcId, npc)) return 1;
    BackNpcTalkState talk;
    const std::int32_t answer = GetBackNpcTalkState(npcId, GetLocalHour(), talk);
    // Answers up to 1 end before any state is changed. A 2 still opens the window and is declined
    // below; higher answers go through the remaining tests.
    if (answer <= kAbsent) return 1;
    SwapItemState& swap = *GetClientSession()->GetSwapItemState();
    swap.tradeMode = 2;
    // Phase 1 goes with the waiting text and turns to 3 only when the NPC's routine starts.
    swap.phase = 1;
    GameWindowRegistry& registry = GameWindowRegistry::GetInstance();
    GameWindow* window = registry.GetWindow(kTradeList);
    if (!window) return 1;
    SetWindowMessageLine(kTradeList,
                         platform::WideFormatString(ResourceText(kWaitingText).c_str(), npc.name.c_str()));
    window->Reset();
    SetWindowTitle(kTradeList, npc.name);
    window->Refresh();
    // The typed lookup can give null; then the quest and NPC are not handed over, but the window
    // is still shown.
    if (auto* trade = registry.Find<NpcTradeWindow>(kTradeList)) trade->BeginNpcTrade(talk.quest, pack);
    window->ShowEx(true, true, true);
    const auto decline = [&](MessageBoxOp box) {
        GetMessageBoxStatic().Show(box,
                                   {.name = npc.name, .context = static_cast<std::uint32_t>(kTradeList)});
    };
    registry.ActivateWindow(window);
    // The first test that applies picks the box, so at most one appears. The routine is tried only
    // when none declines; if it fails, the waiting text and phase 1 stay.
    if (answer == kNoQuest) {
        decline(MessageBoxOp::ShowMsgTradeDeclined);
    } else if (IsOpposingNationality(OwnPlayerData().PlayerRecord().nationality, npc.nationality)) {
        decline(MessageBoxOp::ShowMsgTradeDeclinedD);
    } else if (!IsBackNpcQuestAvailable(talk.quest)) {
        decline(MessageBoxOp::ShowMsgTradeDeclinedC);
    } else if (TalkToBackNpcWithRoutine(npcId)) {
        swap.phase = 3;
        SetWindowMessageLine(kTradeList, ResourceText(kTradingText));
    }
    return 1;
}

std::int32_t TradeCommand::Execute(const CommandTokens&) {
    TargetSelection& selection = TargetSelection::GetInstance();
    // An NPC target is taken before the window gate below, because RequestNpcTrade has a gate of
    // its own. Its result is dropped.
    if (selection.IsBackgroundNpc()) {
        RequestNpcTrade();
        return 1;
    }
    if (!selection.IsPlayer()) return 1;
    std::int32_t playerId = -1;
    if (!CanStartWindowAction() || !selection.GetPlayerId(playerId)) return 0;
    // When the confirmation opens, the command ends with 0 and makes no request itself.
    if (AsksConfirmation(playerId) &&
        OpenPlayerActionConfirm(PlayerActionConfirmWindow::kTradeRequest, playerId))
        return 0;
    RequestTradeWithPlayer(playerId);
    return 1;
}

std::int32_t TransferCommand::Execute(const CommandTokens&) {
    std::int32_t playerId = -1;
    // A target that is not a player answers 0 here, whereas the trade command answers 1 for it.
    if (!CanStartWindowAction() || !TargetSelection::GetInstance().GetPlayerId(playerId)) return 0;
    if (AsksConfirmation(playerId) && OpenPlayerActionConfirm(PlayerActionConfirmWindow::kTransfer, playerId))
        return 0;
    OpenTransferWindow(playerId, 1);
    return 1;
}
