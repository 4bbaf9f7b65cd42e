#include "platform/net/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/net/NetError.h"

namespace platform::net {
namespace {

sockaddr_in ToSystem(const Endpoint& endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(endpoint.port);
    address.sin_addr.s_addr = endpoint.address;
    return address;
}

Endpoint FromSystem(const sockaddr_in& address) { return {address.sin_addr.s_addr, ntohs(address.sin_port)}; }

// The socket's send time-out (SO_SNDTIMEO); none when it has none.
std::optional<std::chrono::milliseconds> SendTimeoutOf(int socket) {
    timeval value{};
    socklen_t length = sizeof value;
    if (::getsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &value, &length) != 0) return std::nullopt;
    const auto timeout = std::chrono::seconds(value.tv_sec) + std::chrono::microseconds(value.tv_usec);
    if (timeout <= timeout.zero()) return std::nullopt;
    return std::chrono::ceil<std::chrono::milliseconds>(timeout);
}

// Bytes a send must take, since the progress last counted, to count as progress: a quarter of the socket's
// send buffer. A socket whose peer has stopped reading still frees a little room now and then (about a
// tenth of the buffer on loopback, as the system grows it) without waking a sender, which a try then takes;
// the system wakes a sender only once a third is free, so a socket that drains takes a quarter at a try.
int ProgressStep(int socket) {
    int size = 0;
    socklen_t length = sizeof size;
    if (::getsockopt(socket, SOL_SOCKET, SO_SNDBUF, &size, &length) != 0 || size < 4) return 1;
    return size / 4;
}

// What a blocking send reports at its time-out.
int TimedOut() {
    errno = EAGAIN;
    SetLastErrorFromErrno();
    return -1;
}

int SystemType(int type) {
    return type == kSocketDatagram ? SOCK_DGRAM : type == kSocketStream ? SOCK_STREAM : type;
}

bool Succeeded(int result) {
    if (result == 0) return true;
    SetLastErrorFromErrno();
    return false;
}

}  // namespace

void Startup() { std::signal(SIGPIPE, SIG_IGN); }

bool ParseDottedAddress(const char* text, std::uint32_t& address) {
    in_addr parsed{};
    if (text == nullptr || inet_aton(text, &parsed) == 0 || parsed.s_addr == INADDR_NONE) return false;
    address = parsed.s_addr;
    return true;
}

bool LookUpHost(const char* host, std::uint32_t& address) {
    if (host == nullptr) return false;
    if (ParseDottedAddress(host, address)) return true;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr) return false;
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

std::string FormatAddress(std::uint32_t address) {
    char text[INET_ADDRSTRLEN] = {};
    const in_addr value{address};
    inet_ntop(AF_INET, &value, text, sizeof text);
    return text;
}

int OpenSocket(int type, int protocol, int family) {
    const int created =
        ::socket(family == kFamilyIpv4 ? AF_INET : family, SystemType(type) | SOCK_CLOEXEC, protocol);
    if (created < 0) {
        SetLastErrorFromErrno();
        return kInvalidSocket;
    }
    return created;
}

bool Connect(int socket, const Endpoint& to, std::uint32_t timeoutMs) {
    const sockaddr_in address = ToSystem(to);
    const auto* system = reinterpret_cast<const sockaddr*>(&address);
    if (timeoutMs == kInfinite) return Succeeded(::connect(socket, system, sizeof address));
    // Connect without blocking and wait for the outcome ourselves, then give the socket back blocking.
    const int flags = ::fcntl(socket, F_GETFL);
    if (flags < 0 || ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) != 0) return Succeeded(-1);
    int result = ::connect(socket, system, sizeof address);
    if (result != 0 && errno == EINPROGRESS) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        pollfd ready{socket, POLLOUT, 0};
        int polled;
        do {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            polled = ::poll(&ready, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        } while (polled < 0 && errno == EINTR);
        int error = 0;
        socklen_t length = sizeof error;
        if (polled == 0) {
            errno = ETIMEDOUT;
        } else if (polled > 0 && ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0) {
            if (error == 0) result = 0;
            errno = error;
        }
    }
    const int outcome = errno;
    ::fcntl(socket, F_SETFL, flags);
    errno = outcome;
    return Succeeded(result);
}

bool Bind(int socket, const Endpoint& local) {
    const sockaddr_in address = ToSystem(local);
    return Succeeded(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address));
}

