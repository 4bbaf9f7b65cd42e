#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "serial/serialbuffer.h"

// Byte builders for the tests of records, files and messages.
namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

// Bytes from a sequence of values, each below 256.
inline Bytes B(std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Bytes Repeat(int value, std::size_t n) { return Bytes(n, static_cast<std::uint8_t>(value)); }

// n bytes counting from first in steps of step (modulo 256): a body whose every byte tells its place.
inline Bytes Pattern(std::size_t n, std::uint8_t first = 1, std::uint8_t step = 3) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(first + i * step);
    return bytes;
}

// One number of the given width in bytes, most significant byte first.
inline Bytes BigEndian(int width, std::uint64_t value) {
    Bytes bytes;
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    return bytes;
}

// Upper-case hex of every byte, no separators.
inline std::string Hex(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0xF];
    }
    return text;
}

// The same hex with the spaces a test writes for readability taken out.
inline std::string Packed(std::string_view spaced) {
    std::string text;
    for (char c : spaced) {
        if (c != ' ') text += c;
    }
    return text;
}

// A buffer holding the first n bytes of another.
inline serialbuffer Prefix(const serialbuffer& whole, std::size_t n) { return serialbuffer(whole.Data(), n); }

// The bytes a record serialises to.
template <class R>
Bytes SerializedBytes(const R& record) {
    serialbuffer out;
    EXPECT_TRUE(record.Serialize(out));
    return out.Bytes();
}

}  // namespace testsupport
