/*
 * Plays the server's side of a UDP chat exchange on its own thread: Serve polls the socket and
 * hands each datagram to Handle, which records it, decodes it and branches on its kind. A login
 * opens a session; a pool packet must carry a key the session accepts, is acknowledged, and if it
 * is new data goes to Deliver, which answers chat logins or relays to players; an acknowledgement
 * frees a send slot. One mutex guards the changing state shared with the calling test, and a
 * condition variable wakes the waits.
 */
#include "tests/peers/ChatServerPeer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tests/peers/LoopbackTcpPeer.h"

namespace testpeers {
namespace {

// Ten words of four bytes; the payload starts right behind them.
constexpr std::size_t kHeader = 40;
// Packets with another version are still recorded in arrivals_, but get no answer and change no
// session or slot.
constexpr std::uint32_t kVersion = 0x10001000;
constexpr std::uint8_t kAddends[4] = {0x5D, 0x27, 0xB3, 0x6F};

// Lowest byte first: 0x12345678 is stored as 78 56 34 12. The four bytes must already exist, since
// nothing here grows the vector.
void PutWord(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// These two kinds share the session key check, the DropEvery count and the plain send count word;
// only kind 3 is delivered.
bool IsPoolKind(std::uint16_t kind) { return kind == 2 || kind == 3; }

constexpr std::uint32_t kChatLogin = 1;
constexpr std::uint32_t kChatLoginResult = 4;

// count words behind a count word, each only when it lies inside the payload.
std::vector<std::uint32_t> WordsAt(const std::vector<std::uint8_t>& payload, std::size_t countOffset,
                                   std::size_t firstOffset) {
    std::vector<std::uint32_t> words;
    if (countOffset + 4 > payload.size()) return words;
    const std::uint32_t count = ChatWordAt(payload, countOffset);
    // The 64-bit counters keep a large count or text size from wrapping round to a low offset. A
    // count larger than the payload can hold just ends the list at the last whole word.
    for (std::uint64_t i = 0, at = firstOffset; i < count && at + 4 <= payload.size(); ++i, at += 4)
        words.push_back(ChatWordAt(payload, static_cast<std::size_t>(at)));
    return words;
}

}  // namespace

// Key 0 shows the carry from byte to byte: b0 becomes 5D, b1 is 5D + 27 = 84, b2 is (5D ^ 84) + B3
// cut to 8C, and b3 is EA (5D rotated) + (84 ^ 8C) + 6F cut to 61, giving 0x618C845D.
std::uint32_t ChatNextDataKey(std::uint32_t key) {
    std::uint8_t b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(key >> (8 * i));
    // In place and in order: b0 first, from the old b1 .. b3; b3 last, from the new b0 .. b2.
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t next = b[(i + 1) % 4];
        // A rotation left by three bits; the cast drops the bits that integer promotion keeps
        // above the low eight.
        const std::uint8_t rotated = static_cast<std::uint8_t>((next << 3) | (next >> 5));
        b[i] = static_cast<std::uint8_t>(rotated + (b[(i + 2) % 4] ^ b[(i + 3) % 4]) + kAddends[i]);
    }
    std::uint32_t mixed = 0;
    for (int i = 0; i < 4; ++i) mixed |= std::uint32_t{b[i]} << (8 * i);
    return mixed;
}

// Does no range check of its own, so the caller must make sure that offset + 4 does not pass the
// end.
std::uint32_t ChatWordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    std::uint32_t word = 0;
    for (std::size_t i = 0; i < 4; ++i) word |= std::uint32_t{bytes[offset + i]} << (8 * i);
    return word;
}

void ChatScramble(std::vector<std::uint8_t>& bytes, std::uint16_t index,
                  const devUZI::chrScrambleTable& table) {
    const std::uint32_t key = std::uint32_t{index} << 16 | table[index];
    const std::size_t whole = bytes.size() / 4 * 4;
    for (std::size_t offset = 0; offset < whole; offset += 4)
        PutWord(bytes, offset, ChatWordAt(bytes, offset) ^ key);
    // The index stays at the first tail byte while the key byte moves on. With 43 bytes, byte 40
    // is XORed with key bytes 0, 1 and 2, and bytes 41 and 42 stay plain.
    for (std::size_t k = 0; k < bytes.size() - whole; ++k)
        bytes[whole] ^= static_cast<std::uint8_t>(key >> (8 * k));
}

