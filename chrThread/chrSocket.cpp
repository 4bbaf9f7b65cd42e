#include "chrThread/chrSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstring>

#include "platform/net/CompletionPort.h"
#include "platform/net/NetError.h"

namespace devUZI {

namespace {

// A dotted IPv4 address, as the system's parser reads it (so "255.255.255.255" counts as none).
bool ParseDotted(const char* text, in_addr& out) {
    if (text == nullptr || inet_aton(text, &out) == 0) return false;
    return out.s_addr != INADDR_NONE;
}

bool LookUpHost(const char* host, in_addr& out) {
    if (host == nullptr) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr) return false;
    out = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    return true;
}

}  // namespace

chrSocket::~chrSocket() { Close(); }

bool chrSocket::Create(int type, int protocol, int family) {
    if (IsOpen()) return false;
    const int created = ::socket(family, type | SOCK_CLOEXEC, protocol);
    if (created < 0) {
        platform::net::SetLastErrorFromErrno();
        return false;
    }
    socket_ = created;
    return true;
}

bool chrSocket::Connect(const char* host, std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (!ParseDotted(host, address.sin_addr) && !LookUpHost(host, address.sin_addr)) {
        platform::net::SetLastError(platform::net::kWsaInvalidArgument);
        return false;
    }
    return ConnectAddress(reinterpret_cast<const sockaddr*>(&address), sizeof address);
}

bool chrSocket::ConnectAddress(const sockaddr* address, socklen_t length) {
    if (::connect(socket_, address, length) != 0) {
        platform::net::SetLastErrorFromErrno();
        return false;
    }
    return true;
}

bool chrSocket::Bind(std::uint16_t port, const char* address) {
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (address != nullptr && !ParseDotted(address, local.sin_addr)) {
        platform::net::SetLastError(platform::net::kWsaInvalidArgument);
        return false;
    }
    return BindAddress(reinterpret_cast<const sockaddr*>(&local), sizeof local);
}

bool chrSocket::BindAddress(const sockaddr* address, socklen_t length) {
    if (::bind(socket_, address, length) != 0) {
        platform::net::SetLastErrorFromErrno();
        return false;
    }
    return true;
}

int chrSocket::Send(const void* data, int length, int flags) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    int sent = 0;
    while (sent < length) {
        const ssize_t n =
            ::send(socket_, bytes + sent, static_cast<std::size_t>(length - sent), flags | MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            platform::net::SetLastErrorFromErrno();
            return -1;
        }
        sent += static_cast<int>(n);
    }
    return sent;
}

int chrSocket::SendTo(const void* data, int length, const sockaddr* destination, socklen_t destinationLength,
                      int flags) {
    if (length < 0) length = 0;
    const ssize_t n = ::sendto(socket_, data, static_cast<std::size_t>(length), flags | MSG_NOSIGNAL,
                               destination, destinationLength);
    if (n < 0) platform::net::SetLastErrorFromErrno();
    return static_cast<int>(n);
}

int chrSocket::RecvFrom(void* buffer, int size, sockaddr* source, socklen_t* sourceLength, int flags) {
    if (size < 0) size = 0;
    const ssize_t n =
        ::recvfrom(socket_, buffer, static_cast<std::size_t>(size), flags, source, sourceLength);
    if (n < 0) platform::net::SetLastErrorFromErrno();
    return static_cast<int>(n);
}

bool chrSocket::Shutdown(int direction) {
    if (!IsOpen()) return false;
    const int how = direction == kShutdownSend ? SHUT_WR : direction == kShutdownBoth ? SHUT_RDWR : SHUT_RD;
    if (::shutdown(socket_, how) != 0) {
        platform::net::SetLastErrorFromErrno();
        return false;
    }
    return true;
}

int chrSocket::Close() {
    if (!IsOpen()) return -1;
    const int result = platform::net::CloseSocket(socket_);
    socket_ = kInvalidSocket;
    return result;
}

bool chrSocket::SetBufferSize(int option, std::int32_t size) {
    if (!IsOpen()) return false;
    if (::setsockopt(socket_, SOL_SOCKET, option, &size, sizeof size) != 0) {
        platform::net::SetLastErrorFromErrno();
        return false;
    }
    return true;
}

bool chrSocket::SetRecvBufferSize(std::int32_t size) { return SetBufferSize(SO_RCVBUF, size); }

bool chrSocket::SetSendBufferSize(std::int32_t size) { return SetBufferSize(SO_SNDBUF, size); }

bool chrSocket::SetLinger(bool on, int seconds) {
    if (!IsOpen()) return false;
    const linger value{on ? 1 : 0, seconds};
    if (::setsockopt(socket_, SOL_SOCKET, SO_LINGER, &value, sizeof value) != 0) {
        platform::net::SetLastErrorFromErrno();
        return false;
    }
    return true;
}

}  // namespace devUZI
