/*
 * Sorts the direction to the server position by the body's axes: a side component beyond 0.5, 30
 * degrees off straight ahead on level ground, decides first, then the forward sign.
 */
#include "client/player/TargetDirection.h"

#include <cmath>

#include "client/player/PlayerObject.h"

std::int32_t ClassifyTargetDirection(const PlayerObject& player) {
    tagQN_3DVECTOR d = player.serverPose.translation - player.pose.translation;
    d = d * (1.0f / std::sqrt(d.Dot(d)));
    tagQN_3DVECTOR forward = player.pose.rotation.Rotate({0.0f, 1.0f, 0.0f});
    forward.z = 0.0f;
    const tagQN_3DVECTOR side = player.pose.rotation.Rotate({1.0f, 0.0f, 0.0f});
    const float k = d.Dot(side);
    if (k < -0.5f) return 8;
    if (k > 0.5f) return 4;
    return d.Dot(forward) >= 0.0f ? 1 : 2;
}
