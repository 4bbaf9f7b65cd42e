/*
 * Builds a character from its model file and keeps its frames, motions and key animation in step
 * with one 3D object. HumanModelBase owns that object and handles drawing and placing; HumanModel
 * adds the attach points, motion table and transform keys. Loading makes the body first, because
 * attach points are found in its draw element. Frame pointers are borrowed from the current
 * element, so they are looked up again when the detail level changes. Reset undoes everything and
 * must come before another load.
 */
#include "client/model/HumanModel.h"

#include "client/model/ModelFileReader.h"
#include "client/model/ModelFrames.h"
#include "client/model/TransformAnimation.h"
#include "client/model/objdata/ObjectFactory.h"
#include "client/xm/XmHumanObject.h"
#include "client/xm/XmModelFactory.h"
#include "client/xm/XmPartsLink.h"
#include "platform/text/Cp932.h"
#include "qn/file/QnFile.h"
#include "qn/hierarchy/QnDrawElement.h"

namespace {

constexpr size_t kAttachPointBytes = 3 * 4;

}  // namespace

HumanModelBase::~HumanModelBase() = default;

tagQNF_DRAWELEMENT* HumanModelBase::GetCurrentDET() const {
    return object_ ? object_->GetCurrentDET(-1) : nullptr;
}

void HumanModelBase::SetVisible(int32_t visible) {
    visible_ = visible;
    if (object_) object_->SetVisible(visible != 0 ? 1 : 0);
}

void HumanModelBase::Render() {
    if (object_) object_->Render();
}

tagQNF_FRAME* HumanModelBase::FindFrame(uint32_t frameIdA, uint32_t frameIdB) const {
    const tagQNF_DRAWELEMENT* element = GetCurrentDET();
    return element ? element->GetFrameObject(int32_t(frameIdA), int32_t(frameIdB)) : nullptr;
}

bool HumanModelBase::LoadHumanBody(tagQN_FILE* file) {
    uint16_t sex = 0;
    // A model that already has a body is refused before anything is read. The read moves the file
    // two bytes on, and ReadBody continues from there.
    if (object_ || !file || !file->Read(&sex, sizeof sex)) return false;
    object_ = ModelFactory::LoadHumanModel(sex, nullptr, 0);
    return object_ != nullptr;
}

bool HumanModelBase::LoadObject(const char16_t* modelName) {
    if (object_) return false;
    object_ = ModelFactory::LoadModel(modelName, nullptr, 0);
    if (object_) object_->SetOwner(this);
    return object_ != nullptr;
}

void HumanModelBase::Release() {
    if (object_) ModelFactory::ReleaseModel(object_);
    object_.reset();
    visible_ = 0;
    renderMode_ = 1;
}

void HumanModelBase::UpdateTransform(const tagQN_3DQST& transform) {
    if (renderMode_ == 1) {
        // The transform has to be stored before Update, which then works on the new placement.
        if (object_) {
            object_->transform = transform;
            object_->Update();
        }
    } else if (tagQNF_DRAWELEMENT* element = GetCurrentDET(); element && element->root) {
        element->root->flags &= ~kQnFrameDrawable;
    }
}

HumanModel::HumanModel() : HumanModelBase(kBodyAttachPoint) { Reset(); }

// Defined here, where TransformAnimation is a complete type, as its unique_ptr needs for deletion.
HumanModel::~HumanModel() { Reset(); }

void HumanModel::Reset() {
    // The qualified call matters: a plain Release() would reach the override, which calls Reset
    // again without end.
    HumanModelBase::Release();
    ClearMotionChannels();
    // The table is emptied while the model can still reach it, then detached.
    if (ElementTable* table = MotionTable()) table->Reset();
    SetMotionTable(nullptr);
    bounds_ = {};
    radiusScale_ = kDefaultRadiusScale;
    SetTransformAnimation(nullptr);
    attachPoints_.clear();
}

bool HumanModel::LoadModelFile(const char16_t* path) {
    if (!path) return false;
    return ReadModelFile(path, [this](tagQN_FILE* file) { return ReadBody(file); }) == 1;
}

bool HumanModel::ReadBody(tagQN_FILE* file) {
    // A failure after this step leaves the body in place, so a second load is refused until Reset
    // is called.
    if (!LoadHumanBody(file)) return false;
    QnByteReader in = ModelFileBody(*file);
    const uint16_t length = in.U16();
    // Both the path limit and the bytes left are checked before the string is sized from the
    // file's number.
    if (length > kModelPathLimit || !in.Fits(length, 2)) return false;
    std::u16string partFile(length, u'\0');
    for (char16_t& unit : partFile) unit = char16_t(in.U16());
    std::u16string partPath;
    const ObjectFactory* factory = FindObjectFactory();
    if (!factory || !JoinObjectPath(partFile, kModelPathLimit, partPath)) return false;
    SetMotionTable(factory->NewElementTable());
    if (!MotionTable()->Load(partPath.c_str())) return false;
    in.U32();
    const uint32_t count = in.U32();
    // Each point takes 12 bytes, so 10 points need 120 left. Checking first keeps a bad count from
    // sizing the list.
    if (!in.Fits(count, kAttachPointBytes)) return false;
    attachPoints_.resize(count);
    for (HumanAttachPoint& point : attachPoints_) {
        point.id = in.U32();
        point.frameIdA = in.U32();
        point.frameIdB = in.U32();
        // A frame the body lacks does not fail the load: the point stays in the list with a null
        // frame and an empty name, so the numbering holds.
        point.frame = FindFrame(point.frameIdA, point.frameIdB);
        point.name = point.frame ? platform::Cp932ToUtf16(point.frame->name) : std::u16string();
    }
    if (!in.Ok()) return false;
    // The owner and listener are set last, so only a model that was read whole is attached to
    // them.
    object_->SetOwner(this);
    if (CXmPartsLinkManager* parts = object_->PartsManager()) parts->SetListener(this);
    return true;
}

