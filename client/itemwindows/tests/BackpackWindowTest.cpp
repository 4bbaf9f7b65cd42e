#include "client/itemwindows/BackpackWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/ItemDrags.h"
#include "client/gamewindow/MessageLog.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/masterdata/records/PlainItemTemplates.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListView.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/Text.h"

namespace {

using gamewindowtest::AddNode;
using gamewindowtest::Layout;
using testsupport::BagBytes;
using testsupport::ItemBytes;

constexpr std::uint64_t kBackpack = 1000, kWorn = 1001, kBank = 1002, kPurse = 1003;
// Goods of kind 53: a plate (one piece, carried in the backpack), shells (a stack, in the backpack) and a
// crate (one piece that travels in the vehicle's container); money of kind 50.
constexpr std::uint32_t kPlate = 530000, kShells = 530001, kCrate = 530002, kMoney = 500000;

// The hand-in window (272) with what it offers.
class HandInStandIn : public GameWindow, public HandInOfferWindow {
  public:
    HandInStandIn() : GameWindow(272) {}
    bool FindOfferedItem(const KQ_ItemIDPack& item, std::uint64_t& count) const override {
        for (const auto& [offeredItem, offeredCount] : items)
            if (offeredItem == item) {
                count = offeredCount;
                return true;
            }
        return false;
    }
    std::int64_t OfferedMoney() const override { return money; }

    std::vector<std::pair<KQ_ItemIDPack, std::uint64_t>> items;
    std::int64_t money = 0;
};

// An amount window (279, 280) keeping the request it was given.
class AmountStandIn : public GameWindow, public AmountWindow {
  public:
    using GameWindow::GameWindow;
    void SetAmountRequest(const AmountRequest& given) override { request = given; }
    AmountRequest request;
};

// The backpack built from a layout of its four nodes (money picture, money label, list, count label), the
// player's places at 1000 + place and the requests kept in the kit's request task.
class BackpackWindowTest : public gamewindowtest::GameWindowTest {
  protected:
    BackpackWindowTest() {
        KQ_Player player;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = kBackpack + place;
        Session().SetPlayerRecord(player);
        std::vector<ItemTemplate> goods(3);
        const char16_t* names[] = {u"Plate", u"Shells", u"Crate"};
        for (std::size_t i = 0; i < goods.size(); ++i) {
            goods[i].displayName = names[i];
            goods[i].lightItem = i != 2;
        }
        goods[1].countable = true;
        goods[1].maximumCount = 30;
        EXPECT_TRUE(LoadKindRows(Session().Registry(), goods, 53));
        std::vector<MoneyTemplate> money(1);
        money[0].countable = true;
        money[0].maximumCount = 0xFFFFFFFF;
        EXPECT_TRUE(LoadKindRows(Session().Registry(), money, 50));
        EXPECT_TRUE(LoadKindRows(Session().Registry(), std::vector<ContainerTemplate>(2), 11));
        Fill(kBackpack, {});
        Store(kWorn, BagBytes(kWorn, PlaceTemplate(1), {}));
        Purse(0);
        RequestTask();
        GetMessageLog().Clear();
        testsupport::AddGameWindow(std::make_unique<GameWindow>(window_id::kJournal));

        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& layout = *layouts.emplace_back(Layout(BackpackWindow::kId, 320, 300));
        AddNode<CUiLabelNode>(layout, BackpackWindow::kMoneyPicture, 10, 30, 16, 16);
        AddNode<CUiLabelNode>(layout, BackpackWindow::kMoneyLabel, 30, 30, 200, 16);
        AddNode<CUiListBoxNode>(layout, BackpackWindow::kList, 10, 50, 300, 200);
        AddNode<CUiLabelNode>(layout, BackpackWindow::kCount, 10, 260, 100, 16);
        LoadLayouts(layouts);
    }
    ~BackpackWindowTest() override {
        Manager().SetDragObject(nullptr);
        GetMessageLog().Clear();
    }

