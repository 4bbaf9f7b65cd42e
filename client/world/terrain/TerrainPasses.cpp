/*
 * One-shot passes that prepare the device for the terrain's block draws, undo that setup
 * afterwards and draw the sea. The two Create functions queue them on the render task, and the
 * priorities alone fix their order. A pass takes its argument from its work area: the terrain
 * task, which leads to the manager, or a plain far clip. The manager holds the saved state block
 * and FVF between the capture and the restore, so both ends must be queued for the same terrain
 * task.
 */
#include "client/world/terrain/TerrainPasses.h"

#include "client/core/WorldViewPort.h"
#include "client/model/MaterialConstants.h"
#include "client/world/terrain/MatrixProduct.h"
#include "client/world/terrain/OceanGrid.h"
#include "client/world/terrain/TerrainBlock.h"
#include "client/world/terrain/TerrainGlobals.h"
#include "client/world/terrain/TerrainManager.h"
#include "client/world/terrain/TerrainTask.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnBuffer.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnTexture.h"
#include "qn/graphics/QnViewport.h"
#include "qn/task/QnTask.h"

namespace {

constexpr std::uint32_t kCaptureApplyPriority = 385;
constexpr std::uint32_t kColourConstantPriority = 387;
constexpr std::uint32_t kRestorePriority = 389;
constexpr std::uint32_t kFarClipRestorePriority = 390;
constexpr std::uint32_t kOceanPriority = 391;

CQnGraphics* Graphics() { return QN::g_pGlobal->pGraphics; }

// The manager of the terrain task a pass was made with.
TerrainManager* PassManager() { return GetTerrainManager(CurrentWork<tagQN_TASK*>()); }

// A stage the device has: the texture, loaded from its file on first use, else the fallback texture.
void BindStageTexture(QnDevice& device, std::uint32_t stage, tagQN_TEXTURE* texture) {
    if (stage >= device.Caps().maxTextureStages) return;
    // A null texture skips the load and leaves the stage unbound; the fallback is only for a
    // texture whose file fails to load.
    if (texture && !texture->device && !QnCreateTextureFromFile(texture)) texture = QnGetDefaultTexture();
    device.SetTexture(stage, texture ? texture->device.get() : nullptr);
}

// The viewport's far clip, its projection rebuilt, and the viewport made current and published.
void SetFarClip(CQnGraphics& graphics, tagQN_VIEWPORT* viewport, float farClip) {
    // Without a terrain viewport the far clip is not applied; the current viewport's transforms
    // are loaded again instead.
    if (!viewport) {
        graphics.LoadViewTransforms(graphics.CurrentViewport());
        return;
    }
    viewport->SetPerspectiveRH(viewport->fov, viewport->nearClip, farClip);
    viewport->UpdateViewFrustum(1.0f);
    graphics.SetCurrentViewport(viewport);
}

}  // namespace

void StateBlockCaptureApplyTcb() {
    if (TerrainManager* manager = PassManager()) {
        // The capture must come before the apply, or the restore would bring back the terrain's
        // own states. The FVF is saved here because SetupColorConstantTcb replaces it.
        manager->CaptureTerrainStateBlock();
        manager->ApplyTerrainStateBlock();
        manager->SaveTerrainFVF();
        manager->ApplyTerrainMaterial();
    }
    QnDeleteCurrentTcb();
}

