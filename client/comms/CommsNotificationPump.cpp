/*
 * Runs the steady phase of the communication-server connection: each run sends a keep-alive when
 * one is due, then drains the notice queue. Chat lines go to the display of their kind, an end
 * notice shows an error and deletes the running TCB, and the rest goes to TeamMessageDispatch. The
 * time of the last keep-alive sits in the TCB's work, where the login steps have already put a
 * start value.
 */
#include "client/comms/ChatLines.h"
#include "client/comms/CommsServerSteps.h"
#include "client/comms/TeamMessageDispatch.h"
#include "client/core/GameState.h"
#include "client/core/SysErrMsgBoxRequest.h"
#include "client/session/CommsRecords.h"
#include "client/session/CommsServerConnection.h"
#include "qn/task/QnTask.h"

namespace {

constexpr float kKeepAliveInterval = 60.0f;
constexpr std::uint32_t kChatLine = 0x8005;
constexpr std::uint32_t kEndNotice = 0x8007;
constexpr std::int32_t kServerEnded = 97;

enum ChatKind : std::int32_t { kLocal = 0, kAlliance = 1, kTeam = 2 };

void ShowChatLine(const CommsMessage& message) {
    const CommsChatLine line = ReadNotice<CommsChatLine>(message);
    switch (line.kind) {
        case kLocal:
            ShowLocalChatLine(line.sender, line.text);
            break;
        case kAlliance:
            ShowAllianceChatLine(line.sender, line.text);
            break;
        case kTeam:
            ShowTeamChatLine(line.sender, line.text);
            break;
        default:
            break;
    }
}

}  // namespace

void ConCommunicationServerTcpRun() {
    CommsServerConnection& connection = GetCommsServerConnection();
    CommsLoginWork& work = CurrentWork<CommsLoginWork>();
    const float now = GetGameState()->controlTimer.Control(tagQN_CONTROLTIMER::kRead);
    // Only a keep-alive moves startTime here, not a received notice, so the next one comes due by
    // time alone; at exactly 60.0 it is not yet sent.
    if (now - work.startTime > kKeepAliveInterval) {
        connection.SendKeepAlive();
        work.startTime = now;
    }
    CommsMessage message;
    while (connection.Poll(message)) {
        if (message.id == kEndNotice) {
            // The notices behind it stay queued: nothing reads them again in this scene.
            ShowSysErrMsgBox(kServerEnded);
            tagQN_TCB* self = QnCurrentTcb();
            self->pTask->DeleteTcb(self);
            // The TCB has just been deleted, so the loop must not go on.
            return;
        }
        if (message.id == kChatLine)
            ShowChatLine(message);
        else
            TeamMessageDispatch(message);
    }
}
