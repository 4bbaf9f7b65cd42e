#include "client/player/MotionGeometry.h"

#include <limits>

#include "client/core/GameState.h"
#include "client/player/PlayerObject.h"
#include "client/world/GroundHeight.h"

float GetGroundHeightUnderPlayer(const PlayerObject& player) {
    float height = player.pose.translation.z;
    return QueryGroundHeight(player.pose.translation, 0.0f, height) ? height : player.pose.translation.z;
}

float GetHeightAboveGround(const PlayerObject& player) {
    constexpr float kFar = std::numeric_limits<float>::max();
    const GameState* state = FindGameState();
    float ground = 0.0f;
    if (!state || !state->IsGroundArea() || !QueryGroundHeight(player.pose.translation, 0.0f, ground))
        return kFar;
    return player.pose.translation.z - ground;
}
