/*
 * Answers ground queries from the terrain or, while one is set, from a replacement height source.
 * The normal source is consulted only when a height source is set and has answered.
 */
#include "client/world/GroundHeight.h"

#include <utility>

#include "client/core/LongLived.h"
#include "client/world/terrain/TerrainTask.h"

namespace {

GroundHeightSource& Source() {
    static LongLivedSlot<GroundHeightSource> source;
    return source.Get();
}

GroundNormalSource& NormalSource() {
    static LongLivedSlot<GroundNormalSource> source;
    return source.Get();
}

}  // namespace

bool GetGroundTerrainHeight(float& height, tagQN_3DVECTOR& normal, float x, float y) {
    if (!Source()) return GetTerrainHeightAndNormal(height, normal, x, y);
    normal = {0.0f, 0.0f, 1.0f};
    const std::optional<float> ground = Source()(x, y);
    // Without an answer the caller's height stays as it was, but the normal has already been set
    // upright.
    if (!ground) return false;
    height = *ground;
    if (NormalSource()) normal = NormalSource()(x, y);
    return true;
}

void SetGroundHeightSource(GroundHeightSource source) { Source() = std::move(source); }

void SetGroundNormalSource(GroundNormalSource source) { NormalSource() = std::move(source); }
