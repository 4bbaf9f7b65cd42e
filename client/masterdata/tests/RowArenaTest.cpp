#include "client/masterdata/RowArena.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "client/masterdata/RowVector.h"
#include "platform/process/Machine.h"

namespace {

using platform::process::PageSize;

// Every test starts and ends with the arena empty, as no registry outlives a test.
class RowArenaTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(RowArena::BytesTaken(), 0u); }
    void TearDown() override { EXPECT_EQ(RowArena::BytesTaken(), 0u); }
};

bool Resident(const void* place) {
    const std::uintptr_t page = PageSize();
    unsigned char state = 0;
    ::mincore(reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(place) / page * page), 1, &state);
    return state & 1;
}

TEST_F(RowArenaTest, BlocksStartOnACacheLineOneAfterAnother) {
    struct Block {
        std::byte* start;
        std::size_t bytes;
    };
    std::vector<Block> blocks;
    for (std::size_t bytes : {1u, 63u, 64u, 65u, 1000u, 4096u, 3u}) {
        auto* start = static_cast<std::byte*>(RowArena::Take(bytes));
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(start) % RowArena::kBlockAlignment, 0u);
        EXPECT_TRUE(RowArena::Contains(start));
        EXPECT_TRUE(RowArena::Contains(start + bytes - 1));
        std::memset(start, 0x5A, bytes);
        if (!blocks.empty()) {
            EXPECT_GE(start, blocks.back().start + blocks.back().bytes);
        }
        blocks.push_back({start, bytes});
    }
    EXPECT_EQ(RowArena::BytesTaken(), 1u + 63 + 64 + 65 + 1000 + 4096 + 3);
    int local = 0;
    EXPECT_FALSE(RowArena::Contains(&local));
    EXPECT_FALSE(RowArena::Contains(blocks.data()));
    for (const Block& block : blocks) RowArena::GiveBack(block.start, block.bytes);
}

TEST_F(RowArenaTest, NothingOrMoreThanTheArenaIsNoBlock) {
    EXPECT_EQ(RowArena::Take(0), nullptr);
    EXPECT_EQ(RowArena::Take(RowArena::kReservedBytes + 1), nullptr);
    EXPECT_EQ(RowArena::BytesTaken(), 0u);
}

// Room given back is not handed out while a block is still taken; once every block is back the arena starts
// again from its start. Its first pages keep their memory for the next registry, those beyond are returned
// to the system: a block's as it comes back, the last block's as the arena empties.
TEST_F(RowArenaTest, OnceEveryBlockIsBackTheArenaStartsAgainOverItsWarmPages) {
    const std::size_t coldBytes = 64 * PageSize();
    auto* warm = static_cast<std::byte*>(RowArena::Take(RowArena::kWarmBytes));
    auto* cold = static_cast<std::byte*>(RowArena::Take(coldBytes));
    auto* last = static_cast<std::byte*>(RowArena::Take(coldBytes));
    ASSERT_NE(warm, nullptr);
    ASSERT_NE(cold, nullptr);
    ASSERT_NE(last, nullptr);
    std::memset(warm, 0x11, RowArena::kWarmBytes);
    std::memset(cold, 0x22, coldBytes);
    std::memset(last, 0x33, coldBytes);
    EXPECT_EQ(RowArena::MostBytesTaken(), RowArena::kWarmBytes + 2 * coldBytes);

    RowArena::GiveBack(cold, coldBytes);
    EXPECT_FALSE(Resident(cold + PageSize()));
    auto* later = static_cast<std::byte*>(RowArena::Take(64));
    EXPECT_GE(later, last + coldBytes);
    RowArena::GiveBack(later, 64);
    RowArena::GiveBack(warm, RowArena::kWarmBytes);
    EXPECT_TRUE(Resident(warm + RowArena::kWarmBytes / 2));
    RowArena::GiveBack(last, coldBytes);
    EXPECT_EQ(RowArena::MostBytesTaken(), 0u);

    auto* again = static_cast<std::byte*>(RowArena::Take(RowArena::kWarmBytes));
    auto* coldAgain = static_cast<std::byte*>(RowArena::Take(coldBytes));
    auto* lastAgain = static_cast<std::byte*>(RowArena::Take(coldBytes));
    EXPECT_EQ(again, warm);
    EXPECT_EQ(coldAgain, cold);
    EXPECT_EQ(lastAgain, last);
    EXPECT_TRUE(Resident(again + RowArena::kWarmBytes / 2));
    EXPECT_EQ(again[RowArena::kWarmBytes - 1], std::byte{0x11});
    EXPECT_EQ(coldAgain[PageSize()], std::byte{0});
    EXPECT_EQ(lastAgain[PageSize()], std::byte{0});
    RowArena::GiveBack(lastAgain, coldBytes);
    RowArena::GiveBack(coldAgain, coldBytes);
    RowArena::GiveBack(again, RowArena::kWarmBytes);
}

