#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "chrComms/chrTCPMsgClient.h"
#include "chrThread/chrCrtSection.h"
#include "client/protocol/MessageRecord.h"
#include "client/session/MessageReceiveQueue.h"

// A framed message client that queues every whole message for the main thread. A remote close
// only costs the socket (HoldsSocket turns false): what was queued stays takeable until the owner
// closes the connection. Fragmented messages are not queued. A message the full queue refuses closes
// the connection as a remote close would, and nothing after it is queued.
class QueuedMessageClient : public devUZI::chrTCPMsgClient {
  public:
    QueuedMessageClient(std::int32_t slotCount, std::string_view protocolKey,
                        std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable);
    ~QueuedMessageClient() override;

    MessageReceiveQueue& Queue() { return queue_; }
    // From a successful open until the socket closes, from either end.
    bool HoldsSocket() const { return holdsSocket_.load(); }

  protected:
    // The client keeps its completion port after a remote close, so the socket's end is noted here.
    void OnClose() override { holdsSocket_ = false; }
    void SetHoldsSocket(bool holds) { holdsSocket_ = holds; }
    void OnMessage(const std::uint8_t* body, std::uint32_t bodyLength, std::uint32_t messageCode) override;

  private:
    MessageReceiveQueue queue_;
    std::atomic<bool> holdsSocket_{false};
};

// What a receive did with the front message.
enum class ReceiveResult {
    NotTaken,  // the queue was empty or another message was at the front; nothing changed
    Taken,     // removed and decoded
    // Its body did not decode into the record (a short or broken body): left at the front, like a
    // message not taken, so a caller that drops the front on failure drops this one and no other.
    Malformed,
};

// One of the session's two server connections: the address to connect to, the connection state
// and its lock, and the logged sends and id-matched receives.
class GameServerConnection : public QueuedMessageClient {
  public:
    GameServerConnection(std::int32_t slotCount, std::string_view protocolKey,
                         std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable);
    ~GameServerConnection() override = default;

    // Opens the socket to the stored address with one receive thread; false when already
    // connected or when the connect fails.
    bool Connect(int threadPriority);
    // Closes the socket and discards every queued message.
    void Close();

    ReceiveResult ReceiveRecord(std::uint32_t id, MessageRecord& record);
    // Empties buffer, then fills it with the payload when the front message has the id.
    bool ReceiveRaw(std::uint32_t id, serialbuffer& buffer);

    bool SendRecord(std::uint32_t id, const MessageRecord& record);
    bool send_with_playerlist(const serialbuffer& bytes);
    bool send_with_sphere(const serialbuffer& bytes);

    void SetAddress(std::string host, std::int16_t port) {
        host_ = std::move(host);
        port_ = port;
    }
    const std::string& Host() const { return host_; }
    std::int16_t Port() const { return port_; }

    devUZI::chrCrtSection& Lock() { return lock_; }
    std::uint32_t State() const { return state_.load(); }
    void SetState(std::uint32_t state) { state_.store(state); }

  private:
    bool SendBytes(const serialbuffer& bytes, std::uint32_t messageCode);

    std::string host_;
    std::int16_t port_ = -1;
    devUZI::chrCrtSection lock_;
    std::atomic<std::uint32_t> state_{0};
};
