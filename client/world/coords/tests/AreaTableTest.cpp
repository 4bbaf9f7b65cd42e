#include "client/world/AreaTable.h"

#include <gtest/gtest.h>

namespace {

TEST(AreaTable, TheBuiltTreeHasItsZonesInRowOrder) {
    const AreaTable table;
    ASSERT_EQ(table.Zones().size(), 49u);
    EXPECT_EQ(table.IndexOfArea(50), 0);
    EXPECT_EQ(table.IndexOfArea(41), 8);
    EXPECT_EQ(table.IndexOfArea(38), 48);
    EXPECT_EQ(table.FindArea(42), nullptr);
    std::vector<std::int32_t> children;
    for (const AreaZone* child : table.FindArea(40)->children) children.push_back(child->id);
    EXPECT_EQ(children, (std::vector<std::int32_t>{3, 6, 9, 12, 16, 20, 23, 26, 27, 28, 29, 30, 31}));
    children.clear();
    for (const AreaZone* child : table.FindArea(48)->children) children.push_back(child->id);
    EXPECT_EQ(children, (std::vector<std::int32_t>{47, 43, 44, 45, 46}));
    EXPECT_EQ(table.FindArea(41)->parent, table.FindArea(50)) << "the ground root hangs under space";
    EXPECT_EQ(table.FindArea(50)->children.size(), 1u) << "which does not list it";
}

TEST(AreaTable, ZonesLocateOneLevelAtATime) {
    const AreaTable table;
    const tagQN_3DVECTOR core{16597.0f, -14947.0f, 0.0f};
    EXPECT_EQ(table.FindArea(40)->Locate(core)->id, 3);
    EXPECT_EQ(table.FindArea(3)->Locate(core)->id, 2) << "2 precedes 37 among the children of 3";
    EXPECT_EQ(table.FindArea(2)->Locate(core)->id, 1);
    EXPECT_EQ(table.FindArea(1)->Locate(core)->id, 1);

    const tagQN_3DVECTOR beside{16601.0f, -14947.0f, 0.0f};
    EXPECT_EQ(table.FindArea(1)->Locate(beside)->id, 2) << "outside 1's stay box";
    EXPECT_EQ(table.FindArea(2)->Locate(beside)->id, 2) << "outside 1's entry box";

    // Borders: on an entry border not inside, on a stay border outside.
    EXPECT_FALSE(table.FindArea(1)->Contains({16599.0f, -14947.0f, 0.0f}));
    EXPECT_EQ(table.FindArea(1)->Locate({16600.0f, -14947.0f, 0.0f})->id, 2);
}

TEST(AreaTable, ResolvesAreasFromTheirRoots) {
    const AreaTable table;
    EXPECT_EQ(table.ResolveArea(AreaZone::kGround, {16597.0f, -14947.0f, 0.0f}), 1);
    EXPECT_EQ(table.ResolveArea(AreaZone::kSpace, {0.0f, 0.0f, 0.0f}), 47);
    EXPECT_EQ(table.ResolveArea(AreaZone::kSpace, {-856.0f, 1422.0f, 0.0f}), 43);
    EXPECT_EQ(table.ResolveArea(AreaZone::kGround, {16300.0f, -14450.0f, 0.0f}), 40)
        << "the region between areas";
    EXPECT_EQ(table.ResolveArea(3, {0.0f, 0.0f, 0.0f}), -1);
    const tagQN_3DVECTOR km = AreaPositionOfWorldMetres({16597000.0f, -14947000.0f, 0.0f});
    EXPECT_EQ(table.ResolveArea(AreaZone::kGround, km), 1);
}

}  // namespace
