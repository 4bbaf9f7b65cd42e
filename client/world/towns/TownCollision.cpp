/*
 * Gathers the town elements that a sphere or a swept line might hit, as a coarse test before any
 * work on their collision maps. Both queries share one walk over the cached and permanent elements
 * of the loaded parts and differ in the bounding-sphere test they hand to it. A separate check
 * tells whether a local point lies in a terrain block that is excluded from the terrain.
 */
#include "client/world/towns/TownCollision.h"

#include "client/core/GameState.h"
#include "client/world/coords/WorldCoordinates.h"
#include "client/world/terrain/TerrainGridRectangles.h"
#include "client/world/towns/TownState.h"

namespace {

uint8_t g_townCollisionEnabled = 1;

// Every element of the loaded parts whose entry the test accepts, measured from point.
template <class Touches>
int CollectTownCandidates(const tagQN_3DVECTOR& point, std::vector<CollisionEntry*>& results,
                          Touches touches) {
    if (!g_townCollisionEnabled) return 1;
    const TownState* state = GetTownState();
    if (!state) return 0;
    for (std::size_t i = 0; i < state->PartCount(); ++i) {
        const TownPart& part = *state->GetPartAt(i);
        for (const auto* list : {&part.CachedElements(), &part.PermanentElements()}) {
            for (const auto& element : *list) {
                CollisionEntry* entry = nullptr;
                // The entry pushed is the element's own, not a copy: its distance is overwritten
                // by the next query, and the pointer holds only while the element lives. Results
                // are appended, so the caller empties the vector.
                if (element->GetCollisionEntry(point, entry) && touches(*element)) results.push_back(entry);
            }
        }
    }
    return 1;
}

}  // namespace

void SetTownCollisionEnabled(uint8_t enabled) { g_townCollisionEnabled = enabled; }
uint8_t IsTownCollisionEnabled() { return g_townCollisionEnabled; }

int CollectTownSphereCandidates(const tagQN_3DSPHERE& sphere, std::vector<CollisionEntry*>& results) {
    return CollectTownCandidates(sphere.centre, results, [&sphere](const TownElement& element) {
        const float reach = sphere.radius + element.BoundRadius();
        return TownDistanceSq(sphere.centre, element.BoundCentre()) <= reach * reach;
    });
}

int CollectTownLineCandidates(const tagQN_3DLINE& segment, std::vector<CollisionEntry*>& results) {
    return CollectTownCandidates(segment.start, results, [&segment](const TownElement& element) {
        const tagQN_3DVECTOR& c = element.BoundCentre();
        const float reach = segment.radius + element.BoundRadius();
        const float reachSq = reach * reach;
        if (TownDistanceSq(segment.start, c) <= reachSq || TownDistanceSq(segment.end, c) <= reachSq)
            return true;
        // Neither end touches, so the nearest inner point of the segment decides. From (0,0,0) to
        // (10,0,0) with reach 3 and centre (4,3,0), t is 0.4, the nearest point is (4,0,0) and the
        // squared distance 9 equals the reach squared, which counts as touching.
        const tagQN_3DVECTOR along = segment.end - segment.start;
        const float lengthSq = along.Dot(along);
        // A segment of no length was settled by the end tests, and going on would divide by zero.
        if (lengthSq == 0.0f) return false;
        const float t = (c - segment.start).Dot(along) / lengthSq;
        return t >= 0.0f && t <= 1.0f && TownDistanceSq(segment.start + along * t, c) <= reachSq;
    });
}

bool IsLocalPointInMultiLevelArea(float x, float y) {
    const GameState* state = GetGameState();
    if (!state) return false;
    // Terrain block rows grow as world y falls: the kilometre [k, k + 1) is row -k - 1. Formed in 64 bits:
    // a far point's kilometre index is as large as 32 bits hold, and a block that far is none of the
    // terrain's.
    const std::int64_t column = std::int64_t{state->worldOrigin.x} + LocalToKmIndex(x);
    const std::int64_t row = -(std::int64_t{state->worldOrigin.y} + LocalToKmIndex(y)) - 1;
    // A value fits when it survives the round trip through 32 bits.
    const auto fits = [](std::int64_t value) { return value == static_cast<std::int32_t>(value); };
    return fits(column) && fits(row) &&
           IsExcludedTerrainBlock(static_cast<std::int32_t>(column), static_cast<std::int32_t>(row));
}
