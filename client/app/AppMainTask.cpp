#include <cstdint>
#include <string>

#include "client/app/AppEntry.h"
#include "client/app/BrvAnimationTables.h"
#include "client/app/CommandLine.h"
#include "client/app/SceneMachine.h"
#include "client/core/GameState.h"
#include "client/core/KQ_Exception.h"
#include "client/core/LongLived.h"
#include "client/core/OptionSettings.h"
#include "client/core/SupportTexts.h"
#include "client/core/TaskHandle.h"
#include "client/gamewindow/BusyCursor.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/TownInfoList.h"
#include "client/gamewindow/WindowConfig.h"
#include "client/hud/CommandRegistry.h"
#include "client/hud/HudAnimMessage.h"
#include "client/hud/HudTask.h"
#include "client/masterdata/TemplateReadTask.h"
#include "client/model/pool/ModelNameTable.h"
#include "client/npc/BGObjectsTask.h"
#include "client/render/CameraTask.h"
#include "client/render/DebugOverlay.h"
#include "client/render/PlayerShadows.h"
#include "client/render/RenderChains.h"
#include "client/render/ViewState.h"
#include "client/render/sound/SoundTask.h"
#include "client/session/ClientSession.h"
#include "client/session/ComTask.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiManager.h"
#include "client/ui/animation/BrvGameAnimations.h"
#include "client/ui/animation/BrvLibrary.h"
#include "client/ui/files/UiLayoutRegistry.h"
#include "client/ui/files/UiSpriteSheetRegistry.h"
#include "client/world/terrain/TerrainTask.h"
#include "client/xm/XmRootManager.h"
#include "platform/text/Cp932.h"
#include "platform/text/WideFormat.h"
#include "platform/window/AppWindow.h"
#include "qn/QnGlobal.h"
#include "qn/audio/QnAudio.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/input/QnMsgProc.h"
#include "qn/task/QnTask.h"
#include "serial/DumpPrint.h"

