/*
 * Presses the logout window's buttons and checks what happens around it: the saved window
 * positions, a swap under way, the tooltip slot, the other windows and the session phase. The
 * first fixture keeps files in memory and requests in a task of its own, and its windows record a
 * snapshot at each hiding, so the order of steps can be compared as plain data. The second fixture
 * makes the same logout against a loopback peer and counts the frames that leave the client. Both
 * rely on shared state such as the window config singleton, which their destructors tear down.
 */
#include "client/itemwindows/LogoutWindow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/SysErrMsgBoxRequest.h"
#include "client/gamewindow/WindowConfig.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/itemwindows/TradeWindow.h"
#include "client/itemwindows/tests/ShopWindowFixture.h"
#include "client/session/RequestTcbs.h"
#include "client/sheetwindows/SystemMessageWindow.h"
#include "qn/task/QnTask.h"
#include "tests/support/GameWindows.h"

namespace {

using gamewindowtest::AddNode;
using gamewindowtest::Layout;

// Nothing to draw: stands for the item tooltip that owns the UI manager's tooltip slot.
class ItemTooltipStandIn : public CUiToolTip {
  public:
    void Draw() override {}
};

// What stood when a window was hidden: the window, whether the swap's cancel had been asked for, whether
// the positions had been saved and whether the item tooltip had been closed.
struct HideStep {
    std::int32_t window;
    bool cancelSent;
    bool saved;
    bool tooltipClosed;
    // Compares all four fields, so one EXPECT_EQ on the trace checks the number of hidings, their
    // order and each snapshot at once.
    bool operator==(const HideStep&) const = default;
};
// The test framework prints a mismatching trace through this operator; without it a failure would
// show the steps as raw bytes.
std::ostream& operator<<(std::ostream& out, const HideStep& step) {
    return out << "{" << step.window << ", cancel " << step.cancelSent << ", saved " << step.saved
               << ", tooltip closed " << step.tooltipClosed << "}";
}

// A window that writes each hiding into the trace.
template <class Base>
class Traced : public Base {
  public:
    // The trace and the file system are held by reference and must stay valid for as long as the
    // window can report a hiding. The remaining arguments go to the base constructor, as 259 does
    // for the plain GameWindow.
    template <class... Args>
    Traced(std::vector<HideStep>& trace, QnMemoryFileSystem& files, Args... args)
        : Base(args...), trace_(trace), files_(files) {}
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override {
        // A notice from a child carries the child's id and passes untraced. The snapshot is taken
        // before the base handles the notice, so it shows only what earlier steps have done.
        if (code == ui_notify::kHidden && senderId == this->GetId()) {
            bool cancel = false;
            // The cancel counts as asked for while its request stands anywhere in the request
            // task. The tests that read the trace run no frame after the click, so the request is
            // still in the list.
            for (const tagQN_TCB* tcb : GetGameState()->tasks[GameState::SlotRequest]->Tcbs())
                cancel = cancel || std::u16string(tcb->name) == u"RequestSwapCancelTcb";
            // "Saved" means that the file exists, whatever it holds. An empty tooltip slot reads
            // as closed, so a test that wants to see the closing has to fill the slot first.
            trace_.push_back({this->Id(), cancel, files_.ReadFile("kqwindow.cfg").has_value(),
                              CUiManager::GetInstance().toolTip == nullptr});
        }
        Base::OnNotify(senderId, code, argument);
    }

