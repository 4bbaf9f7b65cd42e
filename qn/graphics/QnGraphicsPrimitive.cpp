/*
 * Queues 2D outlines as pairs of line vertices and draws the whole queue in one call. Both static
 * methods work on the single queue inside the graphics object's primitives, so outlines from
 * different callers share a draw; with no engine block or graphics object they do nothing.
 */
#include "qn/graphics/QnGraphicsPrimitive.h"

#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

namespace {

// XYZRHW marks positions as already in pixels, so the device applies no world, view or projection
// transform.
constexpr uint32_t kLineFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

}  // namespace

void CQnGraphicsPrimitive::DrawPolygon(const tagQN_2DVECTOR* points, uint32_t count, D3DCOLOR colour) {
    CQnGraphics* graphics = QN::g_pGlobal ? QN::g_pGlobal->pGraphics : nullptr;
    if (!graphics || !points || count < 2) return;
    std::vector<LineVertex>& lines = graphics->Primitives().lines;
    for (uint32_t i = 0; i < count; ++i) {
        const tagQN_2DVECTOR& a = points[i];
        // The modulo closes the outline: 3 points give the edges 0-1, 1-2 and 2-0.
        const tagQN_2DVECTOR& b = points[(i + 1) % count];
        lines.push_back({a.x, a.y, 0.0f, 1.0f, colour});
        lines.push_back({b.x, b.y, 0.0f, 1.0f, colour});
    }
}

void CQnGraphicsPrimitive::RenderLine2D() {
    CQnGraphics* graphics = QN::g_pGlobal ? QN::g_pGlobal->pGraphics : nullptr;
    if (!graphics) return;
    std::vector<LineVertex>& lines = graphics->Primitives().lines;
    if (lines.empty()) return;
    QnDevice& device = *graphics->GetDevice();
    device.SetVertexShader(nullptr);
    device.SetPixelShader(nullptr);
    device.SetTexture(0, nullptr);
    device.SetRenderState(D3DRS_LIGHTING, 0);
    device.SetRenderState(D3DRS_ZENABLE, 0);
    device.SetFVF(kLineFormat);
    device.DrawPrimitiveUP(D3DPT_LINELIST, uint32_t(lines.size() / 2), lines.data(), sizeof(LineVertex));
    lines.clear();
}
