/*
 * Follows the window registry through entering, leaving and entering the game again. CreateWindows
 * makes the windows of the table and ResetWindows places them, HideAll keeps them, and CloseAll
 * drops them while the message queue survives. The last test needs no registry windows and checks
 * only the arithmetic of centring.
 */
#include <gtest/gtest.h>

#include <vector>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/GameWindowTable.h"
#include "client/gamewindow/MapViewWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/gamewindow/WindowTips.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/session/SwapItemState.h"

namespace {

using gamewindowtest::Layout;

// The height of the layout for window 249, and therefore the y at which the other windows are
// expected.
constexpr int16_t kMenuHeight = 48;

class GameWindowRegistryTest : public gamewindowtest::GameWindowTest {
  protected:
    GameWindowRegistryTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        layouts.push_back(Layout(249, 800, kMenuHeight));
        layouts.push_back(Layout(247, 300, 200));
        LoadLayouts(layouts);
    }
};

// The trade phase starts at 3 so that the 0 found afterwards can only come from creating and
// resetting.
TEST_F(GameWindowRegistryTest, TheGameEntryMakesTheTableOfWindowsAndPlacesThemBelowTheMainMenu) {
    GetClientSession()->GetSwapItemState()->phase = 3;
    Registry().CreateWindows();
    Registry().ResetWindows();

    std::vector<int32_t> table;
    for (const GameWindowRow& row : GameWindowTable()) table.push_back(row.id);
    // The ids are compared as lists, so the order of creation has to match the table as well.
    EXPECT_EQ(WindowIds(), table);
    ASSERT_EQ(table.size(), 88u);
    EXPECT_EQ(table.front(), 245);
    EXPECT_EQ(table.back(), 278);
    // This hook is how a press outside the windows reaches the picking in the 3D view.
    EXPECT_EQ(Manager().dragHook, &PickWorldAtCursor);
    EXPECT_EQ(GetClientSession()->GetSwapItemState()->phase, 0) << "no trade goes on after the reset";

    for (const int32_t id : table) {
        const GameWindow* window = Registry().GetWindow(id);
        ASSERT_NE(window, nullptr) << id;
        EXPECT_FALSE(window->IsShown()) << id;
        int16_t x = -1, y = -1;
        window->GetPosition(x, y);
        EXPECT_EQ(x, 0) << id;
        EXPECT_EQ(y, id == 249 ? 0 : kMenuHeight) << id;
    }
    for (const int32_t never : {301, 256, 218, 234, 0})
        EXPECT_EQ(Registry().GetWindow(never), nullptr) << never;
    for (const int32_t map : {260, 261, 262, 263, 264}) {
        const MapViewWindow* view = Registry().Find<MapViewWindow>(map);
        ASSERT_NE(view, nullptr) << map;
        EXPECT_EQ(view->GetCurrentId(), -1) << "no map yet: " << map;
    }
}

// The queue is compared by address: the second entry must use the same object, emptied. The
// windows and the tip are new ones, which shows in window 247 being hidden again and the tip's
// text being gone.
TEST_F(GameWindowRegistryTest, ASecondEntryReusesTheClearedQueueAndMakesEveryWindowAnew) {
    Registry().CreateWindows();
    MessageWindowQueue* queue = Registry().ExistingQueue();
    ASSERT_NE(queue, nullptr);
    ItemTip& tip = Registry().GetItemTip();
    tip.SetText(u"before");
    Registry().GetWindow(247)->Show();

    Registry().CloseAll();
    EXPECT_TRUE(WindowIds().empty());
    EXPECT_EQ(Registry().GetWindow(247), nullptr);
    // The tip is fetched again because the reference taken above belongs to the panel from before
    // CloseAll.
    EXPECT_EQ(Registry().GetItemTip().GetText(), u"") << "a new panel after the windows closed";

    Registry().CreateWindows();
    EXPECT_EQ(Registry().ExistingQueue(), queue);
    EXPECT_EQ(queue->Count(), 0u);
    EXPECT_EQ(WindowIds().size(), 88u);
    EXPECT_FALSE(Registry().GetWindow(247)->IsShown());
}

// Unlike after CloseAll, window 247 can still be found; it is merely hidden, and no window is left
// on top.
TEST_F(GameWindowRegistryTest, HidingAllKeepsTheWindowsForTheNextEntry) {
    Registry().CreateWindows();
    Registry().GetWindow(247)->Show();
    Registry().HideAll();
    ASSERT_NE(Registry().GetWindow(247), nullptr);
    EXPECT_FALSE(Registry().GetWindow(247)->IsShown());
    EXPECT_EQ(GetTopGameWindow(), nullptr);
}

// Half of the spare room on an 800 by 600 screen, cut toward zero: height 201 gives 399 / 2 = 199,
// and height 603 gives -3 / 2 = -1. A right shift in place of the division would round that to -2.
// Negative positions are kept, so a window that is too large sticks out equally on both sides.
TEST_F(GameWindowRegistryTest, CentringUsesTheBackBufferAndGoesNegativeForAWindowLargerThanTheScreen) {
    struct Case {
        int16_t width, height, x, y;
    } cases[] = {{300, 201, 250, 199}, {800, 600, 0, 0}, {1000, 700, -100, -50}, {801, 603, 0, -1}};
    for (const Case& c : cases) {
        GameWindow window(247);
        window.SetSize(c.width, c.height);
        window.CenterOnScreen();
        int16_t x = 0, y = 0;
        window.GetPosition(x, y);
        EXPECT_EQ(x, c.x) << c.width;
        EXPECT_EQ(y, c.y) << c.height;
    }
}

}  // namespace
