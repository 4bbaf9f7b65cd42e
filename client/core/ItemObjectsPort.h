#pragma once

#include <vector>

#include "client/core/ClientHub.h"
#include "qn/math/QnMath.h"

struct CollisionEntry;

// What the world asks of the world's item objects (the placed objects layer): the collision maps near a
// query and the shift of their positions when the world origin moves. Without that layer there is no item
// with a collision map and nothing to shift.
class ItemObjectsPort : public HubPort<ItemObjectsPort> {
  public:
    // Append the entries whose bounds touch the segment or sphere, each with its squared distance from
    // the query's start or centre written; answer 1.
    virtual int CollectItemLineCandidates(const tagQN_3DLINE& /*segment*/,
                                          std::vector<CollisionEntry*>& /*list*/) {
        return 1;
    }
    virtual int CollectItemSphereCandidates(const tagQN_3DSPHERE& /*sphere*/,
                                            std::vector<CollisionEntry*>& /*list*/) {
        return 1;
    }
    // Every item object, then the object directory's owners, moved by the offset.
    virtual void ShiftItemObjects(const tagQN_3DVECTOR& /*offset*/) {}
};
