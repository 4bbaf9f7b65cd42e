/*
 * Steps a manual clock through three minutes and checks what the refresh TCB does with the journal
 * log and the debug window. The constructor puts the window, the render task and the control timer
 * in place, and FrameAt then moves the time and runs one scheduler pass. Results are read from
 * outside the TCB: closes as line breaks in the journal's file, refreshes as held requests for the
 * player numbers. Both are running totals, so the steps depend on their order.
 */
#include "client/app/RefreshDebugWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/sheetwindows/DebugInfoWindow.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"
#include "tests/support/LayoutBuilding.h"
#include "tests/support/WindowKit.h"

namespace {

using testsupport::AddNode;

// The debug information window from a layout written here, the window-render task and the manual clock,
// on which the game state's control timer runs.
class RefreshDebugWindowTest : public testsupport::WindowKitTest {
  protected:
    RefreshDebugWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        layouts.push_back(testsupport::Layout(DebugInfoWindow::kId, 300, 300));
        // The row follows from the id: 200 sits at y 20, 206 at 20 + 6 * 18 = 128, and 209 at 182,
        // which leaves the rows of 207 and 208 empty.
        for (std::uint32_t id : {200u, 201u, 202u, 203u, 204u, 205u, 206u, 209u})
            AddNode<CUiLabelNode>(*layouts.back(), id, 10, int16_t(20 + (id - 200) * 18), 80, 16);
        AddNode<CUiListBoxNode>(*layouts.back(), DebugInfoWindow::kPlayers, 100, 20, 180, 200);
        AddNode<CUiButtonNode>(*layouts.back(), DebugInfoWindow::kRefresh, 100, 240, 60, 20);
        LoadLayouts(layouts);
        window = &Open<DebugInfoWindow>();
        RequestTask().suspended = true;  // the requests stay to be counted
        GameState& state = *GetGameState();
        state.tasks[GameState::SlotRendWin] =
            QN::g_pGlobal->pTask->CreateTask(u"RendWin", 0, 0x5000000, 0, 0, nullptr, nullptr);
        // Restarted once the manual clock is in use, so that the timer's time and the seconds
        // given to FrameAt start together.
        state.controlTimer.Control(tagQN_CONTROLTIMER::kRestart);
    }
    // This body runs before the base class is destroyed, so the journal is closed while the kit's
    // files still exist.
    ~RefreshDebugWindowTest() override { GetGameState()->CloseJournalLog(); }

    void FrameAt(double seconds) {
        // The seconds count from the start of the test, not from the last frame, and must not go
        // back, as the unsigned difference would wrap. Going from 59.9 to 60.0 advances 600000000
        // - 599000000 = 1000000 units.
        clock.Advance100ns(static_cast<std::uint64_t>(seconds * 1e7) - elapsed100ns);
        elapsed100ns = static_cast<std::uint64_t>(seconds * 1e7);
        QN::g_pGlobal->pTask->ExecuteAllTask();
    }
    // How often the journal was closed: each close ends its file with a line break.
    std::size_t JournalCloses() const {
        // The first path with the journal's name decides the count; with no such file it is zero.
        for (const std::string& path : files.Paths()) {
            if (path.find("JournalLog_") == std::string::npos) continue;
            const std::vector<std::uint8_t> bytes =
                files.Contents(path).value_or(std::vector<std::uint8_t>{});
            return static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), std::uint8_t('\n')));
        }
        return 0;
    }
    std::size_t NumberRequests() const {
        const std::vector<std::u16string> names = Requests();
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), u"LoginPlayerNumInfo"));
    }

    // Declared before useClock, so it is built first and outlives the scope that refers to it.
    QnManualClock clock{0, 1797854400};  // 2026-12-21 12:00 UTC
    QnScopedClock useClock{clock};
    std::uint64_t elapsed100ns = 0;
    DebugInfoWindow* window = nullptr;
};

// The journal and the window part ways at 120.0: the hidden window leaves the requests at 2 while
// the closes go from 1 to 2. At 0.0 a request is made but no file has been ended yet.
TEST_F(RefreshDebugWindowTest, EveryMinuteTheJournalIsReopenedAndAShownWindowRefreshed) {
    ASSERT_NE(CreateRefreshDebugWindowTcb(), nullptr);
    struct Step {
        double seconds;
        bool shown;
        std::size_t closes, requests;
    };
    // Due at once, then sixty seconds after each refresh; a hidden window is left alone.
    const Step steps[] = {{0.0, true, 0, 1},    {59.9, true, 0, 1},   {60.0, true, 1, 2},
                          {119.9, false, 1, 2}, {120.0, false, 2, 2}, {180.0, true, 3, 3}};
    for (const Step& step : steps) {
        window->ShowEx(step.shown, false, false);
        FrameAt(step.seconds);
        EXPECT_TRUE(GetGameState()->journalLog.IsOpen()) << step.seconds;
        EXPECT_EQ(JournalCloses(), step.closes) << step.seconds;
        EXPECT_EQ(NumberRequests(), step.requests) << step.seconds << ": the player numbers asked";
    }
}

}  // namespace
