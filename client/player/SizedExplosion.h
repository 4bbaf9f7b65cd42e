#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

// Where and how big the explosion of something of the radius is: size classes 0 to 3 from 4.5, 15 and 30
// upward. With a ground point within two radii below the pose, the blast sits 1.5 above the ground and is
// not airborne; without one (null), or with the ground lower, it is airborne where the pose is.
struct ExplosionPlacement {
    tagQN_3DQST transform;
    std::int32_t airborne = 1;
    std::int32_t sizeClass = 0;
};
ExplosionPlacement PlaceSizedExplosion(const tagQN_3DQST& pose, float radius, const tagQN_3DVECTOR* ground);

// Starts that explosion in the game state's effects.
void TriggerSizedExplosion(const tagQN_3DQST& pose, float radius, const tagQN_3DVECTOR* ground);

class PlayerObject;
// The player's body blows up: a machine by the size of its bounding sphere over the ground under it, a
// player without one as a class-1 blast near the ground.
void TriggerDestroyExplosion(const PlayerObject& player);
