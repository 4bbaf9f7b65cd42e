/*
 * Tests the backpack window against a store filled by hand: which rows, counts and money label it
 * shows, and what drops, drags and double clicks do with an item. Where a test changes the store
 * under an open window, it calls Refill, UpdateMoneyLabel or one of the section-window functions
 * before it reads the rows or the label again. What an action sets off is read from the queued
 * requests, the journal, the message box and the manager's drag object. The last test repeats the
 * row check on the sample set's layout instead of the built one.
 */
#include "client/itemwindows/BackpackWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/gamewindow/ItemWindowUpdates.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "tests/support/ScopedPort.h"

namespace {

using namespace itemwindowtest;

// The backpack built from a layout of its four nodes: money picture, money label, list and count label.
class BackpackWindowTest : public ItemTableWindowTest {
  protected:
    BackpackWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        AddBackpackLayout(layouts);
        AddBoxLayouts(layouts);
        LoadLayouts(layouts);
    }
};

TEST_F(BackpackWindowTest, WhatTheHandInOffersIsLeftOutOfTheRows) {
    Fill(kBackpack, {{2001, kShells, 5}, {2002, kShells, 5}, {2003, kPlate}, {2004, kPlate}});
    HandInStandIn& handIn = AddHandIn();
    // Offers count by item id. The two stacks and the two plates each share a template, yet the 3
    // taken from 2001 must not touch 2002, and offering plate 2003 must leave 2004 listed.
    handIn.items = {{{2001, kShells}, 3}, {{2002, kShells}, 5}, {{2003, kPlate}, 1}};
    BackpackWindow& window = Open<BackpackWindow>();
    EXPECT_EQ(Rows(window, BackpackWindow::kList),
              (std::vector<std::u16string>{u"Plate ", u"Plate ", u"Shells 5", u"Shells 5"}))
        << "the hand-in is hidden: full counts";
    handIn.Show();
    window.Refill();
    EXPECT_EQ(Rows(window, BackpackWindow::kList), (std::vector<std::u16string>{u"Plate ", u"Shells 2"}))
        << "3 of 5 leaves 2, 5 of 5 and an offered piece are not listed";
}

TEST_F(BackpackWindowTest, TheMoneyLabelShowsWhatIsNotOffered) {
    struct Case {
        std::int64_t carried;
        bool handInShown;
        std::int64_t offered;
        const char16_t* shown;
    };
    // The label shows the carried sum less the offered one, but not below zero: 1000 less 300 is
    // 700, and 1000 less 5000 stays at 0. With the hand-in hidden the 1000 offered does not count,
    // and 1,234,567 appears whole with its separators.
    const Case cases[] = {
        {1000, true, 1000, u"0"},
        {1000, true, 300, u"700"},
        {1000, true, 5000, u"0"},
        {1234567, false, 1000, u"1,234,567"},
    };
    HandInStandIn& handIn = AddHandIn();
    BackpackWindow& window = Open<BackpackWindow>();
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
    BackpackWindow& window = Open<BackpackWindow>();
    // The same control is read again after the Refill, so the colour must also be set back once
    // the backpack is no longer full, not only changed when it fills up.
    const CUiControl* count = window.FindChild(BackpackWindow::kCount);
    EXPECT_EQ(count->GetText(), u"10 / 10");
    EXPECT_EQ(count->GetColor(), ItemListView::kFullColour);
    Fill(kBackpack, {items.begin(), items.begin() + 3});
    window.Refill();
    EXPECT_EQ(count->GetText(), u"3 / 10");
    EXPECT_NE(count->GetColor(), ItemListView::kFullColour);
}

