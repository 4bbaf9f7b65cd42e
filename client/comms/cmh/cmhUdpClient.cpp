/*
 * Keeps one UDP session with a server and sends queued records one at a time, in order. Connect
 * opens the socket and starts the send thread, which idles until the login is answered. SendMsg
 * puts records into sendPool_; only the head is on its way, and it is sent again until it is
 * acknowledged or its retries run out. Received packets are unscrambled and sorted by kind, then
 * reach the send thread as events: controlPort_ carries login, pool and end events, ackPort_
 * acknowledgements and the end event. poolLock_ guards the pool and its count.
 */
#include "client/comms/cmh/cmhUdpClient.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <system_error>

#include "platform/process/Machine.h"
#include "serial/DumpPrint.h"

namespace {

constexpr std::int32_t kSocketBufferSize = 0x7FFFFFFF;
// RecvDataResult uses history_ without a lock, which holds only while a single thread receives.
constexpr std::int32_t kOneReceiveThread = 1;
constexpr std::uint32_t kPortConcurrency = 2;

}  // namespace

// The history has at least one entry, so the modulo in RecvDataResult never divides by zero; {-1,
// -1} marks an entry not yet used.
CmhUdpClient::CmhUdpClient(std::int32_t historySize, std::shared_ptr<const devUZI::chrScrambleTable> table)
    : CmhUdpSocket(kOneReceiveThread, kCmhPacketRoom),
      crypt_(std::move(table)),
      history_(static_cast<std::size_t>(std::max(historySize, 1)), {-1, -1}) {}

CmhUdpClient::~CmhUdpClient() { Disconnect(); }

std::int32_t CmhUdpClient::SetConnectInfo(const char* serverAddress, std::uint16_t serverPort,
                                          std::uint16_t clientPort, std::int32_t adapter) {
    const auto length = static_cast<std::int32_t>(std::strlen(serverAddress));
    // A too long address is reported by its length, and the earlier settings stay as they were; 0
    // means the new ones are stored.
    if (length > kMaxServerAddress) return length;
    serverAddress_ = serverAddress;
    serverPort_ = serverPort;
    clientPort_ = clientPort;
    adapter_ = adapter;
    return 0;
}

std::int32_t CmhUdpClient::GetSendPoolCount() {
    std::lock_guard lock(poolLock_);
    return sendPoolCount_;
}

void CmhUdpClient::ClearSendPool() {
    std::lock_guard lock(poolLock_);
    sendPool_.clear();
    sendPoolCount_ = 0;
}

std::int32_t CmhUdpClient::Connect(bool sendLogin) {
    // Joins the send thread of an earlier session. StartThreads assigns sendThread_ anew, and
    // assigning over a joinable std::thread ends the program.
    StopSession();
    // Pairs left from the last session would make equal ones of the new session look like repeats,
    // and their data would be dropped.
    std::fill(history_.begin(), history_.end(), std::pair<std::int32_t, std::int32_t>{-1, -1});
    historyPosition_ = 0;
    ClearSendPool();
    {
        std::lock_guard lock(keyLock_);
        dataKey_ = 0;
    }
    if (OpenConnect(serverAddress_.c_str(), serverPort_, clientPort_, adapter_) != 0) {
        DumpPrint(" NOT OpenConnect \n");
        return -1;
    }
    if (!SetRecvBuffer(kSocketBufferSize)) {
        DumpPrint(" Error SetRecvBuffer() \n");
        Close();
        return -1;
    }
    if (!SetSendBuffer(kSocketBufferSize)) {
        DumpPrint(" Error SetSendBuffer() \n");
        Close();
        return -1;
    }
    if (GetSocketStatus() != ACTIVE_SOCKET) {
        DumpPrint(" Error GetSocketStatus() != ACTIVE_SOCKET \n");
        Close();
        return -1;
    }
    state_ = CONNECTING;
    // The send thread reads this copy, so a change to waits_ takes effect with the next Connect
    // and not in the middle of a session.
    sessionWaits_ = waits_;
    StartThreads();
    if (sendLogin) SendLogin();
    return 0;
}

