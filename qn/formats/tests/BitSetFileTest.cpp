/*
 * Checks the file form of the bit set: a 12-byte header, then the bits packed eight to a byte. The
 * tests work on byte vectors in memory, writing a set and reading the bytes back either untouched
 * or altered. Between them they fix the byte layout, the treatment of bits past the count, the
 * refusal of damaged input and the test for an empty set.
 */
#include "qn/formats/BitSetFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Resizing comes first, because Set ignores a bit outside the current size.
tagQN_BITSET FullSetWith(std::initializer_list<uint32_t> on) {
    tagQN_BITSET set;
    set.Resize(tagQN_BITSET::kMaxBits);
    for (uint32_t n : on) set.Set(n, true);
    return set;
}

TEST(BitSetFile, WrittenSetReadsBackBitForBit) {
    // Bits 0, 7 and 8 lie around the first byte border, and 0xFFFF is the last bit.
    tagQN_BITSET written = FullSetWith({0, 7, 8, 0x3042, 0xFFFF});
    std::vector<uint8_t> file = written.WriteFile();
    ASSERT_EQ(file.size(), 12u + 8192u);
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 12),
              (std::vector<uint8_t>{'Q', 'N', 'B', 'S', 1, 0, 0, 0, 0x00, 0x00, 0x01, 0x00}));
    // bit n sits in byte n / 8, least significant bit first
    EXPECT_EQ(file[12 + 0], 0x81);
    EXPECT_EQ(file[12 + 1], 0x01);
    // 0x3042 / 8 is 0x608 with 2 left over, so that byte holds 4.
    EXPECT_EQ(file[12 + 0x3042 / 8], 1 << (0x3042 % 8));

    tagQN_BITSET read;
    ASSERT_TRUE(read.ReadFile(file));
    for (uint32_t n : {0u, 7u, 8u, 0x3042u, 0xFFFFu}) EXPECT_TRUE(read.Test(n)) << n;
    for (uint32_t n : {1u, 9u, 0x3041u, 0xFFFEu, 0x10000u}) EXPECT_FALSE(read.Test(n)) << n;
}

TEST(BitSetFile, ShortSetIgnoresPaddingBits) {
    tagQN_BITSET set;
    set.Resize(10);
    set.Set(9, true);
    set.Set(12, true);  // outside: ignored
    std::vector<uint8_t> file = set.WriteFile();
    // Ten bits round up to two bytes after the header.
    ASSERT_EQ(file.size(), 14u);
    file.back() |= 0xF0;  // stray bits past the count
    tagQN_BITSET read;
    ASSERT_TRUE(read.ReadFile(file));
    EXPECT_TRUE(read.Test(9));
    EXPECT_FALSE(read.Test(12));
    // Bit 9 is bit 1 of the second byte, hence 0x02 without the stray 0xF0.
    EXPECT_EQ(read.WriteFile().back(), 0x02);
}

TEST(BitSetFile, DamagedFilesAreRefusedAndLeaveTheSetAlone) {
    const std::vector<uint8_t> good = FullSetWith({65}).WriteFile();
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    const Case cases[] = {
        {"empty", [](auto& f) { f.clear(); }},
        {"header cut", [](auto& f) { f.resize(11); }},
        {"magic", [](auto& f) { f[0] = 'X'; }},
        {"version", [](auto& f) { f[4] = 2; }},
        {"reserved word", [](auto& f) { f[6] = 1; }},
        {"no bits", [](auto& f) { f[8] = f[9] = f[10] = f[11] = 0; }},
        {"too many bits", [](auto& f) { f[8] = 1; }},  // 65537
        {"count claims more than the file holds", [](auto& f) { f[11] = 0x10; }},
        {"one byte short", [](auto& f) { f.pop_back(); }},
        {"one byte extra", [](auto& f) { f.push_back(0); }},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> file = good;
        c.damage(file);
        // The set holds bit 3 and the file bit 65, so a refused read that had already changed the
        // set would show.
        tagQN_BITSET set = FullSetWith({3});
        EXPECT_FALSE(set.ReadFile(file)) << c.what;
        EXPECT_TRUE(set.Test(3)) << c.what;
        EXPECT_FALSE(set.Test(65)) << c.what;
    }
}

TEST(BitSetFile, NoneTellsAnEmptySet) {
    tagQN_BITSET never;
    EXPECT_TRUE(never.None());
    tagQN_BITSET cleared = FullSetWith({});
    EXPECT_TRUE(cleared.None());
    // Only the very last bit is on, so a scan that stops early fails.
    EXPECT_FALSE(FullSetWith({0xFFFF}).None());
}

}  // namespace
