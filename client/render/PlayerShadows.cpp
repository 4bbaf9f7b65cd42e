/*
 * Draws a grey ellipsoid for the own player and for the players near it into a texture, seen from
 * straight above the own player. The manager task's TCB registers one-shot TCBs on the texture
 * task each frame, and their orders run the viewport first, then the sphere's buffers, the shadows
 * and the viewport's removal. The TCBs that begin and end the pass are made once and stay. The
 * shared state holds the task, the sphere and the frame's area size, which must be set before a
 * shadow is measured against it.
 */
#include "client/render/PlayerShadows.h"

#include <algorithm>
#include <cmath>

#include "client/core/GameState.h"
#include "client/core/LongLived.h"
#include "client/model/ModelFrames.h"
#include "client/player/GamePlayers.h"
#include "client/player/PlayerObject.h"
#include "client/playerdata/ItemQueries.h"
#include "client/render/DeviceBindings.h"
#include "client/render/ShadowCamera.h"
#include "client/world/coords/CollisionQueries.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnBuffer.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnStateBlock.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/task/QnTask.h"

namespace {

using namespace shadow_orders;

constexpr uint32_t kTextureSize = 1024;
// Sides of the square laid over the 1024 texels: 73 gives about 0.07 units per texel, 128 gives
// 0.125.
constexpr int32_t kDefaultArea = 1024, kFootArea = 73, kMachineArea = 128;
constexpr float kCameraHeight = 500.0f, kNear = 1.0f, kFar = 2000.0f;
// Stands in for zero: a shadow scaled by this is far smaller than a texel.
constexpr float kNoSize = 1e-10f;
constexpr uint32_t kBoundsFlags = 0x30001;

// The module's state: the task, the sphere every shadow draws and the area of this frame.
struct ShadowState {
    tagQN_TASK* task = nullptr;
    QnSphere sphere;
    int32_t areaSize = kDefaultArea;
};
ShadowState& State() {
    static LongLivedSlot<ShadowState> state;
    return state.Get();
}

CQnGraphics* Graphics() { return QN::g_pGlobal->pGraphics; }
CQnTask* Tasks() { return QN::g_pGlobal->pTask; }
ShadowManager* Manager() { return State().task ? static_cast<ShadowManager*>(State().task->pData) : nullptr; }
// Valid only inside the texture task's TCBs, where the current task's data is the render target.
// On the manager task the same cast would read a ShadowManager as a target.
ShadowRenderTarget& CurrentTarget() {
    return *static_cast<ShadowRenderTarget*>(QN::g_pGlobal->pCurrentTask->pData);
}

void ReleaseSphere() {
    if (CQnGraphics* graphics = Graphics()) {
        graphics->DeleteVertexBuffer(State().sphere.vertices);
        graphics->DeleteIndexBuffer(State().sphere.indices);
    }
    State().sphere = {};
}

void EndShadowTask(tagQN_TASK* task) {
    delete static_cast<ShadowManager*>(task->pData);
    task->pData = nullptr;
    ReleaseSphere();
    // The pointer is dropped only when it still names this task, so ending another one leaves the
    // current one registered.
    if (State().task == task) State().task = nullptr;
}

void EndTextureTask(tagQN_TASK* task) {
    // Releases without deleting: the target is a member of the ShadowManager, not an allocation of
    // this task.
    if (auto* target = static_cast<ShadowRenderTarget*>(task->pData)) target->Release();
    task->pData = nullptr;
}

// The viewport TCBs' parameter: the viewport in the work pointer.
tagQN_VIEWPORT* ViewportParameter() { return static_cast<tagQN_VIEWPORT*>(QnCurrentTcb()->pWork); }

// The light camera of this frame: 500 above the own player, looking straight down at it.
ShadowCamera LightCamera() {
    const tagQN_3DVECTOR p = GetOwnPlayerTransform(*GetGameState()).translation;
    return ShadowCamera(p + tagQN_3DVECTOR{0, 0, kCameraHeight}, p - tagQN_3DVECTOR{0, 0, kCameraHeight},
                        0.0f, 1.0f);
}

void ShadowSetViewport() {
    tagQN_VIEWPORT& viewport = *ViewportParameter();
    tagQN_4DMATRIX projection, view;
    ComputeShadowLightMatrix(projection, view);
    const ShadowCamera camera = LightCamera();
    viewport.eye = camera.position;
    viewport.direction = camera.Forward();
    // 1000 along the view direction from 500 above the player, which is the same point 500 below
    // it that LightCamera looks at.
    viewport.target = camera.position + camera.Forward() * (2 * kCameraHeight);
    viewport.V = view;
    viewport.SetRect(5, 5, 1019, 1019);
    viewport.SetAspect(float(kTextureSize), float(kTextureSize));
    viewport.UpdateViewFrustum(1.0f);
    // The frustum update builds a perspective projection; the light camera's is orthographic.
    viewport.P = projection;
    viewport.mode |= 2;
    QnSetViewport(&viewport);
    // Registration makes this TCB anew every frame, so it has to remove itself or the old ones
    // would pile up and run again.
    QnDeleteCurrentTcb();
}

void RenderBegin() { CurrentTarget().BeginPass(); }

void RenderEnd() { CurrentTarget().EndPass(); }

void SphereStream() {
    if (CQnGraphics* graphics = Graphics()) {
        QnDevice& device = *graphics->GetDevice();
        SetStreamBuffer(0, State().sphere.vertices, 0);
        device.SetIndices(State().sphere.indices ? State().sphere.indices->buffer.get() : nullptr);
        // The vertices carry a position and no colour, so the shade has to come from the texture
        // factor that PlayerShadow sets. The buffers are bound once here, one order ahead of the
        // shadows, which then change only the world matrix and that factor.
        device.SetFVF(D3DFVF_XYZ);
        SetStageTexture(0, nullptr);
        device.SetVertexShader(nullptr);
        device.SetPixelShader(nullptr);
    }
    QnDeleteCurrentTcb();
}

void PlayerShadow() {
    const tagQN_3DQST& placement = CurrentWork<tagQN_3DQST>();
    if (CQnGraphics* graphics = Graphics()) {
        QnDevice& device = *graphics->GetDevice();
        // The device takes row-vector matrices, with the translation in the fourth row, hence the
        // transpose.
        const tagQN_4DMATRIX world = placement.Matrix().Transposed();
        device.SetTransform(D3DTS_WORLD, &world);
        float ground = placement.translation.z;
        FindGroundHeightRaised(ground, placement.translation.x, placement.translation.y);
        const float height = std::max(0.0f, placement.translation.z - ground);
        // The shade fades towards the white of the cleared texture as the player rises: height 0
        // gives 224 (0xE0), height 50 gives 224 + 15.5, cut to 239 (0xEF), and from 100 up it
        // stays at 255, where the shadow can't be told from the background.
        const uint32_t level = uint32_t(224.0f + std::min(31.0f, 31.0f * height * 0.01f));
        // The product copies the level into red, green and blue: 0xEF becomes 0xFFEFEFEF. This
        // replaces the colour BeginPass set.
        device.SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF000000 + level * 0x010101);
        const QnSphere& sphere = State().sphere;
        device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, sphere.vertexCount, 0, sphere.primitiveCount);
    }
    QnDeleteCurrentTcb();
}

