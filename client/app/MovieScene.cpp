/*
 * Runs one TCB as a state machine: each step is a routine that ends by installing its successor,
 * in the order start, arrival (only after a login), switch, prepare, play, resume, finish. The
 * steps common to both directions take a Chain, the constant table of what differs between
 * re-entry and launch. The work in the TCB's pWork carries the cut-scene, the title and the flags
 * from frame to frame. A step that has to wait returns without installing a successor and so runs
 * again. The world's tasks are held in the switch step and resumed in the resume step; finish
 * deletes the TCB.
 */
#include "client/app/MovieScene.h"

#include <algorithm>

#include "client/app/EngineHook.h"
#include "client/app/SceneGame.h"
#include "client/core/GameState.h"
#include "client/core/HudPort.h"
#include "client/core/TaskPair.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/LeaveGame.h"
#include "client/gamewindow/MapTcbs.h"
#include "client/gamewindow/MapViewWindow.h"
#include "client/hud/CityNameTitle.h"
#include "client/npc/BGObjectsTask.h"
#include "client/npc/HaitemFile.h"
#include "client/npc/items/BackObject.h"
#include "client/npc/items/ItemObjectTask.h"
#include "client/player/PlayerObject.h"
#include "client/player/PlayerTcbs.h"
#include "client/playerdata/ItemQueries.h"
#include "client/render/CameraTask.h"
#include "client/render/PlayerShadows.h"
#include "client/render/RenderChains.h"
#include "client/render/ViewState.h"
#include "client/render/sound/BgmAreaMap.h"
#include "client/scenes/Movie.h"
#include "client/scenes/MovieScript.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/sheetwindows/MainMenuWindow.h"
#include "client/world/coords/AreaTable.h"
#include "client/world/terrain/TerrainTask.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

