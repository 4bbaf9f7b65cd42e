#include "client/render/EffectManager.h"

#include "qn/QnGlobal.h"
#include "qn/graphics/QnGraphics.h"

void EffectManager::Render3D() {
    if (CQnGraphics* graphics = QN::g_pGlobal->pGraphics) graphics->ResetStateBlocks();
}
