/*
 * Draws a human model into a sprite, shows it in an image control and lets the player turn it by
 * dragging. Attach supplies the control and the room model, BuildModel fills the model slot, and
 * Render draws what the slot holds. The slot owns the model; the preview has only a plain pointer
 * to it.
 */
#include "client/sheetwindows/CharacterPicture.h"

#include <memory>

#include "client/core/GameState.h"
#include "client/core/WorldViewPort.h"
#include "client/gamewindow/DragPayload.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PreviewHumans.h"
#include "client/ui/UiImage.h"
#include "client/ui/UiManager.h"
#include "client/xm/Xm3DObject.h"
#include "platform/window/AppWindow.h"
#include "qn/QnGlobal.h"

namespace {

constexpr char16_t kAvatarRoom[] = u"./resource/OBJECT/obj_0012/AVATARROOM.DET";

ObjectDataManager* Objects() {
    GameState* state = FindGameState();
    return state ? state->objectDataManager : nullptr;
}

bool IsPointerOffScreen() {
    const tagQN_GLOBAL& g = *QN::g_pGlobal;
    if (!g.pWindow) return false;
    const platform::Point cursor = g.pWindow->CursorClientPosition();
    // The sizes are cast to signed to match the cursor. At width 800, x 799 is inside and 800 is
    // off.
    return cursor.x < 0 || cursor.y < 0 || cursor.x >= static_cast<std::int32_t>(g.screenWidth) ||
           cursor.y >= static_cast<std::int32_t>(g.screenHeight);
}

}  // namespace

CharacterPicture::CharacterPicture(std::int32_t windowId, std::int32_t modelSlot)
    : windowId_(windowId), modelSlot_(modelSlot) {}
CharacterPicture::~CharacterPicture() = default;

void CharacterPicture::Attach(CUiControl* picture) {
    picture_ = picture;
    preview_.SetModelPath(kAvatarRoom);
}

bool CharacterPicture::BuildModel() { return BuildHumanPreviewModel(modelSlot_); }

void CharacterPicture::ReleaseModel() {
    // Dropped before the slot is released, so the preview never points to a freed model.
    preview_.SetModelObject(nullptr);
    if (ObjectDataManager* objects = Objects()) objects->ReleaseModelSlot(modelSlot_);
}

void CharacterPicture::Render(bool rebuild) {
    ObjectDataManager* objects = Objects();
    std::unique_ptr<CXm3DObject>* held = objects ? objects->GetModelSlot(modelSlot_) : nullptr;
    // With no model the control keeps its last image.
    if (!held || !*held) return;
    if (rebuild) objects->ApplyPreviewLooks(modelSlot_);
    if (preview_.SpriteHandle() == -1) preview_.CreateSprite({kSpriteSize, kSpriteSize});
    // Set on each call, since the slot may hold another model by now.
    preview_.SetModelObject(held->get());
    preview_.Render(WorldViewPort::Get().TextureCamera(*GetGameState()));
    // Gives null for a null or non-image control, which is then left alone.
    if (auto* image = dynamic_cast<CUiImage*>(picture_)) {
        image->sprite = preview_.SpriteHandle();
        image->spriteWidth = kSpriteSize;
        image->spriteHeight = kSpriteSize;
    }
}

void CharacterPicture::BeginTurning(std::uint32_t pictureId) {
    preview_.dragging = true;
    auto payload = std::make_unique<PreviewDragPayload>();
    payload->sourceWindowId = windowId_;
    payload->sourceElementId = static_cast<std::int32_t>(pictureId);
    CUiManager::GetInstance().SetDragObject(std::move(payload));
}

void CharacterPicture::EachFrame() {
    if (IsPointerOffScreen()) EndTurning();
    if (preview_.dragging) preview_.HandleDrag();
}
