#include "platform/net/CompletionPort.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/net/NetError.h"

namespace platform::net {

namespace {

// Which port each associated socket belongs to, so that closing a socket can first take it
// out of its port (the descriptor number may be reused as soon as it is closed).
std::mutex registryMutex;
std::unordered_map<int, std::weak_ptr<CompletionPort>> registry;

constexpr std::uint32_t kArmedEvents = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;

// About what one turn of a transform takes: small enough for two threads to share a read's bytes evenly.
constexpr std::size_t kTransformPieceBytes = 4096;

void Signal(int eventFd) {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(eventFd, &one, sizeof one);
}

}  // namespace

std::shared_ptr<CompletionPort> CompletionPort::Create(std::uint32_t) {
    std::shared_ptr<CompletionPort> port(new CompletionPort);
    if (!port->Start()) return nullptr;
    return port;
}

bool CompletionPort::Start() {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    ahead_ = epoll_create1(EPOLL_CLOEXEC);
    stop_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epoll_ < 0 || wake_ < 0 || ahead_ < 0 || stop_ < 0) {
        SetLastErrorFromErrno();
        return false;
    }
    for (const auto& [watch, breaker] : {std::pair{epoll_, wake_}, std::pair{ahead_, stop_}}) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.fd = breaker;
        if (epoll_ctl(watch, EPOLL_CTL_ADD, breaker, &event) != 0) {
            SetLastErrorFromErrno();
            return false;
        }
    }
    return true;
}

CompletionPort::~CompletionPort() {
    Close();
    for (const int fd : {wake_, epoll_, stop_, ahead_}) {
        if (fd >= 0) ::close(fd);
    }
}

void CompletionPort::Close() {
    {
        std::unique_lock lock(mutex_);
        if (closed_) return;
        closed_ = true;
        transformed_.wait(lock, [&] { return transforming_ == 0; });
        {
            std::lock_guard registryLock(registryMutex);
            for (const auto& [socket, binding] : bindings_) registry.erase(socket);
        }
        for (const auto& [socket, binding] : bindings_) {
            epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
            epoll_ctl(ahead_, EPOLL_CTL_DEL, socket, nullptr);
        }
        bindings_.clear();
        queue_.clear();
    }
    ready_.notify_all();
    if (wake_ >= 0) Signal(wake_);
    if (stop_ >= 0) Signal(stop_);
    if (reader_.joinable()) reader_.join();
}

bool CompletionPort::Associate(int socket, std::uintptr_t key) {
    std::lock_guard lock(mutex_);
    if (closed_ || socket < 0 || bindings_.count(socket) != 0) {
        SetLastError(kWsaInvalidArgument);
        return false;
    }
    // Disarmed until a read starts; one-shot keeps a hung-up socket from reporting forever.
    epoll_event event{};
    event.events = EPOLLONESHOT;
    event.data.fd = socket;
    if (epoll_ctl(epoll_, EPOLL_CTL_ADD, socket, &event) != 0) {
        SetLastErrorFromErrno();
        return false;
    }
    if (epoll_ctl(ahead_, EPOLL_CTL_ADD, socket, &event) != 0) {
        SetLastErrorFromErrno();
        epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
        return false;
    }
    if (!reader_.joinable()) {
        try {
            reader_ = std::thread([this] { ReadAhead(); });
        } catch (const std::system_error&) {
            epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
            epoll_ctl(ahead_, EPOLL_CTL_DEL, socket, nullptr);
            SetLastError(kErrorNotEnoughMemory);
            return false;
        }
    }
    bindings_[socket].key = key;
    std::lock_guard registryLock(registryMutex);
    registry[socket] = weak_from_this();
    return true;
}

