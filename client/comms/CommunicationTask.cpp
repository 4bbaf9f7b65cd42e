/*
 * Keeps the chat connection up through a chain of small routines on one TCB: each does one step
 * and names the next with Then, or leaves the routine as it is to be run again. The way up goes
 * from ChatSetServer through the transport and chat logins to ChatMonitor; a lost connection goes
 * through ChatFail, ChatCloseSessions, ChatWaitRetry and ChatReconnect back to ChatOpenTransport.
 * The waits share the one deadline in ChatConnectWork, so the step that starts a wait must set it
 * first. The queue watchers are made suspended, and the login steps resume them.
 */
#include "client/comms/CommunicationTask.h"

#include <string>

#include "client/comms/ChatBytes.h"
#include "client/comms/ChatLeave.h"
#include "client/comms/ChatLines.h"
#include "client/comms/CommsServerSteps.h"
#include "client/comms/CommunicationClient.h"
#include "client/comms/FriendStatus.h"
#include "client/comms/ServerMessages.h"
#include "client/comms/cmsClientEx.h"
#include "client/core/GameState.h"
#include "client/core/WindowsPort.h"
#include "client/player/PlayerObject.h"
#include "client/session/ClientSession.h"
#include "client/session/CommsServerConnection.h"
#include "platform/resources/StringTable.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kTaskOrder = 6;
constexpr std::uint32_t kConnectOrder = 1;
constexpr const char16_t* kConnectName = u"ConCommunicationServer";
constexpr const char16_t* kChatWatcher = u"WatchChatMessage";
constexpr const char16_t* kGroupWatcher = u"WatchGroupMessage";
constexpr const char16_t* kFriendWatcher = u"WatchFriendMessage";
// The journal's notice of every failure of the chat connection.
constexpr std::uint32_t kFailureNotice = 379;
// The wait after a lost connection, whatever the interval.
constexpr float kRetryWait = 10.0f;
// The longest own name the own friend entry carries; a longer one leaves it empty.
constexpr std::size_t kFriendNameLength = 30;
constexpr std::int32_t kNoId = -1;
constexpr std::uint32_t kMutual = 3;
constexpr std::int32_t kOwnCondition = 1;
constexpr std::int32_t kAnyAdapter = -1;
// The chat queue's payloads by their word 0.
constexpr std::uint32_t kGroupChatLine = 3;
constexpr std::uint32_t kServerMessage = 4;

CommunicationClient& Client() { return GetCommunicationClient(); }
cmsClientEx& Chat() { return Client().Chat(); }
// Takes the work of the running TCB, so it belongs in the connection steps alone, whose TCB is
// made with a ChatConnectWork.
ChatConnectWork& Work() { return CurrentWork<ChatConnectWork>(); }
float Now() { return GetGameState()->controlTimer.Control(tagQN_CONTROLTIMER::kRead); }
// Only stores the routine: the code after the call still runs, and the stored step starts when the
// TCB is next run.
void Then(void (*next)()) { QnCurrentTcb()->routine = next; }

void PostFailureNotice() {
    WindowsPort::Get().PostJournalInfo(std::u16string(platform::StringTable::Program().Find(kFailureNotice)));
}

// Looks in the task of the running TCB, so it finds the watchers only from a routine of this same
// task. The result can be null, and the callers test it.
tagQN_TCB* Watcher(const char16_t* name) {
    tagQN_TASK* task = QnCurrentTcb()->pTask;
    return QN::g_pGlobal->pTask->SearchTcb(task, name);
}

void ResumeWatcher(const char16_t* name) {
    if (tagQN_TCB* watcher = Watcher(name)) watcher->pTask->ResumeTcb(watcher);
}

void CreateWatcher(tagQN_TASK& task, const char16_t* name, QnTcbRoutine routine, std::uint32_t order) {
    // Suspended as soon as it is made, so no queue is read before its login. This is also what
    // allows the friend watcher a null routine until ChatWaitGameLogin sets one.
    if (tagQN_TCB* watcher = task.CreateTcb(name, routine, 0, order, 0, nullptr, nullptr))
        task.SuspendTcb(watcher);
}

// The transport never sets it, but a lost connection is told by it as well.
constexpr std::int32_t kUnnamedLostState = 7;

