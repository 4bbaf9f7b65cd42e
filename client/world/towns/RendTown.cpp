/*
 * Runs the life and drawing of town parts through engine TCBs. Entering an area loads a part and
 * gives it a TCB of its own, which places the part on each run, measures its distance from the own
 * player and either queues a draw, waits or ends. A draw is a second TCB in a render task that
 * runs once and deletes itself. Work areas carry the part's id, not a pointer, and the routines
 * look the part up again, so a part removed in between is simply not drawn. The TownState counts
 * the area TCBs to decide how long the shared pick clearing lives.
 */
#include "client/world/towns/RendTown.h"

#include <algorithm>

#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/core/PlayersPort.h"
#include "client/core/WorldViewPort.h"
#include "client/world/coords/WorldCoordinates.h"
#include "client/world/terrain/MatrixProduct.h"
#include "client/world/terrain/TerrainTask.h"
#include "client/world/towns/TownAreaActions.h"
#include "client/world/towns/TownCollision.h"
#include "client/world/towns/TownPartList.h"
#include "client/world/towns/TownPicking.h"
#include "client/world/towns/TownState.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnDevice.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnTexture.h"
#include "qn/graphics/QnViewport.h"
#include "qn/string/QnString.h"
#include "qn/task/QnTask.h"

namespace {

constexpr float kFullDrawLimitSq = 1.0e8f;   // 10 km: nearer parts are drawn by the game scene's camera
constexpr float kPermanentLimitSq = 2.5e9f;  // 50 km: farther parts beyond their draw radius are hidden
constexpr float kBackgroundScale = 0.001f;
constexpr uint32_t kShadowStage = 2;
constexpr const char16_t* kClearPickingName = u"ClearTownPickingTcb";

struct DrawWork {
    int32_t partId;
    uint32_t amount;
};

CQnTask& Tasks() { return *QN::g_pGlobal->pTask; }
tagQN_TASK* TownTask() { return FindGameTask(GameState::SlotRendTown); }

// The cached elements the option lets a part show.
uint32_t DisplayAmount() {
    const OptionSettings* options = GetOptionSettings();
    // A negative option value is raised to 0 before the cast, as converting a negative float to
    // unsigned is undefined.
    return options ? uint32_t(std::max(0.0f, options->townDisplayAmount.value)) : 0;
}

// The part's transform: at its local position, on the terrain when its height is 0 in a ground area,
// turned to the terrain normal when it asks to be.
tagQN_3DQST PartTransform(const TownPart& part) {
    tagQN_3DQST transform;
    transform.translation = WorldToLocalPosition(part.WorldPosition());
    const GameState* state = FindGameState();
    if (state && state->IsGroundArea() && transform.translation.z == 0.0f) {
        tagQN_3DVECTOR normal{0.0f, 0.0f, 1.0f};
        GetTerrainHeightAndNormal(transform.translation.z, normal, transform.translation.x,
                                  transform.translation.y);
        if (part.GroundAlign() == 1) transform.rotation.Vector({0.0f, 0.0f, 1.0f}, normal);
    }
    return transform;
}

const DrawWork& CurrentDrawWork() { return *static_cast<const DrawWork*>(QnCurrentTcb()->pWork); }

TownPart* FindTownPart(int32_t id) {
    const TownState* state = GetTownState();
    return state ? state->FindPart(id) : nullptr;
}

}  // namespace

tagQN_TASK* CreateRendTownTask() {
    return Tasks().CreateTaskEx(u"RendTown", nullptr, kRendTownTaskOrder, 0, 0, RendTownTaskInit,
                                RendTownTaskEnd);
}

void RendTownTaskInit(tagQN_TASK* task) {
    // The engine owns the state's life: the task's end routine deletes it.
    if (task) task->pData = new TownState();
    SetTownCollisionEnabled(1);
}

void RendTownTaskEnd(tagQN_TASK* task) {
    // The TCBs go before the state is deleted, because TownAreaTcbEnd still removes its part from
    // that state and counts down in it.
    ClearRendTownTcbs(task);
    if (!task) return;
    delete static_cast<TownState*>(task->pData);
    task->pData = nullptr;
}

int ClearRendTownTcbs(tagQN_TASK* task) {
    if (!task) return 0;
    task->DeleteAllTcb(0);
    ClearTownPicks();
    return 1;
}

