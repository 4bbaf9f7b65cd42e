/*
 * Puts small table files into memory and checks how ReadIndexValueTable spreads their index and
 * value pairs over a flat table addressed by index. A file is a 16-bit count followed by entries
 * of eight bytes, a 32-bit index and a 32-bit value, low byte first. A successful read leaves the
 * table with exactly kIndexValueTableSize slots, and slots without an entry keep what they held. A
 * failed read returns false and changes nothing.
 */
#include "client/gamewindow/IndexValueTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/Bytes.h"
#include "tests/support/IndexValueTableFile.h"
#include "tests/support/MemoryFiles.h"

namespace {

using testsupport::B;

constexpr char16_t kPreviewColours[] = u"./resource/DATA/DAT_0001/PREVIEWCOLOR.DAT";
constexpr char kPreviewColoursFile[] = "resource/DATA/DAT_0001/PREVIEWCOLOR.DAT";

class IndexValueTableTest : public testing::Test {
  protected:
    testsupport::ScopedMemoryFiles memory;
};

// The file has 18 bytes: 2 for the count and two entries of 8. The index bytes 02 01 00 00 read as
// 0x0102, slot 258.
TEST_F(IndexValueTableTest, AHandWrittenFileStoresItsEntriesLittleEndian) {
    // count 2; index 3 value 0x11223344; index 0x0102 value 0xAABBCCDD
    memory.files.AddFile(kPreviewColoursFile, B({2, 0, 3, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0x02, 0x01, 0, 0,
                                                 0xDD, 0xCC, 0xBB, 0xAA}));
    std::vector<std::uint32_t> table;
    ASSERT_TRUE(ReadIndexValueTable(kPreviewColours, table));
    ASSERT_EQ(table.size(), kIndexValueTableSize);
    EXPECT_EQ(table[3], 0x11223344u);
    EXPECT_EQ(table[0x0102], 0xAABBCCDDu);
    EXPECT_EQ(table[0], 0u);
}

// Slot 0 is expected to stay 0 in the second case, which shows that index 65536 isn't cut to 16
// bits and stored there.
TEST_F(IndexValueTableTest, EntriesOfTheTableFile) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> entries;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> expected;
    };
    const Case cases[] = {
        {"a later duplicate wins", {{7, 1}, {7, 2}}, {{7, 2}}},
        {"65536 is skipped, 65535 stored", {{65536, 9}, {65535, 8}}, {{65535, 8}, {0, 0}}},
        {"an index far out is skipped", {{0xFFFFFFFF, 5}, {1, 6}}, {{1, 6}}},
    };
    for (const Case& c : cases) {
        memory.files.AddFile(kPreviewColoursFile, testsupport::WriteIndexValueTableFile(c.entries));
        // The table starts empty in each case, so a value found in it can only come from that
        // case's file.
        std::vector<std::uint32_t> table;
        ASSERT_TRUE(ReadIndexValueTable(kPreviewColours, table)) << c.name;
        ASSERT_EQ(table.size(), kIndexValueTableSize) << c.name;
        for (const auto& [index, value] : c.expected) EXPECT_EQ(table[index], value) << c.name;
    }
}

// With no entries to store, only the change of size is left to see: slots 0 and 1 survive and the
// new ones are zero.
TEST_F(IndexValueTableTest, ACountOfZeroKeepsOldValuesAndGrowsWithZeros) {
    memory.files.AddFile(kPreviewColoursFile, B({0, 0}));
    std::vector<std::uint32_t> table = {5, 6};
    ASSERT_TRUE(ReadIndexValueTable(kPreviewColours, table));
    ASSERT_EQ(table.size(), kIndexValueTableSize);
    EXPECT_EQ(table[0], 5u);
    EXPECT_EQ(table[1], 6u);
    EXPECT_EQ(table[2], 0u);

    std::vector<std::uint32_t> longer(kIndexValueTableSize + 10, 3);
    ASSERT_TRUE(ReadIndexValueTable(kPreviewColours, longer));
    EXPECT_EQ(longer.size(), kIndexValueTableSize) << "entries past the table are dropped";
}

TEST_F(IndexValueTableTest, ACountPastTheFileStoresTheWholeEntriesOnly) {
    // count 3, one whole entry, then an index without its value
    memory.files.AddFile(kPreviewColoursFile, B({3, 0, 4, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0}));
    // Filling the table with 7 makes an untouched slot visible; a zero there would mean that the
    // half entry was stored.
    std::vector<std::uint32_t> table(kIndexValueTableSize, 7);
    ASSERT_TRUE(ReadIndexValueTable(kPreviewColours, table));
    EXPECT_EQ(table[4], 1u);
    EXPECT_EQ(table[5], 7u) << "an index without its value stores nothing";
}

TEST_F(IndexValueTableTest, AMissingFileOrNoPathLeavesTheTableAlone) {
    std::vector<std::uint32_t> table = {1};
    EXPECT_FALSE(ReadIndexValueTable(kPreviewColours, table));
    EXPECT_FALSE(ReadIndexValueTable(nullptr, table));
    EXPECT_FALSE(ReadIndexValueTable(u"", table));
    // The table still has its single element, so a failed read doesn't even resize it.
    EXPECT_EQ(table, std::vector<std::uint32_t>{1});
}

}  // namespace
