#pragma once

#include "client/masterdata/TemplateRecord.h"
#include "client/masterdata/records/ItemTemplate.h"

// The item kinds whose rows are exactly an item-template row. Each is a class
// of its own so that a table holds records of one class only.

class ContainerTemplate : public TemplateRecordOf<ContainerTemplate, ItemTemplate> {};          // kind 11
class VecContainerTemplate : public TemplateRecordOf<VecContainerTemplate, ItemTemplate> {};    // kind 12
class FarmProductTemplate : public TemplateRecordOf<FarmProductTemplate, ItemTemplate> {};      // kind 21
class MarineProductTemplate : public TemplateRecordOf<MarineProductTemplate, ItemTemplate> {};  // kind 22
class StockFarmProductTemplate : public TemplateRecordOf<StockFarmProductTemplate, ItemTemplate> {
};                                                                                                // kind 23
class RawMaterialTemplate : public TemplateRecordOf<RawMaterialTemplate, ItemTemplate> {};        // kind 51
class FuelTemplate : public TemplateRecordOf<FuelTemplate, ItemTemplate> {};                      // kind 52
class OreTemplate : public TemplateRecordOf<OreTemplate, ItemTemplate> {};                        // kind 53
class AmmunitionTemplate : public TemplateRecordOf<AmmunitionTemplate, ItemTemplate> {};          // kind 54
class EventItemTemplate : public TemplateRecordOf<EventItemTemplate, ItemTemplate> {};            // kind 55
class BackGroundItemTemplate : public TemplateRecordOf<BackGroundItemTemplate, ItemTemplate> {};  // kind 56
class WreckageTemplate : public TemplateRecordOf<WreckageTemplate, ItemTemplate> {};              // kind 57