std::vector<std::uint32_t> ChatRelayTargets(std::uint32_t userCode,
                                            const std::vector<std::uint8_t>& payload) {
    switch (userCode) {
        case 3:  // ChatSize at 28, the id count at 32, the text from 36, the ids behind it
            // Covers the words at 28 and 32 before either is read. With a ChatSize of 5 the ids
            // start at 41, so they need not be aligned.
            if (payload.size() < 36) return {};
            return WordsAt(payload, 32, 36 + std::size_t{ChatWordAt(payload, 28)});
        case 5:  // the requested player at 28
            if (payload.size() < 32) return {};
            return {ChatWordAt(payload, 28)};
        case 6:  // the receiver count at 100, the receivers from 104
            return WordsAt(payload, 100, 104);
        case 14:  // the id count at 80, the ids from 84
            return WordsAt(payload, 80, 84);
        default:
            return {};
    }
}

std::vector<std::uint8_t> EncodeChatPacket(const ChatPacket& packet, const devUZI::chrScrambleTable& table,
                                           std::uint32_t filler) {
    std::vector<std::uint8_t> bytes(kHeader, 0);
    PutWord(bytes, 4, packet.dataKey);
    PutWord(bytes, 12, packet.sessionId);
    PutWord(bytes, 16, packet.kind);
    PutWord(bytes, 20, packet.sendSlot);
    PutWord(bytes, 24, packet.userCode);
    PutWord(bytes, 28, packet.sendCount);
    PutWord(bytes, 36, packet.version);
    bytes.insert(bytes.end(), packet.payload.begin(), packet.payload.end());
    ChatScramble(bytes, packet.scrambleIndex, table);
    // Written after the scramble because the receiver needs the index in plain to build the key.
    // Index 0x0101 with filler 0x5A0000A5 gives 0x5A0101A5.
    PutWord(bytes, 32, (filler & 0xFF0000FFu) | std::uint32_t{packet.scrambleIndex} << 8);
    return bytes;
}

std::optional<ChatPacket> DecodeChatPacket(const std::vector<std::uint8_t>& bytes,
                                           const devUZI::chrScrambleTable& table) {
    if (bytes.size() < kHeader) return std::nullopt;
    ChatPacket packet;
    // The shift drops the low filler byte and the cast the high one: 0x5A0101A5 becomes 0x5A0101,
    // then 0x0101. It is read from the untouched bytes, before the scramble is undone on a copy.
    packet.scrambleIndex = static_cast<std::uint16_t>(ChatWordAt(bytes, 32) >> 8);
    std::vector<std::uint8_t> plain = bytes;
    ChatScramble(plain, packet.scrambleIndex, table);
    packet.dataKey = ChatWordAt(plain, 4);
    packet.sessionId = ChatWordAt(plain, 12);
    packet.kind = static_cast<std::uint16_t>(ChatWordAt(plain, 16));
    packet.sendSlot = ChatWordAt(plain, 20);
    packet.userCode = ChatWordAt(plain, 24);
    packet.sendCount = ChatWordAt(plain, 28);
    packet.version = ChatWordAt(plain, 36);
    packet.payload.assign(plain.begin() + kHeader, plain.end());
    return packet;
}

// thread_ is the last member declared, so the socket, mutex and containers exist before Serve
// starts to use them. The table must not be null, as it is dereferenced for each packet.
ChatServerPeer::ChatServerPeer(std::shared_ptr<const devUZI::chrScrambleTable> table)
    : table_(std::move(table)), thread_(&ChatServerPeer::Serve, this) {}

ChatServerPeer::~ChatServerPeer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Joined after the lock is released: Serve needs mutex_ to see stop_, so joining under it
    // would deadlock.
    thread_.join();
}

// Affects later logins only; open sessions keep their keys. Handing out an id that is already in
// use replaces that session with a fresh one.
void ChatServerPeer::SetLogin(std::uint32_t firstKey, std::uint32_t sessionId) {
    std::lock_guard lock(mutex_);
    firstKey_ = firstKey;
    nextSessionId_ = sessionId;
}

// Holds back only the replies to arriving packets; SendData, Repeat and SendRaw still send.
void ChatServerPeer::SetSilent(bool silent) {
    std::lock_guard lock(mutex_);
    silent_ = silent;
}