bool LocalEndpoint(int socket, Endpoint& out) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (!Succeeded(::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length))) return false;
    out = FromSystem(address);
    return true;
}

int SendAll(int socket, const void* data, int length, int flags, const std::function<void()>& onProgress) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // The send time-out bounds the time without progress. A blocking send would apply it to each call
    // instead, and a peer taking a few bytes per time-out would hold the sender for good.
    const std::optional<std::chrono::milliseconds> idleLimit = SendTimeoutOf(socket);
    auto progressed = std::chrono::steady_clock::now();
    int uncounted = 0;  // taken since the progress last counted
    int step = 0;       // ProgressStep, read when a send first leaves bytes over
    int sent = 0;
    while (sent < length) {
        const ssize_t n = ::send(socket, bytes + sent, static_cast<std::size_t>(length - sent),
                                 flags | MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) {
            sent += static_cast<int>(n);
            uncounted += static_cast<int>(n);
            if (uncounted == 0) continue;
            if (sent < length && step == 0) step = ProgressStep(socket);
            if (sent == length || uncounted >= step) {
                uncounted = 0;
                progressed = std::chrono::steady_clock::now();
                if (onProgress) onProgress();
            }
            continue;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            SetLastErrorFromErrno();
            return -1;
        }
        int waitMs = -1;
        if (idleLimit) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(progressed + *idleLimit -
                                                                           std::chrono::steady_clock::now());
            if (left.count() <= 0) return TimedOut();
            waitMs = static_cast<int>(std::min<std::int64_t>(left.count(), std::numeric_limits<int>::max()));
        }
        pollfd room{socket, POLLOUT, 0};
        const int polled = ::poll(&room, 1, waitMs);
        if (polled < 0 && errno != EINTR) {
            SetLastErrorFromErrno();
            return -1;
        }
        // The time-out passed without the room the system wakes a sender for; what it would take now is
        // the little it frees below that mark, which is no progress.
        if (polled == 0) return TimedOut();
    }
    return sent;
}

int SendTo(int socket, const void* data, int length, const Endpoint& to, int flags) {
    if (length < 0) length = 0;
    const sockaddr_in address = ToSystem(to);
    const ssize_t n = ::sendto(socket, data, static_cast<std::size_t>(length), flags | MSG_NOSIGNAL,
                               reinterpret_cast<const sockaddr*>(&address), sizeof address);
    if (n < 0) SetLastErrorFromErrno();
    return static_cast<int>(n);
}

int ReceiveFrom(int socket, void* buffer, int size, Endpoint* from, int flags) {
    if (size < 0) size = 0;
    sockaddr_in address{};
    socklen_t length = sizeof address;
    const ssize_t n = ::recvfrom(socket, buffer, static_cast<std::size_t>(size), flags,
                                 reinterpret_cast<sockaddr*>(&address), &length);
    if (n < 0) {
        SetLastErrorFromErrno();
    } else if (from) {
        *from = FromSystem(address);
    }
    return static_cast<int>(n);
}

bool Shutdown(int socket, int direction) {
    const int how = direction == 1 ? SHUT_WR : direction == 2 ? SHUT_RDWR : SHUT_RD;
    return Succeeded(::shutdown(socket, how));
}

bool SetBufferSize(int socket, bool receive, std::int32_t size) {
    return Succeeded(::setsockopt(socket, SOL_SOCKET, receive ? SO_RCVBUF : SO_SNDBUF, &size, sizeof size));
}

std::uint32_t GetSendTimeout(int socket) {
    const std::optional<std::chrono::milliseconds> timeout = SendTimeoutOf(socket);
    return timeout ? static_cast<std::uint32_t>(std::min<std::int64_t>(timeout->count(), UINT32_MAX)) : 0;
}

bool SetSendTimeout(int socket, std::uint32_t milliseconds) {
    const timeval value{static_cast<time_t>(milliseconds / 1000),
                        static_cast<suseconds_t>(milliseconds % 1000 * 1000)};
    return Succeeded(::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &value, sizeof value));
}

bool SetLinger(int socket, bool on, int seconds) {
    const linger value{on ? 1 : 0, seconds};
    return Succeeded(::setsockopt(socket, SOL_SOCKET, SO_LINGER, &value, sizeof value));
}

}  // namespace platform::net