TEST_F(BackpackWindowTest, TheStoresChangesOfTheBackpackAndTheMoneyReachTheRowsAndTheLabel) {
    Fill(kBackpack, {{2001, kPlate}});
    Purse(100);
    BackpackWindow& window = Open<BackpackWindow>();
    // The store is changed first and the windows are told after. The notice carries only the
    // item's id and template, so the new count, 4 and later 9, has to come from the store.
    Fill(kBackpack, {{2001, kPlate}, {2002, kShells, 4}});
    AddItemToSectionWindows(0, {2002, kShells});
    EXPECT_EQ(Rows(window, BackpackWindow::kList), (std::vector<std::u16string>{u"Plate ", u"Shells 4"}));
    Fill(kBackpack, {{2001, kPlate}, {2002, kShells, 9}});
    UpdateItemInSectionWindows(0, {2002, kShells});
    EXPECT_EQ(Rows(window, BackpackWindow::kList), (std::vector<std::u16string>{u"Plate ", u"Shells 9"}));
    Fill(kBackpack, {{2002, kShells, 9}});
    RemoveItemFromSectionWindows(0, {2001, kPlate}, 2001);
    EXPECT_EQ(Rows(window, BackpackWindow::kList), std::vector<std::u16string>{u"Shells 9"});

    Purse(2500);
    // Section 3 is told of an item that is not money, so the 2,500 already in the purse stays
    // unseen and the label keeps 100 until the purse's own id and template arrive.
    UpdateItemInSectionWindows(3, {2002, kShells});
    EXPECT_EQ(LabelText(window, BackpackWindow::kMoneyLabel), u"100") << "only money changes the money";
    UpdateItemInSectionWindows(3, {kPurse, kMoney});
    EXPECT_EQ(LabelText(window, BackpackWindow::kMoneyLabel), u"2,500");
}

TEST_F(BackpackWindowTest, ARefillKeepsTheSelectedItemOrTakesTheFirstRow) {
    Fill(kBackpack, {{2001, kPlate}, {2002, kShells, 4}});
    BackpackWindow& window = Open<BackpackWindow>();
    window.Refill();
    KQ_ItemIDPack selected;
    // Table gives a const view; the cast lets the test select a row without pointer messages. The
    // shells are the second row, so a refill that just took the first one would fail here.
    const_cast<ItemTableView&>(window.Table()).SelectItem({2002, kShells});
    window.Refill();
    ASSERT_TRUE(window.Table().GetSelectedItem(selected));
    EXPECT_EQ(selected, (KQ_ItemIDPack{2002, kShells}));
    // Stack 2002 is replaced by 2003 of the same template. The selection is kept by the item's id,
    // so it falls back to row 0, the plate.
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
    // The count decides between a request and a question: 1 piece moves at once, while 7 open the
    // amount window and send nothing yet. A crate is turned away from either source window, with
    // one line in the journal to say so.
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
    BackpackWindow& window = Open<BackpackWindow>();
    AmountStandIn& amount = AddAmount(279);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestTask().DeleteAllTcb();
        GetMessageLog().Clear();
        amount.Hide();
        if (c.sourceWindow == 266) {
            Fill(kBank, {c.item});
        } else {
            Loot(c.item);
        }
        DropOn(window, BackpackWindow::kList, c.sourceWindow, BackpackWindow::kList, 2,
               {c.item.id, c.item.templateId});
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(amount.IsShown(), c.amountShown);
        EXPECT_EQ(GetMessageLog().Entries().size(), c.journalLines);
        EXPECT_EQ(Manager().GetDragObject(), nullptr) << "released whatever the drop did";
    }
}

