/*
 * Holds the field codecs to the serializer's byte form: writers are compared with bytes spelled
 * out by hand, readers get whole, cut and overlong input, and one test reads back what the writers
 * wrote. A serializer works on a serialbuffer only after BeginWrite or BeginRead. Outputs start
 * from marker values such as 9 or "old", which show what a failed read left alone.
 */
#include "serial/FieldCodecs.h"

#include <gtest/gtest.h>

#include "tests/support/Bytes.h"

namespace {

using testsupport::B;
using testsupport::Concat;
using testsupport::Hex;
using testsupport::Packed;
using testsupport::Repeat;

TEST(FieldCodecs, WriteFieldsInOrderBigEndian) {
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain pointer, so each row brings its own
        // call.
        bool (*write)(serializer&);
        const char* bytes;
    };
    // Numbers are big-endian, but the units of a text are little-endian, so u"AB" becomes 4100
    // 4200. The 82 before it is the count 2 with the top bit that marks a count's last byte.
    const Case kCases[] = {
        {"I32Triple", [](serializer& s) { return WriteI32Triple(s, 1, -2, 0x7FFFFFFF); },
         "00000001 FFFFFFFE 7FFFFFFF"},
        {"U32Triple", [](serializer& s) { return WriteU32Triple(s, 0xFFFFFFFF, 2, 0x01020304); },
         "FFFFFFFF 00000002 01020304"},
        {"U32Pair", [](serializer& s) { return WriteU32Pair(s, 0x0A0B0C0D, 0); }, "0A0B0C0D 00000000"},
        {"FourUInt32", [](serializer& s) { return WriteFourUInt32Fields(s, 1, 2, 3, 4); },
         "00000001 00000002 00000003 00000004"},
        {"IdNamePair", [](serializer& s) { return WriteIdNamePair(s, 7, u"AB"); }, "00000007 82 4100 4200"},
        {"SendPlayerIDList",
         [](serializer& s) {
             return WriteSendPlayerIDListFields(s, 0x39, std::vector<std::uint32_t>{5, 6});
         },
         "00000039 82 00000005 00000006"},
    };
    for (const Case& c : kCases) {
        serialbuffer buffer;
        serializer s;
        s.BeginWrite(buffer);
        EXPECT_TRUE(c.write(s)) << c.name;
        // No End is needed before looking: each write has already set the buffer's size.
        EXPECT_EQ(Hex(buffer.Bytes()), Packed(c.bytes)) << c.name;
    }
}

TEST(FieldCodecs, ReadStopsAtFirstMissingValueKeepingEarlierOnes) {
    const std::uint8_t bytes[] = {0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE, 0, 0};  // third value cut short
    serialbuffer buffer(bytes, sizeof bytes);
    serializer s;
    s.BeginRead(buffer);
    std::int32_t first = 9, second = 9, third = 9;
    EXPECT_FALSE(ReadI32Triple(s, first, second, third));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, -2);
    EXPECT_EQ(third, 9);
    // Two whole values took 8 of the 10 bytes; the failed third read consumed nothing.
    EXPECT_EQ(s.Remaining(), 2u);

    // Six bytes hold one whole number and half of the next, so only a is set. The serializer moves
    // to this buffer without an End, since a new Begin ends the reading before it.
    serialbuffer pairBuffer(bytes, 6);
    s.BeginRead(pairBuffer);
    std::uint32_t a = 9, b = 9, c = 9, d = 9;
    EXPECT_FALSE(ReadFourUInt32Fields(s, a, b, c, d));
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 9u);
}

TEST(FieldCodecs, ReadsWhatTheWritersWrote) {
    serialbuffer buffer;
    serializer s;
    s.BeginWrite(buffer);
    ASSERT_TRUE(WriteU32Triple(s, 1, 2, 3) && WriteU32Pair(s, 4, 5) && WriteFourUInt32Fields(s, 6, 7, 8, 9) &&
                WriteIdNamePair(s, 10, u"x") && WriteI32Triple(s, -1, -2, -3));
    s.BeginRead(buffer);
    std::uint32_t u[10] = {};
    std::int32_t i[3] = {};
    std::u16string name;
    ASSERT_TRUE(ReadU32Triple(s, u[1], u[2], u[3]) && ReadU32Pair(s, u[4], u[5]) &&
                ReadFourUInt32Fields(s, u[6], u[7], u[8], u[9]) && ReadIdNamePair(s, u[0], name) &&
                ReadI32Triple(s, i[0], i[1], i[2]));
    // u[0] took the id of the name pair, 10, so the run of equal index and value starts at 1.
    for (std::uint32_t n = 1; n < 10; ++n) EXPECT_EQ(u[n], n);
    EXPECT_EQ(u[0], 10u);
    EXPECT_EQ(name, u"x");
    EXPECT_EQ(i[2], -3);
    EXPECT_EQ(s.Remaining(), 0u);
}

