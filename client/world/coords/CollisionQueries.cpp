/*
 * Answers how high the ground is at a point and how far a sphere can move, from collision maps
 * first and, for heights, from the terrain after them. A query gathers candidate entries from
 * towns and item objects into a local list, then searches it for the highest surface or sweeps a
 * sphere against it. The enclosure test is built on the sweep, and the push-out search on the
 * enclosure test. The height queries start from the height the caller passes in, so it must be set
 * beforehand.
 */
#include "client/world/coords/CollisionQueries.h"

#include <algorithm>
#include <limits>

#include "client/core/GameState.h"
#include "client/core/ItemObjectsPort.h"
#include "client/world/GroundHeight.h"
#include "client/world/towns/TownCollision.h"
#include "qn/collision/QnCollisionMap.h"

namespace {

// The column that gathers candidates runs from here down to 0, whatever height the caller asks
// about. That height only counts later, in the surface search.
constexpr float kSegmentTop = 20000.0f;
// The step is also the search offset in FindGroundHeight, so its queries reach from 1 to 300 above
// the given height.
constexpr int kGroundClimbTries = 300;
constexpr float kGroundClimbStep = 1.0f;
constexpr int kClearanceClimbTries = 30;
constexpr float kClearanceClimbStep = 10.0f;
constexpr int kPushOutRings = 64;
// The negated maximum is used because numeric_limits<float>::min() is the smallest positive normal
// value, and surfaces at or below 0 would never beat it.
constexpr float kLowest = -std::numeric_limits<float>::max();
constexpr float kHighest = std::numeric_limits<float>::max();
const tagQN_3DVECTOR kUp{0.0f, 0.0f, 1.0f};

bool InSpace() {
    // Without a game state the answer is false, so the height queries carry on as on the ground.
    const GameState* state = GetGameState();
    return state && state->IsSpaceArea();
}

tagQN_3DLINE VerticalSegment(float x, float y, float radius) {
    return {{x, y, kSegmentTop}, {x, y, 0.0f}, radius};
}

float Cross(const tagQN_2DVECTOR& a, const tagQN_2DVECTOR& b) { return a.x * b.y - a.y * b.x; }
tagQN_2DVECTOR Minus(const tagQN_2DVECTOR& a, const tagQN_2DVECTOR& b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

// The list is not cleared first. A result of 1 does not say that anything was found, which is why
// the callers here test the list itself.
int CollectLineCollisionCandidates(CollisionCandidates& list, const tagQN_3DLINE& segment,
                                   std::uint32_t flags) {
    if (flags == 0) return 0;
    if (flags & kCollisionFromTowns) CollectTownLineCandidates(segment, list);
    if (flags & kCollisionFromItems) ItemObjectsPort::Get().CollectItemLineCandidates(segment, list);
    return 1;
}

int CollectSphereCollisionCandidates(const tagQN_3DSPHERE& sphere, CollisionCandidates& list,
                                     std::uint32_t flags) {
    if (flags == 0) return 0;
    if (flags & kCollisionFromTowns) CollectTownSphereCandidates(sphere, list);
    if (flags & kCollisionFromItems) ItemObjectsPort::Get().CollectItemSphereCandidates(sphere, list);
    return 1;
}

// Answers from the gathering alone: true means that some owner handed in an entry for this sphere,
// not that a surface was hit.
bool IsSphereNearCollision(const tagQN_3DSPHERE& sphere) {
    CollisionCandidates list;
    CollectSphereCollisionCandidates(sphere, list, kCollisionFromAll);
    return !list.empty();
}

// A last index at or past the end is not clamped but leaves the list as it is. With 5 entries,
// (-1, -1) sorts all five, (1, 3) sorts the middle three and (0, 5) sorts nothing.
void SortCollisionCandidates(CollisionCandidates& list, int first, int last) {
    const int count = static_cast<int>(list.size());
    if (count == 0 || last >= count) return;
    if (first < 0) first = 0;
    if (last < 0) last = count - 1;
    if (first >= last) return;
    // The end is exclusive, hence the + 1. std::sort is not stable, so entries at equal distances
    // may come out in either order.
    std::sort(list.begin() + first, list.begin() + last + 1,
              [](const CollisionEntry* a, const CollisionEntry* b) { return a->distanceSq < b->distanceSq; });
}

int FindHighestCollisionSurface(float& height, tagQN_3DVECTOR& normal, const CollisionCandidates& list,
                                float x, float y, float offset) {
    // Built before the loop writes height, so every entry is asked from the same start and not
    // from the best surface found so far.
    const tagQN_3DVECTOR query{x, y, height + offset};
    // An empty list resets the normal to up, while a list without a hit leaves both height and
    // normal as they were.
    if (list.empty()) {
        normal = kUp;
        return 0;
    }
    float best = kLowest;
    int found = 0;
    for (const CollisionEntry* entry : list) {
        tagQN_3DVECTOR hit;
        tagQN_3DPLANE plane;
        if (!entry->collisionMap->HeightUpward(query, hit, entry->worldMatrix, plane, 0)) continue;
        found = 1;
        if (hit.z > best) {
            best = hit.z;
            height = hit.z;
            normal = plane.normal;
        }
    }
    return found;
}

// Each resolved contact replaces the end of the moving path, and the next entry is tested against
// that new path. The order of the list therefore affects the result, and the sweep below sorts
// nearest first before it comes here.
std::uint32_t CollideSegmentWithCandidates(const CollisionCandidates& list, const tagQN_3DLINE& path,
                                           float radius, tagQN_3DVECTOR& position,
                                           const tagQN_3DVECTOR& /*velocity*/, int mode, std::uint32_t passes,
                                           std::uint8_t restart) {
    tagQN_3DLINE moving = path;
    std::uint32_t result = 0;
    bool contact = true;
    // A pass without contact ends the loop, since another would test the same path against the
    // same entries.
    for (std::uint32_t pass = 0; pass < passes && contact; ++pass) {
        contact = false;
        for (const CollisionEntry* entry : list) {
            // The map writes its contact into this copy, so moving.end still holds the intended
            // target when one part of it is restored below.
            tagQN_3DVECTOR end = moving.end;
            tagQN_3DPLANE plane;
            const std::uint32_t bits =
                entry->collisionMap->CollideGridMap(moving.start, moving.end, moving.radius, radius,
                                                    moving.radius, end, entry->worldMatrix, plane, mode);
            if (!(bits & kQnCollideContact)) continue;
            if (bits & kQnCollideAtStart) {
                // With restart 0 a sphere that already touches something at its start can still
                // move. With restart 1 the path collapses to the point the map returned.
                if (!restart) continue;
                moving.start = end;
                moving.end = end;
            }
            // A horizontal contact takes x and y from the map and keeps the intended height; a
            // vertical one takes the height and keeps the intended x and y.
            if (bits & kQnCollideHorizontal) {
                end.z = moving.end.z;
                result |= kCollisionHorizontalOnly;
            } else if (bits & kQnCollideVertical) {
                end.x = moving.end.x;
                end.y = moving.end.y;
            }
            moving.end = end;
            result |= kCollisionResolved;
            contact = true;
        }
    }
    // Written only after a resolved contact, so a caller that wants the free end of the path must
    // put it into position beforehand.
    if (result & kCollisionResolved) position = moving.end;
    return result;
}

std::uint32_t SweepSphereAgainstCollision(const tagQN_3DLINE& path, float radius, tagQN_3DVECTOR& position,
                                          const tagQN_3DVECTOR& velocity, int mode) {
    CollisionCandidates list;
    CollectLineCollisionCandidates(list, path, kCollisionFromAll);
    if (list.empty()) return 0;
    SortCollisionCandidates(list, -1, -1);
    // The second pass tests an end moved by a farther entry against the nearer ones again.
    return CollideSegmentWithCandidates(list, path, radius, position, velocity, mode, 2, 0);
}

// Stops at the first open direction. With probe 10 and margin 2, sweeps that all end 1.5 out give
// 1, while a single one that gets 3 out gives 0.
int IsPositionEnclosed(const tagQN_3DVECTOR& point, float radius, float probe, float margin) {
    const tagQN_3DVECTOR directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const tagQN_3DVECTOR& direction : directions) {
        const tagQN_3DVECTOR offset = direction * probe;
        const tagQN_3DVECTOR target = point + offset;
        // Preset to the target because the sweep leaves it alone when nothing is hit, so an open
        // direction counts with the full probe. The probe must therefore exceed the margin, or
        // open space would count as enclosed.
        tagQN_3DVECTOR reached = target;
        SweepSphereAgainstCollision({point, target, radius}, radius, reached, offset, 1);
        // How far the sphere got along the direction.
        if ((reached - point).Dot(direction) > margin) return 0;
    }
    return 1;
}

tagQN_3DVECTOR PushOutOfCollision(const tagQN_3DVECTOR& point, float radius, float probe, float margin) {
    if (!IsPositionEnclosed(point, radius, probe, margin)) return point;
    // With probe 2 the third ring tries points 6 to the side and 6 higher, and the first free one
    // wins in the order +x, -x, +y, -y. An enclosure test takes up to 4 sweeps, so the worst case
    // is 257 tests, or 1028 sweeps.
    for (int ring = 1; ring <= kPushOutRings; ++ring) {
        const float step = static_cast<float>(ring) * probe;
        const tagQN_3DVECTOR trials[] = {{point.x + step, point.y, point.z + step},
                                         {point.x - step, point.y, point.z + step},
                                         {point.x, point.y + step, point.z + step},
                                         {point.x, point.y - step, point.z + step}};
        for (const tagQN_3DVECTOR& trial : trials)
            if (!IsPositionEnclosed(trial, radius, probe, margin)) return trial;
    }
    return point;
}

int FindGroundHeight(float& height, tagQN_3DVECTOR& normal, float x, float y) {
    normal = kUp;
    if (InSpace()) {
        height = 0.0f;
        return 0;
    }
    CollisionCandidates list;
    CollectLineCollisionCandidates(list, VerticalSegment(x, y, 0.0f), kCollisionFromAll);
    if (!list.empty()) {
        // On several levels the search climbs from the given height and takes the first start that
        // has a surface below it, so the level at hand wins over those above. From height 5 with a
        // lone floor at 7.5, the queries at 6 and 7 miss and the one at 8 finds it.
        if (IsLocalPointInMultiLevelArea(x, y)) {
            // The climb works on a copy, so when all tries fail the terrain lookup still gets the
            // caller's height.
            float h = height;
            for (int tries = 0; tries < kGroundClimbTries; ++tries) {
                if (FindHighestCollisionSurface(h, normal, list, x, y, kGroundClimbStep)) {
                    height = h;
                    return 1;
                }
                h += kGroundClimbStep;
            }
        } else if (FindHighestCollisionSurface(height, normal, list, x, y, kGroundClimbStep)) {
            return 1;
        }
    }
    return GetGroundTerrainHeight(height, normal, x, y) ? 1 : 0;
}

int FindGroundHeightRaised(float& height, float x, float y) {
    // Added to the caller's own variable. An incoming 5 becomes 5.1, and the first map query
    // starts at 6.1 because FindGroundHeight adds its step of 1.
    height += 0.1f;
    tagQN_3DVECTOR scratch;
    return FindGroundHeight(height, scratch, x, y);
}

int FindSphereRestHeight(float& height, tagQN_3DVECTOR& normal, float x, float y, float radius) {
    if (InSpace()) {
        height = 0.0f;
        return 0;
    }
    CollisionCandidates list;
    CollectLineCollisionCandidates(list, VerticalSegment(x, y, radius), kCollisionFromAll);
    if (!list.empty()) {
        tagQN_3DVECTOR surfaceNormal = kUp;
        tagQN_3DVECTOR centre{x, y, height};
        bool found = false;
        // With the radius as offset, surfaces up to one radius above the given height count. A
        // surface at 4 under a radius of 0.5 puts the centre at 4.5.
        if (FindHighestCollisionSurface(centre.z, surfaceNormal, list, x, y, radius)) {
            centre.z += radius;
            found = true;
        } else {
            // Start and end are the same point, so this asks whether the sphere touches an entry
            // where it is. That needs restart 1, as contacts at the start would be skipped
            // otherwise. The sweep returns no normal, so surfaceNormal stays up on this path.
            found =
                CollideSegmentWithCandidates(list, {centre, centre, radius}, radius, centre, {}, 0, 1, 1) &
                kCollisionResolved;
        }
        if (found) {
            height = centre.z;
            normal = surfaceNormal;
            return 1;
        }
    }
    normal = kUp;
    const bool terrain = GetGroundTerrainHeight(height, normal, x, y);
    if (terrain) height += radius;
    return terrain ? 1 : 0;
}

int FindClearanceHeight(float& out, const tagQN_3DVECTOR& p, const tagQN_3DVECTOR& q, float clearance) {
    if (InSpace()) {
        out = 0.0f;
        return 0;
    }
    float collision = p.z;
    bool found = false;
    tagQN_3DVECTOR scratch;
    CollisionCandidates list;
    CollectLineCollisionCandidates(list, VerticalSegment(p.x, p.y, clearance), kCollisionFromAll);
    if (!list.empty()) {
        if (IsLocalPointInMultiLevelArea(p.x, p.y)) {
            // On several levels the first surface met while climbing settles the answer, and the
            // terrain is not asked.
            float h = p.z;
            for (int tries = 0; tries < kClearanceClimbTries; ++tries) {
                if (FindHighestCollisionSurface(h, scratch, list, p.x, p.y, clearance)) {
                    out = h + clearance;
                    return 1;
                }
                h += kClearanceClimbStep;
            }
        } else if (FindHighestCollisionSurface(collision, scratch, list, p.x, p.y, clearance)) {
            collision += clearance;
            found = true;
        }
    }
    // A source without an answer counts as the highest float, so the minimum below picks the
    // other. With clearance 2, a map surface at 12 and terrain at 9 give min(14, 11) = 11. The
    // test before the write keeps this marker out of the result when both fail.
    if (!found) collision = kHighest;
    float ground = q.z;
    const bool terrain = GetGroundTerrainHeight(ground, scratch, q.x, q.y);
    const float fromTerrain = terrain ? ground + clearance : kHighest;
    if (found || terrain) {
        out = std::min(collision, fromTerrain);
        return 1;
    }
    out = 0.0f;
    return 0;
}

bool IsPointInConvexPolygon(const tagQN_2DVECTOR* points, int count, const tagQN_2DVECTOR& point) {
    if (count < 3) return false;
    // The winding is the sign of the first edge that does not pass through the point; edges through it
    // leave it on the border, which is inside.
    float winding = 0.0f;
    for (int i = 0; i < count; ++i) {
        const tagQN_2DVECTOR& from = points[i];
        // The remainder closes the outline by joining the last point to the first.
        const tagQN_2DVECTOR& to = points[(i + 1) % count];
        const float side = Cross(Minus(to, from), Minus(point, from));
        // The side is also 0 on the edge's line beyond its ends, and then the other edges decide.
        // For the square (0,0), (2,0), (2,2), (0,2) and the point (3,0), the first edge gives 0,
        // the second -2 and the third 4, so the signs differ and the point is outside.
        if (side == 0.0f) continue;
        if (winding == 0.0f) winding = side;
        if (side * winding < 0.0f) return false;
    }
    return true;
}

// Only the upper side is bounded, and a value already above the maximum drops to it even with step
// 0.
void ClampedAdd(float& value, float step, float maximum) { value = std::min(value + step, maximum); }
void ClampedSubtract(float& value, float step, float minimum) { value = std::max(value - step, minimum); }
