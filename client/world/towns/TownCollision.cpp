#include "client/world/towns/TownCollision.h"

#include "client/core/GameState.h"
#include "client/world/coords/WorldCoordinates.h"
#include "client/world/terrain/TerrainGridRectangles.h"

int CollectTownSphereCandidates(const tagQN_3DSPHERE& /*sphere*/, std::vector<CollisionEntry*>& /*results*/) {
    return 0;
}

int CollectTownLineCandidates(const tagQN_3DLINE& /*segment*/, std::vector<CollisionEntry*>& /*results*/) {
    return 0;
}

bool IsLocalPointInMultiLevelArea(float x, float y) {
    const GameState* state = GetGameState();
    if (!state) return false;
    // Terrain block rows grow as world y falls: the kilometre [k, k + 1) is row -k - 1.
    const std::int32_t column = state->worldOrigin.x + LocalToKmIndex(x);
    const std::int32_t row = -(state->worldOrigin.y + LocalToKmIndex(y)) - 1;
    return IsExcludedTerrainBlock(column, row);
}
