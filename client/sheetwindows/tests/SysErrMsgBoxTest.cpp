/*
 * Checks the system error box from the call that raises it to the click that accepts it. Raising
 * it only puts a TCB on the window-render task; the window appears when the scheduler next runs,
 * with the message and, for a non-zero code, a code line. Accepting it sets the session phase to 3
 * and hides the box. The fixture installs its own scheduler and headless window in QN::g_pGlobal,
 * so it has to tear down the singletons and put the old pointers back after each test.
 */
#include "client/sheetwindows/SysErrMsgBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/core/GameState.h"
#include "client/core/SysErrMsgBoxRequest.h"
#include "client/gamewindow/BusyCursor.h"
#include "client/gamewindow/GameWindow.h"
#include "client/logon/LogonScene.h"
#include "client/masterdata/TemplateFileWriter.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/sheetwindows/SystemMessageWindow.h"
#include "client/ui/UiManager.h"
#include "client/ui/files/UiLayoutNodes.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "platform/window/HeadlessWindow.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/support/GameWindows.h"
#include "tests/support/LayoutBuilding.h"

namespace {

// The error table: row 1 without a code, row 2 with code 12.
class SysErrMsgBoxTest : public testing::Test {
  protected:
    SysErrMsgBoxTest() {
        // The old pointers are saved before they are overwritten. The new ones point at members of
        // this fixture and would dangle after the test if the destructor didn't restore them.
        savedScheduler_ = QN::g_pGlobal->pTask;
        savedWindow_ = QN::g_pGlobal->pWindow;
        QN::g_pGlobal->pTask = &tasks;
        QN::g_pGlobal->pWindow = &window;
        // Errors are looked up by row index. Three rows make 0 to 2 valid and 3 the first unknown
        // one.
        std::vector<ErrorMessageEntry> rows(3);
        rows[1].shownCode = 0;
        rows[1].text = u"サーバーに接続できません";
        rows[2].shownCode = 12;
        rows[2].text = u"ログインできません";
        // The rows go through the template file format and the registry's own reader, so the table
        // is filled by the same reading code that takes a file.
        serialbuffer file = WriteTemplateFile(rows);
        GetClientSession()->Registry().ReadErrorMessageTable(file);
        // The window's layout: its text and its accept button.
        auto layout = testsupport::Layout(SystemMessageWindow::kId, 480, 160);
        testsupport::AddNode<CUiLabelNode>(*layout, 200, 24, 24, 432, 72);
        testsupport::AddNode<CUiButtonNode>(*layout, 201, 200, 112, 80, 32);
        CUiLayoutRegistry::GetInstance().AddLayout(std::move(layout));
    }
    ~SysErrMsgBoxTest() override {
        // The tasks go first, while the windows, session and game state that their TCBs may use
        // still exist. The global pointers are restored last, so the teardown still sees this
        // fixture's scheduler and window.
        tasks.DeleteAllTask();
        GameWindowRegistry::Destroy();
        DestroyClientSession();
        DestroyGameState();
        CUiLayoutRegistry::DestroyInstance();
        QN::g_pGlobal->pTask = savedScheduler_;
        QN::g_pGlobal->pWindow = savedWindow_;
    }

    // The box's TCB needs this task; without it ShowSysErrMsgBox returns null. Each test calls
    // this itself, because one of them checks the state before the task exists.
    void OpenWindowRenderTask() {
        GetGameState()->tasks[GameState::SlotRendWin] =
            tasks.CreateTask(u"RendWin", 0, 0, 0, 0, nullptr, nullptr);
    }

    // Returns null until a box has been made, so tests check the pointer before they read the
    // text.
    static const SystemMessageWindow* SystemWindow() {
        return GameWindowRegistry::GetInstance().Find<SystemMessageWindow>(SystemMessageWindow::kId);
    }

    CQnTask tasks;
    platform::HeadlessWindow window;

