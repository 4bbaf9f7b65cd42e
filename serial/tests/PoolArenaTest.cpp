#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "serial/BlockSlots.h"
#include "serial/CompactList.h"
#include "serial/FieldPool.h"
#include "serial/PoolArena.h"
#include "serial/RecordFields.h"
#include "serial/WideText.h"
#include "tests/support/FieldBytes.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define KQ_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define KQ_TEST_ASAN 1
#endif
#endif

namespace {

using testsupport::ReadFieldsInto;
using testsupport::WrittenFields;

static_assert(sizeof(WideText) == 4);
static_assert(sizeof(CompactList<std::uint8_t>) == 4);
static_assert(sizeof(CompactList<CompactList<std::uint32_t>>) == 4);

// An element whose destructor frees a heap text, so that an element nobody ended shows as a leak.
struct Named {
    std::uint32_t id = 0;
    std::u16string name;
    template <class Walk>
    bool Fields(Walk& w) {
        return w(id) && w(name);
    }
    bool operator==(const Named&) const = default;
};

struct Row {
    WideText text;
    CompactList<Named> named;
    template <class Walk>
    bool Fields(Walk& w) {
        return w(text) && w(named);
    }
};

struct WrittenRow {
    std::u16string text;
    std::vector<Named> named;
    template <class Walk>
    bool Fields(Walk& w) {
        return w(text) && w(named);
    }
};

const std::u16string kLongName = u"a name longer than any string keeps in place";

WrittenRow Sample(int i) {
    return {std::u16string(static_cast<std::size_t>(1 + i % 50), static_cast<char16_t>(u'a' + i % 26)),
            {{static_cast<std::uint32_t>(i), kLongName}}};
}

Row ReadRow(const WrittenRow& written, FieldPool* pool) {
    serialbuffer bytes = WrittenFields(written);
    Row row;
    EXPECT_TRUE(ReadFieldsInto(bytes, row, pool));
    return row;
}

void ExpectRow(const Row& row, const WrittenRow& written) {
    EXPECT_EQ(row.text, written.text);
    ASSERT_EQ(row.named.size(), written.named.size());
    for (std::size_t i = 0; i < written.named.size(); ++i) EXPECT_EQ(row.named[i], written.named[i]);
}

// A pool's rows read the same while other pools take runs of the arena, die, and have their runs handed
// out again to newer pools, some of them with fields longer than a block.
TEST(PoolArena, APoolsTextsStayWhileOtherPoolsReuseTheRunsOfDeadOnes) {
    FieldPool kept;
    std::vector<Row> rows;
    std::vector<WrittenRow> written;
    for (int round = 0; round < 6; ++round) {
        {
            FieldPool passing;
            std::vector<Row> passingRows;
            for (int i = 0; i < 3000; ++i) passingRows.push_back(ReadRow(Sample(i * 7 + round), &passing));
            passingRows.push_back(ReadRow({std::u16string(9000, u'z'), {}}, &passing));
        }
        for (int i = 0; i < 500; ++i) {
            written.push_back(Sample(round * 500 + i));
            rows.push_back(ReadRow(written.back(), &kept));
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectRow(rows[i], written[i]);
        // A copy shares the pool's units, whatever pool took the run before.
        EXPECT_EQ(WideText(rows[i].text).data(), rows[i].text.data());
    }
}

// The arena made full: no new room past its start, and every run given back taken. Undone by Refill.
std::vector<std::uint32_t> FillArena() {
    PoolArena::LimitTo(0);
    std::vector<std::uint32_t> runs;
    while (const std::uint32_t run = PoolArena::Take(PoolArena::kPageBytes)) runs.push_back(run);
    return runs;
}

void Refill(const std::vector<std::uint32_t>& runs) {
    for (std::uint32_t run : runs) PoolArena::GiveBack(run, PoolArena::kPageBytes);
    PoolArena::LimitTo(PoolArena::kReservedBytes);
}

// A run given back is handed out again, split when larger than asked; beyond the pages kept for reuse, its
// pages go back to the system and read as zeros.
TEST(PoolArena, ARunGivenBackIsTakenAgain) {
    constexpr std::size_t kBytes = PoolArena::kWarmBytes + PoolArena::kPageBytes;
    const std::uint32_t offset = PoolArena::Take(kBytes);
    ASSERT_NE(offset, 0u);
    EXPECT_EQ(offset % PoolArena::kPageBytes, 0u);
    PoolArena::At(offset)[100] = std::byte{7};
    const std::vector<std::uint32_t> filled = FillArena();
    const std::size_t taken = PoolArena::BytesTaken();
    PoolArena::GiveBack(offset, kBytes);
    EXPECT_EQ(PoolArena::BytesTaken(), taken - kBytes);
    const std::uint32_t again = PoolArena::Take(1);
    const std::uint32_t rest = PoolArena::Take(kBytes - PoolArena::kPageBytes);
    EXPECT_EQ(again, offset);
    EXPECT_EQ(rest, offset + PoolArena::kPageBytes);
    EXPECT_EQ(PoolArena::Take(1), 0u);
    EXPECT_EQ(PoolArena::At(again)[100], std::byte{0});
    EXPECT_EQ(PoolArena::BytesTaken(), taken);
    PoolArena::GiveBack(again, kBytes);
    Refill(filled);
}

#ifdef KQ_TEST_ASAN
// A pooled text read after its pool died is caught as a use after free.
TEST(PoolArena, TheRoomOfADeadPoolIsPoisoned) {
    const char16_t* units = nullptr;
    {
        FieldPool pool;
        const std::uint8_t bytes[] = {'a', 0, 'b', 0};
        units = WideText::FromBytes(bytes, 2, &pool).data();
        EXPECT_FALSE(__asan_address_is_poisoned(units));
    }
    EXPECT_TRUE(__asan_address_is_poisoned(units));
}
#endif

// With the arena full, a pool's fields are kept on the heap and found through slots: copies still share
// them, they stay whole while the pool lives, and the pool gives back every slot and frees every element.
TEST(PoolArena, AFullArenaLeavesPoolsOnTheHeap) {
    const std::vector<std::uint32_t> filled = FillArena();
    const std::size_t slotsBefore = BlockSlots::SlotsTaken();
    {
        FieldPool pool;
        std::vector<Row> rows;
        for (int i = 0; i < 2000; ++i) rows.push_back(ReadRow(Sample(i), &pool));
        rows.push_back(ReadRow({std::u16string(9000, u'z'), {}}, &pool));
        EXPECT_FALSE(PoolArena::Contains(reinterpret_cast<const std::byte*>(rows.front().text.data())));
        for (int i = 0; i < 2000; ++i) {
            SCOPED_TRACE(i);
            ExpectRow(rows[static_cast<std::size_t>(i)], Sample(i));
            const Row& row = rows[static_cast<std::size_t>(i)];
            EXPECT_EQ(WideText(row.text).data(), row.text.data());
            EXPECT_EQ(CompactList<Named>(row.named).data(), row.named.data());
        }
        EXPECT_EQ(rows.back().text.size(), 9000u);
        EXPECT_GT(BlockSlots::SlotsTaken(), slotsBefore);
    }
    EXPECT_EQ(BlockSlots::SlotsTaken(), slotsBefore);
    Refill(filled);
    FieldPool pool;
    const Row row = ReadRow(Sample(1), &pool);
    EXPECT_TRUE(PoolArena::Contains(reinterpret_cast<const std::byte*>(row.text.data())));
}

#ifdef KQ_TEST_ASAN
// The sanitizer's allocator calls these on every allocation and free, once they are installed.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
std::atomic<bool> countingAllocations{false};
std::atomic<std::size_t> allocations{0};

void CountAllocation(const volatile void*, std::size_t) {
    if (countingAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1);
}
void IgnoreFree(const volatile void*) {}

// With the arena full, a pool's many small texts cost few allocations, as they do in the arena: blocks
// of many texts, and room for the slots' numbers made now and then, not for every text.
TEST(PoolArena, AFullArenasPoolAllocatesRarely) {
    static const int installed = __sanitizer_install_malloc_and_free_hooks(&CountAllocation, &IgnoreFree);
    ASSERT_TRUE(installed);
    constexpr std::size_t kTexts = 4000;
    const std::vector<std::uint32_t> filled = FillArena();
    {
        FieldPool pool;
        std::vector<WideText> texts;
        texts.reserve(kTexts);
        const std::uint8_t units[] = {'a', 0, 'b', 0};
        allocations = 0;
        countingAllocations = true;
        for (std::size_t i = 0; i < kTexts; ++i) texts.push_back(WideText::FromBytes(units, 2, &pool));
        countingAllocations = false;
        EXPECT_EQ(texts.back(), u"ab");
        EXPECT_LT(allocations.load(), kTexts / 20);
    }
    Refill(filled);
}
#endif

// A slot given back is taken again, and the texts that took slots in turn each read their own units.
TEST(BlockSlots, AnOwnedTextsSlotIsTakenAgain) {
    const std::uint32_t slot = BlockSlots::Take(0x1000);
    EXPECT_EQ(BlockSlots::At(slot), 0x1000u);
    BlockSlots::GiveBack(slot);
    EXPECT_EQ(BlockSlots::Take(0x2000), slot);
    EXPECT_EQ(BlockSlots::At(slot), 0x2000u);
    BlockSlots::GiveBack(slot);

    const std::size_t before = BlockSlots::SlotsTaken();
    std::vector<WideText> texts;
    std::vector<std::u16string> expected;
    for (int round = 0; round < 50; ++round) {
        for (int i = 0; i < 40; ++i) {
            expected.push_back(Sample(round * 40 + i).text);
            texts.emplace_back(expected.back());
        }
        // Every other text goes, and its slot with it.
        for (std::size_t i = texts.size(); i-- > texts.size() - 40;) {
            if (i % 2) {
                texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(i));
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    EXPECT_EQ(BlockSlots::SlotsTaken(), before + texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(texts[i], expected[i]) << i;
    texts.clear();
    EXPECT_EQ(BlockSlots::SlotsTaken(), before);
}

// Threads make and drop owned texts and lists, and pools of their own, while others read theirs: each
// reads back what it made.
TEST(BlockSlots, ThreadsMakeAndDropOwnedTextsWhileOthersReadTheirs) {
    constexpr int kThreads = 8;
    std::vector<WideText> shared;
    for (int i = 0; i < 64; ++i) shared.emplace_back(Sample(i).text);
    std::atomic<int> faults{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &shared, &faults] {
            for (int round = 0; round < 200; ++round) {
                if (t % 2) {
                    // A reader of the texts made before the threads, and of copies of them.
                    for (std::size_t i = 0; i < shared.size(); ++i) {
                        const WideText copy = shared[i];
                        if (copy != Sample(static_cast<int>(i)).text) ++faults;
                    }
                    continue;
                }
                std::vector<WideText> texts;
                std::vector<CompactList<std::uint32_t>> lists;
                for (int i = 0; i < 50; ++i) {
                    texts.emplace_back(Sample(t * 1000 + i).text);
                    lists.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(t)});
                }
                FieldPool pool;
                const Row pooled = ReadRow(Sample(round), &pool);
                for (int i = 0; i < 50; ++i) {
                    if (texts[static_cast<std::size_t>(i)] != Sample(t * 1000 + i).text) ++faults;
                    if (lists[static_cast<std::size_t>(i)] !=
                        CompactList<std::uint32_t>{static_cast<std::uint32_t>(i),
                                                   static_cast<std::uint32_t>(t)})
                        ++faults;
                }
                if (pooled.text != Sample(round).text) ++faults;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(faults.load(), 0);
}

}  // namespace