    std::uint32_t PlaceTemplate(std::int32_t place) {
        SimpleItemInfo info;
        EXPECT_TRUE(Session().GetWornSimpleItemInfo(place, info));
        return static_cast<std::uint32_t>(info._item_template_id);
    }
    void Store(std::uint64_t id, const serialbuffer& bytes) {
        ASSERT_TRUE(testsupport::StoreItemRecord(Session().ItemStore(), id, bytes)) << id;
    }
    struct Held {
        std::uint64_t id;
        std::uint32_t templateId;
        std::int64_t count = 1;
    };
    // The backpack (place 0) or the bank (place 2) holding the items.
    void Fill(std::uint64_t container, const std::vector<Held>& items) {
        std::vector<KQ_ItemIDPack> contents;
        for (const Held& item : items) contents.emplace_back(item.id, item.templateId);
        const std::int32_t place = static_cast<std::int32_t>(container - kBackpack);
        Store(container, BagBytes(container, PlaceTemplate(place), contents));
        for (const Held& item : items) Store(item.id, ItemBytes(item.id, item.templateId, item.count));
    }
    void Purse(std::int64_t amount) { Store(kPurse, ItemBytes(kPurse, PlaceTemplate(3), amount)); }

    BackpackWindow& OpenBackpack() { return Open<BackpackWindow>(); }
    HandInStandIn& AddHandIn() {
        return *static_cast<HandInStandIn*>(testsupport::AddGameWindow(std::make_unique<HandInStandIn>()));
    }
    AmountStandIn& AddAmount(std::int32_t id) {
        return *static_cast<AmountStandIn*>(testsupport::AddGameWindow(std::make_unique<AmountStandIn>(id)));
    }
    // The rows' names and amounts, in list order.
    static std::vector<std::u16string> Rows(const BackpackWindow& window) {
        std::vector<std::u16string> rows;
        const auto* list = dynamic_cast<const CUiListView*>(window.FindChild(BackpackWindow::kList));
        for (std::int32_t i = 0; list && i < list->GetCount(); ++i) {
            const CUiCellArray* cells = list->GetRowCells(i);
            rows.push_back(cells->GetCellAt(0)->text + u" " + cells->GetCellAt(1)->text);
        }
        return rows;
    }
    static std::u16string LabelText(const BackpackWindow& window, std::uint32_t id) {
        return window.FindChild(id)->GetText();
    }
    // An item dragged out of a window (or, with source -1, out of the world) and dropped on the list.
    void DropOnList(BackpackWindow& window, std::int32_t sourceWindow, std::int32_t sourceElement,
                    std::int32_t sourceKind, const KQ_ItemIDPack& item) {
        auto payload = std::make_unique<ItemDragPayload>();
        payload->sourceWindowId = sourceWindow;
        payload->sourceElementId = sourceElement;
        payload->Set(sourceKind, {kBank, PlaceTemplate(2)}, item);
        Manager().SetDragObject(std::move(payload));
        window.OnNotify(BackpackWindow::kList, ui_notify::kDroppedOn, 0);
    }
};

TEST_F(BackpackWindowTest, WhatTheHandInOffersIsLeftOutOfTheRows) {
    Fill(kBackpack, {{2001, kShells, 5}, {2002, kShells, 5}, {2003, kPlate}, {2004, kPlate}});
    HandInStandIn& handIn = AddHandIn();
    handIn.items = {{{2001, kShells}, 3}, {{2002, kShells}, 5}, {{2003, kPlate}, 1}};
    BackpackWindow& window = OpenBackpack();
    EXPECT_EQ(Rows(window), (std::vector<std::u16string>{u"Plate ", u"Plate ", u"Shells 5", u"Shells 5"}))
        << "the hand-in is hidden: full counts";
    handIn.Show();
    window.Refill();
    EXPECT_EQ(Rows(window), (std::vector<std::u16string>{u"Plate ", u"Shells 2"}))
        << "3 of 5 leaves 2, 5 of 5 and an offered piece are not listed";
}

TEST_F(BackpackWindowTest, TheMoneyLabelShowsWhatIsNotOffered) {
    struct Case {
        std::int64_t carried;
        bool handInShown;
        std::int64_t offered;
        const char16_t* shown;
    };
    const Case cases[] = {
        {1000, true, 1000, u"0"},
        {1000, true, 300, u"700"},
        {1000, true, 5000, u"0"},
        {1234567, false, 1000, u"1,234,567"},
    };
    HandInStandIn& handIn = AddHandIn();
    BackpackWindow& window = OpenBackpack();
    for (const Case& c : cases) {
        Purse(c.carried);
        handIn.money = c.offered;
        handIn.ShowEx(c.handInShown, false, false);
        window.UpdateMoneyLabel();
        EXPECT_EQ(LabelText(window, BackpackWindow::kMoneyLabel), c.shown) << c.carried << " - " << c.offered;
    }
}

TEST_F(BackpackWindowTest, TenRowsFillTheBackpackAndTheCountLabelTurnsRed) {
    std::vector<Held> items;
    for (std::uint64_t i = 0; i < 10; ++i) items.push_back({2100 + i, kPlate});
    Fill(kBackpack, items);
    BackpackWindow& window = OpenBackpack();
    const CUiControl* count = window.FindChild(BackpackWindow::kCount);
    EXPECT_EQ(count->GetText(), u"10 / 10");
    EXPECT_EQ(count->GetColor(), ItemListView::kFullColour);
    Fill(kBackpack, {items.begin(), items.begin() + 3});
    window.Refill();
    EXPECT_EQ(count->GetText(), u"3 / 10");
    EXPECT_NE(count->GetColor(), ItemListView::kFullColour);
}

TEST_F(BackpackWindowTest, ARefillKeepsTheSelectedItemOrTakesTheFirstRow) {
    Fill(kBackpack, {{2001, kPlate}, {2002, kShells, 4}});
    BackpackWindow& window = OpenBackpack();
    window.Refill();
    KQ_ItemIDPack selected;
    const_cast<ItemTableView&>(window.Table()).SelectItem({2002, kShells});
    window.Refill();
    ASSERT_TRUE(window.Table().GetSelectedItem(selected));
    EXPECT_EQ(selected, (KQ_ItemIDPack{2002, kShells}));
    Fill(kBackpack, {{2001, kPlate}, {2003, kShells, 4}});
    window.Refill();
    EXPECT_EQ(window.Table().GetSelectedIndex(), 0) << "the selected item went";
}

TEST_F(BackpackWindowTest, DropsFromTheBankAndTheLootWindow) {
    struct Case {
        const char* name;
        std::int32_t sourceWindow;
        Held item;
        std::vector<std::u16string> requests;
        bool amountShown;
        std::size_t journalLines;
    };
    const Case cases[] = {
        {"one piece from the bank moves at once", 266, {2201, kShells, 1}, {u"RequestMoveItemTcb"}, false, 0},
        {"a stack from the bank asks how many", 266, {2202, kShells, 7}, {}, true, 0},
        {"a vehicle item from the bank is refused", 266, {2203, kCrate, 1}, {}, false, 1},
        {"a vehicle item from the loot window is refused", 287, {2204, kCrate, 1}, {}, false, 1},
        {"a backpack item from the loot window is picked up",
         287,
         {2205, kPlate, 1},
         {u"RequestPutDownItemTcb"},
         false,
         0},
    };
    BackpackWindow& window = OpenBackpack();
    AmountStandIn& amount = AddAmount(279);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestTask().DeleteAllTcb();
        GetMessageLog().Clear();
        amount.Hide();
        if (c.sourceWindow == 266) {
            Fill(kBank, {c.item});
        } else {
            SpaceItemEntry entry;
            entry.item.ItemID = c.item.id;
            entry.item.TemplateID = c.item.templateId;
            entry.item.ItemCount = c.item.count;
            Session().LootCache().Clear();
            Session().LootCache().AddRecord(entry);
        }
        DropOnList(window, c.sourceWindow, BackpackWindow::kList, 2, {c.item.id, c.item.templateId});
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(amount.IsShown(), c.amountShown);
        EXPECT_EQ(GetMessageLog().Entries().size(), c.journalLines);
        EXPECT_EQ(Manager().GetDragObject(), nullptr) << "released whatever the drop did";
    }
}

TEST_F(BackpackWindowTest, NoDragStartsWhileAnAmountWindowIsOpen) {
    Purse(500);
    BackpackWindow& window = OpenBackpack();
    for (std::int32_t id : {267, 268, 280, 281}) {
        GameWindow& open = AddAmount(id);
        open.Show();
        window.OnNotify(BackpackWindow::kMoneyLabel, ui_notify::kDragBegun, 0);
        EXPECT_EQ(Manager().GetDragObject(), nullptr) << id;
        open.Hide();
    }
    window.OnNotify(BackpackWindow::kMoneyLabel, ui_notify::kDragBegun, 0);
    const auto* payload = dynamic_cast<const ItemDragPayload*>(Manager().GetDragObject());
    ASSERT_NE(payload, nullptr) << "nothing open: the money goes";
    EXPECT_EQ(payload->sourceWindowId, BackpackWindow::kId);
    EXPECT_EQ(payload->sourceElementId, std::int32_t(BackpackWindow::kMoneyPicture));
    EXPECT_EQ(payload->item, (KQ_ItemIDPack{kPurse, PlaceTemplate(3)}));
}

}  // namespace
