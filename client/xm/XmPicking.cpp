/*
 * Finds which registered object lies under a screen point. The checker owns its targets in one
 * list and also files plain pointers to them in groups, one for each target type value, so both
 * must be kept in step. UpdateTargets has to run after objects or the viewpoint move: it refreshes
 * the distances and sorts each group, and CheckPicking and DrawHighlight rely on that order to
 * stop early. Distances are kept squared, and limits are squared before they are compared. Picking
 * and highlighting also need a viewport.
 */
#include "client/xm/XmPicking.h"

#include <algorithm>
#include <array>
#include <limits>

#include "client/xm/XmRootManager.h"
#include "qn/graphics/QnGraphicsPrimitive.h"
#include "qn/graphics/QnViewport.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"

namespace {

constexpr uint32_t kExplicitFrame = 0x10000;
// GetScreenConvex is not told the size of the buffer, so this must cover the most points it can
// write.
constexpr uint32_t kMaxOutline = 32;

// The sign tells on which side of a the vector b lies; 0 means they are in line.
float Cross(const tagQN_2DVECTOR& a, const tagQN_2DVECTOR& b) { return a.x * b.y - a.y * b.x; }
tagQN_2DVECTOR Minus(const tagQN_2DVECTOR& a, const tagQN_2DVECTOR& b) { return {a.x - b.x, a.y - b.y}; }

tagQN_3DBOUNDVOLUME LocalBox(const tagQNF_FRAME& frame) {
    return {frame.boxCentre, frame.boxMin, frame.boxMax};
}

// The outline of the box placed by the matrix, tested against the point.
bool InsideOutline(const tagQN_VIEWPORT& viewport, const tagQN_4DMATRIX& world,
                   const tagQN_3DBOUNDVOLUME& box, uint32_t mode, const tagQN_2DVECTOR& point) {
    std::array<tagQN_2DVECTOR, kMaxOutline> outline;
    uint32_t count = 0;
    viewport.GetScreenConvex(world, box, outline.data(), mode, &count);
    return XmPointInConvex(std::span(outline.data(), count), point);
}

}  // namespace

// Needs a convex outline, in either winding. For the square (0,0), (2,0), (2,2), (0,2) the point
// (1,1) gives 2 at every edge and is inside; (3,1) gives 2 at the first edge and -2 at the second,
// so it is outside. A point on an edge of the square counts as inside.
bool XmPointInConvex(std::span<const tagQN_2DVECTOR> outline, const tagQN_2DVECTOR& q) {
    const size_t n = outline.size();
    // Without this an empty outline would skip the loop and count as a hit.
    if (n == 0) return false;
    // The side of the first edge the point is not in line with is the inside.
    float side = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const tagQN_2DVECTOR& p = outline[i];
        const float c = Cross(Minus(outline[(i + 1) % n], p), Minus(q, p));
        if (side == 0.0f) side = c;
        if (c * side < 0.0f) return false;
    }
    return true;
}

bool CXmObjectData::Initialize(tagQNF_FRAME* frame, uint32_t targetType, uint32_t boundingFlags) {
    if (!frame) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmObjectData::Initialize", u"Root Object Is NULL");
        return false;
    }
    // Clear also drops the pick callback and the user data, so both are to be set after
    // Initialize. A null frame returns earlier and leaves the old state alone.
    Clear();
    root_ = frame;
    targetType_ = targetType;
    boundingFlags_ = boundingFlags;
    return true;
}

void CXmObjectData::Clear() {
    // Comes first, while the root, user data and elements are still in place for the callback.
    CallPickCallback(kEventCleared);
    root_ = nullptr;
    callback_ = nullptr;
    userData = nullptr;
    targetType_ = 0xFFFFFFFF;
    boundingFlags_ = 0;
    distance_ = 0.0f;
    elements_.clear();
}

// Type, flags, callback and distance stay as they were; the distance follows the new frame only at
// the next UpdateDistance. Elements are kept unless clearElements is exactly 1.
bool CXmObjectData::ReAssignRootObject(tagQNF_FRAME* frame, uint8_t clearElements) {
    if (!frame) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmObjectData::ReAssignRootObject",
                       u"Root Object Is Null");
        return false;
    }
    root_ = frame;
    if (clearElements == 1) elements_.clear();
    return true;
}

void CXmObjectData::AddElement(tagQNF_FRAME* meshFrame) {
    if (meshFrame) elements_.push_back(meshFrame);
}

tagQNF_FRAME* CXmObjectData::GetChildObject(uint32_t index) const {
    if (index < elements_.size()) return elements_[index];
    XmLog().Report(xm_error::kOutOfRange, u"CXmObjectData::GetChildObject",
                   u"Child Object Count = %d , Index = %d", {int32_t(elements_.size()), int32_t(index)});
    return nullptr;
}

