/*
 * Drives the bank window together with its withdraw and deposit windows, without a server: a test
 * stores container contents and purses, sends a click, drop or notification, then reads rows,
 * labels, message boxes and the names of the queued requests. The bank's pending mode links the
 * three windows, since beginning a deposit or withdrawal sets it and OK or cancel returns it to
 * idle. Stored data does not reach the rows by itself, so a test refreshes the window or calls the
 * update function after storing. The request task, the message queue and the amount window outlive
 * a single table case, so the loops reset them.
 */
#include "client/itemwindows/BankWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/SupportTexts.h"
#include "client/gamewindow/ItemWindowUpdates.h"
#include "client/itemwindows/BankMoneyWindow.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/playerdata/KQC_PlayerCache.h"
#include "tests/support/ListedPlayer.h"
#include "tests/support/SampleResources.h"

namespace {

using namespace itemwindowtest;

// The bank's purse sits at offset 10 from the backpack's id, and BankMoney gives it the template
// of place 10. The two numbers belong together and must change together.
constexpr std::uint64_t kBankPurse = kBackpack + 10;

// The bank and its two money amounts from the sample set, the own items of the fixture.
class BankWindowTest : public ItemTableWindowTest {
  protected:
    // The layouts are loaded and the purse is stored before the first window opens, because the
    // windows bind their controls and read their amounts from them. The bank is then left idle
    // with the facility use state, which is the starting point the money tests and the closing
    // test rely on.
    BankWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        testsupport::AddStorageWindowLayouts(layouts);
        AddBoxLayouts(layouts);
        AddBackpackLayout(layouts);
        LoadLayouts(layouts);
        BankMoney(0);
        bank_ = &Open<BankWindow>();
        // The distance from kWithdrawId is the array index, so withdraw lands in slot 0 and
        // deposit in slot 1. This holds only while the two ids are consecutive, as the array has
        // two entries.
        for (std::int32_t id : {BankMoneyWindow::kWithdrawId, BankMoneyWindow::kDepositId}) {
            money_[id - BankMoneyWindow::kWithdrawId] = &Open<BankMoneyWindow>(id);
            money_[id - BankMoneyWindow::kWithdrawId]->Hide();
        }
        bank_->Refresh();
        bank_->SetIdle();
        bank_->SetUseState(ShopSource::kFacility);
    }

    // Replaces the stored purse but does not redraw the window. A test that reads the money label
    // must call Refresh afterwards.
    void BankMoney(std::int64_t amount) {
        Store(kBankPurse, ItemBytes(kBankPurse, PlaceTemplate(10), amount));
    }
    BankMoneyWindow& Withdraw() { return *money_[0]; }
    BankMoneyWindow& Deposit() { return *money_[1]; }
    // Hands the command straight to the window's handler, so neither the pointer position nor the
    // layout of the button plays a part.
    void Press(GameWindow& window, std::uint32_t button) { window.OnNotify(button, ui_notify::kCommand, 0); }

    BankWindow* bank_ = nullptr;
    BankMoneyWindow* money_[2] = {};
};

TEST_F(BankWindowTest, TheTabsListWhatTheBackpackCarriesAndWhatTheVehicleCarries) {
    // Two items travel in the backpack and two in the vehicle. The count label covers the checked
    // tab alone, so it reads 2 of 30 although four items are banked.
    Fill(kBank, {{2001, kPlate}, {2002, kShells, 4}, {2003, kCrate}, {2004, kOre, 9}});
    BankMoney(1234567);
    bank_->Refresh();
    EXPECT_EQ(Rows(*bank_, BankWindow::kList), (std::vector<std::u16string>{u"Plate ", u"Shells 4"}));
    EXPECT_EQ(LabelText(*bank_, BankWindow::kCount), u"2 / 30");
    EXPECT_EQ(LabelText(*bank_, BankWindow::kMoneyLabel), u"1,234,567");
    // The click alone has to refill the list, as no Refresh follows it.
    Click(*bank_->FindChild(BankWindow::kVehicleTab));
    EXPECT_EQ(Rows(*bank_, BankWindow::kList), (std::vector<std::u16string>{u"Crate ", u"Ore 9"}));
}

