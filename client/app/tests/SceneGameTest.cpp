/*
 * Follows the scene's TCB from its start step through waiting and teardown to its end, by setting
 * what those steps look at and running whole scheduler frames. With session phase 2 the start step
 * stays until the work object's ready flag is 1, then hands over to the wait step. Phase 3 leads
 * to the teardown, and phase 0 lets the end step finish with scene result 1. A step names its
 * successor in the TCB's routine, which runs in the next frame, so tests count frames exactly.
 * Some tests set the routine themselves to enter a step directly.
 */
#include "client/app/SceneGame.h"

#include <gtest/gtest.h>

#include "client/app/EngineHook.h"
#include "client/app/MapWindowTcbs.h"
#include "client/app/MovieScene.h"
#include "client/core/GameSceneObject.h"
#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/core/TaskHandle.h"
#include "client/core/TaskPair.h"
#include "client/model/GameStateLists.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/render/PlayerShadows.h"
#include "client/render/sound/BgmAreaMap.h"
#include "client/render/sound/SoundTask.h"
#include "client/session/ComTask.h"
#include "client/session/CoordinateCycle.h"
#include "client/sheetwindows/KeyConfigPage.h"
#include "client/world/coords/AreaTable.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/support/ObjectDataFiles.h"
#include "tests/support/WindowKit.h"

namespace {

// Must stay the same name as the one given to the option settings in the constructor, or the tests
// would look for a file that is not written.
constexpr char kOptionFile[] = "kqoption.cfg";
constexpr char kKeyFile[] = "kqkey.cfg";

// The "SceneGame" TCB on the kit's scheduler, stepped frame by frame from its start step (the world's
// set-up is left out: the steps here only end what exists), with the logon task it takes over and the
// Com task (held, so that its TCBs only wait).
class SceneGameTest : public testsupport::WindowKitTest {
  protected:
    // The Main task has to exist before the scene's TCB is made, because the TCB lives in it. The
    // changed flag starts at 0, so a teardown writes no option file unless a test raises the flag.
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
    // Some tests point the area table at a local object, which is gone by the time this runs, so
    // that pointer is dropped before the tasks are deleted. The slots are cleared afterwards
    // because they still hold the addresses of deleted tasks.
    ~SceneGameTest() override {
        GameState& state = *GetGameState();
        state.areaTable = nullptr;
        QN::g_pGlobal->pTask->DeleteAllTask();
        for (tagQN_TASK*& task : state.tasks) task = nullptr;
        state.GameSessionPhase = 0;
        RemoveEngineHook();
    }
    void Frame() { QN::g_pGlobal->pTask->ExecuteAllTask(); }
    // Asks whether Main has any TCB left instead of looking at the scene pointer, which is not
    // reset when the scene ends and must not be followed after that.
    bool SceneRuns() { return !GetGameState()->tasks[GameState::SlotMain]->Tcbs().empty(); }
    // Past the game login: the start runs its steps in the next frame.
    void Accepted() {
        scene->routine = SceneGameStartTcb;
        // This is the flag the start step waits for. It lies in the TCB's work object, so the
        // scene must still be alive here.
        static_cast<GameSceneObject*>(scene->pWork)->ready = 1;
    }
    std::string File(const char* name) {
        const auto bytes = files.ReadFile(name);
        // A missing file gives a text of its own, so it cannot be mistaken for an empty one.
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
    }

    tagQN_TCB* scene = nullptr;
};

// The three stages take separate frames: the start step drops the logon task and names the
// teardown, the teardown names the end step, and the end step then looks at the phase in every
// frame.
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
    // Several frames at phase 3 show that the end step waits for the phase to become 0 and does
    // not just let a frame or two pass.
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_EQ(state.sceneResult, 0) << "the session is still leaving";
    EXPECT_TRUE(SceneRuns());
    state.GameSessionPhase = 0;
    Frame();
    EXPECT_EQ(state.sceneResult, 1);
    EXPECT_FALSE(SceneRuns());
    EXPECT_EQ(state.currentScene, nullptr);
}