void ChatServerPeer::DropEvery(std::uint32_t n) {
    std::lock_guard lock(mutex_);
    dropEvery_ = n;
    // Restarting the count makes the drops predictable: after DropEvery(3) the third, sixth and
    // ninth pool packets from now are dropped.
    poolPackets_ = 0;
}

void ChatServerPeer::SetChatLoginResult(std::uint32_t result, std::uint32_t second) {
    std::lock_guard lock(mutex_);
    loginResult_ = result;
    loginSecond_ = second;
}

std::optional<std::uint32_t> ChatServerPeer::SessionOfPlayer(std::uint32_t playerId) {
    std::lock_guard lock(mutex_);
    const auto found = playerSessions_.find(playerId);
    if (found == playerSessions_.end()) return std::nullopt;
    return found->second;
}

void ChatServerPeer::Serve() {
    std::vector<std::uint8_t> buffer(4096);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stop_) return;
        }
        pollfd ready{socket_.Handle(), POLLIN, 0};
        // The 10 ms limit lets the loop look at stop_ again when no traffic comes, which bounds
        // how long the destructor waits.
        if (::poll(&ready, 1, 10) <= 0) continue;
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = ::recvfrom(socket_.Handle(), buffer.data(), buffer.size(), 0,
                                     reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n < 0) continue;
        const auto* fromBytes = reinterpret_cast<const std::uint8_t*>(&from);
        // Copies only the n bytes received. An empty datagram gets here too and is recorded as an
        // arrival that does not decode.
        Handle(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + n),
               std::vector<std::uint8_t>(fromBytes, fromBytes + sizeof from));
    }
}

void ChatServerPeer::Handle(std::vector<std::uint8_t> raw, const std::vector<std::uint8_t>& address) {
    // Held until the whole packet is dealt with, so once WaitForArrivals sees an arrival, its
    // answers and deliveries are recorded as well. Whatever is called from here must not lock
    // mutex_ again.
    std::lock_guard lock(mutex_);
    Arrival arrival{ChatClock::now(), raw, {}, false};
    std::optional<ChatPacket> packet = DecodeChatPacket(raw, *table_);
    // Pool packets carry this word unscrambled, so the decoded value is replaced by the raw one.
    // Acknowledgements of kind 4 keep the decoded value, which HandleDataResult compares.
    if (packet && IsPoolKind(packet->kind)) packet->sendCount = ChatWordAt(raw, 28);
    if (packet) arrival.packet = *packet;
    const bool pool = packet && IsPoolKind(packet->kind);
    if (pool && dropEvery_ != 0 && ++poolPackets_ % dropEvery_ == 0) arrival.dropped = true;
    // Recorded before the checks below, so malformed, dropped and silently ignored packets show up
    // in Arrivals too.
    arrivals_.push_back(arrival);
    changed_.notify_all();
    if (!packet || packet->version != kVersion || silent_ || arrival.dropped) return;
    if (packet->kind == 0) {
        const std::uint32_t id = nextSessionId_++;
        sessions_[id] = Session{firstKey_, 0, false, address, ChatClock::now()};
        ChatPacket result;
        result.kind = 0;
        result.dataKey = firstKey_;
        result.sessionId = id;
        result.scrambleIndex = nextScrambleIndex_++;
        SendTo(address, EncodeChatPacket(result, *table_));
        answers_.push_back({ChatClock::now(), result});
    } else if (pool) {
        const auto found = sessions_.find(packet->sessionId);
        if (found == sessions_.end()) return;
        // Replies and later sends go to wherever the session's latest pool packet came from.
        found->second.address = address;
        HandlePoolPacket(*packet, found->second);
    } else if (packet->kind == 4) {
        HandleDataResult(*packet);
    }
    // Wakes the waits on deliveries and acknowledgements, which change after the first
    // notification.
    changed_.notify_all();
}