void DeleteViewport() {
    if (CQnGraphics* graphics = Graphics()) graphics->DeleteViewport(ViewportParameter());
    QnDeleteCurrentTcb();
}

void RestoreViewport() {
    QnSetViewport(ViewportParameter());
    QnDeleteCurrentTcb();
}

// Fills the texture task's chain for one frame. When it returns early no shadow is registered, but
// the lasting begin and end TCBs still run, so the texture is cleared to white instead of keeping
// the last frame's shadows.
void RegistPlayerShadow() {
    GameState& state = *GetGameState();
    ShadowManager* manager = Manager();
    CQnGraphics* graphics = Graphics();
    PlayerObject* own = state.GetOwnPlayer();
    if (!own || !manager || !manager->textureTask || !graphics) return;
    tagQN_TASK& texture = *manager->textureTask;
    tagQN_VIEWPORT* viewport = graphics->CreateViewport(u"shadowviewport", 0, {1, 1, 1022, 1022}, 1);
    texture.CreateTcbEx(u"set viewport", ShadowSetViewport, viewport, kSetViewport, 0, nullptr, nullptr);
    texture.CreateTcbEx(u"delete_viewport", DeleteViewport, viewport, kDeleteViewport, 0, nullptr, nullptr);
    // The viewport current at registration travels in the TCB, so the one in use before the pass
    // comes back after it.
    texture.CreateTcbEx(u"restore_viewport", RestoreViewport, QnGetViewport(), kRestoreViewport, 0, nullptr,
                        nullptr);
    // Has to precede the registrations below, which test their reach against this size; the light
    // matrix reads it later, when the TCBs run.
    State().areaSize = IsItemTestClear() ? kFootArea : kMachineArea;
    texture.CreateTcb(u"sphere_stream", SphereStream, 0, kSphereStream, 0, nullptr, nullptr);
    RegisterPlayerShadow(GetOwnPlayerTransform(state), *own, 0.0f);
    for (const PlayerLink* link : state.playerList) {
        const PlayerObject* player =
            link && link->tcb ? static_cast<PlayerObject*>(link->tcb->pWork) : nullptr;
        // The first refusal ends the loop, and so does a link without a player. This relies on the
        // list running from near to far, since nobody after that link is tried.
        if (!player || !RegisterPlayerShadow(player->GetWorldTransform(), *player, link->distanceSq)) break;
    }
}

}  // namespace

