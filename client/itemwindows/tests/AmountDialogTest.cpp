#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/itemwindows/AmountDialogWindows.h"
#include "client/itemwindows/BackpackWindow.h"
#include "client/itemwindows/QuestHandInWindow.h"
#include "client/itemwindows/TradeWindow.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/session/SwapItemState.h"
#include "tests/support/SampleResources.h"

namespace {

using namespace itemwindowtest;
using gamewindowtest::AddNode;
using gamewindowtest::Layout;

constexpr std::int32_t kIds[] = {279, 280, 281, 282, 283};

// The five dialogs built from one layout each: name, amount field, maximum label, OK and cancel; the backpack
// whose rows and money a hand-in offer changes; the message boxes.
class AmountDialogTest : public ItemTableWindowTest {
  protected:
    AmountDialogTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        for (std::int32_t id : kIds) {
            auto& layout = *layouts.emplace_back(Layout(static_cast<std::uint32_t>(id), 240, 120));
            AddNode<CUiLabelNode>(layout, AmountDialogWindow::kName, 10, 30, 200, 16);
            AddNode<CUiNumberEditNode>(layout, AmountDialogWindow::kField, 10, 50, 100, 16);
            AddNode<CUiLabelNode>(layout, AmountDialogWindow::kMaximumLabel, 120, 50, 100, 16);
            AddNode<CUiButtonNode>(layout, AmountDialogWindow::kOkButton, 10, 80, 60, 20);
            AddNode<CUiButtonNode>(layout, AmountDialogWindow::kCancelButton, 100, 80, 60, 20);
        }
        AddBackpackLayout(layouts);
        AddBoxLayouts(layouts);
        LoadLayouts(layouts);
    }
    AmountDialogWindow& OpenDialog(std::int32_t id) {
        switch (id) {
            case 279:
                return Open<AmountDialogWindow279>();
            case 280:
                return Open<AmountDialogWindow280>();
            case 281:
                return Open<AmountDialogWindow281>();
            case 282:
                return Open<AmountDialogWindow282>();
            default:
                return Open<AmountDialogWindow283>();
        }
    }
    static void ClickOk(AmountDialogWindow& dialog) {
        dialog.OnNotify(AmountDialogWindow::kOkButton, ui_notify::kCommand, 0);
    }
};