TEST_F(BankWindowTest, ANewBankItemShowsInItsOwnTab) {
    Fill(kBank, {{2001, kPlate}});
    bank_->Refresh();
    struct Case {
        const char* name;
        Held added;
        bool backpackTab;
        std::vector<std::u16string> rows;
    };
    // The cases build on each other, because the banked list keeps growing. By the third case it
    // holds 2001, 2002, 2003 and 2004, and the expected rows put plate 2004 beside plate 2001,
    // ahead of shells 2002, so the order is not that of arrival.
    const Case cases[] = {
        {"a piece of the checked tab joins its rows", {2002, kShells, 4}, true, {u"Plate ", u"Shells 4"}},
        {"a piece of the other tab checks that tab", {2003, kCrate}, false, {u"Crate "}},
        {"and back again", {2004, kPlate}, true, {u"Plate ", u"Plate ", u"Shells 4"}},
    };
    std::vector<Held> banked{{2001, kPlate}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        banked.push_back(c.added);
        Fill(kBank, banked);
        // The item is stored first and announced second, so the window finds it when told. No
        // Refresh is called here: the announcement itself must switch the tab, fill the rows and
        // select the item.
        AddItemToSectionWindows(2, {c.added.id, c.added.templateId});
        EXPECT_EQ(bank_->BackpackTabChecked(), c.backpackTab);
        EXPECT_EQ(Rows(*bank_, BankWindow::kList), c.rows);
        KQ_ItemIDPack selected;
        ASSERT_TRUE(bank_->Table().GetSelectedItem(selected));
        EXPECT_EQ(selected._itemID, c.added.id) << "the new item is selected";
    }
}

TEST_F(BankWindowTest, AnItemDroppedFromTheBackpackNeedsRoomInItsTab) {
    struct Case {
        const char* name;
        std::size_t platesBanked;
        Held dropped;
        std::vector<std::u16string> requests;
        bool full;
        std::uint64_t amountAsked;
    };
    // These cases bracket the limit of a tab: with 29 plates the 30th still moves, with 30 the
    // next one is refused with a box. A stack opens the amount window instead of moving, and a
    // machine is dropped without any notice.
    const Case cases[] = {
        {"a piece onto a tab of 30 finds the bank full", 30, {3000, kPlate}, {}, true, 0},
        {"a piece onto a tab of 29 moves", 29, {3000, kPlate}, {u"RequestMoveItemTcb"}, false, 0},
        {"a stack of 5 asks how many, up to 5", 3, {3000, kShells, 5}, {}, false, 5},
        {"a machine is not banked", 3, {3000, kMachine}, {}, false, 0},
    };
    AmountStandIn& amount = AddAmount(279);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty queues and a hidden amount window. Otherwise the box of the
        // first case would still be shown in the second, and the move request of the second would
        // be counted in the third.
        RequestTask().DeleteAllTcb();
        Registry().Queue().Clear();
        amount.Hide();
        amount.request = {};
        std::vector<Held> banked;
        // The ids run from 2000 to 2029 at most, which keeps them clear of the dropped item's id
        // 3000.
        for (std::size_t i = 0; i < c.platesBanked; ++i) banked.push_back({2000 + i, kPlate});
        Fill(kBank, banked);
        Fill(kBackpack, {c.dropped});
        // The vehicle tab is checked beforehand so that a switch to the backpack tab can be
        // noticed. Only the case that sends a move expects that switch; asking for an amount
        // leaves the tab alone.
        Click(*bank_->FindChild(BankWindow::kVehicleTab));
        DropOn(*bank_, BankWindow::kList, window_id::kBackpack, 202, 0, {c.dropped.id, c.dropped.templateId});
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(ShownBox().empty(), !c.full);
        EXPECT_EQ(amount.IsShown(), c.amountAsked > 0);
        EXPECT_EQ(amount.request.count, c.amountAsked);
        EXPECT_EQ(bank_->BackpackTabChecked(), !c.requests.empty()) << "the moved item's tab is shown";
        // The drag ends in every case, including the refused ones.
        EXPECT_EQ(Manager().GetDragObject(), nullptr);
    }
}