void CXmObjectData::SetPickCallback(PickCallback callback) { callback_ = std::move(callback); }

// Measures to a sphere around the box, in world space, with half the box diagonal as radius. With
// an identity matrix, a box from (-1,-2,-2) to (1,2,2) has a diagonal of 6 and a radius of 3: a
// point 8 from the centre stores 5 * 5 = 25, and one 2 away is inside and stores 0.
void CXmObjectData::UpdateDistance(const tagQN_3DVECTOR& point) {
    if (!root_) return;
    const tagQN_4DMATRIX& world = root_->world;
    const float radius =
        (world.TransformPoint(root_->boxMax) - world.TransformPoint(root_->boxMin)).Length() * 0.5f;
    const float d = (world.TransformPoint(root_->boxCentre) - point).Length() - radius;
    distance_ = d > 0.0f ? d * d : 0.0f;
}

CXmObjectData* CXmPickingChecker::RegistFrameObject(tagQNF_FRAME* frame, uint32_t targetType,
                                                    uint32_t boundingFlags) {
    if (!frame) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmPickingChecker::RegistObject",
                       u"Root Frame Object Is NULL");
        return nullptr;
    }
    auto data = std::make_unique<CXmObjectData>();
    data->Initialize(frame, targetType, boundingFlags);
    // The object sits on the heap, so the pointer filed in the group survives growth of the list.
    // Its distance is 0 until the next UpdateTargets, which puts it within reach of any limit.
    CXmObjectData* added = targets_.emplace_back(std::move(data)).get();
    // Groups are matched by the whole value, not by bits: types 1 and 3 get separate groups.
    auto group = std::find_if(groups_.begin(), groups_.end(),
                              [targetType](const Group& g) { return g.targetType == targetType; });
    if (group == groups_.end()) group = groups_.insert(groups_.end(), Group{targetType, {}});
    group->members.push_back(added);
    return added;
}

CXmObjectData* CXmPickingChecker::RegistObject(tagQNF_DRAWELEMENT* element, uint32_t targetType,
                                               tagQNF_FRAME* frame) {
    if (!element) {
        XmLog().Report(xm_error::kInvalidArgument, u"CXmPickingChecker::RegistObject",
                       u"Root Frame Object Is NULL");
        return nullptr;
    }
    CXmObjectData* data = frame ? RegistFrameObject(frame, targetType, kExplicitFrame)
                                : RegistFrameObject(element->root, targetType, 0);
    // Null when no frame was given and the element has no root. The mesh frames added here make
    // Hit test them one by one instead of taking the root's box alone.
    if (data) {
        for (tagQNF_FRAME* mesh : element->meshFrames) data->AddElement(mesh);
    }
    return data;
}

// Frees the target only; a pointer to it in a group must be removed beforehand, as UnregistObject
// does.
void CXmPickingChecker::Delete(CXmObjectData* data) {
    const auto held =
        std::find_if(targets_.begin(), targets_.end(), [data](const auto& t) { return t.get() == data; });
    if (held != targets_.end()) targets_.erase(held);
}

void CXmPickingChecker::UnregistObject(CXmObjectData** data) {
    if (!data || !*data) return;
    const auto group = std::find_if(groups_.begin(), groups_.end(),
                                    [&](const Group& g) { return g.targetType == (*data)->TargetType(); });
    if (group != groups_.end()) {
        const auto member = std::find(group->members.begin(), group->members.end(), *data);
        if (member != group->members.end()) group->members.erase(member);
    }
    // Last, because the group lookup above reads the type from the object itself. The emptied
    // group stays for later registrations.
    Delete(*data);
    *data = nullptr;
}

// One shared bit is enough: mask 2 clears types 2 and 3 but not 4, and mask 0 clears nothing.
// Pointers that callers hold to cleared targets are no longer valid.
void CXmPickingChecker::ClearByMask(uint32_t mask) {
    for (Group& group : groups_) {
        if (group.targetType & mask) group.members.clear();
    }
    // Goes backwards so that an erase does not shift the entries still to be visited.
    for (size_t i = targets_.size(); i-- > 0;) {
        if (targets_[i]->TargetType() & mask) targets_.erase(targets_.begin() + ptrdiff_t(i));
    }
}

CXmObjectData* CXmPickingChecker::GetRegistObject(uint32_t index) const {
    if (index < targets_.size()) return targets_[index].get();
    XmLog().Report(xm_error::kOutOfRange, u"CXmPickingChecker::GetRegistObject",
                   u"Regist Count = %d , Index = %d", {int32_t(targets_.size()), int32_t(index)});
    return nullptr;
}

void CXmPickingChecker::UpdateTargets(const tagQN_3DVECTOR& point) {
    // All distances must be fresh before sorting, since they are the sort key.
    for (const auto& target : targets_) target->UpdateDistance(point);
    for (Group& group : groups_) {
        std::sort(
            group.members.begin(), group.members.end(),
            [](const CXmObjectData* a, const CXmObjectData* b) { return a->Distance() < b->Distance(); });
    }
}