namespace {

constexpr char16_t kMovieTcb[] = u"MovieSceneTcb";
constexpr std::uint32_t kMovieOrder = 1;
// The kinds double as the cluster numbers of the area arrived in, so CreateMovieSceneTcbEx can
// take the session's cluster as the kind and the resume and switch steps pass the kind to
// EnterArrivalArea as the cluster.
constexpr std::int32_t kReentry = 1;
constexpr std::int32_t kLaunch = 2;
constexpr std::int32_t kShuttleKind = 3;
// The Com task's stage once the login on the newly reserved server is done.
constexpr std::int32_t kChangedServer = 1;
// Given to SetBgmWatchMode when the world resumes; it replaces the cut-scene's own music value set
// in BeginSequence.
constexpr std::int32_t kBgmWatchPlaces = -1;

constexpr std::uint32_t kTitleFadeIn = 0xF001;
constexpr std::uint32_t kTitleFadeOut = 0xF002;
constexpr char16_t kTitleFadeInFile[] = u"city_title/title_frameonly_fadein.asq";
constexpr char16_t kTitleFadeOutFile[] = u"city_title/title_frameonly_fadeout.asq";
constexpr std::int32_t kTitleHeld = 1;
constexpr std::int32_t kTitleOnce = 0;
constexpr char16_t kTitleTcb[] = u"ControlCityNameTcb";

// The origins of the areas the shuttle arrives in (km). On the ground the player starts one origin height
// (1 km) above the plane, which is then taken back to 0.
constexpr tagQN_L3DVECTOR kGroundOrigin{15700, -14000, 1};
constexpr tagQN_L3DVECTOR kSpaceOrigin{1000, 1000, 0};
// World origins count in kilometres, poses in metres.
constexpr float kMetresPerKilometre = 1000.0f;
// The re-entry leaves the shuttle pitched 5 degrees.
constexpr tagQN_3DVECTOR kReentryAttitude{0.08726646f, 0.0f, 0.0f};

constexpr std::int32_t kEarthSky = 0;
constexpr std::int32_t kSpaceBackground = 1;
constexpr std::int32_t kGroundField = 0;
constexpr std::int32_t kSpaceField = 1;
constexpr std::int32_t kGroundPlacements = 0;
constexpr std::int32_t kSpacePlacements = 1;
// The same two orders as in SceneGame.cpp, so that the shadow tasks made after a re-entry run
// where those made at the scene's start did. Change them in both places.
constexpr std::uint32_t kShadowOrder = 0x3000001;
constexpr std::uint32_t kShadowTextureOrder = 0x3000002;
constexpr std::int32_t kEarthMapsView = 0;
constexpr std::int32_t kSpaceMapsView = 1;

// The world's tasks held while the movie plays.
constexpr GameState::TaskSlot kHeldTasks[] = {GameState::SlotPlayer, GameState::SlotCamera,
                                              GameState::SlotItemObject, GameState::SlotRendTown,
                                              GameState::SlotCollision};

// The sequence's work: the cut-scene and how it is played.
struct MovieSceneSet {
    Movie movie;
    std::int32_t kind = 0;
    // The running city-title fade, null when none.
    tagQN_TCB* title = nullptr;
    // Set by the caller, or later by AwaitArrival when the own machine is no shuttle.
    std::uint8_t skipMovie = 0;
    // Chooses the second half of the cut-scene, adds the arrival step, and spares the resume step
    // its wait for the new server.
    std::uint8_t afterLogin = 0;
};

// What tells the two chains apart in the steps they share.
struct Chain {
    const char16_t* movieFile;
    QnTcbRoutine arrival, switchWorld, prepare, play, resume, finish;
    std::int32_t field;
    // The maps of the area arrived in: the global map's view, the area map whose map is loaded when it
    // has none, the loader, and the map updater that runs (the other is held).
    std::int32_t mapsView;
    std::int32_t areaMap;
    tagQN_TCB* (*loadAreaMap)();
    const char16_t* runningMapUpdater;
    const char16_t* heldMapUpdater;
};

// The re-entry arrives on the ground, so the 2D updater of the earth maps runs and the 3D one is
// held; the launch has the two the other way round.
const Chain kReentryChain{u"./resource/DATA/DAT_0001/3DMOVIE_REENTRY_SHUTTLE.pmv",
                          ReentryArrivalTcb,
                          ReentrySwitchTcb,
                          ReentryPrepareTcb,
                          ReentryPlayTcb,
                          ReentryResumeTcb,
                          ReentryFinishTcb,
                          kGroundField,
                          kEarthMapsView,
                          MapViewWindow::kEarthAreaMap,
                          CreateSetWindowAreaMapEarthInfoTcb,
                          u"Update2DMapTcb",
                          u"Update3DMapWindowTcb"};
const Chain kLaunchChain{u"./resource/DATA/DAT_0001/3DMOVIE_LAUNCH_SHUTTLE.pmv",
                         LaunchArrivalTcb,
                         LaunchSwitchTcb,
                         LaunchPrepareTcb,
                         LaunchPlayTcb,
                         LaunchResumeTcb,
                         LaunchFinishTcb,
                         kSpaceField,
                         kSpaceMapsView,
                         MapViewWindow::kSpaceAreaMap,
                         CreateGetAreaMapInfoWaitTcb,
                         u"Update3DMapWindowTcb",
                         u"Update2DMapTcb"};

CQnTask& Tasks() { return *QN::g_pGlobal->pTask; }
GameState& State() { return *GetGameState(); }
// Valid only inside a routine of the movie TCB, as it casts the current TCB's work. StartSequence
// runs outside it and goes through the TCB it has just made.
MovieSceneSet& Work() { return *static_cast<MovieSceneSet*>(QnCurrentTcb()->pWork); }
void Next(QnTcbRoutine routine) { QnCurrentTcb()->routine = routine; }

// Null also without a game state, a Main task or a task system, so the public functions built on
// it can be called while the game scene is coming up or going down.
tagQN_TCB* FindMovie() {
    const GameState* state = FindGameState();
    tagQN_TASK* main = state ? state->tasks[GameState::SlotMain] : nullptr;
    return main && QN::g_pGlobal->pTask ? Tasks().SearchTcb(main, kMovieTcb) : nullptr;
}

// Holding and resuming walk the same list, so a slot added to kHeldTasks is covered by both.
void HoldWorld() {
    for (GameState::TaskSlot slot : kHeldTasks) Tasks().SuspendTask(State().tasks[slot], 0);
}
void ResumeWorld() {
    for (GameState::TaskSlot slot : kHeldTasks) Tasks().ResumeTask(State().tasks[slot], 0);
}

void SelectScreenSpace(std::int32_t index) {
    if (TaskPair* pair = State().screenSpacePair) pair->Select(index);
}

// The title TCB ends itself once its sequence has played; only one still on the HUD task is told (a TCB
// made since in its memory is not a title's).
bool TitleRuns(const tagQN_TCB* title) {
    tagQN_TASK* hud = State().tasks[GameState::Slot2DObjectTask];
    if (!title || !hud) return false;
    const std::vector<tagQN_TCB*> tcbs = hud->Tcbs();
    // The membership test must come first: a title that has ended leaves a stale pointer, and only
    // one found in the HUD task's list may be read for its name.
    return std::find(tcbs.begin(), tcbs.end(), title) != tcbs.end() && title->name == kTitleTcb;
}
tagQN_TCB* ShowTitle(std::uint32_t id, const char16_t* file, std::int32_t mode) {
    return HudPort::Get().ShowCityName(State().tasks[GameState::Slot2DObjectTask], id, file, nullptr, mode);
}

MainMenuWindow* MainMenu() {
    return GameWindowRegistry::GetInstance().Find<MainMenuWindow>(MainMenuWindow::kId);
}
MapViewWindow* MapWindow(std::int32_t id) {
    return GameWindowRegistry::GetInstance().Find<MapViewWindow>(id);
}

// The earth maps take the place of the first 3D map shown, so that whichever map the player had open
// stays where it was.
void SwapMapWindows() {
    // The order settles which place wins: with the global map and the space area map both shown,
    // both earth maps get the global map's rectangle, and the return below ends the search.
    for (std::int32_t id :
         {MapViewWindow::kGlobalMap, MapViewWindow::kSpaceAreaMap, MapViewWindow::kSpaceZoneMap}) {
        const MapViewWindow* shown = MapWindow(id);
        if (!shown || !shown->IsShown()) continue;
        const UiRect place = shown->GetScreenRect();
        for (std::int32_t earth : {MapViewWindow::kEarthAreaMap, MapViewWindow::kEarthZoneMap}) {
            if (MapViewWindow* map = MapWindow(earth)) {
                map->SetPosition(place.x, place.y);
                map->SetSize(place.width, place.height);
            }
        }
        return;
    }
}

// A missing task or updater is passed over, so the call does not depend on the updater having been
// made.
void SetMapUpdaterHeld(const char16_t* name, bool held) {
    tagQN_TASK* windows = State().tasks[GameState::SlotRendWin];
    tagQN_TCB* tcb = windows ? Tasks().SearchTcb(windows, name) : nullptr;
    if (!tcb) return;
    if (held)
        windows->SuspendTcb(tcb);
    else
        windows->ResumeTcb(tcb);
}

// The area of the new origin becomes current; the HUD is there, so the enter actions that wait for it run
// at once.
void EnterArrivalArea(GameState& state, std::int32_t cluster) {
    // The area is resolved from state.worldOrigin, so the caller must have set the arrival origin
    // before. If no area matches, the current one stays, and the waiting actions are run all the
    // same.
    EnterOriginArea(state, cluster);
    if (state.areaTable) state.areaTable->FlushDeferredActions();
}

void SelectHalf(MovieSceneSet& set) {
    // Before the login scene 0 is selected, after it the middle one: of 6 scenes number 3, of 5
    // scenes number 2 by integer division. An empty movie gives 0.
    const std::size_t half = set.afterLogin ? set.movie.SceneCount() / 2 : 0;
    set.movie.SelectScene(static_cast<std::int32_t>(half));
    set.movie.Update(0.0f);
}

void BeginSequence(const Chain& chain) {
    MovieSceneSet& set = Work();
    if (tagQN_TASK* town = State().tasks[GameState::SlotRendTown]) town->DeleteAllTcb();
    // With the movie skipped, the movie stays unloaded and the title null; the later steps still
    // run in full, and BeginResume then finds no title to fade out.
    if (!set.skipMovie) {
        PlayMovie(chain.movieFile, set.movie);
        SetBgmWatchMode(set.movie.bgm);
        set.title = ShowTitle(kTitleFadeIn, kTitleFadeInFile, kTitleHeld);
    }
    SwapMapWindows();
    // Finish enables the buttons again.
    if (MainMenuWindow* menu = MainMenu()) menu->SetButtonsEnabled(false);
    CloseDestinationListWindows();
    Next(set.afterLogin ? chain.arrival : chain.switchWorld);
}

// After the login the movie goes on once the own machine stands in its form; only a shuttle has the
// second half to show.
void AwaitArrival(const Chain& chain) {
    const PlayerObject* own = State().GetOwnPlayer();
    // Until the form asked for is installed the step leaves its routine in place and asks again on
    // the next call. Before that, the kind of machine could not be told from installedForm.
    if (!own || own->installedForm != own->requestedForm) return;
    MovieSceneSet& set = Work();
    if (GetMachineKindByTemplateId(own->installedForm) == kShuttleKind) {
        ResetShuttleMotionAfterAreaChange();
    } else {
        // From here on the sequence behaves as if started without a movie: LeaveWorld does not
        // hold the tasks and the camera's init is not resumed. A title already shown still gets
        // its fade-out.
        set.skipMovie = 1;
        set.movie.Clear();
    }
    Next(chain.switchWorld);
}

void LeaveWorld() {
    // Without a movie there is nothing to cover the world, so its tasks go on running; the listed
    // players are deleted in both cases.
    if (!Work().skipMovie) HoldWorld();
    DeleteAllListedPlayers();
}

void Prepare(const Chain& chain) {
    // A time step of zero keeps the cut-scene from advancing while this step does its work.
    Work().movie.Update(0.0f);
    GetViewState(State()).effectManager.SetFieldMode(chain.field);
    // Clears the old area's item objects before ReturnToWorld creates the new area's set pieces on
    // the same task.
    ResetItemObjects(State().tasks[GameState::SlotItemObject]);
    Next(chain.play);
}

void Play(const Chain& chain) {
    // The cut-scene advances by the frame's time until Update returns true.
    if (Work().movie.Update(QN::g_pGlobal->frameTime)) Next(chain.resume);
}

// Before the change of server the first half holds its last frame until the new server's login is done.
// Then the title fades out and the Com task registers the player.
bool BeginResume() {
    MovieSceneSet& set = Work();
    const ComTaskData* com = GetComTaskData();
    // Missing Com data counts as not logged in yet. Returning false makes the caller leave at
    // once, before it has changed any of the world's state, and try again on its next call. The
    // second half starts after the login, so it never waits here.
    if (!set.afterLogin && (!com || com->stage != kChangedServer)) {
        set.movie.Update(0.0f);
        return false;
    }
    if (TitleRuns(set.title)) {
        // Releases the held fade-in title; the fade-out then plays once in its place. A title that
        // has already ended is not followed by a fade-out.
        static_cast<CityNameWork*>(set.title->pWork)->finished = 1;
        set.title = ShowTitle(kTitleFadeOut, kTitleFadeOutFile, kTitleOnce);
    }
    return true;
}

// The world again, with the set pieces of the new area.
void ReturnToWorld() {
    // Both chains have made the new area current by now, the launch in its switch step and the
    // re-entry just before this call.
    ResumeWorld();
    CreateBackObjects(State().tasks[GameState::SlotItemObject]);
}

void Finish(const Chain& chain) {
    if (MainMenuWindow* menu = MainMenu()) menu->SetButtonsEnabled(true);
    MapViewWindow* global = MapWindow(MapViewWindow::kGlobalMap);
    if (global) {
        global->SetViewMode(chain.mapsView);
        // Both controls start disabled. The first is enabled below only when the area map already
        // has a map; otherwise the loader is started and the control stays disabled here.
        global->SetFirstControlEnabled(false);
        global->SetSecondControlEnabled(false);
    }
    if (const MapViewWindow* area = MapWindow(chain.areaMap)) {
        if (area->GetCurrentId() == -1)
            chain.loadAreaMap();
        else if (global)
            global->SetFirstControlEnabled(true);
    }
    SetMapUpdaterHeld(chain.heldMapUpdater, true);
    SetMapUpdaterHeld(chain.runningMapUpdater, false);
    if (PlayerObject* own = State().GetOwnPlayer()) PlayerObject::SetupHumanWearModels(own);
    // Has to stay the last call, since the TCB's end routine deletes the work.
    QnDeleteCurrentTcb();
}

void InitSequence(tagQN_TCB* tcb) {
    // The work must exist when CreateTcbEx returns, because StartSequence writes the flags into it
    // before the first step reads them.
    tcb->pWork = new MovieSceneSet();
    BlockCloseRequests();
}

tagQN_TCB* StartSequence(std::int32_t kind, std::uint8_t skip, std::uint8_t afterLogin) {
    tagQN_TASK* main = State().tasks[GameState::SlotMain];
    if (!main || FindMovie()) return nullptr;
    const bool reentry = kind == kReentry;
    tagQN_TCB* tcb = main->CreateTcbEx(kMovieTcb, reentry ? ReentryStartTcb : LaunchStartTcb, nullptr,
                                       kMovieOrder, 0, reentry ? ReentryInit : LaunchInit, MovieSceneEnd);
    // The init routine has run by now, so a null pWork means that there is nothing to put the
    // flags in.
    if (!tcb || !tcb->pWork) return nullptr;
    MovieSceneSet& set = *static_cast<MovieSceneSet*>(tcb->pWork);
    set.skipMovie = skip;
    set.afterLogin = afterLogin;
    set.kind = kind;
    return tcb;
}

bool CanStart() {
    const GameState* state = FindGameState();
    return state && state->areaTable && !IsMovieSceneRunning();
}

}  // namespace

