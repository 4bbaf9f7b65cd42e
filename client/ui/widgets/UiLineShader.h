#pragma once

struct tagQN_SHADER;

// The shared line vertex shader ("line.vso"), made on first use and held until released (the terrain
// renderer releases it when it stops). A failed creation is tried again on the next call.
tagQN_SHADER* GetLineVertexShader();
void ReleaseLineVertexShader();
