/*
 * Steers a camera from the held mouse and draws a backdrop ahead of the model. The camera lives in
 * distance, orbit and target: Render passes on the first two, and LookAt supplies the third.
 */
#include "client/model/preview/ModelPreview.h"

#include <algorithm>

#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/input/QnInput.h"

namespace {

constexpr uint8_t kLeftControl = 0x1D, kRightControl = 0x9D;
constexpr float kZoomRate = 0.01f;
constexpr float kOrbitRate = 0.5f * 0.0174533f;
constexpr float kTargetLift = 0.5f;
constexpr uint32_t kBackdropFlags = 17;

}  // namespace

ModelPreview::~ModelPreview() { ModelPreview::Release(); }

int ModelPreview::Release() {
    const int released = ModelObjectPreview::Release();
    SetModelPath(nullptr);
    return released;
}

int ModelPreview::SetModelPath(const char16_t* path) {
    CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy;
    if (backdrop_) {
        // The pointer is kept when the delete fails, so that a later call can try again.
        if (!hierarchy || !hierarchy->DeleteDrawElement(backdrop_)) return 0;
        backdrop_ = nullptr;
    }
    if (!path) return 1;
    backdrop_ = hierarchy ? hierarchy->CreateDrawElement(path, kBackdropFlags, 0, 1) : nullptr;
    return backdrop_ ? 1 : 0;
}

void ModelPreview::HandleDrag() {
    const CQnInput* input = QN::g_pGlobal->pInput;
    if (!dragging || !input || !(input->mouseButtons[CQnInput::kHeld] & 1)) return;
    const uint8_t* keys = input->keyboard[CQnInput::kHeld];
    if ((keys[kLeftControl] | keys[kRightControl]) & CQnInput::kActive) {
        // Distances are negative and the step grows with them: from -5, ten units of mouse y give
        // -5 + 10 * -0.05 = -5.5.
        distance =
            std::clamp(distance + float(input->mouseY) * (distance * kZoomRate), rangeStart_, rangeEnd_);
        // With the range -8 to -3, a distance of -5.5 lifts the target by 2.5 / 5 * 0.5 = 0.25.
        target.z = (distance - rangeStart_) * (1.0f / rangeSpan_) * kTargetLift;
    } else {
        orbit.x = std::clamp(orbit.x - float(input->mouseY) * kOrbitRate, kMinTilt, kMaxTilt);
        orbit.z -= float(input->mouseX) * kOrbitRate;
    }
}

void ModelPreview::ResetCamera() {
    distance = defaultDistance_;
    orbit = kDefaultOrbit;
    target = {};
}

void ModelPreview::DrawContent() {
    // RenderToTexture has already set this picture's view, so the step shows in the next one.
    HandleDrag();
    if (backdrop_) {
        backdrop_->UpdateDrawElement(tagQN_3DQST{}, 1, 0.0f);
        backdrop_->RenderDrawElement();
    }
    ModelObjectPreview::DrawContent();
}
