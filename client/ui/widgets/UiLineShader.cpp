/*
 * Keeps one line shader for all callers, created on demand through the engine's graphics and null
 * while there is none.
 */
#include "client/ui/widgets/UiLineShader.h"

#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

namespace {

tagQN_SHADER* g_lineShader = nullptr;

}  // namespace

tagQN_SHADER* GetLineVertexShader() {
    if (!g_lineShader)
        if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics)
            g_lineShader = graphics->CreateVertexShader(u"line.vso", nullptr, nullptr, 1);
    return g_lineShader;
}

void ReleaseLineVertexShader() {
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) graphics->DeleteShader(g_lineShader);
    // Forgets the pointer even without graphics, so the next request creates a new shader.
    g_lineShader = nullptr;
}
