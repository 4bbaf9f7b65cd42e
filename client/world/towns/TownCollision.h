#pragma once

#include <vector>

#include "qn/math/QnMath.h"

struct CollisionEntry;

// The collision maps of the loaded town elements near a query: each appended with its squared distance
// from the query's centre or start written. 0 while no town is loaded.
int CollectTownSphereCandidates(const tagQN_3DSPHERE& sphere, std::vector<CollisionEntry*>& results);
int CollectTownLineCandidates(const tagQN_3DLINE& segment, std::vector<CollisionEntry*>& results);
// True where the towns stack floors over each other (the kilometre blocks the terrain does not draw), so
// the ground search climbs.
bool IsLocalPointInMultiLevelArea(float x, float y);
