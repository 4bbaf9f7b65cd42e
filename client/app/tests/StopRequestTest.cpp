/*
 * Checks when a stop request closes the game window: at once with no session on, otherwise after
 * the session has moved to leaving and a logon task is back, the 20 s bound has run out or a
 * second request comes. Each case opens a headless window, calls OnStopRequest and, where time
 * matters, lets Run move it on. The game state is global, so the fixture resets the session phase
 * before and after each case.
 */
#include "client/app/StopRequest.h"

#include <gtest/gtest.h>

#include "chrCommon/chrClock.h"
#include "client/core/GameState.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/session/ComTask.h"
#include "platform/window/HeadlessWindow.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::int32_t kNoSession = 0, kInSession = 2, kLeaving = 3;

// A stop request against a window of the test's own, its timers on a tick of the test's and the bound on
// the manual clock.
class StopRequestTest : public gamewindowtest::GameWindowTest {
  protected:
    StopRequestTest() { state_.GameSessionPhase = kNoSession; }

    // A live window whose procedure leaves every message to the default handling.
    void Open(platform::HeadlessWindow& window) {
        window.SetTickSource([this] { return tick_; });
        const platform::WindowClass plain{
            u"stop", 0, [](platform::AppWindow* w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
                return w->DefaultProcedure(m, wp, lp);
            }};
        // A failed ASSERT returns from this helper only, so callers wrap Open in
        // ASSERT_NO_FATAL_FAILURE to end the case as well.
        ASSERT_TRUE(window.Create(plain, u"stop", 0, 640, 480));
    }
    // The game state outlives the fixture, so its slots are emptied before the tasks they may
    // point at are deleted.
    ~StopRequestTest() override {
        state_.GameSessionPhase = kNoSession;
        state_.tasks[GameState::SlotLogon] = nullptr;
        state_.tasks[GameState::SlotCom] = nullptr;
        tasks_.DeleteAllTask();
    }

    // Runs the window's timers for the span, as the message loop would.
    void Run(std::uint32_t ms) {
        // Time moves in steps of 50 ms and a span is rounded up to whole steps: 200 makes four,
        // 220 would make five. The loop ends early once the window is gone.
        for (std::uint32_t passed = 0; passed < ms && window_.IsAlive(); passed += 50) {
            tick_ += 50;
            clock_.AdvanceMs(50);
            // A dispatched message can destroy the window, so it must be found alive again before
            // each Peek.
            platform::WindowMessage message;
            while (window_.IsAlive() && window_.Peek(message, true)) window_.Dispatch(message);
        }
    }

    devUZI::chrManualClock clock_;
    // Declared after clock_, which it refers to, so it is destroyed first.
    devUZI::chrScopedClock scopedClock_{clock_};
    std::uint32_t tick_ = 0;
    platform::HeadlessWindow window_;
    GameState& state_ = *GetGameState();
    CQnTask tasks_;
};

TEST_F(StopRequestTest, OutOfAGameTheWindowGoesAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Open(window_));
    OnStopRequest(window_);
    EXPECT_FALSE(window_.IsAlive());
}

TEST_F(StopRequestTest, InTheGameTheSessionIsLeftAndTheWindowGoesOnceTheLogonRunsAgain) {
    ASSERT_NO_FATAL_FAILURE(Open(window_));
    state_.GameSessionPhase = kInSession;
    state_.tasks[GameState::SlotCom] = CreateComTask(u"Com", 2);
    OnStopRequest(window_);
    EXPECT_EQ(state_.GameSessionPhase, kLeaving) << "the session is left";
    ASSERT_TRUE(GetComTaskData()->logoutBound) << "the servers' logouts share the stop's bound";
    EXPECT_LT(GetComTaskData()->logoutBound->seconds, 20.0f) << "and end within it";
    Run(1000);
    EXPECT_TRUE(window_.IsAlive()) << "while the logout goes on";
    // Filling the logon slot is the only change between the two runs, so it alone accounts for the
    // window closing.
    state_.tasks[GameState::SlotLogon] = tasks_.CreateTask(u"Logon", 0, 0x100, 0, 0, nullptr, nullptr);
    Run(200);
    EXPECT_FALSE(window_.IsAlive()) << "the logon runs again";
}

TEST_F(StopRequestTest, ServersThatDoNotAnswerAndASecondRequestEndItAnyway) {
    ASSERT_NO_FATAL_FAILURE(Open(window_));
    state_.GameSessionPhase = kInSession;
    OnStopRequest(window_);
    Run(19000);
    EXPECT_TRUE(window_.IsAlive()) << "the logout has 20 s";
    // 19 s and 2 s make 21 s, just past the bound.
    Run(2000);
    EXPECT_FALSE(window_.IsAlive()) << "then the window goes without it";

    platform::HeadlessWindow again;
    ASSERT_NO_FATAL_FAILURE(Open(again));
    state_.GameSessionPhase = kInSession;
    OnStopRequest(again);
    EXPECT_TRUE(again.IsAlive());
    // No time passes between the two requests, so neither the bound nor a timer can have closed
    // this window.
    OnStopRequest(again);
    EXPECT_FALSE(again.IsAlive()) << "a second request ends at once";
}

}  // namespace
