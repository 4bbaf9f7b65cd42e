/*
 * Poses, places, links and draws the frames of a model's tree. A frame's pose comes from its
 * loaded transform or from an animation track; placing multiplies it onto the parent's world
 * matrix and carries the result down the subtree. Skinning, bounds and drawing then read those
 * world matrices. Changing a pose or a parent does not recompute them, so UpdateFrame has to
 * follow before they agree again. Drawing goes through the hierarchy of the frame's element,
 * queued or at once.
 */
#include "qn/hierarchy/QnFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "qn/QnGlobal.h"
#include "qn/formats/StateCombiner.h"

#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnHierarchy.h"

namespace {

// The length of the first column, which is where the matrix sends the x axis: a matrix that
// doubles x gives 2. A sphere scaled by it fits when the scale is the same on the three axes.
float ScaleOf(const tagQN_4DMATRIX& m) {
    return std::sqrt(m.m[0][0] * m.m[0][0] + m.m[1][0] * m.m[1][0] + m.m[2][0] * m.m[2][0]);
}

}  // namespace

bool tagQNF_MESH::Skin() const {
    // Bind vertices and influences are indexed by vertex below, so differing counts end here,
    // before the buffer is locked.
    if (!vertices || bindVertices.size() != vertexCount || influences.size() != vertexCount) return false;
    std::vector<tagQN_4DMATRIX> placed;
    // Worked out once per call and kept in bone order, because the influences index this list. The
    // offset applies first, then the frame's world matrix, so skinned vertices come out in the
    // world.
    for (const Bone& bone : bones)
        placed.push_back(bone.frame ? bone.frame->world * bone.offset : bone.offset);
    auto* out = static_cast<QnModelVertex*>(vertices->Lock(D3DLOCK_DISCARD));
    if (!out) return false;
    for (uint32_t v = 0; v < vertexCount; ++v) {
        const QnModelVertex& bind = bindVertices[v];
        const tagQN_3DVECTOR p{bind.position[0], bind.position[1], bind.position[2]};
        const tagQN_3DVECTOR n{bind.normal[0], bind.normal[1], bind.normal[2]};
        tagQN_3DVECTOR position, normal;
        float total = 0.0f;
        for (int i = 0; i < 4; ++i) {
            const float w = influences[v].weights[size_t(i)];
            if (w == 0.0f) continue;
            const tagQN_4DMATRIX& m = placed[influences[v].bones[size_t(i)]];
            position += m.TransformPoint(p) * w;
            // Subtracting the transformed origin removes the translation, which must not bend a
            // direction: under a move of (5, 0, 0) the normal (0, 1, 0) gives (5, 1, 0) - (5, 0,
            // 0) = (0, 1, 0).
            normal += (m.TransformPoint(n) - m.TransformPoint({})) * w;
            total += w;
        }
        // Weights that sum to nothing leave the vertex where it was bound.
        if (total == 0.0f) position = p, normal = n;
        const float length = std::sqrt(normal.Dot(normal));
        // Blending and scaled bones change the length, so it is brought back to 1; a zero normal
        // is left alone to avoid dividing by zero.
        if (length > 0.0f) normal *= 1.0f / length;
        // Brings the colour and texture coordinates along: a discarding lock does not keep the old
        // contents, so the whole vertex has to be written.
        out[v] = bind;
        out[v].position = {position.x, position.y, position.z};
        out[v].normal = {normal.x, normal.y, normal.z};
    }
    vertices->Unlock();
    return true;
}

void tagQNF_FRAME::SetLocal(const tagQN_4DMATRIX& transform) {
    local = transform;
    tagQN_3DRST parts;
    // When the transform does not split, PoseMatrix answers the local matrix instead of the pose.
    // Either way the current pose is overwritten below, and world keeps its old value until the
    // next Place.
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
    // Must be computed before the children are visited, since they multiply onto it.
    world = parentWorld * PoseMatrix();
    bounds.centre = world.TransformPoint(boxCentre);
    const tagQN_3DVECTOR half = (boxMax - boxMin) * 0.5f;
    // Half the box diagonal, scaled: a box from (-1, -1, -1) to (1, 1, 1) under scale 2 gives 1.73
    // * 2 = 3.46.
    bounds.radius = std::sqrt(half.Dot(half)) * ScaleOf(world);
    for (tagQNF_FRAME* child = firstChild; child; child = child->nextSibling) child->Place(world);
}

