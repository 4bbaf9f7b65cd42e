/*
 * Decides whether a camp item can be set up at a pose, answering 1 or 0. CanSetUpCamp runs its
 * tests in turn and stops at the first that fails: item kind, ground above the sea, slope, nearby
 * collision, and last the footprint's corners. MeasureFootprint supplies the corners and radius
 * from the item's model, and the pose helpers at the end bring points from model space to the
 * place of the camp.
 */
#include "client/npc/items/CampCheck.h"

#include <array>
#include <cmath>

#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/model/pool/ModelNameTable.h"
#include "client/world/GroundHeight.h"
#include "client/world/coords/CollisionQueries.h"
#include "client/world/terrain/TerrainManager.h"
#include "client/xm/XmElementAccess.h"
#include "qn/hierarchy/QnDrawElement.h"
#include "qn/hierarchy/QnFrame.h"

namespace {

constexpr std::int32_t kCampKind = 34;
constexpr float kMaximumSlope = 0.0872664601f;  // 5 degrees
constexpr float kDefaultRadius = 100.0f;
// Spelled so in the camp models.
constexpr char kAnchorFrame[] = "GOUND_CENTER";
// Relies on the order of kUnitCorners, whose first four entries have z = -1.
constexpr std::size_t kLowerCorners = 4;

using Corners = std::array<tagQN_3DVECTOR, 8>;
// The lower face first.
constexpr Corners kUnitCorners = {
    {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}}};

using Triangle = std::array<tagQN_2DVECTOR, 3>;
// The halves of the local square, tried in this order: above the diagonal x = y (edges included), below.
constexpr std::array<Triangle, 2> kHalves = {
    {{{{0, 0}, {0, 1000}, {1000, 1000}}}, {{{0, 0}, {1000, 0}, {1000, 1000}}}}};

const tagQN_3DVECTOR kUp{0.0f, 0.0f, 1.0f};

bool Inside(const Triangle& triangle, float x, float y) {
    return IsPointInConvexPolygon(triangle.data(), int(triangle.size()), {x, y});
}

// The footprint of the camp's model in its own space (anchored on its ground centre) and its radius; the
// unit box and the default radius when the model cannot be had.
struct Footprint {
    Corners corners = kUnitCorners;
    float radius = kDefaultRadius;
};

Footprint MeasureFootprint(const ModelListEntry& entry) {
    Footprint footprint;
    tagQNF_DRAWELEMENT* element = XmAcquireDrawElement(entry.GetModelPath(0)->c_str());
    if (!element) return footprint;
    tagQN_3DQST anchor;
    // The inverse of this frame's pose takes the frame's origin to zero, so the camp's translation
    // is where that point lands. Without the frame, or with a matrix that has no inverse, the
    // anchor keeps its default pose.
    if (const tagQNF_FRAME* centre = element->FindFrame(kAnchorFrame)) {
        tagQN_4DMATRIX inverse;
        if (Invert4x4Matrix(centre->pose.Matrix(), inverse))
            anchor = PoseFromEulerPose(EulerPoseFromMatrix(inverse));
    }
    if (const tagQNF_FRAME* body = FindFirstFrameWithElements(element->root)) {
        for (std::size_t i = 0; i < footprint.corners.size(); ++i) {
            const tagQN_3DVECTOR& unit = kUnitCorners[i];
            // The signs of the unit corner choose the box side: with boxMin.x = -3 and boxMax.x =
            // 5, a unit x of -1 gives -3 and 1 gives 5.
            const tagQN_3DVECTOR corner{unit.x < 0 ? body->boxMin.x : body->boxMax.x,
                                        unit.y < 0 ? body->boxMin.y : body->boxMax.y,
                                        unit.z < 0 ? body->boxMin.z : body->boxMax.z};
            footprint.corners[i] = TransformPointByPose(corner, anchor);
        }
        const tagQN_3DVECTOR half = (body->boxMax - body->boxMin) * 0.5f;
        // Half the box's diagonal: a box of 6 by 8 by 0 has the half size (3,4,0) and the radius
        // 5.
        footprint.radius = std::sqrt(half.Dot(half));
    }
    // Matches the acquire above; the early return has no element to release. Frames found in the
    // element are not used past this point.
    XmReleaseDrawElement(&element);
    return footprint;
}

