/*
 * Runs ReadByteSequence over a table of good, truncated and empty inputs and checks its result,
 * the bytes it leaves and how much of the stream is left.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/protocol/ByteSequence.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ReadByteSequence, ReplacesTheBytesOrFailsWithoutReadingPastTheData) {
    struct Case {
        const char* what;
        Bytes body;
        bool ok;
        Bytes expected;
        std::size_t remaining;
    };
    // A count comes in 7-bit groups, lowest first, and the top bit marks its last byte: 0x00, 0x81
    // is 0 + 1 * 128 = 128. A count beyond the data leaves the whole stream unread, count
    // included, and the old bytes 42 and 43 are gone even on failure.
    const Case cases[] = {
        {"empty", {0x80}, true, {}, 0},
        {"three bytes, one left over", {0x83, 1, 2, 255, 9}, true, {1, 2, 255}, 1},
        {"count 128",
         [] {
             Bytes b{0x00, 0x81};
             b.resize(2 + 128, 7);
             return b;
         }(),
         true, Bytes(128, 7), 0},
        {"count beyond the data", {0x84, 1, 2, 3}, false, {}, 4},
        {"count 4294967295", {0x7F, 0x7F, 0x7F, 0x7F, 0x8F, 1}, false, {}, 6},
        {"no count", {}, false, {}, 0},
    };
    for (const Case& c : cases) {
        serialbuffer buffer(c.body);
        serializer in;
        in.BeginRead(buffer);
        Bytes bytes{42, 43};
        EXPECT_EQ(ReadByteSequence(in, bytes), c.ok) << c.what;
        EXPECT_EQ(bytes, c.expected) << c.what;
        EXPECT_EQ(in.Remaining(), c.remaining) << c.what;
    }
}

}  // namespace