  private:
    std::vector<HideStep>& trace_;
    QnMemoryFileSystem& files_;
};

// The logout window built from its layout (logout 200, cancel 201) beside the radar window (259, its
// layout named "rad"), shown where the player left it; the session in the game, a request task to send on.
class LogoutWindowTest : public gamewindowtest::GameWindowTest {
  protected:
    LogoutWindowTest() {
        saved_ = QN::g_pGlobal->pTask;
        // The fixture's own task manager takes the global place before the request task is made;
        // the former pointer is kept for the destructor.
        QN::g_pGlobal->pTask = &tasks;
        GetGameState()->tasks[GameState::SlotRequest] =
            tasks.CreateTask(u"Request", 0, 0, 0, 0, nullptr, nullptr);
        GetGameState()->GameSessionPhase = 2;
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& logout = *layouts.emplace_back(Layout(LogoutWindow::kId, 200, 100, u"logout"));
        AddNode<CUiButtonNode>(logout, LogoutWindow::kLogoutButton, 20, 60, 64, 24);
        AddNode<CUiButtonNode>(logout, LogoutWindow::kCancelButton, 116, 60, 64, 24);
        layouts.push_back(Layout(259, 100, 80, u"rad"));
        LoadLayouts(layouts);
        auto made = std::make_unique<Traced<LogoutWindow>>(trace, files);
        made->Create();
        // The registry takes over the window and hands back a GameWindow pointer. The cast down is
        // valid because the object was made as a Traced<LogoutWindow> just above.
        window = static_cast<LogoutWindow*>(testsupport::AddGameWindow(std::move(made)));
        auto radarMade = std::make_unique<Traced<GameWindow>>(trace, files, 259);
        radarMade->Create();
        radar = testsupport::AddGameWindow(std::move(radarMade));
        // The move gives the radar a position of its own, 30, 40, which the saved entry must show;
        // its 100 by 80 come from the layout.
        radar->SetPosition(30, 40);
        radar->Show();
        window->Show();
        WindowConfig::GetInstance().SetPath(u"kqwindow.cfg");
        // Whatever the set-up recorded is dropped, so a trace begins with the click.
        trace.clear();
    }
    // The global task pointer goes back last, so anything the clean-up does through it still
    // reaches this fixture's tasks.
    ~LogoutWindowTest() override {
        WindowConfig::DestroyInstance();
        tasks.DeleteAllTask();
        DestroyGameState();
        QN::g_pGlobal->pTask = saved_;
    }

    // Hands the command straight to the window, without a mouse or a hit test. This also works on
    // a hidden window and for an id that no control has.
    void Click(std::uint32_t button) { window->OnNotify(button, ui_notify::kCommand, 0); }
    std::vector<std::u16string> Requests() {
        std::vector<std::u16string> names;
        for (const tagQN_TCB* tcb : GetGameState()->tasks[GameState::SlotRequest]->Tcbs())
            names.push_back(tcb->name);
        return names;
    }

    CQnTask tasks;
    std::vector<HideStep> trace;
    LogoutWindow* window = nullptr;
    GameWindow* radar = nullptr;