std::int32_t CreateMovieSceneTcb(std::uint8_t skip) {
    const ClientSession* session = GetClientSession();
    if (!CanStart() || !session || session->reservedServerPort == 0) return 0;
    const GameState& state = State();
    // The kind follows from the area being left: ground gives a launch, space a re-entry.
    // CreateMovieSceneTcbEx instead takes it from the cluster arrived in.
    const std::int32_t kind = state.IsGroundArea() ? kLaunch : state.IsSpaceArea() ? kReentry : 0;
    if (kind == 0 || !StartSequence(kind, skip, 0)) return 0;
    // Asked for only after the sequence has started, so a refused start leaves the Com task as it
    // was.
    SetComStateLogoutGameServer();
    return 1;
}

std::int32_t CreateMovieSceneTcbEx(std::uint8_t skip) {
    const ClientSession* session = GetClientSession();
    if (!CanStart() || !session) return 0;
    const std::int32_t kind = session->ClusterId();
    if ((kind != kReentry && kind != kLaunch) || !StartSequence(kind, skip, 1)) return 0;
    // The second half of a re-entry still plays before the space background; ReentryResumeTcb
    // changes to the earth sky. A launch selects the background itself in LaunchSwitchTcb.
    if (kind == kReentry) SelectScreenSpace(kSpaceBackground);
    return 1;
}

