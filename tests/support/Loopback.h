#pragma once

#include <chrono>
#include <cstdint>

namespace testsupport {

// A socket on 127.0.0.1 at a port the system picks: a TCP listener, or a UDP socket.
class LoopbackSocket {
  public:
    enum Kind { kListener, kDatagram };
    // backlog: the listener's accept queue (connections beyond it are left unanswered).
    explicit LoopbackSocket(Kind kind = kListener, int backlog = 16);
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    int Handle() const { return socket_; }
    std::uint16_t Port() const { return port_; }
    // The next connection's socket (the caller closes it), or -1 when none comes within the wait.
    int Accept(std::chrono::milliseconds wait = std::chrono::seconds(10));
    void Close();

  private:
    int socket_ = -1;
    std::uint16_t port_ = 0;
};

// A UDP port that was free a moment ago: nothing answers there, and a datagram sent to it is refused.
std::uint16_t UnusedUdpPort();

}  // namespace testsupport
