/*
 * Checks what a request to close the game window does while the hook is installed, and when the
 * map TCB ends its wait. The close tests call the pCloseQuery pointer of the engine's block: 1
 * lets the window close, 0 keeps it. The effect depends on which windows are registered and shown,
 * which the tests arrange through AddGameWindow.
 */
#include <gtest/gtest.h>

#include <memory>

#include "client/app/EngineHook.h"
#include "client/app/MapWindowTcbs.h"
#include "client/core/GameState.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/sheetwindows/MapWindows.h"
#include "client/sheetwindows/SystemMessageWindow.h"
#include "qn/task/QnTask.h"
#include "tests/support/GameWindows.h"

namespace {

class EngineHookTest : public gamewindowtest::GameWindowTest {
  protected:
    // The hook sits in a process-wide pointer; removing it here also covers a test that stopped at
    // a failed ASSERT.
    ~EngineHookTest() override { RemoveEngineHook(); }
};

TEST_F(EngineHookTest, ACloseInTheWorldOpensTheLogoutWindowOnceAndACutSceneRefusesIt) {
    InstallEngineHook();
    ASSERT_EQ(QN::g_pGlobal->pCloseQuery, &ConfirmCloseWithLogoutWindow);
    EXPECT_EQ(QN::g_pGlobal->pCloseQuery(), 1) << "no logout window: the window closes";
    auto made = std::make_unique<GameWindow>(245);
    made->SetSize(200, 100);
    GameWindow& logout = *testsupport::AddGameWindow(std::move(made));
    EXPECT_EQ(QN::g_pGlobal->pCloseQuery(), 0);
    EXPECT_TRUE(logout.IsShown());
    int16_t x = 0, y = 0;
    logout.GetPosition(x, y);
    EXPECT_EQ(x, (gamewindowtest::kScreenWidth - 200) / 2) << "centred";
    EXPECT_EQ(y, (gamewindowtest::kScreenHeight - 100) / 2);
    // Moving the window off centre tells a second opening, which would centre it again, from a
    // window left alone.
    logout.SetPosition(5, 5);
    EXPECT_EQ(QN::g_pGlobal->pCloseQuery(), 0);
    logout.GetPosition(x, y);
    EXPECT_EQ(x, 5) << "already shown: left where it is";
    BlockCloseRequests();
    EXPECT_EQ(QN::g_pGlobal->pCloseQuery(), 0);
    RemoveEngineHook();
    EXPECT_EQ(QN::g_pGlobal->pCloseQuery, nullptr);
}

TEST_F(EngineHookTest, WithTheSystemMessageUpACloseAnswersItAsItsButtonDoes) {
    InstallEngineHook();
    auto made = std::make_unique<GameWindow>(245);
    made->SetSize(200, 100);
    GameWindow& logout = *testsupport::AddGameWindow(std::move(made));
    auto& box = static_cast<SystemMessageWindow&>(
        *testsupport::AddGameWindow(std::make_unique<SystemMessageWindow>()));
    box.Show();
    // A phase other than 3 beforehand, so that the 3 below must come from the close.
    GetGameState()->GameSessionPhase = 2;
    EXPECT_EQ(QN::g_pGlobal->pCloseQuery(), 0) << "the window stays";
    EXPECT_FALSE(box.IsShown()) << "the box is answered";
    EXPECT_EQ(GetGameState()->GameSessionPhase, 3) << "the session is left";
    EXPECT_FALSE(logout.IsShown()) << "no logout window behind the box";
    GetGameState()->GameSessionPhase = 0;
}

TEST_F(EngineHookTest, TheMapTcbWaitsForTheThreeMapWindows) {
    CQnTask tasks;
    QN::g_pGlobal->pTask = &tasks;
    // A reference to the slot itself, so the assignments here change the game state's own pointer,
    // including the null at the end once the task is deleted.
    tagQN_TASK*& windows = GetGameState()->tasks[GameState::SlotRendWin];
    windows = CreateRendWinTask(u"RendWin", 0x500);
    ASSERT_NE(CreateInit3DMapWindowTcb(), nullptr);
    testsupport::AddGameWindow(std::make_unique<MapWindow>());
    testsupport::AddGameWindow(std::make_unique<MapViewWindow262>());
    tasks.ExecuteAllTask();
    EXPECT_NE(tasks.SearchTcb(windows, u"Init3DMapWindowTcb"), nullptr) << "window 264 is missing";
    testsupport::AddGameWindow(std::make_unique<MapViewWindow264>());
    // With the third window registered, the TCB gets two frames in which to finish and leave the
    // task.
    tasks.ExecuteAllTask();
    tasks.ExecuteAllTask();
    EXPECT_EQ(tasks.SearchTcb(windows, u"Init3DMapWindowTcb"), nullptr);
    tasks.DeleteAllTask();
    windows = nullptr;
}

}  // namespace
