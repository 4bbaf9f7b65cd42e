/*
 * Steps the sequence that carries the player between ground and space through the scheduler, one
 * frame at a time. A test starts it with CreateMovieSceneTcb for a whole transfer or
 * CreateMovieSceneTcbEx for the arrival alone, then checks what each frame holds, moves or
 * releases. The sequence acts on the shared game state, the session and the Com task. That task is
 * suspended here, so the tests write its stage themselves to let a waiting sequence go on, and
 * read the receiver's routine to see what was asked of it.
 */
#include "client/app/MovieScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/app/EngineHook.h"
#include "client/app/MapWindowTcbs.h"
#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/core/TaskPair.h"
#include "client/hud/CityNameTitle.h"
#include "client/player/PlayerObject.h"
#include "client/render/PlayerShadows.h"
#include "client/render/RenderChains.h"
#include "client/render/ViewState.h"
#include "client/session/ComGameServer.h"
#include "client/session/ComTask.h"
#include "client/sheetwindows/DestinationListWindow.h"
#include "client/sheetwindows/MainMenuWindow.h"
#include "client/sheetwindows/MapWindows.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiListBox.h"
#include "client/world/coords/AreaTable.h"
#include "client/world/terrain/TerrainTask.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/task/QnTask.h"
#include "tests/support/AreaAttributeFiles.h"
#include "tests/support/DestinationListFiles.h"
#include "tests/support/SampleGameScene.h"
#include "tests/support/WindowKit.h"

