/*
 * Pins down how TerrainBlockCache orders, limits and lets go of its entries, and what it prints on
 * the way. Most tests go through a helper that turns each callback into a (key, value) pair, so
 * the order of releases can be compared as a list. The helper sets the limit and the callback
 * before the first insert. The later tests capture the trace text of ReleaseAll, where the moment
 * a line appears relative to the callbacks matters as much as its wording.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/world/terrain/TerrainBlockCache.h"
#include "tests/support/OutputCapture.h"

namespace {

// The cache only keeps the values; these are never followed.
TerrainBlock* Value(TerrainBlockKey key) { return reinterpret_cast<TerrainBlock*>(0x1000 + key * 16); }

constexpr TerrainBlockKey A = 1, B = 2, C = 3, D = 4;

// A cache whose callback notes every release (the list outlives the cache, whose end releases the rest).
struct NotingCache {
    std::vector<std::pair<TerrainBlockKey, TerrainBlock*>> released;
    TerrainBlockCache cache;

    explicit NotingCache(std::uint32_t limit) {
        cache.SetLimit(limit);
        // The callback keeps this, so a NotingCache has to stay at the address it was built at; a
        // copy or move would go on noting into the first object's list.
        cache.SetReleaseCallback(
            [this](TerrainBlockKey key, TerrainBlock* block) { released.emplace_back(key, block); });
    }
    void Insert(std::initializer_list<TerrainBlockKey> keys) {
        for (TerrainBlockKey key : keys) cache.Insert(key, Value(key));
    }
    // True for a key stored with its own Value. It asks through Find, which leaves the order
    // alone, so a check between two inserts does not change which entry goes next.
    bool Holds(TerrainBlockKey key) {
        TerrainBlock* block = nullptr;
        return cache.Find(key, block) && block == Value(key);
    }
};

using Released = std::vector<std::pair<TerrainBlockKey, TerrainBlock*>>;

TEST(TerrainBlockCache, AnInsertPastTheLimitReleasesTheOldestInsertion) {
    NotingCache noting(2);
    noting.Insert({A, B, C});
    EXPECT_EQ(noting.released, (Released{{A, Value(A)}}));
    EXPECT_EQ(noting.cache.Size(), 2u);
    EXPECT_TRUE(noting.Holds(B));
    EXPECT_TRUE(noting.Holds(C));

    // B inserted again is the newest: D pushes C out.
    EXPECT_EQ(noting.cache.Insert(B, Value(B)), 0);
    // The second insert of B answered 0 and released nothing, as the count stayed at two. It
    // turned the order B, C into C, B, so C is now at the old end.
    noting.Insert({D});
    EXPECT_EQ(noting.released, (Released{{A, Value(A)}, {C, Value(C)}}));
    EXPECT_EQ(noting.cache.KeysOldestFirst(), (std::vector<TerrainBlockKey>{B, D}));
}

TEST(TerrainBlockCache, LookUpsNeverRefreshRecency) {
    NotingCache noting(2);
    noting.Insert({B, C});
    TerrainBlock* block = nullptr;
    ASSERT_TRUE(noting.cache.Find(B, block));
    noting.Insert({D});
    EXPECT_EQ(noting.released, (Released{{B, Value(B)}}));

    // Touch does move a key; an absent key changes nothing.
    noting.cache.Touch(C);
    noting.cache.Touch(A);
    EXPECT_EQ(noting.cache.KeysOldestFirst(), (std::vector<TerrainBlockKey>{D, C}));
}

TEST(TerrainBlockCache, ReleaseCallsBackRemoveDoesNot) {
    NotingCache noting(0);
    noting.Insert({A, B});
    EXPECT_EQ(noting.cache.Release(C), 0);
    EXPECT_EQ(noting.cache.Remove(C), 0);
    EXPECT_TRUE(noting.released.empty());

    EXPECT_EQ(noting.cache.Remove(A), 1);
    EXPECT_TRUE(noting.released.empty());
    EXPECT_EQ(noting.cache.Release(B), 1);
    EXPECT_EQ(noting.released, (Released{{B, Value(B)}}));
    EXPECT_TRUE(noting.cache.IsEmpty());
    // Preset to a value B never had, to show that a failed Find leaves the out parameter as it
    // was.
    TerrainBlock* untouched = Value(D);
    EXPECT_FALSE(noting.cache.Find(B, untouched));
    EXPECT_EQ(untouched, Value(D));
}

TEST(TerrainBlockCache, LimitZeroNeverReleases) {
    NotingCache noting(0);
    for (TerrainBlockKey key = 0; key < 3000; ++key) noting.cache.Insert(key, Value(key));
    EXPECT_TRUE(noting.released.empty());
    EXPECT_EQ(noting.cache.Size(), 3000u);
}

TEST(TerrainBlockCache, ALoweredLimitReleasesOneEntryPerInsert) {
    NotingCache noting(0);
    noting.Insert({A, B, C});
    noting.cache.SetLimit(1);
    noting.Insert({D});
    // SetLimit(1) by itself let nothing go. D makes four entries, one is released, and three stay,
    // still above the limit.
    EXPECT_EQ(noting.released, (Released{{A, Value(A)}}));
    EXPECT_EQ(noting.cache.Size(), 3u);
}

// The callback runs under the cache's lock; the lock lets the same thread in again.
TEST(TerrainBlockCache, TheCallbackMayLookIntoTheCache) {
    // Declared ahead of the cache because the cache's end calls back once more, for B, and writes
    // here again.
    std::vector<bool> sawOther;
    TerrainBlockCache cache;
    cache.SetLimit(1);
    cache.SetReleaseCallback([&](TerrainBlockKey, TerrainBlock*) {
        TerrainBlock* block = nullptr;
        sawOther.push_back(cache.Find(B, block));
    });
    cache.Insert(A, Value(A));
    cache.Insert(B, Value(B));
    // A goes out while B comes in, and the callback for A already finds B: the new entry is stored
    // before the old one is released.
    EXPECT_EQ(sawOther, std::vector<bool>{true});
}

std::string Progress(int tenths) {
    return " >release LRU cache data...[" + std::to_string(tenths) + "/10]\n";
}

TEST(TerrainBlockCache, ReleaseAllWritesItsProgressInTenths) {
    struct Case {
        TerrainBlockKey entries;
        std::vector<int> tenths;
    };
    // The number steps up by one a line, however large a share one entry is: three entries give 1
    // and 2 between the opening 0 and the closing 10, not 3 and 6.
    const Case cases[] = {{100, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {3, {0, 1, 2, 10}}, {1, {0, 10}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        NotingCache noting(0);
        testsupport::DumpCapture output;
        for (TerrainBlockKey key = 0; key < c.entries; ++key) noting.cache.Insert(key, Value(key));
        noting.cache.ReleaseAll();
        std::string expected = "release LRU cache data(# of objs:" + std::to_string(c.entries) + ")\n";
        for (int tenths : c.tenths) expected += Progress(tenths);
        EXPECT_EQ(output.Take(), expected);
        ASSERT_EQ(noting.released.size(), c.entries);
        for (TerrainBlockKey key = 0; key < c.entries; ++key)
            EXPECT_EQ(noting.released[key], std::make_pair(key, Value(key)));
        EXPECT_TRUE(noting.cache.IsEmpty());
    }
}

// A line 1/10 after 11 entries were released, 2/10 after 21, and so on.
TEST(TerrainBlockCache, ReleaseAllWritesEachTenthBeforeTheEntryThatCrossesIt) {
    testsupport::DumpCapture output;
    std::vector<std::size_t> firstOfTenth;
    std::size_t calls = 0;
    TerrainBlockCache cache;
    cache.SetReleaseCallback([&](TerrainBlockKey, TerrainBlock*) {
        const std::string text = output.Take();
        // Take empties the capture, so the text holds what was written since the callback before.
        // The first call is left out because it sees the 0/10 line; 10/10 comes after the last
        // callback and does not show up here.
        if (text.find("]\n") != std::string::npos && calls > 0) firstOfTenth.push_back(calls);
        ++calls;
    });
    for (TerrainBlockKey key = 0; key < 100; ++key) cache.Insert(key, Value(key));
    cache.ReleaseAll();
    EXPECT_EQ(firstOfTenth, (std::vector<std::size_t>{11, 21, 31, 41, 51, 61, 71, 81, 91}));
}

TEST(TerrainBlockCache, ReleaseAllOfNothingWritesNothingAndWithoutCallbackOnlyTheCount) {
    testsupport::DumpCapture output;
    {
        TerrainBlockCache empty;
        empty.ReleaseAll();
    }
    EXPECT_EQ(output.Take(), "");

    TerrainBlockCache silent;
    silent.Insert(A, Value(A));
    silent.Insert(B, Value(B));
    silent.ReleaseAll();
    EXPECT_EQ(output.Take(), "release LRU cache data(# of objs:2)\n");
    EXPECT_TRUE(silent.IsEmpty());
}

// The lines are trace output: without the -t switch a release prints nothing.
TEST(TerrainBlockCache, ReleaseAllWritesNothingWithTheTraceOff) {
    testsupport::DumpCapture output;
    DumpMode = DumpModeOff;
    NotingCache noting(0);
    for (TerrainBlockKey key = 0; key < 12; ++key) noting.cache.Insert(key, Value(key));
    noting.cache.ReleaseAll();
    EXPECT_EQ(output.Take(), "");
    EXPECT_EQ(noting.released.size(), 12u);
}

}  // namespace
