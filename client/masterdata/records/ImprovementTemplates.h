#pragma once

#include <cstdint>

#include "client/masterdata/TemplateRecord.h"
#include "client/masterdata/records/NestedRecords.h"

// How machines are improved and how mining works. A vehicle template names its
// improvement record; the improvement id keys the level rows, and a level row
// gives the skills, duration and values of one improvement level.

// "VehicleImprovementTemplate.dat".
class VehicleImprovementTemplate : public TemplateRecordOf<VehicleImprovementTemplate> {
  public:
    std::uint32_t id = kUnsetU32;
    CompactList<std::uint32_t> ids;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(id) && w(ids);
    }
    bool operator==(const VehicleImprovementTemplate&) const = default;
};

// "MiningAbilityTemplate.dat": the improvement row under a class of its own.
class MiningAbilityTemplate : public TemplateRecordOf<MiningAbilityTemplate, VehicleImprovementTemplate> {};

// "ImprovedVehicleInfoTemplate.dat".
class ImprovedVehicleInfoTemplate : public TemplateRecordOf<ImprovedVehicleInfoTemplate> {
  public:
    std::uint32_t id = kUnsetU32;
    CompactList<std::uint32_t> list1;
    CompactList<std::uint32_t> list2;
    CompactList<std::uint32_t> list3;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(id) && w(list1) && w(list2) && w(list3);
    }
    bool operator==(const ImprovedVehicleInfoTemplate&) const = default;
};

// "VehicleImprovementLevelInfo.dat": one level of an improvement. Level L of an
// improvement is the L-th row of its id in file order; the level byte is carried only.
class VehicleImprovementLevelInfo : public TemplateRecordOf<VehicleImprovementLevelInfo> {
  public:
    std::uint32_t improvementId = kUnsetU32;
    std::uint8_t level = kUnsetU8;
    CompactList<SkillRequirementInfo> skillRequirements;  // every one must be met
    CompactList<CodeParamEntry> list2;
    I32TripleRecord durationTriple;  // first value: the time the improvement step takes
    CodeParamRecord record2;
    // The level's value pairs of improvement kinds 8, 9 and 10.
    IdValueRecord kind8Value;
    IdValueRecord kind9Value;
    IdValueRecord kind10Value;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(improvementId) && w(level) && w(skillRequirements) && w(list2) && w(durationTriple) &&
               w(record2) && w(kind8Value) && w(kind9Value) && w(kind10Value);
    }
    bool operator==(const VehicleImprovementLevelInfo&) const = default;

    // The value pair of improvement kind 8, 9 or 10; null for any other kind.
    const IdValueRecord* KindValue(std::uint32_t kind) const {
        switch (kind) {
            case 8:
                return &kind8Value;
            case 9:
                return &kind9Value;
            case 10:
                return &kind10Value;
            default:
                return nullptr;
        }
    }
};

// "MiningTemplate.dat": the element and nested classes of a level row, in an order of its own.
class MiningTemplate : public TemplateRecordOf<MiningTemplate> {
  public:
    std::uint32_t id = kUnsetU32;
    I32TripleRecord triple;
    CompactList<SkillRequirementInfo> requirements;
    CompactList<CodeParamEntry> list2;
    CodeParamRecord record2;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(id) && w(triple) && w(requirements) && w(list2) && w(record2);
    }
    bool operator==(const MiningTemplate&) const = default;
};
