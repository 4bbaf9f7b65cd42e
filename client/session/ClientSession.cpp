/*
 * Holds the client's one session: its server connections, its login password and the states of its
 * open requests. GetClientSession hands out the session kept in a static slot. A new protocol key
 * replaces both connections, after which the stored timeouts are applied again. Requests that must
 * wait suspend their TCB here, and the last pending reply resumes them.
 */
#include "client/session/ClientSession.h"

#include <string.h>

#include <memory>
#include <utility>

#include "client/core/LongLived.h"
#include "client/session/CommsServerConnection.h"
#include "qn/task/QnTask.h"

namespace {

LongLivedSlot<ClientSession>& SessionSlot() {
    static LongLivedSlot<ClientSession> session;
    return session;
}

constexpr std::uint32_t kMinute = 60;

// The session keeps ownership. ResetRequestState resets these states in place, so a pointer from
// here stays valid across it.
template <class State>
State* MadeOnFirstUse(std::unique_ptr<State>& state) {
    if (!state) state = std::make_unique<State>();
    return state.get();
}

}  // namespace

ClientSession* GetClientSession() { return &SessionSlot().Get(); }

bool HasClientSession() { return static_cast<bool>(SessionSlot()); }

void DestroyClientSession() { SessionSlot().reset(); }

ClientSession::ClientSession()
    : PlayerSession(1000, 100, 2),
      infoServer_(std::make_unique<InfoServerConnection>(
          std::string_view{}, devUZI::chrScrambleTable::Default(), OnInfoServerMessage)) {
    // Comes last, when infoServer_ already exists, because the thread calls into the session.
    StartConnectThread();
}

bool ClientSession::SetProtocolKey(std::string_view protocolKey,
                                   std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable) {
    // The base is asked last, so an open connection to either server refuses the key before the
    // base has taken it.
    if (infoServer_->IsConnected() || GetCommsServerConnection().IsConnected() ||
        !PlayerSession::SetProtocolKey(protocolKey, scrambleTable))
        return false;
    infoServer_ = std::make_unique<InfoServerConnection>(protocolKey, scrambleTable, OnInfoServerMessage);
    RebuildCommsServerConnection(protocolKey, std::move(scrambleTable));
    // The connections were just rebuilt and do not have the session's timeouts yet.
    SetTimeouts(sendTimeoutMs_, connectTimeoutMs_);
    return true;
}

void ClientSession::SetTimeouts(std::uint32_t sendTimeoutMs, std::uint32_t connectTimeoutMs) {
    PlayerSession::SetTimeouts(sendTimeoutMs, connectTimeoutMs);
    sendTimeoutMs_ = sendTimeoutMs;
    connectTimeoutMs_ = connectTimeoutMs;
    infoServer_->SetSendTimeout(sendTimeoutMs);
    infoServer_->SetConnectTimeout(connectTimeoutMs);
    GetCommsServerConnection().SetSendTimeout(sendTimeoutMs);
    GetCommsServerConnection().SetConnectTimeout(connectTimeoutMs);
}

void ClientSession::OnInfoServerMessage(std::uint32_t) {
    // The release store lets a thread that reads the flag with acquire see what was written before
    // it.
    GetClientSession()->InfoServer().messageFlag.store(1, std::memory_order_release);
}

ClientSession::~ClientSession() {
    // The connect thread calls into the session: it ends while the whole session is still there.
    StopConnectThread();
    WipePassword();
}

bool ClientSession::ApplySettings() {
    // Takes effect even if the key is then refused and the result is false.
    SetTimeouts(settings.sendTimeoutMs, settings.connectTimeoutMs);
    return SetProtocolKey(settings.protocolKey.GetText());
}

void ClientSession::WipePassword() {
    // The whole buffer, also what a longer earlier password left beyond the current end.
    password_.resize(password_.capacity());
    // Growing to the capacity keeps the same buffer. Unlike memset, explicit_bzero is not
    // optimised away.
    explicit_bzero(password_.data(), password_.size() * sizeof(char16_t));
    password_.clear();
}

