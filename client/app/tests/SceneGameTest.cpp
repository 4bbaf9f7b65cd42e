#include "client/app/SceneGame.h"

#include <gtest/gtest.h>

#include "client/app/EngineHook.h"
#include "client/app/MovieScene.h"
#include "client/core/GameSceneObject.h"
#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/session/ComTask.h"
#include "client/session/CoordinateCycle.h"
#include "client/world/coords/AreaTable.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/support/WindowKit.h"

namespace {

constexpr char kOptionFile[] = "kqoption.cfg";

// The "SceneGame" TCB on the kit's scheduler, stepped frame by frame from its start step (the world's
// set-up is left out: the steps here only end what exists), with the logon task it takes over and the
// Com task (held, so that its TCBs only wait).
class SceneGameTest : public testsupport::WindowKitTest {
  protected:
    SceneGameTest() {
        GameState& state = *GetGameState();
        CQnTask& tasks = *QN::g_pGlobal->pTask;
        state.tasks[GameState::SlotMain] = tasks.CreateTask(u"Main", 0, 0, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotLogon] = tasks.CreateTask(u"Logon", 0, 0x10, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotCom] = CreateComTask(u"Com", 0x20);
        tasks.SuspendTask(state.tasks[GameState::SlotCom]);
        state.GameSessionPhase = 2;
        state.sceneResult = 0;
        GetOptionSettings()->SetFileName(u"kqoption.cfg");
        GetOptionSettings()->changed = 0;
        scene = CreateSceneGameTcb();
        scene->routine = SceneGameStartTcb;
    }
    ~SceneGameTest() override {
        GameState& state = *GetGameState();
        state.areaTable = nullptr;
        QN::g_pGlobal->pTask->DeleteAllTask();
        for (tagQN_TASK*& task : state.tasks) task = nullptr;
        state.GameSessionPhase = 0;
        RemoveEngineHook();
    }
    void Frame() { QN::g_pGlobal->pTask->ExecuteAllTask(); }
    bool SceneRuns() { return !GetGameState()->tasks[GameState::SlotMain]->Tcbs().empty(); }

    tagQN_TCB* scene = nullptr;
};

TEST_F(SceneGameTest, ALogoutBeforeTheGameLoginTearsDownAndEndsTowardsTheLogonOnlyOnceTheSessionIsGone) {
    GameState& state = *GetGameState();
    Frame();
    EXPECT_EQ(scene->routine, &SceneGameStartTcb) << "waiting for the game server";
    EXPECT_NE(state.tasks[GameState::SlotLogon], nullptr);

    state.GameSessionPhase = 3;
    Frame();
    EXPECT_EQ(scene->routine, &SceneGameTeardownTcb);
    EXPECT_EQ(state.tasks[GameState::SlotLogon], nullptr) << "the logon task goes";
    EXPECT_EQ(static_cast<GameSceneObject*>(scene->pWork)->ready, 0);
    Frame();
    EXPECT_EQ(scene->routine, &SceneGameEndTcb);
    EXPECT_EQ(QN::g_pGlobal->pCloseQuery(), 0) << "a close is refused while the session logs out";
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(state.sceneResult, 0) << "the session is still leaving";
    EXPECT_TRUE(SceneRuns());
    state.GameSessionPhase = 0;
    Frame();
    EXPECT_EQ(state.sceneResult, 1);
    EXPECT_FALSE(SceneRuns());
    EXPECT_EQ(state.currentScene, nullptr);
}

TEST_F(SceneGameTest, TheStartGivesTheSessionTheGameClockAndACriminalTheCountsDecrement) {
    for (const std::int32_t crimePoints : {0, 3}) {
        SCOPED_TRACE(crimePoints);
        KQ_Player player;
        player.OptionInfo.assign(6, 0);
        player.OptionInfo[4] = crimePoints;
        Session().SetPlayerRecord(player);
        Session().SetGameClock(nullptr);
        scene->routine = SceneGameStartTcb;
        static_cast<GameSceneObject*>(scene->pWork)->ready = 1;
        Frame();
        ASSERT_EQ(scene->routine, &SceneGameWaitTcb);
        EXPECT_EQ(Session().SettableClock(), &GetGameState()->gameClock);
        EXPECT_EQ(GetComTaskData()->crimeCountTcb != nullptr, crimePoints > 0);
        Session().SetGameClock(nullptr);
    }
}

TEST_F(SceneGameTest, TheTeardownEndsTheCoordinateWaitAndARunningTransferAndKeepsClosesRefused) {
    GameState& state = *GetGameState();
    AreaTable areas;
    state.areaTable = &areas;
    state.areaNumber = 15;
    Session().reservedServerPort = 7000;
    ASSERT_NE(CreateWaitForPlayerCoordList(), nullptr);
    ASSERT_EQ(CreateMovieSceneTcb(1), 1);
    state.GameSessionPhase = 3;
    Frame();
    Frame();
    EXPECT_EQ(GetComTaskData()->coordWaitTcb, nullptr);
    EXPECT_TRUE(GetGameState()->tasks[GameState::SlotCom]->Tcbs().size() <= 1u)
        << "only the receiver is left";
    EXPECT_FALSE(IsMovieSceneRunning());
    ASSERT_NE(QN::g_pGlobal->pCloseQuery, nullptr);
    EXPECT_NE(QN::g_pGlobal->pCloseQuery, ConfirmCloseWithLogoutWindow)
        << "the transfer's end does not open it";
    EXPECT_EQ(QN::g_pGlobal->pCloseQuery(), 0);
}

TEST_F(SceneGameTest, TheOptionsAreWrittenAtTheTeardownOnlyWhenChanged) {
    for (const std::int32_t changed : {0, 1}) {
        SCOPED_TRACE(changed);
        files.RemoveFile(kOptionFile);
        GetOptionSettings()->changed = changed;
        scene->routine = SceneGameTeardownTcb;
        Frame();
        EXPECT_EQ(files.ReadFile(kOptionFile).has_value(), changed == 1);
        EXPECT_EQ(GetOptionSettings()->changed, 0);
    }
}

}  // namespace