  private:
    CQnTask* saved_ = nullptr;
};

TEST_F(LogoutWindowTest, LogoutSavesThePositionsOfTheSessionThenClearsTheWindowsAndEndsTheScene) {
    ItemTooltipStandIn tooltip;
    // The slot is filled so that the null check below proves a closing and not a slot that was
    // empty all along.
    Manager().toolTip = &tooltip;
    Click(LogoutWindow::kLogoutButton);

    // A fresh config parses the file, so the entry looked up comes from the written bytes and not
    // from the singleton's memory.
    WindowConfig saved;
    const auto file = files.ReadFile("kqwindow.cfg");
    ASSERT_TRUE(file) << "the positions are saved";
    ASSERT_EQ(saved.Parse(*file), 1);
    EXPECT_EQ(saved.LookupEntry(u"rad"), (WindowConfig::Entry{u"rad", 30, 40, 100, 80, 1, 0}))
        << "saved before the clean-up hid the window";
    EXPECT_FALSE(radar->IsShown()) << "the clean-up hides every game window";
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(Manager().toolTip, nullptr) << "the item tooltip closes";
    EXPECT_EQ(GetGameState()->GameSessionPhase, 3) << "the game scene ends with the logout";
    EXPECT_EQ(GetGameState()->skipGuideline, 1) << "the next logon starts at the authorisation panel";
}

TEST_F(LogoutWindowTest, OnlyASwapUnderWayIsCancelledAndBeforeTheCleanUpForgetsIt) {
    // The cancelling phases are tried at both ends, 1 and 6, and in the middle; 0 and 7 lie just
    // outside.
    const struct {
        std::int32_t phase;
        bool cancelled;
    } cases[] = {{0, false}, {7, false}, {1, true}, {3, true}, {6, true}};
    for (const auto& c : cases) {
        // Each round empties the request list, sets the swap and shows the window again. The
        // session phase is not set back, so the later rounds log out from the phase the first one
        // left.
        GetGameState()->tasks[GameState::SlotRequest]->DeleteAllTcb();
        SwapItemState& swap = *GetClientSession()->GetSwapItemState();
        swap.partner = 77;
        swap.phase = c.phase;
        window->Show();
        Click(LogoutWindow::kLogoutButton);
        // The whole list is compared, so a second cancel or any other request would fail as well.
        EXPECT_EQ(Requests(), c.cancelled ? std::vector<std::u16string>{u"RequestSwapCancelTcb"}
                                          : std::vector<std::u16string>{})
            << "phase " << c.phase;
        // This holds for phase 7 too, where no cancel went out: the reset does not depend on the
        // cancel.
        EXPECT_EQ(swap.phase, 0) << "the clean-up resets the swap";
    }
}

TEST_F(LogoutWindowTest, TheTooltipAndTheSwapGoFirstThenTheWindowThenThePositionsThenTheCleanUp) {
    ItemTooltipStandIn tooltip;
    Manager().toolTip = &tooltip;
    SwapItemState& swap = *GetClientSession()->GetSwapItemState();
    swap.partner = 77;
    swap.phase = 2;
    Click(LogoutWindow::kLogoutButton);
    // Read the flags as cancel, saved, tooltip closed. At the first hiding the cancel and the
    // tooltip are done but no file exists; at the second, the clean-up hides the logout window
    // again and the file is there; the radar follows. Which of tooltip and swap goes first does
    // not show, since both are done by the first entry.
    EXPECT_EQ(trace, (std::vector<HideStep>{{LogoutWindow::kId, true, false, true},
                                            {LogoutWindow::kId, true, true, true},
                                            {259, true, true, true}}))
        << "the logout window hides before the positions are saved, the clean-up hides every window after";
}

TEST_F(LogoutWindowTest, CancelOnlyHidesTheWindow) {
    // In phase 3 a logout would send a cancel, so the empty request list below shows that this
    // button leaves the swap alone.
    GetClientSession()->GetSwapItemState()->phase = 3;
    Click(LogoutWindow::kCancelButton);
    EXPECT_FALSE(window->IsShown());
    EXPECT_TRUE(radar->IsShown());
    EXPECT_EQ(GetGameState()->GameSessionPhase, 2);
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(files.ReadFile("kqwindow.cfg")) << "nothing is saved";
    Click(999);
    EXPECT_EQ(GetGameState()->GameSessionPhase, 2) << "another control does nothing";
}

// The logout on a game server on loopback while a trade is open, a plate in the own trade container: the
// peer reads what the client sends and counts by the frames' codes and the bodies' first word the swap
// cancels (a relay to players, 0x39, of the cancel notification 0x8031) and the item moves (0x17).
class LogoutDuringTradeTest : public itemwindowtest::LoopbackWindowTest {
  protected:
    static constexpr std::uint32_t kRelay = 0x39, kSwapCancel = 0x8031, kMoveItem = 0x17;
    static constexpr std::uint32_t kPartnerId = 0x22;
    // The ids nest: area 1009 holds box 3000, and the box holds plate 3001.
    static constexpr std::uint64_t kTradeArea = 1009, kTradeBox = 3000, kOfferedPlate = 3001;

    LogoutDuringTradeTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        auto& layout = *layouts.emplace_back(Layout(LogoutWindow::kId, 200, 100, u"logout"));
        AddNode<CUiButtonNode>(layout, LogoutWindow::kLogoutButton, 20, 60, 64, 24);
        AddNode<CUiButtonNode>(layout, LogoutWindow::kCancelButton, 116, 60, 64, 24);
        LoadLayouts(layouts);
        WindowConfig::GetInstance().SetPath(u"kqwindow.cfg");
        using itemwindowtest::kBox;
        using itemwindowtest::kPlate;
        using testsupport::BagBytes;
        // A container's record lists only the id and template of what it holds, so the box and the
        // plate each need a record of their own besides their entry in the parent.
        Store(kTradeArea, BagBytes(kTradeArea, PlaceTemplate(9), {{kTradeBox, kBox}}));
        Store(kTradeBox, BagBytes(kTradeBox, kBox, {{kOfferedPlate, kPlate}}));
        Store(kOfferedPlate, testsupport::ItemBytes(kOfferedPlate, kPlate, 1));
        trade = &Open<TradeWindow>();
        SwapItemState& swap = *GetClientSession()->GetSwapItemState();
        swap.partner = static_cast<std::int32_t>(kPartnerId);
        // Has to be a phase that the logout cancels, or the first test below would count no
        // cancel. The trade window is already open at this point and is refreshed after the
        // change.
        swap.phase = TradeWindow::kOpenPhase;
        trade->Refresh();
        logout = &Open<LogoutWindow>();
    }
    // Runs before the base fixture's destructor, so no trade is under way any more when the base
    // takes its part down.
    ~LogoutDuringTradeTest() override {
        WindowConfig::DestroyInstance();
        GetClientSession()->GetSwapItemState()->Reset();
        GetClientSession()->GetSwapItemState()->phase = 0;
    }

    // Every request the client sends over a few frames.
    std::vector<testpeers::Frame> AllSent() {
        // Three frames let the client send what is waiting. The reading then ends once 300 ms pass
        // without data, counted anew after each request. Frames are consumed, so a second call
        // returns only what came since.
        for (int frame = 0; frame < 3; ++frame) Frame();
        std::vector<testpeers::Frame> sent;
        while (peer.WaitForData(std::chrono::milliseconds(300)) ==
               testpeers::LoopbackTcpPeer::Readiness::kData) {
            std::optional<testpeers::Frame> request = peer.ReceiveRequest();
            if (!request) break;
            sent.push_back(std::move(*request));
        }
        return sent;
    }
    static std::uint32_t FirstWord(const testpeers::Frame& frame) {
        // A body too short for a word gives 0, which matches no code looked for here.
        if (frame.body.size() < 4) return 0;
        // Highest byte first: 00 00 80 31 gives 0x8031. The bytes are widened before the shift
        // because a plain byte would become a signed int, and shifting it by 24 could reach the
        // sign bit.
        return std::uint32_t{frame.body[0]} << 24 | std::uint32_t{frame.body[1]} << 16 |
               std::uint32_t{frame.body[2]} << 8 | frame.body[3];
    }

    // Set up before the constructor body runs, so the player is there by the time the swap names
    // it as partner.
    testsupport::ListedPlayer partner{kPartnerId, u"Juno"};
    TradeWindow* trade = nullptr;
    LogoutWindow* logout = nullptr;
};