void tagQNF_FRAME::UpdateFrame(const tagQN_3DQST& placement, uint32_t updateFlags, const void* semantics) {
    UpdateFrame(placement.Matrix(), updateFlags, semantics);
}

void tagQNF_FRAME::UpdateFrame(const tagQN_4DMATRIX& placement, uint32_t updateFlags, const void*) {
    // The placement stands where the parent's world matrix would, even for a frame that has a
    // parent.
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
    std::vector<tagQNF_FRAME*> drawable;
    std::vector<tagQNF_FRAME*> pending{this};
    while (!pending.empty()) {
        tagQNF_FRAME* frame = pending.back();
        pending.pop_back();
        // A frame that is not drawable is passed over, but its children are still visited.
        if (frame->Drawable()) drawable.push_back(frame);
        // The last pushed is taken first, so siblings come out in reverse: with children A and B
        // the order is this frame, B, A.
        for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling)
            pending.push_back(child);
    }
    // Draws this list alone; frames queued earlier keep waiting for the flush.
    if (renderFlags & kQnRenderNow) {
        hierarchy->DrawFrames(drawable);
        return;
    }
    for (tagQNF_FRAME* frame : drawable) hierarchy->Queue(frame);
}

// The frame itself is tried first, then its children in order, each with its subtree; with
// duplicate names the first one met wins.
tagQNF_FRAME* tagQNF_FRAME::FindFrame(const std::string& frameName) {
    if (name == frameName) return this;
    for (tagQNF_FRAME* child = firstChild; child; child = child->nextSibling) {
        if (tagQNF_FRAME* found = child->FindFrame(frameName)) return found;
    }
    return nullptr;
}

// The animation is kept even when it has no track for this frame; the pose then stays as it was.
void tagQNF_FRAME::SetAnimation(const tagQNF_ANIMELEMENT* anim, float time, float weight, int32_t) {
    animation = anim;
    SetAnimationTime(time, weight);
}

void tagQNF_FRAME::SetAnimationTime(float time, float weight) {
    const tagQNF_ANIMELEMENT::Track* track = animation ? animation->GetFrameAnimation(name) : nullptr;
    if (!track) return;
    // The divisor slows the track: time 30 with divisor 2 samples it at 15. A divisor of 0 counts
    // as 1.
    const tagQN_3DQST sample =
        tagQNF_ANIMELEMENT::Sample(*track, time / float(animationDivisor ? animationDivisor : 1));
    if (weight >= 1.0f) {
        pose = sample;
    } else {
        // The pose is both the start and the target of the blend, so the start is copied first.
        // Repeated calls with a weight below 1 blend from the result of the call before.
        const tagQN_3DQST from = pose;
        pose.Lerp(from, sample, weight);
    }
    // From here PoseMatrix follows the pose, even if the loaded transform could not be split.
    posable_ = true;
}

void tagQNF_FRAME::ResetFrame() {
    pose = restPose;
    for (tagQNF_FRAME* child = firstChild; child; child = child->nextSibling) child->ResetFrame();
}

void tagQNF_FRAME::Detach() {
    if (parent) {
        // Walks the links rather than the frames, so removing the first child needs no case of its
        // own.
        tagQNF_FRAME** slot = &parent->firstChild;
        while (*slot && *slot != this) slot = &(*slot)->nextSibling;
        if (*slot) *slot = nextSibling;
    }
    parent = nullptr;
    nextSibling = nullptr;
}

void tagQNF_FRAME::SetLastChild(tagQNF_FRAME* frame) {
    if (!frame || frame == this) return;
    for (const tagQNF_FRAME* up = this; up; up = up->parent) {
        if (up == frame) return;  // a frame cannot go under its own subtree
    }
    // Clears the old sibling link as well; otherwise the former siblings would follow the frame
    // into this list. A frame that is already a child here moves to the end.
    frame->Detach();
    frame->parent = this;
    tagQNF_FRAME** last = &firstChild;
    while (*last) last = &(*last)->nextSibling;
    *last = frame;
}

