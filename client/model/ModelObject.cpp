/*
 * Places, draws and releases a model together with the parts hung in its slots. Attach points and
 * slots keep plain pointers to frames of the current draw element, so a change of level has to
 * find those frames again by their ID halves and hang the parts anew. The render mode steers each
 * pass: 1 places and animates everything, 0 draws nothing. Parts that are linked to frames are
 * left out of placement and level updates but are still drawn. The motion callbacks at the end
 * pass the running motion on to the transform keys and the motion sounds.
 */
#include "client/model/ModelObject.h"

#include "client/model/ModelFrames.h"
#include "client/model/SubObjectSet.h"
#include "client/model/TransformAnimation.h"
#include "client/model/objdata/AttachedPart.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmModelFactory.h"
#include "client/xm/XmMotionSE.h"
#include "qn/file/QnPath.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/string/QnString.h"

namespace {

// Attach points 7 to 10 stay unbound when their frame is missing from a new level of detail.
constexpr uint32_t kFirstUnboundPoint = 7, kLastUnboundPoint = 10;

// 0xFFFF becomes -1, and every other half keeps its value, so 0x0012 becomes 18.
int32_t IdHalf(uint16_t half) { return half == 0xFFFF ? -1 : int32_t(half); }

}  // namespace

ModelObject::ModelObject() : MotionModel(kBodyAttachPoint) { Clear(); }

ModelObject::~ModelObject() { Clear(); }

// Also run by the constructor, so each owned object may be null here. The motion table is fetched
// and reset before the pointer to it is dropped.
void ModelObject::Clear() {
    ClearMotionChannels();
    if (ElementTable* table = MotionTable()) table->Reset();
    SetMotionTable(nullptr);
    if (transformKeys_) transformKeys_->Reset();
    transformKeys_.reset();
    if (equipment_) equipment_->Reset();
    equipment_.reset();
    ModelFactory::ReleaseMotionSEList(motionSE_);
    attachPoints_.clear();
    // The parts go before the model is released below, because they hang on frames that belong to
    // its draw elements.
    for (SubObjectSlot& slot : slots_) slot.part.reset();
    slots_.clear();
    hands_.clear();
    ModelFactory::ReleaseModel(object_);
    cameraRange_ = {};
    targetCount = 0;
    gaitSpeeds_ = {};
    loaded_ = false;
    movement_ = {};
    keySelector_ = 0;
    variantCursor_ = 0;
    visible_ = 1;
    renderMode_ = 1;
}

tagQNF_DRAWELEMENT* ModelObject::GetCurrentDET() const {
    return object_ ? object_->GetCurrentDET() : nullptr;
}

// Undoes the placement in reverse order, translation first and then rotation by the conjugate.
// With the model at (10, 0, 0) and unrotated, a centre at (10, 2, 0) becomes (0, 2, 0). Scale is
// not undone, so the radius is passed on as it is.
bool ModelObject::GetCurrentBoundingSphere(tagQN_3DSPHERE& out) const {
    const tagQNF_DRAWELEMENT* element = GetCurrentDET();
    if (!element || !element->root) return false;
    const tagQN_3DQST& placed = object_->transform;
    out.centre = placed.rotation.Conjugate().Rotate(element->bounds.centre - placed.translation);
    out.radius = element->bounds.radius;
    return true;
}

// The new transform is taken only in render mode 1. In any other mode the model keeps its last
// placement, and just the root's flags and the parts' display flags change.
void ModelObject::Update(const tagQN_3DQST& transform) {
    if (renderMode_ == 1) {
        if (object_) {
            object_->transform = transform;
            object_->Update();
        }
    } else if (tagQNF_DRAWELEMENT* element = GetCurrentDET(); element && element->root) {
        // The drawable bit is cleared first and the mode's own bits are put in. Mode 0 adds
        // nothing, so the root ends up undrawn.
        element->root->flags = (element->root->flags & ~kQnFrameDrawable) | uint32_t(renderMode_ * 2);
    }
    for (SubObjectSlot& slot : slots_) {
        if (!slot.part || slot.part->IsFrameLinked()) continue;
        // Needs the model updated first, since the part follows the world matrix of its slot's
        // frame.
        if (renderMode_ == 1)
            slot.part->UpdateTransforms(slot.frame ? slot.frame->world : tagQN_4DMATRIX{}, visible_);
        else
            slot.part->SetDisplayFlag(false);
    }
    if (!transformKeys_) return;
    transformKeys_->SetEnabled(renderMode_ == 1 ? 1 : 0);
    if (renderMode_ == 1) transformKeys_->Update();
}

