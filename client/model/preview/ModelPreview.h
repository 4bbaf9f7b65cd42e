#pragma once

#include "client/model/preview/ModelObjectPreview.h"

struct tagQNF_DRAWELEMENT;
struct tagQN_VIEWPORT;

// A model preview with a camera the user steers by dragging (turn and tilt; with Ctrl, zoom within the
// range, the look-at point rising as the camera nears) and a backdrop model drawn behind the model.
class ModelPreview : public ModelObjectPreview {
  public:
    static constexpr tagQN_3DVECTOR kDefaultOrbit{-0.0175f, 0.0f, 178.77f};
    static constexpr float kMinTilt = -1.23f, kMaxTilt = 0.75f;

    ModelPreview() = default;
    ~ModelPreview() override;

    int Release() override;
    // The backdrop from the model file in place of the old one (null: none): 1, or 0 when the old one
    // cannot be deleted (it stays) or the new one does not load.
    int SetModelPath(const char16_t* path);
    // The picture drawn anew with the current camera.
    void Render(tagQN_VIEWPORT* viewport) { RenderToTexture(viewport, distance, &orbit); }
    // One step of mouse steering while dragging.
    void HandleDrag();
    void SetRangeStart(float value) {
        rangeStart_ = value;
        rangeSpan_ = rangeEnd_ - rangeStart_;
    }
    void SetRangeEnd(float value) {
        rangeEnd_ = value;
        rangeSpan_ = rangeEnd_ - rangeStart_;
    }
    void SetDefaultDistance(float value) { defaultDistance_ = value; }
    void ResetCamera();

    float RangeStart() const { return rangeStart_; }
    float RangeEnd() const { return rangeEnd_; }
    float RangeSpan() const { return rangeSpan_; }
    tagQNF_DRAWELEMENT* Backdrop() const { return backdrop_; }

    // Set by the owner while the user drags over the picture.
    bool dragging = false;
    tagQN_3DVECTOR orbit = kDefaultOrbit;
    float distance = -8.0f;
    tagQN_3DVECTOR target;

  protected:
    Pass PassSettings() const override { return {1.0f, 0x40F9, true}; }
    tagQN_3DVECTOR LookAt() const override { return target; }
    void DrawContent() override;

  private:
    float defaultDistance_ = -8.0f;
    float rangeStart_ = -8.0f;
    float rangeEnd_ = -3.0f;
    float rangeSpan_ = 5.0f;
    tagQNF_DRAWELEMENT* backdrop_ = nullptr;
};