// Transport states that end the connection once it is up.
bool TransportLost(std::int32_t state) {
    // States not listed, STATE_CONNECTED among them, count as still alive, so a state added to the
    // transport must be listed here if it ends the connection.
    switch (state) {
        case CmhUdpClient::STATE_INITIAL:
        case CmhUdpClient::STATE_UNREACHABLE:
        case CmhUdpClient::STATE_RESEND_ERROR:
        case CmhUdpClient::STATE_SEND_STOPPED:
        case kUnnamedLostState:
        case CmhUdpClient::STATE_VERSION_ERROR:
            return true;
        default:
            return false;
    }
}

// Own member and own friend entry from the own player object.
void TakeOwnPlayer(const PlayerObject& own) {
    ChatMember member;
    member.SetPlayerId(own.playerId);
    member.SetName(own.name);
    Client().ownUserId = own.userId;
    Client().SetOwnMember(member);

    MemberEntry entry;
    entry.data.userId = static_cast<std::uint32_t>(own.userId);
    entry.data.playerId = static_cast<std::uint32_t>(own.playerId);
    entry.data.groupBits = 0;
    entry.data.status = kMutual;
    // The length matters for the friend entry alone: a name of 30 units is copied, one of 31
    // leaves the entry's name as it was made, while the ChatMember above has taken the name in
    // both cases.
    if (own.name.size() <= kFriendNameLength)
        entry.data.name = chatbytes::Terminated<kChatNameUnits>(own.name);
    entry.condition = kOwnCondition;
    Client().SetOwnFriendData(entry);
}

}  // namespace

tagQN_TASK* CreateCommunicationTask() {
    return QN::g_pGlobal->pTask->CreateTaskEx(u"Communication", GetGameState(), kTaskOrder, 0, 0,
                                              CommunicationTaskStart, CommunicationTaskEnd);
}

void CommunicationTaskStart(tagQN_TASK* task) {
    task->CreateTcbWith<ChatConnectWork>(kConnectName, kConnectOrder, ChatSetServer);
    CreateWatcher(*task, kChatWatcher, WatchChatMessage, 1);
    CreateWatcher(*task, kGroupWatcher, WatchGroupMessage, 2);
    // Given its routine once the game login is done.
    CreateWatcher(*task, kFriendWatcher, nullptr, 3);
    Client().Reset();
    StartCommunicationServerLogin(task);
}

void CommunicationTaskEnd(tagQN_TASK*) {
    // The offline notice and the leaving need the connection, so they come before Disconnect. Any
    // state but logged out passes the test, a login under way included.
    if (Chat().GetChatState() != cmsClient::CHAT_LOGGED_OUT) {
        SendOfflineNoticeToFriends();
        LeaveAllChatSessions();
        Chat().Disconnect();
    }
    // Done whatever the chat state, since sessions and windows can still be open after the
    // connection has gone.
    Client().Sessions().CloseAll();
    Client().Sessions().CloseAllWindows();
}

void ChatSetServer() {
    // Read once: a retry goes back to ChatOpenTransport, not here, so settings changed later do
    // not reach the chain.
    const ConnectionSettings& settings = GetClientSession()->settings;
    Chat().SetConnectInfo(settings.chatServerIP.GetText(),
                          static_cast<std::uint16_t>(settings.chatServerServerPort),
                          static_cast<std::uint16_t>(settings.chatServerClientPort), kAnyAdapter);
    Then(ChatOpenTransport);
}

void ChatOpenTransport() {
    const PlayerObject* own = GetGameState()->GetOwnPlayer();
    // Returning without Then keeps this step in place, so it is run again until the own player
    // exists and has an id.
    if (!own || own->playerId == kNoId) return;
    // Taken again at each attempt, because ChatReconnect resets the client before it comes back
    // here.
    TakeOwnPlayer(*own);
    if (Chat().Connect(false) == -1) {
        // Told and tried again once an interval, not every frame: a retry each frame would send the chat
        // server a connect sixty times a second for as long as it refuses.
        Work().deadline = Now() + Work().interval;
        PostFailureNotice();
        Then(ChatWaitConnect);
        return;
    }
    Then(ChatSendTransportLogin);
}

void ChatWaitConnect() {
    if (Now() >= Work().deadline) Then(ChatOpenTransport);
}

