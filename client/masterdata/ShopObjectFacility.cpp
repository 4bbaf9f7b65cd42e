/*
 * Resolves a template id in two lookups, first its shop object row, then the facility at that
 * row's town and entry; a miss in either gives null, or -1 as the kind.
 */
#include "client/masterdata/ShopObjectFacility.h"

const TownFacilityInfoTemplate* FindShopObjectFacility(const TemplateRegistry& registry,
                                                       std::uint32_t templateId) {
    const ShopObjectTemplate* shop = registry.FindShopObject(templateId);
    return shop ? registry.GetTownFacility(shop->townId, shop->facilityEntry) : nullptr;
}

std::int32_t ShopObjectFacilityKind(const TemplateRegistry& registry, std::uint32_t templateId) {
    const TownFacilityInfoTemplate* facility = FindShopObjectFacility(registry, templateId);
    return facility ? facility->KeyType() : -1;
}