void tagQNF_FRAME::AssignTexture(tagQN_TEXTURE* texture, const char* pattern, uint32_t stage) {
    if (!pattern || stage >= kQnMaxStages) return;
    for (tagQNF_MESH& mesh : meshes) {
        for (tagQNF_MESHATTRIBUTE& attribute : mesh.attributes) {
            if (!QnWildcardMatch(pattern, attribute.materialName)) continue;
            // A texture the element made itself goes when replaced.
            CQnGraphics* graphics = QN::g_pGlobal ? QN::g_pGlobal->pGraphics : nullptr;
            // The comparison keeps the element's own texture alive when that same texture is being
            // assigned.
            if (graphics && (attribute.ownedTextures & (1u << stage)) &&
                attribute.textures[stage] != texture) {
                graphics->DeleteTexture(attribute.textures[stage]);
            }
            attribute.textures[stage] = texture;
            // With the bit cleared, ReleaseMesh leaves the caller's texture alone.
            attribute.ownedTextures &= ~(1u << stage);
        }
    }
    for (tagQNF_FRAME* child = firstChild; child; child = child->nextSibling)
        child->AssignTexture(texture, pattern, stage);
}

void tagQNF_FRAME::PrefetchTexture() {
    for (tagQNF_MESH& mesh : meshes) {
        for (tagQNF_MESHATTRIBUTE& attribute : mesh.attributes) {
            for (tagQN_TEXTURE* texture : attribute.textures) QnCreateTextureFromFile(texture);
        }
    }
    for (tagQNF_FRAME* child = firstChild; child; child = child->nextSibling) child->PrefetchTexture();
}

int tagQNF_FRAME::RecalcBoundingVolumeFromBV(uint32_t, tagQN_3DVECTOR* centre, float* radius,
                                             tagQN_3DVECTOR* corners, tagQN_3DVECTOR* minimum,
                                             tagQN_3DVECTOR* maximum) const {
    // The limits start inside out, so the first corner taken replaces both.
    constexpr float kBig = std::numeric_limits<float>::max();
    tagQN_3DVECTOR low{kBig, kBig, kBig}, high{-kBig, -kBig, -kBig};
    bool any = false;
    // Called for every drawn object each frame: the subtree is walked without allocating.
    const auto take = [&](const auto& self, const tagQNF_FRAME* frame) -> void {
        for (const tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling)
            self(self, child);
        // A box with equal corners counts as none; otherwise a frame without geometry would
        // stretch the result to its own position.
        if (frame->boxMin == frame->boxMax) return;
        // Bits 0, 1 and 2 of i choose the maximum of x, y and z: i = 5 is (max, min, max). Under a
        // rotation any corner may be the outermost, so the eight are transformed.
        for (int i = 0; i < 8; ++i) {
            const tagQN_3DVECTOR corner{(i & 1) ? frame->boxMax.x : frame->boxMin.x,
                                        (i & 2) ? frame->boxMax.y : frame->boxMin.y,
                                        (i & 4) ? frame->boxMax.z : frame->boxMin.z};
            const tagQN_3DVECTOR p = frame->world.TransformPoint(corner);
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
            any = true;
        }
    };
    take(take, this);
    // The outputs are left untouched in this case.
    if (!any) return 0;
    const tagQN_3DVECTOR middle = (low + high) * 0.5f, half = (high - low) * 0.5f;
    if (centre) *centre = middle;
    // For a box from (0, 0, 0) to (2, 4, 4), half is (1, 2, 2) and the radius 3.
    if (radius) *radius = std::sqrt(half.Dot(half));
    if (minimum) *minimum = low;
    if (maximum) *maximum = high;
    for (int i = 0; corners && i < 8; ++i) {
        corners[i] = {(i & 1) ? high.x : low.x, (i & 2) ? high.y : low.y, (i & 4) ? high.z : low.z};
    }
    return 1;
}

// Uses the frame's own box and pose under the given transform, as Place would, but changes nothing
// in the frame and leaves its children out.
float tagQNF_FRAME::GetRadius(const tagQN_4DMATRIX& transform, tagQN_3DVECTOR& centre, int32_t) const {
    const tagQN_4DMATRIX placed = transform * PoseMatrix();
    centre = placed.TransformPoint(boxCentre);
    const tagQN_3DVECTOR half = (boxMax - boxMin) * 0.5f;
    return std::sqrt(half.Dot(half)) * ScaleOf(placed);
}