// With first key K0 and its successor K1, a packet with K0 is new and moves the session to K1. K0
// again is only acknowledged; once K1 has been accepted, K0 gets no answer at all.
void ChatServerPeer::HandlePoolPacket(const ChatPacket& packet, Session& session) {
    bool fresh;
    if (packet.dataKey == session.currentKey) {
        session.lastKey = session.currentKey;
        session.hasLastKey = true;
        session.currentKey = ChatNextDataKey(session.currentKey);
        fresh = true;
    } else if (session.hasLastKey && packet.dataKey == session.lastKey) {
        fresh = false;  // a resend whose acknowledgement was lost: acknowledged again, not delivered again
    } else {
        return;
    }
    session.seen = ChatClock::now();
    ChatPacket result;
    result.kind = 2;
    // Echoes the key the client sent, not the advanced one, so a repeated acknowledgement names
    // the same packet.
    result.dataKey = packet.dataKey;
    result.sessionId = packet.sessionId;
    result.scrambleIndex = nextScrambleIndex_++;
    SendTo(session.address, EncodeChatPacket(result, *table_));
    answers_.push_back({ChatClock::now(), result});
    // Comes after the acknowledgement, so that is sent ahead of a login result or relayed line to
    // the same client.
    if (fresh && packet.kind == 3) Deliver(packet);
}

void ChatServerPeer::Deliver(const ChatPacket& packet) {
    deliveries_.push_back({packet.sessionId, packet.userCode, packet.payload});
    if (packet.userCode == kChatLogin) {
        if (packet.payload.size() < 4) return;
        // A later login with the same player id moves the player to the new session.
        playerSessions_[ChatWordAt(packet.payload, 0)] = packet.sessionId;
        std::vector<std::uint8_t> result(8, 0);
        PutWord(result, 0, loginResult_);
        PutWord(result, 4, loginSecond_);
        SendDataLocked(packet.sessionId, kChatLoginResult, result);
        return;
    }
    // Ids without a chat login are skipped, and a player listed twice gets two packets, each in
    // its own slot. A sender that lists itself gets its own line back.
    for (std::uint32_t playerId : ChatRelayTargets(packet.userCode, packet.payload)) {
        const auto target = playerSessions_.find(playerId);
        if (target != playerSessions_.end()) SendDataLocked(target->second, packet.userCode, packet.payload);
    }
}

void ChatServerPeer::HandleDataResult(const ChatPacket& packet) {
    // Counts rejected acknowledgements as well, so reaching a number in WaitForAcks does not prove
    // that a slot is free.
    ++acks_;
    if (packet.sendSlot >= slots_.size()) {
        log_.push_back("[ RingBufferEx<TYPE, CLOCK>::GetRingBufferIndex ] Error\n");
        return;
    }
    Slot& slot = slots_[packet.sendSlot];
    if (!slot.sending) {
        log_.push_back("[ CmhUdpServer::RecvResult ] SEND_STATUS_OFF Error\n");
        return;
    }
    // Tells an old acknowledgement from a current one after the slot is reused: the first packet
    // in a slot has count 0, the next 1, so a late answer to 0 is logged and leaves the slot
    // waiting.
    if (packet.sendCount != slot.sendCount) {
        log_.push_back("[ CmhUdpServer::RecvResult ] GetSendCountCheck Error\n");
        return;
    }
    std::erase(slot.waiting, packet.sessionId);
    if (slot.waiting.empty()) {
        ++slot.sendCount;
        slot.retries = 5;
        slot.sending = false;
    }
}

std::optional<std::uint32_t> ChatServerPeer::SendData(std::uint32_t sessionId, std::uint32_t userCode,
                                                      const std::vector<std::uint8_t>& payload) {
    std::lock_guard lock(mutex_);
    return SendDataLocked(sessionId, userCode, payload);
}

// The caller must hold mutex_. Deliver comes here directly because it already runs under the lock
// that SendData would take.
std::optional<std::uint32_t> ChatServerPeer::SendDataLocked(std::uint32_t sessionId, std::uint32_t userCode,
                                                            const std::vector<std::uint8_t>& payload) {
    const auto session = sessions_.find(sessionId);
    if (session == sessions_.end()) return std::nullopt;
    for (std::size_t tried = 0; tried < slots_.size(); ++tried) {
        // The search starts behind the slot used last and wraps: from 6, with 6 and 7 busy, it
        // takes 0 and the next search starts at 1.
        const std::size_t index = (nextSlot_ + tried) % slots_.size();
        Slot& slot = slots_[index];
        if (slot.sending) continue;
        nextSlot_ = (index + 1) % slots_.size();
        ChatPacket packet;
        packet.kind = 3;
        packet.dataKey = session->second.currentKey;
        packet.sessionId = sessionId;
        packet.sendSlot = static_cast<std::uint32_t>(index);
        packet.userCode = userCode;
        packet.sendCount = slot.sendCount;
        packet.payload = payload;
        packet.scrambleIndex = nextScrambleIndex_++;
        slot.sending = true;
        slot.waiting = {sessionId};
        slot.sessionId = sessionId;
        // The encoded bytes stay after the acknowledgement, so Repeat can send a finished packet
        // again with the same key, count and scramble index.
        slot.bytes = EncodeChatPacket(packet, *table_);
        SendTo(session->second.address, slot.bytes);
        answers_.push_back({ChatClock::now(), packet});
        return static_cast<std::uint32_t>(index);
    }
    return std::nullopt;
}

