/*
 * Carries one connection's traffic: writes go into a send queue built on first use, reads are
 * started on a completion port into a single buffer, and closing ends both. The port has to be set
 * before the first read. Two locks divide the work: lock_ covers interrupting and closing,
 * writeLock_ covers the queue, and CloseSocket takes the second while holding the first, so code
 * holding writeLock_ must not wait for lock_.
 */
#include "chrComms/chrTCPContext.h"

#include <chrono>

#include "chrMisc/chrTimer.h"
#include "platform/net/NetError.h"

namespace devUZI {

namespace {

constexpr int kReadAttempts = 4;
constexpr std::chrono::milliseconds kSendGraceOnClose{250};

// Errors after which a read counts as started (its completion, if any, reports the outcome).
bool CountsAsStarted(int error) {
    return error == platform::net::kNoError || error == platform::net::kErrorIoPending ||
           error == platform::net::kErrorInvalidUserBuffer || error == platform::net::kErrorNotEnoughQuota ||
           error == platform::net::kErrorNotEnoughMemory;
}

}  // namespace

chrTCPContext::chrTCPContext()
    : receiveBuffer_(kReadRunSize), lock_(4000), lastReceiveTime_(chrTimeGetTime()) {}

chrTCPContext::~chrTCPContext() { CloseSocket(); }

void chrTCPContext::TouchReceiveTime() { lastReceiveTime_ = chrTimeGetTime(); }

chrSendQueue* chrTCPContext::OpenQueue() {
    if (!socket_.IsOpen()) {
        platform::net::SetLastError(platform::net::kWsaNotSocket);
        return nullptr;
    }
    // The socket's send time-out is read only here, so it has to be set before the first write.
    if (!sendQueue_) sendQueue_.emplace(socket_, socket_.GetSendTimeout());
    return &*sendQueue_;
}

bool chrTCPContext::Write(const std::uint8_t* bytes, std::uint32_t length, const chrBlowfish* cipher) {
    if (bytes == nullptr) return false;
    std::lock_guard guard(writeLock_);
    chrSendQueue* queue = OpenQueue();
    return queue != nullptr && queue->Push(bytes, length, cipher);
}

bool chrTCPContext::Write(chrSendPieces& pieces) {
    std::lock_guard guard(writeLock_);
    chrSendQueue* queue = OpenQueue();
    if (queue == nullptr) return false;
    // An empty piece ends the message. If a push fails midway, earlier pieces are already queued,
    // so the stream may hold part of the message.
    for (auto piece = pieces.Next(); !piece.empty(); piece = pieces.Next()) {
        if (!queue->Push(piece.data(), piece.size(), pieces.Cipher())) return false;
    }
    return true;
}

bool chrTCPContext::PostRead(std::uint32_t* completedAtOnce) {
    if (!port_) {
        platform::net::SetLastError(platform::net::kWsaNotSocket);
        return false;
    }
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        const int error = port_->StartRead(socket_.GetHandle(), receiveBuffer_.data(), receiveBuffer_.size(),
                                           &readRecord_, completedAtOnce);
        platform::net::SetLastError(error);
        if (CountsAsStarted(error)) return true;
        // The connection or handle is gone, so another attempt cannot help; other errors use up
        // the remaining attempts.
        if (error == platform::net::kErrorNetnameDeleted || error == platform::net::kWsaNotSocket)
            return false;
    }
    return false;
}

void chrTCPContext::Interrupt() {
    std::lock_guard guard(lock_);
    if (socket_.IsOpen()) socket_.Shutdown(chrSocket::kShutdownBoth);
}

void chrTCPContext::CloseSocket() {
    std::lock_guard guard(lock_);
    // Makes a repeated close harmless, such as the destructor's after an explicit one.
    if (!socket_.IsOpen()) return;
    // A message sent just before the close still leaves; a peer that takes nothing only delays the close.
    if (sendQueue_) sendQueue_->Finish(kSendGraceOnClose);
    socket_.Shutdown(chrSocket::kShutdownSend);
    socket_.Shutdown(chrSocket::kShutdownBoth);
    // Zero linger makes the close discard unsent data and reset the connection, so it follows the
    // grace period.
    socket_.SetLinger(true, 0);
    {
        // The shutdown has ended any write in progress, and with it a send waiting for room in the queue.
        std::lock_guard write(writeLock_);
        // The queue was built on this socket, so it goes first.
        sendQueue_.reset();
        socket_.Close();
    }
    receiveBuffer_.clear();
}

}  // namespace devUZI
