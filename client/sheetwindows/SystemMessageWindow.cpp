#include "client/sheetwindows/SystemMessageWindow.h"

#include "client/core/GameState.h"
#include "client/gamewindow/LeaveGame.h"
#include "client/logon/LogonScene.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::int32_t kSessionLeaving = 3;
constexpr std::int32_t kSystemError = 5;

constexpr std::uint32_t kTextId = 200;
constexpr std::uint32_t kAcceptId = 201;

}  // namespace

void SystemMessageWindow::OnAttached() { textControl_ = Bind<CUiControl>(kTextId); }

void SystemMessageWindow::SetMessage(const std::u16string& message) {
    text = message;
    if (textControl_) textControl_->SetText(message);
}

void SystemMessageWindow::Leave() {
    Hide();
    LeaveGameCleanup();
    GameState* state = GetGameState();
    state->GameSessionPhase = kSessionLeaving;
    if (LogonScene* logon = GetLogonScene()) {
        logon->SetRequest(kSystemError);
        logon->SetDirection(0);
        QN::g_pGlobal->pTask->ResumeTask(state->tasks[GameState::SlotLogon], 0);
    }
}

void SystemMessageWindow::OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) {
    if (code == ui_notify::kCommand && senderId == kAcceptId) Leave();
    GameWindow::OnNotify(senderId, code, argument);
}