void ChatSendTransportLogin() {
    Chat().SendLogin();
    // The wait is counted from the sending: a login sent at 100.0 with the interval of 10.0 runs
    // out on the first run at 110.0 or later.
    Work().deadline = Now() + Work().interval;
    Then(ChatWaitTransport);
}

void ChatWaitTransport() {
    const std::int32_t state = Chat().GetState();
    // Tested before the deadline, so a connection that comes up on the very run in which the time
    // is over still counts.
    if (state == CmhUdpClient::STATE_CONNECTED) {
        Then(ChatLogin);
        return;
    }
    if (state == CmhUdpClient::STATE_INITIAL || state == CmhUdpClient::STATE_UNREACHABLE) {
        PostFailureNotice();
        Then(ChatFail);
        return;
    }
    // A timeout takes the short way back: the transport is disconnected and opened again at once,
    // without closing sessions or waiting kRetryWait.
    if (Now() >= Work().deadline) {
        Work().deadline = Now() + Work().interval;
        PostFailureNotice();
        Chat().Disconnect();
        Then(ChatOpenTransport);
        return;
    }
    // Catches the lost states not tested above, such as STATE_RESEND_ERROR and
    // STATE_VERSION_ERROR. If none holds, the routine is unchanged and the wait goes on.
    ChatMonitor();
}

void ChatLogin() {
    // Both ids are needed for the login, so the step repeats until neither is kNoId. The deadline
    // is set after this test, so that waiting for the ids uses up none of the login's time.
    if (Client().ownUserId == kNoId || Client().GetOwnPlayerId() == kNoId) return;
    Work().deadline = Now() + Work().interval;
    Chat().spare = Client().ownUserId;
    Chat().Login(Client().GetOwnPlayerId());
    Then(ChatWaitLogin);
}

void ChatWaitLogin() {
    if (Chat().GetChatState() == cmsClient::CHAT_LOGGED_IN) {
        // None of the connection steps suspends the watchers again, so after a reconnect these
        // calls meet watchers that were resumed before.
        ResumeWatcher(kChatWatcher);
        ResumeWatcher(kGroupWatcher);
        Then(ChatWaitGameLogin);
        return;
    }
    if (Now() >= Work().deadline) {
        Work().deadline = Now() + Work().interval;
        PostFailureNotice();
        Then(ChatFail);
    }
}

void ChatWaitGameLogin() {
    if (GetGameState()->gameLoginFlag != 1) return;
    if (tagQN_TCB* watcher = Watcher(kFriendWatcher)) {
        // Must be set before the resume, as the TCB was made with a null routine. After a
        // reconnect it also takes the watcher back from the friend status routine to receiving the
        // list from its start.
        watcher->routine = WatchFriendMessage;
        watcher->pTask->ResumeTcb(watcher);
    }
    Client().SendFriendStatus();
    Then(ChatMonitor);
}

// The resting step of a working connection: the TCB stays here until the transport reports a lost
// state.
void ChatMonitor() {
    if (!TransportLost(Chat().GetState())) return;
    PostFailureNotice();
    Then(ChatFail);
}

// Does no work of its own; it puts the closing of the sessions off to the TCB's next run.
void ChatFail() { Then(ChatCloseSessions); }

void ChatCloseSessions() {
    CloseAllChatSessions(0);
    Work().deadline = Now() + kRetryWait;
    Then(ChatWaitRetry);
}

void ChatWaitRetry() {
    if (Now() >= Work().deadline) Then(ChatReconnect);
}

void ChatReconnect() {
    // The old transport is shut before the client is reset, and both happen before
    // ChatOpenTransport connects again. The server address is not set anew.
    Chat().Disconnect();
    Client().Reset();
    Then(ChatOpenTransport);
}

void WatchChatMessage() {
    ChatPacketView packet;
    while (Chat().PopChatMessage(packet)) {
        // The packet is already popped here, so a kind other than 3 or 4 is dropped and cannot
        // hold up the ones behind it.
        switch (chatbytes::Load32(packet.data.data())) {
            case kGroupChatLine:
                ShowGroupChatPacket(packet);
                break;
            case kServerMessage:
                ShowServerMessagePacket(packet);
                break;
            default:
                break;
        }
    }
    // What came while draining is read next frame.
    Chat().SwapChatQueue();
}