TEST_F(BackpackWindowTest, WhatLiesInTheWorldIsTakenWhenItTravelsInTheBackpack) {
    struct Case {
        const char* name;
        Held lying;
        bool full;
        std::vector<std::u16string> requests;
        bool amountShown;
        std::size_t journalLines;
        const char16_t* box;
    };
    // The rows cover the ways this can end: sent at once, sent as money, asked about, or refused
    // by a journal line, by a box, or without a word for template 530009. The plates in the first
    // and last rows differ in outcome only because the backpack is full in the last.
    const Case cases[] = {
        {"a plate is picked up at once", {9000, kPlate}, false, {u"RequestPutDownItemTcb"}, false, 0, u""},
        {"a coin goes to the carried money", {9001, kMoney}, false, {u"RequestPickUpItemTcb"}, false, 0, u""},
        {"a stack asks how many", {9002, kShells, 5}, false, {}, true, 0, u""},
        {"a crate travels in the vehicle", {9003, kCrate}, false, {}, false, 1, u""},
        {"an item of an unknown template is left", {9004, 530009}, false, {}, false, 0, u""},
        {"a plate into a full backpack",
         {9005, kPlate},
         true,
         {},
         false,
         0,
         u"これ以上 backpack にアイテムを入れる事は出来ません"},
    };
    std::vector<Held> plates;
    for (std::uint64_t i = 0; i < 10; ++i) plates.push_back({2100 + i, kPlate});
    BackpackWindow& window = Open<BackpackWindow>();
    AmountStandIn& amount = AddAmount(280);
    // Dropped on the list, and handed over as the drop window of the own figure is.
    for (const bool dropped : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (dropped ? ", dropped" : ", handed over"));
            RequestTask().DeleteAllTcb();
            GetMessageLog().Clear();
            Registry().Queue().Clear();
            amount.Hide();
            // The empty backpack is written as well, because the full case that ends the first
            // round is followed by the free ones of the second.
            Fill(kBackpack, c.full ? plates : std::vector<Held>{});
            LayInWorld(c.lying);
            if (dropped) {
                DropOn(window, BackpackWindow::kList, -1, -1, kWorldItemKind,
                       {c.lying.id, c.lying.templateId});
            } else {
                // This way passes by the drag payload: the entry is fetched by id and its item
                // handed to the window directly. Both ways must end alike.
                SpaceItemEntry entry;
                ASSERT_TRUE(Session().SpaceItems().GetSpaceCoordItemEx(c.lying.id, entry));
                window.TakeSpaceItem(entry.item);
            }
            EXPECT_EQ(Requests(), c.requests);
            EXPECT_EQ(amount.IsShown(), c.amountShown);
            if (c.amountShown) {
                EXPECT_EQ(amount.request.destinationPack, (KQ_ItemIDPack{kBackpack, PlaceTemplate(0)}));
                EXPECT_EQ(amount.request.count, 5u);
            }
            EXPECT_EQ(GetMessageLog().Entries().size(), c.journalLines);
            EXPECT_EQ(ShownBox(), c.box);
            EXPECT_EQ(Manager().GetDragObject(), nullptr);
        }
    }
}