void HumanModel::OnLODChanged(uint32_t, uint32_t) {
    tagQNF_DRAWELEMENT* element = GetCurrentDET();
    if (!element) return;
    // The old pointers belong to the previous element. The stored identifiers find the matching
    // frames in the new one, and a frame missing there becomes null.
    for (HumanAttachPoint& point : attachPoints_)
        point.frame = element->GetFrameObject(int32_t(point.frameIdA), int32_t(point.frameIdB));
    RebindPicking(*object_, *element);
}

void HumanModel::OnPartsLinkChanged(uint32_t oldAttachPartsFlag, CXmPartsLinkManager* manager) {
    // The 3D object handles the change first; the keys are then bound to the element that is
    // current afterwards.
    if (object_) object_->OnPartsLinkChanged(oldAttachPartsFlag, manager);
    if (transformKeys_) transformKeys_->Bind(GetCurrentDET());
}

void HumanModel::UpdateTransform(const tagQN_3DQST& transform) {
    HumanModelBase::UpdateTransform(transform);
    if (!transformKeys_) return;
    // The keys run only in render mode 1; in other modes they are disabled and not advanced.
    transformKeys_->SetEnabled(renderMode_ == 1 ? 1 : 0);
    if (renderMode_ == 1) transformKeys_->Update();
}

// Ignores the render mode: the object is placed and the keys advance even while UpdateTransform
// would hide the model.
void HumanModel::UpdateTransformSimple(const tagQN_3DQST& transform) {
    if (object_) {
        object_->transform = transform;
        object_->UpdateDrawElement(0);
    }
    if (transformKeys_) transformKeys_->Update();
}

void HumanModel::SetTexturePrefetch(uint8_t flag) {
    if (!object_ || !SwitchTexturePrefetch(*object_, flag)) return;
    if (tagQNF_DRAWELEMENT* element = GetCurrentDET()) element->PrefetchTexture();
}

bool HumanModel::GetMotionInfo(uint32_t attachPoint, uint32_t& frameIdA, uint32_t& frameIdB) {
    if (attachPoint >= attachPoints_.size()) attachPoints_.resize(attachPoint + 1);
    frameIdA = attachPoints_[attachPoint].frameIdA;
    frameIdB = attachPoints_[attachPoint].frameIdB;
    // Both identifiers are written out even when the answer is false.
    return frameIdA != 0xFFFFFFFF;
}

void HumanModel::StartMotion(int32_t motion) {
    ClearMotionChannels();
    MotionModel::StartMotion(motion);
}

void HumanModel::SetTransformAnimation(std::unique_ptr<TransformAnimation> animation) {
    transformKeys_ = std::move(animation);
}

tagQNF_FRAME* HumanModel::GetAttachPointFrame(uint32_t n) const {
    return n < attachPoints_.size() ? attachPoints_[n].frame : nullptr;
}

tagQN_3DVECTOR HumanModel::GetAttachPoint7Position() const {
    const tagQNF_FRAME* frame = GetAttachPointFrame(kBodyAttachPoint);
    return frame ? frame->pose.translation : tagQN_3DVECTOR{};
}

int HumanModel::GetAttachPointTransform(uint32_t n, tagQN_3DQST& out) const {
    out = {};
    const tagQNF_DRAWELEMENT* element = GetCurrentDET();
    if (!element) return 0;
    if (renderMode_ == 1) {
        const tagQNF_FRAME* frame = GetAttachPointFrame(n);
        out = FrameWorldTransform(frame);
        return frame ? 1 : 0;
    }
    // Here 0 does not mean an identity result: out holds the root frame's transform.
    out = FrameWorldTransform(element->root);
    return 0;
}

void HumanModel::GetPartFrameTransform(uint32_t n, tagQN_3DQST& out) const {
    out = FrameWorldTransform(GetAttachPointFrame(n));
}

void HumanModel::GetAttachFrameTransform(uint32_t n, tagQN_3DQST& out) const {
    const tagQNF_DRAWELEMENT* element = GetCurrentDET();
    // An element with frame (0, -1) uses the attach point's own frame. Without it, the body attach
    // point is moved back along the root's own z axis by the sphere's radius: 0.5 with an
    // unrotated root shifts it by (0, 0, -0.5).
    if (element && element->GetFrameObject(0, -1)) {
        out = FrameWorldTransform(GetAttachPointFrame(n));
        return;
    }
    GetAttachPointTransform(kBodyAttachPoint, out);
    tagQN_3DQST root;
    GetRootTransform(root);
    out.translation += root.rotation.Rotate({0, 0, -bounds_.radius});
}

void HumanModel::GetRootTransform(tagQN_3DQST& out) const {
    const tagQNF_DRAWELEMENT* element = GetCurrentDET();
    // Without a draw element, out keeps what the caller put in it.
    if (element) out = FrameWorldTransform(element->root);
}

void HumanModel::OnMainMotionStepped(const MotionChannel& channel, float) {
    // Key sets are picked one above the motion number, so motion 0 uses set 1. The time comes from
    // the motion clock, not from the step's frame count.
    if (transformKeys_) transformKeys_->SetKeySet(channel.entry.currentMotion + 1, MotionClock());
}
