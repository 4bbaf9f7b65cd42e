#pragma once

#include <cstdint>

#include "client/masterdata/TemplateRecord.h"
#include "client/masterdata/records/NestedRecords.h"
#include "serial/WideText.h"

// The mines and the mine blocks.

// "MineInfoTemplate.dat".
class MineInfoTemplate : public TemplateRecordOf<MineInfoTemplate> {
  public:
    std::uint32_t id = kUnsetU32;
    std::uint16_t value = kUnsetU16;
    WideText text;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(id) && w(value) && w(text);
    }
    bool operator==(const MineInfoTemplate&) const = default;
};

// "MineBlockTemplate.dat": one block, keyed by its id. The five settings are the
// small value records shared with the other rows: the first has a skill
// requirement's layout, settings 2 to 4 are one class and setting 5 its twin.
class MineBlockTemplate : public TemplateRecordOf<MineBlockTemplate> {
  public:
    std::uint32_t blockId = kUnsetU32;
    CompactList<IdValueRecord> pairs;
    std::uint32_t valueA = kUnsetU32;
    CompactList<std::uint32_t> ids;
    std::uint32_t valueB = kUnsetU32;
    std::uint32_t miningTime = kUnsetU32;  // the mining window's timer runs this long
    std::uint32_t valueC = kUnsetU32;
    SkillRequirementInfo setting1;
    CodeParamRecord setting2;
    CodeParamRecord setting3;
    CodeParamRecord setting4;
    CodeParamEntry setting5;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(blockId) && w(pairs) && w(valueA) && w(ids) && w(valueB) && w(miningTime) && w(valueC) &&
               w(setting1) && w(setting2) && w(setting3) && w(setting4) && w(setting5);
    }
    bool operator==(const MineBlockTemplate&) const = default;
};
