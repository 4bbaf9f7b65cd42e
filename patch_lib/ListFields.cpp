/*
 * Reads and writes counted fields of a serializer archive. Both readers take their count through
 * ReadListCount, which re-encodes the value and compares the bytes to refuse a longer form, so
 * they size their buffers only after the count has passed.
 */
#include "patch_lib/ListFields.h"

#include <cstring>

bool ReadListCount(serializer& in, std::uint32_t& count, std::size_t leastElementBytes) {
    const std::size_t before = in.Remaining();
    std::uint32_t value = 0;
    // With elements of no size the sequence read is the count alone, answered where its bytes end.
    const std::uint8_t* end = in.ReadSequenceBytes(value, 0);
    if (!end) return false;
    const auto length = static_cast<std::size_t>(before - in.Remaining());
    std::uint8_t shortest[8];
    std::uint8_t* at = shortest;
    serializer::PutCount(at, value);
    if (length != static_cast<std::size_t>(at - shortest) ||
        std::memcmp(end - length, shortest, length) != 0) {
        return false;
    }
    // Dividing avoids a product that could overflow. With 11 bytes left and 2-byte elements, a
    // count of 5 passes and 6 is refused. The caller's count is set only on success.
    if (leastElementBytes != 0 && value > in.Remaining() / leastElementBytes) return false;
    count = value;
    return true;
}

bool ReadListString(serializer& in, std::u16string& text) {
    text.clear();
    std::uint32_t units = 0;
    if (!ReadListCount(in, units, sizeof(char16_t))) return false;
    text.resize(units);
    return in.ReadBytes(text.data(), units * sizeof(char16_t));
}

bool WriteByteSequence(serializer& out, const std::vector<std::uint8_t>& bytes) {
    return out.WriteCount(static_cast<std::uint32_t>(bytes.size())) &&
           out.WriteBytes(bytes.data(), bytes.size());
}

bool ReadByteSequence(serializer& in, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    std::uint32_t count = 0;
    if (!ReadListCount(in, count, 1)) return false;
    bytes.resize(count);
    return in.ReadBytes(bytes.data(), count);
}