bool IsMovieSceneRunning() { return FindMovie() != nullptr; }

void DeleteMovieSceneTcb() {
    if (tagQN_TCB* movie = FindMovie()) movie->pTask->DeleteTcb(movie);
}

void ReentryInit(tagQN_TASK*, tagQN_TCB* tcb) { InitSequence(tcb); }
void LaunchInit(tagQN_TASK*, tagQN_TCB* tcb) { InitSequence(tcb); }

void MovieSceneEnd(tagQN_TASK*, tagQN_TCB* tcb) {
    delete static_cast<MovieSceneSet*>(tcb->pWork);
    tcb->pWork = nullptr;
    // Takes back the refusal of closes made in InitSequence, however the TCB came to its end.
    InstallEngineHook();
}

void ReentryStartTcb() { BeginSequence(kReentryChain); }

void LaunchStartTcb() {
    // A launch leaves the ground, so the filter TCB and the octree keys go before the movie
    // starts. The re-entry clears the keys in its switch step, right before the terrain starts.
    DeleteFSFilterTcb();
    ClearOctreeKeys();
    BeginSequence(kLaunchChain);
}

void ReentryArrivalTcb() { AwaitArrival(kReentryChain); }
void LaunchArrivalTcb() { AwaitArrival(kLaunchChain); }

