#pragma once

#include <cstdint>

#include "client/model/preview/ModelPreview.h"

class CUiControl;

// The turnable picture of the own character that the character sheet (254) and the dress-up window (255)
// show: the human of one preview model slot of the object data manager, rendered by a model preview in
// the avatar room into a 512 x 512 sprite that the window's picture control shows whole. Dragging on the
// picture turns the camera until the button is released or the pointer leaves the screen.
class CharacterPicture {
  public:
    static constexpr std::int16_t kSpriteSize = 512;

    CharacterPicture(std::int32_t windowId, std::int32_t modelSlot);
    ~CharacterPicture();

    // The picture control, and the avatar room behind the model.
    void Attach(CUiControl* picture);
    // The slot's human built (or kept) and dressed; false when it cannot be had.
    bool BuildModel();
    // The slot's human and the preview's hold on it released.
    void ReleaseModel();
    // The slot's model rendered into the sprite (made when there is none) and shown by the picture; a
    // rebuild dresses the model again first. Nothing without a model in the slot.
    void Render(bool rebuild);
    // A drag begun on the picture: the camera turns, and the UI manager carries the preview payload.
    void BeginTurning(std::uint32_t pictureId);
    void EndTurning() { preview_.dragging = false; }
    // Each frame while shown: the turn follows the pointer; a pointer off the screen ends it.
    void EachFrame();

    bool IsTurning() const { return preview_.dragging; }
    const ModelPreview& Preview() const { return preview_; }
    ModelPreview& Preview() { return preview_; }

  private:
    ModelPreview preview_;
    CUiControl* picture_ = nullptr;
    std::int32_t windowId_;
    std::int32_t modelSlot_;
};
