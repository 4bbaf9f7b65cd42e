/*
 * Checks how the player utility changes its local item records when stacks are counted up, moved,
 * merged or received, and that the two carried weight totals stay in step with them. The fixture
 * stores containers, then their contents, and adds up the starting weight; each test continues
 * from that state, so expected totals build on the calls before them. An item counts toward the
 * weight according to the place its outermost container belongs to, so moves to and from the bank
 * change the totals while moves within the backpack do not.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/playerdata/KQC_PlayerUtility.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using testsupport::BagBytes;
using testsupport::ItemBytes;
using testsupport::RackBytes;

// The last four digits are the row within the kind, so kBag needs six rows of kind 11 although
// only rows 1, 2 and 5 are used.
constexpr std::uint32_t kBackpack = 110001;
constexpr std::uint32_t kBank = 110002;
constexpr std::uint32_t kBag = 110005;
constexpr std::uint32_t kWornRack = 120001;
constexpr std::uint32_t kGun = 280001;    // 1000 g, not light
constexpr std::uint32_t kShell = 540001;  // 10 g a piece, light, countable
constexpr std::uint32_t kMoney = 500000;
constexpr std::uint32_t kBuggy = 410001;  // a vehicle

// The backpack holds a gun (3000), five shells (4000), a bag (2000) with two shells (4001) and a
// gun (3001) and a buggy (2100) with a gun in its slot 1 (3010); the bank seven shells (4002); the worn rack
// a gun in slot 0 (3005); the purse 10.
class PlayerItemMovesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KQ_Player player;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = 1000 + place;
        utility.SetPlayerRecord(player);
        ReadTemplates();

        // A container's record goes in before those of its contents, because it is the container's
        // list that tells the store where an item belongs.
        Store(1000, BagBytes(1000, kBackpack, {{3000, kGun}, {4000, kShell}, {2000, kBag}, {2100, kBuggy}}));
        // In a rack the position in the list is the slot, and id 0 marks an empty one: slot 0 is
        // free and slot 1 holds the gun.
        Store(2100, RackBytes(2100, kBuggy, {{0, kGun}, {3010, kGun}}));
        Store(3010, ItemBytes(3010, kGun, 1));
        Store(3000, ItemBytes(3000, kGun, 1));
        Store(4000, ItemBytes(4000, kShell, 5));
        Store(2000, BagBytes(2000, kBag, {{4001, kShell}, {3001, kGun}}));
        Store(4001, ItemBytes(4001, kShell, 2));
        Store(3001, ItemBytes(3001, kGun, 1));
        Store(1002, BagBytes(1002, kBank, {{4002, kShell}}));
        Store(4002, ItemBytes(4002, kShell, 7));
        Store(1001, RackBytes(1001, kWornRack, {{3005, kGun}}));
        Store(3005, ItemBytes(3005, kGun, 1));
        Store(1003, ItemBytes(1003, kMoney, 10));
        for (std::uint64_t id : {3000, 4000, 4001, 3001, 4002, 3005, 3010})
            ASSERT_TRUE(utility.AddCarriedWeight(id));
        // Light weight is 5 and 2 shells of 10 g, so 70; the seven in the bank are accepted but
        // add nothing. The other total is four guns of 1000 g.
        ASSERT_EQ(utility.lightItemWeight, 70);
        ASSERT_EQ(utility.otherItemWeight, 4000);
    }

    void ReadTemplates() {
        std::vector<ItemTemplate> shells(2);
        shells[1].countable = true;
        shells[1].weight = 10;
        shells[1].lightItem = true;
        ASSERT_TRUE(LoadKindRows(utility.Registry(), shells, 54));
        std::vector<WeaponTemplate> guns(2);
        guns[1].weight = 1000;
        ASSERT_TRUE(LoadKindRows(utility.Registry(), guns, 28));
        ASSERT_TRUE(LoadKindRows(utility.Registry(), std::vector<ContainerTemplate>(6), 11));
        ASSERT_TRUE(LoadKindRows(utility.Registry(), std::vector<VecContainerTemplate>(2), 12));
    }

    void Store(std::uint64_t id, const serialbuffer& bytes) {
        ASSERT_TRUE(testsupport::StoreItemRecord(utility.ItemStore(), id, bytes)) << id;
    }

    // EXPECT is used because ASSERT needs a function returning void. The count starts at 0, and
    // the signed result compares with plain numbers without warnings.
    std::int64_t Count(std::uint64_t id) const {
        std::uint64_t count = 0;
        EXPECT_TRUE(utility.GetItemCount(id, count)) << id;
        return static_cast<std::int64_t>(count);
    }

    SimpleItemInfo Info(std::uint64_t id) const {
        SimpleItemInfo info;
        std::int32_t result = 0;
        utility.ItemStore().GetSimpleItemInfo(result, id, info);
        return info;
    }

    // Ordinary containers list their items by ascending id, whatever order they were stored in;
    // numbered slots keep their order and show 0 where a slot is empty.
    std::vector<std::uint64_t> Contents(std::uint64_t containerId) const {
        std::vector<KQ_ItemIDPack> list;
        std::int32_t result = 0;
        utility.ItemStore().GetContainerList(result, containerId, list);
        std::vector<std::uint64_t> ids;
        for (const KQ_ItemIDPack& entry : list) ids.push_back(entry._itemID);
        return ids;
    }

    KQC_PlayerUtility utility;
};

TEST_F(PlayerItemMovesTest, CountUpdatesKeepTheCarriedWeight) {
    // The number is a change, not a new count: 5 + 3 gives 8, and three shells add 30 g.
    ASSERT_TRUE(utility.UpdateItemCount(4000, 3));
    EXPECT_EQ(Count(4000), 8);
    EXPECT_EQ(utility.lightItemWeight, 100);
    ASSERT_TRUE(utility.UpdateItemCount(4002, 3)) << "the bank";
    EXPECT_EQ(Count(4002), 10);
    EXPECT_EQ(utility.lightItemWeight, 100);
    ASSERT_TRUE(utility.UpdateMoneyCount(-4));
    EXPECT_EQ(Count(1003), 6);
    EXPECT_FALSE(utility.UpdateBankMoneyCount(1)) << "the bank purse has no record";

    // Capturing starts only here because the comparison below is exact; output from the calls
    // above would break it.
    testsupport::DumpCapture capture;
    EXPECT_FALSE(utility.UpdateItemCount(99, 1));
    EXPECT_EQ(capture.Take(), "-[ KQC_PlayerUtility::UpdateItemCount ] item info not found\n");

    // A container's count changes without its list being lost.
    ASSERT_TRUE(utility.UpdateItemCount(2000, 1));
    EXPECT_EQ(Contents(2000), (std::vector<std::uint64_t>{3001, 4001}));

    // Removing a container's weight goes down through its contents: two shells take 20 off the
    // light total and the gun 1000 off the other. The bag and the buggy themselves weigh nothing
    // here.
    ASSERT_TRUE(utility.RemoveCarriedWeight(2000)) << "everything inside the bag";
    EXPECT_EQ(utility.lightItemWeight, 80);
    EXPECT_EQ(utility.otherItemWeight, 3000);
    ASSERT_TRUE(utility.RemoveCarriedWeight(2100)) << "everything inside the buggy";
    EXPECT_EQ(utility.otherItemWeight, 2000);
}

TEST_F(PlayerItemMovesTest, AMovedStackMergesIntoTheDestinationsStack) {
    // The destination's stack survives and the moved id disappears: 5 + 7 = 12 under id 4000. The
    // seven shells were not carried before, so 70 g are added.
    utility.FakeMoveItem(1000, 4002, 0);  // from the bank onto the backpack's shells
    EXPECT_FALSE(utility.ItemStore().HasItemInfo(4002));
    EXPECT_EQ(Count(4000), 12);
    EXPECT_EQ(utility.lightItemWeight, 140);

    // Both stacks are carried already, so merging 12 and 2 must leave the weight at 140.
    utility.FakeMoveItem(2000, 4000, 0);  // into the bag
    EXPECT_FALSE(utility.ItemStore().HasItemInfo(4000));
    EXPECT_EQ(Count(4001), 14);
    EXPECT_EQ(utility.lightItemWeight, 140);

    // With no stack to merge into, the item keeps its id and count and only its place changes,
    // taking all 140 g off.
    utility.FakeMoveItem(1002, 4001, 0);  // the bank holds no shells now: the stack moves whole
    EXPECT_EQ(Count(4001), 14);
    EXPECT_EQ(Info(4001)._place, 2);
    EXPECT_EQ(Contents(1002), (std::vector<std::uint64_t>{4001}));
    EXPECT_EQ(utility.lightItemWeight, 0);
}

TEST_F(PlayerItemMovesTest, AMovedContainerKeepsItsContents) {
    std::vector<KQC_PlayerUtility::ItemRecordBuffer> buffers;
    std::vector<SimpleItemInfo> infos;
    // The list is depth first with every parent ahead of its children. Stored again in this order,
    // an item always finds its container already present.
    utility.GetSimpleItemInfoAndBuffer(2000, buffers, infos);
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[0]._item_id, 2000u) << "each item before its contents";
    EXPECT_EQ(infos[1]._item_id, 3001u);
    EXPECT_EQ(infos[2]._item_id, 4001u);
    EXPECT_EQ(buffers.size(), 3u);

    utility.FakeMoveItem(1002, 2000, 0);
    EXPECT_EQ(Contents(1000), (std::vector<std::uint64_t>{2100, 3000, 4000}));
    EXPECT_EQ(Contents(1002), (std::vector<std::uint64_t>{2000, 4002}));
    EXPECT_EQ(Contents(2000), (std::vector<std::uint64_t>{3001, 4001}));
    // The contents take over the new place along with the bag, while their parent stays the bag
    // itself. Their weight, 20 and 1000, leaves the totals.
    for (std::uint64_t id : {2000, 3001, 4001}) EXPECT_EQ(Info(id)._place, 2) << id;
    EXPECT_EQ(Info(4001)._parent_item_id, 2000u);
    EXPECT_EQ(Count(4001), 2);
    EXPECT_EQ(utility.lightItemWeight, 50);
    EXPECT_EQ(utility.otherItemWeight, 3000);
}

TEST_F(PlayerItemMovesTest, AnItemMovedIntoItselfStaysWhereItIs) {
    // A bag placed in itself would no longer be listed by the backpack, and it and its contents
    // would be out of reach, so the call must change nothing.
    utility.FakeMoveItem(2000, 2000, 0);
    EXPECT_EQ(Contents(1000), (std::vector<std::uint64_t>{2000, 2100, 3000, 4000}));
    EXPECT_EQ(Contents(2000), (std::vector<std::uint64_t>{3001, 4001}));
    EXPECT_EQ(Info(2000)._place, 0);
}

// Every buy, split, quest reward and mining result arrives through AddReceivedItem: its weight counts once.
TEST_F(PlayerItemMovesTest, AReceivedItemWeighsOnce) {
    struct Case {
        std::uint64_t container, item;
        std::uint32_t templateId;
        std::int64_t count, light, other;
    };
    // The same utility takes all the cases, so the expected totals run on: 70 + 30 = 100, then
    // 140, then a gun brings 4000 to 5000.
    const Case cases[] = {
        {1000, 4100, kShell, 3, 100, 4000},  // into the backpack
        {2000, 4101, kShell, 4, 140, 4000},  // into a bag inside it
        {1000, 3100, kGun, 1, 140, 5000},
        {1002, 3101, kGun, 1, 140, 5000},  // the bank carries nothing
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(utility.AddReceivedItem({c.item, c.templateId}, c.container, SimpleItemInfo::kNoPosition,
                                            ItemBytes(c.item, c.templateId, c.count)))
            << c.item;
        EXPECT_EQ(utility.lightItemWeight, c.light) << c.item;
        EXPECT_EQ(utility.otherItemWeight, c.other) << c.item;
    }
    // An id that is already stored is refused and must not be weighed a second time.
    EXPECT_FALSE(utility.AddReceivedItem({4100, kShell}, 1000, 0, ItemBytes(4100, kShell, 3)))
        << "already there";
    EXPECT_EQ(utility.lightItemWeight, 140);
}

TEST_F(PlayerItemMovesTest, NumberedSlotsTakeAnItemOnlyWhereTheyAreFree) {
    const serialbuffer gun = ItemBytes(3006, kGun, 1);
    EXPECT_FALSE(utility.AddItemToContainer(1001, {3006, kGun}, gun, 0)) << "slot 0 is taken";
    EXPECT_FALSE(utility.AddItemToContainer(1001, {3006, kGun}, gun, 25)) << "beyond the slots";
    EXPECT_FALSE(utility.ItemStore().HasItemInfo(3006));
    // Slot 2 lies past the single entry the rack listed, so the list grows to three with an empty
    // slot 1 between. The refused attempts before stored nothing, and the gun is weighed once.
    ASSERT_TRUE(utility.AddItemToContainer(1001, {3006, kGun}, gun, 2));
    EXPECT_EQ(Contents(1001), (std::vector<std::uint64_t>{3005, 0, 3006}));
    EXPECT_EQ(Info(3006)._position, 2);
    EXPECT_EQ(utility.otherItemWeight, 5000);
}

}  // namespace
