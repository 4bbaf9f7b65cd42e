/*
 * Holds one placed town model: its draw element, collision map, bounds and pick frames. Set gives
 * the placement and path, LoadModel creates the engine objects, and CollectPickFrames then walks
 * the frame tree. ApplyPartTransform puts the element into its part's place, after which Animate
 * and SubmitVisibleFrames update and queue its frames. The visible flag links these last two, and
 * Unload returns the element to its unloaded state.
 */
#include "client/world/towns/TownElement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "qn/QnGlobal.h"
#include "qn/file/QnPath.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnHierarchy.h"
#include "qn/string/QnString.h"

namespace {

TownTraceHook g_traceHook = nullptr;

CQnfHierarchy* Hierarchy() { return QN::g_pGlobal->pHierarchy; }

// The extensions a town model may have, compared upper-cased.
bool IsModelExtension(std::u16string extension) {
    for (char16_t& unit : extension) {
        if (unit >= u'a' && unit <= u'z') unit = char16_t(unit - u'a' + u'A');
    }
    return extension == u"DET" || extension == u"X" || extension == u"RHP";
}

// A decomposed matrix as a transform; a matrix that does not decompose gives the identity.
tagQN_3DQST DecomposedTransform(const tagQN_4DMATRIX& matrix) {
    tagQN_3DRST parts;
    if (!QnDecomposeMatrix(matrix, parts)) parts = tagQN_3DRST{};
    return {tagQN_QUATERNION::FromEuler(parts.angles), parts.scale, parts.translation};
}

// The eight corners of a local box moved by the matrix, minimum corner first, maximum corner last.
std::array<tagQN_3DVECTOR, 8> BoxCorners(const tagQNF_FRAME& frame, const tagQN_4DMATRIX& matrix) {
    // The bits of k choose the maximum on x, y and z: corner 5 (binary 101) has maximum x, minimum
    // y and maximum z.
    std::array<tagQN_3DVECTOR, 8> corners;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const tagQN_3DVECTOR corner{(k & 1) ? frame.boxMax.x : frame.boxMin.x,
                                    (k & 2) ? frame.boxMax.y : frame.boxMin.y,
                                    (k & 4) ? frame.boxMax.z : frame.boxMin.z};
        corners[k] = matrix.TransformPoint(corner);
    }
    return corners;
}

// The position shrinks along with the size: at scale 0.001 a translation of 5000 becomes 5.
tagQN_3DQST ScaledCopy(const tagQN_3DQST& transform, float scale) {
    tagQN_3DQST copy = transform;
    copy.scale = {scale, scale, scale};
    copy.translation *= scale;
    return copy;
}

}  // namespace

void SetTownTraceHook(TownTraceHook hook) { g_traceHook = hook; }

void TownTrace(const char16_t* format, const std::u16string& path) {
    if (!g_traceHook) return;
    tagQN_STRING text;
    text.swprintf(format, path.c_str());
    g_traceHook(text.c_str());
}

tagQN_4DMATRIX TownTransformMatrix(const tagQN_3DQST& transform) {
    return tagQN_3DRST{transform.rotation.ToEuler(), transform.scale, transform.translation}.Matrix();
}

void TownElement::Set(const tagQN_3DVECTOR& localPosition, const tagQN_3DVECTOR& euler, std::u16string path,
                      float spinSpeed) {
    localTransform_.translation = localPosition;
    localTransform_.rotation = tagQN_QUATERNION::FromEuler(euler);
    path_ = std::move(path);
    spinSpeed_ = spinSpeed;
}

void TownElement::SetKey(int32_t n) {
    if (n == -1) {
        key_.clear();
        return;
    }
    // The key is lower-case hexadecimal, so 255 gives "ff", cut to at most kKeyUnits - 1 units.
    tagQN_STRING text;
    text.swprintf(u"%x", n);
    key_ = std::u16string(text.c_str()).substr(0, kKeyUnits - 1);
}

int TownElement::LoadModel() {
    CQnfHierarchy* hierarchy = Hierarchy();
    // A second call on a loaded element gives 0 and changes nothing; 1 means that this call loaded
    // the model.
    if (drawElement_ || !hierarchy) return 0;
    if (IsModelExtension(QnGetFileExtension(path_.c_str()).str()))
        drawElement_ = hierarchy->CreateDrawElement(path_.c_str(), 1, 0, 1);
    if (!drawElement_) {
        TownTrace(u"File Not Found : %s", path_);
        return 0;
    }
    // The collision map lies beside the model under the same name, house.X with house.RCM. The
    // load succeeds without one; GetCollisionEntry then reports no entry.
    const std::u16string mapPath = QnRemoveFileExtension(path_.c_str()).str() + u".RCM";
    collision_.collisionMap = hierarchy->CreateCollisionMap(mapPath.c_str());
    collision_.worldMatrix = tagQN_4DMATRIX{};
    // The model's own bounds are kept apart, so that each placement starts from them and offsets
    // do not add up.
    modelBounds_ = drawElement_->bounds;
    boundCentre_ = modelBounds_.centre;
    boundRadius_ = modelBounds_.radius;
    return 1;
}

// Appends to picks_ without emptying it, so it is meant to run once per load.
void TownElement::CollectPickFrames() {
    if (!drawElement_) return;
    std::vector<tagQNF_FRAME*> pending;
    if (drawElement_->root) pending.push_back(drawElement_->root);
    // Depth first in child order: the children go on the stack last child first.
    while (!pending.empty()) {
        tagQNF_FRAME* frame = pending.back();
        pending.pop_back();
        if (frame->attributeFlags & kQnFramePick) {
            const tagQN_3DQST own = DecomposedTransform(frame->local);
            picks_.push_back({frame, own, own});
            // The children of a pick frame are not visited, so a pick frame nested below another
            // one gets no record.
            continue;
        }
        const std::size_t first = pending.size();
        for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling)
            pending.push_back(child);
        // Only the children just pushed are reversed. Siblings A, B, C then lie as C, B, A and A
        // is popped first; pick indices depend on this order.
        std::reverse(pending.begin() + std::ptrdiff_t(first), pending.end());
    }
}

