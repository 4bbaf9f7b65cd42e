/*
 * Exercises the window that lists the cargo of the worn vehicle: its rows, what may be dropped on
 * it, and what a double click or a drag does with a row. A drop is judged by the window it came
 * from and by whether the item travels in a vehicle; the result is a request, the amount window
 * 280, a journal line, a box or nothing. Most tests therefore put a vehicle on first. The pointer
 * tests work out screen positions from the list's rectangle, so they depend on the layout built in
 * the constructor.
 */
#include "client/itemwindows/ContainerWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "tests/support/ScopedPort.h"

namespace {

using namespace itemwindowtest;
using gamewindowtest::AddNode;
using gamewindowtest::Layout;

// The container built from a layout of its list and count label.
class ContainerWindowTest : public ItemTableWindowTest {
  protected:
    ContainerWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        // The reference stays valid while further layouts are added, because the vector holds
        // pointers and growing it does not move the layouts themselves. The nodes must be in place
        // before LoadLayouts receives the vector.
        auto& layout = *layouts.emplace_back(Layout(ContainerWindow::kId, 320, 260));
        AddNode<CUiListBoxNode>(layout, ContainerWindow::kList, 10, 30, 300, 200);
        AddNode<CUiLabelNode>(layout, ContainerWindow::kCount, 10, 236, 100, 16);
        AddBoxLayouts(layouts);
        LoadLayouts(layouts);
    }
};

TEST_F(ContainerWindowTest, TheRowsAreTheWornVehiclesCargoLessWhatTheHandInOffers) {
    ContainerWindow& window = Open<ContainerWindow>();
    EXPECT_TRUE(Rows(window, ContainerWindow::kList).empty()) << "no vehicle worn";
    WearVehicle({{2001, kCrate}, {2002, kOre, 12}});
    HandInStandIn& handIn = AddHandIn();
    // Five of the twelve ore are offered, but the hand-in window is not shown yet, so the refresh
    // below still lists 12. Once it is shown, the refill gives 12 - 5 = 7.
    handIn.items = {{{2002, kOre}, 5}};
    window.Refresh();
    EXPECT_EQ(Rows(window, ContainerWindow::kList), (std::vector<std::u16string>{u"Crate ", u"Ore 12"}));
    EXPECT_EQ(LabelText(window, ContainerWindow::kCount), u"2 / 0") << "the machine's cargo capacity";
    handIn.Show();
    window.Refill();
    EXPECT_EQ(Rows(window, ContainerWindow::kList), (std::vector<std::u16string>{u"Crate ", u"Ore 7"}));
}

TEST_F(ContainerWindowTest, DropsTakeOnlyWhatTravelsInTheVehicle) {
    struct Case {
        const char* name;
        std::int32_t sourceWindow;
        std::uint32_t sourceElement;
        Held item;
        std::vector<std::u16string> requests;
        bool amountShown;
        std::size_t journalLines;
    };
    // The same stack of 4 ore comes from four sources: window 287 asks for an amount, 212 moves it
    // whole, and 222 and 242 are ignored. Of the items that cannot travel in the vehicle, the
    // backpack items leave a journal line and the machine leaves none.
    const Case cases[] = {
        {"a backpack item from the loot window is refused", 287, 200, {2101, kPlate}, {}, false, 1},
        {"a machine from the loot window is ignored", 287, 200, {2102, kMachine}, {}, false, 0},
        {"a stack from the loot window asks how many", 287, 200, {2103, kOre, 4}, {}, true, 0},
        {"a backpack item from the bank is refused", 266, 202, {2104, kShells, 3}, {}, false, 1},
        {"a stack from a development window moves whole",
         212,
         200,
         {2105, kOre, 4},
         {u"RequestMoveItemTcb"},
         false,
         0},
        {"an item of development window 222 is ignored", 222, 200, {2106, kOre, 4}, {}, false, 0},
        {"an item of the backpack is ignored", 242, 202, {2107, kOre, 4}, {}, false, 0},
    };
    // The cargo holds ore already, so that a stack of it has room (the machine's capacity is 0).
    WearVehicle({{2000, kOre, 1}});
    ContainerWindow& window = Open<ContainerWindow>();
    AmountStandIn& amount = AddAmount(280);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Requests, journal lines and the amount window are cleared for each case, as the checks
        // below count what this one drop produced.
        RequestTask().DeleteAllTcb();
        GetMessageLog().Clear();
        amount.Hide();
        // The item is placed in the bank and in the loot alike, so a drop finds it whichever of
        // the two its source window stands for.
        Fill(kBank, {c.item});
        Loot(c.item);
        DropOn(window, ContainerWindow::kList, c.sourceWindow, static_cast<std::int32_t>(c.sourceElement), 2,
               {c.item.id, c.item.templateId});
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(amount.IsShown(), c.amountShown);
        EXPECT_EQ(GetMessageLog().Entries().size(), c.journalLines);
        EXPECT_EQ(Manager().GetDragObject(), nullptr);
    }
}

