#include "client/app/SceneGame.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/NotificationWindow.h"
#include "client/gamewindow/WindowConfig.h"

#include "client/core/GameSceneObject.h"

#include "client/app/EngineHook.h"
#include "client/app/MovieScene.h"
#include "client/app/OperationWindow.h"
#include "client/app/OptionApply.h"
#include "client/app/SceneMachine.h"
#include "client/comms/CommunicationTask.h"
#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/core/TaskHandle.h"
#include "client/hud/HudAnimMessage.h"
#include "client/hud/HudTask.h"
#include "client/itemwindows/ProductionWindow.h"
#include "client/machine/BfControl.h"
#include "client/machine/FlyerControl.h"
#include "client/machine/NoBodyControl.h"
#include "client/machine/VehicleControl.h"
#include "client/model/GameStateLists.h"
#include "client/model/pool/ModelNameTable.h"
#include "client/npc/BGObjectsTask.h"
#include "client/npc/HaitemFile.h"
#include "client/npc/items/ItemObjectTask.h"
#include "client/player/ControlTcb.h"
#include "client/player/HumanControl.h"
#include "client/player/PlayerTcbs.h"
#include "client/render/LightTask.h"
#include "client/render/PlayerShadows.h"
#include "client/render/Radar.h"
#include "client/render/RenderChains.h"
#include "client/render/ViewState.h"
#include "client/render/sound/BgmAreaMap.h"
#include "client/render/sound/SoundTask.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/session/InfoPolls.h"
#include "client/sheetwindows/KeyConfigPage.h"
#include "client/world/collision/CollisionTask.h"
#include "client/world/coords/AreaTable.h"
#include "client/world/terrain/TerrainTask.h"
#include "client/world/towns/RendTown.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"

// The tasks of subsystems that are not there yet (towns) and their set-up steps join the scene as they are
// built.
namespace {

constexpr std::uint32_t kSceneOrder = 1;
constexpr std::int32_t kNoSession = 0;
constexpr std::int32_t kSessionLeaving = 3;
constexpr std::uint32_t kShadowOrder = 0x3000001;
constexpr std::uint32_t kShadowTextureOrder = 0x3000002;
// Seconds of play after which the driven distance is weighed for the vehicle-operation skill.
constexpr float kOperationPeriod = 300.0f;

struct SceneTask {
    const char16_t* name;
    std::uint32_t order;
    GameState::TaskSlot slot;
    QnTaskInitRoutine init = nullptr;
    QnTaskInitRoutine end = nullptr;
};

// After the effects chain, which CreateRend3DFxTask makes.
constexpr SceneTask kSetupTasks[] = {
    {u"Rend3DGs", 0x3000000, GameState::SlotRend3DGs, InitRend3DGsTask},
    {u"Rend3DGbs", 0x2500000, GameState::SlotRend3DGbs, InitRend3DGbsTask},
    {u"Control", 4, GameState::SlotControl, InitControlTask},
    {u"Rend3DBs", 0x2001000, GameState::SlotRend3DBs, InitRend3DBsTask, EndRend3DBsTask},
    {u"Rend3DRadar", 0x3000010, GameState::SlotRend3DRadar, InitRend3DRadarTask, EndRend3DRadarTask},
};
constexpr SceneTask kStartTasks[] = {
    {u"Light", 0x70000, GameState::SlotLight, InitLightTask, EndLightTask},
};
constexpr std::uint32_t kHudTaskOrder = 0x100100;
// Deleted by the teardown, in its order.
constexpr GameState::TaskSlot kTeardownOrder[] = {
    GameState::SlotRend3DBs,   GameState::SlotRendTown,      GameState::SlotCollision,
    GameState::SlotItemObject, GameState::Slot2DObjectTask,  GameState::SlotControl,
    GameState::SlotPlayer,     GameState::SlotRendWin,       GameState::SlotRend3DRadar,
    GameState::SlotRend3DGs,   GameState::SlotRend3DGbs,     GameState::SlotLight,
    GameState::SlotRend3DFx,   GameState::SlotCommunication,
};

CQnTask& Tasks() { return *QN::g_pGlobal->pTask; }
void Then(void (*next)()) { QnCurrentTcb()->routine = next; }

void CreateTasks(GameState& state, const SceneTask* begin, const SceneTask* end) {
    for (const SceneTask* task = begin; task != end; ++task)
        state.tasks[task->slot] = Tasks().CreateTask(task->name, 0, task->order, 0, 0, task->init, task->end);
}

bool SessionOver(const GameState& state) {
    return state.GameSessionPhase == kNoSession || state.GameSessionPhase == kSessionLeaving;
}

// The logon scene's task and its background clear go when the game scene starts.
void DeleteLogonTask(GameState& state) {
    Tasks().DeleteTask(state.tasks[GameState::SlotLogon], 0);
    state.tasks[GameState::SlotLogon] = nullptr;
    DeleteLoginBackgroundTcb();
}

void SceneGameInit(tagQN_TASK*, tagQN_TCB* tcb) {
    auto* scene = new GameSceneObject();
    tcb->pWork = scene;
    GetGameState()->currentScene = scene;
}

void SceneGameEnd(tagQN_TASK*, tagQN_TCB* tcb) {
    if (GameState* state = FindGameState(); state && state->currentScene == tcb->pWork)
        state->currentScene = nullptr;
    delete static_cast<GameSceneObject*>(tcb->pWork);
    tcb->pWork = nullptr;
}

KeyConfigPage* KeyPage() { return GameWindowRegistry::GetInstance().Find<KeyConfigPage>(KeyConfigPage::kId); }

GameSceneObject& Scene() { return *static_cast<GameSceneObject*>(QnCurrentTcb()->pWork); }

}  // namespace