int CompletionPort::StartRead(int socket, std::uint8_t* buffer, std::size_t size, Overlapped* overlapped,
                              std::uint32_t* completedAtOnce) {
    if (completedAtOnce != nullptr) *completedAtOnce = 0;
    std::unique_lock lock(mutex_);
    auto found = bindings_.find(socket);
    if (closed_ || found == bindings_.end()) return kWsaNotSocket;
    if (buffer == nullptr || overlapped == nullptr) return kErrorInvalidUserBuffer;
    Binding& binding = found->second;
    if (binding.reading || (binding.transform && size % binding.blockSize != 0)) return kWsaInvalidArgument;
    binding.reading = true;
    binding.read = {buffer, size, overlapped};
    if (binding.transforming) {
        // The bytes this read waits for are being transformed: the caller takes pieces of them too. The
        // binding stays meanwhile, as a release waits for its helpers.
        const TransformJob job = binding.job;
        ++binding.helpers;
        ++transforming_;
        lock.unlock();
        TransformPieces(binding, job);
        lock.lock();
        --binding.helpers;
        --transforming_;
        transformed_.notify_all();
        if (closed_) return kErrorIoPending;
    }
    // Bytes already waiting complete the read at once: while data flows, no read waits for epoll. The reader
    // may not have taken the socket's latest bytes yet; the read takes them itself then, unless they are to
    // be transformed, which is the reader's work alone (the read waits for it).
    if (!binding.transform && !binding.ended && binding.stagedAt == binding.stagedEnd) Fill(socket, binding);
    if (Serve(binding, completedAtOnce)) {
        // The bytes that follow are taken while the caller handles these.
        if (!binding.ended && binding.stagedAt == binding.stagedEnd) Arm(ahead_, socket);
        return completedAtOnce != nullptr && *completedAtOnce != 0 ? kNoError : kErrorIoPending;
    }
    if (binding.transform) {
        // The reader completes the read once it has taken and transformed bytes for it.
        if (!binding.transforming && !Arm(ahead_, socket)) {
            binding.reading = false;
            return FromErrno(errno);
        }
        return kErrorIoPending;
    }
    if (!Arm(epoll_, socket)) {
        binding.reading = false;
        return FromErrno(errno);
    }
    return kErrorIoPending;
}

bool CompletionPort::SetReadTransform(int socket, std::size_t blockSize, ReadTransform transform) {
    std::lock_guard lock(mutex_);
    auto found = bindings_.find(socket);
    if (closed_ || found == bindings_.end() || blockSize == 0 || !transform) {
        SetLastError(kWsaInvalidArgument);
        return false;
    }
    found->second.transform = std::move(transform);
    found->second.blockSize = blockSize;
    found->second.pieceBytes = std::max<std::size_t>(1, kTransformPieceBytes / blockSize) * blockSize;
    return true;
}

bool CompletionPort::Post(std::uintptr_t key, std::uint32_t bytes, Overlapped* overlapped) {
    std::lock_guard lock(mutex_);
    if (closed_) {
        SetLastError(kErrorInvalidHandle);
        return false;
    }
    Push({true, bytes, key, overlapped, kNoError});
    return true;
}

void CompletionPort::Push(const Completion& completion) {
    queue_.push_back(completion);
    if (followers_ > 0) ready_.notify_one();
    // Each follower takes one packet at most; the watching thread takes those beyond them.
    if (polling_ && queue_.size() > static_cast<std::size_t>(followers_)) Signal(wake_);
}

bool CompletionPort::Wait(Completion& out, std::uint32_t timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const bool forever = timeoutMs == kInfinite;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : timeoutMs);
    std::unique_lock lock(mutex_);
    while (!closed_ && queue_.empty()) {
        const Clock::time_point now = Clock::now();
        if (!forever && now >= deadline) {
            out = {};
            out.error = kWaitTimeout;
            SetLastError(kWaitTimeout);
            return false;
        }
        if (polling_) {
            ++followers_;
            if (forever) {
                ready_.wait(lock);
            } else {
                ready_.wait_until(lock, deadline);
            }
            --followers_;
            continue;
        }
        const int pollMs =
            forever ? -1
                    : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count());
        if (!Poll(lock, pollMs)) {
            out = {};
            out.error = FromErrno(errno);
            SetLastError(out.error);
            return false;
        }
    }
    if (closed_) {
        out = {};
        out.error = kErrorAbandonedWait;
        SetLastError(kErrorAbandonedWait);
        return false;
    }
    out = queue_.front();
    queue_.pop_front();
    SetLastError(out.error);
    return out.succeeded;
}

void CompletionPort::Release(int socket) {
    std::unique_lock lock(mutex_);
    // The reader may be transforming the socket's bytes, in its buffers, outside the lock.
    transformed_.wait(lock, [&] {
        auto found = bindings_.find(socket);
        return found == bindings_.end() || (!found->second.transforming && found->second.helpers == 0);
    });
    auto found = bindings_.find(socket);
    if (found == bindings_.end()) return;
    epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
    epoll_ctl(ahead_, EPOLL_CTL_DEL, socket, nullptr);
    if (found->second.reading) {
        Push({false, 0, found->second.key, found->second.read.overlapped, kErrorOperationAborted});
    }
    bindings_.erase(found);
}