// The terrain is started already here, but the origin and the own pose stay in space until
// ReentryResumeTcb. The launch moves both in its switch step.
void ReentrySwitchTcb() {
    LeaveWorld();
    ClearOctreeKeys();
    TerrainStart();
    SelectHalf(Work());
    Next(ReentryPrepareTcb);
}

void LaunchSwitchTcb() {
    MovieSceneSet& set = Work();
    LeaveWorld();
    GameState& state = State();
    SelectScreenSpace(kSpaceBackground);
    // Origin and pose are set before EnterArrivalArea, which looks up the area by the origin. With
    // a zero translation the player stands exactly at (1000, 1000, 0) km.
    state.worldOrigin = kSpaceOrigin;
    if (PlayerObject* own = state.GetOwnPlayer()) {
        own->pose.translation = {};
        own->pose.rotation = {};
    }
    if (!set.skipMovie) ResumeCameraPlayerInitTcb();
    EnterArrivalArea(state, kLaunch);
    // The terrain is only suspended for the length of the movie; LaunchResumeTcb stops it.
    SuspendTerrainTask();
    DeleteShadowTask();
    SelectHalf(set);
    Next(LaunchPrepareTcb);
}

void ReentryPrepareTcb() { Prepare(kReentryChain); }
void LaunchPrepareTcb() { Prepare(kLaunchChain); }
void ReentryPlayTcb() { Play(kReentryChain); }
void LaunchPlayTcb() { Play(kLaunchChain); }

