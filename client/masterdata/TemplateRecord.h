#pragma once

#include <cstdint>

#include "serial/RecordFields.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"

// The polymorphic interface of every master-data row. It holds no data.
class TemplateRecord {
  public:
    virtual ~TemplateRecord() = default;

    // Empties the buffer and writes the record's fields into it.
    virtual bool Serialize(serialbuffer& buffer) const = 0;
    // Reads the record's fields from the buffer's read position; after a
    // failure the record is partly read.
    virtual bool Deserialize(serialbuffer& buffer) = 0;

    // No data of its own; each record class compares its fields.
    bool operator==(const TemplateRecord&) const = default;

  protected:
    TemplateRecord() = default;
    TemplateRecord(const TemplateRecord&) = default;
    TemplateRecord& operator=(const TemplateRecord&) = default;
};

namespace record {

// A record's fields written into the emptied buffer.
template <class Record>
bool SerializeRecord(const Record& record, serialbuffer& buffer) {
    buffer.Clear();
    serializer out;
    bool ok = out.BeginWrite(buffer) && WriteFields(out, record);
    return out.End() && ok;
}

// A record's fields read from the buffer's read position; after a failure the record is partly read.
template <class Record>
bool DeserializeRecord(Record& record, serialbuffer& buffer) {
    serializer in;
    bool ok = in.BeginRead(buffer) && ReadFields(in, record);
    return in.End() && ok;
}

}  // namespace record

// Gives a record class its Serialize and Deserialize from its field list.
// Base is the record class it extends (its fields come first), or
// TemplateRecord for a class that extends none:
//
//     class SkillNameInfo : public TemplateRecordOf<SkillNameInfo> { ... };
//     class WeaponTemplate : public TemplateRecordOf<WeaponTemplate, ItemTemplate> { ... };
template <class Record, class Base = TemplateRecord>
class TemplateRecordOf : public Base {
  public:
    bool Serialize(serialbuffer& buffer) const override {
        return record::SerializeRecord(static_cast<const Record&>(*this), buffer);
    }
    bool Deserialize(serialbuffer& buffer) override {
        return record::DeserializeRecord(static_cast<Record&>(*this), buffer);
    }

    bool operator==(const TemplateRecordOf&) const = default;
};

// The base of a small record held by value inside rows or as a list's element: a vector, a pair of
// values, a skill condition. It holds no data and no table pointer, which in a record of a few numbers
// would be as large as its fields, repeated in every row that holds one.
class ValueRecord {
  public:
    bool operator==(const ValueRecord&) const = default;
};

// A value record's Serialize and Deserialize from its field list, as TemplateRecordOf gives a row's, but
// not virtual. Base is the value record it extends, or ValueRecord:
//
//     class SkillRequirement : public ValueRecordOf<SkillRequirement> { ... };
//     class CodeParamEntry : public ValueRecordOf<CodeParamEntry, CodeParamRecord> {};
template <class Record, class Base = ValueRecord>
class ValueRecordOf : public Base {
  public:
    bool Serialize(serialbuffer& buffer) const {
        return record::SerializeRecord(static_cast<const Record&>(*this), buffer);
    }
    bool Deserialize(serialbuffer& buffer) {
        return record::DeserializeRecord(static_cast<Record&>(*this), buffer);
    }

    bool operator==(const ValueRecordOf&) const = default;
};

// Defaults of unsigned template fields: all bits set means "none".
inline constexpr std::uint8_t kUnsetU8 = 0xFF;
inline constexpr std::uint16_t kUnsetU16 = 0xFFFF;
inline constexpr std::uint32_t kUnsetU32 = 0xFFFFFFFF;
