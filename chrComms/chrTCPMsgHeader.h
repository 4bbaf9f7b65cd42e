#pragma once
// The 64-byte header in front of every framed message: sixteen little-endian 32-bit words.
#include <array>
#include <cstddef>
#include <cstdint>

namespace devUZI {

struct chrTCPMsgHeader {
    static constexpr std::size_t kSize = 64;
    static constexpr std::size_t kIdWords = 8;
    static constexpr std::uint32_t kHead = 0x64616568;  // "head"
    static constexpr std::uint32_t kTail = 0x6C696174;  // "tail"
    static constexpr std::size_t kScrambleIndexOffset = 4;
    // Frames and fragment chunks are whole cipher blocks.
    static constexpr std::uint32_t kBlockSize = 8;

    // kind
    static constexpr std::uint32_t kWhole = 0;
    static constexpr std::uint32_t kFragmented = 1;
    static constexpr std::uint32_t kWithheld = 2;  // read and not delivered
    static constexpr std::uint32_t kFragmentChunk = 1200;

    std::uint32_t head = kHead;
    std::uint32_t scrambleIndex = 0;
    std::uint32_t kind = kWhole;
    std::uint32_t reserved = 0;
    std::uint32_t bodyLength = 0;
    std::uint32_t paddedLength = 0;  // for kFragmented: the fragment data bytes that follow
    std::uint32_t messageCode = 0;
    std::array<std::uint32_t, kIdWords> ids{};
    std::uint32_t tail = kTail;

    void WriteTo(std::uint8_t* bytes) const;
    // Every field from the header in bytes, each word XORed with keyWord as it is read (the scramble undone
    // in the same pass). The fields are written in place, not through a copy of the header.
    void ReadFrom(const std::uint8_t* bytes, std::uint32_t keyWord);

    static std::uint32_t PaddedLength(std::uint32_t bodyLength) {
        return (bodyLength + kBlockSize - 1) & ~(kBlockSize - 1);
    }
};

}  // namespace devUZI