void ReentryResumeTcb() {
    if (!BeginResume()) return;
    GameState& state = State();
    PlayerObject* own = state.GetOwnPlayer();
    // The order matters: the area is looked up while the origin's z is still 1, then the height
    // moves into the pose, 0 + 1000 * 1 = 1000 m, and only then does the origin's z become 0. The
    // player's height in the world stays 1 km; clearing z first would add nothing and leave the
    // player on the plane.
    state.worldOrigin = kGroundOrigin;
    if (own) own->pose.translation = {};
    EnterArrivalArea(state, kReentry);
    if (own) {
        own->pose.translation.z += kMetresPerKilometre * static_cast<float>(state.worldOrigin.z);
        own->pose.rotation = tagQN_QUATERNION::FromEuler(kReentryAttitude);
    }
    state.worldOrigin.z = 0;
    if (!Work().skipMovie) ResumeCameraPlayerInitTcb();
    // Asked for once origin, area and pose are final, so that the registration does not start from
    // the place in space.
    SetComStateRegisterCoordMgr();
    ReturnToWorld();
    SelectScreenSpace(kEarthSky);
    SetBgmWatchMode(kBgmWatchPlaces);
    ResumeTerrainTask();
    CreateFSFilterTcb();
    CreateShadowManagerTask(kShadowOrder, kShadowTextureOrder);
    CreateLoadHaitemDataFileTcb(kGroundPlacements);
    Next(ReentryFinishTcb);
}

void LaunchResumeTcb() {
    if (!BeginResume()) return;
    SetComStateRegisterCoordMgr();
    ReturnToWorld();
    SetBgmWatchMode(kBgmWatchPlaces);
    // Completes the suspension made in LaunchSwitchTcb.
    TerrainStop();
    CreateLoadHaitemDataFileTcb(kSpacePlacements);
    Next(LaunchFinishTcb);
}

void ReentryFinishTcb() { Finish(kReentryChain); }
void LaunchFinishTcb() { Finish(kLaunchChain); }
