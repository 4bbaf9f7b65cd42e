/*
 * Turns frames into the bytes a client receives, and turns such bytes back into frames. Encoding
 * lays out a plain header and padded body, scrambles all of it, writes the scramble index into
 * word 1 and enciphers the result; Protect holds that sequence for both single frames and bare
 * headers. DecodeFrame undoes the steps in reverse, header first, since the header tells how long
 * the body is. Both sides need the same key text and scramble table from Keys, whose table pointer
 * must be set.
 */
#include "tests/peers/FrameEncoder.h"

#include "chrMisc/chrBlowfish.h"

namespace testpeers {

namespace {

constexpr std::size_t kHeader = 64;
constexpr std::size_t kChunk = 1200;

// Overwrites four bytes in place, low byte first, so the vector must already reach offset + 4.
void PutWord(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetWord(const std::vector<std::uint8_t>& in, std::size_t offset) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{in[offset + i]} << (8 * i);
    return v;
}

// Rounds up to the cipher's 8-byte block: 0 stays 0, 1 gives 8, 8 stays 8 and 9 gives 16.
std::size_t Padded(std::size_t n) { return (n + 7) / 8 * 8; }

devUZI::BlowfishCipher Cipher(const std::string& key) {
    devUZI::BlowfishCipher cipher;
    cipher.SetKey(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
    return cipher;
}

std::vector<std::uint8_t> Protect(std::vector<std::uint8_t> bytes, std::uint16_t index, const Keys& keys,
                                  const devUZI::BlowfishCipher& cipher) {
    ScrambleInPlace(bytes, index, *keys.table);
    // This must follow the scrambling, which would otherwise hide the index. A reader needs it in
    // the clear after deciphering, because the key word for all other words is made from it.
    PutWord(bytes, 4, index);
    cipher.Encrypt(bytes.data(), bytes.data(), bytes.size());
    return bytes;
}

std::vector<std::uint8_t> Protect(std::vector<std::uint8_t> bytes, std::uint16_t index, const Keys& keys) {
    return Protect(std::move(bytes), index, keys, Cipher(keys.protocolKey));
}

}  // namespace

std::vector<std::uint8_t> PlainHeader(const RawHeader& header) {
    // Words not set below stay zero: word 1, which Protect fills, word 3 and the eight ids.
    std::vector<std::uint8_t> bytes(kHeader, 0);
    PutWord(bytes, 0, header.head);
    PutWord(bytes, 8, header.kind);
    PutWord(bytes, 16, header.bodyLength);
    PutWord(bytes, 20, header.paddedLength);
    PutWord(bytes, 24, header.code);
    PutWord(bytes, 60, header.tail);
    return bytes;
}

std::vector<std::uint8_t> PlainFrame(const Frame& frame) {
    RawHeader raw;
    raw.kind = frame.kind;
    raw.bodyLength = static_cast<std::uint32_t>(frame.body.size());
    raw.paddedLength = static_cast<std::uint32_t>(Padded(frame.body.size()));
    raw.code = frame.code;
    std::vector<std::uint8_t> bytes = PlainHeader(raw);
    // The ids fill bytes 28 to 59, the last one starting at 28 + 4 * 7 = 56, just before the tail
    // word at 60.
    for (std::size_t i = 0; i < frame.ids.size(); ++i) PutWord(bytes, 28 + 4 * i, frame.ids[i]);
    bytes.insert(bytes.end(), frame.body.begin(), frame.body.end());
    // Zero-fills the body up to the length the header announces: a 10-byte body makes a frame of
    // 64 + 16 = 80 bytes.
    bytes.resize(kHeader + Padded(frame.body.size()), 0);
    return bytes;
}

// XOR undoes itself, so the same call scrambles and unscrambles. Each word gets the same key
// whatever its offset, which lets DecodeFrame treat header and body separately. Up to three bytes
// after the last whole word stay unchanged.
void ScrambleInPlace(std::vector<std::uint8_t>& bytes, std::uint16_t index,
                     const devUZI::chrScrambleTable& table) {
    const std::uint32_t key = std::uint32_t{index} << 16 | table[index];
    for (std::size_t offset = 0; offset + 4 <= bytes.size(); offset += 4) {
        PutWord(bytes, offset, GetWord(bytes, offset) ^ key);
    }
}

void EncipherInPlace(std::vector<std::uint8_t>& bytes, const std::string& key) {
    Cipher(key).Encrypt(bytes.data(), bytes.data(), bytes.size());
}

void DecipherInPlace(std::vector<std::uint8_t>& bytes, const std::string& key) {
    Cipher(key).Decrypt(bytes.data(), bytes.data(), bytes.size());
}

std::vector<std::uint8_t> EncodeFrame(const Frame& frame, const Keys& keys) {
    return Protect(PlainFrame(frame), frame.scrambleIndex, keys);
}

std::vector<std::vector<std::uint8_t>> EncodeFrames(const std::vector<Frame>& frames, const Keys& keys) {
    const devUZI::BlowfishCipher cipher = Cipher(keys.protocolKey);
    std::vector<std::vector<std::uint8_t>> encoded;
    encoded.reserve(frames.size());
    for (const Frame& frame : frames)
        encoded.push_back(Protect(PlainFrame(frame), frame.scrambleIndex, keys, cipher));
    return encoded;
}

// The lengths go out exactly as given, so a header may announce a body that does not follow.
std::vector<std::uint8_t> EncodeHeader(const RawHeader& header, std::uint16_t index, const Keys& keys) {
    return Protect(PlainHeader(header), index, keys);
}

std::vector<std::uint8_t> EncodeFragmented(std::uint32_t code, const std::vector<std::uint8_t>& data,
                                           std::uint16_t index, const Keys& keys) {
    RawHeader raw;
    raw.kind = 1;
    // The data size travels in the padded length, while the body length stays 0.
    raw.paddedLength = static_cast<std::uint32_t>(data.size());
    raw.code = code;
    std::vector<std::uint8_t> bytes = EncodeHeader(raw, index, keys);
    // Rounds up, so 1,201 bytes take two chunks and empty data takes none.
    const std::size_t chunks = (data.size() + kChunk - 1) / kChunk;
    for (std::size_t c = 0; c < chunks; ++c) {
        // Each chunk has the full size, and the data overwrites its front. With 1,201 bytes the
        // second chunk holds one data byte and 1,199 filler bytes. Chunks are appended after the
        // header was enciphered, so they stay plain.
        std::vector<std::uint8_t> chunk(kChunk, 0xEE);
        const std::size_t from = c * kChunk;
        std::copy(data.begin() + from, data.begin() + std::min(data.size(), from + kChunk), chunk.begin());
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    }
    return bytes;
}

std::optional<Frame> DecodeFrame(const std::vector<std::uint8_t>& bytes, const Keys& keys,
                                 std::size_t& consumed) {
    if (bytes.size() < kHeader) return std::nullopt;
    std::vector<std::uint8_t> header(bytes.begin(), bytes.begin() + kHeader);
    DecipherInPlace(header, keys.protocolKey);
    // The index is read before unscrambling, as that pass also runs over word 1 and destroys it.
    const auto index = static_cast<std::uint16_t>(GetWord(header, 4));
    ScrambleInPlace(header, index, *keys.table);
    const std::uint32_t bodyLength = GetWord(header, 16), padded = GetWord(header, 20);
    // These checks come before the body is cut out, so the slice below cannot run past the input.
    // The subtraction cannot wrap, because at least a header's worth of bytes is present.
    if (GetWord(header, 0) != 0x64616568 || GetWord(header, 60) != 0x6C696174 ||
        padded != Padded(bodyLength) || bytes.size() - kHeader < padded) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> body(bytes.begin() + kHeader, bytes.begin() + kHeader + padded);
    // Protect enciphered header and body in one call; deciphering the body alone relies on each
    // 8-byte block being enciphered independently.
    DecipherInPlace(body, keys.protocolKey);
    ScrambleInPlace(body, index, *keys.table);
    Frame frame;
    frame.kind = GetWord(header, 8);
    frame.code = GetWord(header, 24);
    for (std::size_t i = 0; i < frame.ids.size(); ++i) frame.ids[i] = GetWord(header, 28 + 4 * i);
    // Drops the padding, keeping only the announced body length.
    frame.body.assign(body.begin(), body.begin() + bodyLength);
    frame.scrambleIndex = index;
    // Set on success only; a caller with more bytes finds the next frame at this offset.
    consumed = kHeader + padded;
    return frame;
}

}  // namespace testpeers