// The crime points are entry 4 of the player's option values. Zero goes first, while no earlier
// pass can have made the count's TCB; with 3 the TCB must be there.
TEST_F(SceneGameTest, TheStartGivesTheSessionTheGameClockAndACriminalTheCountsDecrement) {
    for (const std::int32_t crimePoints : {0, 3}) {
        SCOPED_TRACE(crimePoints);
        KQ_Player player;
        player.OptionInfo.assign(6, 0);
        player.OptionInfo[4] = crimePoints;
        Session().SetPlayerRecord(player);
        // Taken away first, so that the clock found after the frame can only have come from the
        // start step.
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

TEST_F(SceneGameTest, TheStartAppliesTheOptionsToTheirServices) {
    OptionRange& fix = GetOptionSettings()->windowFixAlpha;
    fix.value = fix.ValueForStep(4);
    // Set to a value other than the expected 75, so the check fails if the start step does not
    // pass the option on.
    Manager().SetSeeThroughFade(0);
    Accepted();
    Frame();
    ASSERT_EQ(scene->routine, &SceneGameWaitTcb);
    EXPECT_EQ(Manager().GetSeeThroughFade(), 75) << "the see-through windows' fade of the option";
}

// Both the coordinate wait and the movie scene are running when the session turns to phase 3. The
// first frame leaves the start step and the second runs the teardown, after which neither may
// remain and the close query must still answer 0.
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
        // Removed in each pass, so that a file found afterwards was written by this teardown.
        files.RemoveFile(kOptionFile);
        GetOptionSettings()->changed = changed;
        // The previous pass left the TCB at the end step, which has not run yet, so the scene
        // still exists and can be sent back to the teardown.
        scene->routine = SceneGameTeardownTcb;
        Frame();
        EXPECT_EQ(files.ReadFile(kOptionFile).has_value(), changed == 1);
        EXPECT_EQ(GetOptionSettings()->changed, 0);
    }
}

TEST_F(SceneGameTest, TheStartTimesTheVehicleOperationOverFiveMinutes) {
    VehicleOperationTracker& tracker = Session().vehicleOperationTracker;
    tracker.Stop();
    // Period and progress start away from the expected 300 seconds and 0, so both checks show that
    // the start step set them anew.
    tracker.period = 10.0f;
    tracker.progress = 40;
    Accepted();
    Frame();
    ASSERT_EQ(scene->routine, &SceneGameWaitTcb);
    EXPECT_EQ(tracker.period, 300.0f);
    EXPECT_EQ(tracker.active, 1);
    EXPECT_EQ(tracker.progress, 0) << "a new period";
    tracker.Stop();
}

// The key page of the sample layout over the game's input object.
TEST_F(SceneGameTest, TheStartReadsTheKeyFileAndTheTeardownWritesItOnlyAfterTheKeysWereAccepted) {
    LoadSampleUi();
    testsupport::AddEmptyLinkFiles(files);
    ObjectDataManager objects;
    objects.Load();
    GetGameState()->objectDataManager = &objects;
    KeyConfigPage& page = Open<KeyConfigPage>();
    // The lower-case t is read as the key T, and a later write gives it as "Reload = T". The last
    // check can therefore tell newly written text from this one.
    const std::string written = "#reload\r\nReload = t\r\n\r\nJump = SPACE\r\n\r\n";
    files.AddFile(kKeyFile, std::vector<std::uint8_t>(written.begin(), written.end()));
    Accepted();
    Frame();
    ASSERT_EQ(scene->routine, &SceneGameWaitTcb);
    const ControlInput& input = *objects.GetControlInput();
    EXPECT_EQ(input.GetBinding(ControlInput::Reload, ControlInput::kKeyDevice),
              ControlInput::CodeOfEnabledName(u"T"));
    EXPECT_EQ(input.GetBinding(ControlInput::Jump, ControlInput::kKeyDevice),
              ControlInput::CodeOfEnabledName(u"SPACE"));
    EXPECT_EQ(input.GetBinding(ControlInput::Move_Front, ControlInput::kKeyDevice), ControlInput::kNoInput)
        << "an action the file leaves out has no key";
    EXPECT_EQ(File(kKeyFile), written) << "a file with entries is not written at the start";

    // With the file gone, a teardown that writes without accepted keys would show at once.
    // CommitBindings is the only thing that changes between the two teardowns.
    files.RemoveFile(kKeyFile);
    scene->routine = SceneGameTeardownTcb;
    Frame();
    EXPECT_EQ(File(kKeyFile), "<none>") << "no keys accepted: nothing written";
    page.CommitBindings();
    scene->routine = SceneGameTeardownTcb;
    Frame();
    EXPECT_NE(File(kKeyFile).find("Reload = T\r\n"), std::string::npos) << File(kKeyFile);
    // The object manager is a local of this test and the fixture's destructor runs after it is
    // gone, so the state must not keep its address.
    GetGameState()->objectDataManager = nullptr;
}

