/*
 * Loads or borrows one 3D object and draws it into the sprite that the base class holds. A loaded
 * model lives in owned_ with model_ pointing at it, while a lent one is reached through model_
 * alone, with borrowed_ set. Both setters go through ReleaseModel first, so at most one model is
 * held at a time.
 */
#include "client/model/preview/ModelObjectPreview.h"

#include <cmath>

#include "client/xm/Xm3DObject.h"
#include "client/xm/XmModelFactory.h"
#include "qn/QnGlobal.h"
#include "qn/hierarchy/QnAnimElement.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {
constexpr float kAutoDistanceFactor = -3.837f;
constexpr float kHalfTurn = 3.1415927f;
}  // namespace

ModelObjectPreview::~ModelObjectPreview() { ModelObjectPreview::Release(); }

int ModelObjectPreview::SetModel(const char16_t* path, const char16_t* secondPath,
                                 const char16_t* animationPath) {
    modelPath_ = path ? path : u"";
    secondPath_ = secondPath ? secondPath : u"";
    animationPath_ = animationPath ? animationPath : u"";
    // The new paths are stored by now and stay stored even if the load below fails.
    ReleaseModel();
    owned_ =
        ModelFactory::LoadModel(modelPath_.c_str(), secondPath_.empty() ? nullptr : secondPath_.c_str(), 1);
    model_ = owned_.get();
    if (!model_) return 0;
    CQnfHierarchy* hierarchy = QN::g_pGlobal->pHierarchy;
    if (!animationPath_.empty() && hierarchy) {
        if (tagQNF_ANIMELEMENT* animation = hierarchy->CreateAnimElement(animationPath_.c_str(), 1)) {
            if (tagQNF_DRAWELEMENT* element = model_->GetCurrentDET(-1)) element->Snap(animation, 0.0f, 0);
            // Only the pose at time 0 is wanted, so the animation goes as soon as the element has
            // been snapped to it.
            hierarchy->DeleteAnimElement(animation);
        }
    }
    model_->SetVisible(0);
    model_->transform.rotation = model_->transform.rotation * tagQN_QUATERNION::FromEuler({0, 0, kHalfTurn});
    return 1;
}

void ModelObjectPreview::SetModelObject(CXm3DObject* model) {
    ReleaseModel();
    model_ = model;
    // Set after ReleaseModel, which clears the flag.
    borrowed_ = true;
}

void ModelObjectPreview::ReleaseModel() {
    if (!borrowed_ && owned_) ModelFactory::ReleaseModel(owned_);
    owned_.reset();
    model_ = nullptr;
    borrowed_ = false;
}

int ModelObjectPreview::Release() {
    const int released = SpriteHolder::Release();
    ReleaseModel();
    modelPath_.clear();
    secondPath_.clear();
    animationPath_.clear();
    return released;
}

float ModelObjectPreview::GetAutoDistance() const {
    tagQNF_DRAWELEMENT* element = model_ ? model_->GetCurrentDET(-1) : nullptr;
    if (!element || !element->root) return 0.0f;
    tagQN_3DVECTOR centre;
    const float radius = element->root->GetRadius(tagQN_3DQST{}.Matrix(), centre, 1);
    // The minus sign puts the eye on the -y side: a radius of 4 gives -3.837 * 2 = -7.674.
    return kAutoDistanceFactor * std::sqrt(radius);
}

void ModelObjectPreview::DrawContent() {
    if (!model_) return;
    model_->Update();
    model_->Render();
}
