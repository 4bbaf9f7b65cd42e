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

// A piece of the player's equipment breaks: a small explosion with its sound at the sphere of the
// machine's current element placed by the pose (three quarters of its radius), or of radius 1 at the pose
// without a machine element. The second value is not used.
void ShowEquipBreakExplosion(const PlayerObject* player, std::int32_t unused);

// A destroyed machine of the own player's faction takes the own player with it when the own player stands
// within the reach of its template: the chain explosion is asked of the server. Other factions never.
void StartChainExplosion(const PlayerObject& player);
// Whether a squared distance lies within a reach; the reach is squared in 64 bits.
bool IsWithinChainReach(float distanceSq, std::uint32_t reach);
