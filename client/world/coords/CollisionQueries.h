#pragma once

#include <cstdint>
#include <vector>

#include "qn/math/QnMath.h"

class tagQNF_COLLISIONMAP;

// Ground heights and collision maps under points and along paths. Two kinds of geometry answer: the
// collision maps of the loaded town elements and of the world's item objects, each placed by its world
// matrix, and, where none of them answers, the terrain. Every query gathers the entries near it into a
// list of its own and lets it go before returning; the entries stay their owners'. In space areas there
// is no ground: the height queries answer 0 there. Main thread only.

// One collision map as its owner shows it to the queries. The owner writes the squared distance from the
// query to its bounding centre when it hands the entry in; the nearest-first sort reads it.
struct CollisionEntry {
    const tagQNF_COLLISIONMAP* collisionMap = nullptr;
    tagQN_4DMATRIX worldMatrix;
    float distanceSq = 0.0f;
};
using CollisionCandidates = std::vector<CollisionEntry*>;

// Source flags of the candidate collection.
constexpr std::uint32_t kCollisionFromTowns = 1;
constexpr std::uint32_t kCollisionFromItems = 2;
constexpr std::uint32_t kCollisionFromAll = kCollisionFromTowns | kCollisionFromItems;

// Result bits of the sweeps: a contact was resolved and the position written; at least one resolved
// contact was horizontal only (the height was kept).
constexpr std::uint32_t kCollisionResolved = 1;
constexpr std::uint32_t kCollisionHorizontalOnly = 0x10;

// 0 when the flags are 0, else 1; appends the entries near the segment or sphere.
int CollectLineCollisionCandidates(CollisionCandidates& list, const tagQN_3DLINE& segment,
                                   std::uint32_t flags);
int CollectSphereCollisionCandidates(const tagQN_3DSPHERE& sphere, CollisionCandidates& list,
                                     std::uint32_t flags);
bool IsSphereNearCollision(const tagQN_3DSPHERE& sphere);
// Nearest first over [first, last]; -1 means the list's first or last index.
void SortCollisionCandidates(CollisionCandidates& list, int first, int last);

// The highest surface of the entries at or below (x, y, height + offset): 1 when one was found, with its
// height and normal; on equal heights the earlier entry stays.
int FindHighestCollisionSurface(float& height, tagQN_3DVECTOR& normal, const CollisionCandidates& list,
                                float x, float y, float offset);
// Moves a sphere of the radius along the path against the entries in list order, at most passes times
// while a pass still meets something; restart 0 ignores the entries it touched at the start already.
std::uint32_t CollideSegmentWithCandidates(const CollisionCandidates& list, const tagQN_3DLINE& path,
                                           float radius, tagQN_3DVECTOR& position,
                                           const tagQN_3DVECTOR& velocity, int mode, std::uint32_t passes,
                                           std::uint8_t restart);
// The same against the entries near the path, nearest first, twice; 0 (the position untouched) when
// nothing is near.
std::uint32_t SweepSphereAgainstCollision(const tagQN_3DLINE& path, float radius, tagQN_3DVECTOR& position,
                                          const tagQN_3DVECTOR& velocity, int mode);
// 1 when the sphere cannot leave the point by more than the margin in any horizontal direction, probing
// as far as the distance.
int IsPositionEnclosed(const tagQN_3DVECTOR& point, float radius, float probe, float margin);
// A free point near an enclosed point: rings of trials k probes away and k probes higher. After 64 rings
// without a free point the point itself comes back, so a point buried in geometry cannot hold the frame.
tagQN_3DVECTOR PushOutOfCollision(const tagQN_3DVECTOR& point, float radius, float probe, float margin);

// The ground below the height (in) at (x, y): 1 with the height (out) and its normal.
int FindGroundHeight(float& height, tagQN_3DVECTOR& normal, float x, float y);
// As FindGroundHeight, starting 0.1 higher.
int FindGroundHeightRaised(float& height, float x, float y);
// The height of the centre of a sphere of the radius resting on the ground at (x, y).
int FindSphereRestHeight(float& height, tagQN_3DVECTOR& normal, float x, float y, float radius);
// The lowest height the point p may take keeping the clearance above the collision maps under p and the
// terrain under q (p less the terrain's last origin shift); 0 written when neither answers.
int FindClearanceHeight(float& out, const tagQN_3DVECTOR& p, const tagQN_3DVECTOR& q, float clearance);

// Inside or on the border of the convex polygon, whichever way it is wound.
bool IsPointInConvexPolygon(const tagQN_2DVECTOR* points, int count, const tagQN_2DVECTOR& point);
void ClampedAdd(float& value, float step, float maximum);
void ClampedSubtract(float& value, float step, float minimum);
