#include <gtest/gtest.h>

#include <vector>

#include "client/ui/UiManager.h"
#include "client/ui/tests/UiTestFixture.h"

namespace {

using platform::WM_KEYDOWN;
using platform::WM_LBUTTONDOWN;
using platform::WM_MOUSEMOVE;
using platform::WM_RBUTTONDOWN;
using uitest::RecordingWindow;
using uitest::UiTest;

class UiManagerTest : public UiTest {
  protected:
    int Tab() { return Send(WM_KEYDOWN, 0, 0, platform::VK_TAB); }
};

TEST_F(UiManagerTest, TabMovesTheFocusOnlyInAnActiveVisibleWindowAndShiftTabWraps) {
    EXPECT_EQ(Tab(), 0) << "no window at all";
    RecordingWindow* w = AddWindow(0, 1, 0, 0, 200, 100);
    CUiControl* a = AddChild(*w, ui_style::kTabStop, 5, 0, 0, 10, 10);
    CUiControl* b = AddChild(*w, ui_style::kTabStop, 6, 0, 20, 10, 10);
    AddChild(*w, 0, 7, 0, 40, 10, 10);
    CUiControl* c = AddChild(*w, ui_style::kTabStop, 8, 0, 60, 10, 10);
    w->ShowEx(false, false, false);
    Tab();
    EXPECT_EQ(Manager().GetFocus(), nullptr) << "no visible window";
    w->Show(true);
    ASSERT_EQ(Manager().GetFocus(), a);
    Manager().SetActive(false);
    EXPECT_EQ(Manager().GetFocus(), nullptr) << "deactivation drops the focus";
    Tab();
    EXPECT_EQ(Manager().GetFocus(), nullptr) << "inactive";
    Manager().ActivateWindow(w);
    Manager().SetFocus(a);
    for (CUiControl* next : {b, c, a}) {
        Tab();
        EXPECT_EQ(Manager().GetFocus(), next) << next->GetId();
    }
    window.Send(WM_KEYDOWN, platform::VK_SHIFT, 1);  // the Shift key as of the message handled
    Tab();
    EXPECT_EQ(Manager().GetFocus(), c) << "Shift+Tab from the first wraps to the last";
    Tab();
    EXPECT_EQ(Manager().GetFocus(), b);
    window.Send(platform::WM_KEYUP, platform::VK_SHIFT, 1);
    Tab();
    EXPECT_EQ(Manager().GetFocus(), c);
}

TEST_F(UiManagerTest, EmptyScreenAndRightClicksDeactivateBeforeTheWindowsSeeThem) {
    RecordingWindow* w = AddWindow(0, 1, 100, 100, 100, 100);
    w->Show(true);
    ASSERT_TRUE(Manager().IsActive());
    Send(WM_LBUTTONDOWN, 10, 10);
    EXPECT_FALSE(Manager().IsActive());
    ASSERT_FALSE(w->activeWhenSeen.empty());
    EXPECT_FALSE(w->activeWhenSeen.back()) << "deactivated before the window saw the click";
    Send(WM_LBUTTONDOWN, 150, 150);
    EXPECT_TRUE(Manager().IsActive()) << "a click on the window activates it";
    EXPECT_TRUE(w->activeWhenSeen.back());
    Send(WM_RBUTTONDOWN, 150, 150);
    EXPECT_FALSE(Manager().IsActive()) << "a right click anywhere deactivates";
    EXPECT_FALSE(w->activeWhenSeen.back());
    Manager().DrawAll();
    EXPECT_EQ(w->GetFade(), 50) << "drawn with the inactive fade";
}

TEST_F(UiManagerTest, AModalFrontWindowStopsMessagesAndIsTheOnlyHit) {
    RecordingWindow* behind = AddWindow(0, 2, 300, 300, 100, 100);
    RecordingWindow* modal = AddWindow(ui_style::kModal, 1, 0, 0, 100, 100);
    behind->Show(true);
    modal->Show(true);
    ASSERT_EQ(Manager().Windows().Front(), modal);
    EXPECT_EQ(Send(WM_MOUSEMOVE, 350, 350), 0);
    EXPECT_FALSE(modal->messages.empty());
    EXPECT_TRUE(behind->messages.empty()) << "nothing passes the modal window";
    EXPECT_EQ(Manager().HitTestWindow(350, 350), nullptr);
    EXPECT_EQ(Manager().HitTestWindow(50, 50), modal);
    modal->SetModal(false);
    EXPECT_EQ(Manager().HitTestWindow(350, 350), behind);
    Send(WM_MOUSEMOVE, 350, 350);
    EXPECT_FALSE(behind->messages.empty());
}

TEST_F(UiManagerTest, ActivationBehindASystemModalFrontMakesAWindowSecond) {
    RecordingWindow* a = AddWindow(0, 2, 0, 0, 50, 50);
    RecordingWindow* b = AddWindow(0, 3, 0, 0, 50, 50);
    RecordingWindow* system = AddWindow(ui_style::kSystemModal, 1, 0, 0, 50, 50);
    for (RecordingWindow* w : {a, b, system}) w->Show(true);
    ASSERT_EQ(Manager().Windows().Front(), system);
    Manager().SetActive(false);
    Manager().ActivateWindow(a);
    std::vector<CUiWindow*> order;
    for (CUiWindow* w = Manager().Windows().Front(); w; w = Manager().Windows().Next(w)) order.push_back(w);
    EXPECT_EQ(order, (std::vector<CUiWindow*>{system, a, b}));
    Manager().ActivateWindow(b);
    EXPECT_EQ(Manager().Windows().Next(system), b) << "second again";
}

TEST_F(UiManagerTest, SeeThroughWindowsAreNeverHitNorActivatedAndLeaveSeeThroughWhenTheToggleGoesOffScreen) {
    RecordingWindow* behind = AddWindow(0, 2, 100, 100, 100, 100);
    RecordingWindow* clear = AddWindow(0, 1, 100, 100, 100, 100);
    behind->Show(true);
    clear->Show(true);
    auto toggle = std::make_unique<CUiControl>();
    toggle->Create(clear, 0, 2, kUiNoSpriteSet, u"", 0, 0, 16, 16);
    ASSERT_TRUE(clear->AddFrameButtonControl(std::move(toggle)));
    clear->OnCommand(2);
    EXPECT_TRUE(clear->IsSeeThrough());
    EXPECT_FALSE(Manager().IsActive()) << "turning see-through deactivates";
    EXPECT_EQ(Manager().HitTestWindow(150, 150), behind);
    Manager().ActivateWindow(clear);
    EXPECT_FALSE(Manager().IsActive()) << "never activated";
    Manager().DrawAll();
    EXPECT_TRUE(clear->IsSeeThrough()) << "the toggle is on screen";
    EXPECT_EQ(clear->GetFade(), 80);
    clear->SetPosition(-10, 100);
    Manager().DrawAll();
    EXPECT_FALSE(clear->IsSeeThrough()) << "the toggle left the screen";
    EXPECT_EQ(Manager().HitTestWindow(50, 150), clear);
}

TEST_F(UiManagerTest, WindowsArePulledBackTillTwentyEightPixelsShow) {
    struct Case {
        int16_t x, y;
        int16_t wantX, wantY;
    };
    const Case cases[] = {
        {-90, 100, -72, 100},  // 10 pixels left on the left
        {-72, 100, -72, 100},  // 28 stay
        {790, 100, 772, 100},  // 10 pixels on the right
        {100, -50, 100, -32},  // 10 rows at the top (60 high)
        {100, 590, 100, 572},  // 10 rows at the bottom
        {0, 0, 0, 0},
    };
    RecordingWindow* w = AddWindow(0, 1, 0, 0, 100, 60);
    for (const Case& c : cases) {
        w->SetPosition(c.x, c.y);
        Manager().DrawAll();
        EXPECT_EQ(w->GetRect().x, c.wantX) << c.x << "," << c.y;
        EXPECT_EQ(w->GetRect().y, c.wantY) << c.x << "," << c.y;
    }
}

std::vector<std::pair<int16_t, int16_t>> g_drags;

TEST_F(UiManagerTest, APressAtZeroNeverDragsFivePixelsDoNotAndSixDo) {
    g_drags.clear();
    Manager().dragHook = [](int16_t x, int16_t y) { g_drags.push_back({x, y}); };
    struct Case {
        int16_t x, y, toX, toY;
        bool drags;
    };
    const Case cases[] = {
        {0, 50, 100, 50, false}, {50, 0, 50, 100, false}, {50, 50, 55, 45, false},
        {50, 50, 56, 50, true},  {50, 50, 50, 44, true},
    };
    for (const Case& c : cases) {
        g_drags.clear();
        Send(WM_LBUTTONDOWN, c.x, c.y);
        Send(WM_MOUSEMOVE, c.toX, c.toY);
        if (c.drags) Send(WM_MOUSEMOVE, c.toX + 20, c.toY + 20);  // a drag starts once
        ASSERT_EQ(g_drags.size(), c.drags ? 1u : 0u) << c.x << "," << c.y << " to " << c.toX << "," << c.toY;
        if (c.drags) {
            EXPECT_EQ(g_drags[0], (std::pair{c.x, c.y})) << "the hook gets the press point";
        }
        Send(platform::WM_LBUTTONUP, c.toX, c.toY);
    }
}

TEST_F(UiManagerTest, FadesAboveAHundredAreStoredAsAHundred) {
    Manager().SetInactiveFade(250);
    Manager().SetSeeThroughFade(101);
    EXPECT_EQ(Manager().GetInactiveFade(), 100);
    EXPECT_EQ(Manager().GetSeeThroughFade(), 100);
    Manager().SetInactiveFade(30);
    EXPECT_EQ(Manager().GetInactiveFade(), 30);
}

TEST_F(UiManagerTest, AWindowThatGoesAwayMidWalkEndsTheWalk) {
    RecordingWindow* behind = AddWindow(0, 2, 0, 0, 100, 100);
    RecordingWindow* front = AddWindow(0, 1, 0, 0, 100, 100);
    behind->Show(true);
    front->Show(true);
    front->onMessage = [](RecordingWindow& self) {
        CUiManager::GetInstance().DeleteWindow(&self);
        return true;
    };
    EXPECT_EQ(Send(WM_MOUSEMOVE, 500, 500), 0);
    EXPECT_EQ(Manager().FindWindowById(1), nullptr);
    EXPECT_TRUE(behind->messages.empty()) << "the walk ended with the window";
    Send(WM_MOUSEMOVE, 500, 500);
    EXPECT_FALSE(behind->messages.empty());
}

TEST_F(UiManagerTest, WindowsAreFoundHiddenAndRemovedWithTheirFocus) {
    RecordingWindow* hidden = AddWindow(0, 7, 0, 0, 10, 10);
    hidden->ShowEx(false, false, false);
    EXPECT_EQ(Manager().FindWindowById(7), hidden);
    RecordingWindow* w = AddWindow(0, 8, 0, 0, 10, 10);
    CUiControl* child = AddChild(*w, ui_style::kTabStop, 1, 0, 0, 5, 5);
    w->Show(true);
    ASSERT_EQ(Manager().GetFocus(), child);
    Manager().DeleteWindow(w);
    EXPECT_EQ(Manager().GetFocus(), nullptr) << "no focus left on a deleted control";
    Manager().userPointer = this;
    Manager().RemoveAllWindows();
    EXPECT_EQ(Manager().FindWindowById(7), nullptr);
    EXPECT_EQ(Manager().userPointer, nullptr);
}

}  // namespace
