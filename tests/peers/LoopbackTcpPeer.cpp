/*
 * Runs the server end of one loopback TCP connection with poll, recv and send. The methods share
 * client_, which is -1 while no client is held, so a successful Accept has to come before any
 * transfer. Interrupted system calls are repeated, so a signal is not mistaken for a closed
 * connection.
 */
#include "tests/peers/LoopbackTcpPeer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace testpeers {

namespace {

// Also true when the peer hung up or the socket failed, so the recv that follows must tell data
// from the end.
bool WaitReadable(int fd) {
    pollfd p{fd, POLLIN, 0};
    const int timeout = static_cast<int>(std::chrono::milliseconds(kGenerousDeadline).count());
    int r;
    do {
        r = ::poll(&p, 1, timeout);
    } while (r < 0 && errno == EINTR);
    return r > 0;
}

}  // namespace

LoopbackTcpPeer::LoopbackTcpPeer() = default;

LoopbackTcpPeer::~LoopbackTcpPeer() { CloseClient(); }

void LoopbackTcpPeer::StopListening() { listener_.Close(); }

bool LoopbackTcpPeer::SetReceiveBuffer(int bytes) {
    return ::setsockopt(listener_.Handle(), SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) == 0;
}

bool LoopbackTcpPeer::Accept() { return Accept(kGenerousDeadline); }

// Drops the previous client first, so a failed wait leaves none held.
bool LoopbackTcpPeer::Accept(std::chrono::milliseconds wait) {
    CloseClient();
    client_ = listener_.Accept(wait);
    return client_ >= 0;
}

LoopbackTcpPeer::Readiness LoopbackTcpPeer::WaitForData(std::chrono::milliseconds wait) {
    if (client_ < 0) return Readiness::kClosed;
    pollfd p{client_, POLLIN, 0};
    int r;
    do {
        r = ::poll(&p, 1, static_cast<int>(wait.count()));
    } while (r < 0 && errno == EINTR);
    if (r == 0) return Readiness::kIdle;
    std::uint8_t first = 0;
    ssize_t peeked;
    // Poll reports data and end of stream alike. Peeking one byte tells them apart and leaves it
    // queued for the next receive.
    do {
        peeked = ::recv(client_, &first, 1, MSG_PEEK | MSG_DONTWAIT);
    } while (peeked < 0 && errno == EINTR);
    return peeked > 0 ? Readiness::kData : Readiness::kClosed;
}

bool LoopbackTcpPeer::Send(const std::vector<std::uint8_t>& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed client into an error return instead of a SIGPIPE
        // that would end the test process.
        const ssize_t n = ::send(client_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::vector<std::uint8_t> LoopbackTcpPeer::Receive(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    std::size_t got = 0;
    // The deadline starts again after each arrival; it does not cover the whole transfer.
    while (got < n && WaitReadable(client_)) {
        const ssize_t r = ::recv(client_, bytes.data() + got, n - got, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    bytes.resize(got);
    return bytes;
}

std::vector<std::uint8_t> LoopbackTcpPeer::ReceiveAvailable() {
    std::vector<std::uint8_t> bytes;
    if (!WaitReadable(client_)) return bytes;
    // Bounded: a client that sends as fast as this reads would keep the loop going.
    constexpr std::size_t kMostPerVisit = 32u << 20;
    std::uint8_t chunk[64 * 1024];
    while (bytes.size() < kMostPerVisit) {
        // Only the first wait blocks; without MSG_DONTWAIT an emptied queue would stall here.
        const ssize_t r = ::recv(client_, chunk, sizeof chunk, MSG_DONTWAIT);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        bytes.insert(bytes.end(), chunk, chunk + r);
    }
    return bytes;
}

// Bytes still arriving are read and discarded, since the end only shows once they are drained.
bool LoopbackTcpPeer::WaitForClientClose() {
    std::uint8_t scratch[256];
    while (WaitReadable(client_)) {
        const ssize_t r = ::recv(client_, scratch, sizeof scratch, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return true;
    }
    return false;
}

void LoopbackTcpPeer::ResetClient() {
    if (client_ < 0) return;
    // Lingering for zero seconds makes close send a reset and discard unsent data.
    const linger reset{1, 0};
    ::setsockopt(client_, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    CloseClient();
}

void LoopbackTcpPeer::CloseClient() {
    if (client_ >= 0) ::close(client_);
    // Forgetting the descriptor makes a second call harmless, as when the destructor follows an
    // explicit close.
    client_ = -1;
}

}  // namespace testpeers
