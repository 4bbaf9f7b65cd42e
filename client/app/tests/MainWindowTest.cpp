/*
 * Drives the main window's message handling by sending window messages to a headless window and
 * reading the results from the engine's global block and from fake devices. The window is created
 * from that block, so size, style, title and timer intervals are filled in first. Most tests then
 * send a message and look at the flags, the loop timer or the device counts. Time stands still
 * unless a test moves the tick forward, which makes the timer messages predictable. Messages the
 * window posts to itself wait in a queue until Pump or a test takes them out.
 */
#include "client/app/MainWindow.h"

#include <gtest/gtest.h>

#include "client/app/tests/FakeShellDevices.h"
#include "platform/window/HeadlessWindow.h"
#include "qn/QnObject.h"
#include "qn/time/QnClock.h"

using namespace platform;

namespace {

// The loop timers are read back through one id, so the intervals have to differ: the length found
// tells which of the three was started.
constexpr uint32_t kMinimizedInterval = 20;
constexpr uint32_t kInactiveInterval = 50;
constexpr uint32_t kMenuInterval = 100;

// The close query is a plain function without arguments, so a test passes it the wanted answer
// through this variable.
int g_closeAnswer = 1;
int CloseQuery() { return g_closeAnswer; }

int g_frames = 0;
// A frame routine returns the routine for the next frame; by returning itself this one runs on
// without end, counting each run.
QnFrameRoutine CountingFrame() {
    ++g_frames;
    return CountingFrame;
}
// Serves as the start-up routine: it hands over the first frame routine and adds nothing to the
// count.
QnFrameRoutine StartCounting() { return CountingFrame; }

class MainWindowTest : public ::testing::Test {
  protected:
    // The block is filled before CreateMainWindow reads it. The messages posted during creation
    // are handled here too, so that a test does not find them among its own. Moving the window to
    // (100, 50) puts the client area's corner there, which the rectangle and cursor tests count
    // on.
    void SetUp() override {
        tagQN_GLOBAL& g = shell_.block;
        g.clientWidth = 800;
        g.clientHeight = 600;
        g.flags = EngineFlagWindowed | EngineFlagReady;
        g.windowStyle = WS_VISIBLE | WS_OVERLAPPEDWINDOW;
        g.windowTitle = u"KQClient";
        g.minimizedTimer.intervalMs = kMinimizedInterval;
        g.inactiveTimer.intervalMs = kInactiveInterval;
        g.menuTimer.intervalMs = kMenuInterval;
        window_.SetTickSource([this] { return tick_; });
        window_.MoveTo(100, 50);
        ASSERT_EQ(CreateMainWindow(window_), &window_);
        Pump();
    }

    // Dispatches what the window posted to itself.
    void Pump() {
        WindowMessage m;
        while (window_.Peek(m, true) && m.message != WM_TIMER) window_.Dispatch(m);
    }
    uint32_t Flags() const { return shell_.block.flags; }
    // Empty when no loop timer is running, which differs from a timer with some other interval.
    std::optional<uint32_t> LoopTimer() const { return window_.TimerInterval(kMainLoopTimerId); }