void SetupColorConstantTcb() {
    TerrainManager* manager = PassManager();
    CQnGraphics* graphics = Graphics();
    if (!manager || !graphics) {
        // The early way out has to delete the TCB as well; left alive it would run again next
        // frame beside the newly queued one.
        QnDeleteCurrentTcb();
        return;
    }
    QnDevice& device = *graphics->GetDevice();
    tagQN_VIEWPORT* viewport = GetTerrainViewport();
    const tagQN_3DVECTOR eye = viewport ? viewport->eye : tagQN_3DVECTOR{};
    const float eyeConstant[4] = {eye.x, eye.y, eye.z, 1.0f};
    const float ones[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    device.SetVertexShaderConstantF(12, eyeConstant, 1);
    device.SetVertexShaderConstantF(14, ones, 1);
    device.SetIndices(manager->QuadIndices() ? manager->QuadIndices()->buffer.get() : nullptr);
    device.SetFVF(kTerrainVertexFvf);
    BindStageTexture(device, 0, manager->BaseTexture());
    BindStageTexture(device, 1, WorldViewPort::Get().ShadowTexture());
    // This must run before the shadow matrix is built: it makes the terrain viewport current, and
    // the view matrix inverted below is read from the current viewport.
    SetFarClip(*graphics, viewport, kTerrainFarClip);

    tagQN_4DMATRIX lightProjection, lightView;
    WorldViewPort::Get().ShadowLightMatrices(lightProjection, lightView);
    const tagQN_VIEWPORT* current = graphics->CurrentViewport();
    const tagQN_4DMATRIX inverseView = ShadowAffineInverse(current ? current->V : tagQN_4DMATRIX{});
    tagQN_4DMATRIX shadow;
    // The output is the middle argument and may also be an operand, so the product grows in place
    // to bias * light projection * light view * inverse view. Read from the right, a camera-space
    // point goes back to the world, then into the light's view and projection, and is biased last.
    MultiplyMatrix4(kShadowBias, shadow, lightProjection);
    MultiplyMatrix4(shadow, shadow, lightView);
    MultiplyMatrix4(shadow, shadow, inverseView);
    // These matrices keep the translation in the last column, while Direct3D's fixed-function
    // transforms expect it in the last row.
    const tagQN_4DMATRIX deviceShadow = shadow.Transposed();
    device.SetTransform(D3DTS_TEXTURE1, &deviceShadow);

    // The fixed-function pipeline draws the terrain, with the states of "terrain.rss".
    device.SetVertexShader(nullptr);
    device.SetPixelShader(nullptr);
    QnDeleteCurrentTcb();
}

void StateBlockRestoreTcb() {
    SetMaterialConstants(nullptr);
    if (TerrainManager* manager = PassManager()) {
        manager->RestoreTerrainStateBlock();
        manager->RestoreTerrainFVF();
    }
    if (CQnGraphics* graphics = Graphics()) {
        const tagQN_4DMATRIX identity;
        // Stage 1 still carries the shadow projection; later draws that transform their stage 1
        // coordinates would inherit it.
        graphics->GetDevice()->SetTransform(D3DTS_TEXTURE1, &identity);
    }
    QnDeleteCurrentTcb();
}

void FarclipRestoreTcb() {
    // The type read here must match the one given to CreateTcbWith: this pass holds a float where
    // the others hold a task pointer.
    const float farClip = CurrentWork<float>();
    if (CQnGraphics* graphics = Graphics()) SetFarClip(*graphics, GetTerrainViewport(), farClip);
    QnDeleteCurrentTcb();
}

void RenderOceanTcb() {
    if (TerrainManager* manager = PassManager(); manager && manager->Ocean()) {
        tagQN_3DVECTOR camera;
        // True clears the marks once the sea is drawn, so cells have to be marked again for each
        // frame.
        manager->Ocean()->Draw(GetTerrainCameraPosition(camera), true);
    }
    QnDeleteCurrentTcb();
}

void CreateTerrainPassesBefore(tagQN_TASK* renderTask, tagQN_TASK* terrainTask) {
    if (!renderTask) return;
    renderTask->CreateTcbWith<tagQN_TASK*>(u"state_block_capture_apply", kCaptureApplyPriority,
                                           StateBlockCaptureApplyTcb, terrainTask);
    renderTask->CreateTcbWith<tagQN_TASK*>(u"setup_color_constant", kColourConstantPriority,
                                           SetupColorConstantTcb, terrainTask);
}

// The caller supplies the far clip to return to, because SetupColorConstantTcb overwrites the one
// in the terrain viewport.
void CreateTerrainPassesAfter(tagQN_TASK* renderTask, tagQN_TASK* terrainTask, float farClip) {
    if (!renderTask) return;
    renderTask->CreateTcbWith<tagQN_TASK*>(u"state_block_restore", kRestorePriority, StateBlockRestoreTcb,
                                           terrainTask);
    renderTask->CreateTcbWith<float>(u"farclip_rstore", kFarClipRestorePriority, FarclipRestoreTcb, farClip);
    renderTask->CreateTcbWith<tagQN_TASK*>(u"render_ocean", kOceanPriority, RenderOceanTcb, terrainTask);
}
