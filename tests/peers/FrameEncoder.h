#pragma once
// The framing peer's own encoder and decoder, written from the wire rules: a header of sixteen
// little-endian words ("head", scramble index, kind, 0, body length, padded length, code, eight
// ids, "tail"), the body zero-padded to 8 bytes; the frame XOR-scrambled with the key word
// (index << 16 | table[index]) and the index written into word 1; then header and body
// enciphered with Blowfish. Fragmented messages: a header of kind 1 whose padded length is the
// fragment data size, then raw chunks of 1,200 bytes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chrMisc/chrScrambleTable.h"

namespace testpeers {

struct Frame {
    std::uint32_t kind = 0;
    std::uint32_t code = 0;
    std::array<std::uint32_t, 8> ids{};
    std::vector<std::uint8_t> body;
    std::uint16_t scrambleIndex = 0;
};

// Header fields as they go on the wire, for headers that break the rules on purpose.
struct RawHeader {
    std::uint32_t head = 0x64616568;
    std::uint32_t kind = 0;
    std::uint32_t bodyLength = 0;
    std::uint32_t paddedLength = 0;
    std::uint32_t code = 0;
    std::uint32_t tail = 0x6C696174;
};

struct Keys {
    std::string protocolKey;
    std::shared_ptr<const devUZI::chrScrambleTable> table;
};

std::vector<std::uint8_t> PlainFrame(const Frame& frame);
std::vector<std::uint8_t> PlainHeader(const RawHeader& header);
void ScrambleInPlace(std::vector<std::uint8_t>& bytes, std::uint16_t index,
                     const devUZI::chrScrambleTable& table);
void EncipherInPlace(std::vector<std::uint8_t>& bytes, const std::string& key);
void DecipherInPlace(std::vector<std::uint8_t>& bytes, const std::string& key);

// A frame as the client must receive it.
std::vector<std::uint8_t> EncodeFrame(const Frame& frame, const Keys& keys);
// The same for many frames, the cipher keyed once for all of them.
std::vector<std::vector<std::uint8_t>> EncodeFrames(const std::vector<Frame>& frames, const Keys& keys);
// A bare header, scrambled and enciphered, with nothing behind it.
std::vector<std::uint8_t> EncodeHeader(const RawHeader& header, std::uint16_t index, const Keys& keys);
// A kind-1 header and its chunks, each chunk filled with the data and then filler bytes.
std::vector<std::uint8_t> EncodeFragmented(std::uint32_t code, const std::vector<std::uint8_t>& data,
                                           std::uint16_t index, const Keys& keys);

// Reads one whole frame from the start of bytes; nothing when it does not follow the rules.
// consumed receives the frame's length on the wire.
std::optional<Frame> DecodeFrame(const std::vector<std::uint8_t>& bytes, const Keys& keys,
                                 std::size_t& consumed);

}  // namespace testpeers