// Places the model and its parts whatever the render mode, without the full Update of the object.
// The model's draw element must be updated before the loop, which reads the frames' world matrices
// from it.
void ModelObject::UpdateTransform(const tagQN_3DQST& transform) {
    if (object_) {
        object_->transform = transform;
        object_->UpdateDrawElement(0);
    }
    for (SubObjectSlot& slot : slots_) {
        CXm3DObject* partObject = slot.part ? slot.part->Get3DObject() : nullptr;
        if (!partObject || slot.part->IsFrameLinked() || !slot.frame) continue;
        partObject->transform = FrameWorldTransform(slot.frame);
        partObject->UpdateDrawElement(0);
    }
    if (transformKeys_) transformKeys_->Update();
}

void ModelObject::Render() {
    if (renderMode_ == 0) return;
    if (object_) object_->Render();
    for (SubObjectSlot& slot : slots_) {
        if (slot.part) slot.part->Render();
    }
}

void ModelObject::UpdateLOD(const tagQN_3DVECTOR& camera) {
    if (object_) object_->UpdateLODByDistance(camera);
    for (SubObjectSlot& slot : slots_) {
        if (slot.part && !slot.part->IsFrameLinked()) slot.part->UpdateLOD(camera);
    }
}

// The parts get the setting on every call, but textures are prefetched only when the model itself
// goes from off to on. A second call with flag 1 prefetches nothing, not even for a part hung in
// between.
void ModelObject::SetTexturePrefetch(uint8_t flag) {
    if (!object_) return;
    const bool prefetchNow = SwitchTexturePrefetch(*object_, flag);
    for (SubObjectSlot& slot : slots_) {
        if (CXm3DObject* part = slot.part ? slot.part->Get3DObject() : nullptr)
            part->SetTexturePrefetch(flag == 1);
    }
    if (!prefetchNow) return;
    if (tagQNF_DRAWELEMENT* element = GetCurrentDET()) element->PrefetchTexture();
    for (SubObjectSlot& slot : slots_) {
        CXm3DObject* part = slot.part ? slot.part->Get3DObject() : nullptr;
        if (tagQNF_DRAWELEMENT* element = part ? part->GetCurrentDET() : nullptr) element->PrefetchTexture();
    }
}

// The level numbers are not used; the new element is taken from the object, which must already
// have switched to it.
void ModelObject::OnLODChanged(uint32_t, uint32_t) {
    tagQNF_DRAWELEMENT* element = GetCurrentDET();
    if (!element) return;
    RebindPicking(*object_, *element);
    for (uint32_t i = 0; i < attachPoints_.size(); ++i) {
        ModelAttachPoint& point = attachPoints_[i];
        // The old pointer belongs to the previous level's element. The ID halves are what carries
        // over from one level to the next.
        point.frame = element->GetFrameObject(point.idHigh, point.idLow);
        if (!point.frame && (i < kFirstUnboundPoint || i > kLastUnboundPoint)) point.frame = element->root;
    }
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        SubObjectSlot& slot = slots_[i];
        tagQNF_FRAME* frame = element->GetFrameObject(slot.idHigh, slot.idLow);
        // Must be set before AttachPart, which hangs the part on slot.frame.
        slot.frame = frame ? frame : element->root;
        // Hung again on the new frame; a part the new frame refuses stays in the slot as it was.
        std::unique_ptr<AttachedPart> part = std::move(slot.part);
        if (part && !AttachPart(int32_t(i), part)) slots_[i].part = std::move(part);
    }
    if (transformKeys_) transformKeys_->Bind(element);
}

