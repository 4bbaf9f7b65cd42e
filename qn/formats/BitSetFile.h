#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// The engine's bit set and its file, used for the character filters: bit n stands for UTF-16 unit n.
//
// File layout (all numbers little-endian):
//   offset 0   4 bytes   "QNBS"
//   offset 4   uint16    version, 1
//   offset 6   uint16    0
//   offset 8   uint32    bit count n, 1 to 65536
//   offset 12  (n + 7) / 8 bytes of bits: bit i is bit (i mod 8) of byte i / 8, least significant first
// The file ends right after the bits. Bits past n in the last byte are written as 0 and ignored on read.
struct tagQN_BITSET {
    static constexpr uint32_t kMaxBits = 65536;

    uint32_t bitCount = 0;
    std::vector<uint8_t> bits;

    // A set of count bits, all clear (count is capped at kMaxBits).
    void Resize(uint32_t count);
    void Set(uint32_t n, bool on);
    // False for n outside the set.
    bool Test(uint32_t n) const;
    // True when no bit is set (also for a set never loaded).
    bool None() const;

    // Reads the file bytes; on failure the set is left as it was and false returned.
    bool ReadFile(std::span<const uint8_t> file);
    std::vector<uint8_t> WriteFile() const;
};
