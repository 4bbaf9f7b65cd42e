/*
 * Builds the children of game windows from sample layouts and checks which controls appear, in
 * what order and with what sizes. The fixture's constructor composes the layouts and loads them
 * before a test body runs; a test then calls Built with a window id and inspects the window it
 * gets back. Some ids build nothing, some take over their whole layout, and others have a set-up
 * of their own that picks nodes and gives a list its columns.
 */
#include "client/gamewindow/WindowLayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/ui/widgets/UiListView.h"

namespace {

using gamewindowtest::AddNode;
using gamewindowtest::Layout;

constexpr int16_t kListWidth = 400;

class WindowLayoutTest : public gamewindowtest::GameWindowTest {
  protected:
    WindowLayoutTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        // These four get the same single button, so an id that ends up without children (309, 150,
        // 200) does so in spite of having a layout with a node in it, while 247 does build the
        // button.
        for (uint32_t id : {150u, 200u, 309u, 247u}) {
            layouts.push_back(Layout(id, 300, 200));
            AddNode<CUiButtonNode>(*layouts.back(), 201, 10, 10, 40, 20);
        }
        auto& menu = *layouts.emplace_back(Layout(249, 800, 40));
        for (uint32_t id : {201u, 202u, 203u})
            AddNode<CUiButtonNode>(menu, id, int16_t(id - 200) * 50, 0, 40, 20);

        // The nodes are added in another order than the window is expected to build them, and 299
        // is one it should pass over. A build that merely copied the layout would give 100, 203,
        // 201, 200, 202, 299 and fail.
        auto& backpack = *layouts.emplace_back(Layout(242, 420, 300));
        AddNode<CUiLabelNode>(backpack, 100, 0, 0, 100, 16);
        for (uint32_t id : {203u, 201u, 200u}) AddNode<CUiButtonNode>(backpack, id, 0, 260, 40, 20);
        AddNode<CUiListViewNode>(backpack, 202, 10, 20, kListWidth, 200);
        AddNode<CUiButtonNode>(backpack, 299, 0, 0, 10, 10);

        auto& shop = *layouts.emplace_back(Layout(269, 420, 300));
        auto& list = AddNode<CUiListViewNode>(shop, 202, 10, 20, kListWidth, 200);
        list.itemHeight = 18;
        AddNode<CUiLabelNode>(shop, 100, 0, 0, 100, 16);

        // No list node 202 is put in here on purpose: this is the layout for the missing-node
        // test.
        auto& container = *layouts.emplace_back(Layout(243, 300, 200));
        AddNode<CUiButtonNode>(container, 201, 0, 0, 40, 20);
        LoadLayouts(layouts);
    }
    // The expected flag is compared with what BuildWindowLayout returns. A mismatch is reported
    // but does not stop the test, and the window is returned either way.
    CUiWindow& Built(int32_t id, bool expected = true) {
        windows_.push_back(std::make_unique<GameWindow>(id));
        EXPECT_EQ(BuildWindowLayout(*windows_.back(), id), expected) << id;
        return *windows_.back();
    }
    // Owns the windows until the test ends. References from Built stay valid when the vector
    // grows, because only the pointers move.
    std::vector<std::unique_ptr<GameWindow>> windows_;
};

TEST_F(WindowLayoutTest, IdsWithoutACaseBuildNothingAndTheCoordinateListBuildsItself) {
    struct Case {
        int32_t id;
        // For 200 the build answers true and still leaves no children, so the return value and the
        // child list are checked separately.
        bool hasCase;
    } cases[] = {{309, false}, {150, false}, {1000, false}, {201, false}, {200, true}};
    for (const Case& c : cases) EXPECT_TRUE(ChildIds(Built(c.id, c.hasCase)).empty()) << c.id;
}

TEST_F(WindowLayoutTest, TheCommonWayBuildsTheWholeLayoutAndTheMainMenuDisablesTwoButtons) {
    EXPECT_EQ(ChildIds(Built(247)), (std::vector<uint32_t>{201}));
    CUiWindow& menu = Built(249);
    EXPECT_EQ(menu.GetRect().width, 800);
    EXPECT_TRUE(menu.FindChild(201)->IsEnabled());
    EXPECT_FALSE(menu.FindChild(202)->IsEnabled());
    EXPECT_FALSE(menu.FindChild(203)->IsEnabled());
}

TEST_F(WindowLayoutTest, AnOwnSetUpBuildsItsListFirstThenItsNodesInTheirOrder) {
    CUiWindow& backpack = Built(242);
    EXPECT_EQ(ChildIds(backpack), (std::vector<uint32_t>{202, 200, 201, 203, 100}))
        << "node 299 is not built";
    auto* list = dynamic_cast<CUiListView*>(backpack.FindChild(202));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetRect().x, 10);
    EXPECT_EQ(list->GetRect().width, kListWidth);
    EXPECT_NE(list->GetScrollBar(), nullptr);
    ASSERT_EQ(list->GetColumns().GetCount(), 2u);
    EXPECT_EQ(list->GetColumns().GetCellAt(1)->width, 72);
    EXPECT_EQ(list->GetColumns().GetCellAt(1)->alignment, CUiCell::kAlignRight);
    // The first column gets what is left: 400 - 72 - 18 = 310, less the scroll bar's width.
    EXPECT_EQ(list->GetColumns().GetCellAt(0)->width, kListWidth - 72 - kListScrollBarWidth - (16 + 0 + 2));
}

TEST_F(WindowLayoutTest, TheShopsItemNameColumnTakesTheRestOfTheClientWidth) {
    auto* list = dynamic_cast<CUiListView*>(Built(269).FindChild(202));
    ASSERT_NE(list, nullptr);
    const CUiCellArray& header = list->GetHeader();
    ASSERT_EQ(header.GetCount(), 2u);
    EXPECT_EQ(header.GetCellAt(0)->text, u"Item Name");
    // Measured from the client width, not the node's 400, so anything the list takes off its
    // inside also narrows this column; the fixed price column takes 96 of it.
    EXPECT_EQ(header.GetCellAt(0)->width,
              list->GetClientRect().width - 96 - kListScrollBarWidth - (16 + 0 + 2));
    EXPECT_EQ(header.GetCellAt(1)->text, u"Price");
    EXPECT_EQ(header.GetCellAt(1)->width, 96);
    EXPECT_EQ(header.GetCellAt(1)->font, 4) << "titles in font 4";
    EXPECT_EQ(list->GetItemHeight(), 18) << "the node's item height";
}

TEST_F(WindowLayoutTest, AListWhoseNodeIsMissingIsAChildWithoutPlaceOrSize) {
    CUiWindow& container = Built(243);
    // Without its node the list keeps the id 0xFFFFFFFF instead of 202, but still comes first,
    // ahead of button 201.
    EXPECT_EQ(ChildIds(container), (std::vector<uint32_t>{0xFFFFFFFFu, 201}));
    // Taken by position, since looking for id 202 would not find it.
    const CUiControl* list = container.Children().Front();
    ASSERT_NE(dynamic_cast<const CUiListView*>(list), nullptr);
    EXPECT_EQ(list->GetRect().width, 0);
    EXPECT_EQ(list->GetRect().height, 0);
}

}  // namespace