TEST_F(BackpackWindowTest, ADoubleClickOnARowUsesTheRowsItemAsFirstAid) {
    Fill(kBackpack, {{2001, kPlate}, {2002, kShells, 4}});
    BackpackWindow& window = Open<BackpackWindow>();
    const UiRect list = window.FindChild(BackpackWindow::kList)->GetScreenRect();
    const UiRect count = window.FindChild(BackpackWindow::kCount)->GetScreenRect();
    // Rows 20 pixels high: the plate, then the shells.
    const auto onRow = [&](int row) { return static_cast<int16_t>(list.y + 10 + 20 * row); };
    FirstAidRecorder hud;
    {
        // While this port is installed, the recorder takes the first-aid calls. It goes at the end
        // of the block, and the double click after it reaches the client's own HUD.
        ScopedPort<HudPort> installed(&hud);
        struct Case {
            const char* name;
            int16_t x, y;
            std::vector<KQ_ItemIDPack> used;
        };
        const Case cases[] = {
            {"below the rows",
             static_cast<int16_t>(list.x + 20),
             static_cast<int16_t>(list.y + list.height - 10),
             {}},
            {"on the count label", static_cast<int16_t>(count.x + 5), static_cast<int16_t>(count.y + 5), {}},
            {"on the second row", static_cast<int16_t>(list.x + 20), onRow(1), {{2002, kShells}}},
            {"on the first row", static_cast<int16_t>(list.x + 20), onRow(0), {{2001, kPlate}}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            hud.used.clear();
            DoubleClickAt(c.x, c.y);
            EXPECT_EQ(hud.used, c.used);
        }
        // A double click on a row while the count label, pressed last, holds the focus.
        hud.used.clear();
        PointAndClickAt(static_cast<int16_t>(count.x + 5), static_cast<int16_t>(count.y + 5));
        PointAt(static_cast<int16_t>(list.x + 20), onRow(0));
        // The bare double-click message is sent without a press on the row, so the focus stays
        // with the count label.
        Send(platform::WM_LBUTTONDBLCLK, static_cast<int16_t>(list.x + 20), onRow(0));
        EXPECT_TRUE(hud.used.empty()) << "the list has not the focus";
    }
    // Through the client's own HUD: no machine is worn, so the first aid refuses the item with its line.
    GetMessageLog().Clear();
    DoubleClickAt(static_cast<int16_t>(list.x + 20), onRow(0));
    ASSERT_EQ(GetMessageLog().Entries().size(), 1u);
    EXPECT_EQ(GetMessageLog().Entries().back().text, u"このアイテムを使用することは出来ません");
}

TEST_F(BackpackWindowTest, ARowIsDraggedFromUnderThePointerOnly) {
    Fill(kBackpack, {{2001, kPlate}, {2002, kShells, 4}});
    BackpackWindow& window = Open<BackpackWindow>();
    const UiRect list = window.FindChild(BackpackWindow::kList)->GetScreenRect();
    const auto x = static_cast<int16_t>(list.x + 20);
    // The second row, the shells, pressed and selected.
    PointAndClickAt(x, static_cast<int16_t>(list.y + 30));
    // The press selected the shells, but the pointer is now below the rows. The drag must go by
    // the pointer and not by the selection, so no drag object may appear.
    PointAt(x, static_cast<int16_t>(list.y + list.height - 10));
    window.OnNotify(BackpackWindow::kList, ui_notify::kDragBegun, 0);
    EXPECT_EQ(Manager().GetDragObject(), nullptr) << "below the rows";
    PointAt(x, static_cast<int16_t>(list.y + 30));
    window.OnNotify(BackpackWindow::kList, ui_notify::kDragBegun, 0);
    // The dynamic_cast gives null for a missing drag object as well as for one of another kind,
    // and the ASSERT then stops the test before the payload is read.
    const auto* payload = dynamic_cast<const ItemDragPayload*>(Manager().GetDragObject());
    ASSERT_NE(payload, nullptr);
    EXPECT_EQ(payload->sourceWindowId, BackpackWindow::kId);
    EXPECT_EQ(payload->sourceElementId, std::int32_t(BackpackWindow::kList));
    EXPECT_EQ(payload->item, (KQ_ItemIDPack{2002, kShells}));
}

TEST_F(BackpackWindowTest, NoDragStartsWhileAnAmountWindowIsOpen) {
    Purse(500);
    BackpackWindow& window = Open<BackpackWindow>();
    // Each window is opened alone and hidden again before the next, so every id must block the
    // drag by itself. The last attempt, with all four hidden, shows that nothing else held the
    // money back.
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
    // The drag begins on the money label, but the payload names the money picture as its source
    // element.
    EXPECT_EQ(payload->sourceElementId, std::int32_t(BackpackWindow::kMoneyPicture));
    EXPECT_EQ(payload->item, (KQ_ItemIDPack{kPurse, PlaceTemplate(3)}));
}

}  // namespace

namespace {

// The backpack of the sample set, as the game loads its UI.
class SampleBackpackTest : public itemwindowtest::ItemTableWindowTest {};

// The fixture derives from the plain table fixture, so the backpack's layout comes from
// LoadSampleUi and not from the built nodes. Three items of three templates must give three rows,
// counted against the limit of 10.
TEST_F(SampleBackpackTest, TheSampleLayoutShowsTheRowsAndTheCount) {
    LoadSampleUi();
    Fill(
        itemwindowtest::kBackpack,
        {{2001, itemwindowtest::kPlate}, {2002, itemwindowtest::kShells, 4}, {2003, itemwindowtest::kCrate}});
    BackpackWindow& window = Open<BackpackWindow>();
    EXPECT_EQ(Rows(window, BackpackWindow::kList).size(), 3u);
    EXPECT_EQ(LabelText(window, BackpackWindow::kCount), u"3 / 10");
}

}  // namespace
