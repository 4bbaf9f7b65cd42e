/*
 * Holds back an action towards another player until the confirmation is accepted, and opens the
 * transfer window. OpenPlayerActionConfirm stores mode and target in the window and answers 1, at
 * which the caller stops; OnOk later takes the stored action up again, while OnCancel declines
 * only a received trade request. A confirmed transfer passes through OpenTransferWindow twice:
 * first to ask, then from OnOk with the ask flag 0.
 */
#include "client/gamewindow/PlayerActionConfirmWindow.h"

#include "client/core/OptionSettings.h"
#include "client/gamewindow/TradeRequest.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/gamewindow/WindowGates.h"
#include "client/gamewindow/WindowTasks.h"
#include "client/playerdata/OwnPlayerData.h"

namespace {

constexpr std::int32_t kTransferWindow = 273;

void ShowModal(GameWindow& window) {
    window.SetModal(true);
    GameWindowRegistry::GetInstance().ActivateWindow(&window);
}

}  // namespace

void PlayerActionConfirmWindow::OnOk() {
    Hide();
    switch (mode_) {
        case kTradeRequest:
            RequestTradeWithPlayer(target_);
            break;
        case kTradeAnswer:
            AcceptTradeRequest(target_);
            break;
        case kTransfer:
            // The 0 skips the question; with 1 the accepted transfer could open this confirmation
            // again instead of the transfer window.
            OpenTransferWindow(target_, 0);
            break;
        // The lock-on modes 4 and 5 end here, with nothing left to do after the hiding.
        default:
            break;
    }
}

void PlayerActionConfirmWindow::OnCancel() {
    Hide();
    if (mode_ == kTradeAnswer) DeclineTradeRequest(target_);
}

void PlayerActionConfirmWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand && senderId == kOkButton) OnOk();
    if (code == ui_notify::kCommand && senderId == kCancelButton) OnCancel();
    if (code == ui_notify::kShown && cancelButton_)
        cancelButton_->SetVisible(mode_ >= kTradeRequest && mode_ <= kTransfer);
    GameWindow::OnNotify(senderId, code, argument);
}

void PlayerActionConfirmWindow::OnAttached() {
    cancelButton_ = BindIfPresent<CUiControl>(kCancelButton);
    if (cancelButton_) cancelButton_->SetVisible(false);
}

std::int32_t OpenPlayerActionConfirm(std::int32_t mode, std::int32_t playerId) {
    const OptionSettings* options = GetOptionSettings();
    auto* window = GameWindowRegistry::GetInstance().Find<PlayerActionConfirmWindow>(
        PlayerActionConfirmWindow::kWindowId);
    if (!options || options->showCrimeWarning == 0 || !window) return 0;
    // The first action stays while the window is shown or about to be.
    if (IsWindowShowPending(PlayerActionConfirmWindow::kWindowId)) return 0;
    if (window->IsShown()) {
        ShowModal(*window);
        return 0;
    }
    // Set only once the window is neither shown nor pending, so a second request cannot replace
    // the target the player is being asked about.
    window->SetAction(mode, playerId);
    // Shown on the next frame with its sound; outside the game scene, where the windows' task is missing,
    // at once, so that the action never goes on unconfirmed.
    if (!CreateShowWindowTcb(PlayerActionConfirmWindow::kWindowId, 1, 1, 1)) {
        window->ShowEx(true, true, true);
        ShowModal(*window);
    }
    return 1;
}

std::int32_t OpenTransferWindow(std::int32_t playerId, std::int32_t askFlag) {
    if (!CanStartWindowAction()) return 0;
    const auto id = static_cast<std::uint32_t>(playerId);
    // The confirmation stands last in the condition because calling it opens the window; the tests
    // before it keep it closed when no question is needed.
    if (askFlag && OwnPlayerData().IsOtherNationality(id) && OwnPlayerData().IsPlayerStateBit0(id) &&
        OpenPlayerActionConfirm(PlayerActionConfirmWindow::kTransfer, playerId))
        return 0;
    GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(kTransferWindow);
    if (!window) return 0;
    if (!window->IsShown()) {
        window->Reset();
        // The partner is set after Reset so that Reset cannot undo it, and before the window is
        // shown.
        if (auto* transfer = dynamic_cast<TransferPartnerWindow*>(window)) transfer->SetPartner(playerId);
        window->ShowEx(true, true, true);
    }
    GameWindowRegistry::GetInstance().ActivateWindow(window);
    return 1;
}
