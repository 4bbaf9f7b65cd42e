/*
 * Takes a list window through its whole course: layout loaded, controls bound, items drawn, rows
 * clicked, tooltip opened. The window hands its list and count label to an item view when it is
 * attached and passes the list's commands on to that view. The fixture must load the item names,
 * the owned items and the layout before a test opens the window. Clicks go in as screen positions,
 * so they also pass through the list's own selection.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemListView.h"
#include "client/gamewindow/WindowTips.h"
#include "client/gamewindow/tests/ItemFixture.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListView.h"
#include "tests/support/Text.h"

namespace {

using testsupport::AddNode;

// A list window in the shape every window has: its id is its layout's, its controls are bound once in the
// attach hook, and it reacts to its controls by id. The container's layout (243) puts the binder's count
// list at node 200 and the count label at 201.
class ListedItemsWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = 243;
    static constexpr std::uint32_t kList = 200, kCount = 201;
    static constexpr std::uint32_t kCapacity = 10;

    ListedItemsWindow() : GameWindow(kId) {}

    // Without a list node in the layout the view stays unattached; the list is the only control
    // checked here.
    void OnAttached() override {
        if (auto* list = Bind<CUiListView>(kList))
            view.Attach(list, Bind<CUiLabel>(kCount), kCapacity, ItemTip::kInventory);
    }
    // Only commands from the list reach the view, with the argument taken as the row. The base
    // class is told of each notification, handled or not.
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override {
        if (code == ui_notify::kCommand && senderId == kList)
            view.OnListNotify(senderId, std::int32_t(argument));
        GameWindow::OnNotify(senderId, code, argument);
    }

    ItemTableView view;
};

class ListWindowTest : public gamewindowtest::ItemWindowTest {
  protected:
    static constexpr std::uint32_t kOre = 530000;

    ListWindowTest() {
        // Two names for kind 53 serve the template ids 530000 and 530001, which the two owned
        // items use.
        LoadKind(53, gamewindowtest::KindRows({u"Alpha ore", u"Bravo ore"}));
        Own({{701, kOre, 3}, {702, kOre + 1, 12}});
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& layout = *layouts.emplace_back(testsupport::Layout(ListedItemsWindow::kId, 320, 240));
        AddNode<CUiListBoxNode>(layout, ListedItemsWindow::kList, 10, 30, 300, 160);
        AddNode<CUiLabelNode>(layout, ListedItemsWindow::kCount, 10, 200, 100, 16);
        LoadLayouts(layouts);
    }
    // The middle of the list's row.
    void ClickRow(const CUiListView& list, std::int32_t row) {
        const UiRect r = list.GetItemRect(row);
        ClickAt(std::int16_t(r.x + r.width / 2), std::int16_t(r.y + r.height / 2));
    }
};

TEST_F(ListWindowTest, TheListShowsTheOwnedItemsAndAClickOnTheSelectedRowOpensItsTooltip) {
    auto& window = Open<ListedItemsWindow>();
    window.view.AddItem({701, kOre});
    window.view.AddItem({702, kOre + 1});
    const auto* list = dynamic_cast<const CUiListView*>(window.FindChild(ListedItemsWindow::kList));
    ASSERT_NE(list, nullptr) << "the binder made the count list at node 200";

    // The count label reads 2 / 10: two items added, out of the capacity given when attaching.
    const std::vector<std::u16string> texts = DrawnTexts();
    for (const char16_t* shown : {u"Alpha ore", u"Bravo ore", u"2 / 10"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), shown), texts.end()) << testsupport::Narrow(shown);

    ClickRow(*list, 0);
    EXPECT_EQ(window.view.GetSelectedIndex(), 0);
    EXPECT_EQ(Manager().toolTip, &Registry().GetItemTip()) << "the selected row's item";
    EXPECT_EQ(Registry().GetItemTip().item, (KQ_ItemIDPack{701, kOre}));
    Manager().toolTip = nullptr;
    // Tells the view of row 1 directly while row 0 is still selected. A real click selects the row
    // first, which is why the click below does open the tooltip.
    window.view.OnListNotify(ListedItemsWindow::kList, 1);
    EXPECT_EQ(Manager().toolTip, nullptr) << "a row that is not selected opens nothing";
    ClickRow(*list, 1);
    EXPECT_EQ(window.view.GetSelectedIndex(), 1);
    EXPECT_EQ(Registry().GetItemTip().item, (KQ_ItemIDPack{702, kOre + 1}));
}

}  // namespace
