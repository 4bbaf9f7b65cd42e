/*
 * Packs and unpacks chat packets in place. Header fields are stored byte by byte, so the wire
 * order does not depend on the host's. Incoming bytes and payloads are copied in only after a
 * length check. An outgoing packet gets its kind, payload and other fields first and its stamp
 * last, because stamping scrambles everything up to its length.
 */
#include "client/comms/cmh/cmhUdpCommon.h"

#include <cstdlib>
#include <cstring>

#include "chrCommon/chrOutput.h"
#include "chrMisc/chrRandom.h"

using devUZI::chrDbgPrint;

namespace {

// The shift works on an int, so the cast is what drops the bits pushed past bit 7: 0xA1 becomes
// 0x0D.
std::uint8_t RotateLeft3(std::uint8_t b) { return static_cast<std::uint8_t>(b << 3 | b >> 5); }

}  // namespace

std::uint32_t CmhNextDataKey(std::uint32_t key) {
    std::uint8_t b[4] = {static_cast<std::uint8_t>(key), static_cast<std::uint8_t>(key >> 8),
                         static_cast<std::uint8_t>(key >> 16), static_cast<std::uint8_t>(key >> 24)};
    for (int i = 0; i < 4; ++i) {
        // Replacing in place matters, as later bytes read the new ones. Key 0x00000100 gives 0x65,
        // 0x8C, 0x9C and 0xAA in turn, so the result is 0xAA9C8C65.
        b[i] = static_cast<std::uint8_t>(RotateLeft3(b[(i + 1) % 4]) + (b[(i + 2) % 4] ^ b[(i + 3) % 4]) +
                                         kCmhDataKeyAddends[i]);
    }
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
}

std::uint32_t CmhRecvDataBase::Word(std::size_t offset) const {
    return std::uint32_t{data[offset]} | std::uint32_t{data[offset + 1]} << 8 |
           std::uint32_t{data[offset + 2]} << 16 | std::uint32_t{data[offset + 3]} << 24;
}

void CmhRecvDataBase::SetWord(std::size_t offset, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) data[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint16_t CmhRecvDataBase::GetKind() const {
    return static_cast<std::uint16_t>(data[kCmhOffsetKind] | data[kCmhOffsetKind + 1] << 8);
}

void CmhRecvDataBase::SetKind(std::uint16_t kind) {
    data[kCmhOffsetKind] = static_cast<std::uint8_t>(kind);
    data[kCmhOffsetKind + 1] = static_cast<std::uint8_t>(kind >> 8);
}

void CmhRecvDataBase::SetRecvData(const void* payload, std::int32_t payloadLength) {
    if (payload == nullptr) return;
    if (payloadLength < 0 || payloadLength >= kCmhMaxPayload) {
        chrDbgPrint("[ CmhRecvDataBase::SetRecvData ] Max Size\n");
        chrDbgPrint("! ********** ERROR **********\n Assertion failed. file: %s  line: %d\n",
                    "./src/cmhUdpCommon", 221);
        std::abort();
    }
    std::memcpy(data.data() + kCmhHeaderSize, payload, static_cast<std::size_t>(payloadLength));
    // Payloads of 0 to 1199 bytes give lengths of 40 to 1239; scrambling covers exactly this many
    // bytes.
    length = kCmhHeaderSize + payloadLength;
}

bool CmhRecvDataBase::SetPacket(const std::uint8_t* bytes, std::int32_t packetLength, std::int32_t thread) {
    if (packetLength < kCmhHeaderSize || packetLength >= kCmhPacketRoom) return false;
    std::memcpy(data.data(), bytes, static_cast<std::size_t>(packetLength));
    length = packetLength;
    threadIndex = thread;
    return true;
}

void CmhScramblePacket(CmhRecvDataBase& packet, const devUZI::chrXorCrypt& crypt) {
    const std::uint16_t index = crypt.Scramble(packet.data.data(), static_cast<std::size_t>(packet.length));
    // Written after the XOR, which would otherwise hide the index from the receiver. The mask
    // clears the middle 16 bits for it: index 0x0123 gives 0x..0123.., with random outer bytes.
    packet.SetScrambleWord((devUZI::chrRandom::Next() & 0xFF0000FFu) | std::uint32_t{index} << 8);
}

void CmhUnscramblePacket(CmhRecvDataBase& packet, const devUZI::chrXorCrypt& crypt) {
    // Must be read before Unscramble changes the word; the cast drops the random top byte left by
    // the shift.
    const auto index = static_cast<std::uint16_t>(packet.GetScrambleWord() >> 8);
    crypt.Unscramble(packet.data.data(), static_cast<std::size_t>(packet.length), index);
}

void CmhStampDirectPacket(CmhRecvDataBase& packet, std::uint32_t dataKey, std::uint32_t sessionId,
                          const devUZI::chrXorCrypt& crypt) {
    // The packet must still be in plain: stamping one already scrambled would XOR its contents a
    // second time.
    packet.SetDataKey(dataKey);
    packet.SetSessionId(sessionId);
    CmhScramblePacket(packet, crypt);
}

void CmhStampPoolPacket(CmhRecvDataBase& packet, std::uint32_t dataKey, std::uint32_t sessionId,
                        std::uint32_t sendCount, const devUZI::chrXorCrypt& crypt) {
    CmhStampDirectPacket(packet, dataKey, sessionId, crypt);
    packet.SetSendCount(sendCount);
}
