#include "chrComms/chrTCPClient.h"

#include <cstdio>

#include "chrCommon/chrOutput.h"
#include "chrComms/chrErrorText.h"
#include "serial/DumpPrint.h"

namespace devUZI {

namespace {
constexpr std::uint32_t kMaxReceiveThreads = 64;
}

chrTCPClient::~chrTCPClient() {
    destroying_ = true;
    Close();
}

bool chrTCPClient::Open(const char* host, std::uint16_t port, int priority, std::uint32_t receiveThreads) {
    if (IsConnected()) return false;
    return Connect(host, port, priority, receiveThreads);
}

std::shared_ptr<chrTCPContext> chrTCPClient::CurrentContext() {
    std::lock_guard guard(currentLock_);
    return current_;
}

bool chrTCPClient::Connect(const char* host, std::uint16_t port, int priority, std::uint32_t receiveThreads) {
    auto context = std::make_shared<chrTCPContext>();
    if (receiveThreads > kMaxReceiveThreads) {
        chrErrPrint("[devUZI]<chrTCPClient:Connect> : num_recvthreads error = %d(>64)\n",
                    static_cast<int>(receiveThreads));
        return false;
    }
    auto failed = [] {
        // A trace line (-t): the info polls try a server that may not be there every few seconds.
        DumpPrint("[devUZI]<chrTCPClient::Open> connect failed.\n");
        return false;
    };
    if (IsConnected() || !CreateWorkerThreads(receiveThreads, priority)) return failed();
    {
        std::lock_guard guard(currentLock_);
        current_ = context;
    }
    bool created;
    {
        // Under the context's lock: an Interrupt from another thread may look at the socket already.
        std::lock_guard guard(context->Lock());
        created = context->Socket().Create(chrSocket::kStream, 0, chrSocket::kFamilyInet);
    }
    if (!created) {
        chrErrPrint("[devUZI]<chrTCPClient:Connect> : create socket err:%s\n", chrErrorText().GetText());
        Close();
        return failed();
    }
    context->Socket().SetSendTimeout(sendTimeoutMs_);
    if (!context->Socket().Connect(host, port, connectTimeoutMs_)) {
        chrErrPrint("[devUZI]<chrTCPClient:Connect> : connect err:%s\n", chrErrorText().GetText());
        Close();
        return failed();
    }
    if (!RegisterCompPort(context)) {
        Close();
        return failed();
    }
    if (!context->PostRead()) CloseContext(context->SocketId());
    return true;
}

bool chrTCPClient::SendRaw(const std::uint8_t* bytes, std::uint32_t length) {
    return Write(bytes, length, nullptr);
}

bool chrTCPClient::SendEnciphered(const std::uint8_t* bytes, std::uint32_t length,
                                  const chrBlowfish& cipher) {
    // Refused before it reaches the connection, which a failed write would close.
    if (length % 8 != 0) return false;
    return Write(bytes, length, &cipher);
}

bool chrTCPClient::SendRaw(chrSendPieces& pieces) {
    const auto context = CurrentContext();
    if (!context) return false;
    if (context->Write(pieces)) return true;
    CloseContext(context->SocketId());
    return false;
}

bool chrTCPClient::Write(const std::uint8_t* bytes, std::uint32_t length, const chrBlowfish* cipher) {
    if (bytes == nullptr) return false;
    // Our own reference: a Close on another thread cannot free the context under the write. There is a
    // context only while connected (or connecting), so this is the only look needed.
    const auto context = CurrentContext();
    if (!context) return false;
    if (context->Write(bytes, length, cipher)) return true;
    CloseContext(context->SocketId());
    return false;
}

void chrTCPClient::Close() {
    if (!IsConnected()) return;
    if (const auto context = CurrentContext()) context->CloseSocket();
    CloseAllContexts();
    std::shared_ptr<chrTCPContext> last;
    {
        std::lock_guard guard(currentLock_);
        last.swap(current_);
    }
    // Released outside the lock: the context's end takes its own lock, which a completion thread holds
    // while it asks for the current context.
}

void chrTCPClient::Interrupt() {
    if (const auto context = CurrentContext()) context->Interrupt();
}

void chrTCPClient::CloseConnection() {
    if (const auto context = CurrentContext()) CloseContext(context->SocketId());
}

void chrTCPClient::OnSocketClose(std::uint32_t) {
    if (!destroying_) OnDisconnect();
}

bool chrTCPClient::OnSocketReceive(std::uint32_t, const std::uint8_t* data, std::uint32_t length) {
    onReceive(data, length);
    return true;
}

void chrTCPClient::OnSocketReceiveRun(std::uint32_t, const std::uint8_t* data, std::uint32_t length) {
    onReceiveRun(data, length);
}

std::uint32_t chrTCPClient::OnSocketReadAheadBlock(std::uint32_t) { return onReadAheadBlock(); }

void chrTCPClient::OnSocketReadAhead(std::uint32_t, std::uint8_t* bytes, std::uint32_t length) {
    onReadAhead(bytes, length);
}

}  // namespace devUZI
