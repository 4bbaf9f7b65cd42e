/*
 * Runs the client's start-up and its scene loop as a chain of routines on one TCB: a routine does
 * its step, names its successor through Then, and the successor runs on the next frame. After the
 * last loading step SceneStartTcb creates the tasks of the scene in sceneNumber, and SceneWaitTcb
 * polls sceneResult until that scene leaves a result. NextScene turns the pair into the next scene
 * number and SceneStartTcb runs again. The steps share the GameState, and their order matters: the
 * state blocks made in CreateStateBlocks are read by InitTargetSprites and ApplyUiStateBlocks.
 */
#include "client/app/SceneMachine.h"

#include <bit>

#include "client/app/BrvAnimationTables.h"
#include "client/app/SceneGame.h"
#include "client/app/SceneStarts.h"
#include "client/core/GameState.h"
#include "client/core/LongLived.h"
#include "client/hud/DetailPanelSkin.h"
#include "client/hud/HudAnimMessage.h"
#include "client/hud/TargetSelection.h"
#include "client/logon/LogonTask.h"
#include "client/logon/TitleScene.h"
#include "client/render/ViewState.h"
#include "client/render/sound/SoundEffectTable.h"
#include "client/ui/UiManager.h"
#include "client/ui/animation/BrvGameAnimations.h"
#include "client/xm/XmObjectManager.h"
#include "client/xm/XmRootManager.h"
#include "client/xm/XmSoundManager.h"
#include "platform/window/AppWindow.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGlobalMaterial.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/script/QnScript.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"

namespace {

// Zero is not a result: SceneWaitTcb reads it as "still running", so a new result needs a non-zero
// value.
constexpr std::int32_t kResultForward = 1;
constexpr std::int32_t kResultBack = 2;
constexpr std::int32_t kResultQuit = 9;

// The running "MainSystem" goes on with the routine from the next frame.
void Then(void (*next)()) { QnCurrentTcb()->routine = next; }

void SetFolder(QnPathSlot slot, const char16_t* folder) {
    if (CQnPath* paths = QN::g_pGlobal->pPath) paths->SetPath(slot, folder, -1);
}

// Only leaves the number. The scene changes when SceneWaitTcb next runs, so of two results set
// before that the later one counts.
void SetScene(std::int32_t result) { GetGameState()->sceneResult = result; }

// The start-up script's object stays for the client's life.
CQnScript& StartScripts() {
    static LongLivedSlot<CQnScript> scripts;
    return scripts.Get();
}

}  // namespace

void MainSystemStart() {
    GameState* state = GetGameState();
    state->flags = 0;
    // The division drops the low digits of the clock, so starts at 120000 and 129999 both seed
    // with 12.
    state->random.Srand(static_cast<std::uint32_t>(QnGetAudioTime() / 10000));
    Then(LoadTableTextures);
}

// The steps below load what their subsystems read: the table textures and state blocks (graphics), the
// target sprites and animations (2D), the human data and the start-up script (assets, engine), the
// sound-effect list and the music tables (rendering). Each keeps its frame in the chain; the loading of a
// subsystem joins its step when the subsystem is there.
void LoadTableTextures() {
    if (CQnPath* paths = QN::g_pGlobal->pPath) {
        static constexpr const char16_t* kTextureFolders[] = {
            u"./resource/TEXTURE/TEX_0001", u"./resource/TEXTURE/TEX_0002", u"./resource/TEXTURE/TEX_0003",
            u"./resource/TEXTURE/TEX_0004", u"./resource/TEXTURE/TEX_0005", u"./resource/TEXTURE/TEX_0006"};
        // The folder's place in the array is also its index in the slot, 0 to 5. They are set
        // before the textures below are asked for by bare file name.
        for (int i = 0; i < 6; ++i) paths->SetPath(QnPathSlot::Texture, kTextureFolders[i], i);
    }
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) {
        for (const char16_t* name : {u"transparenttable.dds", u"watertable.dds"}) {
            // A texture that cannot be created is passed over and the chain goes on. The pointer
            // is not kept here.
            if (tagQN_TEXTURE* texture = graphics->CreateTexture(name, 0, 0, D3DFMT_UNKNOWN, 0, 0, 0, 1, 1))
                texture->Prefetch();
        }
    }
    Then(CreateStateBlocks);
}

