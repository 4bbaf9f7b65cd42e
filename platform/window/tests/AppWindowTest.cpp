/*
 * Tests the window's message queue, timers, mouse and key handling, cursor and input-method state
 * through HeadlessWindow, which needs no display. Scripted input and posted messages wait in the
 * queue until a test peeks or gets them and dispatches them to a recording procedure. That
 * procedure notes what it sees in a global list and passes the message on to DefaultProcedure.
 * Tests that depend on time give the window a tick source of their own, so no test sleeps.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/window/HeadlessWindow.h"

namespace {

using namespace platform;

// Win32 leaves the values from 0x0400 up to applications, so this one cannot be taken for a system
// message.
constexpr uint32_t kTestMessage = 0x0400 + 77;
// Global because the procedure gets no pointer to the test. It outlives each test, so a test that
// reads it has to clear it first.
std::vector<WindowMessage> g_seen;
std::vector<uintptr_t> g_timerTicks;

// Records before the default handling, so a message that the default handling sends in turn is
// listed after the one that caused it.
intptr_t RecordingProcedure(AppWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    g_seen.push_back({message, wParam, lParam});
    return window->DefaultProcedure(message, wParam, lParam);
}

void RecordingTimer(AppWindow*, uint32_t, uintptr_t id, uint32_t) { g_timerTicks.push_back(id); }

class AppWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Cleared before Create, because creation already delivers WM_CREATE and a test expects it
        // first in the list.
        g_seen.clear();
        g_timerTicks.clear();
        // The window reads the time from now_, so adding to now_ lets time pass at once.
        window_.SetTickSource([this] { return now_; });
        // CS_DBLCLKS lets the class receive double clicks. A failed ASSERT in SetUp keeps the test
        // body from running on a window that was not created.
        ASSERT_TRUE(window_.Create({u"Test", CS_DBLCLKS, RecordingProcedure, 103}, u"KQClient",
                                   WS_VISIBLE | WS_OVERLAPPEDWINDOW, 800, 600));
    }
    // Declared before window_ and so destroyed after it: the tick source stays valid for as long
    // as the window lives.
    uint32_t now_ = 1000;
    HeadlessWindow window_;
};

TEST_F(AppWindowTest, CreateShowAndDestroyDeliverTheirMessages) {
    window_.Show();
    window_.Destroy();
    window_.Send(WM_PAINT);  // a destroyed window takes nothing
    std::vector<uint32_t> order;
    for (const auto& m : g_seen) order.push_back(m.message);
    EXPECT_EQ(order, (std::vector<uint32_t>{WM_CREATE, WM_ACTIVATE, WM_SIZE, WM_DESTROY}));
    // WM_SIZE is the third message. Its lParam packs the width in the low word and the height in
    // the high one: 800 by 600 is 0x02580320.
    EXPECT_EQ(LowWord(g_seen[2].lParam), 800);
    EXPECT_EQ(HighWord(g_seen[2].lParam), 600);
    EXPECT_FALSE(window_.IsAlive());
}

TEST_F(AppWindowTest, PostedMessagesComeBeforeDueTimers) {
    // The largest 32-bit id must come back unchanged and not be taken for an error value.
    ASSERT_EQ(window_.SetTimer(0xFFFFFFFF, 100, RecordingTimer), 0xFFFFFFFFu);
    window_.Post(WM_PAINT);
    // The clock now stands at 1100, just when the 100 ms timer set at 1000 falls due, so a message
    // and a tick both wait.
    now_ += 100;
    WindowMessage m;
    // With false, Peek only looks; the same WM_PAINT is still there for the next call, which takes
    // it.
    ASSERT_TRUE(window_.Peek(m, false));
    EXPECT_EQ(m.message, WM_PAINT);
    ASSERT_TRUE(window_.Peek(m, true));
    EXPECT_EQ(m.message, WM_PAINT);
    ASSERT_TRUE(window_.Peek(m, true));
    EXPECT_EQ(m.message, WM_TIMER);
    window_.Dispatch(m);
    EXPECT_EQ(g_timerTicks, (std::vector<uintptr_t>{0xFFFFFFFF}));
    // the tick was taken: nothing waits until the interval has passed again
    EXPECT_FALSE(window_.Peek(m, true));
    // The tick was taken at 1100, so the next is due at 1200: nothing at 1199, and a tick 1 ms
    // later.
    now_ += 99;
    EXPECT_FALSE(window_.Peek(m, true));
    now_ += 1;
    EXPECT_TRUE(window_.Peek(m, true));
}

// Timers are known by their id. The second call changes the interval of timer 7 instead of adding
// another, so one KillTimer removes it and the next finds nothing.
TEST_F(AppWindowTest, SettingARunningTimerReplacesIt) {
    window_.SetTimer(7, 100, RecordingTimer);
    window_.SetTimer(7, 500, RecordingTimer);
    EXPECT_EQ(window_.TimerInterval(7), 500u);
    EXPECT_TRUE(window_.KillTimer(7));
    EXPECT_FALSE(window_.KillTimer(7));
    EXPECT_FALSE(window_.TimerInterval(7).has_value());
}

TEST_F(AppWindowTest, CloseByDefaultDestroysAndQuitEndsGet) {
    window_.Post(WM_CLOSE);
    window_.PostQuit(3);
    WindowMessage m;
    ASSERT_TRUE(window_.Get(m));
    // The procedure passes WM_CLOSE to DefaultProcedure, which destroys the window.
    window_.Dispatch(m);
    EXPECT_FALSE(window_.IsAlive());
    // Get answers false for WM_QUIT but still fills in the message, whose wParam is the exit code
    // given to PostQuit. This holds even after the window is gone.
    EXPECT_FALSE(window_.Get(m));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
}

// The post may land before Get starts to wait or during the wait; the message must arrive either
// way.
TEST_F(AppWindowTest, PostFromAnotherThreadWakesAWaitingGet) {
    std::thread poster([this] { window_.Post(kTestMessage); });
    WindowMessage m;
    ASSERT_TRUE(window_.Get(m));
    poster.join();
    EXPECT_EQ(m.message, kTestMessage);
}

// The outer rectangle is the client area grown by the frame. WS_OVERLAPPEDWINDOW adds 8 at the
// sides and bottom and 31 at the top, a caption without a sizing border adds 3 and 26, and a popup
// adds nothing even with WS_SYSMENU.
TEST(AppWindowFrames, AdjustedRectanglesPerStyle) {
    struct Case {
        uint32_t style;
        Rect outer;
    };
    const Case cases[] = {
        {WS_VISIBLE | WS_OVERLAPPEDWINDOW, {-8, -31, 808, 608}},
        {WS_CAPTION | WS_SYSMENU, {-3, -26, 803, 603}},
        {WS_POPUP | WS_VISIBLE | WS_SYSMENU, {0, 0, 800, 600}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppWindow::AdjustWindowRect({0, 0, 800, 600}, c.style), c.outer) << c.style;
}

}  // namespace

namespace {

// The range holds the down, up and double-click messages of the left, right and middle buttons.
// WM_MOUSEMOVE lies just below it and WM_MOUSEWHEEL just above.
std::vector<uint32_t> ButtonMessages() {
    std::vector<uint32_t> messages;
    for (const auto& m : g_seen) {
        if (m.message >= WM_LBUTTONDOWN && m.message <= WM_MBUTTONDBLCLK) messages.push_back(m.message);
    }
    return messages;
}

// Scripted input only reaches the procedure here, so call this before reading what was recorded.
void Pump(AppWindow& window) {
    WindowMessage m;
    while (window.Peek(m, true)) window.Dispatch(m);
}

}  // namespace

TEST_F(AppWindowTest, ASecondDownSoonAndCloseByIsADoubleClick) {
    struct Case {
        const char* what;
        uint32_t afterMs;
        Point second;
        uint32_t message;
    };
    // Both limits are inclusive: a second down at exactly kDoubleClickMs still pairs, and so does
    // one 2 pixels off on both axes, while 1 ms or 1 pixel more makes it a plain down.
    const Case cases[] = {
        {"within the time", 400, {10, 10}, WM_LBUTTONDBLCLK},
        {"exactly the time", AppWindow::kDoubleClickMs, {10, 10}, WM_LBUTTONDBLCLK},
        {"too late", AppWindow::kDoubleClickMs + 1, {10, 10}, WM_LBUTTONDOWN},
        {"two pixels away", 100, {12, 8}, WM_LBUTTONDBLCLK},
        {"three pixels away", 100, {13, 10}, WM_LBUTTONDOWN},
    };
    for (const Case& c : cases) {
        g_seen.clear();
        // The gap is far longer than the double-click time, so the last down of one case cannot
        // pair with the first of the next.
        now_ += 10'000;  // a fresh pair
        window_.ScriptMouseButton(0, true, {10, 10});
        window_.ScriptMouseButton(0, false, {10, 10});
        // The clock stood still between the first down and its up, so afterMs is the time from
        // down to down.
        now_ += c.afterMs;
        window_.ScriptMouseButton(0, true, c.second);
        Pump(window_);
        EXPECT_EQ(ButtonMessages(), (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, c.message}))
            << c.what;
    }
    // A third quick down starts a new pair; another button is a pair of its own.
    g_seen.clear();
    now_ += 10'000;
    // No ups are scripted in between: downs pair by themselves. The second completes the pair and
    // uses it up, so the third is a plain down again.
    for (int i = 0; i < 3; ++i) window_.ScriptMouseButton(0, true, {5, 5});
    window_.ScriptMouseButton(1, true, {5, 5});
    Pump(window_);
    EXPECT_EQ(ButtonMessages(),
              (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN, WM_RBUTTONDOWN}));
}

TEST(AppWindowDoubleClicks, AClassWithoutDoubleClicksGetsOnlyDowns) {
    g_seen.clear();
    HeadlessWindow window;
    window.SetTickSource([] { return 0u; });
    // The class style is 0, without CS_DBLCLKS, so two downs at the same tick and point both stay
    // WM_LBUTTONDOWN.
    ASSERT_TRUE(window.Create({u"Plain", 0, RecordingProcedure, 0}, u"plain", WS_VISIBLE, 100, 100));
    window.ScriptMouseButton(0, true, {1, 1});
    window.ScriptMouseButton(0, true, {1, 1});
    Pump(window);
    EXPECT_EQ(ButtonMessages(), (std::vector<uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
    // Raw input is kept apart from the messages: pumping the queue leaves it in place, and taking
    // it empties it.
    EXPECT_EQ(window.TakeRawInput().size(), 2u) << "the devices' events wait for the engine";
    EXPECT_TRUE(window.TakeRawInput().empty());
}

namespace {

std::vector<int16_t> g_shiftStates;

// Reads the state before DefaultProcedure runs. The Shift's own WM_KEYDOWN must already see it
// down, so the state has to change before the procedure is called.
intptr_t ShiftRecordingProcedure(AppWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR)
        g_shiftStates.push_back(window->GetKeyState(VK_SHIFT));
    return window->DefaultProcedure(message, wParam, lParam);
}

}  // namespace

// The key state follows the messages as they are handled, not as they are queued: a Tab handled between
// the Shift's down and up sees Shift down, whatever else already waits in the queue.
TEST(AppWindowKeyState, TheHighBitFollowsTheKeyMessagesAsTheyAreHandled) {
    g_shiftStates.clear();
    HeadlessWindow window;
    window.SetTickSource([] { return 0u; });
    ASSERT_TRUE(window.Create({u"Keys", 0, ShiftRecordingProcedure, 0}, u"keys", WS_VISIBLE, 100, 100));
    window.Post(WM_KEYDOWN, VK_SHIFT, 1);
    window.Post(WM_KEYDOWN, VK_TAB, 1);
    window.Post(WM_KEYUP, VK_SHIFT, 1);
    window.Post(WM_CHAR, 'a', 1);
    EXPECT_EQ(window.GetKeyState(VK_SHIFT), 0) << "queued, not handled yet";
    WindowMessage m;
    while (window.Peek(m, true)) window.Dispatch(m);
    // One entry per recorded message: Shift down, Tab down, Shift up, character. The high bit
    // means held, which makes the 16-bit value negative.
    const std::vector<int16_t> expected = {int16_t(0x8000), int16_t(0x8000), 0, 0};
    EXPECT_EQ(g_shiftStates, expected);
    // Send hands the message over at once, without the queue, so the state can be read on the next
    // line.
    window.Send(WM_SYSKEYDOWN, VK_MENU, 1);
    EXPECT_EQ(window.GetKeyState(VK_MENU), int16_t(0x8000)) << "system keys count too";
    EXPECT_EQ(window.GetKeyState(0x1234), 0) << "no such key";
    window.Destroy();
}

TEST(AppWindowCursor, TheClientPositionIsTheScreenPositionLessTheClientOrigin) {
    HeadlessWindow window;
    ASSERT_TRUE(window.Create({u"Cursor", 0, RecordingProcedure, 0}, u"cursor", WS_VISIBLE, 100, 100));
    window.MoveTo(200, 150);
    // With the client origin at (200, 150), the client position is 230 - 200 = 30 and 140 - 150 =
    // -10. It is not clamped to the client area, so converting it back gives the same screen
    // point.
    window.SetCursorScreenPosition({230, 140});
    EXPECT_EQ(window.CursorClientPosition().x, 30);
    EXPECT_EQ(window.CursorClientPosition().y, -10) << "above the client area";
    const Point back = window.ClientToScreen(window.CursorClientPosition());
    EXPECT_EQ(back.x, 230);
    EXPECT_EQ(back.y, 140);
    window.Destroy();
}

// The input-method messages keep the values the window procedure and the UI's message filter read.
TEST(AppWindowImeMessages, TheMessageValuesAreThoseTheProcedureReads) {
    // The numbers are written out again on purpose, so that a changed constant fails here.
    const std::vector<std::pair<uint32_t, uint32_t>> messages = {
        {WM_IME_CONTROL, 0x283}, {WM_IME_COMPOSITIONFULL, 0x284}, {WM_IME_SELECT, 0x285},
        {WM_IME_KEYDOWN, 0x290}, {WM_IME_KEYUP, 0x291},           {WM_IME_CHAR, 0x286}};
    for (const auto& [value, expected] : messages) EXPECT_EQ(value, expected);
    EXPECT_EQ(IMN_PRIVATE, 14u);
}

// Each candidate notification finds the lists it announces in the input context when it is handled, even
// with later notifications already queued; a close names the lists that were open and leaves none.
std::vector<std::string> g_candidateSeen;

// Writes each notification as its code, its mask and then size@selection for each list: "5 mask 1:
// 3@0" is an open with one list of three candidates, the first selected.
intptr_t CandidateProcedure(AppWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WM_IME_NOTIFY) {
        std::string seen = std::to_string(wParam) + " mask " + std::to_string(lParam) + ":";
        for (const InputContext::CandidateList& list : window->Ime().CandidateLists())
            seen += " " + std::to_string(list.candidates.size()) + "@" + std::to_string(list.selection);
        g_candidateSeen.push_back(seen);
    }
    return window->DefaultProcedure(message, wParam, lParam);
}

TEST(AppWindowImeCandidates, ScriptedListsArriveWithTheirNotifications) {
    g_candidateSeen.clear();
    HeadlessWindow window;
    ASSERT_TRUE(window.Create({u"Cand", 0, CandidateProcedure, 0}, u"cand", WS_VISIBLE, 100, 100));
    InputContext::CandidateList first;
    first.candidates = {u"一", u"壱", u"市"};
    InputContext::CandidateList second = first;
    second.selection = 2;
    // The mask has one bit per list: one list gives 1, two give 3. The close carries no lists, yet
    // its mask is 3 for the two that were open, and the context is empty by the time it is
    // handled.
    window.ScriptCandidates(IMN_OPENCANDIDATE, {first});
    window.ScriptCandidates(IMN_CHANGECANDIDATE, {second, first});
    window.ScriptCandidates(IMN_CLOSECANDIDATE);
    EXPECT_TRUE(window.Ime().CandidateLists().empty()) << "queued, not handled yet";
    WindowMessage m;
    while (window.Peek(m, true)) window.Dispatch(m);
    EXPECT_EQ(g_candidateSeen, (std::vector<std::string>{"5 mask 1: 3@0", "3 mask 3: 3@2 3@0", "4 mask 3:"}));
    window.Destroy();
}

// Forty lists are cut to the thirty-two a context holds.
TEST(AppWindowImeCandidates, AContextHoldsAtMostThirtyTwoLists) {
    InputContext context;
    // Too many lists are cut down, not refused: the context must hold 32 afterwards, not none.
    context.SetCandidateLists(std::vector<InputContext::CandidateList>(40));
    EXPECT_EQ(context.CandidateLists().size(), InputContext::kMaxCandidateLists);
}

// Closing the input method mid-composition ends the composition: nothing of it is committed, and what is
// typed next comes as characters.
std::vector<uint32_t> g_imeMessages;

// Leaves out WM_IME_NOTIFY, so the expected order shows only the composition and character
// messages.
intptr_t ImeRecordingProcedure(AppWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message != WM_IME_NOTIFY) g_imeMessages.push_back(message);
    return window->DefaultProcedure(message, wParam, lParam);
}

TEST(AppWindowImeOpenStatus, ClosingEndsTheCompositionInProgress) {
    HeadlessWindow window;
    ASSERT_TRUE(window.Create({u"Close", 0, ImeRecordingProcedure, 0}, u"close", WS_VISIBLE, 100, 100));
    // Cleared after Create, so the messages of creation stay out of the list.
    g_imeMessages.clear();
    window.SetImeOpenStatus(true);
    // The composition queues its start and its text, closing queues the end, and the commit that
    // follows arrives as a plain WM_CHAR because the input method is closed by then.
    window.ScriptComposition(u"か", 1, 0, 1);
    window.SetImeOpenStatus(false);
    window.ScriptCommit(u"a");
    WindowMessage m;
    while (window.Peek(m, true)) window.Dispatch(m);
    EXPECT_EQ(g_imeMessages, (std::vector<uint32_t>{WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION,
                                                    WM_IME_ENDCOMPOSITION, WM_CHAR}));
    EXPECT_FALSE(window.Ime().IsComposing());
    EXPECT_TRUE(window.Ime().CompositionString().empty());
    EXPECT_TRUE(window.Ime().ResultString().empty()) << "nothing committed";
    window.Destroy();
}