// Runs under the port lock, so the socket cannot be closed (and its number reused) meanwhile.
bool CompletionPort::Fill(int socket, Binding& binding) {
    // A read waiting with room for a whole staging buffer takes the bytes itself, without their copy.
    const bool direct = binding.reading && binding.read.size >= kStagingBytes;
    // Sized once: refilling it must not clear it first.
    if (!direct && binding.staged.empty()) binding.staged.resize(kStagingBytes);
    std::uint8_t* buffer = direct ? binding.read.buffer : binding.staged.data();
    const std::size_t size = direct ? binding.read.size : binding.staged.size();
    // A block begun last time goes in front of the bytes that complete it.
    const std::size_t carried = binding.partialBlock.size();
    std::copy(binding.partialBlock.begin(), binding.partialBlock.end(), buffer);
    const ssize_t received = ::recv(socket, buffer + carried, size - carried, MSG_DONTWAIT);
    const int error = errno;
    binding.stagedAt = 0;
    binding.stagedEnd = 0;
    binding.received = 0;
    if (received < 0 && (error == EAGAIN || error == EWOULDBLOCK || error == EINTR)) return false;
    std::size_t taken = carried;
    if (received > 0) {
        taken += static_cast<std::size_t>(received);
        if (binding.transform) taken = KeepWholeBlocks(binding, buffer, taken);
    } else {
        // The socket's end: a block it cut short goes to the reads as it came.
        binding.partialBlock.clear();
        binding.ended = true;
        binding.endError = received < 0 ? FromErrno(error) : kNoError;
    }
    (direct ? binding.received : binding.stagedEnd) = taken;
    // Bytes that complete no block are nothing to hand over yet.
    return taken != 0 || binding.ended;
}

std::size_t CompletionPort::KeepWholeBlocks(Binding& binding, std::uint8_t* buffer, std::size_t taken) {
    const std::size_t whole = taken / binding.blockSize * binding.blockSize;
    binding.partialBlock.assign(buffer + whole, buffer + taken);
    if (whole != 0) {
        TransformJob& job = binding.job;
        job = {&binding.transform,
               buffer,
               whole,
               binding.pieceBytes,
               (whole + binding.pieceBytes - 1) / binding.pieceBytes,
               job.generation + 1};
        binding.transforming = true;
        binding.piecesDone.store(0, std::memory_order_relaxed);
        binding.claims.store(std::uint64_t{job.generation} << 32, std::memory_order_relaxed);
    }
    return whole;
}

void CompletionPort::TransformPieces(Binding& binding, const TransformJob& job) {
    std::uint64_t seen = binding.claims.load(std::memory_order_relaxed);
    while ((seen >> 32) == job.generation && (seen & 0xFFFFFFFFu) < job.pieces) {
        if (!binding.claims.compare_exchange_weak(seen, seen + 1, std::memory_order_relaxed)) continue;
        const std::size_t at = (seen & 0xFFFFFFFFu) * job.pieceBytes;
        (*job.transform)(job.at + at, std::min(job.pieceBytes, job.length - at));
        binding.piecesDone.fetch_add(1, std::memory_order_release);
        seen = binding.claims.load(std::memory_order_relaxed);
    }
}

void CompletionPort::Transform(std::unique_lock<std::mutex>& lock, int socket, Binding& binding) {
    const TransformJob job = binding.job;
    ++transforming_;
    lock.unlock();
    TransformPieces(binding, job);
    // A worker may still be on its last piece, a few microseconds.
    while (binding.piecesDone.load(std::memory_order_acquire) != job.pieces) std::this_thread::yield();
    lock.lock();
    binding.transforming = false;
    --transforming_;
    transformed_.notify_all();
    if (closed_) return;
    Serve(binding);
    if (!binding.ended && binding.stagedAt == binding.stagedEnd) Arm(ahead_, socket);
}

