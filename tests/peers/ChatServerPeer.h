#pragma once
// A UDP chat server on 127.0.0.1 for the chat transport's tests, written from the server's side of the
// wire rules, with its own copy of each: the header of ten little-endian words (0, data key, 0,
// session id, kind | 0, send slot, user code, send count, scramble word, version 0x10001000), the
// XOR with the key word (index << 16 | table[index]) over whole words and, for a tail of t bytes, its
// first byte XORed with key bytes 0 .. t-1 in turn; and the data key's mixing step. It answers logins,
// acknowledges client packets whose key is the session's current or last one, delivers new ones,
// keeps its own data packets in send slots until acknowledged, and on command stays silent or drops
// client packets. Every packet is stamped as it arrives. A chat login (code 1) tells it the session's
// player id and is answered with a login result (code 4); the chat payloads that name players (codes 3,
// 5, 6 and 14) are relayed to the sessions of those players.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "chrMisc/chrScrambleTable.h"
#include "tests/support/Loopback.h"

namespace testpeers {

using ChatClock = std::chrono::steady_clock;

struct ChatPacket {
    std::uint32_t dataKey = 0;
    std::uint32_t sessionId = 0;
    std::uint16_t kind = 0;
    std::uint32_t sendSlot = 0;
    std::uint32_t userCode = 0;
    std::uint32_t sendCount = 0;
    std::uint16_t scrambleIndex = 0;
    std::uint32_t version = 0x10001000;
    std::vector<std::uint8_t> payload;
};

// The peer's copy of the data key's mixing step.
std::uint32_t ChatNextDataKey(std::uint32_t key);
// Applies (and, applied again, undoes) the scramble of one index.
void ChatScramble(std::vector<std::uint8_t>& bytes, std::uint16_t index,
                  const devUZI::chrScrambleTable& table);
// The packet as the server sends it: every field scrambled but the scramble word, whose bits other than
// the index are filler.
std::vector<std::uint8_t> EncodeChatPacket(const ChatPacket& packet, const devUZI::chrScrambleTable& table,
                                           std::uint32_t filler = 0x5A0000A5);
// Reads a packet of 40 bytes or more; offset 28 as it reads after the unscramble.
std::optional<ChatPacket> DecodeChatPacket(const std::vector<std::uint8_t>& bytes,
                                           const devUZI::chrScrambleTable& table);
// The little-endian word at an offset of raw bytes.
std::uint32_t ChatWordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset);
// The players a chat payload names, read from its layout: a group chat line (code 3) its listed ids
// behind the text, a group request (5) its requested player, a member status (6) its receivers, an
// online notice (14) its ids. Other codes name nobody; ids that would lie past the payload are not read.
std::vector<std::uint32_t> ChatRelayTargets(std::uint32_t userCode, const std::vector<std::uint8_t>& payload);

class ChatServerPeer {
  public:
    static constexpr std::size_t kSlotCount = 8;

    struct Arrival {
        ChatClock::time_point at;
        std::vector<std::uint8_t> raw;
        ChatPacket packet;  // decoded; offset 28 of a pool packet is its raw word, which travels in plain
        bool dropped = false;
    };
    struct Answer {
        ChatClock::time_point at;
        ChatPacket packet;
    };
    struct Delivery {
        std::uint32_t sessionId = 0;
        std::uint32_t userCode = 0;
        std::vector<std::uint8_t> payload;
    };

    explicit ChatServerPeer(std::shared_ptr<const devUZI::chrScrambleTable> table);
    ~ChatServerPeer();
    ChatServerPeer(const ChatServerPeer&) = delete;
    ChatServerPeer& operator=(const ChatServerPeer&) = delete;

    std::uint16_t Port() const { return socket_.Port(); }

    // The first data key and the session id the next login gets (each later login the next id).
    void SetLogin(std::uint32_t firstKey, std::uint32_t sessionId);
    // Silent: everything is recorded, nothing answered.
    void SetSilent(bool silent);
    // Every n-th client heartbeat or data packet (counted from 1) is dropped as if lost; 0: none.
    void DropEvery(std::uint32_t n);
    // The two words of the login result that answers each chat login; (0, 0) accepts.
    void SetChatLoginResult(std::uint32_t result, std::uint32_t second);
    // The session a chat login named the player in, or nothing.
    std::optional<std::uint32_t> SessionOfPlayer(std::uint32_t playerId);