TEST(FieldCodecs, PlayerIdListIsReplacedAndItsCountBounded) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool ok;
        std::vector<std::uint32_t> ids;
    };
    // 0x83 claims three ids where 8 bytes hold only two. 7F 7F 7F 7F 8F gives four groups of seven
    // set bits and then 0xF, which is 0xFFFFFFFF, the largest count.
    const Case kCases[] = {
        {"two ids", {0, 0, 0, 0x39, 0x82, 0, 0, 0, 5, 0, 0, 0, 6}, true, {5, 6}},
        {"no ids", {0, 0, 0, 0x39, 0x80}, true, {}},
        {"count beyond the data", {0, 0, 0, 0x39, 0x83, 0, 0, 0, 5, 0, 0, 0, 6}, false, {}},
        {"huge count", {0, 0, 0, 0x39, 0x7F, 0x7F, 0x7F, 0x7F, 0x8F}, false, {}},
        {"count missing", {0, 0, 0, 0x39}, false, {}},
    };
    for (const Case& c : kCases) {
        serialbuffer buffer(c.bytes.data(), c.bytes.size());
        serializer s;
        s.BeginRead(buffer);
        std::uint32_t messageId = 0;
        // These must be gone in every row, the failing ones included.
        std::vector<std::uint32_t> ids = {1, 2, 3};
        EXPECT_EQ(ReadSendPlayerIDListFields(s, messageId, ids), c.ok) << c.name;
        // The message id lies before the count, so it is read even where the list fails.
        EXPECT_EQ(messageId, 0x39u) << c.name;
        EXPECT_EQ(ids, c.ids) << c.name;
    }
}

TEST(FieldCodecs, WideStringListAppendsUntilATextFails) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool ok;
        std::vector<std::u16string> list;
    };
    // In the second row the last text claims two units, 4 bytes, with 2 left. In the third, five
    // texts cannot fit in one byte, as even an empty one takes its count byte, so the valid empty
    // text there is not added either.
    const Case kCases[] = {
        {"two texts", {0x82, 0x81, 'a', 0, 0x80}, true, {u"old", u"a", u""}},
        {"second text cut", {0x82, 0x81, 'a', 0, 0x82, 'b', 0}, false, {u"old", u"a"}},
        {"count beyond the data", {0x85, 0x80}, false, {u"old"}},
    };
    for (const Case& c : kCases) {
        serialbuffer buffer(c.bytes.data(), c.bytes.size());
        serializer s;
        s.BeginRead(buffer);
        // Stays at the front in every row: this reader appends, where the player id reader
        // replaces.
        std::vector<std::u16string> list = {u"old"};
        EXPECT_EQ(ReadWStringList(s, list), c.ok) << c.name;
        EXPECT_EQ(list, c.list) << c.name;
    }
}

TEST(FieldCodecs, VectorValuesInOrderBigEndian) {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    ASSERT_TRUE(WriteI16Triple(out, 1, -2, 0x0304));
    ASSERT_TRUE(WriteI16Pair(out, -1, 5));
    ASSERT_TRUE(WriteF64Triple(out, 1.0, -2.0, 0.5));
    out.End();
    // Doubles travel as their big-endian bit patterns: 1.0 is 3FF0, -2.0 is C000 and 0.5 is 3FE0,
    // each followed by six zero bytes.
    EXPECT_EQ(buffer.Bytes(),
              Concat({B({0, 1, 0xFF, 0xFE, 3, 4, 0xFF, 0xFF, 0, 5}), B({0x3F, 0xF0}), Repeat(0, 6),
                      B({0xC0, 0}), Repeat(0, 6), B({0x3F, 0xE0}), Repeat(0, 6)}));

    serializer in;
    in.BeginRead(buffer);
    std::int16_t x = 0, y = 0, z = 0;
    ASSERT_TRUE(ReadI16Triple(in, x, y, z));
    EXPECT_EQ(z, 0x0304);
    ASSERT_TRUE(ReadI16Pair(in, x, y));
    EXPECT_EQ(x, -1);
    double a = 0, b = 0, c = 9;
    // The buffer holds a single triple of doubles, so the first read succeeds and the second finds
    // no bytes, leaving a and c as the first set them.
    EXPECT_FALSE(ReadF64Triple(in, a, b, c) && ReadF64Triple(in, a, b, c));
    EXPECT_EQ(a, 1.0);
    EXPECT_EQ(c, 0.5);
}

}  // namespace