// The task "Main": it carries the game state and lives from the first frame to AppExit. Its routine
// prepares what the client needs before any scene and starts the two loading TCBs; its end tears it all
// down.
namespace {

constexpr char16_t kOptionFile[] = u"./kqoption.cfg";
constexpr char16_t kWindowFile[] = u"./kqwindow.cfg";
constexpr std::size_t kSettingsNameBytes = 259;
constexpr std::size_t kExceptionTextUnits = 128;
constexpr char16_t kChatFilterFile[] = u"resource/DATA/dat_0003/charafilter_chat.lst";
constexpr char16_t kNameFilterFile[] = u"resource/DATA/dat_0003/charafilter_name.lst";
// The colour of the screen until the first scene draws.
constexpr D3DCOLOR kStartUpClearColour = 0xFFFDFDFD;
constexpr std::uint32_t kClearTargetAndDepth = 3;

// The game state's task slots filled here, and the tasks they hold, in creation order.
struct TopLevelTask {
    const char16_t* name;
    std::uint32_t order;
    GameState::TaskSlot slot;
    QnTaskInitRoutine init = nullptr;
};

constexpr TopLevelTask kPlainTasks[] = {
    {u"Camera", 0x60000, GameState::SlotCamera, InitCameraTask},
};

// The slots the end deletes, in its order.
constexpr GameState::TaskSlot kEndOrder[] = {
    GameState::SlotCom,         GameState::SlotCamera,    GameState::SlotLight,
    GameState::SlotRend3DBs,    GameState::SlotRend3DGbs, GameState::SlotRend3DGs,
    GameState::SlotRend3DRadar, GameState::SlotRend2D,    GameState::SlotRendWin,
    GameState::SlotRendDbg,     GameState::SlotPresent,   GameState::SlotRequest,
    GameState::SlotPlayer,      GameState::SlotControl,   GameState::SlotCommunication,
    GameState::SlotItemObject,  GameState::SlotSound,     GameState::SlotRendTown,
    GameState::SlotRend3DFx,    GameState::SlotCollision, GameState::SlotLogon,
};

// The master data shows the busy cursor while it loads.
class LoadingCursor final : public BusyCursor {
  public:
    void SetBusyCursor(bool busy) override { ::SetBusyCursor(busy ? 1 : 0); }
};

void SetEngineFolders() {
    CQnPath* paths = QN::g_pGlobal->pPath;
    if (!paths) return;
    paths->SetPath(QnPathSlot::StateBlock, u"STATE", -1);
    paths->SetPath(QnPathSlot::Sprite, u"SPRITE", -1);
    paths->SetPath(QnPathSlot::Font, u"resource/FONT/common16font", -1);
    paths->SetPath(QnPathSlot::Object, u"OBJECT", -1);
    paths->SetPath(QnPathSlot::ObjectAnimation, u"OBJECT", -1);
    paths->SetPath(QnPathSlot::SoundEffect, u"SE", -1);
    static constexpr const char16_t* kTextureFolders[] = {
        u"./resource/TEXTURE/TEX_0001", u"./resource/TEXTURE/TEX_0002", u"./resource/TEXTURE/TEX_0003",
        u"./resource/TEXTURE/TEX_0004", u"./resource/TEXTURE/TEX_0005", u"./resource/TEXTURE/TEX_0006"};
    for (int i = 0; i < 6; ++i) paths->SetPath(QnPathSlot::Texture, kTextureFolders[i], i);
}

// The 2D drawer's default state block and the font set's fonts (the font table of the font folder).
void Set2DDefaults() {
    tagQN_GLOBAL& g = *QN::g_pGlobal;
    if (g.pDraw2D) g.pDraw2D->SetDefaultStateBlock(u"default.rss");
    if (g.pFontSet) g.pFontSet->ApplyFont(u"common16font.dds", 16);
}

void ReadCommandLineAndSettings() {
    const MainCommandLine scanned = ScanMainCommandLine(GetCommandLineWords());
    DumpMode = scanned.dumps ? DumpModeOn : DumpModeOff;
    std::string narrow = platform::Utf16ToCp932(scanned.settingsFile);
    if (narrow.size() > kSettingsNameBytes) narrow.resize(kSettingsNameBytes);
    ClientSession& session = *GetClientSession();
    if (session.settings.Read(narrow.c_str()) == 0) AppMessageBox(u"Config file is not found.", u"Error", 0);
    session.ApplySettings();
}

void CreateTopLevelTasks(GameState& state) {
    CQnTask& tasks = *QN::g_pGlobal->pTask;
    state.tasks[GameState::SlotCom] = CreateComTask(u"Com", 2);
    for (const TopLevelTask& task : kPlainTasks)
        state.tasks[task.slot] = tasks.CreateTask(task.name, 0, task.order, 0, 0, task.init, nullptr);
    tasks.SuspendTask(state.tasks[GameState::SlotCamera], 0);
    state.tasks[GameState::SlotSound] = CreateSoundTask();
    state.tasks[GameState::SlotRendDbg] = CreateDebugOverlayTask(u"RendDbg", 0xFD000000);
    state.tasks[GameState::SlotPresent] =
        tasks.CreateTask(u"Present", 0, 0xFF000000, 0, 0, InitPresentTask, nullptr);
    state.tasks[GameState::SlotRequest] = CreateRequestTask();
    state.tasks[GameState::SlotRendClear] =
        tasks.CreateTask(u"RendClear", 0, 0x2000000, 0, 0, nullptr, nullptr);
    if (tagQN_TASK* clear = state.tasks[GameState::SlotRendClear]) {
        clear->CreateTcb(u"RendClearTcb", RendClearTcb, 0, 0, 0, nullptr, nullptr);
    }
    state.tasks[GameState::SlotRend2D] = CreateRend2DTask();
}

// Every message the main window passes on reaches the UI.
intptr_t MainMsgProc(platform::AppWindow*, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return CUiManager::GetInstance().MsgProc(message, wParam, lParam);
}

// After a device reset the windows' item pictures are made anew on their next request.
void OnDeviceRestored(void*) { GameWindowRegistry::GetInstance().PreviewCache().Clear(); }

// The game state's pattern set and sound list, published by the animation library, and the logon sets.
void LoadLogonAnimations(GameState& state) {
    CBrvGameAnimations& animations = GetBrvAnimations(state);
    animations.patterns.Load(u"ANIM/brv/logoparts.brv");
    animations.sounds.Load(u"ANIM/kq_animsound.bin");
    CBrvLibrary& library = CBrvLibrary::GetInstance();
    library.patternSet = &animations.patterns;
    library.soundList = &animations.sounds;
    BrvLoadSets(LogonAnimationSets());
}

void MainTaskRoutine(tagQN_TASK* task) {
    GameState* state = GetGameState();
    task->pData = state;
    SetEngineFolders();
    Set2DDefaults();
    if (CQnAudio* audio = QN::g_pGlobal->pAudio) audio->InitSound(1, 2, 22050, 16);
    CXmRootManager::Start();
    ReadCommandLineAndSettings();
    if (CQnMsgProc* chain = QN::g_pGlobal->pMsgProc) chain->AddMsgProc(MainMsgProc);
    GameWindowRegistry& windows = GameWindowRegistry::GetInstance();
    windows.InitCursors();
    windows.ChatFilter().Load(kChatFilterFile);
    windows.NameFilter().Load(kNameFilterFile);
    CommandRegistry::GetInstance().Init();
    LoadLogonAnimations(*state);
    // The effects read their state blocks and sounds as they are made: only once the folders are set and
    // sound is open. The view state, which holds them, is made here on first use.
    GetViewState(*state);
    OptionSettings* options = GetOptionSettings();
    options->SetFileName(kOptionFile);
    options->Load(nullptr);
    options->Apply();
    state->tasks[GameState::SlotMain] = task;
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics)
        state->deviceRestore = graphics->CreateRestoreCallback(OnDeviceRestored, nullptr, 0);
    CreateTopLevelTasks(*state);
    state->frameRateDisplay = 0;
    QN::g_pGlobal->pTask->SuspendTask(state->tasks[GameState::SlotRendDbg], 0);
    state->controlTimer.Control(0);
    GetViewState(*state).backgrounds = {};
    state->worldOrigin = tagQN_L3DVECTOR{};
    WindowConfig::GetInstance().SetPath(kWindowFile);
    task->CreateTcb(u"MainSystem", MainSystemStart, 0, 0, 0, nullptr, nullptr);
    static LongLivedSlot<LoadingCursor> cursor;
    CreateTemplateReadTcb(task, GetClientSession()->Registry(), cursor.Get());
}

