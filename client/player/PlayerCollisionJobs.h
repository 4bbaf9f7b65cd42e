#pragma once

#include <vector>

#include "qn/math/QnMath.h"

class PlayerObject;
struct PlayerLink;

// The one-shot jobs the players post into the "Collision" task each frame, each with its player as the
// TCB's work; each deletes its TCB when it has run:
// - "CollisionPlayer" (0x1000): the own player's sphere, and the path it travelled this frame, against
//   the other players' spheres nearest first, in machine or human form;
// - "CollisionBackObject" (0x3000): gravity, the collision maps (own player only) and the ground;
// - "CollisionCompAreaCoord" (0x4000): the world origin follows the own player by whole kilometres, and
//   the current area follows it through the zone tree;
// - "CollisionCompPCDist" (0x5000): the squared distances of the player list, sorted nearest first for
//   the next frame.
void CollisionPlayerMachineTcb();
void CollisionPlayerHumanTcb();
void CollisionBackObjectTcb();
void CollisionCompAreaCoordGroundTcb();
void CollisionCompAreaCoordSpaceTcb();
void CollisionCompPCDistTcb();

// Where the player's model stands: the translation of its element 2 (machine model first, else the human
// model), or the pose's position without a model.
tagQN_3DVECTOR GetModelGroundPoint(const PlayerObject& player);

// Entries [first, last] by ascending squared distance; below 0 means the first or last index. An empty
// list, or a last index at or past the count, is left as it is.
void SortPlayerList(std::vector<PlayerLink*>& list, int first, int last);

// The area table follows the own player's world position one step; on a change the game state takes the
// new area number and the own player the area-change status.
void UpdateCurrentAreaFromPosition();

// Every local position of the client moves by the shift (whole kilometres), the terrain's last origin
// shift too when withTerrain is set.
void ShiftLocalPositions(const tagQN_3DVECTOR& shift, bool withTerrain);