TEST_F(LogoutDuringTradeTest, TheSwapCancelGoesOnceAndTheLeavingMovesNothing) {
    ASSERT_TRUE(trade->IsShown());
    Click(*logout->FindChild(LogoutWindow::kLogoutButton));
    EXPECT_FALSE(trade->IsShown()) << "the clean-up hides the trade window";
    EXPECT_EQ(GetGameState()->GameSessionPhase, 3);
    int cancels = 0, moves = 0;
    for (const testpeers::Frame& frame : AllSent()) {
        // The first word is compared only in relay frames; in a frame of another code the same
        // four bytes could mean something else. Each match adds 1.
        cancels += frame.code == kRelay && FirstWord(frame) == kSwapCancel;
        moves += frame.code == kMoveItem;
    }
    EXPECT_EQ(cancels, 1) << "the logout's cancel alone";
    EXPECT_EQ(moves, 0) << "nothing of the trade container moves while leaving";
}

// The game server drops the session while the trade is open: the system message comes up and its OK leaves
// the game. The clean-up hides the trade window on a session that is leaving; neither that server nor the
// next one a login reaches may see the trade cancelled or the offer moved back.
TEST_F(LogoutDuringTradeTest, LeavingThroughTheSystemMessageSendsNothingOfTheTradeNowOrAfterTheNextLogin) {
    std::vector<std::unique_ptr<CUiLayout>> layouts;
    auto& box = *layouts.emplace_back(Layout(SystemMessageWindow::kId, 480, 160));
    AddNode<CUiLabelNode>(box, 200, 24, 24, 432, 72);
    AddNode<CUiButtonNode>(box, 201, 200, 112, 80, 32);
    LoadLayouts(layouts);
    GetGameState()->tasks[GameState::SlotRendWin] =
        QN::g_pGlobal->pTask->CreateTask(u"RendWin", 0, 0, 0, 0, nullptr, nullptr);
    ASSERT_NE(CreateSysErrMsgBoxTcb(u"切断されました", 0), nullptr);
    // The call before only queues the message; the window can be found after a frame has run.
    Frame();
    auto* message = Registry().Find<SystemMessageWindow>(SystemMessageWindow::kId);
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(message->IsShown());
    ASSERT_TRUE(trade->IsShown());

    Click(*message->FindChild(201));
    EXPECT_FALSE(trade->IsShown()) << "the clean-up hides the trade window";
    EXPECT_EQ(GetGameState()->GameSessionPhase, 3);
    const auto tradeRequests = [](const std::vector<testpeers::Frame>& frames) {
        int count = 0;
        for (const testpeers::Frame& frame : frames)
            count += (frame.code == kRelay && FirstWord(frame) == kSwapCancel) || frame.code == kMoveItem;
        return count;
    };
    EXPECT_EQ(tradeRequests(AllSent()), 0) << "no swap cancel and no move while leaving";
    // Counting frames would miss a request that is still queued and would go out after the next
    // login, so the list is checked too.
    EXPECT_TRUE(Requests().empty()) << "nothing of the old session waits in the request task";

    // The next login reaches another game server with the reply count of a new session.
    Session().AllCloseServer();
    Session().ResetRequestState();
    // The peer must exist before the connect call, which needs its port.
    testpeers::GameServerPeer next{sessiontest::TestKeys()};
    ASSERT_TRUE(Session().ReadyToConnectServer(kqc_Freedom::kGameServer, "127.0.0.1",
                                               static_cast<std::int16_t>(next.Port())));
    ASSERT_TRUE(next.Accept());
    // The connection completes in the background, so the status is polled and not read once.
    ASSERT_TRUE(sessiontest::Eventually(
        [&] { return Session().GetServerStatus(kqc_Freedom::kGameServer) == kServerConnected; }));
    for (int frame = 0; frame < 3; ++frame) Frame();
    // Stricter than the count above: a frame of any kind within 300 ms fails the test.
    EXPECT_EQ(next.WaitForData(std::chrono::milliseconds(300)), testpeers::LoopbackTcpPeer::Readiness::kIdle)
        << "no request of the old session reaches the new one";
    // Takes the task made by this test out of the shared slot, so nothing reaches it there
    // afterwards.
    GetGameState()->tasks[GameState::SlotRendWin] = nullptr;
}

}  // namespace
