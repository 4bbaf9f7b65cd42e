#pragma once

#include <cstdint>

struct tagQN_TASK;

// The terrain's one-shot passes on the terrain render task, made each frame by the walk around the block
// draws (priority 388): the state block and material (385), the constants, index buffer, textures, far
// clip and shaders (387), the restore (389), the far clip put back (390) and the sea (391). Each finds
// the manager through the terrain task in its work area (the far-clip restore keeps the far clip there)
// and deletes itself.
inline constexpr float kTerrainFarClip = 30000.0f;

void StateBlockCaptureApplyTcb();
void SetupColorConstantTcb();
void StateBlockRestoreTcb();
void FarclipRestoreTcb();
void RenderOceanTcb();

// Makes the five passes of a frame around the block draws on the render task.
void CreateTerrainPassesBefore(tagQN_TASK* renderTask, tagQN_TASK* terrainTask);
void CreateTerrainPassesAfter(tagQN_TASK* renderTask, tagQN_TASK* terrainTask, float farClip);
