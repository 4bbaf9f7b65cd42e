#include "platform/net/CompletionPort.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/net/NetError.h"

namespace platform::net {

namespace {

// Which port each associated socket belongs to, so that closing a socket can first take it
// out of its port (the descriptor number may be reused as soon as it is closed).
std::mutex registryMutex;
std::unordered_map<int, std::weak_ptr<CompletionPort>> registry;

constexpr std::uint32_t kArmedEvents = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;

}  // namespace

std::shared_ptr<CompletionPort> CompletionPort::Create(std::uint32_t) {
    std::shared_ptr<CompletionPort> port(new CompletionPort);
    if (!port->Start()) return nullptr;
    return port;
}

bool CompletionPort::Start() {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epoll_ < 0 || wake_ < 0) {
        SetLastErrorFromErrno();
        return false;
    }
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = wake_;
    if (epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event) != 0) {
        SetLastErrorFromErrno();
        return false;
    }
    poller_ = std::thread([this] { PollLoop(); });
    return true;
}

CompletionPort::~CompletionPort() {
    Close();
    if (wake_ >= 0) ::close(wake_);
    if (epoll_ >= 0) ::close(epoll_);
}

void CompletionPort::Close() {
    {
        std::lock_guard lock(mutex_);
        if (closed_) return;
        closed_ = true;
        {
            std::lock_guard registryLock(registryMutex);
            for (const auto& [socket, binding] : bindings_) registry.erase(socket);
        }
        for (const auto& [socket, binding] : bindings_) epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
        bindings_.clear();
        queue_.clear();
    }
    ready_.notify_all();
    if (wake_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(wake_, &one, sizeof one);
    }
    if (poller_.joinable()) {
        if (poller_.get_id() == std::this_thread::get_id()) {
            poller_.detach();
        } else {
            poller_.join();
        }
    }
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
    bindings_[socket].key = key;
    std::lock_guard registryLock(registryMutex);
    registry[socket] = weak_from_this();
    return true;
}

int CompletionPort::StartRead(int socket, std::uint8_t* buffer, std::size_t size, Overlapped* overlapped,
                              std::uint32_t* completedAtOnce) {
    if (completedAtOnce != nullptr) *completedAtOnce = 0;
    std::lock_guard lock(mutex_);
    auto found = bindings_.find(socket);
    if (closed_ || found == bindings_.end()) return kWsaNotSocket;
    if (buffer == nullptr || overlapped == nullptr) return kErrorInvalidUserBuffer;
    Binding& binding = found->second;
    if (binding.reading) return kWsaInvalidArgument;
    binding.reading = true;
    binding.read = {buffer, size, overlapped};
    // Bytes already waiting complete the read at once: while data flows, no read goes through the
    // poller thread.
    if (TryReceive(socket, binding, completedAtOnce)) {
        return completedAtOnce != nullptr && *completedAtOnce != 0 ? kNoError : kErrorIoPending;
    }
    epoll_event event{};
    event.events = kArmedEvents;
    event.data.fd = socket;
    if (epoll_ctl(epoll_, EPOLL_CTL_MOD, socket, &event) != 0) {
        binding.reading = false;
        return FromErrno(errno);
    }
    return kErrorIoPending;
}

bool CompletionPort::Post(std::uintptr_t key, std::uint32_t bytes, Overlapped* overlapped) {
    {
        std::lock_guard lock(mutex_);
        if (closed_) {
            SetLastError(kErrorInvalidHandle);
            return false;
        }
        queue_.push_back({true, bytes, key, overlapped, kNoError});
    }
    ready_.notify_one();
    return true;
}

void CompletionPort::Push(const Completion& completion) {
    queue_.push_back(completion);
    ready_.notify_one();
}

bool CompletionPort::Wait(Completion& out, std::uint32_t timeoutMs) {
    std::unique_lock lock(mutex_);
    auto available = [this] { return closed_ || !queue_.empty(); };
    if (timeoutMs == kInfinite) {
        ready_.wait(lock, available);
    } else if (!ready_.wait_for(lock, std::chrono::milliseconds(timeoutMs), available)) {
        out = {};
        out.error = kWaitTimeout;
        SetLastError(kWaitTimeout);
        return false;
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
    std::lock_guard lock(mutex_);
    auto found = bindings_.find(socket);
    if (found == bindings_.end()) return;
    epoll_ctl(epoll_, EPOLL_CTL_DEL, socket, nullptr);
    if (found->second.reading) {
        Push({false, 0, found->second.key, found->second.read.overlapped, kErrorOperationAborted});
    }
    bindings_.erase(found);
}

// Runs under the port lock, so the socket cannot be closed (and its number reused) meanwhile.
bool CompletionPort::TryReceive(int socket, Binding& binding, std::uint32_t* completedAtOnce) {
    if (binding.stagedAt == binding.stagedEnd) {
        // Sized once: refilling it must not clear it first.
        if (binding.staged.empty()) binding.staged.resize(kStagingBytes);
        const ssize_t received = ::recv(socket, binding.staged.data(), binding.staged.size(), MSG_DONTWAIT);
        const int error = errno;
        binding.stagedAt = 0;
        binding.stagedEnd = received > 0 ? static_cast<std::size_t>(received) : 0;
        if (received < 0 && (error == EAGAIN || error == EWOULDBLOCK || error == EINTR)) return false;
        if (received <= 0) {
            binding.reading = false;
            if (received < 0) {
                Push({false, 0, binding.key, binding.read.overlapped, FromErrno(error)});
            } else {
                Push({true, 0, binding.key, binding.read.overlapped, kNoError});
            }
            return true;
        }
    }
    const std::size_t n = std::min(binding.read.size, binding.stagedEnd - binding.stagedAt);
    if (n != 0) std::memcpy(binding.read.buffer, binding.staged.data() + binding.stagedAt, n);
    binding.stagedAt += n;
    binding.reading = false;
    if (completedAtOnce != nullptr && n != 0) {
        *completedAtOnce = static_cast<std::uint32_t>(n);
    } else {
        Push({true, static_cast<std::uint32_t>(n), binding.key, binding.read.overlapped, kNoError});
    }
    return true;
}

void CompletionPort::Complete(int socket, Binding& binding) {
    if (TryReceive(socket, binding)) return;
    epoll_event event{};
    event.events = kArmedEvents;
    event.data.fd = socket;
    epoll_ctl(epoll_, EPOLL_CTL_MOD, socket, &event);
}

void CompletionPort::PollLoop() {
    constexpr int kBatch = 16;
    epoll_event events[kBatch];
    for (;;) {
        const int n = epoll_wait(epoll_, events, kBatch, -1);
        if (n < 0 && errno != EINTR) return;
        std::lock_guard lock(mutex_);
        if (closed_) return;
        for (int i = 0; i < n; ++i) {
            auto found = bindings_.find(events[i].data.fd);
            if (found != bindings_.end() && found->second.reading) Complete(found->first, found->second);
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