// Uses the viewport unchecked; CheckPicking makes sure of it first. A target with elements is
// tested in two steps: the point must be in the volume computed from the root, then in the outline
// of at least one element.
bool CXmPickingChecker::Hit(const CXmObjectData& data, const tagQN_2DVECTOR& point) const {
    const tagQNF_FRAME* root = data.RootFrame();
    if (!root) return false;
    if (data.Elements().empty()) return InsideOutline(*viewport_, root->world, LocalBox(*root), 1, point);
    tagQN_3DVECTOR centre, minimum, maximum;
    root->RecalcBoundingVolumeFromBV(data.BoundingFlags() | 0x20001, &centre, nullptr, nullptr, &minimum,
                                     &maximum);
    if (!InsideOutline(*viewport_, tagQN_4DMATRIX(), {centre, minimum, maximum}, 1, point)) return false;
    return std::any_of(data.Elements().begin(), data.Elements().end(), [&](const tagQNF_FRAME* element) {
        return InsideOutline(*viewport_, element->world, LocalBox(*element), 3, point);
    });
}

bool CXmPickingChecker::CheckPicking(const tagQN_2DVECTOR& point, CXmObjectData** out, float limit,
                                     uint32_t mask) {
    constexpr const char16_t* kMethod = u"CXmPickingChecker::CheckPicking";
    if (mask == 0) {
        XmLog().Report(xm_error::kUnsupportedType, kMethod, u"Target Type = 0");
        return false;
    }
    if (!viewport_) {
        XmLog().Report(xm_error::kNotReady, kMethod, u"Viewport Is NULL");
        return false;
    }
    // Reached only after both checks, so on those failures the caller's pointer keeps its old
    // value; go by the result first.
    if (out) *out = nullptr;
    const float reach = limit * limit;
    std::vector<CXmObjectData*> candidates;
    for (const Group& group : groups_) {
        if (!(group.targetType & mask)) continue;
        for (CXmObjectData* data : group.members) {
            // The group is sorted nearest first, so everything after this one is too far as well.
            if (data->Distance() > reach) break;
            if (Hit(*data, point)) {
                candidates.push_back(data);
                // The first hit is the group's nearest, so each group offers at most one
                // candidate.
                break;
            }
        }
    }
    if (candidates.empty()) return false;
    std::sort(candidates.begin(), candidates.end(),
              [](const CXmObjectData* a, const CXmObjectData* b) { return a->Distance() < b->Distance(); });
    // The nearest candidate is the fallback when no depth is positive.
    CXmObjectData* chosen = candidates.front();
    float best = std::numeric_limits<float>::max();
    for (CXmObjectData* candidate : candidates) {
        const tagQN_4DMATRIX& world = candidate->RootFrame()->world;
        // The matrix's last column is the world position of the root's origin; its depth, not the
        // box's, decides between groups.
        const float depth = viewport_->Convert3DtoScreen({world.m[0][3], world.m[1][3], world.m[2][3]}).depth;
        // With distances 4 and 9 and depths 0.8 and 0.3 the second candidate wins; with equal
        // depths the nearer one stays, as only a smaller depth replaces it.
        if (depth < best && depth > 0.0f) {
            chosen = candidate;
            best = depth;
        }
    }
    if (out) *out = chosen;
    return true;
}

// Works from the distances and order of the last UpdateTargets. It outlines each root's box and
// does not look at the elements.
void CXmPickingChecker::DrawHighlight(uint32_t colour, float limit, uint32_t mask) {
    const float reach = limit * limit;
    for (const Group& group : groups_) {
        if (!viewport_ || !(group.targetType & mask)) continue;
        for (const CXmObjectData* data : group.members) {
            if (data->Distance() > reach) break;
            const tagQNF_FRAME* root = data->RootFrame();
            if (!root) continue;
            std::array<tagQN_2DVECTOR, kMaxOutline> outline;
            uint32_t count = 0;
            if (viewport_->GetScreenConvex(root->world, LocalBox(*root), outline.data(), 3, &count) != 0.0f)
                CQnGraphicsPrimitive::DrawPolygon(outline.data(), count, colour);
        }
    }
    // Called once after all outlines, and also when none was drawn.
    CQnGraphicsPrimitive::RenderLine2D();
}

// Keeps the empty groups and the viewport, so targets can be registered and picked again at once.
void CXmPickingChecker::ClearAll() {
    targets_.clear();
    for (Group& group : groups_) group.members.clear();
}

void CXmPickingChecker::Release() {
    ClearAll();
    groups_.clear();
    // From here CheckPicking fails as not ready until a viewport is set again.
    viewport_ = nullptr;
}
