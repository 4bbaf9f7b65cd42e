/*
 * Opens IPv4 sockets on the loopback address and accepts connections with a time limit. A
 * constructor that fails at any step leaves the handle at -1 and the port at 0, so callers check
 * those instead of catching an exception.
 */
#include "tests/support/Loopback.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace testsupport {

LoopbackSocket::LoopbackSocket(Kind kind, int backlog) {
    socket_ = ::socket(AF_INET, (kind == kListener ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    // The port stays zero from the initialiser, which lets bind pick a free one; getsockname then
    // reads back which.
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        (kind == kListener && ::listen(socket_, backlog) != 0) ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        Close();
        return;
    }
    port_ = ntohs(address.sin_port);
}

LoopbackSocket::~LoopbackSocket() { Close(); }

int LoopbackSocket::Accept(std::chrono::milliseconds wait) {
    if (socket_ < 0) return -1;
    pollfd ready{socket_, POLLIN, 0};
    int result;
    // A signal restarts the poll with the full wait, so interruptions can lengthen the total time.
    do {
        result = ::poll(&ready, 1, static_cast<int>(wait.count()));
    } while (result < 0 && errno == EINTR);
    return result > 0 ? ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC) : -1;
}

// May be called again, as the destructor does after an early Close: the handle is -1 by then.
void LoopbackSocket::Close() {
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
}

std::uint16_t UnusedUdpPort() { return LoopbackSocket(LoopbackSocket::kDatagram).Port(); }

}  // namespace testsupport
