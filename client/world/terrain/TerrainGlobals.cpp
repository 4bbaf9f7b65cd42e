/*
 * Plain file-level variables behind getters and setters, without any locking. The viewport and
 * render task are borrowed pointers: they are stored as given, never freed here, and null until
 * set.
 */
#include "client/world/terrain/TerrainGlobals.h"

namespace {

tagQN_3DQST terrainTransform;
std::int16_t centreX = 0;
std::int16_t centreY = 0;
tagQN_VIEWPORT* terrainViewport = nullptr;
tagQN_TASK* terrainRenderTask = nullptr;

}  // namespace

void GetTerrainTransform(tagQN_3DQST& transform) { transform = terrainTransform; }

void SetTerrainTransform(const tagQN_3DQST& transform) {
    if (&transform != &terrainTransform) terrainTransform = transform;
}

void GetTerrainCentreBlock(std::int16_t& x, std::int16_t& y) {
    x = centreX;
    y = centreY;
}

void SetTerrainCentreBlock(std::int32_t x, std::int32_t y) {
    // The cast keeps the low 16 bits, so 70000 is stored as 4464 (70000 - 65536).
    centreX = static_cast<std::int16_t>(x);
    centreY = static_cast<std::int16_t>(y);
}

tagQN_VIEWPORT* GetTerrainViewport() { return terrainViewport; }
void SetTerrainViewport(tagQN_VIEWPORT* viewport) { terrainViewport = viewport; }
tagQN_TASK* GetTerrainRenderTask() { return terrainRenderTask; }
void SetTerrainRenderTask(tagQN_TASK* task) { terrainRenderTask = task; }
