#pragma once
// The chat transport's packet: a 40-byte header, every field little-endian, and behind it, in data
// packets only, a payload shorter than 1200 bytes. The scramble and the data key keep the wire as the
// chat server expects it; they are obfuscation, and nothing relies on them to keep anything secret.
#include <array>
#include <cstddef>
#include <cstdint>

#include "chrMisc/chrXorCrypt.h"

constexpr std::int32_t kCmhHeaderSize = 40;
// A payload is shorter than this, so a packet is at most 1239 bytes.
constexpr std::int32_t kCmhMaxPayload = 1200;
constexpr std::int32_t kCmhPacketRoom = kCmhHeaderSize + kCmhMaxPayload;
constexpr std::uint32_t kCmhVersion = 0x10001000;
constexpr std::int32_t kCmhRetryCount = 5;

// Header offsets.
constexpr std::size_t kCmhOffsetDataKey = 4;
constexpr std::size_t kCmhOffsetSessionId = 12;
constexpr std::size_t kCmhOffsetKind = 16;
constexpr std::size_t kCmhOffsetSendSlot = 20;
constexpr std::size_t kCmhOffsetUserCode = 24;
constexpr std::size_t kCmhOffsetSendCount = 28;
constexpr std::size_t kCmhOffsetScramble = 32;
constexpr std::size_t kCmhOffsetVersion = 36;

// Packet kinds; the same number names the request and the server's answer to it.
enum CmhPacketKind : std::uint16_t {
    CMH_LOGIN = 0,
    CMH_LOGOUT = 1,
    CMH_HEARTBEAT = 2,
    CMH_DATA = 3,
    CMH_DATA_RESULT = 4,
};

// The data key's mixing step, the same on client and server: the four key bytes (b0 the lowest) are
// replaced in order, each b[i] = rotl3(b[i+1]) + (b[i+2] ^ b[i+3]) + kCmhDataKeyAddends[i] (mod 256,
// indexes mod 4), so each byte already replaced feeds the ones after it.
constexpr std::array<std::uint8_t, 4> kCmhDataKeyAddends = {0x5D, 0x27, 0xB3, 0x6F};
std::uint32_t CmhNextDataKey(std::uint32_t key);

// One packet in memory: the bytes as they go on the wire, the receive thread that read it, the
// packet's length (header included) and the resends it has left.
struct CmhRecvDataBase {
    std::array<std::uint8_t, kCmhPacketRoom> data{};
    std::int32_t threadIndex = 0;
    std::int32_t length = kCmhHeaderSize;
    std::int32_t retryCount = kCmhRetryCount;

    std::uint32_t GetDataKey() const { return Word(kCmhOffsetDataKey); }
    std::uint32_t GetSessionId() const { return Word(kCmhOffsetSessionId); }
    std::uint16_t GetKind() const;
    std::uint32_t GetSendSlot() const { return Word(kCmhOffsetSendSlot); }
    std::uint32_t GetUserCode() const { return Word(kCmhOffsetUserCode); }
    std::uint32_t GetSendCount() const { return Word(kCmhOffsetSendCount); }
    std::uint32_t GetScrambleWord() const { return Word(kCmhOffsetScramble); }
    std::uint32_t GetVersion() const { return Word(kCmhOffsetVersion); }
    void SetDataKey(std::uint32_t v) { SetWord(kCmhOffsetDataKey, v); }
    void SetSessionId(std::uint32_t v) { SetWord(kCmhOffsetSessionId, v); }
    void SetKind(std::uint16_t kind);
    void SetSendSlot(std::uint32_t v) { SetWord(kCmhOffsetSendSlot, v); }
    void SetUserCode(std::uint32_t v) { SetWord(kCmhOffsetUserCode, v); }
    void SetSendCount(std::uint32_t v) { SetWord(kCmhOffsetSendCount, v); }
    void SetScrambleWord(std::uint32_t v) { SetWord(kCmhOffsetScramble, v); }
    void SetVersion(std::uint32_t v) { SetWord(kCmhOffsetVersion, v); }

    const std::uint8_t* Payload() const { return data.data() + kCmhHeaderSize; }
    std::int32_t PayloadLength() const { return length - kCmhHeaderSize; }

    // Copies the payload behind the header (a null payload leaves the header alone). A payload of
    // kCmhMaxPayload bytes or more is a caller's error that stops the program.
    void SetRecvData(const void* payload, std::int32_t payloadLength);
    // Copies a received packet: false, nothing copied, unless it has a header and fits.
    bool SetPacket(const std::uint8_t* bytes, std::int32_t packetLength, std::int32_t thread);

    std::uint32_t Word(std::size_t offset) const;
    void SetWord(std::size_t offset, std::uint32_t value);
};

// The whole packet is XORed; the scramble word then goes in plain, a random word with the scramble
// index in bits 8 to 23.
void CmhScramblePacket(CmhRecvDataBase& packet, const devUZI::chrXorCrypt& crypt);
// Undoes the scramble with the index the scramble word carries (the word itself is XORed too).
void CmhUnscramblePacket(CmhRecvDataBase& packet, const devUZI::chrXorCrypt& crypt);

// A packet sent directly (login, logout, data acknowledgement): key and session id, then scrambled.
void CmhStampDirectPacket(CmhRecvDataBase& packet, std::uint32_t dataKey, std::uint32_t sessionId,
                          const devUZI::chrXorCrypt& crypt);
// A packet of the send pool (heartbeat, data): as above, then its send count written after the XOR,
// so that it travels in plain.
void CmhStampPoolPacket(CmhRecvDataBase& packet, std::uint32_t dataKey, std::uint32_t sessionId,
                        std::uint32_t sendCount, const devUZI::chrXorCrypt& crypt);
