/*
 * Opens a datagram socket, connects it to one server and runs receive threads that pass what
 * arrives to the derived class's OnReceive. OpenConnect binds through BindSocket, connects, then
 * starts one thread for each record made by the constructor. Close reverses this: it signals,
 * joins, and only then releases the socket. The status and connected flags are atomic because
 * receive threads and callers share them. A connection must be closed before OpenConnect is called
 * again, since the records still own its threads.
 */
#include "client/comms/cmh/cmhUdpSocket.h"

#include <algorithm>
#include <system_error>

#include "chrCommon/chrOutput.h"
#include "chrComms/chrErrorText.h"
#include "platform/process/Machine.h"
#include "serial/DumpPrint.h"

using devUZI::chrDbgPrint;
using devUZI::chrLogPrint;
using devUZI::chrSocket;

namespace {

constexpr int kProtocolUdp = 17;
// The system's code for an invalid argument, logged for a server address that is not dotted.
constexpr int kInvalidArgument = 10022;

// Call this before closing the socket, as the close may replace the system's last error.
void LogLastError() { chrLogPrint("%s", devUZI::chrErrorText().GetText()); }

// The local addresses, or none when the system cannot list them (the reason goes to the log).
std::vector<std::uint32_t> LocalAddresses() {
    std::vector<std::uint32_t> addresses;
    if (!devUZI::chrListLocalAddresses(addresses)) LogLastError();
    return addresses;
}

}  // namespace

// A negative thread count is taken as zero instead of turning into a huge size. The record list is
// never resized afterwards, because each receive thread keeps a reference to its element.
CmhUdpSocket::CmhUdpSocket(std::int32_t threadCount, std::int32_t bufferSize)
    : bufferSize_(bufferSize), records_(static_cast<std::size_t>(std::max(threadCount, 0))) {
    for (std::size_t i = 0; i < records_.size(); ++i) {
        records_[i].index = static_cast<std::int32_t>(i);
        records_[i].buffer.resize(static_cast<std::size_t>(bufferSize_));
    }
}

// By now the derived part is destroyed and OnReceive is pure virtual here, so a derived class has
// to end the receive threads in its own destructor. This call then finds nothing left to join.
CmhUdpSocket::~CmhUdpSocket() { Close(); }

// Enough for failures before any receive thread starts; later ones need Close, which also joins.
void CmhUdpSocket::FailBind(std::int32_t status) {
    socket_.Close();
    status_ = status;
}

std::int32_t CmhUdpSocket::BindSocket(std::uint16_t clientPort, std::int32_t adapter) {
    DumpPrint("[ CmhUdpSocket::BindSocket ] %d\n", adapter);
    if (adapter == kAnyAdapter) {
        if (!socket_.Create(chrSocket::kDatagram, kProtocolUdp, chrSocket::kFamilyInet)) {
            LogLastError();
            status_ = CREATE_ERROR;
            return CREATE_ERROR;
        }
        if (!socket_.Bind(clientPort)) {
            LogLastError();
            FailBind(BIND_ERROR);
            return BIND_ERROR;
        }
        // Stays empty if the system lists no address; the bind itself still counts as successful.
        localAddress_.clear();
        std::vector<std::string> listed;
        ListLocalAddresses(listed);
        if (!listed.empty()) localAddress_ = listed.front();
        clientPort_ = clientPort;
        status_ = ACTIVE_SOCKET;
        return 0;
    }
    // Protocol 0 lets the system pick the default for an IPv4 datagram socket, which is UDP.
    if (!socket_.Create(chrSocket::kDatagram, 0, chrSocket::kFamilyInet)) {
        LogLastError();
        status_ = CREATE_ERROR;
        return CREATE_ERROR;
    }
    const std::vector<std::uint32_t> addresses = LocalAddresses();
    // The sign is tested before the cast, which would turn a negative number into a large index.
    // With two local addresses, adapters 0 and 1 are accepted, while 2 or -2 ends in NO_ADAPTER.
    if (adapter < 0 || static_cast<std::size_t>(adapter) >= addresses.size()) {
        // "The chosen card does not exist."
        chrLogPrint(
            "\x8e\x77\x92\xe8\x82\xb3\x82\xea\x82\xbd\x83\x4a\x81\x5b\x83\x68\x82\xaa\x96\xb3\x82\xa2\x82\xc5"
            "\x82\xb7\n");
        FailBind(NO_ADAPTER);
        return NO_ADAPTER;
    }
    clientPort_ = clientPort;
    const std::uint32_t chosen = addresses[static_cast<std::size_t>(adapter)];
    localAddress_ = devUZI::chrFormatAddress(chosen);
    chrDbgPrint("%s\n", localAddress_.c_str());
    if (!socket_.BindAddress({chosen, clientPort})) {
        LogLastError();
        FailBind(BIND_ERROR);
        return BIND_ERROR;
    }
    return 0;
}

