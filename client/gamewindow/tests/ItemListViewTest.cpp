/*
 * Tests the two item list views, ItemTableView over a CUiListView and ItemRowListView over a
 * CUiListBox, and the text of an item's count cell. The fixture registers small template kinds and
 * a count label; a typical test then owns items, adds a widget, attaches a view to it and only
 * afterwards adds items through the view. Results are mostly read back from the widget, so sorting
 * and selection are checked where they show. The two views follow different rules for the category
 * orders and for the selection after a removal.
 */
#include "client/gamewindow/ItemListView.h"
#include "client/gamewindow/ItemTextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/WindowTips.h"
#include "client/gamewindow/tests/ItemFixture.h"
#include "client/masterdata/records/WeaponTemplate.h"
#include "client/ui/UiManager.h"
#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/ui/widgets/UiListView.h"

namespace {

constexpr std::uint32_t kList = 40, kLabel = 41;
constexpr std::uint32_t kOre = 530000, kFuel = 520000, kWheat = 210000, kFish = 220000, kBlade = 280000;
constexpr std::uint32_t kLabelColour = 0xFF123456;

// The template ids above point at row 0 of their kinds, so kOre + 2 is Charlie ore and kFish + 1
// is Tuna.
class ItemListViewTest : public gamewindowtest::ItemWindowTest {
  protected:
    ItemListViewTest() {
        LoadKind(53, gamewindowtest::KindRows({u"Alpha ore", u"Bravo ore", u"Charlie ore", u"Delta ore"}));
        LoadKind(52, gamewindowtest::KindRows({u"Echo fuel"}));
        LoadKind(21, gamewindowtest::KindRows<FarmProductTemplate>({u"Wheat"}));
        LoadKind(22, gamewindowtest::KindRows<MarineProductTemplate>({u"Mackerel", u"Tuna"}));
        LoadKind(28, gamewindowtest::KindRows<WeaponTemplate>({u"Blade"}));
        label = Add<CUiLabel>(kLabel);
        // Set before a view is attached: under the capacity the label has to show this colour and
        // not a default one.
        label->SetColor(kLabelColour);
    }
    CUiListView* AddTable() {
        auto made = std::make_unique<CUiListView>(2);
        // The width of 300 is the starting point of the name column test. There is no sprite set,
        // hence no border to take off.
        made->Create(window, 1, kList, kUiNoSpriteSet, u"", 0, 40, 300, 200);
        // The window takes over the widget, so the pointer handed back is for access only.
        return static_cast<CUiListView*>(window->AddChild(std::move(made)));
    }
    CUiListBox* AddBox() { return Add<CUiListBox>(kList, 0, 40, 300, 200); }
    // Owns one item of each template, item id 100 + template index.
    void OwnAll(std::initializer_list<std::uint32_t> templates, std::vector<Owned> others = {}) {
        // Appends to the caller's extra items and passes everything on in one go, because Own
        // writes the complete backpack.
        for (std::uint32_t t : templates) others.push_back({Item(t)._itemID, t});
        Own(others);
    }
    static KQ_ItemIDPack Item(std::uint32_t templateId) {
        // Kinds lie 10 ids apart and the row is added on top: kOre + 2 gives 100 + 2 + 530 = 632,
        // kFish + 1 gives 321. Ids stay distinct while a kind has at most 10 rows, and for the
        // kinds used here they stay below the backpack's own id 1000.
        return {100 + templateId % 10000 + (templateId / 10000) * 10, templateId};
    }
    static std::vector<std::u16string> Texts(const CUiListBox& list) {
        std::vector<std::u16string> texts;
        for (std::int32_t i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetItem(i)->text);
        return texts;
    }
    static std::vector<std::u16string> Names(const CUiListView& table) {
        std::vector<std::u16string> names;
        for (std::int32_t i = 0; i < table.GetCount(); ++i)
            names.push_back(*table.GetRowCells(i)->GetText(0));
        return names;
    }

