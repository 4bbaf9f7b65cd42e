/*
 * Looks up the engine's material singleton by colour value and copies out the entry's name.
 */
#include "client/xm/XmGlobalMaterials.h"

#include "qn/graphics/QnGlobalMaterial.h"

bool XmFindGlobalMaterialName(std::int32_t colourValue, std::u16string& name) {
    const QnGlobalMaterialEntry* material = CQnGlobalMaterial::GetInstance().Find(colourValue);
    if (!material) return false;
    name = material->name;
    return true;
}