void EnterOriginArea(GameState& state, std::int32_t cluster) {
    if (!state.areaTable) return;
    const std::int32_t area = state.areaTable->ResolveArea(cluster, state.worldOrigin.ToFloat());
    if (area < 0) return;
    state.areaNumber = static_cast<std::uint32_t>(area);
    state.areaTable->SetCurrentArea(area);
}

tagQN_TCB* CreateSceneGameTcb() {
    tagQN_TASK* main = GetGameState()->tasks[GameState::SlotMain];
    // The engine owns the scene object: the init routine makes it, the end routine deletes it.
    return main ? main->CreateTcbEx(u"SceneGame", SceneGameSetupTcb, nullptr, kSceneOrder, 0, SceneGameInit,
                                    SceneGameEnd)
                : nullptr;
}

void SceneGameSetupTcb() {
    GameState& state = *GetGameState();
    ModelNameTable::Instance().LoadModelList(ModelNameTable::kModelListPath);
    state.tasks[GameState::SlotRend3DFx] = CreateRend3DFxTask();
    CreateTasks(state, std::begin(kSetupTasks), std::end(kSetupTasks));
    // Its start makes the area table (or keeps the one there) with the area actions.
    state.tasks[GameState::SlotCollision] = CreateCollisionTask();
    state.tasks[GameState::SlotRendTown] = CreateRendTownTask();
    state.tasks[GameState::SlotItemObject] = CreateItemObjectTask();
    RegisterNoBodyControlSets();
    RegisterHumanControlSets();
    RegisterBfControlSets();
    RegisterFlyerControlSets();
    RegisterVehicleControlSets();
    state.tasks[GameState::SlotPlayer] = CreatePlayerTask();
    Tasks().SuspendTask(state.tasks[GameState::SlotRend3DRadar], 0);
    CreateBGObjectsTask();
    ClientSession& session = *GetClientSession();
    if (PlayerObject* own = CreatePlayerPcTcb(session.PlayerId(), *session.GetCoordinateRecord(),
                                              session.GetDirectionRecord())) {
        own->SetName(session.kqc_Freedom::PlayerName().c_str());
        SimpleItemInfo machine;
        if (session.GetWornVehicle(machine)) own->objectId = machine._item_id;
    }
    EnterOriginArea(state, session.ClusterId());
    if (state.IsGroundArea()) {
        TerrainStart();
        CreateFSFilterTcb();
    }
    CreateLoadHaitemDataFileTcb(state.IsGroundArea() ? 0 : 1);
    Then(SceneGameStartTcb);
}

