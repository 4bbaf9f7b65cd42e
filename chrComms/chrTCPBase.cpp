#include "chrComms/chrTCPBase.h"

#include <algorithm>
#include <mutex>

#include "chrCommon/chrOutput.h"
#include "chrComms/chrErrorText.h"
#include "platform/net/NetError.h"

namespace devUZI {

namespace {
constexpr std::size_t kExpectedContexts = 100;
// Reads completed at once that one completion packet may carry on with (64 KiB in all).
constexpr int kReadsPerPacket = 4;
}  // namespace

chrTCPBase::chrTCPBase() : tableLock_(4000) { contexts_.reserve(kExpectedContexts); }

bool chrTCPBase::RegisterCompPort(const std::shared_ptr<chrTCPContext>& context) {
    std::lock_guard guard(tableLock_);
    const std::uint32_t id = context->SocketId();
    if (contexts_.count(id) != 0) {
        chrDbgPrint("[devUZI]<chrTCPBase::RegisterCompPort> : found the same socketID\n");
        return false;
    }
    if (!BindHandle(context->Socket().GetHandle(), id)) return false;
    if (const std::uint32_t block = OnSocketReadAheadBlock(id); block != 0) {
        // The binding, and with it the rewriting, ends when the socket is closed, before this object does.
        const bool set = Port()->SetReadTransform(
            context->Socket().GetHandle(), block, [this, id](std::uint8_t* bytes, std::size_t length) {
                OnSocketReadAhead(id, bytes, static_cast<std::uint32_t>(length));
            });
        if (!set) return false;
    }
    context->SetCompletionPort(Port());
    contexts_[id] = context;
    return true;
}

std::shared_ptr<chrTCPContext> chrTCPBase::FindContext(std::uint32_t socketId) {
    std::lock_guard guard(tableLock_);
    auto found = contexts_.find(socketId);
    return found == contexts_.end() ? nullptr : found->second;
}

void chrTCPBase::EraseContext(std::uint32_t socketId) {
    std::lock_guard guard(tableLock_);
    contexts_.erase(socketId);
}

bool chrTCPBase::ExistContext(std::uint32_t socketId) {
    std::lock_guard guard(tableLock_);
    return contexts_.count(socketId) != 0;
}

void chrTCPBase::SuccessIocp(std::uintptr_t key, std::uint32_t bytes, platform::net::Overlapped* overlapped) {
    const auto id = static_cast<std::uint32_t>(key);
    const auto context = FindContext(id);
    // A packet for another context that once had this socket id is not this context's.
    if (!context || overlapped != context->ReadRecord()) return;
    if (bytes == 0) {
        CloseContext(id);
        return;
    }
    bool readStarted;
    {
        std::lock_guard guard(context->Lock());
        // A read takes what the socket holds; the next one starts when the hook has had all of it. Reads
        // that complete at once carry on without a trip through the port; bounding them lets a close
        // waiting for the lock in soon.
        bool taken = false;
        std::uint32_t received = bytes;
        for (int read = 1;; ++read) {
            taken |= DeliverInPieces(id, *context, received);
            readStarted =
                !context->IsClosing() && context->PostRead(read < kReadsPerPacket ? &received : nullptr);
            if (!readStarted || read >= kReadsPerPacket || received == 0) break;
        }
        if (taken) context->TouchReceiveTime();
    }
    // Without a read the connection would hear nothing more: close it so the owner learns of it.
    if (!readStarted) CloseContext(id);
}

bool chrTCPBase::DeliverInPieces(std::uint32_t socketId, chrTCPContext& context, std::uint32_t length) {
    constexpr auto kPiece = static_cast<std::uint32_t>(chrTCPContext::kReceiveSize);
    const std::uint8_t* bytes = context.ReceiveBuffer();
    bool taken = false;
    OnSocketReceiveRun(socketId, bytes, length);
    for (std::uint32_t at = 0; at < length && !context.IsClosing(); at += kPiece) {
        taken |= OnSocketReceive(socketId, bytes + at, std::min(kPiece, length - at));
    }
    OnSocketReceiveRun(socketId, nullptr, 0);
    return taken;
}

void chrTCPBase::FailureIocp(std::uintptr_t key, std::uint32_t, platform::net::Overlapped* overlapped,
                             int error) {
    const auto id = static_cast<std::uint32_t>(key);
    if (overlapped == nullptr) {
        // The wait itself failed: the key names no connection.
        if (error == platform::net::kWaitTimeout) {
            chrDbgPrint("[devUZI]<chrTCPBase::FailureIocp> : get WAIT_TIMEOUT\n");
        } else {
            chrDbgPrint("[devUZI]<chrTCPBase::FailureIocp>(NULL) : %s", chrErrorText(error).GetText());
        }
        return;
    }
    if (error == platform::net::kErrorIoPending) return;
    if (error == platform::net::kErrorNetnameDeleted) {
        chrDbgPrint("[devUZI]<chrTCPBase::FailureIocp> : get ERROR_NETNAME_DELETED\n");
    } else if (error != platform::net::kErrorOperationAborted) {
        chrDbgPrint("[devUZI]<chrTCPBase::FailureIocp>(!NULL) : [%d]%s", error,
                    chrErrorText(error).GetText());
    }
    const auto context = FindContext(id);
    if (context && overlapped == context->ReadRecord()) CloseContext(id);
}

void chrTCPBase::CloseContext(std::uint32_t socketId) {
    const auto context = FindContext(socketId);
    if (!context) return;
    {
        std::lock_guard guard(context->Lock());
        // Set once for good: a thread that found the context before it left the table must not
        // run the close hook a second time after this close has ended.
        if (context->MarkClosing()) return;
        OnSocketClose(socketId);
    }
    EraseContext(socketId);
    context->CloseSocket();
}

void chrTCPBase::CloseAllContexts() {
    std::unique_lock guard(tableLock_);
    while (!contexts_.empty()) {
        const std::uint32_t id = contexts_.begin()->first;
        guard.unlock();
        CloseContext(id);
        guard.lock();
        // A context that is closing on another thread is left to that close.
        contexts_.erase(id);
    }
    StopWorkerThreads();
    guard.unlock();
    DestroyWorkerThreads();
}

}  // namespace devUZI