namespace {

constexpr std::int32_t kShuttle = 400019;
constexpr std::int32_t kFlyer = 400007;
constexpr std::int32_t kOnFoot = -1;
// The state of the whole menu bar is read from this one button.
constexpr std::uint32_t kFirstMenuButton = 200;

// The title fades the sequence asks the HUD for: one played once ends in its first frame, a held one when it
// is told to end.
void HeldTitle() {
    // The work belongs to the TCB now running. With repeat 0 it deletes itself the first time it
    // runs; otherwise it stays until someone sets finished, which is how a test can tell that the
    // sequence ended a held fade.
    const CityNameWork& work = CurrentWork<CityNameWork>();
    if (work.finished || work.repeat == 0) QnDeleteCurrentTcb();
}
// One request to the HUD. The file name is copied, so it does not depend on the caller's string
// living on, and mode is the repeat value passed.
struct Title {
    std::uint32_t id;
    std::u16string file;
    std::int32_t mode;
};
// Records each request and also creates a real TCB for it, so that the sequence has something to
// end and the tests can look for it by name.
class RecordingHud : public HudPort {
  public:
    tagQN_TCB* ShowCityName(tagQN_TASK* task, std::uint32_t id, const char16_t* sequenceName, const char16_t*,
                            std::int32_t repeat) override {
        // Recorded before the TCB is made, so a request counts even when there is no task to run
        // it.
        titles.push_back({id, sequenceName, repeat});
        tagQN_TCB* tcb =
            task ? task->CreateTcbWith<CityNameWork>(u"ControlCityNameTcb", kCityNameOrder, HeldTitle)
                 : nullptr;
        if (tcb) static_cast<CityNameWork*>(tcb->pWork)->repeat = repeat;
        return tcb;
    }
    std::vector<Title> titles;
};

// The game scene as a transfer finds it, on the kit's scheduler: the world's tasks, the HUD, the
// window-render task with both map updaters, the screen-space pair, the Com task (held, so that only its next
// routine is seen), the area table, the own player, a listed player, a town TCB, the main menu bar and the
// five map windows (the space area map shown, each holding a map of its own id), and a change of server
// pending.
class MovieSceneTest : public testsupport::WindowKitTest {
  protected:
    // The installed HUD is remembered before it is replaced, and the destructor puts it back
    // before the recording one is destroyed.
    MovieSceneTest() : savedHud(&HudPort::Get()) {
        HudPort::Install(&hud);
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        layouts.push_back(testsupport::MainMenuBarLayout());
        testsupport::AddMapWindowLayouts(layouts);
        LoadLayouts(layouts);
        menu = &Open<MainMenuWindow>();
        global = &Open<MapWindow>();
        earthArea = &Open<MapViewWindow261>();
        spaceArea = &Open<MapViewWindow262>();
        earthZone = &Open<MapViewWindow263>();
        spaceZone = &Open<MapViewWindow264>();
        // The space area map is left out because it is the one shown further down. The casts give
        // the list a single element type.
        for (MapViewWindow* view :
             {static_cast<MapViewWindow*>(global), static_cast<MapViewWindow*>(earthArea),
              static_cast<MapViewWindow*>(earthZone), static_cast<MapViewWindow*>(spaceZone)})
            view->Hide();
        for (MapViewWindow* view : Maps()) view->SetCurrentId(view->Id());
        // Shown without a map it hid again.
        spaceArea->Show();
        // A place and size that the other windows are not given here, so that finding them later
        // on the earth maps proves they were carried over.
        spaceArea->SetPosition(120, 90);
        spaceArea->SetSize(300, 260);

        GameState& state = *GetGameState();
        CQnTask& tasks = *QN::g_pGlobal->pTask;
        state.tasks[GameState::SlotMain] = tasks.CreateTask(u"Main", 0, 0, 0, 0, nullptr, nullptr);
        // These tasks share one name, so the tests reach them by slot and not by a search.
        for (GameState::TaskSlot slot : kWorld)
            state.tasks[slot] = tasks.CreateTask(u"world", 0, 0x100, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotRendTown]->CreateTcb(u"RendTownAreaTcb7", NoStep, 0, 1, 0, nullptr,
                                                        nullptr);
        state.tasks[GameState::Slot2DObjectTask] =
            tasks.CreateTask(u"2DObjectTask", 0, 0x100100, 0, 0, nullptr, nullptr);
        state.tasks[GameState::SlotRend3DFx] = CreateRend3DFxTask();
        state.tasks[GameState::SlotRendWin] = CreateRendWinTask(u"RendWin", 0x5000000);
        // Created by hand with an empty step: the tests look only at whether it is suspended, and
        // so need neither the shared render target nor the frame that sets it up.
        state.tasks[GameState::SlotRendWin]->CreateTcb(u"Update3DMapWindowTcb", NoStep, 0, 256, 0, nullptr,
                                                       nullptr);
        // Index 0 is the earth's screen space and 1 that of space, the values later compared with
        // pair.selected.
        pair.SetTask(tasks.CreateTask(u"EarthScreenSpace", 0, 0x2000, 0, 0, nullptr, nullptr), 0);
        pair.SetTask(tasks.CreateTask(u"ScreenSpace", 0, 0x2000, 0, 0, nullptr, nullptr), 1);
        state.screenSpacePair = &pair;
        state.tasks[GameState::SlotCom] = CreateComTask(u"Com", 0x20);
        receiver = CreateReceiverTcb();
        // Suspended after the receiver exists, so a routine set on it stays there to be compared
        // and is not run and replaced.
        tasks.SuspendTask(state.tasks[GameState::SlotCom]);
        state.areaTable = &areas;
        state.SetOwnPlayer(&own);
        own.pose.translation = {10.0f, 20.0f, 30.0f};
        // Equal forms mean that the machine has settled. The arrival test sets them apart to make
        // the sequence wait.
        own.installedForm = own.requestedForm = kShuttle;
        state.playerList.push_back(&other);
        // A port other than 0 marks a change of server as pending; with 0 CreateMovieSceneTcb
        // refuses to start.
        Session().reservedServerPort = 7000;
    }
    ~MovieSceneTest() override {
        // The sequence goes first, while the tasks and the game state it works on are still there.
        DeleteMovieSceneTcb();
        TerrainStop();
        DeleteShadowTask();
        GameState& state = *GetGameState();
        // The list and the pointers below refer to members of the fixture, which end right after
        // this body.
        state.playerList.clear();
        state.SetOwnPlayer(nullptr);
        state.areaTable = nullptr;
        state.screenSpacePair = nullptr;
        QN::g_pGlobal->pTask->DeleteAllTask();
        // The slots are plain pointers and would otherwise still point at the deleted tasks.
        for (tagQN_TASK*& task : state.tasks) task = nullptr;
        RemoveEngineHook();
        HudPort::Install(savedHud);
    }