void CreateStateBlocks() {
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) {
        // The place of a name here is its index in state->stateBlocks: default.rss is 0 and
        // font_window.rss is 1. InitTargetSprites and ApplyUiStateBlocks fetch those two by
        // number, so a new name belongs at the end.
        static constexpr const char16_t* kBlocks[] = {u"default.rss", u"font_window.rss", u"font_ime.rss",
                                                      u"globalmappnt.rss"};
        GameState* state = GetGameState();
        for (size_t i = 0; i < std::size(kBlocks); ++i)
            state->stateBlocks[i] = graphics->CreateStateBlock(kBlocks[i], 1);
    }
    if (CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy) hierarchy->SetDefaultStateBlock(u"fog.rss");
    Then(InitTargetSprites);
}

// Has to come after CreateStateBlocks, because the detail panel's skin takes blocks 0 and 1 from
// the game state.
void InitTargetSprites() {
    TargetSelection::GetInstance().LoadMarkerSprite();
    GameState& state = *GetGameState();
    GetDetailPanelSkin(state).Load(state.stateBlocks[0], state.stateBlocks[1]);
    Then(LoadBrvAnimations);
}

void LoadBrvAnimations() {
    CBrvPatternSet& patterns = GetBrvAnimations(*GetGameState()).patterns;
    for (const char16_t* file :
         {u"ANIM/brv/targetsight.brv", u"ANIM/brv/alert.brv", u"ANIM/brv/distination.brv",
          u"ANIM/brv/title_common.brv", u"ANIM/brv/behavior.brv"})
        patterns.Load(file);
    BrvLoadSets(HudAnimationSets());
    // The message display is handed the addresses of the pattern and sound sets inside the game
    // state's animations, the same pattern set the files above were loaded into.
    HudAnimMessage::GetInstance().SetPatternsAndSounds(&patterns, &GetBrvAnimations(*GetGameState()).sounds);
    Then(LoadHumanData);
}

void LoadHumanData() {
    // Both slots point at the same folder, and they are set before the script runs and the human
    // data loads.
    SetFolder(QnPathSlot::Object, u"OBJECT");
    SetFolder(QnPathSlot::ObjectAnimation, u"OBJECT");
    if (tagQN_SCRIPT* script = StartScripts().CreateScriptObject(u"STATE/kq.rks", 1))
        script->Execute(0x20, nullptr);
    if (CXmObjectManager* objects = XmObjects()) {
        // Initialize comes before the human and wear managers are asked for their data. Without an
        // object manager this whole group is skipped, while the global material below is still
        // read.
        objects->Initialize();
        objects->HumanDataManager()->LoadData(u"./resource/DATA/DAT_0004/HumanData.XOHD", 1);
        objects->HumanDataManager()->LoadTextureList(u"./resource/DATA/DAT_0004/HumanTexture.xoht");
        objects->WearDataManager()->LoadData(u"./resource/DATA/DAT_0004/WearList.xowl");
    }
    CQnGlobalMaterial::GetInstance().ReadGlobalMaterial(u"./resource/DATA/DAT_0001/GLOBALMATERIAL.rgm");
    Then(LoadSoundEffectList);
}

void LoadSoundEffectList() {
    SetFolder(QnPathSlot::SoundEffect, u"SE");
    GetSoundEffectTable().Load(u"./SE/KQSElist.bin");
    if (CXmSoundManager* sounds = XmGetSoundManager()) {
        sounds->Initialize(u"./resource/DATA/DAT_0004", 20, 10);
        // The limit is held squared, so another range has to be written as its square: 3000 would
        // be 9,000,000.
        if (CXmSEPlayInvoker* invoker = sounds->PlayInvoker())
            invoker->maxDistanceSquared = std::bit_cast<float>(0x4BBEBC20u);  // 25,000,000: a range of 5000
    }
    Then(LoadBgmData);
}