TEST_F(BankWindowTest, MoneyAmountsSendOnlyWhatThereIs) {
    struct Case {
        const char* name;
        bool deposit;
        std::int64_t held;
        std::uint64_t value;
        std::vector<std::u16string> requests;
    };
    const Case cases[] = {
        {"depositing 0 sends nothing", true, 500, 0, {}},
        {"depositing 20 of 500", true, 500, 20, {u"RequestDepositMoney"}},
        {"withdrawing from an empty bank sends nothing", false, 0, 1, {}},
        {"withdrawing 20 of 500", false, 500, 20, {u"RequestWithdrawMoney"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestTask().DeleteAllTcb();
        // Only the side being tested holds money and the other is set to 0. If the window took its
        // maximum from the wrong purse, it would show 0 instead of 500.
        Purse(c.deposit ? c.held : 0);
        BankMoney(c.deposit ? 0 : c.held);
        if (c.deposit)
            bank_->BeginDepositMoney();
        else
            bank_->BeginWithdrawMoney();
        BankMoneyWindow& window = c.deposit ? Deposit() : Withdraw();
        ASSERT_TRUE(window.IsShown());
        EXPECT_EQ(bank_->PendingMode(), c.deposit ? BankWindow::kDepositing : BankWindow::kWithdrawing);
        EXPECT_EQ(window.Selector().GetMaximum(), static_cast<std::uint64_t>(c.held));
        EXPECT_TRUE(bank_->IsBusy()) << "no item operation starts meanwhile";
        window.Selector().SetValue(c.value);
        Press(window, BankMoneyWindow::kOkButton);
        EXPECT_EQ(Requests(), c.requests);
        // OK closes the window and returns the bank to idle even when nothing was sent, as with a
        // deposit of 0.
        EXPECT_FALSE(window.IsShown());
        EXPECT_EQ(bank_->PendingMode(), BankWindow::kIdle);
    }
}

TEST_F(BankWindowTest, CancelAndTheBackpacksMoneyDropReturnToTheBank) {
    Purse(500);
    bank_->Show();
    // The dragged element is the backpack's purse at place 3, not the bank's at place 10, so the
    // bank reads the drop as a deposit.
    DropOn(*bank_, BankWindow::kList, window_id::kBackpack, 201, 3, {kBackpack + 3, PlaceTemplate(3)});
    ASSERT_TRUE(Deposit().IsShown()) << "the backpack's money opens the deposit";
    // The deposit is still pending here, so this call must leave the withdraw window hidden.
    bank_->BeginWithdrawMoney();
    EXPECT_FALSE(Withdraw().IsShown()) << "one amount at a time";
    Press(Deposit(), BankMoneyWindow::kCancelButton);
    EXPECT_FALSE(Deposit().IsShown());
    EXPECT_EQ(bank_->PendingMode(), BankWindow::kIdle);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(BankWindowTest, TheBanksMoneyDroppedOnTheBackpackAsksHowMuchToWithdraw) {
    BankMoney(800);
    BackpackWindow& backpack = Open<BackpackWindow>();
    // The drop lands on the backpack, yet the bank's own withdraw window answers it. Its maximum
    // of 800 comes from the bank's purse.
    DropOn(backpack, BackpackWindow::kList, BankWindow::kId, BankWindow::kMoneyLabel, 10,
           {kBankPurse, PlaceTemplate(10)});
    ASSERT_TRUE(Withdraw().IsShown());
    EXPECT_EQ(Withdraw().Selector().GetMaximum(), 800u);
    EXPECT_EQ(PendingModeOf(BankWindow::kId), BankWindow::kWithdrawing);
}

TEST_F(BankWindowTest, AtAnNpcMachinesFacilityTheBankClosesWhenTheMachineMovesAway) {
    constexpr std::int32_t kOwner = 0x31;
    testsupport::ListedPlayer listed(kOwner, u"Owner");
    // The origin and the facility's position use the same numbers, so the x of the pose can be
    // read as the distance from the machine: 40 keeps the bank open and 60 closes it.
    GetGameState()->worldOrigin = {3, 0, 4};
    KQ_PlayerCoordDataList list;
    KQ_PlayerCoordData coordinates;
    coordinates._player_id = static_cast<std::uint32_t>(kOwner);
    coordinates._vehicleTmpID = kMachine;
    list.List.push_back(coordinates);
    // The cache must know the owner as wearing kMachine, the same template that SetFacility is
    // given next.
    Session().PlayerCache().UpdateCoordData(list, Vect3DB{}, 0);
    bank_->SetFacility(kOwner, kMachine, {3.0f, 0.0f, 4.0f});
    bank_->Show();
    listed.player.pose.translation = {40.0f, 0.0f, 0.0f};
    // The distance is checked while a frame is drawn, so each change of the pose needs a DrawFrame
    // before its effect can be seen.
    DrawFrame();
    EXPECT_TRUE(bank_->IsShown()) << "40 m is within reach";
    listed.player.pose.translation = {60.0f, 0.0f, 0.0f};
    DrawFrame();
    EXPECT_FALSE(bank_->IsShown());
    EXPECT_EQ(ShownBox(), ResourceText(530));
    EXPECT_EQ(bank_->PendingMode(), BankWindow::kClosed);
    // Closing also drops the facility use state that the constructor had set.
    EXPECT_EQ(bank_->UseState(), ShopSource::kNone);
}

}  // namespace
