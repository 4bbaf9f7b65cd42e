/*
 * Builds the frame's render passes and holds the routines they run. The table gives each pass its
 * fixed TCBs, and CreateChainTcbs picks a task's rows by name, either in the task's init routine
 * or right after the task is made. Within a 3D chain the orders clear, select the camera, open the
 * scene, leave room for other draw TCBs, flush and close the scene. The routines take no
 * arguments: they find their data through the current TCB's work area, the game state or the
 * engine global. The colour filter and the logon background are added and removed separately while
 * their chains exist.
 */
#include "client/render/RenderChains.h"

#include "client/core/GameState.h"
#include "client/core/UiPort.h"
#include "client/render/Backgrounds.h"
#include "client/render/Cameras.h"
#include "client/render/DebugOverlay.h"
#include "client/render/ViewState.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/task/QnTask.h"

namespace {

// Leaves a few orders free above it, which the radar chain uses to restore the render target after
// its scene has ended.
constexpr uint32_t kEnd = 0xFFFFFFF0;  // -16
constexpr uint32_t kFlush = 0xF0000000;
// One past kFlush, where the effects chain has Rend3DFx, so the filter covers the finished effects
// but still draws inside the scene.
constexpr uint32_t kFilterOrder = 0xF0000001;
constexpr int32_t kNoCamera = -1;

// One fixed TCB of a chain: its task, order, name, routine and, for "SetViewport", the camera.
struct ChainTcb {
    const char16_t* task;
    uint32_t order;
    const char16_t* name;
    QnTcbRoutine routine;
    int32_t camera = kNoCamera;
};

// The position of a row carries no meaning, only its order value does: the radar's viewport row
// stands before its clear although 6 follows 4. The task string must equal the task's name
// exactly, or the row is never made.
constexpr ChainTcb kChainTcbs[] = {
    {u"Rend3DBs", 4, u"Clear", RendClearTcb},
    {u"Rend3DBs", 6, u"SetViewport", SetViewport, kCameraBackScene},
    {u"Rend3DBs", 16, u"RendBegin", RendBegin},
    {u"Rend3DBs", kFlush, u"RendFlushDet", RendFlushDet},
    {u"Rend3DBs", 0xF0000001, u"ResetStateBlock", ResetStateBlock},
    {u"Rend3DBs", kEnd, u"RendEnd", RendEnd},

    {u"Rend3DGbs", 4, u"Clear", Clear},
    {u"Rend3DGbs", 6, u"SetViewport", SetViewport, kCameraGameBackScene},
    {u"Rend3DGbs", 16, u"RendBegin", RendBegin},
    {u"Rend3DGbs", kFlush, u"RendFlushDet", RendFlushDet},
    {u"Rend3DGbs", kEnd, u"RendEndTcb", RendEnd},

    {u"Rend3DGs", 4, u"Clear", Clear},
    {u"Rend3DGs", 6, u"SetViewport", SetViewport, kCameraGameScene},
    {u"Rend3DGs", 16, u"RendBegin", RendBegin},
    {u"Rend3DGs", kFlush, u"RendFlushDet", RendFlushDet},
    {u"Rend3DGs", kEnd, u"RendEndTcb", RendEnd},

    {u"Rend3DFx", 16, u"RendBegin", RendBegin},
    {u"Rend3DFx", kFlush, u"Rend3DFx", Rend3DFx},
    {u"Rend3DFx", kEnd, u"RendEnd", RendEnd},

    // The radar's render target (order 2) and point TCBs are made with the radar's own objects.
    {u"Rend3DRadar", 6, u"SetViewport", SetViewport, kCameraRadar},
    {u"Rend3DRadar", 4, u"Clear", ClearRadar},
    {u"Rend3DRadar", 16, u"RendBegin", RendBegin},
    {u"Rend3DRadar", kEnd, u"RendEnd", RendEnd},
    {u"Rend3DRadar", 0xFFFFFFF8, u"ResetRT", ResetRT},

    {u"Rend2D", 4, u"ClearViewportZBufferTcb", ClearViewportZBufferTcb},
    {u"Rend2D", 6, u"SetViewportTcb", SetViewport, kCameraWindow},
    {u"Rend2D", 16, u"RendBeginTcb", RendBegin},
    {u"Rend2D", 0x20000050, u"InitRend2DTcb", InitRend2DTcb},
    {u"Rend2D", 0x20000060, u"Rend2DFxTcb", Rend2DFxTcb},
    {u"Rend2D", 0x20000300, u"RendWindow", RendWindow},
    {u"Rend2D", 0x20000350, u"RendImeUI", RendImeUI},
    {u"Rend2D", 0x20000400, u"RendToolTip", RendToolTip},
    {u"Rend2D", 0x20000600, u"RendCursor", RendCursor},
    {u"Rend2D", kFlush, u"Flush2DTcb", Flush2DTcb},
    {u"Rend2D", kEnd, u"RendEndTcb", RendEnd},

    {u"RendDbg", 16, u"RendBegin", RendBegin},
    {u"RendDbg", 256, u"RendFps", RendFps},
    {u"RendDbg", kFlush, u"Flush2D", Flush2D},
    {u"RendDbg", kEnd, u"RendEnd", RendEnd},

    {u"Present", 0xFFFFFFFF, u"Flip", Flip},
};

CQnGraphics* Graphics() { return QN::g_pGlobal->pGraphics; }

void ClearWith(D3DCOLOR colour, uint32_t flags, int viewportOnly) {
    if (CQnGraphics* graphics = Graphics()) graphics->ClearScreen(colour, flags, viewportOnly);
}

// The effects chain's task data: the filter TCB, null while there is none.
struct EffectsChainData {
    tagQN_TCB* filter = nullptr;
};

// Null until the effects task stands in its slot and its init routine has set pData, and null
// again once the end routine has run.
EffectsChainData* EffectsData() {
    tagQN_TASK* task = GetGameState()->tasks[GameState::SlotRend3DFx];
    return task ? static_cast<EffectsChainData*>(task->pData) : nullptr;
}

// The filter's element, loaded with the TCB and deleted with it.
class CameraColourFilter {
  public:
    CameraColourFilter() {
        // Without a hierarchy the element stays null, and the filter routine then draws nothing.
        if (CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy)
            element_ = hierarchy->CreateDrawElement(u"./OBJECT/Terrain/CAMERACOLOR.DET", 17, 0, 1);
    }
    ~CameraColourFilter() {
        // The hierarchy is looked up again instead of being kept, so an element is handed back
        // only while the engine still has one.
        if (CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy; hierarchy && element_)
            hierarchy->DeleteDrawElement(element_);
    }
    // A copy would delete the same element a second time.
    CameraColourFilter(const CameraColourFilter&) = delete;
    CameraColourFilter& operator=(const CameraColourFilter&) = delete;

