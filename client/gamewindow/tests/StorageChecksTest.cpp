/*
 * Checks how much the bank and the trade box accept. Tests write bag and item records as bytes
 * into the session's item store and then ask free functions, which are given no session and work
 * on the shared one. The store is filled first for that reason, and the fixture destroys the
 * session afterwards so that no records reach the next test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/gamewindow/CapacityChecks.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/session/ClientSession.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace {

constexpr std::uint32_t kMoney = 500000;
constexpr std::uint32_t kShell = 540001;  // countable, light, stack 30
constexpr std::uint32_t kPlate = 540002;  // a heavy piece
constexpr std::uint32_t kChip = 540003;   // a light piece
constexpr std::uint32_t kBox = 110001;    // a container
constexpr std::uint64_t kBank = 1002;
constexpr std::uint64_t kSwapPack = 1009;
constexpr std::uint64_t kTradeBox = 5000;

// The own player's places are 1000 + place, with the session's templates of money and three goods.
class StorageChecksTest : public testing::Test {
  protected:
    StorageChecksTest() {
        KQ_Player player;
        // This ties the constants to places: kBank, 1002, is place 2 and kSwapPack, 1009, is place
        // 9.
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = 1000 + place;
        session.SetPlayerRecord(player);
        // The last digit of a goods id is its row here, so 540001 is goods[1]. Row 2, the plate,
        // keeps its defaults and so counts as heavy; row 0 only fills the gap.
        std::vector<ItemTemplate> goods(4);
        goods[1].countable = true;
        goods[1].maximumCount = 30;
        goods[1].lightItem = true;
        goods[3].lightItem = true;
        LoadKindRows(session.Registry(), goods, 54);
        std::vector<MoneyTemplate> money(1);
        money[0].countable = true;
        // The largest 32-bit value, so the limit of 999,999,999 met in the tests comes from the
        // trade box and not from the stack size of money.
        money[0].maximumCount = 0xFFFFFFFF;
        LoadKindRows(session.Registry(), money, 50);
    }
    ~StorageChecksTest() override { DestroyClientSession(); }

    std::uint32_t PlaceTemplate(std::int32_t place) {
        SimpleItemInfo info;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(session.GetWornSimpleItemInfo(place, info));
        return static_cast<std::uint32_t>(info._item_template_id);
    }
    void Store(std::uint64_t id, const serialbuffer& bytes) {
        ASSERT_TRUE(testsupport::StoreItemRecord(session.ItemStore(), id, bytes)) << id;
    }
    // The trade box in the swap pack, holding money and the pieces.
    void FillTradeBox(std::uint64_t money, std::size_t plates) {
        // Three levels are needed: the swap pack lists the box, the box lists its contents, and
        // the money has a record of its own because a list entry carries only ids and no amount.
        // The plates are listed without records.
        Store(kSwapPack, testsupport::BagBytes(kSwapPack, PlaceTemplate(9), {{kTradeBox, kBox}}));
        // The money entry is there even when the amount is 0.
        std::vector<KQ_ItemIDPack> contents = {{7000, kMoney}};
        for (std::size_t i = 0; i < plates; ++i) contents.emplace_back(7100 + i, kPlate);
        Store(kTradeBox, testsupport::BagBytes(kTradeBox, kBox, contents));
        Store(7000, testsupport::ItemBytes(7000, kMoney, std::int64_t(money)));
    }

    ClientSession& session = *GetClientSession();
};

TEST_F(StorageChecksTest, TheBankTakesThirtyOfEachWeightClass) {
    // Thirty heavy plates fill one class and leave the light one at 0, so the same bank refuses
    // another plate and still takes a chip.
    std::vector<KQ_ItemIDPack> thirtyPlates;
    for (std::uint64_t i = 0; i < 30; ++i) thirtyPlates.emplace_back(6000 + i, kPlate);
    Store(kBank, testsupport::BagBytes(kBank, PlaceTemplate(2), thirtyPlates));
    EXPECT_EQ(CountBankEntriesOfClass(false), 30);
    EXPECT_EQ(CountBankEntriesOfClass(true), 0);
    EXPECT_EQ(CanAddToBank(kChip, 1, true), 1) << "a 31st entry of the other class";
    EXPECT_EQ(CanAddToBank(kPlate, 1, false), 0) << "a 31st of the same class";
    EXPECT_EQ(CanAddToBank(kShell, 30, true), 1) << "a new stack of the light class";
    EXPECT_EQ(CanAddToBank(kShell, 31, true), 0) << "one past the stack limit";
    EXPECT_EQ(CanAddToBank(549999, 1, true), 0) << "an unknown template";
}

TEST_F(StorageChecksTest, TheTradeBoxTakesMoneyUpToTheLimitBesideFiveEntriesAndNoSixth) {
    // The box now lists six entries, money and five plates. Money does not use up one of the five,
    // so more of it fits while another plate does not.
    FillTradeBox(0, 5);
    KQ_ItemIDPack found;
    ASSERT_EQ(FindTradeContainer(found), 1);
    EXPECT_EQ(found, KQ_ItemIDPack(kTradeBox, kBox));
    EXPECT_EQ(CanAddToTradeContainer(kMoney, 999'999'999), 1);
    EXPECT_EQ(CanAddToTradeContainer(kMoney, 1'000'000'000), 0);
    EXPECT_EQ(CanAddToTradeContainer(kPlate, 1), 0) << "a sixth entry";

    // Writes the same ids again with new contents. 999,999,000 + 999 is exactly the limit of
    // 999,999,999; adding 1000 goes one past it.
    FillTradeBox(999'999'000, 4);
    EXPECT_EQ(CanAddToTradeContainer(kMoney, 999), 1);
    EXPECT_EQ(CanAddToTradeContainer(kMoney, 1000), 0);
    EXPECT_EQ(CanAddToTradeContainer(kPlate, 1), 1) << "the fifth entry beside the money";
}

TEST_F(StorageChecksTest, WithoutATradeBoxNothingFits) {
    // No swap pack is stored here, so the search finds no box and even a single unit of money is
    // refused.
    KQ_ItemIDPack found;
    EXPECT_EQ(FindTradeContainer(found), 0);
    EXPECT_EQ(CanAddToTradeContainer(kMoney, 1), 0);
}

}  // namespace