    // For TCBs that matter only by being present, absent or suspended.
    static void NoStep() {}
    static constexpr GameState::TaskSlot kWorld[] = {GameState::SlotPlayer, GameState::SlotCamera,
                                                     GameState::SlotItemObject, GameState::SlotRendTown,
                                                     GameState::SlotCollision};
    std::vector<MapViewWindow*> Maps() { return {global, earthArea, spaceArea, earthZone, spaceZone}; }
    void Frame() { QN::g_pGlobal->pTask->ExecuteAllTask(); }
    bool Running() { return IsMovieSceneRunning(); }
    static tagQN_TASK* Task(GameState::TaskSlot slot) { return GetGameState()->tasks[slot]; }
    // How many of the world's five tasks are held.
    static int HeldWorldTasks() {
        int held = 0;
        // A count rather than a yes or no, so a world held only in part shows up as a number
        // between 0 and 5.
        for (GameState::TaskSlot slot : kWorld) held += Task(slot)->suspended ? 1 : 0;
        return held;
    }
    static tagQN_TCB* Find(GameState::TaskSlot slot, const char16_t* name) {
        return QN::g_pGlobal->pTask->SearchTcb(Task(slot), name);
    }
    bool MenuEnabled() { return static_cast<CUiButton*>(menu->FindChild(kFirstMenuButton))->IsEnabled(); }
    static bool ClosesRefused() {
        // The confirming query is ruled out before the call, so the check cannot run it. What
        // remains must be another installed query that answers 0.
        return QN::g_pGlobal->pCloseQuery && QN::g_pGlobal->pCloseQuery != ConfirmCloseWithLogoutWindow &&
               QN::g_pGlobal->pCloseQuery() == 0;
    }
    static std::int32_t FieldMode() { return GetViewState(*GetGameState()).effectManager.FieldMode(); }
    static bool TerrainRuns() { return GetTerrainTaskObject() != nullptr; }
    // The shadow task is searched by name, as it has no slot here.
    static bool ShadowsRun() { return QN::g_pGlobal->pTask->SearchTask(u"shadow_mgr") != nullptr; }

