#include "serial/CompactList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "serial/BlockSlots.h"
#include "serial/RecordFields.h"
#include "tests/support/Bytes.h"
#include "tests/support/FieldBytes.h"

namespace {

using testsupport::ReadFieldsInto;
using testsupport::WrittenFields;

// An element with a text that is too long to lie inside the string, so that an element the pool never
// ended would show as a leak.
struct Named {
    std::uint16_t id = 0;
    std::u16string name;
    template <class Walk>
    bool Fields(Walk& w) {
        return w(id) && w(name);
    }
    bool operator==(const Named&) const = default;
};

// A row as the master-data tables hold lists: numbers, records and lists of lists.
struct Row {
    CompactList<std::uint32_t> numbers;
    CompactList<Named> named;
    CompactList<CompactList<std::uint8_t>> rows;
    template <class Walk>
    bool Fields(Walk& w) {
        return w(numbers) && w(named) && w(rows);
    }
};

// The same fields as standard vectors, which must travel in the same bytes.
struct VectorRow {
    std::vector<std::uint32_t> numbers;
    std::vector<Named> named;
    std::vector<std::vector<std::uint8_t>> rows;
    template <class Walk>
    bool Fields(Walk& w) {
        return w(numbers) && w(named) && w(rows);
    }
};

const std::u16string kLongName = u"a name longer than any string keeps in place";

VectorRow Sample() { return {{1, 0xFFFFFFFF, 3}, {{7, kLongName}, {8, u""}}, {{1, 2}, {}, {3}}}; }

void ExpectSample(const Row& row) {
    EXPECT_EQ(row.numbers, (CompactList<std::uint32_t>{1, 0xFFFFFFFF, 3}));
    ASSERT_EQ(row.named.size(), 2u);
    EXPECT_EQ(row.named[0], (Named{7, kLongName}));
    EXPECT_EQ(row.named.back(), (Named{8, u""}));
    ASSERT_EQ(row.rows.size(), 3u);
    EXPECT_EQ(row.rows[0], (CompactList<std::uint8_t>{1, 2}));
    EXPECT_TRUE(row.rows[1].empty());
    EXPECT_EQ(row.rows[2].front(), 3);
}

TEST(CompactList, HoldsItsElementsInOrder) {
    const CompactList<std::uint32_t> none;
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.begin(), none.end());

    const std::vector<std::uint16_t> values{5, 0, 9};
    const CompactList<std::uint16_t> list = values;
    EXPECT_EQ(std::vector<std::uint16_t>(list.begin(), list.end()), values);
    EXPECT_EQ(list, (CompactList<std::uint16_t>{5, 0, 9}));
    EXPECT_NE(list, (CompactList<std::uint16_t>{5, 0}));
    const std::span<const std::uint16_t> view = list;
    EXPECT_EQ(view.size(), 3u);
    EXPECT_EQ(view.data(), list.data());
}

TEST(CompactList, CopiesOfAnOwnedListOutliveTheOriginal) {
    auto original = std::make_unique<CompactList<Named>>(std::vector<Named>{{1, kLongName}, {2, u"b"}});
    const CompactList<Named> copy = *original;
    CompactList<Named> assigned;
    assigned = *original;
    CompactList<Named> moved = std::move(*original);
    EXPECT_TRUE(original->empty());
    original.reset();
    EXPECT_EQ(copy[0].name, kLongName);
    EXPECT_EQ(assigned, copy);
    EXPECT_EQ(moved, copy);
    assigned = assigned;
    EXPECT_EQ(assigned, copy);
}