std::int32_t CmhUdpClient::SendLogin() {
    if (state_ == STATE_CONNECTED) return -1;
    CmhRecvDataBase record;
    record.SetKind(CMH_LOGIN);
    record.SetVersion(kCmhVersion);
    // Key and session are 0 because the server's answer is what brings both.
    CmhStampDirectPacket(record, 0, 0, crypt_);
    // Set before the send: the answer may arrive on the receive side before Send returns, and
    // RecvLoginResult ignores it in any state but CONNECTING.
    state_ = CONNECTING;
    return Send(record.data.data(), record.length, 0);
}

std::int32_t CmhUdpClient::SendMsg(const void* payload, std::int32_t length, std::uint32_t userCode) {
    if (state_ != STATE_CONNECTED) {
        DumpPrint("[ CmhUdpClient::SendMsg ] Error \n");
        return -1;
    }
    auto record = std::make_unique<CmhRecvDataBase>();
    record->SetKind(CMH_DATA);
    record->SetUserCode(userCode);
    record->SetRecvData(payload, length);
    record->SetVersion(kCmhVersion);
    // A result of 0 means queued, not delivered. The key, session and count are left to
    // SendPoolRecord, because the key moves on with each acknowledgement and the record may wait
    // behind others.
    return SetSendPoolData(std::move(record));
}

std::int32_t CmhUdpClient::SendLogout() {
    if (state_ != STATE_CONNECTED) return -1;
    CmhRecvDataBase record;
    record.SetKind(CMH_LOGOUT);
    record.SetVersion(kCmhVersion);
    CmhStampDirectPacket(record, dataKey_, sessionId_, crypt_);
    // Goes past the pool: sent once, with no resend and no wait for an answer.
    return Send(record.data.data(), record.length, 0);
}

void CmhUdpClient::Disconnect() {
    // Has to come before StopSession, which closes the socket.
    SendLogout();
    StopSession();
    // Logged out: a later Disconnect (the destructor's) sends nothing more.
    state_ = STATE_INITIAL;
}

void CmhUdpClient::StopSession() {
    // The send thread ends first, so that it never resends into the closed socket and reports that.
    PostEvent(controlPort_, PROCESS_END_MSG);
    // Both ports get the end event, as the thread may be waiting on either: on controlPort_
    // between records, on ackPort_ inside ReSendDataLoop.
    PostEvent(ackPort_, PROCESS_END_MSG);
    if (sendThread_.joinable()) sendThread_.join();
    Close();
    controlPort_.Close();
    ackPort_.Close();
    // Only after the join: CheckReSendLoop keeps a bare pointer to the head record while the lock
    // is released.
    ClearSendPool();
}

std::int32_t CmhUdpClient::SetSendPoolData(std::unique_ptr<CmhRecvDataBase> record) {
    std::lock_guard lock(poolLock_);
    if (sendPool_.empty()) {
        // The result is not looked at: a lost send is the resend loop's to cover.
        SendPoolRecord(*record);
        sendPool_.push_back(std::move(record));
        ++sendPoolCount_;
        // Posted for the first record only. CheckReSendLoop goes on until the pool is empty, so
        // records added behind it need no event, and an event that found the pool empty would stop
        // the sending.
        PostEvent(controlPort_, SEND_POOL_MSG);
    } else {
        DumpPrint("[ CmhUdpClient::SetSendPoolData ]\n");
        sendPool_.push_back(std::move(record));
        ++sendPoolCount_;
    }
    return 0;
}

std::int32_t CmhUdpClient::SendPoolRecord(CmhRecvDataBase& record) {
    // Each record takes a new count once, here. The resends in ReSendDataLoop send the same
    // stamped bytes, so a repeat carries the same count as the first send.
    CmhStampPoolPacket(record, dataKey_, sessionId_, sendCount_++, crypt_);
    return Send(record.data.data(), record.length, 0);
}

