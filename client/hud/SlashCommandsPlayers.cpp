// The actions towards another player: asking to trade and handing items over. Towards a player of the
// other nation, or a flagged one, the confirmation window may come first.
#include "client/gamewindow/PlayerActionConfirmWindow.h"
#include "client/gamewindow/TradeRequest.h"
#include "client/gamewindow/WindowGates.h"
#include "client/hud/SlashCommands.h"
#include "client/hud/TargetSelection.h"
#include "client/playerdata/OwnPlayerData.h"

namespace {

// The player of the other nation or flagged, for whom the action is confirmed first.
bool AsksConfirmation(std::int32_t playerId) {
    const auto id = static_cast<std::uint32_t>(playerId);
    return OwnPlayerData().IsOtherNationality(id) || OwnPlayerData().IsPlayerStateBit0(id);
}

}  // namespace

std::int32_t TradeCommand::Execute(const CommandTokens&) {
    TargetSelection& selection = TargetSelection::GetInstance();
    if (!selection.IsPlayer()) return 1;
    std::int32_t playerId = -1;
    if (!CanStartWindowAction() || !selection.GetPlayerId(playerId)) return 0;
    if (AsksConfirmation(playerId) &&
        OpenPlayerActionConfirm(PlayerActionConfirmWindow::kTradeRequest, playerId))
        return 0;
    RequestTradeWithPlayer(playerId);
    return 1;
}

std::int32_t TransferCommand::Execute(const CommandTokens&) {
    std::int32_t playerId = -1;
    if (!CanStartWindowAction() || !TargetSelection::GetInstance().GetPlayerId(playerId)) return 0;
    if (AsksConfirmation(playerId) && OpenPlayerActionConfirm(PlayerActionConfirmWindow::kTransfer, playerId))
        return 0;
    OpenTransferWindow(playerId, 1);
    return 1;
}