void ClientSession::SetPassword(const std::u16string& password) {
    // Must precede the assignment, which may free the old buffer with its contents.
    WipePassword();
    password_ = password;
}

bool ClientSession::SendSystemLogin() {
    const bool sent = RequestSystemLogin(password_);
    // Wiped whether or not the request went out, so another login needs SetPassword again.
    WipePassword();
    return sent;
}

std::int32_t ClientSession::ConnectLoginServer() {
    if (settings.commLog != 0) OpenCommLog();
    SetLoginMessageVersion(settings.serverGroup.IsEmpty() ? kPlainLoginVersion : kGroupLoginVersion);
    if (!settings.dnsServerIP.IsEmpty()) SetDNSServer(settings.dnsServerIP.GetText());
    // A server name wins over an address; with neither set the answer is 0.
    if (!settings.loginServer.IsEmpty())
        return ConnectServerDNS(settings.loginServer.GetText(), kLoginServer) ? 1 : 0;
    if (!settings.loginServerIP.IsEmpty()) {
        return ReadyToConnectLoginServer(settings.loginServerIP.GetText(),
                                         static_cast<std::int16_t>(settings.loginServerPort))
                   ? 1
                   : 0;
    }
    return 0;
}

ResultWaiter* ClientSession::GetResultWaiter() { return MadeOnFirstUse(resultWaiter_); }
SwapItemState* ClientSession::GetSwapItemState() { return MadeOnFirstUse(swapItemState_); }
ItemWindowState* ClientSession::GetItemWindowState() { return MadeOnFirstUse(itemWindowState_); }

void ClientSession::ResetRequestState() {
    if (swapItemState_) swapItemState_->Reset();
    if (resultWaiter_) resultWaiter_->ResetResult();
    if (itemWindowState_) itemWindowState_->CloseAllProgressWindows();
    playerNames.clear();
    // Set directly, not through ReleasePendingReply, which would resume the waiting TCBs.
    pendingReplies_ = 0;
    // The waiting TCBs were on a task the teardown empties.
    waitingTcbs_.clear();
    ClearPendingCombatRequest();
}

std::int32_t ClientSession::ReleasePendingReply() {
    // A release without a matching add must not leave the count below 0: every gated request would wait.
    if (pendingReplies_ == 0) return 0;
    if (--pendingReplies_ == 0) {
        // The list is emptied before the first resume, so a TCB that suspends itself again joins a
        // fresh list and does not disturb this loop.
        for (tagQN_TCB* waiting : std::exchange(waitingTcbs_, {})) waiting->pTask->ResumeTcb(waiting);
    }
    return pendingReplies_;
}

// For a TCB that goes away before its replies: the list would otherwise keep a pointer that a
// later release follows.
void ClientSession::StopWaiting(const tagQN_TCB* tcb) { std::erase(waitingTcbs_, tcb); }

// Does not look at pendingReplies_. With none pending the TCB sleeps until a later reply has been
// added and released.
void ClientSession::SuspendUntilReplies(tagQN_TCB* tcb) {
    if (!tcb) return;
    tcb->pTask->SuspendTcb(tcb);
    waitingTcbs_.push_back(tcb);
}

std::int32_t ClientSession::HasCreationWaitPassed(std::uint32_t playerId, std::time_t now) const {
    const KQ_LoginPlayerInfo* entry = FindPlayerEntry(playerId);
    if (!entry) return 0;
    const std::time_t created = entry->_player.create_time;
    // A negative difference would turn into a huge unsigned number below and pass.
    if (now < created) return 0;
    // Counts whole minutes: with a wait of 5, 299 seconds give 4 and fail, 300 give 5 and pass.
    return static_cast<std::uint64_t>(now - created) / kMinute >= creationWaitMinutes ? 1 : 0;
}
