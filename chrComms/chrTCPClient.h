#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "chrComms/chrSendPieces.h"
#include "chrComms/chrTCPBase.h"

namespace devUZI {

// One TCP connection on its own completion port. Received bytes reach onReceive on a worker
// thread, at most 128 at a time and in order; a closed or failed connection reaches OnDisconnect
// once. A class that implements the hooks calls Close in its own destructor: the hooks are not
// called once this part is being destroyed.
class chrTCPClient : public chrTCPBase {
  public:
    chrTCPClient() = default;
    ~chrTCPClient() override;

    // False while connected; otherwise Connect.
    bool Open(const char* host, std::uint16_t port, int priority, std::uint32_t receiveThreads);
    bool Connect(const char* host, std::uint16_t port, int priority, std::uint32_t receiveThreads);
    // From a successful start of the workers until Close.
    bool IsConnected() const { return HasPort(); }
    // May be called from any thread. True: the bytes are queued, and the connection's writer sends them
    // after those queued before; it says nothing of their arrival. False: not connected, or a write has
    // failed, or the writer has made no progress for the send time-out, and every later send answers false
    // too. Progress is the system taking the writer's last bytes or letting it on, which it does once about
    // a third of the socket's send buffer is free: a peer that drains less than that within one time-out
    // is taken for one that stopped reading. On loopback, with the 4 MiB the system grows the buffer to,
    // 30 s refused readers of 10, 26 and 40 KB/s and kept those of 51 and 80 KB/s; 5 s refused 50, 150 and
    // 250 KB/s and kept 300 and 400 KB/s. That is far beyond the game's traffic. A sender waits only while
    // the queue is full, and no longer than the writer's deadline. A failed send closes the connection: the
    // stream may hold part of a message.
    bool SendRaw(const std::uint8_t* bytes, std::uint32_t length);
    // The same for a message made a piece at a time: the writer takes each piece as it is made.
    bool SendRaw(chrSendPieces& pieces);
    // The same, the bytes going out enciphered with the cipher: the connection's writer enciphers them as
    // it takes them, with the enciphered bytes sent just before and after in one call. The length must be
    // whole cipher blocks, and the cipher must stay until Close.
    bool SendEnciphered(const std::uint8_t* bytes, std::uint32_t length, const chrBlowfish& cipher);
    static constexpr std::uint32_t kDefaultSendTimeoutMs = 30000;
    static constexpr std::uint32_t kDefaultConnectTimeoutMs = 10000;
    // Apply to the connections opened after them.
    void SetSendTimeout(std::uint32_t milliseconds) { sendTimeoutMs_ = milliseconds; }
    void SetConnectTimeout(std::uint32_t milliseconds) { connectTimeoutMs_ = milliseconds; }
    void Close();
    // From any thread: a connect in progress fails at once; an open connection ends as if the peer
    // had closed it.
    void Interrupt();

    void OnSocketClose(std::uint32_t socketId) override;
    bool OnSocketReceive(std::uint32_t socketId, const std::uint8_t* data, std::uint32_t length) override;
    void OnSocketReceiveRun(std::uint32_t socketId, const std::uint8_t* data, std::uint32_t length) override;
    std::uint32_t OnSocketReadAheadBlock(std::uint32_t socketId) override;
    void OnSocketReadAhead(std::uint32_t socketId, std::uint8_t* bytes, std::uint32_t length) override;

  protected:
    virtual void OnDisconnect() = 0;
    virtual void onReceive(const std::uint8_t* data, std::uint32_t length) = 0;
    // Before a read's bytes reach onReceive, all of them; after them, none (null, 0). By default nothing.
    virtual void onReceiveRun(const std::uint8_t*, std::uint32_t) {}
    // Asked as a connection is made: the block size of the rewriting (onReadAhead) its bytes go through as
    // the port takes them, ahead of onReceive; 0, the default, for none.
    virtual std::uint32_t onReadAheadBlock() { return 0; }
    // Rewrites whole blocks of received bytes in place before onReceive is handed them: on the port's reader
    // thread, while a worker may be in onReceive with the bytes before them, and on a worker, two threads at
    // once on different pieces.
    virtual void onReadAhead(std::uint8_t*, std::uint32_t) {}

    // Closes the current connection as a remote close would: the close hook runs, the workers
    // keep running until Close. Safe on a worker inside onReceive.
    void CloseConnection();

  private:
    std::shared_ptr<chrTCPContext> CurrentContext();
    bool Write(const std::uint8_t* bytes, std::uint32_t length, const chrBlowfish* cipher);

    std::mutex currentLock_;
    std::shared_ptr<chrTCPContext> current_;
    std::atomic<bool> destroying_{false};
    std::atomic<std::uint32_t> sendTimeoutMs_{kDefaultSendTimeoutMs};
    std::atomic<std::uint32_t> connectTimeoutMs_{kDefaultConnectTimeoutMs};
};

}  // namespace devUZI
