/*
 * Buys goods through a real shop window and checks which requests come out. A test sets the money
 * and the confirmation option, opens the shop with a goods list, chooses a row and an amount, and
 * presses the buy button. The press may lead to questions, a notice or one or more requests, and
 * the session's result waiter counts the requests still to be answered. Further tests cover the
 * row texts and colours, the limits for machines, the sell tab, and a player's shop that closes
 * itself.
 */
#include "client/itemwindows/ShopBuyWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/SupportTexts.h"
#include "client/itemwindows/tests/ShopWindowFixture.h"

namespace {

using namespace itemwindowtest;

// The work of a "RequestBuyItemTcb", in the order of its creator's arguments.
struct BuyWork {
    // RequestWork<BuyWork> reads a request's work as this type, so the widths of the fields matter
    // as much as their order.
    std::uint64_t containerId;
    std::uint32_t templateId;
    std::uint32_t count;
    std::int32_t goodsNumber;
    std::int32_t bankFlag;
    std::uint32_t townId;
    std::uint32_t facilityId;
};

// The number is the goods number that a purchase sends back; tests that do not look at it leave it
// at 0.
ShopItemEntry Goods(std::uint32_t templateId, const char16_t* name, std::int64_t price,
                    std::int32_t number = 0) {
    return ShopItemEntry(static_cast<std::int32_t>(templateId), number, 0, name, price, 53, 0, 0, 0, 0);
}

class ShopBuyWindowTest : public ShopWindowTest {
  protected:
    // The window is opened on the first call and reused after that, so Reset has to drop the
    // previous source and goods before the new ones are set. Refresh follows the last setter, so
    // the rows are built from the complete state.
    ShopBuyWindow& OpenShop(const std::vector<ShopItemEntry>& goods, std::int32_t type = 0) {
        if (!window_) window_ = &Open<ShopBuyWindow>();
        window_->Reset();
        window_->SetFacilitySource(kTown, kFacility);
        window_->SetGoods({ShopGoodsGroup{goods, u"", 0}});
        window_->SetShopType(type);
        window_->Refresh();
        window_->Show();
        return *window_;
    }
    // Finds the row by name because the list need not keep the order in which the goods were
    // given. The row is selected before the amount is set, since the amount's maximum depends on
    // the chosen goods. A failed ASSERT_GE leaves only this helper; the calling test goes on.
    void Choose(std::u16string_view name, std::uint64_t amount) {
        const std::int32_t row = RowNamed(*window_, ShopBuyWindow::kList, name);
        ASSERT_GE(row, 0) << "no row " << std::string(name.begin(), name.end());
        SelectRow(*window_, ShopBuyWindow::kList, row);
        SetAmount(*window_, window_->Selector(), ShopBuyWindow::kField, amount);
    }
    void PressBuy() { Click(*window_->FindChild(ShopBuyWindow::kBuyButton)); }
    // The index i is the place among all requests, not among the purchases, because RequestWork
    // counts the same way as Requests.
    std::vector<BuyWork> Purchases() const {
        std::vector<BuyWork> works;
        const std::vector<std::u16string> names = Requests();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == u"RequestBuyItemTcb") works.push_back(RequestWork<BuyWork>(i));
        return works;
    }
    // Requests made and not yet answered; a refused send counts as answered too.
    std::int32_t Pending() { return Session().GetResultWaiter()->PendingCount(); }

    ShopBuyWindow* window_ = nullptr;
};

