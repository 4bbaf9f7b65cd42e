// What a model wears: a player's looks on a human model and the equipped weapon and shield on a machine,
// both as one batch of its parts links.
#include <array>

#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/model/ModelObject.h"
#include "client/xm/Xm3DObject.h"
#include "client/xm/XmPartsLink.h"

namespace {

constexpr int32_t kHumanClass = 1, kMachineClass = 0;
// The link code of a looks part by its colour index 0 to 11; 0 beyond.
constexpr std::array<int32_t, 12> kLooksLinkCodes{0, 0, 0, 0, 0, 0, 1, 1, 7, 8, 9, 2};
constexpr int32_t kWeaponLinkCode = 3, kShieldLinkCode = 4;
constexpr int32_t kShieldKind = 36;
constexpr int32_t kShieldPlace = 1;
// Templates of kinds 0 and 1 are named by their looks index.
constexpr uint32_t kFirstTemplateKind = 2;

int32_t LooksLinkCode(int32_t colourIndex) {
    return colourIndex >= 0 && size_t(colourIndex) < kLooksLinkCodes.size()
               ? kLooksLinkCodes[size_t(colourIndex)]
               : 0;
}

CXmHumanWearManager* HumanWear(CXm3DObject* model) {
    return model && model->GetClassType() == kHumanClass
               ? dynamic_cast<CXmHumanWearManager*>(model->PartsManager())
               : nullptr;
}

}  // namespace

bool ModelObject::ApplyPartColours(CXm3DObject* model, const std::vector<LooksPart>& parts) {
    CXmHumanWearManager* wear = HumanWear(model);
    if (!wear) return false;
    wear->ClearParts();
    for (const LooksPart& part : parts) {
        const int32_t id = uint32_t(part.templateId) / 10000 < kFirstTemplateKind ? int32_t(part.looksIndex)
                                                                                  : part.templateId;
        wear->AddParts(id, part.colourValue, LooksLinkCode(part.partNumber));
    }
    wear->ApplyParts();
    return true;
}

bool ModelObject::ReleasePreviewParts(CXm3DObject* model, int32_t flag) {
    CXmHumanWearManager* wear = HumanWear(model);
    if (!wear) return false;
    wear->ClearParts();
    if (flag == 0) wear->ApplyParts();
    return true;
}

bool ModelObject::ApplyWeaponParts(CXm3DObject* model, const WeaponPartsList& list, int32_t selectedPlace) {
    CXmPartsLinkManager* links =
        model && model->GetClassType() == kMachineClass ? model->PartsManager() : nullptr;
    if (!links) return false;
    links->ClearParts();
    const kqItemTemplateUtil& kinds = kqItemTemplateUtil::Instance();
    for (size_t place = 0; place < list.templateIds.size(); ++place) {
        const int32_t id = list.templateIds[place];
        if (id == -1) continue;
        if (int32_t(place) == kShieldPlace && kinds.ValidKind(uint32_t(id)) == kShieldKind)
            links->AddParts(id, list.value, kShieldLinkCode);
        else if (int32_t(place) == selectedPlace)
            links->AddParts(id, list.value, kWeaponLinkCode);
    }
    links->ApplyParts();
    return true;
}
