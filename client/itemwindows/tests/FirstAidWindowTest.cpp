/*
 * Drives the first-aid window through a timed run on a clock moved by hand and checks when the use
 * request leaves, when it must not, and how the two answer windows show and close. The fixture
 * arms the player, opens and hides the three windows and sets the kit up, so that a test starts
 * the run with Show and moves it on with Frames. The windows share the session: a run holds
 * currentWork from Show until the window hides, and the machine is read from the session's item
 * store, which SetBody rewrites. The last test sends the same use to a loopback server and
 * compares the bytes.
 */
#include "client/itemwindows/FirstAidWindows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/core/WindowsPort.h"
#include "client/itemwindows/tests/ShopWindowFixture.h"
#include "client/session/SessionMessages.h"
#include "client/sheetwindows/WindowsManager.h"
#include "client/ui/widgets/UiGauge.h"
#include "qn/time/QnClock.h"
#include "tests/support/ArmedPlayerData.h"

namespace {

using testsupport::kArmedMachine;
using testsupport::kArmedMachineId;

constexpr std::uint64_t kKit = 4000;

// The machine of the armed player's data with its body at the durability and a maximum of 200.
void SetBody(ClientSession& session, std::int32_t durability) {
    // The stored record is replaced whole, so its shells are written again as well; without the
    // pack 2002 the kit's bag would be lost along with the old record.
    KQ_ClientSimpleVector machine;
    machine._item_id = kArmedMachineId;
    machine._item_template_id = kArmedMachine;
    machine._item_count = 1;
    machine._durability = {durability, 0, 0, 0, 0, 0, 200};
    machine._item_idpack_vector = {{2001, 120002}, {2002, 110005}};
    serialbuffer bytes;
    machine.Serialize(bytes);
    ASSERT_TRUE(testsupport::StoreItemRecord(session.ItemStore(), kArmedMachineId, bytes));
}

// The first aid and its two answers from the sample set, the player riding the armed machine with the
// first-aid kit (item 4000) among its shells, the audio clock moved by hand; the kit set up as "use"
// sets it up: the machine, the kit and the template's 5 s.
class FirstAidWindowTest : public testsupport::WindowKitTest {
  protected:
    // A constructor cannot hold gtest's ASSERT macros, which return from the function, so a failed
    // arming is noted here and the test body still runs.
    FirstAidWindowTest() {
        LoadSampleUi();
        EXPECT_TRUE(testsupport::ArmPlayer(Session(), {}));
        RequestTask();
        window = &Open<FirstAidWindow>();
        result = &Open<FirstAidResultWindow>();
        notice = &Open<FirstAidNoticeWindow>();
        // Opening leaves the windows shown, and Frames notifies what is shown; hidden first, no
        // run or answer is under way before a test calls Show.
        for (GameWindow* w : {static_cast<GameWindow*>(window), static_cast<GameWindow*>(result),
                              static_cast<GameWindow*>(notice)})
            w->Hide();
        window->Reset();
        window->Setup(kArmedMachineId, kKit, 5 * 1000);
    }
    // A test may end with the run still going, which would leave its work marked in the session.
    ~FirstAidWindowTest() override { Session().currentWork = 0; }

    // Moves the clock first and then sends a single frame to each shown window, so Frames(2500) is
    // one late frame and not a series of them. A window that is hidden gets none, whatever time
    // passes.
    void Frames(std::uint64_t milliseconds) {
        audio.AdvanceMs(milliseconds);
        for (GameWindow* w : {static_cast<GameWindow*>(window), static_cast<GameWindow*>(result),
                              static_cast<GameWindow*>(notice)})
            if (w->IsShown()) w->OnNotify(w->GetId(), ui_notify::kFrame, 0);
    }
    std::u16string Text(const GameWindow& w, std::uint32_t id) { return w.FindChild(id)->GetText(); }
    std::uint32_t Gauge() {
        return dynamic_cast<CUiGauge*>(window->FindChild(FirstAidWindow::kGauge))->GetValue();
    }