TEST_F(ContainerWindowTest, WhatLiesInTheWorldIsTakenOnlyWhenItTravelsInTheVehicle) {
    struct Case {
        const char* name;
        Held lying;
        std::vector<std::u16string> requests;
        bool amountShown;
        std::size_t journalLines;
        const char16_t* box;
    };
    // A single ore is added to the entry the cargo already has, so the capacity of 0 does not stop
    // it. A crate would need an entry of its own and meets the full box.
    const Case cases[] = {
        {"an ore joins the ore held", {9000, kOre}, {u"RequestPutDownItemTcb"}, false, 0, u""},
        {"a stack asks how many", {9001, kOre, 4}, {}, true, 0, u""},
        {"a plate travels in the backpack", {9002, kPlate}, {}, false, 1, u""},
        {"a container is no plain item", {9003, kBox}, {}, false, 0, u""},
        {"a crate finds no free entry (the machine's capacity is 0)",
         {9004, kCrate},
         {},
         false,
         0,
         u"これ以上 container にアイテムを入れる事は出来ません"},
    };
    ContainerWindow& window = Open<ContainerWindow>();
    AmountStandIn& amount = AddAmount(280);
    for (const Case& c : cases) LayInWorld(c.lying);
    // The source window and element are both -1, because an item lying in the world comes from no
    // window; the kind alone marks the drop.
    DropOn(window, ContainerWindow::kList, -1, -1, kWorldItemKind, {9000, kOre});
    EXPECT_TRUE(Requests().empty()) << "no vehicle worn: nothing is taken";
    WearVehicle({{2000, kOre, 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RequestTask().DeleteAllTcb();
        GetMessageLog().Clear();
        Registry().Queue().Clear();
        amount.Hide();
        DropOn(window, ContainerWindow::kList, -1, -1, kWorldItemKind, {c.lying.id, c.lying.templateId});
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(amount.IsShown(), c.amountShown);
        // The amount window must learn where the stack is going, here the cargo box and section 1,
        // because the request is sent only after an amount has been chosen.
        if (c.amountShown) {
            EXPECT_EQ(amount.request.destinationPack, (KQ_ItemIDPack{kCargo, kBox}));
            EXPECT_EQ(amount.request.section, 1);
        }
        EXPECT_EQ(GetMessageLog().Entries().size(), c.journalLines);
        EXPECT_EQ(ShownBox(), c.box);
        EXPECT_EQ(Manager().GetDragObject(), nullptr);
    }
}

TEST_F(ContainerWindowTest, ADoubleClickOnARowUsesTheRowsItemAsFirstAid) {
    WearVehicle({{2001, kCrate}, {2002, kOre, 3}});
    ContainerWindow& window = Open<ContainerWindow>();
    const UiRect list = window.FindChild(ContainerWindow::kList)->GetScreenRect();
    const auto x = static_cast<int16_t>(list.x + 20);
    {
        FirstAidRecorder hud;
        // The recorder takes the place of the HUD only within these braces. After the block the
        // client's own HUD answers, and the last double click depends on that.
        ScopedPort<HudPort> installed(&hud);
        // Two rows do not fill the list of height 200, so a point 10 above its lower edge hits no
        // row. Offsets of 10 and 30 from the top hit the first and the second row.
        DoubleClickAt(x, static_cast<int16_t>(list.y + list.height - 10));
        EXPECT_TRUE(hud.used.empty()) << "below the rows";
        DoubleClickAt(x, static_cast<int16_t>(list.y + 30));
        EXPECT_EQ(hud.used, (std::vector<KQ_ItemIDPack>{{2002, kOre}})) << "the second row, the ore";
    }
    // Whatever the earlier clicks wrote is removed, so the single entry expected below belongs to
    // the crate.
    GetMessageLog().Clear();
    DoubleClickAt(x, static_cast<int16_t>(list.y + 10));
    ASSERT_EQ(GetMessageLog().Entries().size(), 1u);
    EXPECT_EQ(GetMessageLog().Entries().back().text, u"このアイテムを使用することは出来ません")
        << "through the client's HUD: a crate is no first-aid item";
}

TEST_F(ContainerWindowTest, NoDragStartsWhileTheWeaponListOrAnAmountWindowIsShown) {
    WearVehicle({{2001, kCrate}});
    ContainerWindow& window = Open<ContainerWindow>();
    // The pointer on the selected row, where a drag starts.
    const UiRect list = window.FindChild(ContainerWindow::kList)->GetScreenRect();
    const auto x = static_cast<int16_t>(list.x + 20), onRow = static_cast<int16_t>(list.y + 10);
    PointAndClickAt(x, onRow);
    // Each window is hidden again at the end of its turn. One left open would go on blocking, and
    // the drag at the end could not start.
    for (std::int32_t id : {258, 280}) {
        GameWindow& open = AddAmount(id);
        open.Show();
        window.OnNotify(ContainerWindow::kList, ui_notify::kDragBegun, 0);
        EXPECT_EQ(Manager().GetDragObject(), nullptr) << id;
        open.Hide();
    }
    // The row is still selected, but the pointer is no longer on it: a drag needs the pointer on a
    // row, not just a selection.
    PointAt(x, static_cast<int16_t>(list.y + list.height - 10));
    window.OnNotify(ContainerWindow::kList, ui_notify::kDragBegun, 0);
    EXPECT_EQ(Manager().GetDragObject(), nullptr) << "below the rows the selected row stays";
    PointAt(x, onRow);
    window.OnNotify(ContainerWindow::kList, ui_notify::kDragBegun, 0);
    // The cast yields null when there is no drag object as well as when it has another type, so
    // one assertion covers both.
    const auto* payload = dynamic_cast<const ItemDragPayload*>(Manager().GetDragObject());
    ASSERT_NE(payload, nullptr) << "nothing shown: the row goes";
    EXPECT_EQ(payload->sourceWindowId, ContainerWindow::kId);
    EXPECT_EQ(payload->sourceElementId, std::int32_t(ContainerWindow::kList));
    EXPECT_EQ(payload->item, (KQ_ItemIDPack{2001, kCrate}));
}

}  // namespace