TEST_F(ShopBuyWindowTest, APurchaseTakesThePathItsGoodsAndMoneyGive) {
    struct Case {
        const char* name;
        std::u16string goods;
        std::uint64_t amount;
        std::int64_t carried, bank;
        bool asked;
        // The questions answered yes before the purchase: the confirmation and the bank's.
        int questions;
        std::vector<std::uint32_t> counts;
        std::int32_t bankFlag;
        std::int32_t pending;
        // The notice left open when nothing was bought, 0 for none.
        std::int32_t notice;
    };
    // Prices come from the goods opened below: Plate 100, Shells 10, Medal 5. Two Plates cost 200,
    // over the 150 carried, so the bank's 1000 pays and the flag is 1. One Plate with 50 carried
    // and 50 banked is refused although the two add up to 100: they are not pooled. Three Shells
    // cost exactly the 30 carried, which is enough. The Medal is refused before the confirmation
    // is asked, even with the option on.
    const Case cases[] = {
        {"five single pieces go one by one", u"Plate", 5, 1000, 0, false, 0, {1, 1, 1, 1, 1}, 0, 5, 0},
        {"five of a stack go as one", u"Shells", 5, 1000, 0, false, 0, {5}, 0, 1, 0},
        {"carried money short, the bank pays", u"Plate", 2, 150, 1000, true, 2, {1, 1}, 1, 2, 0},
        {"without the option only the bank is asked", u"Plate", 1, 50, 1000, false, 1, {1}, 1, 1, 0},
        {"both short: the notice and nothing sent", u"Plate", 1, 50, 50, false, 1, {}, 0, 0, 395},
        {"the option off asks nothing when the money covers", u"Shells", 3, 30, 0, false, 0, {3}, 0, 1, 0},
        {"a rank too low is refused", u"Medal", 1, 1000, 0, true, 0, {}, 0, 0, 456},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The session and the window carry over from case to case. Without this the last case's
        // requests, box and pending count would be added to the next one's.
        RequestTask().DeleteAllTcb();
        Registry().Queue().Clear();
        Session().GetResultWaiter()->Wait(0, nullptr);
        Money(c.carried, c.bank);
        Confirm(c.asked);
        OpenShop({Goods(kPlate, u"Plate", 100, 3), Goods(kShells, u"Shells", 10), Goods(kCrate, u"Crate", 5),
                  Goods(kMedal, u"Medal", 5)});
        Choose(c.goods, c.amount);
        PressBuy();
        // Each yes either brings the next question or finishes the purchase. A missing box ends
        // the whole test, so later cases do not run.
        for (int question = 0; question < c.questions; ++question) {
            ASSERT_NE(Box(), nullptr) << "question " << question;
            EXPECT_FALSE(IsEnabled(*window_, ShopBuyWindow::kBuyButton)) << "disabled while asking";
            Answer(201);
        }
        std::vector<std::uint32_t> counts;
        for (const BuyWork& work : Purchases()) {
            counts.push_back(work.count);
            EXPECT_EQ(work.bankFlag, c.bankFlag);
            EXPECT_EQ(work.townId, static_cast<std::uint32_t>(kTown));
            EXPECT_EQ(work.facilityId, static_cast<std::uint32_t>(kFacility));
        }
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(Pending(), c.pending) << "the wait counts the requests made";
        if (c.notice != 0) {
            ASSERT_NE(Box(), nullptr);
            // Only the first four characters are compared, so the rest of the box's text may
            // differ from the resource.
            EXPECT_EQ(Box()->Text().substr(0, 4), ResourceText(c.notice).substr(0, 4));
            EXPECT_FALSE(IsEnabled(*window_, ShopBuyWindow::kBuyButton));
            Answer(201);
            EXPECT_TRUE(IsEnabled(*window_, ShopBuyWindow::kBuyButton)) << "the notice's close enables";
        } else {
            EXPECT_EQ(Box(), nullptr);
        }
    }
}

TEST_F(ShopBuyWindowTest, PurchasesIntoTheBackpackCarryTheGoodsNumber) {
    Money(1000, 0);
    // The 3 given here has to come back as goodsNumber in the request.
    OpenShop({Goods(kPlate, u"Plate", 100, 3)});
    Choose(u"Plate", 1);
    PressBuy();
    const std::vector<BuyWork> works = Purchases();
    ASSERT_EQ(works.size(), 1u);
    EXPECT_EQ(works[0].containerId, kBackpack);
    EXPECT_EQ(works[0].templateId, kPlate);
    EXPECT_EQ(works[0].goodsNumber, 3);
}