// Each case after the first leaves out one of the three things, and the teardown must still reach
// the end step. The phase is already 3 when the scene is made, so two frames are enough: start,
// then teardown.
TEST_F(SceneGameTest, ATeardownSkipsTheScreenSpacePairTheLogonTaskOrTheShadowsThatAreNotThere) {
    struct Case {
        const char* what;
        bool pair, logon, shadows;
    };
    const Case cases[] = {
        {"everything there", true, true, true},
        {"no screen-space pair", false, true, true},
        {"the logon task gone", true, false, true},
        {"no shadow task", true, true, false},
    };
    GameState& state = *GetGameState();
    CQnTask& tasks = *QN::g_pGlobal->pTask;
    // The fixture's own scene is removed because every pass creates one, and SceneRuns would
    // otherwise still find a TCB in Main at the end.
    state.tasks[GameState::SlotMain]->DeleteTcb(scene);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TaskPair pair;
        pair.SetTask(tasks.CreateTask(u"EarthScreenSpace", 0, 0x10, 0, 0, nullptr, nullptr), 0);
        pair.SetTask(tasks.CreateTask(u"ScreenSpace", 0, 0x11, 0, 0, nullptr, nullptr), 1);
        pair.Select(0);
        state.screenSpacePair = c.pair ? &pair : nullptr;
        // The first pass uses the fixture's logon task. Every pass ends with the slot empty, so
        // later ones have to make a new task.
        if (c.logon && !state.tasks[GameState::SlotLogon])
            state.tasks[GameState::SlotLogon] = tasks.CreateTask(u"Logon", 0, 0x10, 0, 0, nullptr, nullptr);
        if (!c.logon) DeleteTaskAndClear(state.tasks[GameState::SlotLogon]);
        if (c.shadows) {
            ASSERT_NE(CreateShadowManagerTask(shadow_orders::kShadowTask, shadow_orders::kTextureTask),
                      nullptr);
        }
        state.GameSessionPhase = 3;
        state.sceneResult = 0;
        scene = CreateSceneGameTcb();
        scene->routine = SceneGameStartTcb;
        Frame();
        Frame();
        ASSERT_EQ(scene->routine, &SceneGameEndTcb);
        EXPECT_EQ(state.tasks[GameState::SlotLogon], nullptr);
        EXPECT_EQ(tasks.SearchTask(u"shadow_mgr"), nullptr);
        // The pair's tasks exist in every case; only the pointer in the game state differs.
        // Without it the teardown cannot reach them, and they must not both be suspended.
        EXPECT_EQ(pair.tasks[0]->suspended && pair.tasks[1]->suspended, c.pair)
            << "the pair's tasks are held only when the game state has the pair";
        state.GameSessionPhase = 0;
        Frame();
        EXPECT_EQ(state.sceneResult, 1);
        EXPECT_FALSE(SceneRuns());
        // The pair is a local of this pass, so the state lets go of it first. Its two tasks are
        // then deleted, or the next pass would add a second pair under the same names.
        state.screenSpacePair = nullptr;
        pair.DeleteTasks();
    }
}

TEST_F(SceneGameTest, TheTeardownEmptiesTheListsThatAreNotHeldCompressedAndClearsTheTablesCounts) {
    GameState& state = *GetGameState();
    GameStateLists& lists = GetGameStateLists(state);
    // Every record gets a count other than zero, from 1 upwards, so a record the teardown passes
    // over would be noticed.
    for (std::size_t i = 0; i < GameStateLists::kTableRecords; ++i)
        lists.table[i].count = static_cast<std::uint32_t>(i + 1);
    lists.recordList.Append({7});
    lists.recordList.Append({8});
    // Held deflated, as a loader hands a list over.
    lists.valueList.AdoptCompressed({0x01, 0x02, 0x03}, 16, 3);
    scene->routine = SceneGameTeardownTcb;
    Frame();
    for (const CountedRecord& record : lists.table) EXPECT_EQ(record.count, 0u);
    EXPECT_EQ(lists.recordList.Count(), 0u);
    EXPECT_EQ(lists.recordList.Capacity(), 16u) << "the storage stays";
    EXPECT_TRUE(lists.valueList.IsCompressed());
    EXPECT_EQ(lists.valueList.Count(), 3u) << "a compressed list is not changed";

    // Emptying the list also ends its compressed state, so the second teardown no longer skips it
    // and gives it room for 16 values with a count of 0.
    lists.valueList.RemoveAll();
    scene->routine = SceneGameTeardownTcb;
    Frame();
    EXPECT_EQ(lists.valueList.Count(), 0u);
    EXPECT_EQ(lists.valueList.Capacity(), 16u) << "an empty list gets room for its growth step";
}

