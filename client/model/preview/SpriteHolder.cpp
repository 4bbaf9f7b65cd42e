/*
 * Owns one sprite handle and renders into the sprite's texture. RenderToTexture is the fixed frame
 * of the pass: it checks what it needs, aims the viewport, clears, draws through DrawPass and puts
 * the render target back, while derived classes supply the settings, the look-at point and the
 * drawing. A handle of -1 means no sprite, and with it rendering does nothing.
 */
#include "client/model/preview/SpriteHolder.h"

#include "client/model/DeviceLight.h"
#include "client/model/MaterialConstants.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

constexpr uint32_t kSpriteFormat = 25;  // A1R5G5B5
constexpr float kFieldOfView = 0.5235988f;
constexpr float kFarPlane = 1000.0f;
constexpr uint32_t kViewportPreviewMode = 2;
constexpr uint32_t kClearColourAndDepth = 3;

tagQN_SPRITESET* Sprites() { return QN::g_pGlobal->pSpriteSet; }

// The pending general state block restored, so that the pass starts and ends with a clean render state.
void RestoreStateBlock(CQnGraphics& graphics) {
    if (graphics.CurrentStateBlock(0)) graphics.MakeStateBlockCurrent(0, nullptr);
}

}  // namespace

SpriteHolder::~SpriteHolder() { SpriteHolder::Release(); }

bool SpriteHolder::CreateSprite(tagQN_FX2DVECTOR size) {
    tagQN_SPRITESET* sprites = Sprites();
    sprite_ = sprites ? sprites->CreateSprite(kSpriteFormat, uint32_t(size.x), uint32_t(size.y),
                                              {0, 0, size.x, size.y}, nullptr)
                      : -1;
    return sprite_ != -1;
}

int SpriteHolder::Release() {
    // Makes a repeated Release harmless, which the derived destructors rely on when they release
    // again.
    if (sprite_ == -1) return -1;
    tagQN_SPRITESET* sprites = Sprites();
    const int deleted = sprites ? sprites->DeleteSprite(sprite_) : 0;
    // The handle is forgotten whatever the engine answered.
    sprite_ = -1;
    return deleted;
}

tagQN_TEXTURE* SpriteHolder::GetSpriteTexture() const {
    tagQN_SPRITESET* sprites = Sprites();
    return sprite_ != -1 && sprites ? sprites->GetSpriteTexture(sprite_) : nullptr;
}

bool SpriteHolder::RecreateSprite() {
    tagQN_SPRITESET* sprites = Sprites();
    uint32_t width = 0, height = 0;
    // A texture is found only when there is a sprite set, so sprites is not null in the second
    // test.
    if (!GetSpriteTexture() || !sprites->GetTextureSize(sprite_, width, height)) return false;
    // The size has been read by now, as it is lost with the sprite. The qualified call deletes the
    // sprite alone and leaves a derived class its content.
    SpriteHolder::Release();
    return CreateSprite({int16_t(width), int16_t(height)});
}

void SpriteHolder::RenderToTexture(tagQN_VIEWPORT* viewport, float distance, const tagQN_3DVECTOR* orbit) {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    tagQN_TEXTURE* texture = HasContent() ? GetSpriteTexture() : nullptr;
    uint32_t width = 0, height = 0;
    if (!texture || !viewport || !graphics || !Sprites()->GetTextureSize(sprite_, width, height)) return;
    const Pass pass = PassSettings();
    QnSetRenderTarget(texture);
    // AutoDistance is asked only for an exact 0.
    if (distance == 0.0f) distance = AutoDistance();
    const tagQN_4DMATRIX turn = tagQN_4DMATRIX::Rotation(orbit ? *orbit : tagQN_3DVECTOR{});
    // Eye and up get the same turn and so stay at right angles. With no orbit and a distance of -8
    // they are (0, -8, 0) and (0, 0, 1).
    const tagQN_3DVECTOR eye = turn.TransformPoint({0, distance, 0});
    const tagQN_3DVECTOR up = turn.TransformPoint({0, 0, 1});
    viewport->SetAspect(float(width), float(height));
    viewport->mode |= kViewportPreviewMode;
    viewport->SetPerspectiveRH(kFieldOfView, pass.nearPlane, kFarPlane);
    viewport->SetViewRH(eye, LookAt(), up);
    QnSetViewport(viewport);
    viewport->UpdateViewFrustum(1.0f);
    graphics->ClearScreen(0, kClearColourAndDepth, 0);
    if (pass.strictReset) SetMaterialConstants(nullptr);
    RestoreStateBlock(*graphics);
    if (tagQN_LIGHT* light = graphics->SearchLight(u"LIT_PREVIEW")) ApplyLight(0, light, 1);
    graphics->BeginScene();
    DrawPass();
    // The flush belongs between the content's drawing and EndScene, with the mask the class chose.
    if (CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy)
        hierarchy->FlushRendering(pass.flushMask, -1, -1);
    graphics->EndScene();
    QnSetRenderTarget(nullptr);
    SetMaterialConstants(nullptr);
    if (pass.strictReset) RestoreStateBlock(*graphics);
}