    CUiLabel* label = nullptr;
};

TEST_F(ItemListViewTest, TheCountLabelTurnsRedAtTheCapacity) {
    CUiListView* table = AddTable();
    ItemTableView view;
    view.Attach(table, label, 20, 1);
    // Runs past the capacity: 19 keeps the label's own colour, 20 already counts as full, and 21
    // to 25 stay red.
    for (std::int32_t count = 0; count <= 25; ++count) {
        view.UpdateCountLabel(count);
        EXPECT_EQ(label->GetColor(), count < 20 ? kLabelColour : ItemListView::kFullColour) << count;
    }
    view.UpdateCountLabel(19);
    EXPECT_EQ(label->GetText(), u"19 / 20");
    view.UpdateCountLabel(20);
    EXPECT_EQ(label->GetText(), u"20 / 20");
    view.ShowCountLabel(false);
    EXPECT_FALSE(label->IsVisible());
}

TEST_F(ItemListViewTest, ATableListsOwnedItemsByTheirTemplateSortedAndSelectsTheNewOne) {
    // Item 999 is owned, but row 9999 of kind 53 is not loaded.
    OwnAll({kOre + 2, kOre, kOre + 1}, {{999, 539999}});
    CUiListView* table = AddTable();
    ItemTableView view;
    view.Attach(table, label, 10, 1);
    // Added as Charlie, Alpha, Bravo, so the order read back comes from the view's sorting and not
    // from insertion.
    for (std::uint32_t t : {kOre + 2, kOre, kOre + 1}) view.AddItem(Item(t));
    view.AddItem({999, 539999});
    EXPECT_EQ(Names(*table), (std::vector<std::u16string>{u"Alpha ore", u"Bravo ore", u"Charlie ore"}))
        << "an item whose template is unknown is not listed";
    EXPECT_EQ(table->GetCurSel(), 1) << "the last added item, Bravo";
    EXPECT_EQ(label->GetText(), u"3 / 10");
    KQ_ItemIDPack selected;
    ASSERT_TRUE(view.GetSelectedItem(selected));
    EXPECT_EQ(selected, Item(kOre + 1));
    EXPECT_EQ(*table->GetRowCells(0)->GetText(1), u"") << "single pieces show no amount";

    // The selection stood on row 1, so a result of 0 shows that it moved.
    view.SelectItem({12345, kOre});
    EXPECT_EQ(view.GetSelectedIndex(), 0) << "an unlisted item selects row 0";
}

TEST_F(ItemListViewTest, RemovingTableRowsSelectsTheNeighbourAndTheOnlyRowLeavesNothing) {
    OwnAll({kOre, kOre + 1, kOre + 2});
    CUiListView* table = AddTable();
    ItemTableView view;
    view.Attach(table, label, 10, 1);
    for (std::uint32_t t : {kOre, kOre + 1, kOre + 2}) view.AddItem(Item(t));
    // Charlie is row 2 of 3. Once it is gone there is no row 2, and the selection falls back to
    // row 1, Bravo.
    view.SelectItem(Item(kOre + 2));
    view.RemoveItem(Item(kOre + 2));
    EXPECT_EQ(table->GetCurSel(), 1) << "the new last row";
    KQ_ItemIDPack selected;
    ASSERT_TRUE(view.GetSelectedItem(selected));
    EXPECT_EQ(selected, Item(kOre + 1));

    // Alpha is row 0; here the index can stay, because Bravo moves up into it.
    view.SelectItem(Item(kOre));
    view.RemoveItem(Item(kOre));
    ASSERT_TRUE(view.GetSelectedItem(selected));
    EXPECT_EQ(selected, Item(kOre + 1)) << "the row that took its place";
    EXPECT_EQ(label->GetText(), u"1 / 10");

    view.RemoveItem(Item(kOre + 1));
    EXPECT_EQ(view.GetCount(), 0);
    EXPECT_FALSE(view.GetSelectedItem(selected)) << "nothing selected after the only row";
    // A second removal finds no row and must not take the count below 0.
    view.RemoveItem(Item(kOre + 1));
    EXPECT_EQ(label->GetText(), u"0 / 10");
}

// Wheat (kind 21) and the fish (kind 22) share the products' group 20, ore and fuel the materials' group 50;
// the blade (kind 28) stands alone between them.
TEST_F(ItemListViewTest, TableOrdersSortByNameAndByKindGroup) {
    const std::initializer_list<std::uint32_t> items = {kOre,   kFish + 1, kOre + 3, kBlade,
                                                        kWheat, kFuel,     kFish};
    OwnAll(items);
    CUiListView* table = AddTable();
    ItemTableView view;
    view.Attach(table, nullptr, 10, 1);
    for (std::uint32_t t : items) view.AddItem(Item(t));
    // Order 1 is order 0 reversed, and order 3 is order 2 reversed. Order 2 puts the products
    // first, then the blade, then the materials, with the names ascending inside each group.
    struct Case {
        std::int32_t order;
        std::vector<std::u16string> names;
    } cases[] = {
        {0, {u"Alpha ore", u"Blade", u"Delta ore", u"Echo fuel", u"Mackerel", u"Tuna", u"Wheat"}},
        {1, {u"Wheat", u"Tuna", u"Mackerel", u"Echo fuel", u"Delta ore", u"Blade", u"Alpha ore"}},
        {2, {u"Mackerel", u"Tuna", u"Wheat", u"Blade", u"Alpha ore", u"Delta ore", u"Echo fuel"}},
        {3, {u"Echo fuel", u"Delta ore", u"Alpha ore", u"Blade", u"Wheat", u"Tuna", u"Mackerel"}},
    };
    // Each case sorts what the one before it left, so the result may not depend on the insertion
    // order.
    for (const Case& c : cases) {
        table->SetSortIndex(c.order);
        view.Sort();
        EXPECT_EQ(Names(*table), c.names) << c.order;
    }
}

TEST_F(ItemListViewTest, RowViewsKeepOwnedItemsAndTheirCategoryOrders) {
    OwnAll({kOre, kOre + 1, kWheat, kOre + 2, kFish, kBlade});
    CUiListBox* box = AddBox();
    ItemRowListView view;
    view.AttachByCategory(box, label, 20, 1);
    for (std::uint32_t t : {kOre, kOre + 1, kWheat, kOre + 2, kFish, kBlade}) view.AddItem(Item(t));
    // Template kOre + 3 is loaded, so it is the missing item record that keeps this one out.
    view.AddItem({55555, kOre + 3});
    EXPECT_EQ(box->GetCount(), 6) << "an item that is not owned has no coloured name and no row";
    // Unlike the table, orders 2 and 3 both keep the texts descending inside a group and only turn
    // the groups round: the ores read Charlie, Bravo, Alpha in both.
    struct Case {
        std::int32_t order;
        std::vector<std::u16string> texts;
    } cases[] = {
        {0, {u"Alpha ore", u"Blade", u"Bravo ore", u"Charlie ore", u"Mackerel", u"Wheat"}},
        {1, {u"Wheat", u"Mackerel", u"Charlie ore", u"Bravo ore", u"Blade", u"Alpha ore"}},
        {2, {u"Wheat", u"Mackerel", u"Blade", u"Charlie ore", u"Bravo ore", u"Alpha ore"}},
        {3, {u"Charlie ore", u"Bravo ore", u"Alpha ore", u"Blade", u"Wheat", u"Mackerel"}},
    };
    for (const Case& c : cases) {
        box->SetSortIndex(c.order);
        view.Sort();
        EXPECT_EQ(Texts(*box), c.texts)
            << "order " << c.order << ": one kind group stands in descending text";
    }

    // The loop ended in order 3, while the row numbers below count on the ascending list Alpha,
    // Blade, Bravo, Charlie, Mackerel, Wheat.
    box->SetSortIndex(0);
    view.Sort();
    view.SelectItem(Item(kOre));
    view.RemoveItem(Item(kOre));
    EXPECT_EQ(box->GetCurSel(), 0) << "removing the first row selects the new first";
    KQ_ItemIDPack selected;
    ASSERT_TRUE(view.GetSelectedItem(selected));
    EXPECT_EQ(selected, Item(kBlade));
    // The list is now Blade, Bravo, Charlie, Mackerel, Wheat, with Blade on row 0 selected.
    // Removing Charlie, row 2, still moves the selection to row 1 although another row was
    // selected.
    view.RemoveItem(Item(kOre + 2));
    EXPECT_EQ(box->GetCurSel(), 1) << "the row before the removed one";
    view.SelectItem({777, kOre});
    EXPECT_EQ(box->GetCurSel(), 0);
    EXPECT_EQ(label->GetText(), u"4 / 20");
    view.Clear();
    EXPECT_EQ(box->GetCount(), 0);
    EXPECT_FALSE(view.GetSelectedItem(selected));
}

TEST_F(ItemListViewTest, BindingATableEmptiesItAndTheNameColumnTakesTheRoomLeft) {
    OwnAll({kOre, kOre + 1});
    CUiListView* table = AddTable();
    ItemTableView view;
    view.Attach(table, nullptr, 10, 1);
    for (std::uint32_t t : {kOre, kOre + 1}) view.AddItem(Item(t));
    view.Attach(table, nullptr, 10, 1);
    EXPECT_EQ(table->GetCount(), 0) << "a table is emptied when bound";
    // Column 1 takes 60 of the 300 and 5 more are held back, which leaves 235 for column 0.
    table->SetColumnWidth(1, 60);
    view.FitNameColumn();
    EXPECT_EQ(table->GetColumns().GetColumnAt(0)->width, 300 - 5 - 60)
        << "a list without a face has no border";

    CUiListBox* box = AddBox();
    box->AddItem(u"kept", 0);
    ItemRowListView rows;
    // The last argument is the tooltip source that TooltipSource hands back.
    rows.AttachByCategory(box, nullptr, 10, 3);
    EXPECT_EQ(box->GetCount(), 1) << "a list box keeps its items";
    EXPECT_EQ(rows.TooltipSource(), 3);
    EXPECT_EQ(rows.GetListId(), std::int32_t(kList));
}

TEST_F(ItemListViewTest, OnlyTheSelectedRowOfTheBoundListOpensTheTooltip) {
    OwnAll({kOre, kOre + 1});
    CUiListBox* box = AddBox();
    ItemRowListView view;
    view.AttachByCategory(box, nullptr, 20, 1);
    for (std::uint32_t t : {kOre, kOre + 1}) view.AddItem(Item(t));
    // Bravo is row 1, so a notification for row 1 of this list is the one that may open the
    // tooltip.
    view.SelectItem(Item(kOre + 1));
    CUiManager& manager = Manager();
    struct Case {
        const char* what;
        std::uint32_t sender;
        std::int32_t row;
    } ignored[] = {
        {"a row that is not selected", kList, 0}, {"another list", kList + 1, 1}, {"row -1", kList, -1}};
    // These run while toolTip is still null, so a tip opened by one of them would show at once.
    for (const Case& c : ignored) {
        view.OnListNotify(c.sender, c.row);
        EXPECT_EQ(manager.toolTip, nullptr) << c.what;
    }
    view.OnListNotify(kList, 1);
    ItemTip& tip = Registry().GetItemTip();
    EXPECT_EQ(manager.toolTip, &tip);
    EXPECT_EQ(tip.item, Item(kOre + 1));
    EXPECT_EQ(tip.source, ItemTip::kInventory);
    // Cleared so that the tip opened above cannot be mistaken for one opened by the unbound view.
    manager.toolTip = nullptr;

    ItemRowListView unbound;
    unbound.OnListNotify(kList, 1);
    EXPECT_EQ(manager.toolTip, nullptr);
    EXPECT_EQ(unbound.GetListId(), -1);
    EXPECT_EQ(unbound.GetSelectedIndex(), -1);
    EXPECT_EQ(unbound.GetRowAtCursorOrNone(), -1);
    EXPECT_EQ(unbound.TooltipSource(), ItemListView::kNoSource);
}

}  // namespace

namespace {

class ItemCountCellTest : public gamewindowtest::ItemWindowTest {};

TEST_F(ItemCountCellTest, AnOwnedStackShowsItsCountAndAnUnknownItemNothing) {
    auto rows = gamewindowtest::KindRows({u"Shells", u"Plate"});
    // Row 0 is the countable one; item 702 is a single piece of the other.
    rows[0].countable = true;
    LoadKind(54, rows);
    Own({{701, 540000, 12}, {702, 540001, 1}});
    std::u16string cell = u"stale";
    FormatItemCountCell(cell, {701, 540000});
    EXPECT_EQ(cell, u"12");
    FormatItemCountCell(cell, {702, 540001});
    EXPECT_EQ(cell, u"") << "a single piece";
    // Refilled because the previous case left the cell empty, and only a filled cell can show that
    // an unowned item clears it.
    cell = u"stale";
    FormatItemCountCell(cell, {999, 540000});
    EXPECT_EQ(cell, u"") << "not in the player data";
}

}  // namespace
