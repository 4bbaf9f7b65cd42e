#include "client/player/MotionGeometry.h"

#include <limits>

#include "client/core/GameState.h"
#include "client/player/PlayerCollisionJobs.h"
#include "client/player/PlayerObject.h"
#include "client/world/coords/CollisionQueries.h"

float GetGroundHeightUnderPlayer(const PlayerObject& player) {
    float height = player.pose.translation.z;
    return FindGroundHeightRaised(height, player.pose.translation.x, player.pose.translation.y)
               ? height
               : player.pose.translation.z;
}

float GetHeightAboveGround(const PlayerObject& player) {
    constexpr float kFar = std::numeric_limits<float>::max();
    const GameState* state = FindGameState();
    const tagQN_3DVECTOR feet = GetModelGroundPoint(player);
    float ground = feet.z;
    if (!state || !state->IsGroundArea() || !FindGroundHeightRaised(ground, feet.x, feet.y)) return kFar;
    return feet.z - ground;
}