std::int32_t CmhUdpClient::StartThreads() {
    controlPort_.CreateWorkerThreads(kPortConcurrency);
    ackPort_.CreateWorkerThreads(kPortConcurrency);
    try {
        sendThread_ = std::thread(&CmhUdpClient::SendThread, this);
    } catch (const std::system_error&) {
        return 1;
    }
    return 0;
}

void CmhUdpClient::PostEvent(devUZI::chrIocpBase& port, std::uint32_t event) {
    // The event travels as byte count and as key; WaitEvent reads the key.
    port.PostStatus(event, event, nullptr);
}

CmhUdpClient::Wait CmhUdpClient::WaitEvent(devUZI::chrIocpBase& port, std::uint32_t timeoutMs,
                                           std::uint32_t& event) {
    std::uint32_t bytes = 0;
    std::uintptr_t key = 0;
    devUZI::chrOverlapped* overlapped = nullptr;
    if (port.GetStatus(&bytes, &key, &overlapped, timeoutMs)) {
        event = static_cast<std::uint32_t>(key);
        return Wait::kEvent;
    }
    // A port closed under the wait is gone; one still there timed out.
    return port.HasPort() ? Wait::kTimeout : Wait::kClosed;
}

void CmhUdpClient::SendThread() {
    platform::process::SetCurrentThreadPriority(kThreadPriorityHighest);
    for (;;) {
        std::uint32_t event = 0;
        if (WaitEvent(controlPort_, devUZI::chrIocpBase::kInfinite, event) != Wait::kEvent) return;
        if (event == PROCESS_END_MSG) return;
        // Other events taken before the login are dropped, which is why RecvLoginResult posts
        // LOGIN_MSG before it lets SendMsg through.
        if (event == LOGIN_MSG) break;
    }
    while (SendLoopStep()) {
    }
}

bool CmhUdpClient::OnControlEvent(std::uint32_t event) {
    // The return value says whether the send loop goes on: a failed resend or the end event stops
    // it, an event of another kind is passed over.
    if (event == SEND_POOL_MSG) return CheckReSendLoop() == 1;
    return event != PROCESS_END_MSG;
}

bool CmhUdpClient::SendLoopStep() {
    std::uint32_t event = 0;
    const Wait waited = WaitEvent(controlPort_, sessionWaits_.idle, event);
    if (waited == Wait::kEvent) return OnControlEvent(event);
    if (waited == Wait::kClosed) return false;
    std::int32_t heartBeat;
    {
        // Held over the whole call, so that no SendMsg can slip in between the test for an empty
        // pool and the adding of the heartbeat.
        std::lock_guard lock(poolLock_);
        heartBeat = SendHeartBeat();
    }
    switch (heartBeat) {
        case 1:
            // The heartbeat now waits in the pool like any record. No event was posted for it, so
            // this thread goes straight to the resend loop.
            return CheckReSendLoop() == 1;
        case 2:
            state_ = STATE_SEND_STOPPED;
            return false;
        // A record was queued between the timeout and the lock. Its SEND_POOL_MSG is already
        // posted, so the thread takes that event instead of starting the resend loop without it.
        case 3: {
            const Wait again = WaitEvent(controlPort_, sessionWaits_.idle, event);
            if (again == Wait::kEvent) return OnControlEvent(event);
            return again == Wait::kTimeout;
        }
        default:
            return true;
    }
}

// Call with poolLock_ held. Gives 1 for a heartbeat sent and queued, 2 for a failed send, 3 when a
// record already waits, and -1 while not connected, which leaves the send loop running.
std::int32_t CmhUdpClient::SendHeartBeat() {
    if (!sendPool_.empty()) return 3;
    if (state_ != STATE_CONNECTED) return -1;
    auto record = std::make_unique<CmhRecvDataBase>();
    record->SetKind(CMH_HEARTBEAT);
    record->SetVersion(kCmhVersion);
    if (SendPoolRecord(*record) < 0) {
        DumpPrint("[ CmhUdpClient::SendHeartBeat ] Error \n");
        return 2;
    }
    sendPool_.push_back(std::move(record));
    ++sendPoolCount_;
    return 1;
}