void SceneGameStartTcb() {
    GameState& state = *GetGameState();
    if (SessionOver(state)) {
        Scene().ready = 0;
        DeleteLogonTask(state);
        Then(SceneGameTeardownTcb);
        return;
    }
    if (Scene().ready != 1) return;
    Scene().ready = 0;
    DeleteLogonTask(state);
    // The logon's last panel switched the UI's input off for its slide-out; the game's windows take
    // input from now on.
    GameWindowRegistry::GetInstance().EnableInput();
    ApplyAllOptions(*GetOptionSettings());
    if (WindowConfig::GetInstance().Load(nullptr)) WindowConfig::GetInstance().ApplyAll();
    CreateTasks(state, std::begin(kStartTasks), std::end(kStartTasks));
    CreateOperationWindowTcb();
    state.tasks[GameState::Slot2DObjectTask] = CreateHudTcbs(u"2DObjectTask", kHudTaskOrder);
    state.tasks[GameState::SlotCommunication] = CreateCommunicationTask();
    if (state.IsGroundArea()) CreateShadowManagerTask(kShadowOrder, kShadowTextureOrder);
    SoundTask::CreateSEInvokerTcb();
    state.flags = 0;
    GameWindowRegistry::GetInstance().SetHighlightColour(0xFF80FF00);
    // The city names' enter actions waited for the HUD task.
    if (state.areaTable) state.areaTable->FlushDeferredActions();
    ShowWelcomeNotice();
    RestoreProductionJob();
    if (KeyConfigPage* keys = KeyPage()) keys->ReadKeyFile();
    // The session tells the game's time of day from now on; a criminal's count goes down while playing.
    ClientSession& session = *GetClientSession();
    session.SetGameClock(&state.gameClock);
    if (session.StatusValueList().IsValue4Positive()) CreateCheckCrimeCountTcb();
    session.vehicleOperationTracker.period = kOperationPeriod;
    session.vehicleOperationTracker.Start();
    StartGameInfoPolling();
    Then(SceneGameWaitTcb);
}

void SceneGameWaitTcb() {
    if (SessionOver(*GetGameState())) Then(SceneGameTeardownTcb);
}

void SceneGameTeardownTcb() {
    GameState& state = *GetGameState();
    Tasks().SuspendTask(state.tasks[GameState::SlotCamera], 0);
    Tasks().SuspendTask(state.tasks[GameState::SlotRendDbg], 0);
    if (state.screenSpacePair) state.screenSpacePair->SuspendAll();
    GetViewState(state).bgmPlayer->StopCurrent();
    GetViewState(state).bgmAreas->enabled = 0;
    for (GameState::TaskSlot slot : kTeardownOrder) {
        // The scene lets the music watcher go after the towns, before the collision task (the watcher
        // itself stays for the run).
        if (slot == GameState::SlotCollision) DeleteWatchBgmPackTcb();
        // The shadows go after the 3D background, before the HUD.
        if (slot == GameState::Slot2DObjectTask) DeleteShadowTask();
        // The placed objects go between the collision and the item-object task.
        if (slot == GameState::SlotItemObject) DeleteBGObjectsTask();
        if (slot == GameState::Slot2DObjectTask)
            DeleteHudTask();
        else
            DeleteTaskAndClear(state.tasks[slot]);
        // The terrain goes after the radar task, before the 3D render task it draws into.
        if (slot == GameState::SlotRend3DRadar) TerrainStop();
    }
    // The coordinate cycle's wait, and a transfer still running, end with the world; the transfer's end
    // lets a close ask with the logout window, which the block below takes back.
    if (ComTaskData* com = GetComTaskData(); com && com->coordWaitTcb) {
        GetComTask()->DeleteTcb(com->coordWaitTcb);
        com->coordWaitTcb = nullptr;
    }
    DeleteMovieSceneTcb();
    ResetGameStateLists(state);
    SoundTask::DeleteSEInvokerTcb();
    state.playerList.clear();
    state.worldOrigin = tagQN_L3DVECTOR{};
    if (OptionSettings* options = GetOptionSettings(); options && options->changed == 1)
        options->Save(nullptr);
    if (KeyConfigPage* keys = KeyPage(); keys && keys->IsChanged()) keys->WriteKeyFile();
    HudAnimMessage::GetInstance().StopAll();
    // Until the Com task has logged out, which lifts the block. A session torn down already (a logout
    // that could not be sent) has lifted it before: blocking now would keep the window for good.
    if (state.GameSessionPhase != kNoSession)
        BlockCloseRequests();
    else
        RemoveEngineHook();
    SetComStateLogout();
    Then(SceneGameEndTcb);
}

void SceneGameEndTcb() {
    if (GetGameState()->GameSessionPhase != kNoSession) return;
    FinishSceneForward();
    tagQN_TCB* self = QnCurrentTcb();
    self->pTask->DeleteTcb(self);
}
