/*
 * Pins down the byte format of the serializer and its behaviour on short or malformed input. A
 * test attaches a cursor to a buffer with BeginWrite or BeginRead, chains calls that each report
 * success as a bool, and then compares bytes, values and the bytes remaining. Expected bytes are
 * spelled out by hand in the golden tests, so an error made alike in writing and reading still
 * shows. Failed reads are checked for what they leave behind: the position before the field, and a
 * target that is either untouched or emptied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "serial/byteorder.h"
#include "serial/serializer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs one or more writes against a fresh buffer and returns the resulting bytes. The bytes are
// taken while the cursor is still attached and without End, so it relies on the buffer being up to
// date after each write.
template <class WriteFn>
Bytes Written(WriteFn write) {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    EXPECT_TRUE(write(out));
    return buffer.Bytes();
}

struct CountCase {
    std::uint32_t value;
    Bytes bytes;
};

// A count travels in groups of seven bits, lowest group first, and the high bit marks the last
// group. For 300 the low seven bits are 44 (0x2C) and the rest is 2, sent as 0x82. The values sit
// on both sides of each change in length: 127 takes one byte, 128 takes two. The largest 32-bit
// value needs five, the last holding only four bits, hence 0x8F.
const CountCase kCounts[] = {
    {0, {0x80}},
    {1, {0x81}},
    {127, {0xFF}},
    {128, {0x00, 0x81}},
    {300, {0x2C, 0x82}},
    {16383, {0x7F, 0xFF}},
    {16384, {0x00, 0x00, 0x81}},
    {2097151, {0x7F, 0x7F, 0xFF}},
    {2097152, {0x00, 0x00, 0x00, 0x81}},
    {268435455, {0x7F, 0x7F, 0x7F, 0xFF}},
    {268435456, {0x00, 0x00, 0x00, 0x00, 0x81}},
    {4294967295u, {0x7F, 0x7F, 0x7F, 0x7F, 0x8F}},
};

TEST(serializer, CountGoldenBytesAndRoundTrip) {
    for (const auto& c : kCounts) {
        EXPECT_EQ(Written([&](serializer& s) { return s.WriteCount(c.value); }), c.bytes) << c.value;
        // Reading starts from the listed bytes, not from what was just written, so the reader is
        // tested independently of the writer.
        serialbuffer buffer(c.bytes);
        serializer in;
        in.BeginRead(buffer);
        std::uint32_t n = 0;
        EXPECT_TRUE(in.ReadCount(n)) << c.value;
        EXPECT_EQ(n, c.value);
        EXPECT_EQ(in.Remaining(), 0u);
    }
}

TEST(serializer, CountFailures) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // None of these inputs holds a byte with the high bit set, so no count is ever completed.
    const Case cases[] = {
        {"five bytes without the last-group bit", {0x7F, 0x7F, 0x7F, 0x7F, 0x7F}},
        {"stream ends inside the count", {0x00, 0x00}},
        {"empty stream", {}},
    };
    for (const auto& c : cases) {
        serialbuffer buffer(c.bytes);
        serializer in;
        in.BeginRead(buffer);
        std::uint32_t n = 77;
        EXPECT_FALSE(in.ReadCount(n)) << c.what;
        // The sentinel 77 shows that a failed count leaves its target alone, and the full
        // remainder shows that groups already looked at are given back.
        EXPECT_EQ(n, 77u) << c.what;
        EXPECT_EQ(in.Remaining(), c.bytes.size()) << c.what;
    }
}

TEST(serializer, WritesAppendToTheBufferAndSurviveItsGrowth) {
    serialbuffer buffer(Bytes{0xAA, 0xBB});
    {
        serializer out;
        out.BeginWrite(buffer);
        for (std::uint32_t i = 0; i < 1000; ++i) {
            ASSERT_TRUE(out.WriteUInt32(i) && out.WriteCount(i) && out.WriteString("ab"));
            // The sum is the 2 starting bytes, 4 per number, the counts so far, and 3 per "ab"
            // (one count byte and two characters). Counts up to 127 take one byte and later ones
            // two: at i = 128 that is 128 + 2 = 130, giving 2 + 516 + 130 + 387 = 1035.
            EXPECT_EQ(buffer.Size(), 2 + (i + 1) * 4 + (i < 128 ? i + 1 : 128 + (i - 127) * 2) + (i + 1) * 3)
                << "the buffer's size follows every field";
        }
    }
    serializer in;
    in.BeginRead(buffer);
    std::uint8_t first = 0, second = 0;
    ASSERT_TRUE(in.ReadUInt8(first) && in.ReadUInt8(second));
    EXPECT_EQ(first, 0xAA);
    EXPECT_EQ(second, 0xBB);
    for (std::uint32_t i = 0; i < 1000; ++i) {
        std::uint32_t value = 0, count = 0;
        std::string text;
        ASSERT_TRUE(in.ReadUInt32(value) && in.ReadCount(count) && in.ReadString(text)) << i;
        EXPECT_EQ(value, i);
        EXPECT_EQ(count, i);
        EXPECT_EQ(text, "ab");
    }
    EXPECT_EQ(in.Remaining(), 0u);
}

// Negative integers are sent as two's complement and floats as their IEEE 754 bits, highest byte
// first in both cases. The units of wide strings go the other way round, as StringsGoldenBytes
// shows.
TEST(serializer, NumbersAreBigEndian) {
    EXPECT_EQ(Written([](serializer& s) { return s.WriteInt32(1); }), (Bytes{0, 0, 0, 1}));
    EXPECT_EQ(Written([](serializer& s) { return s.WriteInt16(-2); }), (Bytes{0xFF, 0xFE}));
    EXPECT_EQ(Written([](serializer& s) { return s.WriteUInt64(0x0102030405060708ull); }),
              (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(Written([](serializer& s) { return s.WriteFloat(1.0f); }), (Bytes{0x3F, 0x80, 0, 0}));
    EXPECT_EQ(Written([](serializer& s) { return s.WriteDouble(-2.0); }), (Bytes{0xC0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Written([](serializer& s) { return s.WriteInt8(-1) && s.WriteUInt8(0x80); }),
              (Bytes{0xFF, 0x80}));
}

TEST(serializer, MixedFieldsRoundTrip) {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    // No type tags are checked on reading, so the reads below must name the same types in the same
    // order. The && chain fixes that order and stops at the first failure.
    ASSERT_TRUE(out.WriteInt8(-5) && out.WriteUInt8(250) && out.WriteBool(true) && out.WriteInt16(-30000) &&
                out.WriteUInt16(65000) && out.WriteInt32(std::numeric_limits<std::int32_t>::min()) &&
                out.WriteUInt32(0xDEADBEEF) && out.WriteInt64(-1234567890123ll) && out.WriteUInt64(~0ull) &&
                out.WriteFloat(-2.5f) && out.WriteDouble(1e300) && out.WriteString("abc") &&
                out.WriteWString(u"日本"));
    out.End();

    serializer in;
    in.BeginRead(buffer);
    // These start without values on purpose of the reads below: ASSERT_TRUE leaves the test if one
    // fails, so none is compared before it has been filled.
    std::int8_t i8;
    std::uint8_t u8;
    bool b;
    std::int16_t i16;
    std::uint16_t u16;
    std::int32_t i32;
    std::uint32_t u32;
    std::int64_t i64;
    std::uint64_t u64;
    float f;
    double d;
    std::string s;
    std::u16string w;
    ASSERT_TRUE(in.ReadInt8(i8) && in.ReadUInt8(u8) && in.ReadBool(b) && in.ReadInt16(i16) &&
                in.ReadUInt16(u16) && in.ReadInt32(i32) && in.ReadUInt32(u32) && in.ReadInt64(i64) &&
                in.ReadUInt64(u64) && in.ReadFloat(f) && in.ReadDouble(d) && in.ReadString(s) &&
                in.ReadWString(w));
    EXPECT_EQ(i8, -5);
    EXPECT_EQ(u8, 250);
    EXPECT_TRUE(b);
    EXPECT_EQ(i16, -30000);
    EXPECT_EQ(u16, 65000);
    EXPECT_EQ(i32, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(u32, 0xDEADBEEF);
    EXPECT_EQ(i64, -1234567890123ll);
    EXPECT_EQ(u64, ~0ull);
    EXPECT_EQ(f, -2.5f);
    EXPECT_EQ(d, 1e300);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(w, u"日本");
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(serializer, BoolReadsTrueOnlyForOne) {
    struct Case {
        std::uint8_t byte;
        bool value;
    };
    for (const auto& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{0xFF, false}}) {
        serialbuffer buffer(Bytes{c.byte});
        serializer in;
        in.BeginRead(buffer);
        // Starting from the opposite value proves that the read really stores its result, also
        // when that result is false.
        bool v = !c.value;
        ASSERT_TRUE(in.ReadBool(v));
        EXPECT_EQ(v, c.value) << int(c.byte);
    }
    EXPECT_EQ(Written([](serializer& s) { return s.WriteBool(true); }), Bytes{1});
}

TEST(serializer, StringsGoldenBytes) {
    EXPECT_EQ(Written([](serializer& s) { return s.WriteString(""); }), Bytes{0x80});
    EXPECT_EQ(Written([](serializer& s) { return s.WriteWString(u""); }), Bytes{0x80});
    EXPECT_EQ(Written([](serializer& s) { return s.WriteString("AB"); }), (Bytes{0x82, 'A', 'B'}));
    // The count is in 16-bit units, not bytes: 2 is followed by four bytes, each unit with its low
    // byte first.
    EXPECT_EQ(Written([](serializer& s) { return s.WriteWString(u"AB"); }),
              (Bytes{0x82, 0x41, 0x00, 0x42, 0x00}));

    // An empty string is a successful read that replaces the old contents, unlike the failed reads
    // of the next test, which also empty the target but return false.
    serialbuffer buffer(Bytes{0x80, 0x80});
    serializer in;
    in.BeginRead(buffer);
    std::string narrow = "old";
    std::u16string wide = u"old";
    EXPECT_TRUE(in.ReadString(narrow));
    EXPECT_TRUE(in.ReadWString(wide));
    EXPECT_TRUE(narrow.empty());
    EXPECT_TRUE(wide.empty());
}

// A string that fails after its count was decoded gives back the count's bytes too, so the whole
// field is still unread. The target is emptied, whereas a failed count keeps its old value.
TEST(serializer, ShortStringsFailEmptyAndUnread) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool wide;
    };
    // The huge cases carry the count 4294967295. For wide text, doubling it to get bytes no longer
    // fits in 32 bits, so the length check must not wrap round to a small number.
    const Case cases[] = {
        {"narrow, count 3 with 2 bytes", {0x83, 'a', 'b'}, false},
        {"wide, count 2 with 3 bytes", {0x82, 'a', 0, 'b'}, true},
        {"huge count in a short buffer", {0x7F, 0x7F, 0x7F, 0x7F, 0x8F, 'x'}, false},
        {"huge wide count in a short buffer", {0x7F, 0x7F, 0x7F, 0x7F, 0x8F, 'x', 0}, true},
    };
    for (const auto& c : cases) {
        serialbuffer buffer(c.bytes);
        serializer in;
        in.BeginRead(buffer);
        std::string narrow = "old";
        std::u16string wide = u"old";
        EXPECT_FALSE(c.wide ? in.ReadWString(wide) : in.ReadString(narrow)) << c.what;
        EXPECT_TRUE(c.wide ? wide.empty() : narrow.empty()) << c.what;
        EXPECT_EQ(in.Remaining(), c.bytes.size()) << c.what;
    }
}

TEST(serializer, SequenceCountIsBoundedByRemainingBytes) {
    struct Case {
        Bytes bytes;
        std::size_t elementBytes;
        bool ok;
    };
    // The count passes when count times element size fits in the bytes after it. Two elements of 4
    // bytes need 8, so 8 bytes pass and 7 fail. A count of zero passes with any element size, even
    // at the end of the buffer.
    const Case cases[] = {
        {{0x83, 1, 2, 3}, 1, true},
        {{0x83, 1, 2}, 1, false},
        {{0x82, 1, 2, 3, 4, 5, 6, 7, 8}, 4, true},
        {{0x82, 1, 2, 3, 4, 5, 6, 7}, 4, false},
        {{0x80}, 100, true},
        {{0x7F, 0x7F, 0x7F, 0x7F, 0x8F}, 1, false},
    };
    for (const auto& c : cases) {
        serialbuffer buffer(c.bytes);
        serializer in;
        in.BeginRead(buffer);
        std::uint32_t n = 99;
        EXPECT_EQ(in.ReadSequenceCount(n, c.elementBytes), c.ok) << c.bytes.size() << "/" << c.elementBytes;
        if (!c.ok) {
            EXPECT_EQ(n, 99u);
            EXPECT_EQ(in.Remaining(), c.bytes.size());
        }
    }
}

TEST(serializer, ShortNumberReadConsumesNothing) {
    serialbuffer buffer(Bytes{1, 2, 3, 4, 5, 6, 7});
    serializer in;
    in.BeginRead(buffer);
    std::int64_t v = 0;
    EXPECT_FALSE(in.ReadInt64(v));
    EXPECT_EQ(in.Remaining(), 7u);
    std::uint32_t next = 0;
    // Had the failed 8-byte read moved the position, this would not yield the first four bytes.
    EXPECT_TRUE(in.ReadUInt32(next));
    EXPECT_EQ(next, 0x01020304u);
}

TEST(serializer, NaNPatternsRoundTripExactly) {
    // Patterns whose byte reversal is a signalling NaN must survive both ways.
    const std::uint32_t floatPatterns[] = {0x7F800001u, 0x0100807Fu, 0xFFBFFFFFu, 0x7FC00000u};
    const std::uint64_t doublePatterns[] = {0x7FF0000000000001ull, 0x010000000000F07Full,
                                            0xFFF7FFFFFFFFFFFFull};
    for (std::uint32_t p : floatPatterns) {
        serialbuffer buffer;
        serializer s;
        s.BeginWrite(buffer);
        ASSERT_TRUE(s.WriteFloat(std::bit_cast<float>(p)));
        // The same cursor turns from writing to reading without an End in between.
        s.BeginRead(buffer);
        float f = 0;
        ASSERT_TRUE(s.ReadFloat(f));
        // Bits are compared because a NaN is never equal to itself, and == on floats could not
        // tell one pattern from another.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(f), p);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(SwapFloat(std::bit_cast<float>(p))), SwapBytes32(p));
    }
    for (std::uint64_t p : doublePatterns) {
        serialbuffer buffer;
        serializer s;
        s.BeginWrite(buffer);
        ASSERT_TRUE(s.WriteDouble(std::bit_cast<double>(p)));
        s.BeginRead(buffer);
        double d = 0;
        ASSERT_TRUE(s.ReadDouble(d));
        EXPECT_EQ(std::bit_cast<std::uint64_t>(d), p);
    }
}

TEST(serializer, DetachedCursorFails) {
    serializer s;
    std::uint8_t v = 0;
    EXPECT_FALSE(s.WriteUInt8(1));
    // Even a write of zero bytes fails without a buffer, so success cannot be taken for granted
    // from the length alone.
    EXPECT_FALSE(s.WriteBytes(&v, 0));
    EXPECT_FALSE(s.ReadUInt8(v));
    EXPECT_EQ(s.Remaining(), 0u);
}

// A record read from a payload leaves the payload's position after it, where the next reader goes on.
TEST(serializer, ReadsGoOnFromTheBuffersPositionAndLeaveItWhereTheyStopped) {
    serialbuffer buffer(Bytes{0, 0, 0, 1, 0, 0, 0, 2, 0x83, 'a'});
    std::uint32_t first = 0, second = 0, count = 0;
    {
        serializer in;
        in.BeginRead(buffer);
        ASSERT_TRUE(in.ReadUInt32(first));
    }
    // End was not called here: the position moved to 4 when the cursor went out of scope.
    EXPECT_EQ(buffer.ReadPosition(), 4u);
    serializer in;
    in.BeginRead(buffer);
    ASSERT_TRUE(in.ReadUInt32(second));
    // The count 3 asks for three bytes where one is left. It fails and its own byte is given back,
    // so two bytes remain and End leaves the position at 8, just before the count.
    EXPECT_FALSE(in.ReadSequenceCount(count));
    EXPECT_EQ(in.Remaining(), 2u);
    EXPECT_EQ(buffer.ReadPosition(), 4u) << "the buffer's position moves when the reading ends";
    EXPECT_TRUE(in.End());
    EXPECT_EQ(buffer.ReadPosition(), 8u);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u);
}

TEST(serializer, AReadingCursorWritesNothing) {
    serialbuffer buffer(Bytes{1, 2});
    serializer s;
    s.BeginRead(buffer);
    EXPECT_FALSE(s.WriteUInt8(3));
    EXPECT_FALSE(s.WriteString("text"));
    EXPECT_EQ(buffer.Bytes(), (Bytes{1, 2}));
    std::uint16_t v = 0;
    // The refused writes did not disturb the reading position either: both bytes are still there
    // to be read.
    EXPECT_TRUE(s.ReadUInt16(v));
    EXPECT_EQ(v, 0x0102u);
}

}  // namespace
