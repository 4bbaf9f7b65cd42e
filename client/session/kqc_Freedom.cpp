/*
 * Runs the session's two server connections and the one thread that connects them. A connect is an
 * order: the caller checks under the connection's lock that it is idle, stores the address and
 * posts the index to connectQueue_; the thread takes it, connects under the same lock and sets the
 * resulting state. Callers learn the outcome by polling GetServerStatus. Orders are carried out
 * only while the thread started by StartConnectThread runs, and a connection that was connected or
 * lost must pass through CloseServer before it can be ordered again.
 */
#include "client/session/kqc_Freedom.h"

#include <mutex>
#include <system_error>

#include "chrComms/chrDNSResolver.h"
#include "serial/DumpPrint.h"
#include "serial/serializer.h"

namespace {

// Completion-packet byte counts of the connect queue: 0 and 1 connect that connection, 2 and
// above end the thread.
constexpr std::uint32_t kQuitOrder = 0xFFFFFFFF;
constexpr std::int32_t kSendSlots = 1;

// The constructor and SetProtocolKey both build through here, so a rebuilt connection is set up
// like the first.
std::unique_ptr<GameServerConnection> MakeConnection(
    std::string_view protocolKey, const std::shared_ptr<const devUZI::chrScrambleTable>& scrambleTable) {
    return std::make_unique<GameServerConnection>(kSendSlots, protocolKey, scrambleTable);
}

}  // namespace

// Both connections exist from here on, but no order is taken from the queue until
// StartConnectThread is called.
kqc_Freedom::kqc_Freedom(std::uint32_t concurrency, std::string_view protocolKey,
                         std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable)
    : connections_{MakeConnection(protocolKey, scrambleTable), MakeConnection(protocolKey, scrambleTable)} {
    connectQueue_.CreateWorkerThreads(concurrency);
}

// The thread must be joined before its member is destroyed: destroying a joinable std::thread ends
// the process.
kqc_Freedom::~kqc_Freedom() {
    // The connect thread waits on the queue: it goes before the queue closes.
    if (connectThread_.joinable()) StopConnectThread();
    connectQueue_.Close();
    // Each connection's threads stop before the connection starts to go: they call into it.
    for (auto& connection : connections_) {
        connection->Close();
        connection.reset();
    }
}

// Both connections are checked before either is replaced, so a refusal leaves the pair as it was.
// A lost connection refuses too, until CloseServer makes it idle. After success, references
// obtained from Connection() are dangling.
bool kqc_Freedom::SetProtocolKey(std::string_view protocolKey,
                                 std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable) {
    for (auto& connection : connections_) {
        // Entering the lock waits out a connect that is still ending on the connect thread.
        std::lock_guard guard(connection->Lock());
        if (connection->State() != kServerIdle) return false;
    }
    for (auto& connection : connections_) {
        connection->Close();
        connection = MakeConnection(protocolKey, scrambleTable);
    }
    // The new connections have not been given the session's time-outs yet.
    SetTimeouts(sendTimeoutMs_, connectTimeoutMs_);
    return true;
}

void kqc_Freedom::SetTimeouts(std::uint32_t sendTimeoutMs, std::uint32_t connectTimeoutMs) {
    sendTimeoutMs_ = sendTimeoutMs;
    connectTimeoutMs_ = connectTimeoutMs;
    for (auto& connection : connections_) {
        connection->SetSendTimeout(sendTimeoutMs);
        connection->SetConnectTimeout(connectTimeoutMs);
    }
}

