#include "qn/hierarchy/QnFrame.h"

#include <cmath>

#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

float ScaleOf(const tagQN_4DMATRIX& m) {
    return std::sqrt(m.m[0][0] * m.m[0][0] + m.m[1][0] * m.m[1][0] + m.m[2][0] * m.m[2][0]);
}

}  // namespace

void tagQNF_FRAME::SetLocal(const tagQN_4DMATRIX& transform) {
    local = transform;
    tagQN_3DRST parts;
    posable_ = QnDecomposeMatrix(transform, parts) != 0;
    restPose = tagQN_3DQST{};
    if (posable_) {
        restPose.rotation = tagQN_QUATERNION::FromEuler(parts.angles);
        restPose.scale = parts.scale;
        restPose.translation = parts.translation;
    }
    pose = restPose;
}

void tagQNF_FRAME::Place(const tagQN_4DMATRIX& parentWorld) {
    world = parentWorld * PoseMatrix();
    bounds.centre = world.TransformPoint(boxCentre);
    const tagQN_3DVECTOR half = (boxMax - boxMin) * 0.5f;
    bounds.radius = std::sqrt(half.Dot(half)) * ScaleOf(world);
    for (tagQNF_FRAME* child = firstChild; child; child = child->nextSibling) child->Place(world);
}

void tagQNF_FRAME::UpdateFrame(const tagQN_3DQST& placement, uint32_t updateFlags, const void* semantics) {
    UpdateFrame(placement.Matrix(), updateFlags, semantics);
}

void tagQNF_FRAME::UpdateFrame(const tagQN_4DMATRIX& placement, uint32_t updateFlags, const void*) {
    Place(placement);
    if (element && element->hierarchy) {
        element->hierarchy->Record({.kind = QnHierarchyRecord::Kind::UpdateFrame,
                                    .object = this,
                                    .flags = updateFlags,
                                    .transform = placement});
    }
}

void tagQNF_FRAME::RenderFrame(uint32_t, uint32_t renderFlags) {
    CQnfHierarchy* hierarchy = element ? element->hierarchy : nullptr;
    if (!hierarchy) return;
    hierarchy->Record({.kind = QnHierarchyRecord::Kind::RenderFrame, .object = this, .flags = renderFlags});
    // The frame and its subtree, depth first.
    std::vector<tagQNF_FRAME*> pending{this};
    while (!pending.empty()) {
        tagQNF_FRAME* frame = pending.back();
        pending.pop_back();
        if (frame->Drawable()) hierarchy->Queue(frame);
        for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling)
            pending.push_back(child);
    }
}

tagQNF_FRAME* tagQNF_FRAME::FindFrame(const std::string& frameName) {
    if (name == frameName) return this;
    for (tagQNF_FRAME* child = firstChild; child; child = child->nextSibling) {
        if (tagQNF_FRAME* found = child->FindFrame(frameName)) return found;
    }
    return nullptr;
}

void tagQNF_FRAME::SetAnimation(const tagQNF_ANIMELEMENT* anim, float time, float weight, int32_t) {
    animation = anim;
    SetAnimationTime(time, weight);
}

void tagQNF_FRAME::SetAnimationTime(float time, float weight) {
    const tagQNF_ANIMELEMENT::Track* track = animation ? animation->GetFrameAnimation(name) : nullptr;
    if (!track) return;
    const tagQN_3DQST sample =
        tagQNF_ANIMELEMENT::Sample(*track, time / float(animationDivisor ? animationDivisor : 1));
    if (weight >= 1.0f) {
        pose = sample;
    } else {
        const tagQN_3DQST from = pose;
        pose.Lerp(from, sample, weight);
    }
    posable_ = true;
}

void tagQNF_FRAME::ResetFrame() {
    pose = restPose;
    for (tagQNF_FRAME* child = firstChild; child; child = child->nextSibling) child->ResetFrame();
}

float tagQNF_FRAME::GetRadius(const tagQN_4DMATRIX& transform, tagQN_3DVECTOR& centre, int32_t) const {
    const tagQN_4DMATRIX placed = transform * PoseMatrix();
    centre = placed.TransformPoint(boxCentre);
    const tagQN_3DVECTOR half = (boxMax - boxMin) * 0.5f;
    return std::sqrt(half.Dot(half)) * ScaleOf(placed);
}
