/*
 * Sets which function the engine asks before closing: the logout window's, a flat refusal or none.
 * The three setters write the same pointer, so the last call decides.
 */
#include "client/app/EngineHook.h"

#include "client/gamewindow/GameWindow.h"
#include "client/sheetwindows/SysErrMsgBox.h"
#include "client/sheetwindows/SystemMessageWindow.h"
#include "client/ui/UiManager.h"
#include "qn/QnGlobal.h"

namespace {

constexpr std::int32_t kLogoutWindow = 245;

int RefuseClose() { return 0; }

}  // namespace

void InstallEngineHook() { QN::g_pGlobal->pCloseQuery = ConfirmCloseWithLogoutWindow; }
void BlockCloseRequests() { QN::g_pGlobal->pCloseQuery = RefuseClose; }
void RemoveEngineHook() { QN::g_pGlobal->pCloseQuery = nullptr; }

int ConfirmCloseWithLogoutWindow() {
    // The system message holds every other window: a close answers it as its button does.
    if (sys_err_msg_box::IsShown()) {
        if (auto* box = GameWindowRegistry::GetInstance().Find<SystemMessageWindow>(SystemMessageWindow::kId))
            box->Leave();
        return 0;
    }
    // Without a logout window there is nothing to ask the player with, so the close goes ahead.
    GameWindow* logout = GameWindowRegistry::GetInstance().GetWindow(kLogoutWindow);
    if (!logout) return 1;
    // A repeated close leaves a window already on show where the player has put it.
    if (logout->IsShown()) return 0;
    const tagQN_GLOBAL& g = *QN::g_pGlobal;
    const UiRect rect = logout->GetRect();
    // Half the space left over goes on each side: a 400 wide window on a 1920 wide screen starts
    // at 760.
    logout->SetPosition(
        static_cast<std::int16_t>((static_cast<std::int32_t>(g.screenWidth) - rect.width) / 2),
        static_cast<std::int16_t>((static_cast<std::int32_t>(g.screenHeight) - rect.height) / 2));
    logout->Show();
    CUiManager::GetInstance().ActivateWindow(logout);
    return 0;
}