TEST_F(ShopBuyWindowTest, AFailedSendEndsTheWaitAndTheControlsComeBack) {
    Money(1000, 0);
    OpenShop({Goods(kPlate, u"Plate", 100)});
    Choose(u"Plate", 2);
    // Two Plates are two requests of one piece, hence two pending answers.
    PressBuy();
    EXPECT_EQ(Pending(), 2);
    EXPECT_FALSE(IsEnabled(*window_, ShopBuyWindow::kBuyButton));
    // No server: both sends are refused, and each counts as answered.
    for (int frame = 0; frame < 4; ++frame) Frame();
    EXPECT_EQ(Pending(), 0);
    EXPECT_TRUE(IsEnabled(*window_, ShopBuyWindow::kBuyButton));
    EXPECT_EQ(window_->Selector().GetValue(), 1u) << "the amount set up again";
}

TEST_F(ShopBuyWindowTest, AnOverflowingTotalIsRefusedAsMoneyShort) {
    Money(1000, 1000);
    // Five times 2^62 is 2^64 + 2^62, which 64 bits would wrap to 2^62, the price of a single
    // piece. The window shows dashes instead, and the press brings the notice directly, with no
    // bank question first.
    OpenShop({Goods(kShells, u"Shells", std::int64_t{1} << 62)});
    Choose(u"Shells", 5);
    EXPECT_EQ(LabelText(*window_, ShopBuyWindow::kTotal), u"-----") << "never a wrapped small total";
    PressBuy();
    EXPECT_TRUE(Purchases().empty());
    ASSERT_NE(Box(), nullptr);
    EXPECT_EQ(Box()->Text().substr(0, 4), ResourceText(395).substr(0, 4));
}

TEST_F(ShopBuyWindowTest, MachinesOfferOneAndNoneWhileAboardInAMachineShop) {
    // Far more than the price of 500, so money is not what limits the amount here.
    Money(100000, 0);
    OpenShop({Goods(kMachine, u"Walker", 500)});
    EXPECT_EQ(window_->Selector().GetMaximum(), 1u) << "on foot";
    EXPECT_EQ(window_->Total(), 500u);
    WearVehicle({});
    OpenShop({Goods(kMachine, u"Walker", 500)}, 1);
    EXPECT_EQ(window_->Selector().GetMaximum(), 0u);
    EXPECT_FALSE(IsEnabled(*window_, ShopBuyWindow::kBuyButton));
    EXPECT_EQ(RowColour(*window_, ShopBuyWindow::kList, 0), shop::kUnavailableRow);
    // Pressed although the button is disabled, to show that no request gets out this way either.
    PressBuy();
    EXPECT_TRUE(Purchases().empty());
}

TEST_F(ShopBuyWindowTest, RowsShowNameAndGroupedPriceAndTheUnavailableColour) {
    Money(1234567, 0);
    OpenShop({Goods(kPlate, u"Plate", 1500), Goods(kCrate, u"Crate", 20)});
    // Plate was given first but is listed second, so the row numbers below follow the list and not
    // the goods.
    EXPECT_EQ(Rows(*window_, ShopBuyWindow::kList),
              (std::vector<std::u16string>{u"Crate 20", u"Plate 1,500"}));
    EXPECT_EQ(RowColour(*window_, ShopBuyWindow::kList, 0), shop::kUnavailableRow) << "cargo goods on foot";
    EXPECT_EQ(RowColour(*window_, ShopBuyWindow::kList, 1), shop::kNormalRow);
    EXPECT_EQ(LabelText(*window_, ShopBuyWindow::kMoney), u"1,234,567");
}