TEST_F(AmountDialogTest, EachDialogStartsAndEndsWhereItsPurposeSays) {
    struct Case {
        std::int32_t id;
        std::uint32_t templateId;
        std::uint64_t count;
        std::uint64_t maximum;
        std::uint64_t start;
    };
    const Case cases[] = {
        {279, kShells, 50, 30, 1},  // a stack above its template's maximum is offered up to it
        {280, kShells, 20, 20, 20},
        {280, kMoney, 1'500'000'000, 999'999'999, 999'999'999},  // money cut to its limit
        {281, kPlate, 1, 1, 1},
        {282, kShells, 10, 10, 0},
        {283, kMoney, 2'000'000'000, 999'999'999, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        AmountDialogWindow& dialog = OpenDialog(c.id);
        dialog.SetAmountRequest({.item = {7000, c.templateId}, .name = u"Stack", .count = c.count});
        EXPECT_EQ(dialog.Selector().GetMaximum(), c.maximum);
        EXPECT_EQ(dialog.Selector().GetValue(), c.start);
        EXPECT_EQ(LabelText(dialog, AmountDialogWindow::kName), u"Stack");
        dialog.OnNotify(AmountDialogWindow::kCancelButton, ui_notify::kCommand, 0);
        EXPECT_FALSE(dialog.IsShown());
    }
}

// The dialogs' item count as a request carries it.
struct CountedDialog : AmountDialogWindow279 {
    using AmountDialogWindow::ItemCount;
};

TEST(AmountDialogCount, AnItemAmountBeyondTheRequestsThirtyTwoBitsIsRefusedNotCut) {
    std::uint32_t count = 7;
    EXPECT_TRUE(CountedDialog::ItemCount(0xFFFF'FFFFu, count));
    EXPECT_EQ(count, 0xFFFF'FFFFu);
    count = 7;
    EXPECT_FALSE(CountedDialog::ItemCount(0x1'0000'0001u, count));
    EXPECT_EQ(count, 7u) << "nothing is cut to 1";
}

TEST_F(AmountDialogTest, OkWithNothingChosenSendsNothingAndCloses) {
    HandInStandIn& handIn = AddHandIn();
    Fill(kBackpack, {{7000, kShells, 10}});
    for (std::int32_t id : kIds) {
        SCOPED_TRACE(id);
        AmountDialogWindow& dialog = OpenDialog(id);
        dialog.SetAmountRequest({.sourceKind = 0,
                                 .destinationPack = {kBackpack, PlaceTemplate(0)},
                                 .item = {7000, kShells},
                                 .count = 10,
                                 .section = 0});
        dialog.Selector().SetValue(0);
        ClickOk(dialog);
        EXPECT_TRUE(Requests().empty());
        EXPECT_FALSE(dialog.IsShown());
    }
    EXPECT_TRUE(handIn.items.empty());
}

TEST_F(AmountDialogTest, OkSendsTheDialogsRequest) {
    struct Case {
        const char* name;
        std::int32_t id;
        std::int32_t sourceKind;
        std::uint32_t templateId;
        std::int32_t section;
        std::u16string request;
    };
    const Case cases[] = {
        {"part of a bank stack into the backpack", 279, 2, kShells, 0, u"RequestMoveItemTcb"},
        {"part of a world stack into the backpack", 280, 11, kShells, 0, u"RequestPutDownItemTcb"},
        {"part of a world sum into the carried money", 280, 11, kMoney, 3, u"RequestPickUpItemTcb"},
        {"part of a stack put down", 281, 0, kShells, -1, u"RequestPutDownItemTcb"},
        {"part of the carried money put down", 281, 3, kMoney, -1, u"RequestPutDownMoneyTcb"},
    };
    Fill(kBank, {{7000, kShells, 10}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestTask().DeleteAllTcb();
        AmountDialogWindow& dialog = OpenDialog(c.id);
        dialog.SetAmountRequest({.sourceKind = c.sourceKind,
                                 .destinationPack = {kBackpack, PlaceTemplate(0)},
                                 .item = {7000, c.templateId},
                                 .count = 10,
                                 .section = c.section});
        dialog.Selector().SetValue(4);
        ClickOk(dialog);
        EXPECT_EQ(Requests(), std::vector<std::u16string>{c.request});
        EXPECT_FALSE(dialog.IsShown());
    }
}

TEST_F(AmountDialogTest, TheHandInDialogOffersTheAmountAndTheBackpackShowsWhatIsLeft) {
    Fill(kBackpack, {{7000, kShells, 10}});
    Purse(1000);
    HandInStandIn& handIn = AddHandIn();
    handIn.Show();
    BackpackWindow& backpack = Open<BackpackWindow>();
    ASSERT_EQ(Rows(backpack, BackpackWindow::kList), std::vector<std::u16string>{u"Shells 10"});
    AmountDialogWindow& dialog = OpenDialog(283);
    dialog.SetAmountRequest({.item = {7000, kShells}, .count = 10});
    dialog.Selector().SetValue(6);
    ClickOk(dialog);
    ASSERT_EQ(handIn.items.size(), 1u);
    EXPECT_EQ(handIn.items[0].first, (KQ_ItemIDPack{7000, kShells}));
    EXPECT_EQ(handIn.items[0].second, 6u);
    EXPECT_EQ(Rows(backpack, BackpackWindow::kList), std::vector<std::u16string>{u"Shells 4"});

    dialog.Show();
    dialog.SetAmountRequest({.item = {kPurse, kMoney}, .count = 1000});
    dialog.Selector().SetValue(300);
    ClickOk(dialog);
    EXPECT_EQ(handIn.money, 300);
    EXPECT_EQ(LabelText(backpack, BackpackWindow::kMoneyLabel), u"700");
    EXPECT_TRUE(Requests().empty()) << "an offer is no request";
}

TEST_F(AmountDialogTest, AStackDroppedOnTheHandInWindowIsOfferedThroughTheDialog) {
    std::vector<std::unique_ptr<CUiLayout>> layouts;
    testsupport::AddCommerceWindowLayouts(layouts);
    LoadLayouts(layouts);
    Fill(kBackpack, {{7000, kShells, 10}});
    BackpackWindow& backpack = Open<BackpackWindow>();
    AmountDialogWindow& dialog = OpenDialog(283);
    dialog.Hide();
    QuestHandInWindow& handIn = Open<QuestHandInWindow>();
    BackNpcQuest quest;
    quest.questId = 41;
    quest.pairs.push_back({kShells, 10});
    handIn.BeginNpcTrade(quest, {0, 17});
    handIn.Show();
    SwapItemState& swap = *Session().GetSwapItemState();
    swap.phase = QuestHandInWindow::kOpenPhase;
    const auto drop = [&] {
        DropOn(handIn, QuestHandInWindow::kOfferedList, window_id::kBackpack, 202, 0, {7000, kShells});
    };
    drop();
    ASSERT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.Selector().GetMaximum(), 10u);
    dialog.Selector().SetValue(6);
    ClickOk(dialog);
    EXPECT_EQ(Rows(handIn, QuestHandInWindow::kOfferedList), std::vector<std::u16string>{u"Shells 6"});
    EXPECT_EQ(Rows(backpack, BackpackWindow::kList), std::vector<std::u16string>{u"Shells 4"});
    drop();
    ASSERT_TRUE(dialog.IsShown());
    EXPECT_EQ(dialog.Selector().GetMaximum(), 4u) << "only what is not offered yet";
    dialog.Hide();
    handIn.OnCancel();
    EXPECT_EQ(Rows(backpack, BackpackWindow::kList), std::vector<std::u16string>{u"Shells 10"})
        << "a closed hand-in gives the backpack its whole stack back";
    swap.phase = 0;
}

TEST_F(AmountDialogTest, WithoutRoomNothingIsSentAndOnlyThePickUpAndTradeDialogsStayOpen) {
    struct Case {
        const char* name;
        std::int32_t id;
        AmountRequest request;
        const char16_t* box;
        bool staysOpen;
    };
    const KQ_ItemIDPack backpack{kBackpack, PlaceTemplate(0)};
    const Case cases[] = {
        {"279: a plate into the full backpack",
         279,
         {.sourceKind = 2, .destinationPack = backpack, .item = {7100, kPlate}, .count = 1, .section = 0},
         u"これ以上 backpack にアイテムを入れる事は出来ません",
         false},
        {"279: into the bank, of a template the registry does not hold",
         279,
         {.sourceKind = 0,
          .destinationPack = {kBank, PlaceTemplate(2)},
          .item = {7101, 530009},
          .count = 1,
          .section = 2},
         u"これ以上 bank にアイテムを入れる事は出来ません",
         false},
        {"280: a world plate into the full backpack",
         280,
         {.sourceKind = 11, .destinationPack = backpack, .item = {9000, kPlate}, .count = 1, .section = 0},
         u"これ以上 backpack にアイテムを入れる事は出来ません",
         true},
        {"280: a world sum beyond the carried money's room",
         280,
         {.sourceKind = 11, .item = {9001, kMoney}, .count = 10, .section = 3},
         u"これ以上 backpack にアイテムを入れる事は出来ません",
         true},
        {"280: a world sum towards a container that keeps no money",
         280,
         {.sourceKind = 11, .item = {9001, kMoney}, .count = 10, .section = 0},
         u"",
         true},
        {"281: money of no purse", 281, {.sourceKind = 2, .item = {kPurse, kMoney}, .count = 10}, u"", true},
        {"282: a plate into the full trade container",
         282,
         {.sourceKind = 0, .item = {7100, kPlate}, .count = 1},
         u"これ以上 trade container にアイテムを入れる事は出来ません",
         true},
    };
    std::vector<Held> plates;
    for (std::uint64_t i = 0; i < 10; ++i) plates.push_back({7100 + i, kPlate});
    Fill(kBackpack, plates);
    Purse(999'999'999);
    FillTradeBox({{7200, kPlate}, {7201, kPlate}, {7202, kPlate}, {7203, kPlate}, {7204, kPlate}});
    testsupport::AddGameWindow(std::make_unique<TradeWindow>());
    Session().GetSwapItemState()->partner = 0x22;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Registry().Queue().Clear();
        AmountDialogWindow& dialog = OpenDialog(c.id);
        dialog.SetAmountRequest(c.request);
        dialog.Selector().SetValue(1);
        ClickOk(dialog);
        EXPECT_TRUE(Requests().empty());
        EXPECT_EQ(ShownBox(), c.box);
        EXPECT_EQ(dialog.IsShown(), c.staysOpen);
    }
}

TEST_F(AmountDialogTest, TheTradeDialogMovesASumIntoTheTradeContainerOnlyWhileTrading) {
    Purse(500);
    FillTradeBox({});
    auto& trade = *static_cast<TradeWindow*>(testsupport::AddGameWindow(std::make_unique<TradeWindow>()));
    AmountDialogWindow& dialog = OpenDialog(282);
    dialog.SetAmountRequest({.sourceKind = 3, .item = {kPurse, kMoney}, .count = 500});
    EXPECT_EQ(dialog.Selector().GetMaximum(), 500u);
    dialog.Selector().SetValue(40);
    ClickOk(dialog);
    EXPECT_TRUE(Requests().empty()) << "no partner: nothing moves";
    EXPECT_EQ(trade.MessageText(), u"") << "and no trade is said to go on";
    EXPECT_FALSE(dialog.IsShown());

    Session().GetSwapItemState()->partner = 0x22;
    dialog.Show();
    dialog.SetAmountRequest({.sourceKind = 3, .item = {kPurse, kMoney}, .count = 500});
    dialog.Selector().SetValue(40);
    ClickOk(dialog);
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestMoveItemTcb"});
    EXPECT_EQ(trade.MessageText(), u"Now Trading...");
    EXPECT_FALSE(dialog.IsShown());
}

}  // namespace
