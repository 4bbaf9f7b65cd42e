#pragma once
// A TCP server on 127.0.0.1 with an ephemeral port that takes one client at a time. Every wait
// is bounded by a generous deadline, so a broken client fails a test instead of hanging it.
#include <chrono>
#include <cstdint>
#include <vector>

#include "tests/support/Loopback.h"

namespace testpeers {

constexpr auto kGenerousDeadline = std::chrono::seconds(10);

class LoopbackTcpPeer {
  public:
    LoopbackTcpPeer();
    ~LoopbackTcpPeer();
    LoopbackTcpPeer(const LoopbackTcpPeer&) = delete;
    LoopbackTcpPeer& operator=(const LoopbackTcpPeer&) = delete;

    std::uint16_t Port() const { return listener_.Port(); }
    // The receive buffer of the connections accepted from now on: set on the listener, so that a client is
    // offered a window of this size from its connect on.
    bool SetReceiveBuffer(int bytes);
    bool Accept();
    // A connection within the wait (for a server that checks between waits whether it should stop).
    bool Accept(std::chrono::milliseconds wait);
    // What the client connection holds after at most the wait: nothing yet, bytes to read, or its end.
    enum class Readiness { kIdle, kData, kClosed };
    Readiness WaitForData(std::chrono::milliseconds wait);
    bool Send(const std::vector<std::uint8_t>& bytes);
    // Up to n bytes: fewer only when the client closed or the deadline passed.
    std::vector<std::uint8_t> Receive(std::size_t n);
    // Everything queued (up to 32 MiB) once the client has sent something: a reader that empties its buffer
    // on each visit, so the client's window opens whatever size the kernel gave the buffers.
    std::vector<std::uint8_t> ReceiveAvailable();
    // True once the client has closed or reset the connection.
    bool WaitForClientClose();
    void CloseClient();
    // Closes with a reset instead of an orderly close.
    void ResetClient();
    // A client that connects but is refused no longer finds a listener.
    void StopListening();

  private:
    testsupport::LoopbackSocket listener_;
    int client_ = -1;
};

}  // namespace testpeers
