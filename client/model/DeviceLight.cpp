/*
 * Sets device light slots together with the shader constants that mirror them. ApplyLight settles
 * which slots exist, then hands each slot to LoadSlot, which writes the device light first and the
 * constants after it. Both sides use the same slot number, so they must change together.
 */
#include "client/model/DeviceLight.h"

#include <algorithm>
#include <bit>

#include "qn/QnGlobal.h"
#include "qn/graphics/QnConstants.h"
#include "qn/graphics/QnGraphics.h"

namespace {

constexpr uint32_t kAllLightSlots = 0xFFFFFFFF;
// Shader-constant entries.
constexpr uint32_t kLightPosition = 0, kLightDirection = 8, kLightAmbient = 44, kLightDiffuse = 52,
                   kLightSpecular = 60, kLightColourSlots = 68, kLightPackedDirection = 223;

void LoadSlot(CQnGraphics& graphics, uint32_t n, tagQN_LIGHT* light, uint32_t enable) {
    // Without a light the slot is switched off whatever enable says. A light that is passed but
    // not enabled still gets its constants written.
    graphics.SetLight(n, light, light ? int(enable) : 0);
    if (!light) {
        for (uint32_t k : {kLightPosition, kLightDirection, kLightAmbient, kLightDiffuse, kLightSpecular,
                           kLightPackedDirection})
            g_CBSems.Set(k + n, 0, 0, 0, 0);
        for (uint32_t j = 0; j < 8; ++j) g_CBSems.Set(kLightColourSlots + 8 * j + n, 0, 0, 0, 0);
        return;
    }
    const D3DLIGHT9& l = light->light;
    g_CBSems.Set(kLightPosition + n, l.Position.x, l.Position.y, l.Position.z, 1.0f);
    g_CBSems.Set(kLightDirection + n, l.Direction.x, l.Direction.y, l.Direction.z, 0.0f);
    g_CBSems.Set(kLightAmbient + n, l.Ambient.r, l.Ambient.g, l.Ambient.b, l.Ambient.a);
    g_CBSems.Set(kLightDiffuse + n, l.Diffuse.r, l.Diffuse.g, l.Diffuse.b, l.Diffuse.a);
    g_CBSems.Set(kLightSpecular + n, l.Specular.r, l.Specular.g, l.Specular.b, l.Specular.a);
    for (uint32_t j = 0; j < 8; ++j) {
        const tagQN_4DVECTOR& c = light->colours[j];
        // Colours are grouped by number, eight slots to a group: colour 2 of slot 3 goes to entry
        // 68 + 16 + 3 = 87.
        g_CBSems.Set(kLightColourSlots + 8 * j + n, c.x, c.y, c.z, c.w);
    }
    // Maps -1..1 to 1..255, with 0 at 128, so each part fits one byte. Direction (0, 0, 1) packs
    // to 0x7F8080FF.
    const auto part = [](float d) {
        return static_cast<uint32_t>(static_cast<int32_t>(128.0f + 127.0f * d));
    };
    const uint32_t packed =
        0x7F000000 + (part(l.Direction.x) << 16) + (part(l.Direction.y) << 8) + part(l.Direction.z);
    g_CBSems.Set(kLightPackedDirection + n, std::bit_cast<float>(packed), 0, 0, 0);
}

}  // namespace

int ApplyLight(uint32_t slot, tagQN_LIGHT* light, uint32_t enable) {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    if (!graphics) return 0;
    const uint32_t slots = std::min(kQnMaxLights, graphics->GetDevice()->Caps().maxActiveLights);
    // Tested before the range check, which would refuse this number.
    if (slot == kAllLightSlots) {
        for (uint32_t n = 0; n < slots; ++n) LoadSlot(*graphics, n, nullptr, 0);
        return 1;
    }
    if (slot >= slots) return 0;
    LoadSlot(*graphics, slot, light, enable);
    return 1;
}