std::int32_t CmhUdpClient::CheckReSendLoop() {
    CmhRecvDataBase* head = nullptr;
    {
        std::lock_guard lock(poolLock_);
        if (sendPool_.empty()) {
            DumpPrint("[ CmhUdpClient::CheckReSendLoop ] Error empty S\n");
            state_ = STATE_SEND_STOPPED;
            return 0;
        }
        // Points at the record itself and not at its place in the pool, so records pushed behind
        // it do not disturb it.
        head = sendPool_.front().get();
        if (head == nullptr) {
            state_ = STATE_SEND_STOPPED;
            return 0;
        }
    }
    // Only this thread takes records out of the pool, so the head stays while the lock is released.
    for (;;) {
        if (ReSendDataLoop(*head) == 0) {
            DumpPrint("[ CmhUdpClient::CheckReSendLoop ] ReSend RECV_MSG Error\n");
            return 0;
        }
        std::lock_guard lock(poolLock_);
        sendPool_.pop_front();
        --sendPoolCount_;
        // Found empty under the lock, so the next SetSendPoolData sees the same, sends at once and
        // posts a new event; no record is left waiting without one.
        if (sendPool_.empty()) return 1;
        head = sendPool_.front().get();
        SendPoolRecord(*head);
    }
}

// Waits for the acknowledgement of a record already sent once, and sends it again after each
// timeout. With 3 retries and no answer the waits are resend, resend and 0, each followed by a
// send, and then the state becomes STATE_RESEND_ERROR. Gives 1 only for an acknowledged record.
std::int32_t CmhUdpClient::ReSendDataLoop(CmhRecvDataBase& record) {
    // The wait before the resend at each index; counted down from the retries left.
    const auto waitAt = [this](std::int32_t index) { return index == 0 ? 0u : sessionWaits_.resend; };
    std::int32_t retries = record.retryCount;
    while (retries > 0) {
        const std::int32_t index = retries - 1;
        record.retryCount = index;
        retries = index;
        std::uint32_t event = 0;
        const Wait waited = WaitEvent(ackPort_, waitAt(index), event);
        if (waited == Wait::kClosed) return 0;
        if (waited == Wait::kEvent) {
            if (event == RECV_MSG) return 1;
            if (event == PROCESS_END_MSG) {
                DumpPrint("[ CmhUdpClient::ReSendDataLoop ] recv [PROCESS_END_MSG] \n");
                return 0;
            }
            // An event of another kind uses up a retry without a resend.
            continue;
        }
        if (Send(record.data.data(), record.length, 0) < 0) {
            DumpPrint("[ CmhUdpClient::ReSendDataLoop ] Send error \n");
            break;
        }
    }
    DumpPrint("[ CmhUdpClient::ReSendDataLoop ] resend error\n");
    state_ = STATE_RESEND_ERROR;
    return 0;
}

void CmhUdpClient::OnReceive(const std::uint8_t* buffer, const devUZI::chrSocketAddress&, std::int32_t length,
                             std::int32_t threadIndex) {
    if (length == 0) {
        state_ = STATE_UNREACHABLE;
        return;
    }
    // 1 to 39 bytes carry no packet; 1240 or more lie outside the format and are never processed cut.
    CmhRecvDataBase record;
    if (!record.SetPacket(buffer, length, threadIndex)) return;
    CallUserProcess(record);
}

void CmhUdpClient::CallUserProcess(CmhRecvDataBase& record) {
    // Has to come first: the version and the kind are read from the unscrambled record.
    CmhUnscramblePacket(record, crypt_);
    if (record.GetVersion() != kCmhVersion) {
        DumpPrint("[ CmhUdpServer::CallUserProcess ] Vertion Error ! \n");
        // Leaving STATE_CONNECTED makes SendMsg, SendLogout and SendDataResult refuse from here
        // on.
        state_ = STATE_VERSION_ERROR;
        return;
    }
    switch (record.GetKind()) {
        case CMH_LOGIN:
            RecvLoginResult(record);
            break;
        case CMH_HEARTBEAT:
            RecvHeartBeatResult(record);
            break;
        case CMH_DATA:
            RecvDataResult(record);
            break;
        default:
            break;
    }
}