// The view state must already hold its bgmPlayer and bgmAreas when this step runs, since both are
// used without a null test.
void LoadBgmData() {
    SetFolder(QnPathSlot::Audio, u"BGM");
    GameState& state = *GetGameState();
    GetViewState(state).bgmPlayer->LoadReverbTable(u"BGM/KQMUreverb.bin");
    GetViewState(state).bgmPlayer->LoadPackageTable(u"BGM/KQMUpackage.bin");
    GetViewState(state).bgmAreas->LoadSpaceAreas(u"BGM/KQMUarea.bin");
    GetViewState(state).bgmAreas->LoadEarthAreas(u"BGM/KQMUEarthArea.bin", 1);
    Then(ApplyUiStateBlocks);
}

// Last loading step: the UI manager gets the same two blocks as the detail panel's skin, and from
// here the chain passes into the scene loop.
void ApplyUiStateBlocks() {
    const GameState& state = *GetGameState();
    CUiManager::GetInstance().SetStateBlocks(state.stateBlocks[0], state.stateBlocks[1]);
    Then(SceneStartTcb);
}

// Depends on its arguments alone and changes no state. An unchanged return value does not mean
// that nothing happens: SceneWaitTcb goes on to SceneStartTcb regardless, which starts the same
// scene afresh. For example, logon (1) with result 2 gives the title (0), while logon with result
// 5 gives 1 and starts the logon again.
std::int32_t NextScene(std::int32_t current, std::int32_t result) {
    switch (current) {
        case scene::kTitle:
            // The title does not look at the result, so any non-zero value leads to the logon.
            return scene::kLogon;
        case scene::kLogon:
            if (result == kResultForward) return scene::kGame;
            if (result == kResultBack) return scene::kTitle;
            if (result == kResultQuit) return scene::kQuit;
            return scene::kLogon;
        case scene::kGame:
            // Forward from the game leads back to the logon, which closes the loop between the
            // two. Back has no case here and gives the game again.
            if (result == kResultForward) return scene::kLogon;
            if (result == kResultQuit) return scene::kQuit;
            return scene::kGame;
        default:
            return current;
    }
}

// Creates the tasks of the current scene and returns at once; the scene then runs in its own tasks
// while this TCB waits. A scene number without a case creates nothing, and the wait lasts until
// something sets a result.
void SceneStartTcb() {
    GameState* state = GetGameState();
    state->sceneResult = 0;
    switch (state->sceneNumber) {
        case scene::kTitle:
            CreateSceneTitleTcb();
            break;
        case scene::kLogon:
            StartLogonScene();
            break;
        case scene::kGame:
            CreateSceneGameTcb();
            break;
        case scene::kQuit:
            // The tasks are suspended before the window is destroyed. The window may be absent,
            // and then only the suspension takes place.
            QN::g_pGlobal->pTask->SuspendAllTask(0);
            if (platform::AppWindow* window = QN::g_pGlobal->pWindow) window->Destroy();
            break;
        default:
            break;
    }
    // Cleared a second time, so a result left while the scene was being created is dropped and the
    // wait begins at 0.
    state->sceneResult = 0;
    Then(SceneWaitTcb);
}

// Polls once a frame. The result is not cleared here but in SceneStartTcb, which reads the scene
// number stored just before the hand-over.
void SceneWaitTcb() {
    GameState* state = GetGameState();
    if (state->sceneResult == 0) return;
    state->sceneNumber = NextScene(state->sceneNumber, state->sceneResult);
    Then(SceneStartTcb);
}

// A running scene calls one of these to end. They tear nothing down themselves, so the scene has
// to release its own tasks.
void FinishSceneForward() { SetScene(kResultForward); }
void FinishSceneBack() { SetScene(kResultBack); }
void FinishSceneQuit() { SetScene(kResultQuit); }