  private:
    CQnTask* savedScheduler_ = nullptr;
    platform::AppWindow* savedWindow_ = nullptr;
};

TEST_F(SysErrMsgBoxTest, TheBoxShowsTheRowsTextAndItsCodeLineInTheNextFrame) {
    OpenWindowRenderTask();
    GetGameState()->tasks[GameState::SlotCom] = CreateComTask(u"Com", 2);
    tagQN_TCB* receiver = CreateReceiverTcb();
    // The receiver gets an empty routine that is certainly not ComIdle, so finding ComIdle there
    // later proves that the box replaced it.
    receiver->routine = [] {};
    GameWindowRegistry::GetInstance().InitCursors();
    SetBusyCursor(1);
    ASSERT_NE(ShowSysErrMsgBox(2), nullptr);
    // The busy cursor goes during the call itself, one step earlier than the box, which waits for
    // the frame.
    EXPECT_FALSE(IsBusyCursorShown());
    EXPECT_FALSE(IsSysErrMsgBoxShown()) << "shown when the frame runs";
    tasks.ExecuteAllTask();
    const SystemMessageWindow* box = SystemWindow();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, u"ログインできません\nエラーコード：12");
    EXPECT_TRUE(box->GetStyle() & ui_style::kSystemModal) << "kept in front of every window";
    EXPECT_TRUE(IsSysErrMsgBoxShown());
    EXPECT_TRUE(window.MessageBoxes().empty()) << "the UI draws the box, not the platform";
    EXPECT_EQ(receiver->routine, &ComIdle) << "no further server replies are handled";
    EXPECT_EQ(GetGameState()->GameSessionPhase, 0);

    // The box waits for its accept button, then the session leaves and the box goes.
    tasks.ExecuteAllTask();
    EXPECT_TRUE(IsSysErrMsgBoxShown()) << "until the player accepts";
    // The accept button's command is handed straight to the window under the button's id, 201. The
    // phase changes within this call, with no further frame needed.
    CUiManager::GetInstance().FindWindowById(SystemMessageWindow::kId)->OnNotify(201, ui_notify::kCommand, 0);
    EXPECT_EQ(GetGameState()->GameSessionPhase, 3) << "accepting the box ends the session";
    EXPECT_FALSE(IsSysErrMsgBoxShown());
    // No TCB is left on the render task, so nothing of the box runs in later frames.
    EXPECT_TRUE(GetGameState()->tasks[GameState::SlotRendWin]->Tcbs().empty());
}

TEST_F(SysErrMsgBoxTest, TwoErrorsInOneFrameGiveOneBoxAndARowWithoutCodeNoCodeLine) {
    OpenWindowRenderTask();
    // Both calls succeed and queue a TCB, but the first one to run wins: row 1's text stays and
    // row 2's is dropped.
    ASSERT_NE(ShowSysErrMsgBox(1), nullptr);
    ASSERT_NE(ShowSysErrMsgBox(2), nullptr);
    tasks.ExecuteAllTask();
    ASSERT_NE(SystemWindow(), nullptr);
    EXPECT_EQ(SystemWindow()->text, u"サーバーに接続できません");
    std::size_t systemWindows = 0;
    const CUiPtrList<CUiWindow>& windows = CUiManager::GetInstance().Windows();
    // The windows are counted in the manager's own list, since a lookup by id returns one window
    // and would hide a duplicate.
    for (const CUiWindow* w = windows.Front(); w; w = windows.Next(w))
        if (w->GetId() == SystemMessageWindow::kId) ++systemWindows;
    EXPECT_EQ(systemWindows, 1u);
}

// The box of a later error, after the first was accepted, is the same window shown again: the new text,
// in front, at the first box's place with its controls where they were, and still one system window.
TEST_F(SysErrMsgBoxTest, ALaterErrorShowsItsTextInTheWindowOfTheFirstAtItsPlace) {
    OpenWindowRenderTask();
    ASSERT_NE(ShowSysErrMsgBox(2), nullptr);
    tasks.ExecuteAllTask();
    CUiWindow* first = CUiManager::GetInstance().FindWindowById(SystemMessageWindow::kId);
    ASSERT_NE(first, nullptr);
    // The frame notification is sent before each measurement, so both boxes are compared at the
    // same stage of their placement.
    first->OnNotify(0, ui_notify::kFrame, 0);
    const auto place = [](const CUiWindow& box) {
        // Four slots are made up front because GetPosition and GetSize write through references.
        // The two controls then append x and y each, which gives eight numbers to compare.
        std::vector<std::int16_t> place(4);
        box.GetPosition(place[0], place[1]);
        box.GetSize(place[2], place[3]);
        for (std::uint32_t id : {200u, 201u}) {
            std::int16_t x = 0, y = 0;
            box.FindChild(id)->GetPosition(x, y);
            place.insert(place.end(), {x, y});
        }
        return place;
    };
    const std::vector<std::int16_t> firstPlace = place(*first);
    first->OnNotify(201, ui_notify::kCommand, 0);
    ASSERT_FALSE(IsSysErrMsgBoxShown());

    ASSERT_NE(ShowSysErrMsgBox(1), nullptr);
    tasks.ExecuteAllTask();
    ASSERT_TRUE(IsSysErrMsgBoxShown());
    EXPECT_EQ(SystemWindow()->text, u"サーバーに接続できません");
    CUiWindow* second = CUiManager::GetInstance().FindWindowById(SystemMessageWindow::kId);
    second->OnNotify(0, ui_notify::kFrame, 0);
    // If showing the box again moved its controls a second time, starting from their already moved
    // places, the numbers would differ here.
    EXPECT_EQ(place(*second), firstPlace);
    std::size_t systemWindows = 0;
    const CUiPtrList<CUiWindow>& windows = CUiManager::GetInstance().Windows();
    for (const CUiWindow* w = windows.Front(); w; w = windows.Next(w))
        systemWindows += w->GetId() == SystemMessageWindow::kId;
    EXPECT_EQ(systemWindows, 1u);
}

