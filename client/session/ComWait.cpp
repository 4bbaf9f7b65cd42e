/*
 * Switches the running "Receiver" between waiting, handling and idling by storing its next
 * routine, which then runs in place of the current one.
 */
#include "client/session/ComWait.h"

#include "client/core/SysErrMsgBoxRequest.h"
#include "client/core/WindowsPort.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "qn/task/QnTask.h"

namespace com {

void Next(void (*routine)()) {
    // Null selects the running TCB, so this may only be called from a "Receiver" routine.
    StartComWaitTimer(nullptr);
    QnCurrentTcb()->routine = routine;
}

void Idle() { QnCurrentTcb()->routine = ComIdle; }

void Fail(std::int32_t box, bool clearsBusy) {
    Idle();
    ShowSysErrMsgBox(box);
    if (clearsBusy) WindowsPort::Get().SetBusyCursor(0);
}

bool Received(bool taken, int connection) {
    if (!taken) GetClientSession()->DropFrontMessage(connection);
    return taken;
}

void WaitLoginReply(const ReplyWait& wait, int connection) {
    // Comes before the queue, so a reply first looked at after the limit is not handled.
    if (ComWaitTimedOut(kServerWait, nullptr)) {
        Fail(wait.timeoutBox);
        return;
    }
    ClientSession& session = *GetClientSession();
    for (std::int32_t i = 0; i < session.GetQueuedMessageCount(connection); ++i) {
        if (static_cast<std::uint32_t>(session.GetFrontMessageId(connection)) == wait.replyId) {
            QnCurrentTcb()->routine = wait.handler;
            return;
        }
        session.DropFrontMessage(connection);
    }
}

}  // namespace com