// The lists of a row go to the pool when a reader has one; without one each list owns its block. Either
// way the elements are the same, and the bytes are those of the standard vectors.
TEST(CompactList, ReadIntoThePoolOrIntoOwnBlocks) {
    serialbuffer bytes = WrittenFields(Sample());
    Row owned;
    ASSERT_TRUE(ReadFieldsInto(bytes, owned, nullptr));
    ExpectSample(owned);
    EXPECT_EQ(WrittenFields(owned).Bytes(), bytes.Bytes());

    Row copy;
    {
        FieldPool pool;
        bytes.RestoreReadPosition(0);
        Row pooled;
        ASSERT_TRUE(ReadFieldsInto(bytes, pooled, &pool));
        ExpectSample(pooled);
        // A copy of a pooled list shares the pool's elements; a copy of an owned one has its own.
        EXPECT_EQ(CompactList<Named>(pooled.named).data(), pooled.named.data());
        EXPECT_NE(CompactList<Named>(owned.named).data(), owned.named.data());
        copy.numbers = std::vector<std::uint32_t>(pooled.numbers.begin(), pooled.numbers.end());
    }
    EXPECT_EQ(copy.numbers, owned.numbers);
}

// A read that fails inside a list of records keeps the elements read before, with or without a pool; an
// element whose own fields stop short is not kept. A list of numbers whose count the bytes left cannot
// hold is refused whole.
TEST(CompactList, AFailedReadKeepsTheElementsBefore) {
    const serialbuffer whole = WrittenFields(Sample());
    const std::size_t numbersEnd = 1 + 3 * 4;
    const struct Case {
        const char* name;
        std::size_t bytes;
        std::size_t numbers;
        std::size_t named;
    } cases[] = {
        {"no count", 0, 0, 0},
        {"a number cut: its count is refused", 1 + 4 + 2, 0, 0},
        {"first name cut", numbersEnd + 1 + 2 + 1 + 10, 3, 0},
        {"second element missing", numbersEnd + 1 + 2 + 1 + 2 * kLongName.size(), 3, 1},
    };
    for (const Case& c : cases) {
        for (bool pooled : {false, true}) {
            FieldPool pool;
            serialbuffer cut(whole.Data(), c.bytes);
            Row row;
            row.named = {Named{9, u"old"}};
            EXPECT_FALSE(ReadFieldsInto(cut, row, pooled ? &pool : nullptr)) << c.name;
            EXPECT_EQ(row.numbers.size(), c.numbers) << c.name;
            EXPECT_EQ(row.named.size(), c.bytes >= numbersEnd ? c.named : 1u) << c.name;
            if (c.named == 1) {
                EXPECT_EQ(row.named[0].name, kLongName) << c.name;
            }
        }
    }
}

// A throw while an element is read (a full heap) leaves every element made, that one too, to the list's
// end or the pool's: the sanitizer's leak check finds any long name left behind.
TEST(CompactList, AThrowWhileReadingLeavesNothingBehind) {
    for (bool pooled : {false, true}) {
        FieldPool pool;
        CompactList<Named> list;
        int read = 0;
        EXPECT_THROW(list.Fill(3, pooled ? &pool : nullptr,
                               [&](Named& element) {
                                   element.name = kLongName;
                                   if (++read == 2) throw std::bad_alloc();
                                   return true;
                               }),
                     std::bad_alloc);
        EXPECT_EQ(list.size(), 2u);
        EXPECT_EQ(list[0].name, kLongName);
    }
}

// An element that counts the live ones and throws from a chosen copy, as a copy does on a full heap.
struct Counted {
    static inline int live = 0;
    // The copies made before one throws; negative: none throws.
    static inline int copiesBeforeThrow = -1;
    Counted() { ++live; }
    Counted(const Counted&) : Counted() {}
    Counted& operator=(const Counted&) {
        if (copiesBeforeThrow-- == 0) throw std::bad_alloc();
        return *this;
    }
    ~Counted() { --live; }
};

