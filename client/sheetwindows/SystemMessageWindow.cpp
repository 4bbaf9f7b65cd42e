#include "client/sheetwindows/SystemMessageWindow.h"

#include "client/core/GameState.h"
#include "client/itemwindows/LeaveGame.h"
#include "client/logon/LogonScene.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::int32_t kSessionLeaving = 3;
constexpr std::int32_t kSystemError = 5;

}  // namespace

void SystemMessageWindow::Accept() {
    Hide();
    LeaveGameCleanup();
    GameState* state = GetGameState();
    state->GameSessionPhase = kSessionLeaving;
    if (LogonScene* logon = GetLogonScene()) {
        logon->SetRequest(kSystemError);
        QN::g_pGlobal->pTask->ResumeTask(state->tasks[GameState::SlotLogon], 0);
    }
}