void CmhUdpClient::RecvLoginResult(const CmhRecvDataBase& record) {
    DumpPrint("[ CmhUdpClient::RecvLoginResult ] Call \n");
    const std::int32_t state = state_;
    if (state != CONNECTING) {
        DumpPrint("[ CmhUdpClient::RecvLoginResult ] not CONNECTING %d\n", state);
        return;
    }
    state_ = STATE_LOGIN;
    // Posted while the state is not yet STATE_CONNECTED, so it goes in ahead of any SEND_POOL_MSG;
    // SendThread would drop a pool event that came first.
    PostEvent(controlPort_, LOGIN_MSG);
    {
        std::lock_guard lock(keyLock_);
        dataKey_ = record.GetDataKey();
    }
    sessionId_ = record.GetSessionId();
    // Set last, after the key and the session id: SendMsg and SendHeartBeat wait for this state,
    // so no pool record is stamped with the old values.
    state_ = STATE_CONNECTED;
}

void CmhUdpClient::RecvHeartBeatResult(const CmhRecvDataBase& record) {
    const std::int32_t state = state_;
    if (state != STATE_CONNECTED) {
        DumpPrint("[ CmhUdpClient::RecvHeartBeatResult ] not CONNECTING %d\n", state);
        return;
    }
    // The key ties the answer to the record in flight. Once it has moved on below, a repeat of the
    // same answer fails here and cannot release the next record.
    if (record.GetDataKey() != dataKey_) {
        DumpPrint("[ CmhUdpClient::RecvHeartBeatResult ] Error Check GetDataKey\n");
        return;
    }
    {
        std::lock_guard lock(keyLock_);
        // Moves on before RECV_MSG is posted, because the send thread then stamps the next head
        // with this key.
        dataKey_ = CmhNextDataKey(dataKey_);
    }
    PostEvent(ackPort_, RECV_MSG);
}

void CmhUdpClient::RecvDataResult(const CmhRecvDataBase& record) {
    const std::pair<std::int32_t, std::int32_t> pair{static_cast<std::int32_t>(record.GetSendSlot()),
                                                     static_cast<std::int32_t>(record.GetSendCount())};
    if (std::find(history_.begin(), history_.end(), pair) != history_.end()) {
        DumpPrint("[ CmhUdpClient::RecvDataResult ] Error %d, %d, %d, %d\n", pair.first, pair.second,
                  static_cast<std::int32_t>(sessionId_.load()),
                  static_cast<std::int32_t>(record.GetUserCode()));
        // A repeat is answered again, since the first result may have been lost, but its data does
        // not reach OnRecvUserData twice.
        SendDataResult(record.GetSendSlot(), record.GetSendCount());
        return;
    }
    history_[historyPosition_] = pair;
    // The history is a ring: with 4 entries the positions run 0, 1, 2, 3, 0, and the oldest pair
    // is overwritten. A repeat that comes after its pair is gone counts as new.
    historyPosition_ = (historyPosition_ + 1) % history_.size();
    // Answered before the data is handled, so a slow OnRecvUserData does not hold back the result.
    SendDataResult(record.GetSendSlot(), record.GetSendCount());
    OnRecvUserData(record);
}

std::int32_t CmhUdpClient::SendDataResult(std::uint32_t sendSlot, std::uint32_t sendCount) {
    if (state_ != STATE_CONNECTED) return -1;
    CmhRecvDataBase record;
    record.SetKind(CMH_DATA_RESULT);
    record.SetSendSlot(sendSlot);
    record.SetSendCount(sendCount);
    record.SetVersion(kCmhVersion);
    CmhStampDirectPacket(record, dataKey_, sessionId_, crypt_);
    // Sent once and outside the pool; if it is lost, a repeat of the data brings another result
    // from RecvDataResult.
    return Send(record.data.data(), record.length, 0);
}
