/*
 * Checks the packet scramble from the table file up to the random index: accepted file sizes, key
 * layout, the XOR with its tail rule, and the MT19937 numbers behind the index. Tests with a fixed
 * index go through Unscramble, so their expected bytes follow from the shipped table. The
 * generator is process-wide, so tests that need a known sequence call Seed first.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chrMisc/chrRandom.h"
#include "chrMisc/chrScrambleTable.h"
#include "chrMisc/chrXorCrypt.h"
#include "tests/support/ShippedFiles.h"

namespace devUZI {
namespace {

std::shared_ptr<const chrScrambleTable> ShippedTable() { return testsupport::ShippedScrambleTable(); }

std::vector<std::uint8_t> Pattern(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return bytes;
}

TEST(chrScrambleTable, ShippedFileLoadsWithItsGeneratedEntries) {
    const auto table = ShippedTable();
    ASSERT_TRUE(table);
    // Anchors the generator: the same file must come out every time it runs.
    EXPECT_EQ((*table)[0], 0x1CB9);
    EXPECT_EQ((*table)[1], 0xA63A);
    EXPECT_EQ((*table)[0x1234], 0x1267);
    EXPECT_EQ((*table)[0xFFFF], 0x7904);
}

TEST(chrScrambleTable, FilesOfAnyOtherSizeAreRefused) {
    const std::string path = testing::TempDir() + "scramble_size_test.tbl";
    // One byte short and one byte over are the closest neighbours of the accepted size, 131072.
    for (std::size_t size :
         {std::size_t{0}, chrScrambleTable::kFileBytes - 1, chrScrambleTable::kFileBytes + 1}) {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before Load opens the file. Opening it also empties what the previous round left.
        std::ofstream(path, std::ios::binary) << std::string(size, '\x01');
        EXPECT_FALSE(chrScrambleTable::Load(path)) << size;
    }
    std::ofstream(path, std::ios::binary) << std::string(chrScrambleTable::kFileBytes, '\x01');
    EXPECT_TRUE(chrScrambleTable::Load(path));
    std::remove(path.c_str());
    EXPECT_FALSE(chrScrambleTable::Load(path));
}

TEST(chrXorCrypt, KeyWordIsTheIndexAboveTheTableEntry) {
    const auto table = ShippedTable();
    ASSERT_TRUE(table);
    const std::uint16_t index = 0x1234;
    // XOR onto zero bytes leaves the key itself in the buffer, twice over 8 bytes.
    std::vector<std::uint8_t> bytes(8, 0);
    chrXorCrypt(table).Unscramble(bytes.data(), bytes.size(), index);
    // Index 0x1234 has the entry 0x1267: the key word 0x12341267 lies in memory as 67 12 34 12.
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x67, 0x12, 0x34, 0x12, 0x67, 0x12, 0x34, 0x12}));
}

TEST(chrXorCrypt, ScrambleIsSelfInverseAndSplitsLikeOneCall) {
    const chrXorCrypt crypt(ShippedTable());
    const auto original = Pattern(80);
    auto buffer = original;
    const std::uint16_t index = crypt.Scramble(buffer.data(), 64);
    // The bytes must change whatever index is drawn: the key holds the index, and index 0 has the
    // nonzero entry 0x1CB9.
    EXPECT_NE(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 64),
              std::vector<std::uint8_t>(original.begin(), original.begin() + 64));
    // 64 is a multiple of 4, so this call starts at key byte 0, just where a single call over 80
    // bytes would be.
    crypt.Unscramble(buffer.data() + 64, 16, index);
    auto whole = original;
    crypt.Unscramble(whole.data(), 80, index);
    EXPECT_EQ(buffer, whole);
    crypt.Unscramble(buffer.data(), 80, index);
    EXPECT_EQ(buffer, original);
}

TEST(chrXorCrypt, OfAnUnalignedTailOnlyTheFirstByteChanges) {
    const auto table = ShippedTable();
    const chrXorCrypt crypt(table);
    const std::uint16_t index = 0x0102;
    const std::uint16_t entry = (*table)[index];
    // The third key byte is the low byte of the index 0x0102.
    const std::uint8_t k[3] = {static_cast<std::uint8_t>(entry), static_cast<std::uint8_t>(entry >> 8), 0x02};
    struct Case {
        std::size_t length;
        std::uint8_t tailMask;  // XOR expected on byte 4
    };
    // Byte 4 is the first after the one whole word. Length 7 leaves a tail of 3, so it takes k0,
    // k1 and k2.
    const Case cases[] = {{5, k[0]},
                          {6, static_cast<std::uint8_t>(k[0] ^ k[1])},
                          {7, static_cast<std::uint8_t>(k[0] ^ k[1] ^ k[2])}};
    for (const auto& c : cases) {
        const auto original = Pattern(c.length);
        auto buffer = original;
        crypt.Unscramble(buffer.data(), c.length, index);
        EXPECT_EQ(buffer[4], original[4] ^ c.tailMask) << c.length;
        for (std::size_t i = 5; i < c.length; ++i) EXPECT_EQ(buffer[i], original[i]) << c.length;
        crypt.Unscramble(buffer.data(), c.length, index);
        EXPECT_EQ(buffer, original) << c.length;
    }
}

TEST(chrXorCrypt, IndicesAreTheLowHalvesOfConsecutiveRandomNumbers) {
    const chrXorCrypt crypt(ShippedTable());
    chrRandom::Seed(20260101);
    // Declarators are evaluated left to right, so first is the earlier draw; seeding again replays
    // both for Scramble.
    const std::uint32_t first = chrRandom::Next(), second = chrRandom::Next();
    chrRandom::Seed(20260101);
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(crypt.Scramble(buffer, 8), first & 0xFFFF);
    EXPECT_EQ(crypt.Scramble(buffer, 8), second & 0xFFFF);
}

// The state the 1998 reference seeding makes, fed to the standard engine, must give our numbers:
// that checks the twist and the tempering against the library's MT19937.
TEST(chrRandom, SeededSequenceIsReproducibleAndStandard) {
    for (std::uint32_t seed : {4357u, 1u, 0xFFFFFFFFu}) {
        std::ostringstream state;
        std::uint32_t x = seed;
        for (int i = 0; i < chrRandom::kStateWords; ++i) {
            std::uint32_t word = x & 0xFFFF0000;
            x = 69069 * x + 1;
            word |= x >> 16;
            x = 69069 * x + 1;
            state << word << ' ';
        }
        // In libstdc++ the engine's text form ends with its position; 624 means all words are
        // used, so it twists before its first output, as Next does after Seed.
        state << chrRandom::kStateWords;
        std::mt19937 reference;
        std::istringstream(state.str()) >> reference;

        chrRandom::Seed(seed);
        std::vector<std::uint32_t> first;
        // 1500 draws need three blocks, with refills at draws 624 and 1248.
        for (int i = 0; i < 1500; ++i) {
            first.push_back(chrRandom::Next());
            ASSERT_EQ(first.back(), reference()) << seed << " draw " << i;
        }
        // The first run stopped 252 words into its third block, so this also shows that Seed
        // discards the rest of a block.
        chrRandom::Seed(seed);
        for (int i = 0; i < 1500; ++i) ASSERT_EQ(chrRandom::Next(), first[i]);
    }
}

}  // namespace
}  // namespace devUZI