void MainTaskEnd(tagQN_TASK*) {
    GameState* state = GetGameState();
    state->playerList.clear();
    // Before the game state, which holds the pattern set and sound list the library points at.
    HudAnimMessage::DestroyInstance();
    CBrvLibrary::DestroyInstance();
    GameWindowRegistry::Destroy();
    WindowConfig::DestroyInstance();
    TownInfoList::DeleteInstance();
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics)
        graphics->DeleteRestoreCallback(state->deviceRestore);
    state->deviceRestore = nullptr;
    DeleteBGObjectsTask();
    for (GameState::TaskSlot slot : kEndOrder) DeleteTaskAndClear(state->tasks[slot]);
    DeleteHudTask();
    DestroyOptionSettings();
    ModelNameTable::DestroyInstance();
    CUiLayoutRegistry::DestroyInstance();
    CUiSpriteSheetRegistry::DestroyInstance();
    CXmRootManager::Destroy();
    // The music's worker and the effects go with the game state, which holds them.
    DestroyGameState();
    // A program closed in the game has not left it: what the game scene's end would stop goes last.
    TerrainStop();
    DeleteShadowTask();
}

// The box's close: everything stops and the window goes, which ends the program.
void QuitApplication(std::int32_t, std::uint32_t) {
    QN::g_pGlobal->pTask->SuspendAllTask(0);
    if (platform::AppWindow* window = QN::g_pGlobal->pWindow) window->Destroy();
}

void FreezeOnInvalidData(const KQ_Exception& error) {
    CQnTask& tasks = *QN::g_pGlobal->pTask;
    tagQN_TASK* main = tasks.SearchTask(u"Main");
    if (main && main->pData) {
        const GameState& state = *static_cast<GameState*>(main->pData);
        for (GameState::TaskSlot slot : {GameState::SlotCom, GameState::SlotControl, GameState::SlotRequest})
            tasks.SuspendTask(state.tasks[slot], 0);
    }
    std::u16string text = platform::WideFormatString(u"Error Of Invalid Data [Code=%x]", error.code);
    if (text.size() > kExceptionTextUnits) text.resize(kExceptionTextUnits);
    ShowRefusalBox(text.c_str(), QuitApplication, 0);
}

}  // namespace

QnFrameRoutine AppFrame() {
    try {
        QN::g_pGlobal->pTask->ExecuteAllTask();
    } catch (const KQ_Exception& error) {
        FreezeOnInvalidData(error);
    }
    return AppFrame;
}

QnFrameRoutine AppInitCallback() {
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics)
        graphics->ClearScreen(kStartUpClearColour, kClearTargetAndDepth, 0);
    QN::g_pGlobal->pTask->CreateTaskEx(u"Main", nullptr, 0, 0, 0, MainTaskRoutine, MainTaskEnd);
    return AppFrame;
}
