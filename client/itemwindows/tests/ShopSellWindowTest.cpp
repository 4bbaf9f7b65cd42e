/*
 * Sells items out of a player's containers through a real sell window and checks the requests and
 * the state of the controls. The fixture first loads the town, shop and account records from which
 * the shop's accepted goods and prices come. A test then fills the containers, opens the shop,
 * which builds the tabs from them, sets an amount and presses the sell button. After a sale the
 * controls stay disabled until the list is rebuilt, so the container contents have to be changed
 * before that call.
 */
#include "client/itemwindows/ShopSellWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/itemwindows/tests/ShopWindowFixture.h"
#include "client/masterdata/records/AccountTemplates.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/masterdata/records/TownTemplates.h"

namespace {

using namespace itemwindowtest;

// The work of a "SellItem", in the order of its creator's arguments.
struct SellWork {
    // Read out of a request as a whole by RequestWork<SellWork>, so each field has to keep its
    // width and place. The number is 64 bits wide here, unlike the 32-bit count of a purchase.
    std::uint64_t itemId;
    std::uint64_t number;
    std::uint32_t townId;
    std::uint32_t facilityId;
};

constexpr std::uint64_t kHangar = 1004;

// A player of nationality 1 in town 0, whose shop buys the goods of kind 53 (and no money or machines).
class ShopSellWindowTest : public ShopWindowTest {
  protected:
    // The loads are checked with EXPECT because ASSERT cannot be used in a constructor. A failed
    // load is therefore reported, but the test still runs on.
    ShopSellWindowTest() {
        KQ_Player player;
        player.nationality = 1;
        // The places get consecutive ids starting at the backpack's, so a test can fill a
        // container by storing it under its id.
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = kBackpack + place;
        Session().SetPlayerRecord(player);
        TemplateRegistry& registry = Session().Registry();
        std::vector<TownInfoTemplate> towns(1);
        towns[0].priceBase0 = 100;
        towns[0].priceBase1 = 100;
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadTownInfo, registry, towns));
        std::vector<ShopInfoTemplate> shops(1);
        shops[0].facilityType = 2;
        shops[0].facilityId = kFacility;
        shops[0].acceptedKinds = {53};
        ShopPriceRow row;
        row.percent = 80;
        row.value = 100;
        row.rankFactors = std::vector<std::uint16_t>(16, 100);
        // Both rows are the same, so it makes no difference to the price which of them is used.
        shops[0].priceRows = {row, row};
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadShopInfo, registry, shops));
        // Two records, so that index 1, the player's nationality, exists; its twenty flags are all
        // 0.
        std::vector<AccountAttribute> accounts(2);
        accounts[1].flags = std::vector<std::uint8_t>(20, 0);
        EXPECT_TRUE(LoadRows(&TemplateRegistry::ReadAccountAttribute, registry, accounts));
        Session().GetResultWaiter()->SetResult(0, kFacility, 3);
    }

    // The tabs are filled from the containers as they stand at this call, so Fill, WearVehicle and
    // Store have to come before it. Hide and Show give the reused window a fresh showing with the
    // new type.
    ShopSellWindow& OpenShop(std::int32_t type = 0) {
        if (!window_) window_ = &Open<ShopSellWindow>();
        window_->Reset();
        window_->FillTabsFromContainers(0, kFacility);
        window_->SetShopType(type);
        window_->Hide();
        window_->Show();
        return *window_;
    }
    // The rows' names and counts, in list order.
    std::vector<std::u16string> NamesAndCounts() const {
        std::vector<std::u16string> rows;
        const auto* list = dynamic_cast<const CUiListView*>(window_->FindChild(ShopSellWindow::kList));
        for (std::int32_t i = 0; list && i < list->GetCount(); ++i) {
            const CUiCellArray* cells = list->GetRowCells(i);
            rows.push_back(cells->GetCellAt(0)->text + u" " + cells->GetCellAt(2)->text);
        }
        return rows;
    }
    // Keeps the index among all requests, since RequestWork counts requests of other names too.
    std::vector<SellWork> Sales() const {
        std::vector<SellWork> works;
        const std::vector<std::u16string> names = Requests();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == u"SellItem") works.push_back(RequestWork<SellWork>(i));
        return works;
    }
    void PressSell() { Click(*window_->FindChild(ShopSellWindow::kSellButton)); }

    ShopSellWindow* window_ = nullptr;
};

