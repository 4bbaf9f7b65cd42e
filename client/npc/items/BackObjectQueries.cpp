/*
 * Finds the loaded set pieces that a sphere or a swept segment may touch and moves the loaded
 * pieces when the local coordinates shift. Both queries walk the game state's backObjectList
 * through ForEachCollidable, write the distance into each hit piece's own collision record and
 * append a pointer to it. BackObjectCollision passes the port's calls on to these functions.
 */
#include "client/npc/items/BackObjectQueries.h"

#include "client/core/GameState.h"
#include "client/model/pool/ObjectDirectory.h"
#include "client/npc/items/BackObject.h"

namespace {

float DistanceSq(const tagQN_3DVECTOR& a, const tagQN_3DVECTOR& b) {
    const tagQN_3DVECTOR apart = a - b;
    return apart.Dot(apart);
}

bool SegmentTouches(const tagQN_3DLINE& segment, const tagQN_3DSPHERE& sphere) {
    const tagQN_3DVECTOR& a = segment.start;
    const tagQN_3DVECTOR& b = segment.end;
    const tagQN_3DVECTOR& c = sphere.centre;
    const float reach = segment.radius + sphere.radius;
    const float reachSq = reach * reach;
    // The ends come first, so the projection below need only handle points strictly between them.
    if (DistanceSq(a, c) <= reachSq || DistanceSq(b, c) <= reachSq) return true;
    // A segment of no length would divide by zero below, and its one point has already failed.
    if (a == b) return false;
    const tagQN_3DVECTOR along = b - a;
    // From (0,0,0) to (10,0,0) with radius 1 and a sphere of radius 2 at (5,3,0), t is 50 / 100 =
    // 0.5; the nearest point (5,0,0) is 9 away squared, equal to reachSq, so it touches.
    const float t = (c - a).Dot(along) / along.Dot(along);
    return t >= 0.0f && t <= 1.0f && DistanceSq(a + along * t, c) <= reachSq;
}

// Calls visit with every listed piece that has a collision map.
template <class Visit>
void ForEachCollidable(Visit visit) {
    GameState* state = FindGameState();
    if (!state) return;
    // The visitor must not add or remove list entries, which would invalidate this loop's
    // iterators.
    for (const BackObjectListEntry& entry : state->backObjectList) {
        BackObject* object = BackObjectOf(entry);
        if (object && object->collision.collisionMap) visit(*object);
    }
}

}  // namespace

void QueryBackObjectsInSphere(const tagQN_3DSPHERE& sphere, CollisionCandidates& list) {
    ForEachCollidable([&](BackObject& object) {
        const float reach = sphere.radius + object.sphere.radius;
        const float distanceSq = DistanceSq(sphere.centre, object.sphere.centre);
        if (distanceSq > reach * reach) return;
        object.collision.distanceSq = distanceSq;
        // The pointer leads into the object itself, so it is good only while the piece lives, and
        // the next query that hits the piece overwrites its distance.
        list.push_back(&object.collision);
    });
}

void QueryBackObjectsOnSegment(const tagQN_3DLINE& segment, CollisionCandidates& list) {
    ForEachCollidable([&](BackObject& object) {
        if (!SegmentTouches(segment, object.sphere)) return;
        object.collision.distanceSq = DistanceSq(object.sphere.centre, segment.start);
        list.push_back(&object.collision);
    });
}

void ShiftItemObjects(const tagQN_3DVECTOR& offset) {
    GameState* state = FindGameState();
    if (!state) return;
    for (const BackObjectListEntry& entry : state->backObjectList) {
        BackObject* object = BackObjectOf(entry);
        if (!object) continue;
        // Only the local pose moves. worldPosition stays, so waiting pieces need no shift: they
        // convert it when they load.
        object->pose.translation = object->pose.translation + offset;
        UpdateBackObjectBounds(*object);
    }
    if (ObjectDirectory* directory = WorldObjectDirectory(*state).get()) directory->ShiftAll(offset);
}

int BackObjectCollision::CollectItemLineCandidates(const tagQN_3DLINE& segment,
                                                   std::vector<CollisionEntry*>& list) {
    QueryBackObjectsOnSegment(segment, list);
    return 1;
}

int BackObjectCollision::CollectItemSphereCandidates(const tagQN_3DSPHERE& sphere,
                                                     std::vector<CollisionEntry*>& list) {
    QueryBackObjectsInSphere(sphere, list);
    return 1;
}

// The leading :: picks the free function; without it the method would call itself without end.
void BackObjectCollision::ShiftItemObjects(const tagQN_3DVECTOR& offset) { ::ShiftItemObjects(offset); }
