#pragma once

#include <cstdint>
#include <string>

#include "client/masterdata/TemplateRecord.h"
#include "serial/FieldCodecs.h"

// Small records held by value inside template rows (and, for a few, inside
// other parts of the client).

class Vector3Record : public ValueRecordOf<Vector3Record> {
  public:
    Vector3Record() = default;
    Vector3Record(float x, float y, float z) : x(x), y(y), z(z) {}

    float x = 0;
    float y = 0;
    float z = 0;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(x) && w(y) && w(z);
    }
    bool operator==(const Vector3Record&) const = default;
};

class IdValueRecord : public ValueRecordOf<IdValueRecord> {
  public:
    std::uint32_t id = kUnsetU32;
    std::int32_t value = 0;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(id) && w(value);
    }
    bool operator==(const IdValueRecord&) const = default;
};

// One skill condition: the player's value of the skill must be at least requiredValue.
class SkillRequirement : public ValueRecordOf<SkillRequirement> {
  public:
    std::int8_t skillGroup = 0;
    // The vehicle check reads only the low byte and ignores entries of 21 or more.
    std::int16_t skillIndex = 0;
    std::int32_t requiredValue = 0;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(skillGroup) && w(skillIndex) && w(requiredValue);
    }
    bool operator==(const SkillRequirement&) const = default;
};

class SkillRequirementInfo : public ValueRecordOf<SkillRequirementInfo> {
  public:
    std::int8_t skillGroup = 0;
    std::int16_t skillIndex = 0;
    std::int32_t requiredValue = 0;
    std::int32_t extraValue = 0;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(skillGroup) && w(skillIndex) && w(requiredValue) && w(extraValue);
    }
    bool operator==(const SkillRequirementInfo&) const = default;
};

// Held as a nested member; CodeParamEntry is the same layout as a list element.
class CodeParamRecord : public ValueRecordOf<CodeParamRecord> {
  public:
    std::int8_t code = 0;
    std::int32_t firstParameter = 0;
    std::int32_t secondParameter = 0;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(code) && w(firstParameter) && w(secondParameter);
    }
    bool operator==(const CodeParamRecord&) const = default;
};

class CodeParamEntry : public ValueRecordOf<CodeParamEntry, CodeParamRecord> {};
// The values of a quest of the NPC quest list: the same byte and two values.
class QuestValues : public ValueRecordOf<QuestValues, CodeParamRecord> {};

class I32TripleRecord : public ValueRecordOf<I32TripleRecord> {
  public:
    std::int32_t first = 0;
    std::int32_t second = 0;
    std::int32_t third = 0;

    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteI32Triple, ReadI32Triple, first, second, third);
    }
    bool operator==(const I32TripleRecord&) const = default;
};

class U32PairRecord : public ValueRecordOf<U32PairRecord> {
  public:
    std::uint32_t first = kUnsetU32;
    std::uint32_t second = kUnsetU32;

    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteU32Pair, ReadU32Pair, first, second);
    }
    bool operator==(const U32PairRecord&) const = default;
};

class AppendItemInfo : public ValueRecordOf<AppendItemInfo> {
  public:
    std::uint32_t first = kUnsetU32;
    std::uint32_t second = kUnsetU32;
    std::uint32_t third = kUnsetU32;
    std::uint32_t fourth = kUnsetU32;

    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteFourUInt32Fields, ReadFourUInt32Fields, first, second, third, fourth);
    }
    bool operator==(const AppendItemInfo&) const = default;
};

class IdNameRecord : public ValueRecordOf<IdNameRecord> {
  public:
    std::uint32_t id = kUnsetU32;
    std::u16string name;

    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteIdNamePair, ReadIdNamePair, id, name);
    }
    bool operator==(const IdNameRecord&) const = default;
};

// One row of shop price figures.
class ShopPriceRow : public ValueRecordOf<ShopPriceRow> {
  public:
    std::uint16_t percent = kUnsetU16;       // rate in percent of the mode-0 price
    std::uint16_t value = kUnsetU16;         // factor of the mode-1 price
    CompactList<std::uint16_t> rankFactors;  // indexed by player rank 0 to 15

    template <class Walk>
    bool Fields(Walk& w) {
        return w(percent) && w(value) && w(rankFactors);
    }
    bool operator==(const ShopPriceRow&) const = default;
};