// A missing frame gives halves of 0, not -1, which stands for a half of 0xFFFF in a frame that was
// found.
tagQNF_FRAME* ModelObject::BindFrame(const std::u16string& name, int32_t& idHigh, int32_t& idLow) const {
    tagQNF_DRAWELEMENT* element = GetCurrentDET();
    tagQNF_FRAME* frame = FindNamedFrame(element, name);
    idHigh = frame ? IdHalf(frame->IdHigh()) : 0;
    idLow = frame ? IdHalf(frame->IdLow()) : 0;
    return frame;
}

int ModelObject::GetAttachPointTransform(uint32_t index, tagQN_3DQST& out) {
    out = {};
    tagQNF_DRAWELEMENT* element = GetCurrentDET();
    if (object_ && renderMode_ != 0) {
        out = FrameWorldTransform(index < attachPoints_.size() ? attachPoints_[index].frame : nullptr);
        // While the model is shown, 0 comes with the identity; below, while it is hidden, 0 comes
        // with the root's placement.
        return index < attachPoints_.size() && attachPoints_[index].frame ? 1 : 0;
    }
    if (element) out = FrameWorldTransform(element->root);
    return 0;
}

void ModelObject::GetAttachFrameTransform(uint32_t index, tagQN_3DQST& out) {
    out = FrameWorldTransform(index < attachPoints_.size() ? attachPoints_[index].frame : nullptr);
}

void ModelObject::GetPartFrameTransform(uint32_t n, tagQN_3DQST& out) {
    // Growing can move the attach points, so references to them from before the call must not be
    // kept.
    if (n >= attachPoints_.size()) attachPoints_.resize(n + 1);
    out = FrameWorldTransform(attachPoints_[n].frame);
}

tagQN_3DVECTOR ModelObject::GetReferenceFrameOffset() const {
    const tagQNF_DRAWELEMENT* element = GetCurrentDET();
    return element && element->root ? element->root->pose.translation : tagQN_3DVECTOR{};
}

// Only the high half decides the result. A half of -1 is handed out as 0xFFFFFFFF.
bool ModelObject::GetMotionInfo(uint32_t attachPoint, uint32_t& frameIdA, uint32_t& frameIdB) {
    if (attachPoint >= attachPoints_.size()) attachPoints_.resize(attachPoint + 1);
    const ModelAttachPoint& point = attachPoints_[attachPoint];
    frameIdA = uint32_t(point.idHigh);
    frameIdB = uint32_t(point.idLow);
    return point.idHigh != -1;
}

// Points into the frame's own local pose, so writing through it moves the frame. Fetch it again
// after a change of level, which binds the point to another frame.
tagQN_3DVECTOR* ModelObject::GetAttachPoint11Position() {
    tagQNF_FRAME* frame =
        kBodyAttachPoint < attachPoints_.size() ? attachPoints_[kBodyAttachPoint].frame : nullptr;
    return frame ? &frame->pose.translation : nullptr;
}

// The object hears of it at once, the parts only at the next Update in render mode 1.
void ModelObject::SetVisible(int32_t visible) {
    visible_ = visible;
    if (object_) object_->SetVisible(visible != 0 ? 1 : 0);
}

void ModelObject::OnMainMotionStarted(const ElementEntry& entry, float length) {
    // Motion 4 selects key set 5. This is set before the check for sounds, because the transform
    // keys need it on models without sounds too.
    keySelector_ = channels_[0].entry.currentMotion + 1;
    if (!motionSE_) return;
    // The sounds are looked up by the entry's name with the model's name taken off, then cut down
    // to the file name without its extension.
    const tagQN_STRING withoutModel = tagQN_STRING(entry.name) - tagQN_STRING(name_);
    const tagQN_STRING file = QnGetFileName(withoutModel.c_str());
    motionSE_->ChangeMotion(QnRemoveFileExtension(file.c_str()).str(), length);
}

void ModelObject::OnMainMotionStepped(const MotionChannel& channel, float frames) {
    // Uses the selector stored when the motion started, so the keys stay on that motion's set
    // until the next one starts.
    if (transformKeys_) transformKeys_->SetKeySet(keySelector_, MotionClock());
    if (!motionSE_) return;
    motionSE_->Update(channel.entry.time, frames);
    // The sounds follow the model's placement, or sit at the origin when there is no object.
    motionSE_->SetPosition(object_ ? object_->transform.translation : tagQN_3DVECTOR{}, -1);
}
