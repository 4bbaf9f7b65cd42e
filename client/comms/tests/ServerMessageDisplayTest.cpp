/*
 * Drives the server message display frame by frame and checks the strings that a recording screen
 * saw drawn. The fixture puts its own task scheduler into the global state and registers the task
 * under which the display's control block is later looked up by name. StartServerMessageDisplay
 * makes that block or gives the existing one a new text, and running the tasks draws it. The
 * manual clock moves only in Frame, so a message's lifetime is counted in frames.
 */
#include "client/comms/ServerMessages.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/comms/ChatMessageWork.h"
#include "client/core/GameState.h"
#include "client/core/WindowsPort.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"
#include "tests/support/RecordingScreen.h"
#include "tests/support/ScopedPort.h"

namespace {

constexpr std::int32_t kBottomWindow = 246;
constexpr std::uint32_t kNoSpeaker = 0xFFFFFFFF;

class Window246 final : public WindowsPort {
  public:
    // A display that measured some other window would get 0 here and miss the expected y in the
    // rows with a height of 100.
    std::int32_t WindowHeight(std::int32_t id) const override { return id == kBottomWindow ? height : 0; }
    std::int32_t height = 100;
};

// An 800 x 600 recording screen with fixed metrics (8 x 16 a character), the "Communication" task in the
// game state, window 246 100 pixels high and the manual clock stepped at 60 frames a second.
struct ServerMessageDisplayTest : testsupport::RecordingScreen, ::testing::Test {
    ServerMessageDisplayTest() {
        // The scheduler in use before is kept for the destructor: tasks is a member of the
        // fixture, and the global pointer must not outlive it.
        savedScheduler = QN::g_pGlobal->pTask;
        QN::g_pGlobal->pTask = &tasks;
        QN::g_pGlobal->frameRate = 60.0f;
        GetGameState()->tasks[GameState::SlotCommunication] =
            tasks.CreateTaskEx(u"Communication", nullptr, 6, 0, 0, nullptr, nullptr);
        GetGameState()->controlTimer.Control(tagQN_CONTROLTIMER::kRestart);
    }
    ~ServerMessageDisplayTest() override {
        // The tasks go first, while the game state and the global scheduler pointer that their
        // blocks may use are still in place.
        tasks.DeleteAllTask();
        DestroyGameState();
        QN::g_pGlobal->pTask = savedScheduler;
    }

    tagQN_TCB* Display() {
        return tasks.SearchTcb(GetGameState()->tasks[GameState::SlotCommunication], u"DrawComServerMessage");
    }
    // One frame; the string it drew, if any.
    std::optional<QnDraw2DRecord> Frame() {
        // 166,667 units of 100 ns are 16.67 ms, one frame at the 60 frames a second set above.
        clock.Advance100ns(166'667);
        // Records pile up over the whole test, so the search starts at the count before this
        // frame; otherwise an old string would pass for a new one.
        const std::size_t before = drawer->Records().size();
        tasks.ExecuteAllTask();
        for (std::size_t i = before; i < drawer->Records().size(); ++i)
            if (drawer->Records()[i].kind == QnDraw2DRecord::Kind::String) return drawer->Records()[i];
        return std::nullopt;
    }
    void RunSeconds(float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) Frame();
    }

    // Members are destroyed in reverse order, so the clock outlives the scope that refers to it,
    // and windows outlives the port installed from it.
    QnManualClock clock{1'000'000'000};
    QnScopedClock scopedClock{clock};
    CQnTask tasks;
    CQnTask* savedScheduler = nullptr;
    Window246 windows;
    ScopedPort<WindowsPort> installed{&windows};
};

TEST_F(ServerMessageDisplayTest, TheMessageIsOpaqueRedAtTheLeftEdgeItsHeightAboveWindow246) {
    struct Case {
        const char* what;
        std::int32_t windowHeight;
        std::u16string text;
        std::int16_t y;
    };
    // The expected y is 600 less the window's height less 16 for each line: 484, 468 and, with
    // nothing below, 584.
    const std::vector<Case> cases = {
        {"one line", 100, u"Maintenance at noon", 600 - 100 - 16},
        {"two lines", 100, u"Maintenance\nat noon", 600 - 100 - 32},
        {"no window 246", 0, u"Maintenance at noon", 600 - 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        windows.height = c.windowHeight;
        StartServerMessageDisplay(kNoSpeaker, c.text);
        const std::optional<QnDraw2DRecord> drawn = Frame();
        ASSERT_TRUE(drawn);
        EXPECT_EQ(drawn->text, c.text);
        EXPECT_EQ(drawn->colour, 0xFFFF0000u);
        EXPECT_EQ(drawn->topLeft.x, 0);
        EXPECT_EQ(drawn->topLeft.y, c.y);
        EXPECT_EQ(drawn->font, 0);
        // Without the deletion the next row would reuse this display instead of starting from
        // none.
        Display()->pTask->DeleteTcb(Display());
    }
}

TEST_F(ServerMessageDisplayTest, ASecondMessageReplacesTheFirstAndLastsTenSecondsFromItsArrival) {
    StartServerMessageDisplay(kNoSpeaker, u"first");
    ASSERT_EQ(Frame()->text, u"first");
    RunSeconds(4.0f);
    tagQN_TCB* display = Display();
    StartServerMessageDisplay(kNoSpeaker, u"second");
    EXPECT_EQ(Display(), display) << "one display";
    EXPECT_EQ(Frame()->text, u"second") << "at once";
    EXPECT_EQ(static_cast<ChatMessageWork*>(display->pWork)->speaker, kNoSpeaker);
    // The second message has had one frame already; 588 more make 589 frames, about 9.8 s. The 18
    // frames after the check bring it to 607, about 10.1 s, just past the ten seconds.
    RunSeconds(9.8f);
    ASSERT_TRUE(Display()) << "13.8 s after the first, 9.8 s after the second";
    RunSeconds(0.3f);
    EXPECT_EQ(Display(), nullptr);
    EXPECT_FALSE(Frame()) << "nothing drawn any more";
}

TEST_F(ServerMessageDisplayTest, AnEmptyMessageChangesNothingOnScreen) {
    StartServerMessageDisplay(kNoSpeaker, u"");
    EXPECT_EQ(Display(), nullptr);
    StartServerMessageDisplay(kNoSpeaker, u"shown");
    Frame();
    // With a display running, an empty text neither blanks nor ends it.
    StartServerMessageDisplay(kNoSpeaker, u"");
    EXPECT_EQ(Frame()->text, u"shown");
}

}  // namespace