bool CompletionPort::Serve(Binding& binding, std::uint32_t* completedAtOnce) {
    if (!binding.reading || binding.transforming) return false;
    const std::size_t n = binding.received != 0
                              ? binding.received
                              : std::min(binding.read.size, binding.stagedEnd - binding.stagedAt);
    if (n == 0) {
        if (binding.ended) {
            // An end is always a packet.
            binding.reading = false;
            const bool orderly = binding.endError == kNoError;
            Push({orderly, 0, binding.key, binding.read.overlapped, binding.endError});
            return true;
        }
        if (binding.read.size != 0) return false;
        // A read of nothing completes at once, as a zero-length receive does, bytes waiting or not.
        binding.reading = false;
        Push({true, 0, binding.key, binding.read.overlapped, kNoError});
        return true;
    }
    if (binding.received != 0) {
        binding.received = 0;
    } else {
        std::memcpy(binding.read.buffer, binding.staged.data() + binding.stagedAt, n);
        binding.stagedAt += n;
    }
    binding.reading = false;
    if (completedAtOnce != nullptr) {
        *completedAtOnce = static_cast<std::uint32_t>(n);
    } else {
        Push({true, static_cast<std::uint32_t>(n), binding.key, binding.read.overlapped, kNoError});
    }
    return true;
}

bool CompletionPort::Arm(int watch, int socket) {
    epoll_event event{};
    event.events = kArmedEvents;
    event.data.fd = socket;
    return epoll_ctl(watch, EPOLL_CTL_MOD, socket, &event) == 0;
}

void CompletionPort::Refill(int socket, Binding& binding) {
    if (binding.ended || binding.transforming) return;
    if (binding.stagedAt == binding.stagedEnd && !Fill(socket, binding)) {
        // Nothing yet: whichever watch the socket came from watches it again.
        Arm(binding.reading && !binding.transform ? epoll_ : ahead_, socket);
        return;
    }
    // Bytes being transformed are served once the transform has ended.
    if (binding.transforming) return;
    Serve(binding);
    if (!binding.ended && binding.stagedAt == binding.stagedEnd) Arm(ahead_, socket);
}

bool CompletionPort::Poll(std::unique_lock<std::mutex>& lock, int timeoutMs) {
    constexpr int kBatch = 16;
    epoll_event events[kBatch];
    polling_ = true;
    lock.unlock();
    const int n = epoll_wait(epoll_, events, kBatch, timeoutMs);
    const int error = errno;
    lock.lock();
    polling_ = false;
    // The watch passes to a thread still waiting, whether or not this turn brought it a packet.
    if (followers_ > 0) ready_.notify_one();
    if (n < 0) {
        errno = error;
        return error == EINTR;
    }
    if (closed_) return true;
    for (int i = 0; i < n; ++i) {
        const int fd = events[i].data.fd;
        if (fd == wake_) {
            std::uint64_t count = 0;
            [[maybe_unused]] auto drained = ::read(wake_, &count, sizeof count);
            continue;
        }
        auto found = bindings_.find(fd);
        // A socket whose bytes are transformed is only ever the reader's to fill.
        if (found != bindings_.end() && found->second.reading && !found->second.transform)
            Refill(found->first, found->second);
    }
    return true;
}

void CompletionPort::ReadAhead() {
    constexpr int kBatch = 16;
    epoll_event events[kBatch];
    for (;;) {
        const int n = epoll_wait(ahead_, events, kBatch, -1);
        const int error = errno;
        std::unique_lock lock(mutex_);
        if (closed_) return;
        if (n < 0) {
            // The reads still complete when they start; only the reading ahead stops.
            if (error == EINTR) continue;
            return;
        }
        for (int i = 0; i < n; ++i) {
            const int fd = events[i].data.fd;
            if (fd == stop_) continue;
            auto found = bindings_.find(fd);
            if (found == bindings_.end()) continue;
            Refill(found->first, found->second);
            if (found->second.transforming) Transform(lock, found->first, found->second);
            if (closed_) return;
        }
    }
}

int CloseSocket(int socket) {
    if (socket < 0) return -1;
    std::shared_ptr<CompletionPort> port;
    {
        std::lock_guard lock(registryMutex);
        auto found = registry.find(socket);
        if (found != registry.end()) {
            port = found->second.lock();
            registry.erase(found);
        }
    }
    if (port) port->Release(socket);
    const int result = ::close(socket);
    if (result != 0) SetLastErrorFromErrno();
    return result;
}

}  // namespace platform::net
