#pragma once

#include <cstdint>
#include <vector>

#include "qn/math/QnMath.h"

struct CollisionEntry;

// The collision maps of the loaded town elements whose bounding spheres touch a query: each appended with
// its squared distance from the query's centre or start written. 1; 0 without the town task; 1 with
// nothing added while town collision is switched off.
int CollectTownSphereCandidates(const tagQN_3DSPHERE& sphere, std::vector<CollisionEntry*>& results);
int CollectTownLineCandidates(const tagQN_3DLINE& segment, std::vector<CollisionEntry*>& results);
// True where the towns stack floors over each other (the kilometre blocks the terrain does not draw), so
// the ground search climbs.
bool IsLocalPointInMultiLevelArea(float x, float y);
// The town collision switch: on from the start and whenever the town task starts.
void SetTownCollisionEnabled(uint8_t enabled);
uint8_t IsTownCollisionEnabled();