// False when a thread already runs or the system can't make one. After StopConnectThread has
// joined the old thread, a new one can be started.
bool kqc_Freedom::StartConnectThread() {
    if (connectThread_.joinable()) return false;
    try {
        connectThread_ = std::thread([this] { CallConnectServerThread(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

// Blocks until the thread has ended; a connect in progress finishes first, because the thread
// reads orders only between connects.
void kqc_Freedom::StopConnectThread() {
    // With no thread to take it, a quit order would stay queued and end the next thread at once.
    if (!connectThread_.joinable()) {
        DumpPrint("[ CmhUdpServer::CloseSendThread ] :: Release %s",
                  std::make_error_code(std::errc::no_such_process).message().c_str());
        return;
    }
    // The thread looks only at the byte count, so the key of 0 doesn't name a connection here.
    connectQueue_.PostStatus(0, kQuitOrder, nullptr);
    try {
        // join throws when called on the connect thread itself, for instance. The destructor comes
        // through here, and an exception must not leave it.
        connectThread_.join();
    } catch (const std::system_error& error) {
        DumpPrint("[ CmhUdpServer::CloseSendThread ] :: Release %s", error.code().message().c_str());
    }
}

void kqc_Freedom::CallConnectServerThread() {
    for (;;) {
        std::uint32_t order = 0;
        // GetStatus fills these two as well, but the order alone decides what happens.
        std::uintptr_t key = 0;
        devUZI::chrOverlapped* overlapped = nullptr;
        if (!connectQueue_.GetStatus(&order, &key, &overlapped, devUZI::chrIocpBase::kInfinite)) {
            // A closed queue brings no more orders; waiting on it again would spin.
            if (!connectQueue_.HasPort()) return;
            DumpPrint("+[ kqc_Freedom::CallConnectServerThread ] GetQueuedStatus error! \n");
            continue;
        }
        if (order >= 2) return;
        ConnectServer(static_cast<int>(order));
    }
}

// Holds the lock for the whole connect, so whoever locks this connection meanwhile waits for the
// result. Failure returns it to idle, which lets the caller order again at once.
void kqc_Freedom::ConnectServer(int id) {
    GameServerConnection& connection = *connections_[id];
    std::lock_guard guard(connection.Lock());
    if (connection.Connect(0)) {
        DumpPrint("+[ kqc_Freedom::ConnectServer] connect ok! id = %d \n", id);
        connection.SetState(kServerConnected);
    } else {
        DumpPrint("-[ kqc_Freedom::ConnectServer] connect error! id = %d \n", id);
        connection.SetState(kServerIdle);
    }
}

// True means only that the order was queued, not that the server answered.
bool kqc_Freedom::ReadyToConnectServer(int id, const char* host, std::int16_t port) {
    if (!IsConnectionIndex(id)) return false;
    return OrderConnect(id, host ? host : "", port, "ReadyToConnectServer");
}

// The look-up runs on the calling thread, which waits for it; only the connect itself goes to the
// connect thread.
bool kqc_Freedom::ConnectServerDNS(const char* serviceName, int id) {
    if (!IsConnectionIndex(id)) return false;
    ServerAddress address;
    if (!RequestDNSServer(serviceName, address)) return false;
    // The cast keeps the port's 16 bits: 40000 travels as -25536.
    return OrderConnect(id, address.host, static_cast<std::int16_t>(address.port), "ConnectServerDNS");
}

bool kqc_Freedom::OrderConnect(int id, std::string host, std::int16_t port, const char* caller) {
    GameServerConnection& connection = *connections_[id];
    {
        // Check and change share one lock, so of two simultaneous callers only one gets its order
        // through. The lock is released before posting, as the connect thread needs it.
        std::lock_guard guard(connection.Lock());
        if (connection.State() != kServerIdle) {
            DumpPrint("-[ kqc_Freedom::%s ] status error! \n", caller);
            return false;
        }
        connection.SetState(kServerConnectOrdered);
        connection.SetAddress(std::move(host), port);
    }
    // The index is sent as key and byte count; the thread reads the byte count.
    if (!connectQueue_.PostStatus(static_cast<std::uintptr_t>(id), static_cast<std::uint32_t>(id), nullptr)) {
        DumpPrint("-[ kqc_Freedom::%s ] PostQueue error! \n", caller);
        return false;
    }
    return true;
}

// Two queries: the SRV record gives a target name and port, the A record that name's IP. The
// address is written only after both succeed.
bool kqc_Freedom::RequestDNSServer(const char* serviceName, ServerAddress& address) {
    const char* name = serviceName ? serviceName : "";
    devUZI::chrDNSResolver resolver;
    devUZI::DnsServiceRecord service;
    if (!resolver.QueryService(dnsServer_.c_str(), name, service)) {
        // No answer came, so there is no record to show.
        DumpPrint("-[ kqc_Freedom::RequestDNSServer ] 'SRV' query error [%s]\n", dnsServer_.c_str());
        DumpPrint("-[ kqc_Freedom::RequestDNSServer ] query SRV record>name=%s\n", name);
        return false;
    }
    DumpPrint("+[ kqc_Freedom::RequestDNSServer ] query SRV record>name=%s\n", name);
    DumpPrint("+[ kqc_Freedom::RequestDNSServer ] reply SRV record>name=%s, pri=%d, weight=%d, port=%d\n",
              service.target.GetText(), service.priority, service.weight, service.port);
    devUZI::chrMString dotted;
    if (!resolver.QueryHostAddress(dnsServer_.c_str(), service.target.GetText(), dotted)) {
        DumpPrint("-[ kqc_Freedom::RequestDNSServer ] 'A' query error\n");
        return false;
    }
    DumpPrint("query A record>name=%s\n", service.target.GetText());
    DumpPrint("reply A record>ip=%s\n", dotted.GetText());
    address.host = dotted.GetText();
    address.port = service.port;
    return true;
}

// A lost connection is noticed here: connected without a socket becomes lost, and stays so until
// CloseServer.
std::uint32_t kqc_Freedom::GetServerStatus(int id) {
    if (!IsConnectionIndex(id)) return kServerInvalidIndex;
    GameServerConnection& connection = *connections_[id];
    const std::uint32_t state = connection.State();
    if (state == kServerConnected && !connection.HoldsSocket()) {
        connection.SetState(kServerConnectionLost);
        return kServerConnectionLost;
    }
    return state;
}

void kqc_Freedom::CloseServer(int id) {
    DumpPrint("+[ kqc_Freedom::CloseServer ] call\n");
    if (!IsConnectionIndex(id)) return;
    GameServerConnection& connection = *connections_[id];
    // A connect on the connect thread holds the lock until it ends: end it first.
    connection.Interrupt();
    std::lock_guard guard(connection.Lock());
    connection.Close();
    connection.SetState(kServerIdle);
}

void kqc_Freedom::AllCloseServer() {
    DumpPrint("+[ kqc_Freedom::AllCloseServer ] call\n");
    CloseServer(kGameServer);
    CloseServer(kLoginServer);
}

std::int32_t kqc_Freedom::GetFrontMessageId(int n) {
    if (!IsConnectionIndex(n)) return -1;
    return connections_[n]->Queue().GetFrontId();
}

// -1 marks a bad index, distinct from 0 for an empty queue.
std::int32_t kqc_Freedom::GetQueuedMessageCount(int n) {
    if (!IsConnectionIndex(n)) return -1;
    return static_cast<std::int32_t>(connections_[n]->Queue().Count());
}

// Discards the front message. Receivers take only the front one, so a message nobody takes holds
// up those behind it until it is dropped.
bool kqc_Freedom::DropFrontMessage(int n) {
    if (!IsConnectionIndex(n)) return true;
    ReceivedMessage dropped;
    return connections_[n]->Queue().PopFront(dropped);
}

// Before login and SetPlayer the ids are still the members' unset defaults.
void kqc_Freedom::MakePlayerCID(KQ_PlayerCID& cid) const {
    cid.userID = userId_;
    cid.playerID = playerId_;
    cid.Cluster = KQ_Cluster(clusterId_, 0, 0);
}