float TerrainHeightAt(float x, float y) {
    float height = 0.0f;
    tagQN_3DVECTOR normal;
    // 0 while the terrain block there has not arrived.
    return GetGroundTerrainHeight(height, normal, x, y) ? height : 0.0f;
}

}  // namespace

std::int32_t CanSetUpCamp(std::uint32_t templateId, const tagQN_3DQST& pose) {
    if (kqItemTemplateUtil::Instance().ValidKind(templateId) != kCampKind) return 0;

    const float water = GetSeaLevel();
    const tagQN_3DVECTOR& at = pose.translation;
    float ground = at.z;
    tagQN_3DVECTOR normal;
    // Ground exactly at sea level is refused too. From here on, ground and not the pose's own z is
    // the height tested.
    if (!FindGroundHeight(ground, normal, at.x, at.y) || water >= ground) return 0;

    tagQN_QUATERNION slope;
    slope.Vector(normal, kUp);
    // w is the angle in radians between the ground's normal and straight up. A slope of 6 degrees
    // is about 0.105 and refused; one exactly at the limit passes.
    if (tagQN_4DVECTOR::AxisAngle(slope).w > kMaximumSlope) return 0;

    ModelListEntry entry;
    if (!ModelNameTable::Instance().Lookup(entry, templateId)) return 0;
    const Footprint footprint = MeasureFootprint(entry);

    if (IsSphereNearCollision({{at.x, at.y, ground}, footprint.radius})) return 0;

    const Triangle* half = nullptr;
    for (const Triangle& triangle : kHalves) {
        // (300,700) falls in the first half, (700,300) in the second, and (500,500) on the shared
        // diagonal in the first.
        if (Inside(triangle, at.x, at.y)) {
            half = &triangle;
            break;
        }
    }
    // The position is outside the square from 0 to 1000.
    if (!half) return 0;

    for (std::size_t i = 0; i < kLowerCorners; ++i) {
        const tagQN_3DVECTOR corner = TransformPointByPose(footprint.corners[i], pose);
        // The corners must lie in the same half as the centre: with the centre at (500,510), a
        // corner at (520,505) is across the diagonal and refuses the camp, though it is inside the
        // square.
        if (!Inside(*half, corner.x, corner.y) || water >= TerrainHeightAt(corner.x, corner.y)) return 0;
    }
    return 1;
}

tagQN_3DVECTOR TransformPointByPose(const tagQN_3DVECTOR& point, const tagQN_3DQST& pose) {
    // Scale, then rotation, then translation. With scale 2, no rotation and translation 10, x = 1
    // becomes 12; translating first would give 22.
    const tagQN_3DVECTOR scaled{point.x * pose.scale.x, point.y * pose.scale.y, point.z * pose.scale.z};
    return pose.rotation.Rotate(scaled) + pose.translation;
}

tagQN_3DRST EulerPoseFromMatrix(const tagQN_4DMATRIX& matrix) {
    tagQN_3DRST pose;
    // A matrix that cannot be decomposed gives the default pose, with no sign of the failure to
    // the caller.
    if (!QnDecomposeMatrix(matrix, pose)) return tagQN_3DRST{};
    return pose;
}

tagQN_3DQST PoseFromEulerPose(const tagQN_3DRST& pose) {
    // The engine's Euler quaternion is this product of half-angle rotations.
    return {tagQN_QUATERNION::FromEuler(pose.angles), pose.scale, pose.translation};
}

// Depth first, a frame before its children and a child's whole subtree before the next sibling.
// Siblings of the frame passed in are not searched, and null gives null.
tagQNF_FRAME* FindFirstFrameWithElements(tagQNF_FRAME* frame) {
    if (!frame) return nullptr;
    if (!frame->meshes.empty()) return frame;
    for (tagQNF_FRAME* child = frame->firstChild; child; child = child->nextSibling) {
        if (tagQNF_FRAME* found = FindFirstFrameWithElements(child)) return found;
    }
    return nullptr;
}
