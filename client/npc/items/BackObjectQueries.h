#pragma once

#include "client/core/ItemObjectsPort.h"
#include "client/world/coords/CollisionQueries.h"
#include "qn/math/QnMath.h"

// The collision candidates among the loaded background set pieces of the game state's backObjectList, in
// list order: every piece with a collision map whose bounding sphere may touch the query volume, its
// squared distance from the query's centre or start written. The exact test against the map is the
// caller's. Squared distances throughout.

// A sphere (centre P, radius s) touches a piece (centre C, radius R) when |P - C|^2 <= (s + R)^2.
void QueryBackObjectsInSphere(const tagQN_3DSPHERE& sphere, CollisionCandidates& list);
// A segment from A to B swept by radius r touches a piece when A, B or the nearest point of the segment
// to C lies within r + R of C.
void QueryBackObjectsOnSegment(const tagQN_3DLINE& segment, CollisionCandidates& list);
// Every loaded piece moved by the offset (its world matrix and sphere follow), then the object
// directory's owners.
void ShiftItemObjects(const tagQN_3DVECTOR& offset);

// The world items' side of the client hub's item-objects port.
class BackObjectCollision final : public ItemObjectsPort {
  public:
    int CollectItemLineCandidates(const tagQN_3DLINE& segment, std::vector<CollisionEntry*>& list) override;
    int CollectItemSphereCandidates(const tagQN_3DSPHERE& sphere,
                                    std::vector<CollisionEntry*>& list) override;
    void ShiftItemObjects(const tagQN_3DVECTOR& offset) override;
};