    tagQNF_DRAWELEMENT* Element() const { return element_; }

  private:
    tagQNF_DRAWELEMENT* element_ = nullptr;
};

}  // namespace

void CreateChainTcbs(tagQN_TASK* task) {
    if (!task) return;
    for (const ChainTcb& row : kChainTcbs) {
        // The whole table is scanned for each task; "RendDbg", for example, ends up with four
        // TCBs, and a task without rows gets none.
        if (task->name != row.task) continue;
        if (row.camera == kNoCamera) {
            task->CreateTcb(row.name, row.routine, 0, row.order, 0, nullptr, nullptr);
        } else {
            // The camera index travels in the TCB's own work area, which lets the one SetViewport
            // routine serve every camera row.
            task->CreateTcbWith<ViewportWork>(row.name, row.order, row.routine,
                                              ViewportWork{static_cast<uint32_t>(row.camera)});
        }
    }
}

void InitRend3DBsTask(tagQN_TASK* task) {
    CreateChainTcbs(task);
    CreateBackgroundTasks(*GetGameState());
}

void EndRend3DBsTask(tagQN_TASK*) {
    // Uses FindGameState because the task may end after the game state has gone; there is then
    // nothing to delete.
    if (GameState* state = FindGameState()) DeleteBackgroundTasks(*state);
}

void InitRend3DGbsTask(tagQN_TASK* task) { CreateChainTcbs(task); }
void InitRend3DGsTask(tagQN_TASK* task) { CreateChainTcbs(task); }