bool ShadowRenderTarget::Create(uint32_t width, uint32_t height) {
    Release();
    CQnGraphics* graphics = Graphics();
    if (!graphics) return false;
    texture_ = graphics->CreateRenderTexture(nullptr, D3DFMT_R5G6B5, width, height, 0);
    if (texture_) {
        width_ = width;
        height_ = height;
    }
    block_ = graphics->CreateStateBlock(u"shadowtx.rss", 1);
    // Only the texture decides success; a missing state block is not reported.
    return texture_ != nullptr;
}

void ShadowRenderTarget::Release() {
    if (CQnGraphics* graphics = Graphics()) {
        graphics->DeleteTexture(texture_);
        graphics->DeleteStateBlock(block_);
    }
    texture_ = nullptr;
    block_ = nullptr;
    width_ = height_ = 0;
}

void ShadowRenderTarget::BeginPass() {
    CQnGraphics* graphics = Graphics();
    if (!graphics) return;
    // Captured before the block is applied, so that EndPass can put back the states the block
    // overwrites.
    graphics->Capture(block_);
    graphics->Apply(block_);
    graphics->GetDevice()->SetRenderState(D3DRS_TEXTUREFACTOR, kShadowColour);
    QnSetRenderTarget(texture_);
    graphics->ClearScreen(kClearColour, 3, 0);
    graphics->BeginScene();
}

void ShadowRenderTarget::EndPass() {
    CQnGraphics* graphics = Graphics();
    if (!graphics) return;
    graphics->EndScene();
    QnSetRenderTarget(nullptr);
    graphics->Restore(block_);
}

// The texture task's data points at the target inside this object, so the task is deleted here,
// while that member still exists.
ShadowManager::~ShadowManager() {
    target.Release();
    if (textureTask && Tasks()) Tasks()->DeleteTask(textureTask, 0);
}

tagQN_TASK* CreateShadowManagerTask(uint32_t shadowOrder, uint32_t textureOrder) {
    CQnTask* tasks = Tasks();
    // An existing task is returned as it is, and the orders passed in are then ignored.
    if (State().task || !tasks) return State().task;
    auto* manager = new ShadowManager();  // the task's data: its end routine deletes it
    if (!State().sphere.vertices) State().sphere = QnCreateSphere(1.0f, 16, 16, 0);
    State().task = tasks->CreateTaskEx(u"shadow_mgr", manager, shadowOrder, 0, 0, nullptr, EndShadowTask);
    if (!State().task) {
        // Without a task no end routine will run, so the manager is freed here. The sphere is
        // kept, and the next call reuses it.
        delete manager;
        return nullptr;
    }
    manager->target.Create(kTextureSize, kTextureSize);
    manager->textureTask = tasks->CreateTaskEx(u"ShadowTextureTask", &manager->target, textureOrder, 0, 0,
                                               nullptr, EndTextureTask);
    // The manager task is returned even if this one is missing; registration then finds no texture
    // task and does nothing.
    if (manager->textureTask) {
        manager->textureTask->CreateTcb(u"renderbegin", RenderBegin, 0, kBegin, 0, nullptr, nullptr);
        manager->textureTask->CreateTcb(u"renderend", RenderEnd, 0, kEnd, 0, nullptr, nullptr);
    }
    State().task->CreateTcb(u"regist_player_shadow", RegistPlayerShadow, 0, kRegister, 0, nullptr, nullptr);
    return State().task;
}