TEST_F(RowArenaTest, TheRowsOfATableLieInTheArenaAndGoBackWithIt) {
    {
        RowVector<std::uint64_t> rows(1000, 7);
        EXPECT_TRUE(RowArena::Contains(rows.data()));
        EXPECT_EQ(RowArena::BytesTaken(), 1000 * sizeof(std::uint64_t));
        rows.resize(5000, 9);
        EXPECT_TRUE(RowArena::Contains(rows.data()));
        EXPECT_EQ(rows[999], 7u);
        EXPECT_EQ(rows[4999], 9u);
        EXPECT_EQ(RowArena::BytesTaken(), 5000 * sizeof(std::uint64_t));
    }
    EXPECT_EQ(RowArena::BytesTaken(), 0u);
}

// Waits up to a few seconds for the backing thread to back the page.
bool BackedSoon(const std::byte* place) {
    for (int i = 0; i < 500 && !Resident(place); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Resident(place);
}

// While a load holds a backing, the arena's fresh pages are backed ahead of the rows reported, from one
// block into the next. A second backing alongside leaves the first in charge, also once it is gone.
TEST_F(RowArenaTest, ABackingBacksTheFreshPagesAheadOfTheRows) {
    const RowArena::Backing backing;
    { const RowArena::Backing alongside; }
    // Past the warm pages, so that every page taken is fresh.
    void* warm = RowArena::Take(RowArena::kWarmBytes);
    const std::size_t bytes = 8 << 20;
    auto* rows = static_cast<std::byte*>(RowArena::Take(bytes));
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(BackedSoon(rows + 64 * 1024));
    RowArena::Reached(rows + bytes / 2);
    EXPECT_TRUE(BackedSoon(rows + bytes / 2 + 256 * 1024));
    // Never further ahead than the lead.
    EXPECT_FALSE(Resident(rows + bytes - PageSize()));
    RowArena::GiveBack(rows, bytes);
    RowArena::GiveBack(warm, RowArena::kWarmBytes);
}

// Room that blocks taken before left unwritten (the reserve of a count that lied, say) lies between the
// rows reported last and the next block: the backing goes on from that block, leaving the room unbacked.
TEST_F(RowArenaTest, ABackingSkipsTheRoomBlocksLeftUnwritten) {
    const RowArena::Backing backing;
    void* warm = RowArena::Take(RowArena::kWarmBytes);
    const std::size_t reserveBytes = 16 << 20, bytes = 1 << 20;
    auto* reserve = static_cast<std::byte*>(RowArena::Take(reserveBytes));
    auto* rows = static_cast<std::byte*>(RowArena::Take(bytes));
    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(BackedSoon(rows + 64 * 1024));
    EXPECT_FALSE(Resident(reserve + reserveBytes / 2));
    RowArena::GiveBack(rows, bytes);
    RowArena::GiveBack(reserve, reserveBytes);
    RowArena::GiveBack(warm, RowArena::kWarmBytes);
}

// A load's first tables can all go before its last one is read (each dropped as damaged): the arena then
// starts again under the same backing, which backs the fresh pages of the rows that follow.
TEST_F(RowArenaTest, ABackingGoesOnOnceTheArenaStartsAgain) {
    const RowArena::Backing backing;
    const std::size_t bytes = 8 << 20;
    for (int round = 0; round < 2; ++round) {
        void* warm = RowArena::Take(RowArena::kWarmBytes);
        auto* rows = static_cast<std::byte*>(RowArena::Take(bytes));
        ASSERT_NE(rows, nullptr);
        EXPECT_TRUE(BackedSoon(rows + 64 * 1024)) << "round " << round;
        RowArena::Reached(rows + bytes / 2);
        EXPECT_TRUE(BackedSoon(rows + bytes / 2 + 256 * 1024)) << "round " << round;
        RowArena::GiveBack(rows, bytes);
        RowArena::GiveBack(warm, RowArena::kWarmBytes);
    }
}

}  // namespace
