/*
 * Turns a row of the error-message table into a message box and then moves the game session to its
 * leaving phase. The text and code travel in the work area of a TCB on the window-render task, and
 * the box appears when the scheduler runs that TCB. A negative or unknown row stops at the lookup
 * with null.
 */
#include "client/app/SysErrMsgBox.h"

#include "client/app/GameState.h"
#include "client/gamewindow/BusyCursor.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "platform/text/WideFormat.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowMessages.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kBoxOrder = 256;
// The session phase that makes the game scene end the session.
constexpr std::int32_t kSessionLeaving = 3;

}  // namespace

tagQN_TCB* ShowSysErrMsgBox(std::int32_t row) {
    if (row < 0) return nullptr;
    const ErrorMessageEntry* entry =
        GetClientSession()->Registry().GetErrorMessage(static_cast<std::uint32_t>(row));
    if (!entry) return nullptr;
    return CreateSysErrMsgBoxTcb(entry->text, static_cast<std::int32_t>(entry->shownCode));
}

tagQN_TCB* CreateSysErrMsgBoxTcb(const std::u16string& text, std::int32_t code) {
    SetBusyCursor(0);
    tagQN_TASK* task = GetGameState()->tasks[GameState::SlotRendWin];
    // Without the render task there is nothing to run the TCB; the busy cursor has been cleared by
    // then all the same.
    if (!task) return nullptr;
    return task->CreateTcbWith<SysErrMsgBoxWork>(u"SysErrMsgBox", kBoxOrder, SysErrMsgBoxTcb,
                                                 SysErrMsgBoxWork{text, code});
}

void SysErrMsgBoxTcb() {
    const auto& work = CurrentWork<SysErrMsgBoxWork>();
    std::u16string text = work.text;
    if (work.code != 0) text += platform::WideFormatString(u"\nエラーコード：%d", work.code);
    SetComStateIdle();
    platform::ShowMessageBox(QN::g_pGlobal->pWindow, text, QN::g_pGlobal->windowTitle, platform::MB_OK);
    GetGameState()->GameSessionPhase = kSessionLeaving;
    // The TCB removes itself, so the box does not come up again in the next frame.
    QN::g_pGlobal->pCurrentTask->DeleteTcb(QnCurrentTcb());
}
