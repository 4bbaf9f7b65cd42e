#include "client/sheetwindows/SysErrMsgBox.h"

#include <memory>

#include "client/core/GameState.h"
#include "client/gamewindow/BusyCursor.h"
#include "client/gamewindow/GameWindow.h"
#include "client/logon/LogonScene.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/sheetwindows/SystemMessageWindow.h"
#include "client/ui/UiManager.h"
#include "platform/text/WideFormat.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kBoxOrder = 256;
constexpr std::int32_t kSystemError = 5;

// The system window in front of every other window (the UI manager keeps it there), made once and shown
// again for a later error, its text set anew and its place and size made again on each frame: a new
// window would look no different.
void ShowSystemMessage(const SysErrMsgBoxWork& work) {
    std::u16string text = work.text;
    if (work.code != 0) text += platform::WideFormatString(u"\nエラーコード：%d", work.code);
    GameState* state = GetGameState();
    if (LogonScene* logon = GetLogonScene()) {
        // The logon's panels stop showing themselves and the one in front goes until the box is accepted.
        logon->activeFlag = 0;
        if (CUiWindow* front = CUiManager::GetInstance().GetTopWindow()) front->ShowEx(false, false, true);
        logon->SetRequest(kSystemError);
        QN::g_pGlobal->pTask->SuspendTask(state->tasks[GameState::SlotLogon], 0);
    }
    auto* box = GameWindowRegistry::GetInstance().Find<SystemMessageWindow>(SystemMessageWindow::kId);
    if (!box) {
        auto made = std::make_unique<SystemMessageWindow>();
        made->Create();
        made->SetStyle(made->GetStyle() | ui_style::kSystemModal);
        box = static_cast<SystemMessageWindow*>(CUiManager::GetInstance().AddWindow(std::move(made)));
    }
    box->SetMessage(text);
    box->Show();
    CUiManager::GetInstance().EnableInput();
    SetComStateIdle();
}

}  // namespace

namespace sys_err_msg_box {

tagQN_TCB* ShowRow(std::int32_t row) {
    if (row < 0) return nullptr;
    const ErrorMessageEntry* entry =
        GetClientSession()->Registry().GetErrorMessage(static_cast<std::uint32_t>(row));
    if (!entry) return nullptr;
    return CreateTcb(entry->text.str(), static_cast<std::int32_t>(entry->shownCode));
}

tagQN_TCB* CreateTcb(const std::u16string& text, std::int32_t code) {
    SetBusyCursor(0);
    tagQN_TASK* task = GetGameState()->tasks[GameState::SlotRendWin];
    if (!task) return nullptr;
    return task->CreateTcbWith<SysErrMsgBoxWork>(u"SysErrMsgBox", kBoxOrder, SysErrMsgBoxTcb,
                                                 SysErrMsgBoxWork{text, code});
}

bool IsShown() {
    const GameWindow* front = GetTopGameWindow();
    return front && front->Id() == SystemMessageWindow::kId && front->IsShown();
}

}  // namespace sys_err_msg_box

void SysErrMsgBoxTcb() {
    tagQN_TCB* self = QnCurrentTcb();
    if (!sys_err_msg_box::IsShown()) ShowSystemMessage(CurrentWork<SysErrMsgBoxWork>());
    self->pTask->DeleteTcb(self);
}