void DeleteShadowTask() {
    if (State().task && Tasks()) Tasks()->DeleteTask(State().task, 0);
    State().task = nullptr;
}

tagQN_TEXTURE* GetShadowTexture() {
    const ShadowManager* manager = Manager();
    return manager ? manager->target.Texture() : nullptr;
}

void ComputeShadowLightMatrix(tagQN_4DMATRIX& projection, tagQN_4DMATRIX& view) {
    const float area = float(State().areaSize);
    ShadowCamera::GetOrthographicProjection(projection, area, area, kNear, kFar);
    LightCamera().GetViewMatrix(view);
}

bool RegisterPlayerShadow(const tagQN_3DQST& transform, const PlayerObject& player, float distanceSq) {
    tagQN_3DQST placement = transform;
    tagQN_3DVECTOR size{0.5f, 0.5f, 0.5f}, halfExtents{0.25f, 0.25f, 0.25f};
    // The height of the box's centre above its underside, so that a player standing on the ground
    // counts as height zero. Without a draw element the given transform and a box of side 0.5 are
    // used.
    float bottom = kNoSize;
    if (const tagQNF_DRAWELEMENT* element = player.GetCurrentDET()) {
        const tagQNF_FRAME* root = element->GetFrameObject(1, -1);
        if (!root) return false;
        tagQN_3DVECTOR minimum, maximum;
        root->RecalcBoundingVolumeFromBV(kBoundsFlags, nullptr, nullptr, nullptr, &minimum, &maximum);
        size = maximum - minimum;
        // The engine's box lies in the world already: its centre is where the shadow goes.
        const tagQN_3DVECTOR centre = maximum - size * 0.5f;
        placement = FrameWorldTransform(root);
        placement.translation = centre;
        bottom = centre.z - minimum.z;
        halfExtents = size * 0.5f;
    }
    float ground = placement.translation.z;
    FindGroundHeightRaised(ground, placement.translation.x, placement.translation.y);
    // The shadow shrinks with height. A box from z 10 to 12 over ground at 10 has its centre at 11
    // and bottom 1, so the factor is 1; lifted by 50 it is 0.5, and from 100 up it would be zero
    // or less and becomes kNoSize.
    float factor = (placement.translation.z - ground - bottom) * -0.01f + 1.0f;
    // Written as a negation so that NaN is caught as well.
    if (!(factor > 0.0f)) factor = kNoSize;
    placement.scale = halfExtents * factor;

    // The box's full width is added to the distance, so a shadow near the edge is refused before
    // it is cut off. With area 73 the half is 36.5: a player 1 wide is taken at distance 35 (reach
    // 36) and refused at 36 (reach 37).
    const float reach = std::max(size.x, size.y) + std::sqrt(distanceSq);
    const float half = float(State().areaSize) * 0.5f;
    ShadowManager* manager = Manager();
    if (!(reach * reach < half * half) || !manager || !manager->textureTask) return false;
    // The placement becomes the TCB's work, which PlayerShadow reads back when it runs.
    return manager->textureTask->CreateTcbWith<tagQN_3DQST>(u"player_shadow", kPlayerShadow, PlayerShadow,
                                                            placement) != nullptr;
}

int32_t ShadowAreaSize() { return State().areaSize; }

void ResetShadowState() {
    // Comes first because clearing the state drops the only pointers to the sphere's buffers.
    ReleaseSphere();
    State() = {};
}
