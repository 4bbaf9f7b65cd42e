#include "client/xm/XmGlobalMaterials.h"

// No global material table is loaded yet: no colour value has a material.
bool XmFindGlobalMaterialName(std::int32_t /*colourValue*/, std::u16string& /*name*/) { return false; }
