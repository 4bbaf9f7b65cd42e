/*
 * Operates on a tree of frames as one drawable element: placing, bounding, culling, animating and
 * queueing it. Placement starts at the root, while most other work walks the flat frame list or
 * the list of frames with meshes. Updates and renders are also recorded with the hierarchy when
 * there is one, and rendering without one does nothing.
 */
#include "qn/hierarchy/QnDrawElement.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/text/Utf8.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnResourceFile.h"
#include "qn/formats/StateCombiner.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/hierarchy/QnHierarchy.h"

void tagQNF_DRAWELEMENT::GatherBounds() {
    if (!root) return;
    // The element's sphere holds every frame's.
    bounds = root->bounds;
    // The centre stays at the root's and only the radius grows. A frame of radius 2 whose centre
    // lies 8 away needs a radius of 10.
    for (const tagQNF_FRAME* frame : frames) {
        const tagQN_3DVECTOR apart = frame->bounds.centre - bounds.centre;
        bounds.radius = std::max(bounds.radius, std::sqrt(apart.Dot(apart)) + frame->bounds.radius);
    }
}

void tagQNF_DRAWELEMENT::UpdateDrawElement(const tagQN_3DQST& transform, uint32_t flags, float factor) {
    UpdateDrawElement(transform.Matrix(), flags, factor);
}

void tagQNF_DRAWELEMENT::UpdateDrawElement(const tagQN_4DMATRIX& transform, uint32_t flags, float factor) {
    if (!root) return;
    // Placement comes first because the bounds are gathered from the frames' own spheres.
    root->Place(transform);
    GatherBounds();
    if (hierarchy) {
        hierarchy->Record({.kind = QnHierarchyRecord::Kind::UpdateDrawElement,
                           .name = name,
                           .object = this,
                           .flags = flags,
                           .factor = factor,
                           .transform = transform});
    }
}

void tagQNF_DRAWELEMENT::RenderDrawElement() {
    if (!hierarchy) return;
    // The render record goes in before the frames it covers are queued.
    hierarchy->Record({.kind = QnHierarchyRecord::Kind::RenderDrawElement, .name = name, .object = this});
    for (tagQNF_FRAME* frame : frames) {
        if (frame->Drawable()) hierarchy->Queue(frame);
    }
}

int tagQNF_DRAWELEMENT::IsVisible(const tagQN_4DMATRIX& transform, const tagQN_VIEWPORT* viewport) const {
    if (!viewport) viewport = QnGetViewport();
    // With nothing to test against, or no root, the element counts as visible.
    if (!viewport || !root) return 1;
    tagQN_3DVECTOR centre;
    const float radius = root->GetRadius(transform, centre, 1);
    float reach = radius;
    for (const tagQNF_FRAME* frame : frames) reach = std::max(reach, frame->bounds.radius);
    const tagQN_3DBOUNDVOLUME volume{centre, centre - tagQN_3DVECTOR{reach, reach, reach},
                                     centre + tagQN_3DVECTOR{reach, reach, reach}};
    return viewport->CullBoundVolume(volume) ? 1 : 0;
}

tagQNF_FRAME* tagQNF_DRAWELEMENT::FindFrame(const std::string& frameName) const {
    for (tagQNF_FRAME* frame : frames) {
        if (frame->name == frameName) return frame;
    }
    return nullptr;
}

tagQNF_FRAME* tagQNF_DRAWELEMENT::GetFrameObject(int32_t high, int32_t low) const {
    // An id half of -1 stands for 0xFFFF; other values are cut to 16 bits before comparing.
    const auto half = [](int32_t value) { return uint16_t(value == -1 ? 0xFFFF : value); };
    for (tagQNF_FRAME* frame : frames) {
        if (frame->IdHigh() == half(high) && frame->IdLow() == half(low)) return frame;
    }
    // The pair (1, -1) falls back to the root, but only once no frame carries that id.
    return high == 1 && low == -1 ? root : nullptr;
}