TEST_F(SysErrMsgBoxTest, EveryWayOfRaisingTheBoxClearsTheBusyCursor) {
    OpenWindowRenderTask();
    GameWindowRegistry::GetInstance().InitCursors();
    struct Case {
        const char* way;
        // The lambdas capture nothing, so they convert to plain function pointers.
        tagQN_TCB* (*raise)();
    } cases[] = {{"a row of the table", [] { return ShowSysErrMsgBox(2); }},
                 {"a text of the caller's", [] { return CreateSysErrMsgBoxTcb(u"切断されました", 0); }}};
    for (const Case& c : cases) {
        // The cursor is set again for each way, otherwise the second check would pass on what the
        // first call had cleared.
        SetBusyCursor(1);
        ASSERT_NE(c.raise(), nullptr) << c.way;
        EXPECT_FALSE(IsBusyCursorShown()) << c.way;
    }
    // Both TCBs were queued before this one frame, so the table row's box, raised first, is the
    // one shown.
    tasks.ExecuteAllTask();
    ASSERT_NE(SystemWindow(), nullptr);
    EXPECT_EQ(SystemWindow()->text, u"ログインできません\nエラーコード：12") << "the first box of the frame";
}

TEST_F(SysErrMsgBoxTest, NothingIsShownForAnUnknownRowOrWithoutAScene) {
    // Row 1 exists, so the null result comes from the missing render task alone. The two calls
    // after it have the task and fail on the index, 3 being just past the end and -1 before the
    // start.
    EXPECT_EQ(ShowSysErrMsgBox(1), nullptr) << "no window-render task";
    OpenWindowRenderTask();
    EXPECT_EQ(ShowSysErrMsgBox(3), nullptr);
    EXPECT_EQ(ShowSysErrMsgBox(-1), nullptr);
    tasks.ExecuteAllTask();
    EXPECT_FALSE(IsSysErrMsgBoxShown());
}

// During the logon the box freezes the scene: no panel may show itself, the panel in front goes and the
// task waits; leaving sends the scene back to the authorisation panel and lets it run to its end.
TEST_F(SysErrMsgBoxTest, DuringTheLogonTheBoxFreezesTheSceneAndLeavingSendsItBack) {
    OpenWindowRenderTask();
    LogonScene scene;
    tagQN_TASK* logon = tasks.CreateTaskEx(u"Logon", &scene, 1, 0, 0, nullptr, nullptr);
    // The slot in the game state is how the box gets at the logon task, which it suspends while it
    // is up and resumes on leaving.
    GetGameState()->tasks[GameState::SlotLogon] = logon;
    GameWindow* panel = testsupport::AddGameWindow(std::make_unique<GameWindow>(100));
    panel->Show();
    // A pending request of 7 is put in place so that the 5 found after the frame must have
    // overwritten it.
    scene.SetRequest(7);
    ASSERT_NE(ShowSysErrMsgBox(2), nullptr);
    tasks.ExecuteAllTask();
    EXPECT_EQ(scene.activeFlag, 0);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_EQ(scene.GetRequest(), 5);
    EXPECT_TRUE(logon->suspended);
    EXPECT_TRUE(IsSysErrMsgBoxShown());

    // The request is cleared, so the 5 found after accepting was set again on leaving and isn't
    // the one from raising the box.
    scene.SetRequest(0);
    CUiManager::GetInstance().FindWindowById(SystemMessageWindow::kId)->OnNotify(201, ui_notify::kCommand, 0);
    EXPECT_EQ(GetGameState()->GameSessionPhase, 3);
    EXPECT_EQ(scene.GetRequest(), 5);
    EXPECT_EQ(scene.GetDirection(), 0);
    EXPECT_FALSE(logon->suspended);
    EXPECT_EQ(GetGameState()->skipGuideline, 1) << "the next logon starts at the authorisation panel";
}

}  // namespace