    // The order matters: the shell block takes the devices' address, and the window reads the tick
    // and uses the block. The window is declared last and so destroyed first, while the others
    // still exist.
    FakeShellDevices devices_;
    ScopedShellBlock shell_{&devices_};
    uint32_t tick_ = 0;
    HeadlessWindow window_;
};

TEST_F(MainWindowTest, CreationShowsAnActiveWindowOfTheSettingsSize) {
    EXPECT_EQ(window_.Title(), u"KQClient");
    EXPECT_EQ(window_.ClientRect(), (Rect{0, 0, 800, 600}));
    EXPECT_EQ(shell_.block.clientRect, (Rect{0, 0, 800, 600}));
    // With the client corner at (100, 50), the frame adds 8 to the left, right and bottom and 31
    // at the top: 100 - 8 = 92, 50 - 31 = 19, 900 + 8 = 908 and 650 + 8 = 658.
    EXPECT_EQ(shell_.block.windowRect, (Rect{92, 19, 908, 658}));
    EXPECT_TRUE(Flags() & EngineFlagActive);
    EXPECT_FALSE(LoopTimer().has_value());
}

// The cases run in order on one window, so each starts from the state the previous one left.
// SIZE_MAXHIDE counts as minimised and SIZE_MAXSHOW as shown again.
TEST_F(MainWindowTest, SizeKindsDriveTheActiveFlagAndTheMinimisedTimer) {
    struct Case {
        uintptr_t kind;
        bool active;
        bool timer;
    };
    const Case cases[] = {
        {SIZE_MINIMIZED, false, true}, {SIZE_RESTORED, true, false},  {SIZE_MAXHIDE, false, true},
        {SIZE_MAXIMIZED, true, false}, {SIZE_MINIMIZED, false, true}, {SIZE_MAXSHOW, true, false},
    };
    for (const auto& c : cases) {
        window_.Send(WM_SIZE, c.kind, MakeLParam(800, 600));
        EXPECT_EQ((Flags() & EngineFlagActive) != 0, c.active) << c.kind;
        EXPECT_EQ(LoopTimer(), c.timer ? std::optional<uint32_t>(kMinimizedInterval) : std::nullopt)
            << c.kind;
        Pump();
    }
}

// A restore without WM_ENTERSIZEMOVE gets no closing WM_EXITSIZEMOVE, so the size message itself
// must bring the device to the new size, and exactly once.
TEST_F(MainWindowTest, RestoreOutsideASizeLoopRunsTheResizeHandling) {
    window_.Send(WM_SIZE, SIZE_MINIMIZED);
    window_.ResizeClient(1024, 768);
    window_.Send(WM_SIZE, SIZE_RESTORED, MakeLParam(1024, 768));
    Pump();
    EXPECT_EQ(devices_.resizes, (std::vector<std::pair<int32_t, int32_t>>{{1024, 768}}));
    EXPECT_EQ(shell_.block.clientWidth, 1024);
    EXPECT_TRUE(Flags() & EngineFlagReady);
}

TEST_F(MainWindowTest, SizeMoveLoopResetsTheDeviceOnlyForANewClientSize) {
    struct Case {
        int32_t width;
        int32_t height;
        size_t resets;
    };
    // The resets are a running total. The first size equals the one at creation and adds none, 640
    // by 480 adds one, repeating it adds none, and 1280 by 720 makes two.
    const Case cases[] = {{800, 600, 0}, {640, 480, 1}, {640, 480, 1}, {1280, 720, 2}};
    for (const auto& c : cases) {
        window_.Send(WM_ENTERSIZEMOVE);
        EXPECT_TRUE(Flags() & EngineFlagSizing);
        EXPECT_EQ(LoopTimer(), kInactiveInterval);
        window_.ResizeClient(c.width, c.height);
        window_.Send(WM_SIZE, SIZE_RESTORED, MakeLParam(c.width, c.height));
        window_.Send(WM_EXITSIZEMOVE);
        EXPECT_FALSE(Flags() & EngineFlagSizing);
        EXPECT_FALSE(LoopTimer().has_value());
        EXPECT_EQ(devices_.resizes.size(), c.resets) << c.width;
        EXPECT_EQ(shell_.block.clientRect, (Rect{0, 0, c.width, c.height}));
        Pump();
    }
}

// The new client size makes the end of the size loop reset the device. When that fails the window
// closes, as no frame could be drawn any more.
TEST_F(MainWindowTest, FailedDeviceResetClosesTheWindow) {
    devices_.resizeSucceeds = false;
    window_.ResizeClient(640, 480);
    window_.Send(WM_EXITSIZEMOVE);
    EXPECT_FALSE(window_.IsAlive());
}

TEST_F(MainWindowTest, AltEnterTogglesOnlyWhenActiveAndReady) {
    struct Case {
        const char* what;
        uint32_t flags;
        bool graphics;
        uintptr_t key;
        int toggles;
    };
    const Case cases[] = {
        {"active and ready", EngineFlagActive | EngineFlagReady, true, VK_RETURN, 1},
        {"minimised", EngineFlagReady, true, VK_RETURN, 0},
        {"not ready", EngineFlagActive, true, VK_RETURN, 0},
        {"other key", EngineFlagActive | EngineFlagReady, true, 'A', 0},
        {"no graphics", EngineFlagActive | EngineFlagReady, false, VK_RETURN, 0},
    };
    for (const auto& c : cases) {
        devices_.toggles = 0;
        devices_.graphics = c.graphics;
        // The flags are replaced as a whole, so nothing from an earlier case remains, and the
        // check after the key shows that handling it left them unchanged.
        shell_.block.flags = EngineFlagWindowed | c.flags;
        // Bit 29 of a key message says that Alt was held down.
        window_.Send(WM_SYSKEYUP, c.key, 1 << 29);
        EXPECT_EQ(devices_.toggles, c.toggles) << c.what;
        EXPECT_EQ(Flags(), EngineFlagWindowed | c.flags) << c.what;
    }
    EXPECT_TRUE(window_.IsAlive());
    devices_.graphics = true;
    // Same key and flags as in the first case, but the switch of display mode fails, and then the
    // window closes.
    devices_.toggleSucceeds = false;
    shell_.block.flags = EngineFlagWindowed | EngineFlagActive | EngineFlagReady;
    window_.Send(WM_SYSKEYUP, VK_RETURN, 1 << 29);
    EXPECT_FALSE(window_.IsAlive());
}

TEST_F(MainWindowTest, CloseQueryHookDecidesWhetherTheWindowCloses) {
    struct Case {
        bool hook;
        int answer;
        bool stays;
    };
    const Case cases[] = {{true, 0, true}, {true, 1, false}, {false, 0, false}};
    for (const auto& c : cases) {
        // Each case needs its own window, since two of the three close it. A refused close must
        // also post no WM_QUIT, or the message loop would end behind a window that is still open.
        HeadlessWindow window;
        ASSERT_TRUE(CreateMainWindow(window));
        shell_.block.pCloseQuery = c.hook ? CloseQuery : nullptr;
        g_closeAnswer = c.answer;
        window.Send(WM_CLOSE);
        EXPECT_EQ(window.IsAlive(), c.stays) << c.hook << c.answer;
        WindowMessage m;
        bool quitPosted = false;
        while (window.Peek(m, true)) quitPosted = quitPosted || m.message == WM_QUIT;
        EXPECT_EQ(quitPosted, !c.stays);
    }
}

TEST_F(MainWindowTest, MinimumTrackingSizeHoldsA640By480Client) {
    MinMaxInfo info;
    window_.Send(WM_GETMINMAXINFO, 0, reinterpret_cast<intptr_t>(&info));
    Rect expected = AppWindow::AdjustWindowRect({0, 0, 640, 480}, WS_VISIBLE | WS_OVERLAPPEDWINDOW);
    EXPECT_EQ(info.minTrackSize.x, expected.Width());
    EXPECT_EQ(info.minTrackSize.y, expected.Height());
    // The frame takes 8 + 8 = 16 across and 31 + 8 = 39 down, so a 640 by 480 client needs 656 by
    // 519. The fixed numbers guard against an error shared by both sides of the checks above.
    EXPECT_EQ(info.minTrackSize.x, 656);
    EXPECT_EQ(info.minTrackSize.y, 519);
}

// While a menu is open the system keeps the thread in its own loop, so frames have to come from a
// timer. The timer is due only once the tick has moved on by the interval, and each dispatched
// tick runs one frame.
TEST_F(MainWindowTest, LoopTimersRunFramesWhileTheLoopWaits) {
    CQnObject engine(&shell_.block);
    shell_.block.pObject = &engine;
    shell_.block.pAppInit = StartCounting;
    g_frames = 0;
    window_.Send(WM_ENTERMENULOOP);
    EXPECT_EQ(LoopTimer(), kMenuInterval);
    WindowMessage m;
    EXPECT_FALSE(window_.Peek(m, true));
    tick_ += kMenuInterval;
    ASSERT_TRUE(window_.Peek(m, true));
    ASSERT_EQ(m.message, WM_TIMER);
    window_.Dispatch(m);
    EXPECT_EQ(g_frames, 1);
    shell_.block.flags &= ~EngineFlagReady;  // not ready: the tick runs nothing
    tick_ += kMenuInterval;
    ASSERT_TRUE(window_.Peek(m, true));
    window_.Dispatch(m);
    EXPECT_EQ(g_frames, 1);
    window_.Send(WM_EXITMENULOOP);
    EXPECT_FALSE(LoopTimer().has_value());
    // The engine object is local, so the block must not keep its address after the test.
    shell_.block.pObject = nullptr;
}

TEST_F(MainWindowTest, EndedFrameLoopClosesTheWindowFromTheTimer) {
    CQnObject engine(&shell_.block);
    shell_.block.pObject = &engine;
    // Without a start-up routine there is no frame to run, so the first tick finds the loop ended
    // and closes the window.
    shell_.block.pAppInit = nullptr;  // MainLoop answers 0
    window_.Send(WM_ENTERSIZEMOVE);
    tick_ += kInactiveInterval;
    WindowMessage m;
    ASSERT_TRUE(window_.Peek(m, true));
    window_.Dispatch(m);
    EXPECT_FALSE(window_.IsAlive());
    shell_.block.pObject = nullptr;
}

TEST_F(MainWindowTest, ActivationTakesAndGivesBackInput) {
    window_.Send(WM_ACTIVATE, WA_INACTIVE);
    window_.Send(WM_ACTIVATE, WA_ACTIVE);
    EXPECT_EQ(devices_.unacquires, 1);
    EXPECT_EQ(devices_.acquires, 2);        // the first at creation
    EXPECT_FALSE(LoopTimer().has_value());  // windowed: no inactive timer
    // Full screen differs from windowed here: losing activation now starts the inactive timer, and
    // becoming active again stops it.
    shell_.block.flags &= ~EngineFlagWindowed;
    window_.Send(WM_SIZE, SIZE_MINIMIZED);  // the loop timer's id is the one the minimised start got
    window_.Send(WM_SIZE, SIZE_RESTORED);
    window_.Send(WM_ACTIVATE, WA_INACTIVE);
    EXPECT_EQ(LoopTimer(), kInactiveInterval);
    window_.Send(WM_ACTIVATE, WA_ACTIVE);
    EXPECT_FALSE(LoopTimer().has_value());
    // The count of 2 comes from the full-screen loss of activation above. Without an input device
    // the message is still answered with 0 and adds no further release.
    devices_.input = false;
    EXPECT_EQ(window_.Send(WM_ACTIVATE, WA_INACTIVE), 0);
    EXPECT_EQ(devices_.unacquires, 2);
}

TEST_F(MainWindowTest, CursorIsHiddenOnlyOverTheClientAreaOfAnActiveWindow) {
    struct Case {
        Point cursor;
        uint32_t flags;
        intptr_t answer;
        bool hidden;
    };
    // The positions are in screen coordinates. The client area runs from (100, 50) to (900, 650)
    // with both edges counted, so x = 900 still hides the cursor and x = 901 does not.
    const Case cases[] = {
        {{100, 50}, EngineFlagActive | EngineFlagReady, 1, true},    // top-left corner, edges included
        {{900, 650}, EngineFlagActive | EngineFlagReady, 1, true},   // bottom-right corner
        {{901, 300}, EngineFlagActive | EngineFlagReady, 0, false},  // just outside
        {{500, 300}, EngineFlagActive, 0, false},                    // not ready
        {{500, 300}, EngineFlagActive | EngineFlagReady | EngineFlagNoCursorHide, 0, false},
    };
    for (const auto& c : cases) {
        // Both cursors start in the state of a case that hides nothing, so a hidden system cursor
        // and a shown device cursor must come from this message.
        window_.SetSystemCursorVisible(true);
        devices_.deviceCursorShown = false;
        shell_.block.flags = EngineFlagWindowed | c.flags;
        window_.SetCursorScreenPosition(c.cursor);
        EXPECT_EQ(window_.Send(WM_SETCURSOR, 0, MakeLParam(HTCLIENT, WM_MOUSEMOVE)), c.answer) << c.cursor.x;
        EXPECT_EQ(!window_.SystemCursorVisible(), c.hidden) << c.cursor.x;
        EXPECT_EQ(devices_.deviceCursorShown, c.hidden) << c.cursor.x;
    }
}

TEST_F(MainWindowTest, FullScreenKeepsSystemCommandsAndMovesTheDeviceCursor) {
    // A consumed message is answered by the window procedure and never reaches the engine's chain.
    struct Case {
        bool windowed;
        uint32_t message;
        uintptr_t wParam;
        bool consumed;
        intptr_t answer;
    };
    // The answer alone is not enough: most rows give 0 whether or not the message was consumed, so
    // the list of messages passed on decides. Moving and the key menu are blocked in full screen
    // alone, the screen saver and monitor power in a window as well.
    const Case cases[] = {
        {false, WM_SYSCOMMAND, SC_MOVE, true, 0},
        {false, WM_SYSCOMMAND, SC_KEYMENU, true, 0},
        {true, WM_SYSCOMMAND, SC_MOVE, false, 0},
        {true, WM_SYSCOMMAND, SC_SCREENSAVE, true, 0},
        {true, WM_SYSCOMMAND, SC_MONITORPOWER, true, 0},
        {false, WM_SYSCOMMAND, SC_MINIMIZE, false, 0},
        {true, WM_SYSKEYDOWN, VK_F10, true, 0},
        {true, WM_SYSKEYDOWN, VK_MENU, true, 0},
        {true, WM_SYSKEYDOWN, 'A', false, 0},
        {false, WM_NCHITTEST, 0, true, HTCLIENT},
        {true, WM_NCHITTEST, 0, false, 0},
    };
    devices_.messageChain = true;
    for (const auto& c : cases) {
        devices_.passedOn.clear();
        shell_.block.windowed = c.windowed;
        EXPECT_EQ(window_.Send(c.message, c.wParam), c.answer) << c.message << " " << c.wParam;
        EXPECT_EQ(devices_.passedOn.empty(), c.consumed) << c.message << " " << c.wParam;
        EXPECT_EQ(window_.IsAlive(), true);
    }
    devices_.messageChain = false;
    shell_.block.windowed = false;
    EXPECT_EQ(window_.Send(WM_NCHITTEST), HTCLIENT);
    // The screen point (150, 80) less the client corner (100, 50) gives (50, 30), the position the
    // device cursor receives.
    window_.SetCursorScreenPosition({150, 80});
    window_.Send(WM_MOUSEMOVE, 0, MakeLParam(50, 30));
    EXPECT_EQ(devices_.cursorMoves, (std::vector<std::pair<int32_t, int32_t>>{{50, 30}}));
    shell_.block.windowed = true;
    window_.Send(WM_MOUSEMOVE, 0, MakeLParam(50, 30));
    EXPECT_EQ(devices_.cursorMoves.size(), 1u);
}

TEST_F(MainWindowTest, DoubleClicksAreCollectedForTheInputRefresh) {
    window_.Send(WM_LBUTTONDBLCLK);
    window_.Send(WM_MBUTTONDBLCLK);
    // The bits add up across messages: left and middle together make 5, and the right button adds
    // 2 for 7. Handling a second click must not wipe out the first.
    EXPECT_EQ(shell_.block.doubleClickWord, 5u);
    window_.Send(WM_RBUTTONDBLCLK);
    EXPECT_EQ(shell_.block.doubleClickWord, 7u);
}

// An active window is redrawn by its next frame anyway. A minimised one gets no regular frames, so
// the paint message has to present the last picture again.
TEST_F(MainWindowTest, PaintPresentsAgainOnlyWhileFramesDoNotRun) {
    window_.Send(WM_PAINT);
    EXPECT_EQ(devices_.presents, 0);
    window_.Send(WM_SIZE, SIZE_MINIMIZED);
    window_.Send(WM_PAINT);
    EXPECT_EQ(devices_.presents, 1);
}

TEST_F(MainWindowTest, SwitchToMainsPowerIsRecorded) {
    QnManualClock clock;
    QnScopedClock useClock(clock);  // the timer check passes at once on a manual clock
    shell_.block.lastAcLineStatus = 0;
    // The line status changes from the stored 0 to 1, and the battery times are stored with it.
    window_.SetPowerStatus(PowerStatus{1, 0, 80, 3600, 7200});
    window_.Send(WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE);
    EXPECT_TRUE(window_.IsAlive());
    EXPECT_EQ(shell_.block.lastAcLineStatus, 1);
    EXPECT_EQ(shell_.block.lastBatteryLifeTime, 3600u);
    EXPECT_EQ(shell_.block.lastBatteryFullLifeTime, 7200u);
    // With no power status to be had, the message is still answered with 0 and the stored status
    // keeps its old value.
    window_.SetPowerStatus(std::nullopt);
    shell_.block.lastAcLineStatus = 0;
    EXPECT_EQ(window_.Send(WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE), 0);
    EXPECT_EQ(shell_.block.lastAcLineStatus, 0);
}

TEST_F(MainWindowTest, RemovedMenuCommandsDropTheirBoxes) {
    // A second window is needed because the fixture's own was created before the list of removed
    // commands was set. Maximise loses its box, minimise keeps it, and the client area still has
    // the full size.
    HeadlessWindow window;
    shell_.block.windowStyle = WS_VISIBLE | WS_OVERLAPPEDWINDOW;
    shell_.block.removedMenuCommands = {static_cast<uint16_t>(SC_MAXIMIZE)};
    ASSERT_TRUE(CreateMainWindow(window));
    EXPECT_EQ(window.Style() & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), WS_MINIMIZEBOX);
    EXPECT_EQ(window.RemovedMenuCommands(), (std::vector<uintptr_t>{SC_MAXIMIZE}));
    EXPECT_EQ(window.ClientRect(), (Rect{0, 0, 800, 600}));
}

}  // namespace
