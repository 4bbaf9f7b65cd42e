/*
 * Keeps a set of numbered bits packed eight to a byte and converts it to and from its file form.
 * Resize and ReadFile set bitCount and bits together; Set and Test index bits after checking
 * against bitCount alone, so the two must stay in step.
 */
#include "qn/formats/BitSetFile.h"

#include <algorithm>

namespace {

constexpr uint8_t kMagic[4] = {'Q', 'N', 'B', 'S'};
constexpr uint16_t kVersion = 1;
constexpr size_t kHeaderBytes = 12;

uint32_t ReadLe(std::span<const uint8_t> bytes, size_t offset, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width; ++i) value |= static_cast<uint32_t>(bytes[offset + i]) << (8 * i);
    return value;
}

void WriteLe(std::vector<uint8_t>& out, uint32_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Rounds up to whole bytes: 9 bits give 16 / 8 = 2. Widening first keeps the + 7 from wrapping.
size_t BytesFor(uint32_t bitCount) { return (static_cast<size_t>(bitCount) + 7) / 8; }

}  // namespace

void tagQN_BITSET::Resize(uint32_t count) {
    bitCount = std::min(count, kMaxBits);
    // Drops the old contents, even when the set grows.
    bits.assign(BytesFor(bitCount), 0);
}

void tagQN_BITSET::Set(uint32_t n, bool on) {
    if (n >= bitCount) return;
    uint8_t mask = static_cast<uint8_t>(1u << (n % 8));
    if (on)
        bits[n / 8] |= mask;
    else
        bits[n / 8] &= static_cast<uint8_t>(~mask);
}

bool tagQN_BITSET::Test(uint32_t n) const { return n < bitCount && (bits[n / 8] >> (n % 8)) & 1; }

bool tagQN_BITSET::None() const {
    for (uint32_t i = 0; i < bitCount; ++i)
        if (Test(i)) return false;
    return true;
}

bool tagQN_BITSET::ReadFile(std::span<const uint8_t> file) {
    if (file.size() < kHeaderBytes || !std::equal(kMagic, kMagic + 4, file.begin())) return false;
    if (ReadLe(file, 4, 2) != kVersion || ReadLe(file, 6, 2) != 0) return false;
    uint32_t count = ReadLe(file, 8, 4);
    // All checks come before the members change, so a refused file leaves the set intact.
    if (count == 0 || count > kMaxBits || file.size() != kHeaderBytes + BytesFor(count)) return false;
    bitCount = count;
    bits.assign(file.begin() + kHeaderBytes, file.end());
    // Clears the bits past the end: with count 10 the mask is (1 << 2) - 1 = 3.
    if (count % 8) bits.back() &= static_cast<uint8_t>((1u << (count % 8)) - 1);
    return true;
}

std::vector<uint8_t> tagQN_BITSET::WriteFile() const {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    WriteLe(out, kVersion, 2);
    WriteLe(out, 0, 2);
    WriteLe(out, bitCount, 4);
    out.insert(out.end(), bits.begin(), bits.end());
    if (bitCount % 8) out.back() &= static_cast<uint8_t>((1u << (bitCount % 8)) - 1);
    return out;
}