    // A data packet for a session in the next free slot; the slot index, or nothing when every slot is
    // waiting for acknowledgements or the session is unknown.
    std::optional<std::uint32_t> SendData(std::uint32_t sessionId, std::uint32_t userCode,
                                          const std::vector<std::uint8_t>& payload);
    // The slot's last data packet again, byte for byte.
    bool Repeat(std::uint32_t slot);
    // Any bytes to the session's address.
    bool SendRaw(std::uint32_t sessionId, const std::vector<std::uint8_t>& bytes);
    bool SendPacket(std::uint32_t sessionId, const ChatPacket& packet);

    // The session's keys: the current one and the last one accepted.
    std::pair<std::uint32_t, std::uint32_t> SessionKeys(std::uint32_t sessionId);

    std::vector<Arrival> Arrivals();
    std::vector<Answer> Answers();
    std::vector<Delivery> Deliveries();
    // What the server logged for data acknowledgements, line by line.
    std::vector<std::string> Log();
    // Each wait is bounded by the peers' generous deadline; true when the condition came.
    bool WaitForArrivals(std::size_t n);
    bool WaitForDeliveries(std::size_t n);
    bool WaitForAcks(std::size_t n);
    // Stays until no packet has arrived for the quiet span (bounded by the generous deadline).
    void WaitForQuiet(std::chrono::milliseconds quiet);

  private:
    struct Session {
        std::uint32_t currentKey = 0;
        std::uint32_t lastKey = 0;
        bool hasLastKey = false;
        std::vector<std::uint8_t> address;  // sockaddr bytes of the client
        ChatClock::time_point seen;
    };
    struct Slot {
        bool sending = false;
        std::uint32_t sendCount = 0;
        std::int32_t retries = 5;
        std::vector<std::uint32_t> waiting;  // sessions that have not acknowledged
        std::uint32_t sessionId = 0;
        std::vector<std::uint8_t> bytes;
    };

    void Serve();
    void Handle(std::vector<std::uint8_t> raw, const std::vector<std::uint8_t>& address);
    void HandlePoolPacket(const ChatPacket& packet, Session& session);
    void HandleDataResult(const ChatPacket& packet);
    // A new data packet from a client: the chat login answered, a chat payload relayed.
    void Deliver(const ChatPacket& packet);
    std::optional<std::uint32_t> SendDataLocked(std::uint32_t sessionId, std::uint32_t userCode,
                                                const std::vector<std::uint8_t>& payload);
    bool SendTo(const std::vector<std::uint8_t>& address, const std::vector<std::uint8_t>& bytes);
    bool WaitFor(const std::function<bool()>& done);

    std::shared_ptr<const devUZI::chrScrambleTable> table_;
    testsupport::LoopbackSocket socket_{testsupport::LoopbackSocket::kDatagram};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    bool silent_ = false;
    std::uint32_t dropEvery_ = 0;
    std::uint32_t poolPackets_ = 0;
    std::uint32_t firstKey_ = 0x12345678;
    std::uint32_t nextSessionId_ = 1;
    std::uint16_t nextScrambleIndex_ = 0x0101;
    std::size_t nextSlot_ = 0;
    std::map<std::uint32_t, Session> sessions_;
    std::map<std::uint32_t, std::uint32_t> playerSessions_;  // player id -> session id
    std::uint32_t loginResult_ = 0;
    std::uint32_t loginSecond_ = 0;
    std::vector<Slot> slots_ = std::vector<Slot>(kSlotCount);
    std::vector<Arrival> arrivals_;
    std::vector<Answer> answers_;
    std::vector<Delivery> deliveries_;
    std::vector<std::string> log_;
    std::size_t acks_ = 0;
    std::thread thread_;
};

}  // namespace testpeers
