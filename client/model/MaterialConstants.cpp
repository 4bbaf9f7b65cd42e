#include "client/model/MaterialConstants.h"

#include "qn/QnGlobal.h"
#include "qn/graphics/QnConstants.h"
#include "qn/graphics/QnGraphics.h"

void SetMaterialConstants(tagQN_MATERIAL* material) {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    if (!graphics) return;
    graphics->SetMaterial(material);
    if (material) return;
    for (uint32_t k = QnSemMaterialAmbient; k < QnSemMaterialExtra0 + 8; ++k) g_CBSems.values[k] = {};
}
