/*
 * Passes the current material to the graphics object and fills the extra-colour constants from it,
 * or zeroes the constants when there is none.
 */
#include "client/model/MaterialConstants.h"

#include "qn/QnGlobal.h"
#include "qn/graphics/QnConstants.h"
#include "qn/graphics/QnGraphics.h"
#include "qn/graphics/QnLighting.h"

void SetMaterialConstants(tagQN_MATERIAL* material) {
    CQnGraphics* graphics = QN::g_pGlobal->pGraphics;
    if (!graphics) return;
    graphics->SetMaterial(material);
    if (material) {
        for (unsigned n = 0; n < 8; ++n)
            GetMaterialExtraVector(*material, g_CBSems.values[QnSemMaterialExtra0 + n], n);
        return;
    }
    // Clears from the ambient entry through the eighth extra colour, so the entries between them
    // must remain material constants.
    for (uint32_t k = QnSemMaterialAmbient; k < QnSemMaterialExtra0 + 8; ++k) g_CBSems.values[k] = {};
}

tagQN_4DVECTOR& GetMaterialExtraVector(const tagQN_MATERIAL& material, tagQN_4DVECTOR& out, unsigned n) {
    out = n < material.colours.size() ? material.colours[n] : tagQN_4DVECTOR{};
    return out;
}