// Returns whether the animation is still running; a null one leaves the frames as they were. With
// length 60 and time 75, bit 0 of mode wraps the time to 15 and gives true; without it the frames
// get 75 and the result is false.
bool tagQNF_DRAWELEMENT::Animate(const tagQNF_ANIMELEMENT* animation, float time, uint8_t mode) {
    if (!animation) return false;
    // Requiring a positive length also keeps fmod from dividing by zero, which would give NaN.
    const bool loops = (mode & 1) && animation->length > 0.0f;
    const float at = loops ? std::fmod(time, animation->length) : time;
    for (tagQNF_FRAME* frame : frames) {
        frame->animation = animation;
        frame->SetAnimationTime(at);
    }
    return loops || time < animation->length;
}

void tagQNF_DRAWELEMENT::Snap(const tagQNF_ANIMELEMENT* animation, float time, uint8_t mode) {
    Animate(animation, time, mode);
}

// Returns 0 with no attribute changed if the graphics object, the file or its rules are
// unavailable. Otherwise returns 1, even when no material matched.
int tagQNF_DRAWELEMENT::ApplyStateCombiner(const char16_t* file) {
    CQnGraphics* graphics = QN::g_pGlobal ? QN::g_pGlobal->pGraphics : nullptr;
    const auto bytes = graphics ? QnReadResourceFile(QnPathSlot::StateBlock, file) : std::nullopt;
    const auto rules = bytes ? ParseStateCombiner(std::string_view(
                                   reinterpret_cast<const char*>(bytes->data()), bytes->size()))
                             : std::nullopt;
    if (!rules) return 0;
    std::map<std::string, tagQN_STATEBLOCK*> made;
    for (tagQNF_FRAME* frame : meshFrames) {
        for (tagQNF_MESH& mesh : frame->meshes) {
            for (tagQNF_MESHATTRIBUTE& attribute : mesh.attributes) {
                // The first matching rule wins, so the order of the rules matters where patterns
                // overlap.
                const auto rule = std::find_if(rules->begin(), rules->end(), [&](const auto& r) {
                    return QnWildcardMatch(r.first, attribute.materialName);
                });
                if (rule == rules->end()) continue;
                // Attributes whose rules name the same block share one object. A failed creation
                // stays in the map as null, so it is not retried during this call and those
                // attributes keep their present block.
                auto [it, fresh] = made.emplace(rule->second, nullptr);
                if (fresh) {
                    it->second = graphics->CreateStateBlock(platform::Utf8ToUtf16(rule->second).c_str(), 1);
                    if (it->second) ownedBlocks.push_back(it->second);
                }
                if (it->second) attribute.stateBlock = it->second;
            }
        }
    }
    return 1;
}

// Only reports whether some mesh is skinned; nothing is converted.
int tagQNF_DRAWELEMENT::ConvertSkinInfo() const {
    for (const tagQNF_FRAME* frame : meshFrames) {
        for (const tagQNF_MESH& mesh : frame->meshes) {
            if (mesh.Skinned()) return 1;
        }
    }
    return 0;
}

void tagQNF_DRAWELEMENT::DisconnectFrameLink(tagQNF_FRAME* frame, int32_t subtree) {
    if (!frame) return;
    frame->linked = nullptr;
    // Zero clears just this frame's link; otherwise the recursion covers all its descendants, but
    // not its own siblings.
    if (!subtree) return;
    for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling)
        DisconnectFrameLink(child, 1);
}

void tagQNF_DRAWELEMENT::PrefetchTexture() {
    for (tagQNF_FRAME* frame : meshFrames) {
        for (tagQNF_MESH& mesh : frame->meshes) {
            for (tagQNF_MESHATTRIBUTE& attribute : mesh.attributes) {
                for (tagQN_TEXTURE* texture : attribute.textures) QnCreateTextureFromFile(texture);
            }
        }
    }
}