std::int32_t CmhUdpSocket::OpenConnect(const char* serverAddress, std::uint16_t serverPort,
                                       std::uint16_t clientPort, std::int32_t adapter) {
    const std::int32_t bound = BindSocket(clientPort, adapter);
    // Passes on BindSocket's positive code; the failures below return -1 and leave their cause in
    // the status.
    if (bound != 0) return bound;
    devUZI::chrSocketAddress server{0, serverPort};
    if (!devUZI::chrParseDottedAddress(serverAddress, server.address)) {
        chrLogPrint("%s", devUZI::chrErrorText(kInvalidArgument).GetText());
        FailBind(CONNECT_ERROR);
        return -1;
    }
    if (!socket_.ConnectAddress(server)) {
        LogLastError();
        FailBind(CONNECT_ERROR);
        return -1;
    }
    // Set before the threads start, so that an early OnReceive already sees the socket as
    // connected.
    connected_ = true;
    // Each connection gets its own signal, since Close raised the previous one. It must exist
    // before the first thread runs, because RecvThread dereferences it.
    stop_ = std::make_unique<devUZI::chrStopSignal>();
    for (RecvThreadData& record : records_) {
        try {
            record.thread = std::thread(&CmhUdpSocket::RecvThread, this, std::ref(record));
        } catch (const std::system_error&) {
            // Close joins the threads that did start and sets CLOSED_SOCKET, so THREAD_ERROR has
            // to be stored after it.
            Close();
            status_ = THREAD_ERROR;
            return -1;
        }
    }
    status_ = ACTIVE_SOCKET;
    return 0;
}

std::int32_t CmhUdpSocket::Send(const void* bytes, std::int32_t length, std::int32_t flags) {
    const int sent = socket_.Send(bytes, length, flags);
    if (sent < 0) {
        // The socket stays open, and a later successful send does not clear this status.
        status_ = SEND_ERROR;
        return -1;
    }
    return sent;
}

bool CmhUdpSocket::SetRecvBuffer(std::int32_t size) { return socket_.SetRecvBufferSize(size); }

bool CmhUdpSocket::SetSendBuffer(std::int32_t size) { return socket_.SetSendBufferSize(size); }

// Can be called repeatedly, or before any connection: the signal is checked for null and only
// joinable threads are joined. It must not be called from OnReceive, because a receive thread
// cannot join itself.
void CmhUdpSocket::Close() {
    if (stop_) stop_->Raise();
    socket_.Shutdown(chrSocket::kShutdownBoth);
    // The descriptor is closed only once no thread reads it, so its number cannot be reused under a read.
    for (RecvThreadData& record : records_) {
        if (record.thread.joinable()) record.thread.join();
    }
    socket_.Close();
    connected_ = false;
    status_ = CLOSED_SOCKET;
}

void CmhUdpSocket::ListLocalAddresses(std::vector<std::string>& list) {
    const std::vector<std::uint32_t> addresses = LocalAddresses();
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const std::string text = devUZI::chrFormatAddress(addresses[i]);
        // The logged number is the adapter index BindSocket expects, as both use the order
        // LocalAddresses returns.
        chrLogPrint("%d   %s\n", static_cast<int>(i), text.c_str());
        list.push_back(text);
    }
}

void CmhUdpSocket::RecvThread(RecvThreadData& record) {
    platform::process::SetCurrentThreadPriority(kThreadPriorityHighest);
    for (;;) {
        // Clears what the previous datagram left, so the bytes behind a shorter one are zero.
        // OnReceive must therefore copy whatever it wants to keep after returning.
        std::fill(record.buffer.begin(), record.buffer.end(), std::uint8_t{0});
        devUZI::chrDatagramResult result;
        record.length = socket_.RecvDatagram(record.buffer.data(), bufferSize_, &record.from, *stop_, result);
        switch (result) {
            case devUZI::chrDatagramResult::kStopped:
                return;
            case devUZI::chrDatagramResult::kFailed:
                // Ends only this thread; the socket stays open until Close joins it.
                status_ = RECV_ERROR;
                return;
            case devUZI::chrDatagramResult::kNothing:
            case devUZI::chrDatagramResult::kTruncated:  // larger than the buffer: outside the format,
                                                         // skipped
                continue;
            case devUZI::chrDatagramResult::kUnreachable:
                // Length 0 tells OnReceive that the server's port is unreachable, and the loop
                // keeps reading afterwards.
                record.length = 0;
                break;
            case devUZI::chrDatagramResult::kDatagram:
                break;
        }
        OnReceive(record.buffer.data(), record.from, record.length, record.index);
    }
}
