/*
 * Checks the frame and DNS encoders against byte strings built by hand, so that a mistake shared
 * by an encoder and its decoder cannot hide. The frame tests build on one another: the plain
 * layout is pinned first, then the scrambling alone, and then the full encoding is rebuilt from
 * those two steps plus Blowfish and decoded again. Frame words are little-endian, while the DNS
 * fields are big-endian.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chrMisc/chrBlowfish.h"
#include "tests/peers/DnsResponder.h"
#include "tests/peers/FrameEncoder.h"
#include "tests/support/ShippedFiles.h"
#include "tests/support/Bytes.h"

namespace testpeers {
namespace {

using Bytes = std::vector<std::uint8_t>;

using testsupport::Concat;

const Bytes kHead = {0x68, 0x65, 0x61, 0x64};
const Bytes kTail = {0x74, 0x61, 0x69, 0x6C};
const Bytes kZeroWord = {0, 0, 0, 0};

Keys ShippedKeys() { return {testsupport::ShippedProtocolKey(), testsupport::ShippedScrambleTable()}; }

TEST(FrameEncoder, PlainFramesMatchHandWrittenBytes) {
    Frame thirteen;
    thirteen.code = 0x1234;
    thirteen.body = Bytes{'H', 'e', 'l', 'l', 'o', ',', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
    thirteen.ids[0] = 0x01020304;
    // The header takes 64 bytes from head to tail mark. It holds both the true body length, 13,
    // and the length padded to a multiple of 8, 16, which is why three zero bytes follow the text.
    const Bytes expected13 = Concat({kHead,
                                  kZeroWord,
                                  kZeroWord,
                                  kZeroWord,
                                  {13, 0, 0, 0},
                                  {16, 0, 0, 0},
                                  {0x34, 0x12, 0, 0},
                                  {4, 3, 2, 1},
                                  Bytes(28, 0),
                                  kTail,
                                  thirteen.body,
                                  {0, 0, 0}});
    EXPECT_EQ(PlainFrame(thirteen), expected13);

    // With no body both length words are zero and the frame ends at the tail mark, without
    // padding.
    Frame empty;
    empty.kind = 2;
    empty.code = 0xA0B0C0D0;
    const Bytes expectedEmpty = Concat({kHead,
                                     kZeroWord,
                                     {2, 0, 0, 0},
                                     kZeroWord,
                                     kZeroWord,
                                     kZeroWord,
                                     {0xD0, 0xC0, 0xB0, 0xA0},
                                     Bytes(32, 0),
                                     kTail});
    EXPECT_EQ(PlainFrame(empty), expectedEmpty);
}

TEST(FrameEncoder, ScrambleXorsEveryWordWithIndexAboveTableEntry) {
    const Keys keys = ShippedKeys();
    ASSERT_TRUE(keys.table);
    // Entry 0x1234 of the shipped table is 0x1267, so the key word is 0x12341267.
    Bytes bytes = Concat({kHead, kZeroWord});
    ScrambleInPlace(bytes, 0x1234, *keys.table);
    // The key word is applied as bytes 67 12 34 12, so 0x68 ^ 0x67 gives 0x0F; the zero word shows
    // the key itself.
    EXPECT_EQ(bytes, (Bytes{0x0F, 0x77, 0x55, 0x76, 0x67, 0x12, 0x34, 0x12}));
}

TEST(FrameEncoder, EncodedFrameIsScrambledThenIndexedThenEnciphered) {
    const Keys keys = ShippedKeys();
    Frame frame;
    frame.code = 7;
    frame.body = Bytes(13, 0x5A);
    frame.scrambleIndex = 0x1234;
    Bytes expected = PlainFrame(frame);
    ScrambleInPlace(expected, 0x1234, *keys.table);
    // The index replaces the scrambled second word, since a reader needs it before it can undo the
    // scrambling. This must come before enciphering, which covers the whole frame.
    expected[4] = 0x34;
    expected[5] = 0x12;
    expected[6] = expected[7] = 0;
    devUZI::BlowfishCipher cipher;
    cipher.SetKey(reinterpret_cast<const std::uint8_t*>(keys.protocolKey.data()), keys.protocolKey.size());
    cipher.Encrypt(expected.data(), expected.data(), expected.size());
    EXPECT_EQ(EncodeFrame(frame, keys), expected);

    std::size_t consumed = 0;
    const auto decoded = DecodeFrame(EncodeFrame(frame, keys), keys, consumed);
    ASSERT_TRUE(decoded);
    // 64 header bytes plus 16 of padded body are consumed, yet the decoded body has its true 13
    // bytes.
    EXPECT_EQ(consumed, 80u);
    EXPECT_EQ(decoded->body, frame.body);
    EXPECT_EQ(decoded->code, 7u);
    EXPECT_EQ(decoded->scrambleIndex, 0x1234);
}

TEST(FrameEncoder, FragmentedMessageIsAHeaderAndWholeChunks) {
    const Keys keys = ShippedKeys();
    const auto bytes = EncodeFragmented(9, Bytes(2500, 1), 3, keys);
    // 2500 bytes fill two chunks of 1200 and put 100 in a third, whose remainder is filled with
    // 0xEE.
    EXPECT_EQ(bytes.size(), 64u + 3 * 1200u);
    EXPECT_EQ(bytes[64 + 2400 + 99], 1);
    EXPECT_EQ(bytes[64 + 2400 + 100], 0xEE);
}

TEST(DnsEncoder, ResponseMatchesHandWrittenBytes) {
    const auto bytes = EncodeResponse(0xBEEF, "a.io", 1, 0, {ARecord("a.io", "127.0.0.9")});
    const Bytes name = {1, 'a', 2, 'i', 'o', 0};
    // The answer repeats the name in full instead of using a compression pointer.
    const Bytes expected = Concat({{0xBE, 0xEF, 0x81, 0x80, 0, 1, 0, 1, 0, 0, 0, 0},
                                name,
                                {0, 1, 0, 1},
                                name,
                                {0, 1, 0, 1, 0, 0, 0, 60, 0, 4, 127, 0, 0, 9}});
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(SrvRecord("s", 1, 2, 0x1F90, "t.io").data,
              (Bytes{0, 1, 0, 2, 0x1F, 0x90, 1, 't', 2, 'i', 'o', 0}));
    // The low four bits of the fourth byte carry the response code, here 3.
    EXPECT_EQ(EncodeResponse(1, "x", 33, 3, {})[3], 0x83);
}

}  // namespace
}  // namespace testpeers
