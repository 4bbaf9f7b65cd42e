/*
 * Checks the record a client keeps of a player-to-player trade: when it counts as running, what a
 * reset leaves in place, and how offers are queued, replaced and looked up. Adding an offer
 * consults the template of the goods, so the fixture loads two templates into the session's
 * registry before a test body runs and destroys the session afterwards. The tests work directly on
 * the state object, with no server message or window involved.
 */
#include "client/session/SwapItemState.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/session/ClientSession.h"
#include "tests/support/SampleTableFiles.h"

namespace {

// Carried goods (kind flag set) are template 540001, machine goods 540002.
constexpr std::int32_t kCarried = 540001;
constexpr std::int32_t kMachineGoods = 540002;

class SwapItemStateTest : public testing::Test {
  protected:
    SwapItemStateTest() {
        // The row index becomes the low part of the template id: kind 54 with row 1 gives 540001
        // and row 2 gives 540002. Row 0 only fills its place so that the other two line up.
        std::vector<ItemTemplate> goods(3);
        goods[1].lightItem = true;
        LoadKindRows(GetClientSession()->Registry(), goods, 54);
    }
    ~SwapItemStateTest() override { DestroyClientSession(); }

    static SwapOfferEntry Offer(std::int32_t templateId, std::uint64_t itemId, std::int64_t count) {
        SwapOfferEntry entry;
        entry.templateId = templateId;
        entry.itemId = itemId;
        entry.count = count;
        return entry;
    }

    SwapItemState swap;
};

TEST_F(SwapItemStateTest, ResetEndsThePartnershipButKeepsThePhaseAndThePacks) {
    EXPECT_FALSE(swap.IsTrading());
    EXPECT_EQ(swap.tradeMode, 1);
    EXPECT_EQ(swap.phase, 0);
    swap.partner = 42;
    swap.phase = 6;
    // Moved away from 1, so that the check after Reset proves the flag is written back.
    swap.rootFlag = 0;
    swap.ownSwapPack = KQ_ItemIDPack(10, 110001);
    swap.partnerTradePack = KQ_ItemIDPack(20, 110005);
    swap.AddOfferedItem(Offer(kMachineGoods, 0, 1));
    EXPECT_TRUE(swap.IsTrading());
    swap.Reset();
    EXPECT_FALSE(swap.IsTrading());
    EXPECT_EQ(swap.rootFlag, 1);
    EXPECT_EQ(swap.phase, 6);
    EXPECT_EQ(swap.ownSwapPack, KQ_ItemIDPack(10, 110001));
    EXPECT_EQ(swap.partnerTradePack, KQ_ItemIDPack(20, 110005));
    EXPECT_TRUE(swap.offeredItems.empty());
}

TEST_F(SwapItemStateTest, CarriedGoodsReplaceTheirEarlierOfferAndOthersQueueUp) {
    swap.AddOfferedItem(Offer(kCarried, 1, 5));
    swap.AddOfferedItem(Offer(kMachineGoods, 2, 1));
    swap.AddOfferedItem(Offer(kMachineGoods, 3, 1));
    // This offer drops item 1, which has the same carried template, and goes to the end instead of
    // taking the old place: 1, 2, 3 becomes 2, 3, 4. Items 2 and 3 share a template too, yet both
    // stay.
    swap.AddOfferedItem(Offer(kCarried, 4, 9));
    swap.AddOfferedItem(Offer(999999, 5, 1));  // no template: appended as it is
    std::vector<std::uint64_t> items;
    for (const SwapOfferEntry& entry : swap.offeredItems) items.push_back(entry.itemId);
    EXPECT_EQ(items, (std::vector<std::uint64_t>{2, 3, 4, 5}));
}

TEST_F(SwapItemStateTest, AnOfferIsFoundByItemAndTemplateTogether) {
    swap.AddOfferedItem(Offer(kMachineGoods, 7, 3));
    swap.AddOfferedItem(Offer(kMachineGoods, 8, 4));
    SwapOfferEntry found;
    ASSERT_TRUE(swap.FindOfferedItem(KQ_ItemIDPack(8, kMachineGoods), found));
    EXPECT_EQ(found.count, 4);
    EXPECT_FALSE(swap.FindOfferedItem(KQ_ItemIDPack(7, kCarried), found)) << "same item, other template";
}

}  // namespace