// A throw while a list is made from elements or copied ends every element made before it, those of the
// inner lists of a list of lists too, and gives back their slots.
TEST(CompactList, AThrowWhileMakingACopyLeavesNothingBehind) {
    using Lists = CompactList<CompactList<Counted>>;
    const std::vector<Counted> three(3);
    const CompactList<Counted> owned(three);
    const Lists lists{owned, owned};
    struct Case {
        const char* name;
        int copiesBeforeThrow;
        void (*make)(const std::vector<Counted>&, const CompactList<Counted>&, const Lists&);
    };
    const Case cases[] = {
        {"made from elements", 1,
         [](const std::vector<Counted>& elements, const CompactList<Counted>&, const Lists&) {
             const CompactList<Counted> made(elements);
         }},
        {"copy of an owned list", 2,
         [](const std::vector<Counted>&, const CompactList<Counted>& list, const Lists&) {
             const CompactList<Counted> copy(list);
         }},
        {"copy of a list of lists", 4,
         [](const std::vector<Counted>&, const CompactList<Counted>&, const Lists& outer) {
             const Lists copy(outer);
         }},
    };
    for (const Case& c : cases) {
        const int live = Counted::live;
        const std::size_t slots = BlockSlots::SlotsTaken();
        Counted::copiesBeforeThrow = c.copiesBeforeThrow;
        EXPECT_THROW(c.make(three, owned, lists), std::bad_alloc) << c.name;
        Counted::copiesBeforeThrow = -1;
        EXPECT_EQ(Counted::live, live) << c.name;
        EXPECT_EQ(BlockSlots::SlotsTaken(), slots) << c.name;
    }
}

// A count beyond the bytes left fails before any room is taken.
TEST(CompactList, ACountBeyondTheBytesFails) {
    const testsupport::Bytes bytes = testsupport::B({0x04, 0x80 | 0x7F});  // 639 numbers, none there
    serialbuffer buffer(bytes.data(), bytes.size());
    Row row;
    row.numbers = {1};
    EXPECT_FALSE(ReadFieldsInto(buffer, row, nullptr));
    EXPECT_TRUE(row.numbers.empty());
}

// Many lists of many sizes, some longer than a pool block keeps together, stay whole while the pool lives.
TEST(CompactList, APoolKeepsEveryListWhole) {
    FieldPool pool;
    std::vector<std::vector<std::uint32_t>> expected;
    std::vector<CompactList<std::uint32_t>> lists;
    for (std::uint32_t i = 0; i < 5000; ++i) {
        expected.emplace_back(i % 41 == 0 ? 6000 : i % 7, i);
        VectorRow written;
        written.numbers = expected.back();
        serialbuffer bytes = WrittenFields(written);
        Row row;
        ASSERT_TRUE(ReadFieldsInto(bytes, row, &pool));
        lists.push_back(row.numbers);
    }
    for (std::size_t i = 0; i < lists.size(); ++i) {
        ASSERT_EQ(std::vector<std::uint32_t>(lists[i].begin(), lists[i].end()), expected[i]) << i;
    }
}

TEST(FieldPool, RoomIsAlignedAsAsked) {
    FieldPool pool;
    for (std::size_t alignment : {1u, 2u, 4u, 8u, 16u, 1u, 16u, 4u}) {
        for (std::size_t bytes : {std::size_t{1}, std::size_t{3}, std::size_t{20000}}) {
            const std::byte* room = pool.Room(bytes, alignment);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(room) % alignment, 0u) << alignment << " " << bytes;
        }
    }
}

TEST(FieldPool, EndsWhatWasBuiltInItLastFirst) {
    std::vector<int> ended;
    struct Ending {
        std::vector<int>* ended;
        int n;
    };
    Ending first{&ended, 1}, second{&ended, 2};
    {
        FieldPool pool;
        const auto end = [](void* what) {
            auto* ending = static_cast<Ending*>(what);
            ending->ended->push_back(ending->n);
        };
        pool.AtEnd(end, &first);
        pool.AtEnd(end, &second);
        EXPECT_TRUE(ended.empty());
    }
    EXPECT_EQ(ended, (std::vector<int>{2, 1}));
}

}  // namespace