void InitRend3DFxTask(tagQN_TASK* task) {
    // CreateFSFilterTcb and DeleteFSFilterTcb reach this record through the task, so it lives
    // exactly as long as the task does.
    task->pData = new EffectsChainData();
    CreateChainTcbs(task);
}

void EndRend3DFxTask(tagQN_TASK* task) {
    delete static_cast<EffectsChainData*>(task->pData);
    task->pData = nullptr;
}

void InitPresentTask(tagQN_TASK* task) { CreateChainTcbs(task); }

tagQN_TASK* CreateRend2DTask() {
    tagQN_TASK* task = QN::g_pGlobal->pTask->CreateTask(u"Rend2D", 0, 0x6000000, 0, 0, nullptr, nullptr);
    // No init routine is passed above, so the fixed TCBs are made here; "Rend3DFx" gets its own
    // from InitRend3DFxTask.
    CreateChainTcbs(task);
    return task;
}

tagQN_TASK* CreateRend3DFxTask() {
    return QN::g_pGlobal->pTask->CreateTask(u"Rend3DFx", 0, 0x3000001, 0, 0, InitRend3DFxTask,
                                            EndRend3DFxTask);
}

tagQN_TCB* CreateFSFilterTcb() {
    EffectsChainData* data = EffectsData();
    if (!data || data->filter) return nullptr;
    // EffectsData returned a record, which proves that this slot holds a task.
    tagQN_TASK* task = GetGameState()->tasks[GameState::SlotRend3DFx];
    tagQN_TCB* tcb =
        task->CreateTcbWith<CameraColourFilter>(u"Rend3DFxFSFilterTcb", kFilterOrder, Rend3DFxFSFilterTcb);
    data->filter = tcb;
    return tcb;
}

int DeleteFSFilterTcb() {
    EffectsChainData* data = EffectsData();
    if (!data || !data->filter) return 0;
    tagQN_TCB* filter = data->filter;
    // Cleared before the deletion, so the record never points at a deleted TCB and a new filter
    // can be created afterwards.
    data->filter = nullptr;
    GetGameState()->tasks[GameState::SlotRend3DFx]->DeleteTcb(filter);
    return 1;
}

tagQN_TCB* CreateLoginBackgroundTcb() {
    tagQN_TASK* twoD = GetGameState()->tasks[GameState::SlotRend2D];
    // Order 0x20000250 lies after the 2D effects and before RendWindow at 0x20000300: the clear
    // wipes what was drawn earlier, and the windows appear on top of it.
    return twoD ? twoD->CreateTcb(u"RendLoginBackGroundTcb", RendClearTcb, 0, 0x20000250, 0, nullptr, nullptr)
                : nullptr;
}

void DeleteLoginBackgroundTcb() {
    tagQN_TASK* twoD = GetGameState()->tasks[GameState::SlotRend2D];
    // No pointer is kept, so the name here must stay the same as the one in
    // CreateLoginBackgroundTcb.
    if (twoD) twoD->DeleteTcb(QN::g_pGlobal->pTask->SearchTcb(twoD, u"RendLoginBackGroundTcb"));
}

// Applies the camera named by the TCB's work area; an index outside the camera array is ignored.
// For the back scene it then replaces the view matrix with the game camera's, which needs both
// viewports to exist.
void SetViewport() {
    const uint32_t index = CurrentWork<ViewportWork>().camera;
    if (index >= kCameraCount) return;
    GameState& state = *GetGameState();
    QnSetViewport(GetViewState(state).cameras[index].viewport);
    ApplyCameraRecord(index);
    tagQN_VIEWPORT* back = GetViewState(state).cameras[kCameraBackScene].viewport;
    const tagQN_VIEWPORT* game = GetViewState(state).cameras[kCameraGameScene].viewport;
    if (index != kCameraBackScene || !back || !game) return;
    // The back scene turns with the player's camera but never moves.
    back->V = game->V;
    // The last column of the first three rows is the translation; zeroing it keeps only the
    // rotation.
    back->V.m[0][3] = back->V.m[1][3] = back->V.m[2][3] = 0.0f;
    // V has changed since the viewport was set above, so the frustum and the loaded transforms
    // have to be brought up to date.
    back->UpdateViewFrustum(1.0f);
    if (CQnGraphics* graphics = Graphics()) graphics->LoadViewTransforms(back);
}

