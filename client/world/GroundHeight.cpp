#include "client/world/GroundHeight.h"

#include <utility>

namespace {

GroundHeightSource& Source() {
    static GroundHeightSource source;
    return source;
}

}  // namespace

bool QueryGroundHeight(const tagQN_3DVECTOR& point, float radius, float& height) {
    if (!Source()) return false;
    const std::optional<float> ground = Source()(point.x, point.y);
    if (!ground) return false;
    height = *ground + radius;
    return true;
}

void FindGroundHeightRaised(float& height, float x, float y) {
    height += 0.1f;
    if (!Source()) return;
    if (const std::optional<float> ground = Source()(x, y)) height = *ground;
}

void SetGroundHeightSource(GroundHeightSource source) { Source() = std::move(source); }