int TownAreaChangeHandler(int phase, int /*fromArea*/, int /*toArea*/, int value) {
    TownState* state = GetTownState();
    if (!state || phase != 1) return 0;
    const int32_t id = LoadTownPartList(*state, uint32_t(value));
    // A record that cannot be read makes no part, so nothing runs for it.
    if (id == -1) return 0;
    tagQN_STRING name;
    name.swprintf(u"RendTownAreaTcb%d", id);
    tagQN_TASK* task = TownTask();
    // The name holds the part id, for example RendTownAreaTcb7, so entering the area again while
    // the part is still kept finds the running TCB and adds no second one.
    if (Tasks().SearchTcb(task, name.c_str())) return 0;
    // The work area is just the part id, which RendTownAreaTcb and TownAreaTcbEnd read back.
    if (tagQN_TCB* tcb = task->CreateTcb(name.c_str(), RendTownAreaTcb, sizeof(int32_t), kTownAreaTcbOrder, 0,
                                         TownAreaTcbInit, TownAreaTcbEnd))
        *static_cast<int32_t*>(tcb->pWork) = id;
    return 0;
}

void TownAreaTcbInit(tagQN_TASK* task, tagQN_TCB* /*tcb*/) {
    TownState* state = GetTownState();
    if (!state) return;
    // The first area TCB brings the shared pick clearing with it. The clearing has to run ahead of
    // the parts' registering, or it would wipe the picks of the same frame; its order is 256
    // against their 4096.
    if (state->areaTcbCount == 0)
        task->CreateTcb(kClearPickingName, ClearTownPickingRoutine, 0, kClearTownPickingOrder, 0, nullptr,
                        nullptr);
    ++state->areaTcbCount;
}

void TownAreaTcbEnd(tagQN_TASK* task, tagQN_TCB* tcb) {
    TownState* state = GetTownState();
    if (!state) return;
    state->RemovePart(*static_cast<const int32_t*>(tcb->pWork));
    // Only the last area TCB to end takes the clearing down. With two parts the count goes 2, 1,
    // 0, and the picks are cleared one final time at 0, since no routine is left to do it.
    if (--state->areaTcbCount != 0) return;
    if (tagQN_TCB* clear = Tasks().SearchTcb(task, kClearPickingName)) task->DeleteTcb(clear, 0);
    ClearTownPicks();
}

void RendTownAreaTcb() {
    tagQN_TCB* tcb = QnCurrentTcb();
    const int32_t id = *static_cast<const int32_t*>(tcb->pWork);
    TownPart* part = FindTownPart(id);
    // A part that has gone has nothing left to place or draw.
    if (!part) {
        QnDeleteCurrentTcb();
        return;
    }
    const tagQN_3DQST transform = PartTransform(*part);
    // The transform is formed anew on each run because the local position depends on the current
    // world origin. It is set before the player is asked for, so the part is placed even when
    // there is no player transform.
    part->SetTransform(transform);
    tagQN_3DQST own;
    if (!PlayersPort::Get().GetOwnPlayerTransform(own)) return;
    const float distanceSq = TownDistanceSq(transform.translation, own.translation);
    // The distances are compared squared. With a draw radius of 12 km, a part 9 km away (8.1e7) is
    // drawn in the game scene and one 11 km away (1.21e8) in the back scene.
    if (distanceSq <= part->DrawRadiusSq()) {
        if (distanceSq < part->PickRadiusSq()) RegisterTownPartPicks(*part);
        const int32_t mode = distanceSq < kFullDrawLimitSq ? kTownDrawNormal : kTownDrawBackground;
        CreateTownDrawTcb(mode, id, DisplayAmount());
    } else if (distanceSq > part->KeepRadiusSq()) {
        // Ending this TCB is what unloads the part, through TownAreaTcbEnd. The keep radius is
        // tested before the 50 km limit, so a part beyond both ends instead of staying hidden.
        QnDeleteCurrentTcb();
    } else if (distanceSq < kPermanentLimitSq) {
        // Between the draw radius and the keep radius the amount is 0, so no cached elements are
        // asked for. A part 60 km away that is still within its keep radius gets no draw at all,
        // but stays loaded.
        CreateTownDrawTcb(kTownDrawNormal, id, 0);
    }
}

void ClearTownPickingRoutine() {
    ClearTownPicks();
    // SetupShadowTcb deletes itself after one run, so it is created again here each time the picks
    // are cleared.
    if (tagQN_TASK* render = FindGameTask(GameState::SlotRend3DGs))
        render->CreateTcb(u"setup shadow", SetupShadowTcb, 0, kSetupShadowOrder, 0, nullptr, nullptr);
}