TEST_F(ShopSellWindowTest, TheTabsListWhatTheShopTakesFromEachContainer) {
    Fill(kBackpack, {{2001, kPlate}, {2002, kShells, 12}, {2003, kMoney, 50}});
    WearVehicle({{2101, kOre, 7}});
    // The hangar takes two records: the bag, which names item 2201, and below it the item itself
    // under the same id.
    Store(kHangar, BagBytes(kHangar, PlaceTemplate(4), {{2201, kCrate}}));
    Store(2201, ItemBytes(2201, kCrate, 1));
    OpenShop();
    EXPECT_EQ(NamesAndCounts(), (std::vector<std::u16string>{u"Plate 1", u"Shells 12"})) << "no money";
    EXPECT_EQ(window_->Selector().GetValue(), 1u);
    for (const auto& [tab, rows] :
         {std::pair<std::uint32_t, std::vector<std::u16string>>{206, {u"Ore 7"}}, {207, {u"Crate 1"}}}) {
        // A row is selected in the old tab first, so the checks after the click show the selection
        // and amount of the new list and not what was left over.
        SelectRow(*window_, ShopSellWindow::kList, 0);
        Click(*window_->FindChild(tab));
        EXPECT_EQ(window_->CurrentTab(), tab);
        EXPECT_EQ(NamesAndCounts(), rows) << tab;
        EXPECT_EQ(dynamic_cast<CUiListView*>(window_->FindChild(ShopSellWindow::kList))->GetCurSel(), 0);
        EXPECT_EQ(window_->Selector().GetValue(), 1u) << "the new tab starts at one";
    }
}

TEST_F(ShopSellWindowTest, AnItemOfCountZeroIsUnavailableAndCannotBeSold) {
    // The item is still listed, as "Shells 0", but its maximum of 0 disables the button, and a
    // press sends nothing.
    Fill(kBackpack, {{2001, kShells, 0}});
    OpenShop();
    ASSERT_EQ(NamesAndCounts(), std::vector<std::u16string>{u"Shells 0"});
    EXPECT_EQ(RowColour(*window_, ShopSellWindow::kList, 0), shop::kUnavailableRow);
    EXPECT_EQ(window_->Selector().GetMaximum(), 0u);
    EXPECT_FALSE(IsEnabled(*window_, ShopSellWindow::kSellButton));
    PressSell();
    EXPECT_TRUE(Sales().empty());
}

TEST_F(ShopSellWindowTest, ASaleGoesAtOnceOrAfterTheQuestionAndWaitsDisabled) {
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "asked" : "at once");
        // The first pass leaves a sale behind; without this the second would count two.
        RequestTask().DeleteAllTcb();
        Registry().Queue().Clear();
        Confirm(asked);
        Fill(kBackpack, {{2002, kShells, 12}});
        OpenShop();
        // Four of twelve, so the request has to carry the chosen amount and not the whole stack.
        SetAmount(*window_, window_->Selector(), ShopSellWindow::kField, 4);
        EXPECT_EQ(window_->Selector().GetValue(), 4u);
        PressSell();
        if (asked) {
            EXPECT_TRUE(Sales().empty()) << "nothing before the answer";
            ASSERT_NE(Box(), nullptr);
            EXPECT_FALSE(IsEnabled(*window_, ShopSellWindow::kSellButton));
            Answer(201);
        }
        const std::vector<SellWork> sales = Sales();
        ASSERT_EQ(sales.size(), 1u);
        EXPECT_EQ(sales[0].itemId, 2002u);
        EXPECT_EQ(sales[0].number, 4u);
        EXPECT_EQ(sales[0].townId, 0u);
        EXPECT_EQ(sales[0].facilityId, static_cast<std::uint32_t>(kFacility));
        EXPECT_FALSE(IsEnabled(*window_, ShopSellWindow::kSellButton)) << "until the reply";
        EXPECT_FALSE(IsEnabled(*window_, ShopSellWindow::kList));
    }
}

TEST_F(ShopSellWindowTest, TheSaleReplyRebuildsTheListAndEnablesTheControls) {
    Fill(kBackpack, {{2002, kShells, 12}});
    OpenShop();
    SetAmount(*window_, window_->Selector(), ShopSellWindow::kField, 4);
    PressSell();
    ASSERT_FALSE(IsEnabled(*window_, ShopSellWindow::kSellButton));
    // No reply arrives here, so the stack is set by hand to 12 - 4 = 8 and the rebuild called
    // directly. The new count has to come from the container, not from the window's own
    // subtraction.
    Fill(kBackpack, {{2002, kShells, 8}});
    window_->RebuildAfterSale();
    EXPECT_EQ(NamesAndCounts(), std::vector<std::u16string>{u"Shells 8"});
    EXPECT_TRUE(IsEnabled(*window_, ShopSellWindow::kSellButton));
    EXPECT_TRUE(IsEnabled(*window_, ShopSellWindow::kList));
}

TEST_F(ShopSellWindowTest, AShopThatBuysNothingHidesTheBuyTab) {
    // Type 3 comes after 8 on purpose of order: the window is reused, so it also shows that a
    // hidden tab comes back.
    for (const auto& [type, shown] : {std::pair<std::int32_t, bool>{0, true}, {8, false}, {3, true}}) {
        OpenShop(type);
        EXPECT_EQ(window_->FindChild(ShopSellWindow::kBuyTab)->IsVisible(), shown) << type;
    }
}

}  // namespace
