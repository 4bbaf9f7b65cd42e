#pragma once
// The town facility an object runs as a shop: a vehicle or a camp template listed as a shop object names
// a town and an entry of that town's facility list.
#include <cstdint>

#include "client/masterdata/TemplateRegistry.h"

// The facility the object is the shop object of; null when it is none or the entry is missing.
const TownFacilityInfoTemplate* FindShopObjectFacility(const TemplateRegistry& registry,
                                                       std::uint32_t templateId);
// That facility's kind; -1 when there is none.
std::int32_t ShopObjectFacilityKind(const TemplateRegistry& registry, std::uint32_t templateId);