TEST_F(ShopBuyWindowTest, APlayerRunShopThatIsShotDownOrMovesClosesTheWindow) {
    constexpr std::int32_t kShopKeeper = 0x22;
    ListedPlayer listed(kShopKeeper, u"Keeper");
    PlayerObject& keeper = listed.player;
    // The shop is remembered at world position (3, 0, 4). With this origin a local translation of
    // 0 stands exactly there, and 40 along x is 40 m away.
    GetGameState()->worldOrigin = {3, 0, 4};
    // Puts the keeper's vehicle template into the player cache, where the window's frame compares
    // it with the machine the shop was opened on.
    const auto Cache = [this](std::uint32_t vehicleTemplate) {
        KQ_PlayerCoordDataList list;
        KQ_PlayerCoordData coordinates;
        coordinates._player_id = static_cast<std::uint32_t>(kShopKeeper);
        coordinates._vehicleTmpID = vehicleTemplate;
        list.List.push_back(coordinates);
        Session().PlayerCache().UpdateCoordData(list, Vect3DB{}, 0);
    };
    // A text of 0 means the window stays open. 40 m is tolerated and 60 m is not, so the limit
    // lies between them; a different vehicle template closes the window even at distance 0.
    const struct {
        const char* name;
        tagQN_3DVECTOR local;
        std::uint32_t vehicleTemplate;
        std::int32_t text;
    } cases[] = {
        {"standing where it stood", {0.0f, 0.0f, 0.0f}, kMachine, 0},
        {"moved 40 m", {40.0f, 0.0f, 0.0f}, kMachine, 0},
        {"moved 60 m", {60.0f, 0.0f, 0.0f}, kMachine, 530},
        {"another machine: shot down", {0.0f, 0.0f, 0.0f}, kMachine + 1, 529},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Registry().Queue().Clear();
        Cache(c.vehicleTemplate);
        OpenShop({Goods(kPlate, u"Plate", 1)});
        // Replaces the town facility that OpenShop has set as the source.
        window_->SetPlayerVehicleSource(kTown, kFacility, kShopKeeper, kMachine, {3.0f, 0.0f, 4.0f});
        // A result is left in the waiter so that the HasResult check at the end can tell that
        // closing removed it.
        Session().GetResultWaiter()->SetResult(kTown, kFacility, 2);
        keeper.pose.translation = c.local;
        window_->OnFrame();
        EXPECT_EQ(window_->IsShown(), c.text == 0);
        if (c.text == 0) {
            EXPECT_EQ(Box(), nullptr);
            continue;
        }
        ASSERT_NE(Box(), nullptr);
        EXPECT_EQ(Box()->Text(), ResourceText(c.text));
        EXPECT_EQ(window_->Context().kind, ShopContext::kNone);
        EXPECT_FALSE(Session().GetResultWaiter()->HasResult());
    }
}

TEST_F(ShopBuyWindowTest, TheSellTabShowsForTownShopsThatBuy) {
    const struct {
        std::int32_t type;
        bool shown;
    } cases[] = {{0, true}, {7, true}, {8, false}};
    for (const auto& c : cases) {
        OpenShop({Goods(kPlate, u"Plate", 1)}, c.type);
        // Hiding and showing again gives the window a fresh showing under the type just set.
        window_->Hide();
        window_->Show();
        EXPECT_EQ(window_->FindChild(ShopBuyWindow::kSellTab)->IsVisible(), c.shown) << c.type;
    }
    // Type 0 showed the tab for a town shop above, so here only the camp source can hide it.
    OpenShop({Goods(kPlate, u"Plate", 1)}, 0);
    window_->SetCampSource(kTown, kFacility, {77, 340000});
    window_->Hide();
    window_->Show();
    EXPECT_FALSE(window_->FindChild(ShopBuyWindow::kSellTab)->IsVisible()) << "a camp's shop";
}

}  // namespace
