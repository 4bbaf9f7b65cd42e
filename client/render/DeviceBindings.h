#pragma once

#include <cstdint>

#include "qn/math/QnMath.h"

struct tagQN_TEXTURE;
struct tagQN_VERTEXBUFFER;

// Binding textures and vertex buffers as the radar and the effects do: the device is called only when the
// stage or stream holds another object.

constexpr uint32_t kAllTextureStages = 0xFFFFFFFF;

// A stage at or above the smaller of 8 and the device's stage count is ignored; kAllTextureStages clears
// every stage. Null clears the stage. A texture without its device texture is loaded from its file first;
// when that fails the stage gets the engine's fallback texture.
void SetStageTexture(uint32_t stage, tagQN_TEXTURE* texture);
// The world transform of the draws that follow: the device's and the shader constants'.
void SetWorldTransform(const tagQN_4DMATRIX& world);
// Streams below 8, with the buffer's own stride; null unbinds.
void SetStreamBuffer(uint32_t stream, tagQN_VERTEXBUFFER* buffer, uint32_t offset);
