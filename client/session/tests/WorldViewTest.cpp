/*
 * Runs StartWorldView with different area numbers, reserved ports and account types, and checks
 * what it opens: effects, windows, map fetches, terrain, radar and input. Much of what it changes
 * is global, such as the game state, the window manager and the task manager. The tests therefore
 * put each starting state in place before the call and undo what would outlast them.
 */
#include "client/session/WorldView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/itemwindows/TradeWindow.h"
#include "client/render/ViewState.h"
#include "client/session/SessionMessages.h"
#include "client/session/tests/HandlerFixture.h"
#include "client/world/terrain/TerrainTask.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/SampleTableFiles.h"

namespace {

class WorldViewTest : public sessiontest::HandlerTest {
  protected:
    WorldViewTest() {
        KQ_Player player;
        player.playerID = kOwnId;
        player.name = u"Aoi";
        session->SetPlayerRecord(player);
        session->SetPlayerName(u"Aoi");
        mainMenu = &AddWindow(249);
        trade = &AddWindow<TradeWindow>();
        character = &AddWindow(window_id::kCharacter);
    }
    // Plain pointers to windows made by AddWindow; the tests look through them and never delete
    // them.
    sessiontest::CountingWindow* mainMenu = nullptr;
    sessiontest::CountingWindow* character = nullptr;
    TradeWindow* trade = nullptr;
};

TEST_F(WorldViewTest, TheWorldOpensWithTheFieldsEffectsAndTheOwnWindows) {
    GetGameState()->areaNumber = GameState::kFirstSpaceArea;
    StartWorldView();
    EXPECT_EQ(own.name, u"Aoi") << "the own record taken";
    EXPECT_EQ(GetViewState().effectManager.FieldMode(), 1) << "space";
    EXPECT_TRUE(mainMenu->IsShown());
    EXPECT_EQ(character->refreshes, 1);
    EXPECT_EQ(trade->OwnName(), u"Aoi");

    // The second call runs on the state left by the first, so it shows that the field mode follows
    // the area number from 1 back to 0.
    GetGameState()->areaNumber = 3;
    StartWorldView();
    EXPECT_EQ(GetViewState().effectManager.FieldMode(), 0) << "ground";
}

TEST_F(WorldViewTest, AReservedServerOrTheMovieLeavesTheWorldClosed) {
    GetGameState()->areaNumber = 3;
    // A port other than 0 stops the opening after the own record is taken: no field mode, no main
    // menu, no character refresh.
    session->reservedServerPort = 4000;
    StartWorldView();
    EXPECT_EQ(own.name, u"Aoi") << "the own record is still taken";
    EXPECT_EQ(GetViewState().effectManager.FieldMode(), EffectManager::kNoFieldMode);
    EXPECT_FALSE(mainMenu->IsShown());
    EXPECT_EQ(character->refreshes, 0);
    session->reservedServerPort = 0;
}

TEST_F(WorldViewTest, TheMapsOfTheAreaKindAndTheGlobalMapAreFetched) {
    CQnTask tasks;
    CQnTask* savedTasks = QN::g_pGlobal->pTask;
    // StartWorldView works through the global task manager, so a local one is installed to give
    // the test a window task with no callbacks of its own.
    QN::g_pGlobal->pTask = &tasks;
    tagQN_TASK* windows = tasks.CreateTask(u"RendWin", 0, 0, 0, 0, nullptr, nullptr);
    GetGameState()->tasks[GameState::SlotRendWin] = windows;
    struct Case {
        std::uint32_t area;
        std::vector<std::u16string> tcbs;
    } cases[] = {
        {3, {u"SetWindowAreaMapEarthInfoTcb", u"GetGlobalMapInfoWaitTcb"}},
        {GameState::kFirstSpaceArea, {u"GetAreaMapInfoWaitTcb", u"GetGlobalMapInfoWaitTcb"}},
    };
    for (const Case& c : cases) {
        GetGameState()->areaNumber = c.area;
        StartWorldView();
        std::vector<std::u16string> names;
        // The names are compared in list order, so the area map must be queued before the global
        // map.
        for (const tagQN_TCB* tcb : windows->Tcbs()) names.push_back(tcb->name);
        EXPECT_EQ(names, c.tcbs) << c.area;
        // Otherwise the second area would also find the two callbacks of the first.
        windows->DeleteAllTcb();
    }
    // The slot points to a task of the local manager, so it is cleared before the tasks are
    // deleted, and the global pointer is restored before the manager goes out of scope.
    GetGameState()->tasks[GameState::SlotRendWin] = nullptr;
    tasks.DeleteAllTask();
    QN::g_pGlobal->pTask = savedTasks;
}

TEST_F(WorldViewTest, OnTheGroundTheTerrainRunsAgain) {
    testsupport::OutputCapture output;
    CQnTask tasks;
    CQnTask* savedTasks = QN::g_pGlobal->pTask;
    QN::g_pGlobal->pTask = &tasks;
    tagQN_TASK* terrain = TerrainStart();
    ASSERT_NE(terrain, nullptr);
    // The task starts suspended, which lets the later checks tell whether StartWorldView resumed
    // it.
    EXPECT_TRUE(terrain->suspended);
    GetGameState()->areaNumber = GameState::kFirstSpaceArea;
    StartWorldView();
    EXPECT_TRUE(terrain->suspended) << "not in space";
    GetGameState()->areaNumber = 3;
    StartWorldView();
    EXPECT_FALSE(terrain->suspended);
    // Stopped while the manager it was started under is still installed.
    TerrainStop();
    QN::g_pGlobal->pTask = savedTasks;
}

TEST_F(WorldViewTest, TheRadarRunsADevelopersDebugWindowIsRefreshedAndTheSystemMessageWindowLeads) {
    // Account type 3 carries the developer attribute, type 2 does not.
    std::vector<AccountAttribute> types(4);
    // The position in the vector is the account type, so four rows are needed to reach type 3.
    types[3].flags = {0, 1};
    ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadAccountAttribute, session->Registry(), types));
    GameWindow& systemMessage = AddWindow(0);
    GameWindow& other = AddWindow(300);
    other.Show();
    GameState& state = *GetGameState();
    state.areaNumber = 3;
    state.tasks[GameState::SlotRend3DRadar] = tasks.CreateTask(u"Rend3DRadar", 0, 0, 0, 0, nullptr, nullptr);
    tagQN_TASK* windows = state.tasks[GameState::SlotRendWin];
    struct Case {
        std::uint32_t accountType;
        std::uint16_t reservedPort;
        bool entered, refreshed;
    };
    // The third case has a developer account and a reserved port, and shows that the port wins:
    // nothing is opened or refreshed.
    for (const Case& c : {Case{3, 0, true, true}, Case{2, 0, true, false}, Case{3, 4000, false, false}}) {
        LS_SysTicketPacket reply;
        reply._result = 1;
        reply._account_status = c.accountType;
        // The account type reaches the session through a login reply. Its result must be 1, since
        // a refused reply is not stored.
        session->Connection(msg::NotifySystemLogin::connection)
            .Queue()
            .Push(msg::NotifySystemLogin::id, sessiontest::Body(reply));
        LS_SysTicketPacket into;
        ASSERT_TRUE(session->NotifySystemLogin(into));
        session->reservedServerPort = c.reservedPort;
        // Radar, input and window order are set to the opposite of what an opened world shows, so
        // the results of one case cannot pass for those of the next.
        tasks.SuspendTask(state.tasks[GameState::SlotRend3DRadar], 0);
        CUiManager::GetInstance().DisableInput();
        CUiManager::GetInstance().ActivateWindow(&other);  // in front before the world opens

        StartWorldView();
        EXPECT_EQ(!state.tasks[GameState::SlotRend3DRadar]->suspended, c.entered) << c.accountType;
        EXPECT_EQ(tasks.SearchTcb(windows, u"RefreshDebugWindow") != nullptr, c.refreshed) << c.accountType;
        EXPECT_EQ(CUiManager::GetInstance().Windows().Front() == &systemMessage, c.entered) << c.accountType;
        EXPECT_EQ(CUiManager::GetInstance().IsInputEnabled(), c.entered) << c.accountType;
        // The first case leaves a RefreshDebugWindow callback that the second must not find.
        windows->DeleteAllTcb();
    }
    session->reservedServerPort = 0;
    // The last case leaves input disabled in the shared window manager, which outlives this test.
    CUiManager::GetInstance().EnableInput();
}

}  // namespace
