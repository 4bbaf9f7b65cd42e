#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "chrComms/chrSendPieces.h"
#include "chrComms/chrSendQueue.h"
#include "chrThread/chrCrtSection.h"
#include "chrThread/chrSocket.h"
#include "platform/net/CompletionPort.h"

namespace devUZI {

// Everything that belongs to one connected socket. Always held through a shared pointer.
class chrTCPContext {
  public:
    // The most a receive hook is handed at once.
    static constexpr std::size_t kReceiveSize = 128;
    // The most one read takes from the socket: the bytes waiting, up to this, in one call.
    static constexpr std::size_t kReadRunSize = 64 * 1024;

    chrTCPContext();
    virtual ~chrTCPContext();
    chrTCPContext(const chrTCPContext&) = delete;
    chrTCPContext& operator=(const chrTCPContext&) = delete;

    // Hands a copy of the bytes to the socket's writer, so the caller may reuse its buffer at once. False
    // when the socket is closed or a write has failed; the failed write also shuts the socket down. With a
    // cipher the writer enciphers them (see chrSendQueue::Push).
    bool Write(const std::uint8_t* bytes, std::uint32_t length, const chrBlowfish* cipher = nullptr);
    // The same for every piece of a message, one after another, no other write between them.
    bool Write(chrSendPieces& pieces);
    // The port the socket is associated with; reads are started through it.
    void SetCompletionPort(std::shared_ptr<platform::net::CompletionPort> port) { port_ = std::move(port); }
    // Starts the next read into the whole receive buffer. With completedAtOnce given, a read that
    // bytes already received fill completes at once: their count is stored there and no packet
    // follows (0 when the read is pending).
    bool PostRead(std::uint32_t* completedAtOnce = nullptr);
    // Shuts the socket down both ways and resets it on close; empties the receive buffer.
    void CloseSocket();
    // Shuts the socket down both ways and leaves it open: a connect waiting on it fails at once.
    void Interrupt();

    chrSocket& Socket() { return socket_; }
    std::uint32_t SocketId() const { return static_cast<std::uint32_t>(socket_.GetHandle()); }
    const std::uint8_t* ReceiveBuffer() const { return receiveBuffer_.data(); }
    chrCrtSection& Lock() { return lock_; }
    platform::net::Overlapped* ReadRecord() { return &readRecord_; }
    std::uint32_t LastReceiveTime() const { return lastReceiveTime_; }
    void TouchReceiveTime();

    // Marks the context as closing; true when it already was. A context is closed only once.
    bool MarkClosing() { return closing_.exchange(true); }
    bool IsClosing() const { return closing_.load(); }

  private:
    // Under the write lock: the writer's queue, started by the first write; null when the socket is closed.
    chrSendQueue* OpenQueue();

    chrSocket socket_;
    std::shared_ptr<platform::net::CompletionPort> port_;
    std::vector<std::uint8_t> receiveBuffer_;
    chrCrtSection lock_;
    // Keeps a write and the closing of the socket apart, without blocking receive handling.
    std::mutex writeLock_;
    // Started by the first write.
    std::optional<chrSendQueue> sendQueue_;
    std::atomic<std::uint32_t> lastReceiveTime_;
    platform::net::Overlapped readRecord_;
    std::atomic<bool> closing_{false};
};

}  // namespace devUZI
