/*
 * Binds textures, vertex buffers and the world matrix on the device, comparing textures and the
 * first stream with the device's recorded state to skip repeated calls. That comparison holds only
 * while other code also binds through the device object that keeps this state.
 */
#include "client/render/DeviceBindings.h"

#include <algorithm>

#include "qn/QnGlobal.h"
#include "qn/graphics/QnBuffer.h"
#include "qn/graphics/QnConstants.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnTexture.h"

namespace {

constexpr uint32_t kMaxStreams = 8;

const QnDeviceTexture* DeviceTextureOf(CQnGraphics& graphics, tagQN_TEXTURE* texture) {
    if (!texture) return nullptr;
    // Loading happens on first use, so the first bind of a texture may read its file in the middle
    // of drawing.
    if (!texture->device) QnCreateTextureFromFile(texture);
    if (texture->device) return texture->device.get();
    tagQN_TEXTURE* fallback = graphics.DefaultTexture();
    return fallback ? fallback->device.get() : nullptr;
}

}  // namespace

void SetStageTexture(uint32_t stage, tagQN_TEXTURE* texture) {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    if (!graphics) return;
    QnDevice& device = *graphics->GetDevice();
    const uint32_t stages = std::min(kQnMaxStages, device.Caps().maxTextureStages);
    if (stage == kAllTextureStages) {
        for (uint32_t s = 0; s < stages; ++s) {
            // Only stages that hold a texture are cleared, which spares a device call for the
            // empty ones.
            if (device.State().textures[s]) device.SetTexture(s, nullptr);
        }
        return;
    }
    if (stage >= stages) return;
    const QnDeviceTexture* wanted = DeviceTextureOf(*graphics, texture);
    if (device.State().textures[stage] != wanted) device.SetTexture(stage, wanted);
}

void SetWorldTransform(const tagQN_4DMATRIX& world) {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    if (!graphics) return;
    // The matrix goes to both places: shaders read the constants, fixed-function drawing reads the
    // device transform.
    g_CBSems.SetWorld(world);
    graphics->GetDevice()->SetTransform(D3DTS_WORLD, &world);
}

void SetStreamBuffer(uint32_t stream, tagQN_VERTEXBUFFER* buffer, uint32_t offset) {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    if (!graphics || stream >= kMaxStreams) return;
    QnDevice& device = *graphics->GetDevice();
    const QnDeviceBuffer* wanted = buffer ? buffer->buffer.get() : nullptr;
    const QnStream& bound = device.State().stream;
    // The recorded state describes a single stream, so the shortcut applies to stream 0; streams 1
    // to 7 are set on each call.
    if (stream == 0 && bound.buffer == wanted && bound.offset == offset) return;
    device.SetStreamSource(stream, wanted, offset, buffer ? buffer->stride : 0);
}