bool ChatServerPeer::Repeat(std::uint32_t slot) {
    std::lock_guard lock(mutex_);
    // Empty bytes mean that the slot has never carried a packet.
    if (slot >= slots_.size() || slots_[slot].bytes.empty()) return false;
    const auto session = sessions_.find(slots_[slot].sessionId);
    return session != sessions_.end() && SendTo(session->second.address, slots_[slot].bytes);
}

bool ChatServerPeer::SendRaw(std::uint32_t sessionId, const std::vector<std::uint8_t>& bytes) {
    std::lock_guard lock(mutex_);
    const auto session = sessions_.find(sessionId);
    return session != sessions_.end() && SendTo(session->second.address, bytes);
}

bool ChatServerPeer::SendPacket(std::uint32_t sessionId, const ChatPacket& packet) {
    // Takes no lock itself because SendRaw does, and a second lock on the same mutex would
    // deadlock. The packet goes out with the fields the caller chose, and is not added to
    // answers_.
    return SendRaw(sessionId, EncodeChatPacket(packet, *table_));
}

bool ChatServerPeer::SendTo(const std::vector<std::uint8_t>& address,
                            const std::vector<std::uint8_t>& bytes) {
    // True only when the socket took the whole datagram; that says nothing about its arrival.
    return ::sendto(socket_.Handle(), bytes.data(), bytes.size(), 0,
                    reinterpret_cast<const sockaddr*>(address.data()),
                    static_cast<socklen_t>(address.size())) == static_cast<ssize_t>(bytes.size());
}

std::pair<std::uint32_t, std::uint32_t> ChatServerPeer::SessionKeys(std::uint32_t sessionId) {
    std::lock_guard lock(mutex_);
    const Session& session = sessions_[sessionId];
    return {session.currentKey, session.lastKey};
}

std::vector<ChatServerPeer::Arrival> ChatServerPeer::Arrivals() {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can go through it while Serve goes on
    // adding arrivals.
    return arrivals_;
}

std::vector<ChatServerPeer::Answer> ChatServerPeer::Answers() {
    std::lock_guard lock(mutex_);
    return answers_;
}

std::vector<ChatServerPeer::Delivery> ChatServerPeer::Deliveries() {
    std::lock_guard lock(mutex_);
    return deliveries_;
}

std::vector<std::string> ChatServerPeer::Log() {
    std::lock_guard lock(mutex_);
    return log_;
}

// The condition runs with mutex_ held, so it must read the members directly and not call a public
// method that locks. On a timeout the result is its value at that moment.
bool ChatServerPeer::WaitFor(const std::function<bool()>& done) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kGenerousDeadline, done);
}

bool ChatServerPeer::WaitForArrivals(std::size_t n) {
    return WaitFor([&] { return arrivals_.size() >= n; });
}

bool ChatServerPeer::WaitForDeliveries(std::size_t n) {
    return WaitFor([&] { return deliveries_.size() >= n; });
}

bool ChatServerPeer::WaitForAcks(std::size_t n) {
    return WaitFor([&] { return acks_ >= n; });
}

void ChatServerPeer::WaitForQuiet(std::chrono::milliseconds quiet) {
    const auto deadline = ChatClock::now() + kGenerousDeadline;
    std::unique_lock lock(mutex_);
    for (;;) {
        const std::size_t seen = arrivals_.size();
        const auto until = std::min(ChatClock::now() + quiet, deadline);
        // Each arrival ends this wait early and starts a full new span: with 50 ms of quiet and a
        // packet after 30 ms, the earliest return is at 80 ms, unless the overall deadline comes
        // first.
        changed_.wait_until(lock, until, [&] { return arrivals_.size() != seen; });
        if (arrivals_.size() == seen || ChatClock::now() >= deadline) return;
    }
}

}  // namespace testpeers
