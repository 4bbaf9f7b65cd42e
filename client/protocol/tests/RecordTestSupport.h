#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "serial/DumpPrint.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"
#include "tests/support/OutputCapture.h"

using Bytes = std::vector<std::uint8_t>;

// The bytes a record serialises to.
template <class R>
Bytes SerializedBytes(const R& record) {
    serialbuffer out;
    EXPECT_TRUE(record.Serialize(out));
    return out.Bytes();
}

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

// One number of the given width in bytes, most significant byte first.
inline Bytes BigEndian(int width, std::uint64_t value) {
    Bytes bytes;
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    return bytes;
}

// Serialises, reads the bytes back into a fresh record and checks that it
// serialises to the same bytes with every byte consumed.
template <class R>
void ExpectRoundTrip(const R& filled, R fresh) {
    serialbuffer buffer;
    ASSERT_TRUE(filled.Serialize(buffer));
    const Bytes written = buffer.Bytes();
    ASSERT_TRUE(fresh.Deserialize(buffer));
    EXPECT_EQ(buffer.Remaining(), 0u);
    EXPECT_EQ(SerializedBytes(fresh), written);
}

// What a dump prints while dump output is on.
inline std::string CapturedDump(const std::function<void()>& dump) {
    testsupport::DumpCapture capture;
    dump();
    return capture.Take();
}
