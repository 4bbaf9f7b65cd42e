/*
 * Checks BlowfishCipher against known vectors and then against itself, and chrBlowfish against a
 * bare BlowfishCipher. The vectors settle the result for a single block; from there EncryptBlock
 * is the yardstick for long buffers, and separate buffers are the yardstick for overlapping ones.
 * Hex, LittleHalves and Keyed turn the vector table into key bytes, buffer layouts and ready
 * ciphers. The chrBlowfish tests cover split calls, the kept key schedule and the state without a
 * key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "chrMisc/chrBlowfish.h"
#include "tests/support/ShippedFiles.h"

namespace devUZI {
namespace {

// Published vectors, written as the usual big-endian 64-bit blocks.
struct Vector {
    // Hex digits rather than a number, because the keys differ in length: the last three have 1, 2
    // and 3 bytes.
    const char* key;
    std::uint64_t plain;
    std::uint64_t cipher;
};
const Vector kVectors[] = {
    {"0000000000000000", 0x0000000000000000, 0x4EF997456198DD78},
    {"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFF, 0x51866FD5B85ECB8A},
    {"3000000000000000", 0x1000000000000001, 0x7D856F9A613063F2},
    {"1111111111111111", 0x1111111111111111, 0x2466DD878B963C9D},
    {"0123456789ABCDEF", 0x1111111111111111, 0x61F9C3802281B096},
    {"1111111111111111", 0x0123456789ABCDEF, 0x7D0CC630AFDA1EC7},
    {"FEDCBA9876543210", 0x0123456789ABCDEF, 0x0ACEAB0FC6A0A28D},
    {"7CA110454A1A6E57", 0x01A1D6D039776742, 0x59C68245EB05282B},
    {"0131D9619DC1376E", 0x5CD54CA83DEF57DA, 0xB1B8CC0B250F09A0},
    {"F0", 0xFEDCBA9876543210, 0xF9AD597C49DB005E},
    {"F0E1", 0xFEDCBA9876543210, 0xE91D21C1D961A6D6},
    {"F0E1D2", 0xFEDCBA9876543210, 0xE9C2B70A1BC65CF3},
};

// Takes two digits at a time, so "F0E1" gives the bytes F0 E1; a leftover odd digit is ignored.
std::vector<std::uint8_t> Hex(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(std::stoul(text.substr(i, 2), nullptr, 16));
    return bytes;
}

// The block as this cipher lays it out: each 32-bit half stored little-endian.
std::vector<std::uint8_t> LittleHalves(std::uint64_t block) {
    std::vector<std::uint8_t> bytes(8);
    for (int half = 0; half < 2; ++half) {
        // Half 0 is the upper word, so 0x0123456789ABCDEF becomes 67 45 23 01 EF CD AB 89.
        const auto word = static_cast<std::uint32_t>(block >> (half == 0 ? 32 : 0));
        for (int i = 0; i < 4; ++i) bytes[half * 4 + i] = static_cast<std::uint8_t>(word >> (8 * i));
    }
    return bytes;
}

BlowfishCipher Keyed(const std::vector<std::uint8_t>& key) {
    BlowfishCipher cipher;
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and so does not
    // compile in a function that returns a cipher.
    EXPECT_TRUE(cipher.SetKey(key.data(), key.size()));
    return cipher;
}

TEST(BlowfishCipher, PublishedVectorsOnWordsAndOnLittleEndianBytes) {
    for (const auto& v : kVectors) {
        SCOPED_TRACE(v.key);
        const BlowfishCipher cipher = Keyed(Hex(v.key));
        // The upper half goes in as left. On words no byte order is involved, so this part tests
        // the rounds and the key schedule alone.
        std::uint32_t l = v.plain >> 32, r = static_cast<std::uint32_t>(v.plain);
        cipher.EncryptBlock(l, r);
        EXPECT_EQ((std::uint64_t{l} << 32) | r, v.cipher);
        cipher.DecryptBlock(l, r);
        EXPECT_EQ((std::uint64_t{l} << 32) | r, v.plain);

        // The same vector through the byte interface, in place, where the byte order of the halves
        // does matter.
        std::vector<std::uint8_t> bytes = LittleHalves(v.plain);
        EXPECT_EQ(cipher.Encrypt(bytes.data(), bytes.data(), 8), 8u);
        EXPECT_EQ(bytes, LittleHalves(v.cipher));
        cipher.Decrypt(bytes.data(), bytes.data(), 8);
        EXPECT_EQ(bytes, LittleHalves(v.plain));
    }
}

// Long buffers go several blocks at a time: each block must still come out as it does alone.
TEST(BlowfishCipher, BuffersOfManyBlocksMatchBlockByBlock) {
    const BlowfishCipher cipher = Keyed(Hex("0123456789ABCDEF"));
    // Whatever group size from 2 to 8 the cipher might use, some count here fills a group and some
    // count leaves blocks over.
    for (std::size_t blocks : {2, 3, 4, 6, 9, 13}) {
        SCOPED_TRACE(blocks);
        std::vector<std::uint8_t> plain, expected;
        for (std::size_t i = 0; i < blocks; ++i) {
            // The index is mixed in because plaintexts repeat in the table: block 12 reuses vector
            // 0, and several vectors share one plaintext. With all blocks different, a swapped or
            // repeated block shows up.
            const std::uint64_t block = kVectors[i % std::size(kVectors)].plain ^ (std::uint64_t{i} << 40);
            const auto bytes = LittleHalves(block);
            plain.insert(plain.end(), bytes.begin(), bytes.end());
            std::uint32_t l = block >> 32, r = static_cast<std::uint32_t>(block);
            cipher.EncryptBlock(l, r);
            const auto enciphered = LittleHalves((std::uint64_t{l} << 32) | r);
            expected.insert(expected.end(), enciphered.begin(), enciphered.end());
        }
        std::vector<std::uint8_t> buffer(plain.size());
        EXPECT_EQ(cipher.Encrypt(plain.data(), buffer.data(), plain.size()), plain.size());
        EXPECT_EQ(buffer, expected);
        std::vector<std::uint8_t> back(plain.size());
        cipher.Decrypt(buffer.data(), back.data(), buffer.size());
        EXPECT_EQ(back, plain);
    }
}

// The source and destination may be one buffer, two, or one buffer shifted: the bytes come out alike.
TEST(BlowfishCipher, OverlappingBuffersGiveTheBytesOfSeparateOnes) {
    const BlowfishCipher cipher = Keyed(Hex("0123456789ABCDEF"));
    std::vector<std::uint8_t> plain(13 * 8);
    // The factor 29 is odd, so the 104 bytes are all different and a misplaced byte cannot pass
    // unnoticed.
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 29 + 3);
    std::vector<std::uint8_t> expected(plain.size());
    cipher.Encrypt(plain.data(), expected.data(), plain.size());
    // With shift 8 each output block lands on the next source block, so a plain front-to-back pass
    // would destroy input before reading it. With -8 and -16 the same holds for a back-to-front
    // pass.
    for (std::ptrdiff_t shift : {-16, -8, 0, 8, 24}) {
        SCOPED_TRACE(shift);
        // The source has 32 spare bytes on either side, enough for shifts from -16 to 24: at 24
        // the output ends at byte 160 of 168.
        std::vector<std::uint8_t> room(plain.size() + 64);
        std::uint8_t* source = room.data() + 32;
        std::uint8_t* destination = source + shift;
        std::copy(plain.begin(), plain.end(), source);
        cipher.Encrypt(source, destination, plain.size());
        EXPECT_EQ(std::vector<std::uint8_t>(destination, destination + plain.size()), expected);
        // The source is filled anew, since the pass above may have written over part of it.
        std::copy(expected.begin(), expected.end(), source);
        cipher.Decrypt(source, destination, plain.size());
        EXPECT_EQ(std::vector<std::uint8_t>(destination, destination + plain.size()), plain);
    }
}

TEST(BlowfishCipher, KeyBytesPastTheSeventySecondDoNotMatter) {
    std::vector<std::uint8_t> key(72, 0x5A);
    std::vector<std::uint8_t> longer = key;
    // The key schedule XORs key bytes into 18 subkeys of 4 bytes each, and 18 * 4 = 72, so a 73rd
    // byte is never reached.
    longer.push_back(0x01);
    std::uint32_t l1 = 1, r1 = 2, l2 = 1, r2 = 2;
    Keyed(key).EncryptBlock(l1, r1);
    Keyed(longer).EncryptBlock(l2, r2);
    EXPECT_EQ(l1, l2);
    EXPECT_EQ(r1, r2);
}

TEST(BlowfishCipher, PaddedLength) {
    // Covers zero, both sides of a block boundary and exact multiples; for example (9 + 7) with
    // its low three bits cleared is 16.
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 0},  {1, 8},   {7, 8},  {8, 8},
                                                         {9, 16}, {13, 16}, {64, 64}};
    for (auto [length, padded] : cases) EXPECT_EQ(BlowfishCipher::GetPaddedLength(length), padded) << length;
}

TEST(BlowfishCipher, ShortInputIsPaddedWithZeroBytes) {
    const BlowfishCipher cipher = Keyed(Hex("0123456789ABCDEF"));
    const std::uint8_t four[4] = {1, 2, 3, 4};
    // Filled with 0xEE so that padding taken from the destination, instead of zeros, would give a
    // different block.
    std::uint8_t out[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(cipher.Encrypt(four, out, 4), 8u);

    // The padded block written out by hand and enciphered at full length, as the value to compare
    // with.
    std::uint8_t expected[8] = {1, 2, 3, 4, 0, 0, 0, 0};
    cipher.Encrypt(expected, expected, 8);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 8), std::vector<std::uint8_t>(expected, expected + 8));

    std::uint8_t back[8];
    cipher.Decrypt(out, back, 8);
    EXPECT_EQ(std::vector<std::uint8_t>(back, back + 8), (std::vector<std::uint8_t>{1, 2, 3, 4, 0, 0, 0, 0}));
}

TEST(BlowfishCipher, DecryptOfAnUnalignedLengthProcessesTheLastBlockWhole) {
    const BlowfishCipher cipher = Keyed(Hex("FEDCBA9876543210"));
    std::vector<std::uint8_t> plain(16);
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 1);
    std::vector<std::uint8_t> buffer = plain;
    cipher.Encrypt(buffer.data(), buffer.data(), 16);
    // Length 9 reaches one byte into the second block. Blocks start at 0 and 8, both below 9, so
    // all 16 bytes must come back.
    cipher.Decrypt(buffer.data(), buffer.data(), 9);
    EXPECT_EQ(buffer, plain);
}

TEST(BlowfishCipher, EmptyKeyIsRefused) {
    BlowfishCipher cipher;
    const std::uint8_t key = 1;
    EXPECT_FALSE(cipher.SetKey(&key, 0));
    // A null key is refused even when the length claims there are bytes to read.
    EXPECT_FALSE(cipher.SetKey(nullptr, 4));
}

TEST(chrBlowfish, SplitCallsEqualOneCall) {
    chrBlowfish fish;
    // ASSERT ends the test here, because without a key Encrypt writes nothing and the two buffers
    // would compare equal for the wrong reason.
    ASSERT_TRUE(fish.SetKey(testsupport::ShippedProtocolKey()));
    std::vector<std::uint8_t> whole(64 + 24);
    for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = static_cast<std::uint8_t>(i ^ 0xA5);
    std::vector<std::uint8_t> split = whole;
    EXPECT_EQ(fish.Encrypt(whole.data(), whole.data(), whole.size()), whole.size());
    // Blocks do not depend on each other in this mode, so a cut at a multiple of 8 changes
    // nothing. A cut inside a block would pad the first part with zeros and give other bytes.
    fish.Encrypt(split.data(), split.data(), 64);
    fish.Encrypt(split.data() + 64, split.data() + 64, 24);
    EXPECT_EQ(split, whole);
}

// The kept key schedule must give the bytes of a schedule derived afresh for the call.
TEST(chrBlowfish, KeptScheduleEqualsAFreshScheduleForEveryCall) {
    // "a" is as short as a key can be, and the 80-character key runs past the 72 bytes that count.
    const std::string keys[] = {testsupport::ShippedProtocolKey(), "a", std::string(80, 'k')};
    for (const auto& key : keys) {
        chrBlowfish fish;
        ASSERT_TRUE(fish.SetKey(key));
        EXPECT_EQ(fish.GetKeyText(), key);
        std::vector<std::uint8_t> data(40);
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 31);
        std::vector<std::uint8_t> kept(40), fresh(40);
        for (int call = 0; call < 3; ++call) {
            fish.Encrypt(kept.data(), data.data(), data.size());
            // Built anew in each round, so nothing carries over from earlier calls. Its Encrypt
            // takes the source first, unlike the call on fish above.
            BlowfishCipher once;
            once.SetKey(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
            once.Encrypt(data.data(), fresh.data(), data.size());
            EXPECT_EQ(kept, fresh) << key;
            std::vector<std::uint8_t> back(40);
            ASSERT_TRUE(fish.Decrypt(back.data(), kept.data(), kept.size()));
            EXPECT_EQ(back, data);
            // Each round enciphers the previous output, so the three calls see different data, and
            // a schedule altered by one call would show up in the next.
            data = kept;
        }
    }
}

TEST(chrBlowfish, WithoutAKeyNothingIsWritten) {
    chrBlowfish fish;
    // The refused text leaves no key bytes behind, so the HasKey checks turn both calls below away
    // before they touch the buffer.
    EXPECT_FALSE(fish.SetKey(""));
    std::uint8_t buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(fish.Encrypt(buffer, buffer, 8), 0u);
    EXPECT_FALSE(fish.Decrypt(buffer, buffer, 8));
    EXPECT_EQ(buffer[0], 1);
    EXPECT_EQ(buffer[7], 8);
}

}  // namespace
}  // namespace devUZI