TEST_F(SceneGameTest, TheStartClearsTheFlagsAndEachFrameHighlightsInTheAlertColourOnlyWithFlag1) {
    GameState& state = *GetGameState();
    state.tasks[GameState::SlotRendWin] = CreateRendWinTask(u"RendWin", 0x5000000);
    // Flag and colour both start with values the start step must replace, so neither check can
    // pass on what was there before.
    state.flags = 0x1;
    Registry().SetHighlightColour(0xFFFFFFFF);
    Accepted();
    Frame();
    ASSERT_EQ(scene->routine, &SceneGameWaitTcb);
    EXPECT_EQ(state.flags, 0u);
    EXPECT_EQ(Registry().HighlightColour(), 0xFF80FF00u);
    struct Case {
        std::uint32_t flags;
        std::uint32_t colour;
    };
    // Only the lowest bit counts: 0x3 gives the alert colour like 0x1, while 0x2 gives the normal
    // one like 0x0. The order also shows that the colour returns by itself once the bit is
    // cleared.
    const Case cases[] = {{0x1, 0xFFFF6040}, {0x2, 0xFF80FF00}, {0x3, 0xFFFF6040}, {0x0, 0xFF80FF00}};
    for (const Case& c : cases) {
        state.flags = c.flags;
        Frame();
        EXPECT_EQ(Registry().HighlightColour(), c.colour) << "flags " << c.flags;
    }
}

TEST_F(SceneGameTest, TheSoundInvokerRunsFromTheStartUntilTheTeardown) {
    GameState& state = *GetGameState();
    state.tasks[GameState::SlotSound] = CreateSoundTask();
    // Looked up by name at each call, since the TCB comes and goes during the test and a kept
    // pointer could outlive it.
    const auto invoker = [&] {
        return QN::g_pGlobal->pTask->SearchTcb(state.tasks[GameState::SlotSound], u"SEInvokerExecute");
    };
    Frame();
    EXPECT_EQ(invoker(), nullptr) << "not before the game server accepted the player";
    Accepted();
    Frame();
    EXPECT_NE(invoker(), nullptr);
    // The scene is in its wait step now, which also answers phase 3 by going to the teardown, so
    // two frames lead to the end step as they do from the start.
    state.GameSessionPhase = 3;
    Frame();
    Frame();
    ASSERT_EQ(scene->routine, &SceneGameEndTcb);
    EXPECT_EQ(invoker(), nullptr);
}

// The watcher made at the first logon is still in the Sound task after the teardown, driving the music,
// and the next logon start makes no second one. (The teardown also lets its own hold on the watcher go,
// which changes nothing that can be seen: a watcher once made stays for the run.)
TEST_F(SceneGameTest, TheMusicWatcherIsStillTheOneWatcherAfterTheTeardown) {
    GameState& state = *GetGameState();
    state.tasks[GameState::SlotSound] = CreateSoundTask();
    tagQN_TCB* watcher = CreateWatchBgmPackTcb();
    ASSERT_NE(watcher, nullptr);
    state.GameSessionPhase = 3;
    Frame();
    Frame();
    ASSERT_EQ(scene->routine, &SceneGameEndTcb);
    // Comparing addresses shows that it is the same TCB, not one ended and made again under the
    // same name.
    EXPECT_EQ(QN::g_pGlobal->pTask->SearchTcb(state.tasks[GameState::SlotSound], u"WatchBGMPack"), watcher);
    EXPECT_EQ(CreateWatchBgmPackTcb(), nullptr) << "still the one watcher";
}

}  // namespace
