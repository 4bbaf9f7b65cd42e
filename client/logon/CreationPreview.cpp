/*
 * Loads a walking human into the scene, poses it by the engine clock and renders it to a sprite
 * that an image control displays. The model and motion are held by the scene, while the sprite
 * comes from the preview passed in. Load must have filled both before Step draws anything, and
 * Release clears them.
 */
#include "client/logon/CreationPreview.h"

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/logon/LogonScene.h"
#include "client/model/ModelObject.h"
#include "client/model/preview/ModelPreview.h"
#include "client/ui/UiImage.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmElementAccess.h"
#include "client/xm/XmHumanObject.h"
#include "client/xm/XmModelFactory.h"
#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/time/QnClock.h"

namespace creation_preview {
namespace {

constexpr char16_t kLight[] = u"resource/DATA/DAT_0007/light.rdr";
constexpr const char16_t* kWalks[] = {u"./resource/MOTION/MOT_0002/P_M10_WALK_F_A01.AET",
                                      u"./resource/MOTION/MOT_0003/P_F10_WALK_F_A01.AET"};
constexpr float kFramesPerSecond = 60.0f;
constexpr std::uint8_t kPrefetch = 1;

// Now100ns counts units of 100 ns, so dividing by 1e7 gives seconds: 25,000,000 is 2.5 s, or frame
// 150.
float ClockFrames() { return static_cast<float>(QnGetClock().Now100ns() / 1e7) * kFramesPerSecond; }

// Uses previewModel without a check, so the caller must test it first, as Step does.
void Animate(LogonScene& scene) {
    if (tagQNF_DRAWELEMENT* element = scene.previewModel->GetCurrentDET())
        element->Animate(scene.previewMotion, ClockFrames(), 0);
}

}  // namespace

void Load(LogonScene& scene, std::int32_t modelSex) {
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) graphics->ApplyResourceDefiner(kLight);
    // The old pair is released before its pointers are overwritten. If either load below fails,
    // Step draws nothing and the next Release frees whichever one did load.
    Release(scene);
    const std::size_t sex = modelSex == 1 ? 1 : 0;
    scene.previewModel = ModelFactory::LoadHumanModel(static_cast<std::int32_t>(sex), nullptr, kPrefetch);
    scene.previewMotion = XmAcquireAnimElement(kWalks[sex]);
    if (!scene.previewModel || !scene.previewMotion) return;
    if (tagQNF_DRAWELEMENT* element = scene.previewModel->GetCurrentDET()) {
        element->Animate(scene.previewMotion, ClockFrames(), 0);
        element->Snap(scene.previewMotion, 0.0f, 0);
    }
}

// Each pointer is tested and then cleared, so a second call finds nothing left to release.
void Release(LogonScene& scene) {
    if (scene.previewModel) ModelFactory::ReleaseHumanModel(scene.previewModel);
    scene.previewModel.reset();
    if (scene.previewMotion) XmReleaseAnimElement(&scene.previewMotion);
    scene.previewMotion = nullptr;
}

void ApplyLooks(LogonScene& scene) { ModelObject::ApplyPartColours(scene.previewModel.get(), scene.looks); }

void ShowIn(ModelPreview& preview, CUiControl* picture) {
    if (preview.SpriteHandle() == -1) preview.CreateSprite({kSpriteSize, kSpriteSize});
    // A null picture or a control that is not an image fails the cast and is left as it was; the
    // sprite is made all the same.
    if (auto* image = dynamic_cast<CUiImage*>(picture)) {
        image->sprite = preview.SpriteHandle();
        image->spriteWidth = kSpriteSize;
        image->spriteHeight = kSpriteSize;
    }
}

void Step(LogonScene& scene, ModelPreview& preview, CUiControl* picture, bool refresh) {
    if (!scene.previewModel || !scene.previewMotion) return;
    if (refresh) ApplyLooks(scene);
    // The sprite has to exist before Render, which draws into it.
    if (preview.SpriteHandle() == -1) preview.CreateSprite({kSpriteSize, kSpriteSize});
    Animate(scene);
    preview.SetModelObject(scene.previewModel.get());
    preview.Render(WorldViewPort::Get().TextureCamera(*GetGameState()));
    ShowIn(preview, picture);
}

}  // namespace creation_preview
