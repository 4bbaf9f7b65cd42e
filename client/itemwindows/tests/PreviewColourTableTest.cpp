/*
 * Checks loading and lookup of the preview colour table against files held in memory: a 16-bit
 * count, then eight bytes an entry, a 32-bit index and a 32-bit value, low byte first. The table
 * outlives a single test, so the fixture clears it in its destructor.
 */
#include "client/itemwindows/PreviewColourTable.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/Bytes.h"
#include "tests/support/MemoryFiles.h"

namespace {

using testsupport::B;

constexpr char kFile[] = "resource/DATA/DAT_0001/PREVIEWCOLOR.DAT";

class PreviewColourTableTest : public testing::Test {
  protected:
    ~PreviewColourTableTest() override { preview_colours::Clear(); }
    testsupport::ScopedMemoryFiles memory;
};

TEST_F(PreviewColourTableTest, AnIndexOf70000IsSkippedAndTheOthersStoredLittleEndian) {
    // count 2: index 70000 (0x00011170) value 9, index 300 (0x012C) value 0xFF112233
    memory.files.AddFile(
        kFile, B({2, 0, 0x70, 0x11, 0x01, 0x00, 9, 0, 0, 0, 0x2C, 0x01, 0, 0, 0x33, 0x22, 0x11, 0xFF}));
    ASSERT_TRUE(preview_colours::Load());
    EXPECT_EQ(preview_colours::ValueAt(300), 0xFF112233u);
    // 70000 - 65536 is 4464, the slot that an index cut to its low 16 bits would have filled.
    EXPECT_EQ(preview_colours::ValueAt(70000 - 65536), 0u) << "the index is not cut to 16 bits";
    EXPECT_EQ(preview_colours::ValueAt(70000), 0u) << "beyond the table";
    EXPECT_EQ(preview_colours::ValueAt(-1), 0u);
}

TEST_F(PreviewColourTableTest, AFileShorterThanItsCountStoresItsWholeEntriesAndLeavesTheRestZero) {
    // count 4, one whole entry (index 5, value 6), then three bytes
    memory.files.AddFile(kFile, B({4, 0, 5, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0}));
    ASSERT_TRUE(preview_colours::Load());
    EXPECT_EQ(preview_colours::ValueAt(5), 6u);
    // The three leftover bytes start an entry for index 1. A broken-off entry stores nothing, yet
    // Load still succeeds.
    EXPECT_EQ(preview_colours::ValueAt(1), 0u);
    EXPECT_EQ(preview_colours::ValueAt(65535), 0u);
    preview_colours::Clear();
    EXPECT_TRUE(preview_colours::IsEmpty());
    EXPECT_EQ(preview_colours::ValueAt(5), 0u);
}

}  // namespace