    // The clock stands before the scope that refers to it: members are destroyed in reverse order,
    // so the scope ends while the clock still exists. Both are ready before the constructor body
    // opens the windows.
    QnManualClock audio{10000ull * 50000};
    QnScopedClock scoped{audio};
    FirstAidWindow* window = nullptr;
    FirstAidResultWindow* result = nullptr;
    FirstAidNoticeWindow* notice = nullptr;
};

TEST_F(FirstAidWindowTest, TheGaugeRunsTheDurationAndTheUseGoesOutOnceAfterItIsFull) {
    window->Show();
    EXPECT_EQ(window->Timer().GetDuration(), 5000);
    EXPECT_TRUE(window->IsRunning());
    EXPECT_EQ(Session().currentWork, FirstAidWindow::kFirstAidWork);
    // Half of the 5000 ms gives 2500 / 5000, 50 on the gauge and "50.0 %" in the label.
    Frames(2500);
    EXPECT_EQ(Gauge(), 50u);
    EXPECT_EQ(Text(*window, FirstAidWindow::kPercent), u"50.0 %");
    Frames(2500);
    EXPECT_TRUE(Requests().empty()) << "exactly the duration has not yet run out";
    // The run ends past its duration, not on it: at 5000 ms nothing is sent, at 5001 ms the
    // request goes out.
    Frames(1);
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestUseItemTcb"});
    EXPECT_EQ(window->state, FirstAidWindow::kRequestSent);
    // Both frames reach a window that is still shown with its time long over, so it is the state
    // kRequestSent that keeps the request from being repeated.
    Frames(500);
    Frames(500);
    EXPECT_EQ(Requests().size(), 1u) << "later frames send nothing more";
    EXPECT_TRUE(window->IsShown()) << "the window waits for the reply";
    window->Hide();
    EXPECT_EQ(Session().currentWork, 0);
}

TEST_F(FirstAidWindowTest, WithoutTheMachineTheBodyOrTheKitTheRunClosesUnsent) {
    struct Case {
        const char* what;
        void (*spoil)(ClientSession&, FirstAidWindow&);
    };
    // Each entry breaks one condition of the use in the middle of a run. The lambdas capture
    // nothing, which lets them convert to the plain function pointer of Case.
    const Case cases[] = {
        {"the body destroyed", [](ClientSession& s, FirstAidWindow&) { SetBody(s, 0); }},
        {"another machine set up", [](ClientSession&, FirstAidWindow& w) { w.vehicleItemId = 77; }},
        {"the kit gone", [](ClientSession&, FirstAidWindow& w) { w.firstAidItemId = 4999; }},
    };
    for (const Case& c : cases) {
        // Body and setup are restored on each pass, since the case before may have left durability
        // 0 or a foreign id behind.
        SetBody(Session(), 80);
        window->Setup(kArmedMachineId, kKit, 5000);
        window->Show();
        Frames(1000);
        c.spoil(Session(), *window);
        // 1000 + 4001 = 5001 ms, one past the duration, so this frame would have sent the request
        // had nothing been spoiled.
        Frames(4001);
        EXPECT_FALSE(window->IsShown()) << c.what;
        EXPECT_TRUE(Requests().empty()) << c.what;
        EXPECT_EQ(Session().currentWork, 0) << c.what;
    }
}

TEST_F(FirstAidWindowTest, TheMachineDestroyedWhileTheGaugeRunsClosesTheWindowClearedAndUnsent) {
    WindowsManager& windows = WindowsManager::GetInstance();
    window->Show();
    Frames(1000);
    SetBody(Session(), 0);
    // No frame runs between the loss of the body and this call, so the closing is the manager's
    // work and not that of the window's own frame handling.
    windows.CloseWindowsOfDestroyedMachine();
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(window->GetItemId(), 0u) << "cleared";
    // Time passes the full duration, but Frames skips the hidden window; the empty list shows that
    // the closing itself sent nothing.
    Frames(5000);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(FirstAidWindowTest, TheResultShowsTheRepairedShareAndBothAnswersCloseAfterThreeSecondsOrOnOk) {
    WindowsManager& windows = WindowsManager::GetInstance();
    // 30 repaired of a body maximum of 200.
    windows.ShowFirstAidResult(true, 100.0f * 30 / 200);
    EXPECT_TRUE(result->IsShown());
    EXPECT_EQ(Text(*result, FirstAidResultWindow::kText), u"機体損傷を 15.0% 回復しました");
    // The limit is exclusive here too: the answer still stands at 3000 ms and goes at 3001 ms.
    Frames(3000);
    EXPECT_TRUE(result->IsShown());
    Frames(1);
    EXPECT_FALSE(result->IsShown());

    // A failed use brings up the other window, and the result window stays hidden.
    windows.ShowFirstAidResult(false, 0.0f);
    EXPECT_TRUE(notice->IsShown());
    EXPECT_FALSE(result->IsShown());
    notice->OnNotify(FirstAidAnswerWindow::kOk, ui_notify::kCommand, 0);
    EXPECT_FALSE(notice->IsShown());

    result->Reset();
    EXPECT_EQ(Text(*result, FirstAidResultWindow::kText), u"機体損傷を 0.0% 回復しました");
}

// The use request as a game server on loopback receives it.
class FirstAidRequestTest : public itemwindowtest::LoopbackWindowTest {};

TEST_F(FirstAidRequestTest, TheUseOfTheKitLeavesAsAnUpdateNumberRecordOfOneForTheRepair) {
    QnManualClock audio{10000ull * 50000};
    QnScopedClock scoped{audio};
    ASSERT_TRUE(testsupport::ArmPlayer(Session(), {}));
    Session().SetPlayer(kOwnId, 0);
    std::vector<std::unique_ptr<CUiLayout>> layouts;
    layouts.push_back(gamewindowtest::Layout(window_id::kItemUse284, 240, 80));
    LoadLayouts(layouts);
    auto& window = Open<FirstAidWindow>();
    // The window is set up while hidden because Show starts the run with the duration given to
    // Setup, here 2000 ms, which the 2001 ms below exceed by one.
    window.Hide();
    window.Setup(kArmedMachineId, kKit, 2000);
    window.Show();
    audio.AdvanceMs(2001);
    window.OnNotify(window.GetId(), ui_notify::kFrame, 0);
    const std::optional<testpeers::Frame> frame = Sent();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, msg::RequestUseItem::id);
    // section 6 (repair), code, the player, the kit, its bag (2002), one.
    const std::vector<std::uint8_t> body =
        testpeers::BodyWriter().U16(6).U16(0).U32(kOwnId).U64(kKit).U64(2002).U64(1).Bytes();
    EXPECT_EQ(frame->body, body);
    // The window is still shown and waiting for its reply, so the work it marked in the session is
    // taken back by hand.
    Session().currentWork = 0;
}

}  // namespace
