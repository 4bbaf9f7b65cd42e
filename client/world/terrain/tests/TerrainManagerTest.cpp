/*
 * Checks how a manager builds block keys and in which order its two caches answer a lookup. The
 * same key files a block in either cache, so a loaded block can hide a placeholder for the same
 * place without removing it.
 */
#include "client/world/terrain/TerrainManager.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "client/world/terrain/TerrainBlock.h"
#include "tests/support/OutputCapture.h"

namespace {

TEST(TerrainManager, AKeyHoldsTheCoordinatesUnderTheManagersNumber) {
    TerrainManager first, second;
    const TerrainBlockKey key = first.MakeTerrainBlockKey(0x1234, 0x0567);
    // y fills bits 16 to 31 and x the low 16 bits. Each is cut to 16 bits, so x = -1 gives
    // 0x0000FFFF and does not spill into y.
    EXPECT_EQ(key & 0xFFFFFFFFu, 0x05671234u);
    EXPECT_EQ(first.MakeTerrainBlockKey(-1, 0) & 0xFFFFFFFFu, 0x0000FFFFu);
    EXPECT_EQ(first.MakeTerrainBlockKey(0, -1) & 0xFFFFFFFFu, 0xFFFF0000u);
    EXPECT_NE(key >> 32, second.MakeTerrainBlockKey(0x1234, 0x0567) >> 32);
    // Keys in use order by y, then x.
    EXPECT_LT(first.MakeTerrainBlockKey(32767, 100), first.MakeTerrainBlockKey(0, 101));
}

TEST(TerrainManager, TheLoadedBlockComesFirstThenThePlaceholder) {
    testsupport::OutputCapture output;
    TerrainManager manager;
    EXPECT_EQ(manager.LoadedCache().Limit(), 2000u);
    EXPECT_EQ(manager.PlaceholderCache().Limit(), 225u);

    // Two blocks for one place, so the pointer returned tells which cache answered.
    auto* placeholder = new TerrainBlock(&manager, KQ_TerrainMesh{}, 3, 4);
    auto* loaded = new TerrainBlock(&manager, KQ_TerrainMesh{}, 3, 4);
    const TerrainBlockKey key = manager.MakeTerrainBlockKey(3, 4);
    manager.PlaceholderCache().Insert(key, placeholder);

    TerrainBlock* found = nullptr;
    ASSERT_TRUE(manager.FindTerrainBlockAt(3, 4, found));
    EXPECT_EQ(found, placeholder);
    manager.LoadedCache().Insert(key, loaded);
    ASSERT_TRUE(manager.FindTerrainBlock(key, found));
    EXPECT_EQ(found, loaded);
    EXPECT_TRUE(manager.IsTerrainBlockResident(key));

    // A failed lookup leaves the caller's pointer as it was, so the return value has to be tested.
    TerrainBlock* untouched = loaded;
    EXPECT_FALSE(manager.FindTerrainBlockAt(4, 3, untouched));
    EXPECT_EQ(untouched, loaded);
    EXPECT_FALSE(manager.IsTerrainBlockResident(manager.MakeTerrainBlockKey(4, 3)));

    // Released blocks are deleted (the sanitizer would report a leak otherwise).
    EXPECT_EQ(manager.PlaceholderCache().Release(key), 1);
}

}  // namespace