void SetupShadowTcb() {
    const tagQN_VIEWPORT* viewport = QnGetViewport();
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    if (!viewport || !graphics) {
        QnDeleteCurrentTcb();
        return;
    }
    tagQN_4DMATRIX projection, view;
    WorldViewPort::Get().ShadowLightMatrices(projection, view);
    tagQN_4DMATRIX shadow;
    // The product is bias * light projection * light view * inverse of the camera view, which
    // takes camera-space points to shadow texture coordinates. The factors do not commute, so
    // their order matters, and from the second call on the result overwrites the left factor,
    // which MultiplyMatrix4 has to allow.
    MultiplyMatrix4(kShadowBias, shadow, projection);
    MultiplyMatrix4(shadow, shadow, view);
    MultiplyMatrix4(shadow, shadow, ShadowAffineInverse(viewport->V));
    QnDevice& device = *graphics->GetDevice();
    // Direct3D multiplies row vectors, so the matrix is handed over transposed.
    const tagQN_4DMATRIX deviceShadow = shadow.Transposed();
    device.SetTransform(D3DTS_TEXTURE2, &deviceShadow);
    // Stage index 2 exists only on a device with at least three texture stages.
    if (std::min(device.Caps().maxTextureStages, kQnMaxStages) >= 3) {
        tagQN_TEXTURE* texture = WorldViewPort::Get().ShadowTexture();
        // The shadow texture is created from its file on first use, when it has no device object
        // yet. If that fails the default texture is bound, or none when that is missing too.
        if (texture && !texture->device && !QnCreateTextureFromFile(texture)) {
            const tagQN_TEXTURE* fallback = QnGetDefaultTexture();
            device.SetTexture(kShadowStage, fallback ? fallback->device.get() : nullptr);
        } else {
            device.SetTexture(kShadowStage, texture ? texture->device.get() : nullptr);
        }
    }
    QnDeleteCurrentTcb();
}

tagQN_TCB* CreateTownDrawTcb(int32_t mode, int32_t partId, uint32_t amount) {
    const GameState* state = FindGameState();
    if (!state || partId == -1) return nullptr;
    tagQN_TASK* task = nullptr;
    const char16_t* name = nullptr;
    QnTcbRoutine routine = nullptr;
    if (mode == kTownDrawNormal) {
        task = state->tasks[GameState::SlotRend3DGs];
        name = u"RendTownTcb";
        routine = RendTownTcb;
    } else if (mode == kTownDrawBackground) {
        task = state->tasks[GameState::SlotRend3DGbs];
        name = u"RendTownGBSTcb";
        routine = RendTownGBSTcb;
    }
    // A mode that matched neither branch has left task null and so creates nothing.
    tagQN_TCB* tcb =
        task ? task->CreateTcb(name, routine, sizeof(DrawWork), kTownDrawOrder, 0, nullptr, nullptr)
             : nullptr;
    if (tcb) *static_cast<DrawWork*>(tcb->pWork) = {partId, amount};
    return tcb;
}

void RendTownTcb() {
    const DrawWork& work = CurrentDrawWork();
    const TownState* state = GetTownState();
    if (TownPart* part = FindTownPart(work.partId)) {
        GameState& game = *GetGameState();
        tagQN_VIEWPORT* viewport = WorldViewPort::Get().GameSceneCamera(game);
        const tagQN_3DVECTOR eye = viewport ? viewport->eye : tagQN_3DVECTOR{};
        // The order is fixed: selecting settles which elements are visible, animating updates
        // those elements' frames, and submitting queues the updated frames.
        part->SelectElements(viewport, eye, work.amount, 1.0f);
        part->AnimateVisible(state->lodFactor, 1.0f);
        part->SubmitVisible();
    }
    // The delete comes last because work refers to memory inside the current TCB.
    QnDeleteCurrentTcb();
}

void RendTownGBSTcb() {
    const DrawWork& work = CurrentDrawWork();
    if (TownPart* part = FindTownPart(work.partId)) {
        GameState& game = *GetGameState();
        tagQN_VIEWPORT* viewport = WorldViewPort::Get().GameBackSceneCamera(game);
        const tagQN_3DVECTOR eye = viewport ? viewport->eye : tagQN_3DVECTOR{};
        // The distant town is placed, tested and updated at 1/1000, with the engine's view distances so.
        float* distances = QN::g_pGlobal->viewDistances;
        // The view distances are global, so they are scaled just for this part's selection and
        // update. The old values are copied and put back, not divided by the scale, which could
        // leave them rounded a little differently on each run.
        const float saved[2] = {distances[0], distances[1]};
        distances[0] *= kBackgroundScale;
        distances[1] *= kBackgroundScale;
        part->SelectElements(viewport, eye, work.amount, kBackgroundScale);
        part->AnimateVisible(1.0f, kBackgroundScale);
        distances[0] = saved[0];
        distances[1] = saved[1];
        part->SubmitVisible();
    }
    QnDeleteCurrentTcb();
}