void TownElement::ApplyPartTransform(const tagQN_3DQST& part) {
    const tagQN_3DVECTOR position = part.rotation.Rotate(localTransform_.translation) + part.translation;
    // The rotation here leaves out the spin. Animate puts it back from spinAngle_, so a spinning
    // element needs an Animate after each placement.
    worldTransform_ = {localTransform_.rotation * part.rotation, part.scale, position};
    partTransform_ = part;
    collision_.worldMatrix = TownTransformMatrix(worldTransform_);
    if (drawElement_) {
        boundCentre_ = modelBounds_.centre + position;
        boundRadius_ = modelBounds_.radius;
    }
    // Pick transforms derive from the new world matrix and would lag behind the element if they
    // were not formed again here.
    for (TownPickRecord& pick : picks_)
        pick.worldTransform =
            DecomposedTransform(collision_.worldMatrix * TownTransformMatrix(pick.localTransform));
}

void TownElement::Unload() {
    if (!drawElement_) return;
    if (CQnfHierarchy* hierarchy = Hierarchy()) {
        hierarchy->DeleteDrawElement(drawElement_);
        if (collision_.collisionMap)
            hierarchy->DeleteCollisionMap(const_cast<tagQNF_COLLISIONMAP*>(collision_.collisionMap));
    }
    drawElement_ = nullptr;
    collision_ = CollisionEntry{};
    boundCentre_ = {};
    boundRadius_ = 0.0f;
    modelBounds_ = {};
    // The records point at frames of the deleted draw element, so they must go with it.
    picks_.clear();
}

int TownElement::IsVisible(const tagQN_VIEWPORT* viewport, float scale) const {
    if (!drawElement_) return 0;
    return drawElement_->IsVisible(ScaledCopy(worldTransform_, scale).Matrix(), viewport);
}

void TownElement::Animate(uint32_t flags, float factor, float scale) {
    if (!visible || !drawElement_) return;
    if (spinSpeed_ != 0.0f) {
        constexpr float kPi = std::numbers::pi_v<float>;
        // The angle is kept within -pi to pi by a single turn, enough while one frame's step stays
        // below a full turn: 3.1 + 0.1 = 3.2 becomes about -3.083.
        float angle = spinAngle_ + spinSpeed_ * QN::g_pGlobal->frameTime;
        if (angle > kPi)
            angle -= 2.0f * kPi;
        else if (angle < -kPi)
            angle += 2.0f * kPi;
        spinAngle_ = angle;
        const tagQN_QUATERNION spin = tagQN_QUATERNION::FromEuler({0.0f, 0.0f, angle});
        // Built from the local and part rotations, not from the previous world rotation, as
        // spinAngle_ already holds the whole turn.
        worldTransform_.rotation = (localTransform_.rotation * spin) * partTransform_.rotation;
    }
    drawElement_->UpdateDrawElement(ScaledCopy(worldTransform_, scale), flags, factor);
}

// Works on the drawable flags and world matrices of the frames, so it belongs after Animate in the
// same draw.
void TownElement::SubmitVisibleFrames() {
    if (!visible || !drawElement_) return;
    CQnfHierarchy* hierarchy = Hierarchy();
    const tagQN_VIEWPORT* viewport = QnGetViewport();
    int submitted = 0;
    for (tagQNF_FRAME* frame : drawElement_->frames) {
        if (!(frame->flags & kQnFrameDrawable)) continue;
        std::array<tagQN_3DVECTOR, 8> corners = BoxCorners(*frame, frame->world);
        // Corners 0 and 7 are opposite, so half their distance is the radius of a sphere around
        // the moved box.
        float radius = 0.5f * (corners[7] - corners[0]).Length();
        tagQN_3DVECTOR centre = frame->world.TransformPoint(frame->boxCentre);
        const tagQN_3DBOUNDVOLUME volume{frame->boxCentre, frame->boxMin, frame->boxMax};
        const bool inView = !viewport || viewport->CullBoundVolume(volume, &centre, &radius, corners.data());
        if (inView) {
            if (hierarchy) hierarchy->Queue(frame);
            ++submitted;
        } else {
            // Clearing the flag also tells GetPickFrame that this frame's matrix has to be set
            // from the pick record.
            frame->flags &= ~kQnFrameDrawable;
        }
    }
    // An element with no frame in view becomes invisible, and Animate skips it until visible is
    // set again.
    visible = submitted > 0 ? 1 : 0;
}

int TownElement::GetCollisionEntry(const tagQN_3DVECTOR& point, CollisionEntry*& entry) {
    if (!drawElement_ || !collision_.collisionMap) return 0;
    const tagQN_3DVECTOR d = boundCentre_ - point;
    collision_.distanceSq = d.Dot(d);
    entry = &collision_;
    return 1;
}

tagQNF_FRAME* TownElement::GetPickFrame(std::size_t index) {
    if (index >= picks_.size()) return nullptr;
    TownPickRecord& pick = picks_[index];
    // A drawable frame keeps the world matrix it already has; one that is not drawable gets it
    // from the record, so that picking works on frames that were not drawn.
    if (!(pick.frame->flags & kQnFrameDrawable)) pick.frame->world = TownTransformMatrix(pick.worldTransform);
    return pick.frame;
}
