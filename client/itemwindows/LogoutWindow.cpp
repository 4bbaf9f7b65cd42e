#include "client/itemwindows/LogoutWindow.h"

#include "client/core/GameState.h"
#include "client/gamewindow/LeaveGame.h"
#include "client/gamewindow/WindowConfig.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiManager.h"

namespace {

constexpr std::int32_t kSessionLeaving = 3;
// A swap that was refused has ended: there is nothing to cancel.
constexpr std::int32_t kRefusedSwap = 7;

}  // namespace

void LogoutWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand) {
        if (senderId == kLogoutButton) OnLogout();
        if (senderId == kCancelButton) CUiWindow::Show(false);
    }
    GameWindow::OnNotify(senderId, code, argument);
}

void LogoutWindow::OnLogout() {
    CUiManager::GetInstance().toolTip = nullptr;
    SwapItemState& swap = *GetClientSession()->GetSwapItemState();
    if (swap.phase != 0 && swap.phase != kRefusedSwap) {
        CreateRequestSwapCancelTcb(static_cast<std::uint32_t>(swap.partner));
        // Cancelled: the trade window, hidden by the clean-up below, has nothing left to cancel.
        swap.phase = 0;
    }
    Hide();
    WindowConfig::GetInstance().Save(nullptr);
    LeaveGameCleanup();
    GetGameState()->GameSessionPhase = kSessionLeaving;
}