    HudPort* savedHud;
    RecordingHud hud;
    MainMenuWindow* menu = nullptr;
    MapWindow* global = nullptr;
    MapViewWindow261* earthArea = nullptr;
    MapViewWindow262* spaceArea = nullptr;
    MapViewWindow263* earthZone = nullptr;
    MapViewWindow264* spaceZone = nullptr;
    TaskPair pair;
    AreaTable areas;
    PlayerObject own;
    PlayerLink other;
    tagQN_TCB* receiver = nullptr;
};

// The cases depend on their order, since the second starts from the world the first one leaves. In
// each, the first frame clears the towns and starts the fade, the second holds the world and the
// third sets the field mode. Further frames change nothing until the Com stage is set. The next
// frame then moves and releases the world, and one more ends the sequence.
TEST_F(MovieSceneTest, EachChainHoldsTheWorldUntilTheNewServersLoginThenMovesItToTheNewArea) {
    struct Case {
        const char* name;
        std::uint32_t startArea;
        tagQN_L3DVECTOR origin;
        // The own player's place and rotation in the new area.
        float height;
        // 0.08726646 is five degrees in radians. A launch arrives level.
        float pitch;
        bool groundArrival;
        std::int32_t field;
        std::int32_t screenSpace;
        std::int32_t mapsView;
        // Both map updaters exist throughout. The arrival decides which one runs and which one is
        // suspended.
        const char16_t* runningUpdater;
        const char16_t* heldUpdater;
    };
    const Case cases[] = {
        {"re-entry from space",
         45,
         {15700, -14000, 0},
         1000.0f,
         0.08726646f,
         true,
         0,
         0,
         0,
         u"Update2DMapTcb",
         u"Update3DMapWindowTcb"},
        {"launch from the ground",
         15,
         {1000, 1000, 0},
         0.0f,
         0.0f,
         false,
         1,
         1,
         1,
         u"Update3DMapWindowTcb",
         u"Update2DMapTcb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState& state = *GetGameState();
        state.areaNumber = c.startArea;
        // A ground start needs terrain, filter and shadows running, so that their removal can be
        // seen. A start from space has none of them, and the sequence has to start the terrain
        // itself.
        if (state.IsGroundArea()) {
            TerrainStart();
            CreateFSFilterTcb();
            CreateShadowManagerTask(0x3000001, 0x3000002);
        }
        // Taken now because the arrival changes the area number.
        const bool fromGround = state.IsGroundArea();
        ASSERT_EQ(CreateMovieSceneTcb(0), 1);
        // Checked before any frame has run: creating the sequence is enough to start the logout
        // and to refuse closes.
        EXPECT_EQ(receiver->routine, &ComStartLogoutGameServer) << "the old server is left";
        EXPECT_TRUE(ClosesRefused());
        EXPECT_EQ(CreateMovieSceneTcb(0), 0) << "one runs";

        Frame();
        EXPECT_EQ(Find(GameState::SlotRendTown, u"RendTownAreaTcb7"), nullptr) << "the towns go";
        ASSERT_EQ(hud.titles.size(), 1u);
        EXPECT_EQ(hud.titles[0].id, 0xF001u);
        EXPECT_EQ(hud.titles[0].file, u"city_title/title_frameonly_fadein.asq");
        EXPECT_EQ(hud.titles[0].mode, 1);
        EXPECT_FALSE(MenuEnabled());
        for (MapViewWindow* earth :
             {static_cast<MapViewWindow*>(earthArea), static_cast<MapViewWindow*>(earthZone)}) {
            EXPECT_EQ(earth->GetScreenRect().x, 120);
            EXPECT_EQ(earth->GetScreenRect().y, 90);
            EXPECT_EQ(earth->GetScreenRect().width, 300);
            EXPECT_EQ(earth->GetScreenRect().height, 260);
        }
        EXPECT_EQ(Find(GameState::SlotRend3DFx, u"Rend3DFxFSFilterTcb"), nullptr) << "the filter is gone";
        // The world is still free in the first frame; the hold comes with the second.
        EXPECT_EQ(HeldWorldTasks(), 0);

        Frame();
        EXPECT_EQ(HeldWorldTasks(), 5);
        EXPECT_TRUE(state.playerList.empty()) << "the listed players go";
        EXPECT_EQ(TerrainRuns(), true) << "started for the ground or held for space";
        EXPECT_EQ(ShadowsRun(), false);
        Frame();
        EXPECT_EQ(FieldMode(), c.field);
        // The stage is still 0, so these extra frames show a real wait and not merely a long
        // sequence.
        for (int frame = 0; frame < 4; ++frame) Frame();
        EXPECT_TRUE(Running()) << "the last frame is held until the new server's login";
        EXPECT_EQ(HeldWorldTasks(), 5);
        EXPECT_EQ(hud.titles.size(), 1u);

        // Written by hand, as the suspended Com task cannot report the login itself.
        GetComTaskData()->stage = 1;
        Frame();
        EXPECT_EQ(state.worldOrigin.x, c.origin.x);
        EXPECT_EQ(state.worldOrigin.y, c.origin.y);
        EXPECT_EQ(state.worldOrigin.z, c.origin.z);
        EXPECT_FLOAT_EQ(own.pose.translation.x, 0.0f);
        EXPECT_FLOAT_EQ(own.pose.translation.z, c.height);
        // A turn about the x axis alone leaves y and z at zero, so x and w are enough to compare.
        // With a pitch of 0 they are 0 and 1.
        const tagQN_QUATERNION turned = tagQN_QUATERNION::FromEuler({c.pitch, 0.0f, 0.0f});
        EXPECT_FLOAT_EQ(own.pose.rotation.x, turned.x);
        EXPECT_FLOAT_EQ(own.pose.rotation.w, turned.w);
        EXPECT_EQ(state.IsGroundArea(), c.groundArrival);
        // The table's current area and the area number must name the same area, or code reading
        // one would disagree with code reading the other.
        EXPECT_EQ(state.areaTable->GetCurrentArea(),
                  state.areaTable->FindArea(std::int32_t(state.areaNumber)));
        EXPECT_EQ(pair.selected, c.screenSpace);
        EXPECT_EQ(HeldWorldTasks(), 0);
        EXPECT_EQ(receiver->routine, &ComStartRegisterCoordMgr)
            << "the player is registered on the new server";
        ASSERT_EQ(hud.titles.size(), 2u);
        EXPECT_EQ(hud.titles[1].id, 0xF002u);
        EXPECT_EQ(hud.titles[1].file, u"city_title/title_frameonly_fadeout.asq");
        EXPECT_EQ(hud.titles[1].mode, 0);
        EXPECT_EQ(TerrainRuns(), c.groundArrival);
        EXPECT_EQ(ShadowsRun(), c.groundArrival);
        EXPECT_EQ(Find(GameState::SlotRend3DFx, u"Rend3DFxFSFilterTcb") != nullptr, c.groundArrival);
        // Closes stay refused although the world is already released. The query is given back only
        // in the frame that ends the sequence.
        EXPECT_TRUE(ClosesRefused());

        Frame();
        EXPECT_FALSE(Running());
        EXPECT_TRUE(MenuEnabled());
        EXPECT_EQ(global->ViewMode(), c.mapsView);
        EXPECT_TRUE(global->IsFirstControlEnabled()) << "the area map holds its map";
        EXPECT_FALSE(global->IsSecondControlEnabled());
        EXPECT_FALSE(Find(GameState::SlotRendWin, c.runningUpdater)->suspended);
        EXPECT_TRUE(Find(GameState::SlotRendWin, c.heldUpdater)->suspended);
        EXPECT_EQ(QN::g_pGlobal->pCloseQuery, ConfirmCloseWithLogoutWindow) << "a close asks again";
        EXPECT_EQ(Find(GameState::Slot2DObjectTask, u"ControlCityNameTcb"), nullptr)
            << "both fades told to end";

        // For the other chain's start.
        EXPECT_NE(fromGround, c.groundArrival);
        // Puts back what the chain used up: the stage, so that the next one waits again, the
        // titles, which are checked from index 0, and the listed player and town TCB it removed.
        GetComTaskData()->stage = 0;
        hud.titles.clear();
        state.playerList.push_back(&other);
        state.tasks[GameState::SlotRendTown]->CreateTcb(u"RendTownAreaTcb7", NoStep, 0, 1, 0, nullptr,
                                                        nullptr);
    }
}

// The argument 1 skips the movie. The stage is set before the first frame, so nothing waits, and
// six frames are enough for a whole transfer.
TEST_F(MovieSceneTest, ASkippedMovieHoldsNothingAndShowsNoTitleButStillMovesTheWorld) {
    GetGameState()->areaNumber = 45;
    spaceArea->SetCurrentId(-1);
    // The number of TCBs on the window task tells whether a map was asked for, since such a
    // request adds one that waits for it.
    const std::size_t windowTcbs = Task(GameState::SlotRendWin)->Tcbs().size();
    ASSERT_EQ(CreateMovieSceneTcb(1), 1);
    GetComTaskData()->stage = 1;
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(HeldWorldTasks(), 0) << frame;
    }
    // The menu is disabled even without a movie, because the transfer itself is still under way.
    EXPECT_FALSE(MenuEnabled());
    EXPECT_EQ(FieldMode(), 0);
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_FALSE(Running());
    EXPECT_TRUE(hud.titles.empty());
    EXPECT_EQ(GetGameState()->worldOrigin.x, 15700);
    EXPECT_TRUE(GetGameState()->IsGroundArea());
    EXPECT_EQ(receiver->routine, &ComStartRegisterCoordMgr);
    EXPECT_TRUE(MenuEnabled());
    EXPECT_EQ(Task(GameState::SlotRendWin)->Tcbs().size(), windowTcbs) << "the earth area map had its map";

    // A launch whose space area map has none asks for it.
    GetComTaskData()->stage = 1;
    // No start area is set: the world is on the ground after the first run, so the same call is
    // now a launch. The space area map still has the id -1 given above.
    ASSERT_EQ(CreateMovieSceneTcb(1), 1);
    for (int frame = 0; frame < 6; ++frame) Frame();
    EXPECT_FALSE(Running());
    EXPECT_TRUE(GetGameState()->IsSpaceArea());
    EXPECT_EQ(Task(GameState::SlotRendWin)->Tcbs().size(), windowTcbs + 1) << "the area map's wait";
    EXPECT_FALSE(global->IsFirstControlEnabled());
}

// The autopilot of a player of faction "TS" lists its file of the area it is shown in: each transfer hides
// it and empties its list, so that after the re-entry it lists the ground file's rows and after the launch
// those of the space file again.
TEST_F(MovieSceneTest, AfterATransferTheAutopilotListsTheNewAreasFile) {
    std::vector<std::unique_ptr<CUiLayout>> layouts;
    // The reference is to the layout itself, not to its place in the vector, so it would stay
    // valid if the vector grew.
    auto& layout = *layouts.emplace_back(testsupport::Layout(AutopilotWindow::kId, 240, 260));
    testsupport::AddNode<CUiListBoxNode>(layout, DestinationListWindow::kList, 10, 30, 220, 150);
    testsupport::AddNode<CUiLabelNode>(layout, DestinationListWindow::kLabel, 10, 190, 100, 16);
    for (std::uint32_t box : {DestinationListWindow::kListedButton, DestinationListWindow::kBookmarkButton})
        testsupport::AddNode<CUiCheckButtonNode>(layout, box, 10, 210, 60, 20);
    for (std::uint32_t button : {DestinationListWindow::kGoButton, DestinationListWindow::kCloseButton})
        testsupport::AddNode<CUiButtonNode>(layout, button, 10, 235, 60, 20);
    LoadLayouts(layouts);
    files.AddFile("resource/DATA/DAT_0002/AUTOPILOT_EARTH.LST",
                  testsupport::WriteDestinationListFile({{1, u"Port", {12, 1, 0}, 1}}));
    files.AddFile("resource/DATA/DAT_0002/AUTOPILOT_SPACE.LST",
                  testsupport::WriteDestinationListFile({{2, u"Station", {1, 1, 1}, 1}}));
    // Faction, area and both files have to be ready before the window opens, because its rows are
    // read straight after Open with no frame between.
    own.SetFlags(0xFF000000, 0x01000000);
    GetGameState()->areaNumber = 45;
    AutopilotWindow& autopilot = Open<AutopilotWindow>();
    // Reads the list afresh at each call and returns copies, in list order, so a leftover or
    // doubled row fails the comparison as well.
    const auto rows = [&] {
        std::vector<std::u16string> texts;
        const auto& list = *static_cast<const CUiListBox*>(autopilot.FindChild(DestinationListWindow::kList));
        for (std::int32_t i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetItem(i)->text);
        return texts;
    };
    EXPECT_EQ(rows(), std::vector<std::u16string>{u"Station"});
    GetComTaskData()->stage = 1;
    // The order matters: the first transfer leaves area 45 for the ground, and the second starts
    // from there.
    for (const auto& [chain, listed] : {std::pair<const char*, const char16_t*>{"re-entry", u"Port"},
                                        std::pair<const char*, const char16_t*>{"launch", u"Station"}}) {
        SCOPED_TRACE(chain);
        ASSERT_EQ(CreateMovieSceneTcb(1), 1);
        for (int frame = 0; frame < 6; ++frame) Frame();
        ASSERT_FALSE(Running());
        EXPECT_FALSE(autopilot.IsShown()) << "the transfer hides it";
        // The list is filled again by showing the window, as no frame runs before the rows are
        // read.
        autopilot.Show();
        EXPECT_EQ(rows(), std::vector<std::u16string>{listed});
    }
}

// Covers the arrival alone, after the login. The sequence waits until the installed form equals
// the requested one, and then only a shuttle has the world held for its movie. Cluster 1 is an
// arrival on the ground and cluster 2 one in space.
TEST_F(MovieSceneTest, TheSecondHalfWaitsForTheArrivedMachineAndOnlyAShuttleShowsIt) {
    struct Case {
        const char* name;
        std::uint16_t cluster;
        std::int32_t machine;
        int held;
        std::int32_t screenSpaceAtStart;
    };
    const Case cases[] = {
        {"a shuttle re-entering", 1, kShuttle, 5, 1},
        {"a shuttle launched", 2, kShuttle, 5, 0},
        {"a flyer arriving on the ground", 1, kFlyer, 0, 1},
        {"on foot in space", 2, kOnFoot, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session().SetPlayer(1, c.cluster);
        // No change of server is pending here: the arrival, unlike the whole transfer, starts
        // without one.
        Session().reservedServerPort = 0;
        // Starting from 0 makes a ground arrival switch to 1 visibly, while one in space has to
        // leave it alone.
        pair.Select(0);
        own.requestedForm = c.machine;
        own.installedForm = PlayerObject::kNoBody;
        // Clears the routine the previous case left, which would otherwise pass the registration
        // check without being set again.
        receiver->routine = ComIdle;
        ASSERT_EQ(CreateMovieSceneTcbEx(0), 1);
        EXPECT_EQ(pair.selected, c.screenSpaceAtStart) << "a re-entry shows space first";
        EXPECT_EQ(receiver->routine, &ComIdle) << "the Com task waits for the sequence";
        for (int frame = 0; frame < 3; ++frame) Frame();
        EXPECT_EQ(HeldWorldTasks(), 0) << "the machine has not settled in its form";
        // From here the forms agree. The two frames after it are enough for a shuttle's hold to
        // begin, and for the others they show that none does.
        own.installedForm = c.machine;
        Frame();
        Frame();
        EXPECT_EQ(HeldWorldTasks(), c.held);
        for (int frame = 0; frame < 4; ++frame) Frame();
        EXPECT_FALSE(Running()) << "no wait for the Com task after the login";
        EXPECT_EQ(receiver->routine, &ComStartRegisterCoordMgr);
        EXPECT_EQ(hud.titles.size(), 2u) << "the fades frame the arrival either way";
        hud.titles.clear();
    }
}

// Each check breaks one condition and puts it back before the next, so a refusal can have only
// that one cause.
TEST_F(MovieSceneTest, NoSequenceStartsWithoutAPendingChangeAnAreaTableOrAKnownArea) {
    GetGameState()->areaNumber = 15;
    Session().reservedServerPort = 0;
    EXPECT_EQ(CreateMovieSceneTcb(0), 0) << "no change of server pending";
    Session().reservedServerPort = 7000;
    GetGameState()->areaNumber = 60;
    EXPECT_EQ(CreateMovieSceneTcb(0), 0) << "neither ground nor space";
    GetGameState()->areaNumber = 15;
    GetGameState()->areaTable = nullptr;
    EXPECT_EQ(CreateMovieSceneTcb(0), 0) << "no area table";
    EXPECT_EQ(CreateMovieSceneTcbEx(0), 0);
    GetGameState()->areaTable = &areas;
    // Clusters just outside the two that have an arrival, 1 and 2.
    for (std::uint16_t cluster : {0, 3}) {
        Session().SetPlayer(1, cluster);
        EXPECT_EQ(CreateMovieSceneTcbEx(0), 0) << "no arrival of cluster " << cluster;
    }
    EXPECT_FALSE(Running());
    EXPECT_NE(receiver->routine, &ComStartLogoutGameServer) << "the Com task was not touched";
    // A refused start must leave no trace, so not even the close query has been set.
    EXPECT_EQ(QN::g_pGlobal->pCloseQuery, nullptr);
}

// The action is a plain function with no object to keep a count in, so the count lives here and
// the test resets it.
int cityNameEnters = 0;
int CountCityNameEnters(int phase, int, int, int) {
    if (phase == AreaTable::kEnter) ++cityNameEnters;
    return 0;
}

TEST_F(MovieSceneTest, TheArrivalAreasHeldBackEnterActionsRunWithTheTransfer) {
    // The height is 1 because the arrival puts the player 1000 m above an origin at height 0, and
    // the area is looked up in kilometres.
    const std::int32_t arrival = areas.ResolveArea(1, tagQN_L3DVECTOR{15700, -14000, 1}.ToFloat());
    // Checked before the cast to 16 bits below, which would turn a negative result into some other
    // area's number.
    ASSERT_GE(arrival, 0);
    files.AddFile("areas.ADI", testsupport::WriteAdiFile({{static_cast<std::uint16_t>(arrival), {{1, 0}}}}));
    tagQN_FILE* adi =
        QN::g_pGlobal->pFile->CreateFileObject(u"areas.ADI", kQnGenericRead, kQnOpenExisting, 0, 1);
    ASSERT_NE(adi, nullptr);
    ASSERT_EQ(areas.ReadAdi(*adi), 1);
    QN::g_pGlobal->pFile->DeleteFileObject(adi);
    areas.AttachAttributes();
    // The city names wait for the HUD when the game starts.
    areas.SetAreaAction(1, CountCityNameEnters, 1);
    cityNameEnters = 0;
    GetGameState()->areaNumber = 45;
    ASSERT_EQ(CreateMovieSceneTcb(1), 1);
    GetComTaskData()->stage = 1;
    for (int frame = 0; frame < 6; ++frame) Frame();
    ASSERT_FALSE(Running());
    EXPECT_EQ(GetGameState()->areaNumber, static_cast<std::uint32_t>(arrival));
    EXPECT_EQ(cityNameEnters, 1) << "the HUD is there: nothing is held back";
}

// Two frames in, the world is held and closes are refused, so the deletion hits the sequence in
// the middle. It must give the close query back itself, as the final frame that normally does so
// never comes.
TEST_F(MovieSceneTest, TheTeardownsDeletionEndsTheSequenceAndLetsACloseAskAgain) {
    GetGameState()->areaNumber = 15;
    ASSERT_EQ(CreateMovieSceneTcb(0), 1);
    Frame();
    Frame();
    ASSERT_TRUE(ClosesRefused());
    DeleteMovieSceneTcb();
    EXPECT_FALSE(Running());
    EXPECT_EQ(QN::g_pGlobal->pCloseQuery, ConfirmCloseWithLogoutWindow);
    // With nothing running, a second deletion must change nothing and must not block the next
    // start.
    DeleteMovieSceneTcb();
    // This sequence is left running on purpose of the check alone; the fixture's destructor
    // deletes it.
    EXPECT_EQ(CreateMovieSceneTcb(0), 1) << "a new transfer may start";
}

}  // namespace
