#pragma once

#include <cstdint>

#include "client/masterdata/TemplateRecord.h"
#include "client/masterdata/records/NestedRecords.h"

// The rows of the four production tables. Each begins with a ProductionTemplate
// part (the production id, what it consumes and yields, the skills it needs and
// its duration) followed by what the product family adds.

// One material requirement of a production.
class ProductionMaterial : public ValueRecordOf<ProductionMaterial> {
  public:
    // kUnsetU32: any item of itemKind whose sub-type is in acceptedSubTypes.
    std::uint32_t materialTemplate = kUnsetU32;
    std::uint16_t itemKind = kUnsetU16;  // template id / 10000 of the material
    CompactList<std::uint32_t> acceptedSubTypes;
    std::int32_t count = 0;  // pieces one production needs
    std::uint32_t value = kUnsetU32;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(materialTemplate) && w(itemKind) && w(acceptedSubTypes) && w(count) && w(value);
    }
    bool operator==(const ProductionMaterial&) const = default;
};

// The player data has a production list entry of the same name; this is the row element.
namespace masterdata {

class ProductionItemEntry : public ValueRecordOf<ProductionItemEntry> {
  public:
    std::uint32_t templateId = kUnsetU32;
    std::uint32_t count = kUnsetU32;  // pieces per production
    std::uint8_t flag = kUnsetU8;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(templateId) && w(count) && w(flag);
    }
    bool operator==(const ProductionItemEntry&) const = default;
};

}  // namespace masterdata

class ProductionTemplate : public TemplateRecordOf<ProductionTemplate> {
  public:
    // Key of the row in its table; also the item template id of the finished product.
    std::uint32_t productionId = kUnsetU32;
    CompactList<ProductionMaterial> materials;
    CompactList<masterdata::ProductionItemEntry> products;
    CompactList<masterdata::ProductionItemEntry> secondItems;
    // Entries with a negative skill group impose nothing.
    CompactList<SkillRequirementInfo> skillRequirements;
    CompactList<CodeParamEntry> codes;
    CompactList<std::uint32_t> words;
    // first: the duration; a production started at S runs while the server time is before S + first.
    I32TripleRecord durationTriple;
    CodeParamRecord codeRecord;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(productionId) && w(materials) && w(products) && w(secondItems) && w(skillRequirements) &&
               w(codes) && w(words) && w(durationTriple) && w(codeRecord);
    }
    bool operator==(const ProductionTemplate&) const = default;
};

class VehicleProductionPart : public ValueRecordOf<VehicleProductionPart> {
  public:
    bool placedInSpace = false;  // the product is looked up among the items placed in space
    CompactList<SkillRequirementInfo> skillRequirements;
    I32TripleRecord triple;
    CompactList<std::uint32_t> words;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(placedInSpace) && w(skillRequirements) && w(triple) && w(words);
    }
    bool operator==(const VehicleProductionPart&) const = default;
};

class WeaponProductionPart : public ValueRecordOf<WeaponProductionPart> {
  public:
    // A product container holding this template also counts as holding the product.
    std::uint32_t variantTemplate = kUnsetU32;
    CompactList<std::int32_t> values;
    std::int32_t lastValue = 0;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(variantTemplate) && w(values) && w(lastValue);
    }
    bool operator==(const WeaponProductionPart&) const = default;
};

// "VehicleProductionTemplate.dat".
class VehicleProductionTemplate : public TemplateRecordOf<VehicleProductionTemplate, ProductionTemplate> {
  public:
    VehicleProductionPart vehiclePart;
    // Whether the machine may be taken apart again. The rows' description names no such field, so it
    // is not read from the file: every machine may be, and the server decides.
    bool dismantleFlag = true;

    template <class Walk>
    bool Fields(Walk& w) {
        return ProductionTemplate::Fields(w) && w(vehiclePart);
    }
    bool operator==(const VehicleProductionTemplate&) const = default;
};

// "RawMaterialProductionTemplate.dat": the production part alone.
class RawMaterialProductionTemplate
    : public TemplateRecordOf<RawMaterialProductionTemplate, ProductionTemplate> {};

// "WeaponProductionTemplate.dat".
class WeaponProductionTemplate : public TemplateRecordOf<WeaponProductionTemplate, ProductionTemplate> {
  public:
    CompactList<WeaponProductionPart> variants;

    template <class Walk>
    bool Fields(Walk& w) {
        return ProductionTemplate::Fields(w) && w(variants);
    }
    bool operator==(const WeaponProductionTemplate&) const = default;
};

// "ClothesProductionTemplate.dat": the weapon production row under a class of its own.
class ClothesProductionTemplate
    : public TemplateRecordOf<ClothesProductionTemplate, WeaponProductionTemplate> {};