void RendClearTcb() { ClearWith(0x00FFFFFF, 3, 0); }
void Clear() { ClearWith(0xFFFFFFFF, 2, 0); }
void ClearRadar() { ClearWith(0xFF000000, 3, 1); }
void ClearViewportZBufferTcb() { ClearWith(0xFF000000, 2, 1); }

void RendBegin() {
    CQnGraphics* graphics = Graphics();
    if (!graphics) return;
    // A chain whose end did not run is closed here, so scenes stay paired.
    if (graphics->flags & kQnGraphicsInScene) graphics->EndScene();
    graphics->BeginScene();
}

// The flag test makes a second call, or a call without a matching RendBegin, harmless.
void RendEnd() {
    CQnGraphics* graphics = Graphics();
    if (graphics && (graphics->flags & kQnGraphicsInScene)) graphics->EndScene();
}

// Runs at kFlush, ahead of RendEnd, so that the flush still falls inside the open scene.
void RendFlushDet() {
    if (CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy) hierarchy->FlushRendering(0x40F9, -1, -1);
}

void ResetStateBlock() {
    if (CQnGraphics* graphics = Graphics()) graphics->MakeStateBlockCurrent(0, nullptr);
}

void Flush2D() {
    if (CQnDraw2D* draw2D = QN::g_pGlobal->pDraw2D) draw2D->Flush(0);
}

// Hands the sprite and string counts to the debug overlay before flushing. The overlay's own chain
// uses the plain Flush2D, so its text does not overwrite these counts.
void Flush2DTcb() {
    CQnDraw2D* draw2D = QN::g_pGlobal->pDraw2D;
    if (tagQN_TASK* overlay = GetGameState()->tasks[GameState::SlotRendDbg]; overlay && draw2D) {
        StoreDrawCounters(overlay, draw2D->SpriteCount(), draw2D->StringCount());
    }
    Flush2D();
}

// Has to run before RendWindow, so that each frame's window drawing starts from a fresh draw
// order.
void InitRend2DTcb() {
    UiPort::Get().ResetDrawOrder();
    UiPort::Get().StepDrawOrder();
}

void Rend2DFxTcb() { GetViewState().effectManager.Render2D(); }
void RendWindow() { UiPort::Get().DrawAll(); }
void RendImeUI() { UiPort::Get().DrawIme(GetGameState()->stateBlocks[2]); }
void RendCursor() { UiPort::Get().DrawCursor(); }
void RendToolTip() { UiPort::Get().DrawToolTip(); }

void Rend3DFx() {
    CQnGraphics* graphics = Graphics();
    if (!graphics) return;
    // Resetting before and after keeps the chain's state out of the effects, and the effects'
    // state out of the filter that may follow. Fog is switched off on the device after the first
    // reset.
    graphics->ResetStateBlocks();
    graphics->GetDevice()->SetRenderState(D3DRS_FOGENABLE, 0);
    GetViewState().effectManager.Render3D();
    graphics->ResetStateBlocks();
}

void Rend3DFxFSFilterTcb() {
    tagQNF_DRAWELEMENT* element = CurrentWork<CameraColourFilter>().Element();
    if (!element || !element->root) return;
    // The element is updated before its root frame is rendered; a missing element or root ends the
    // routine earlier.
    element->UpdateDrawElement(tagQN_4DMATRIX{}, 0, 0.0f);
    element->root->RenderFrame(0, 20);
}

// The TCB's work pointer must be the texture itself, not a struct that holds it.
void SetRenderTarget() { QnSetRenderTarget(static_cast<tagQN_TEXTURE*>(QnCurrentTcb()->pWork)); }
// In the radar chain this comes after RendEnd, so the scene is closed while the radar texture is
// still the target.
void ResetRT() { QnSetRenderTarget(nullptr); }

void Flip() {
    if (CQnGraphics* graphics = Graphics()) graphics->Present();
}
