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

// Gives a record class its Serialize and Deserialize from its field list.
// Base is the record class it extends (its fields come first), or
// TemplateRecord for a class that extends none:
//
//     class SkillRequirement : public TemplateRecordOf<SkillRequirement> { ... };
//     class WeaponTemplate : public TemplateRecordOf<WeaponTemplate, ItemTemplate> { ... };
template <class Record, class Base = TemplateRecord>
class TemplateRecordOf : public Base {
  public:
    bool Serialize(serialbuffer& buffer) const override {
        buffer.Clear();
        serializer out;
        bool ok = out.BeginWrite(buffer) && record::WriteFields(out, static_cast<const Record&>(*this));
        return out.End() && ok;
    }

    bool Deserialize(serialbuffer& buffer) override {
        serializer in;
        bool ok = in.BeginRead(buffer) && record::ReadFields(in, static_cast<Record&>(*this));
        return in.End() && ok;
    }

    bool operator==(const TemplateRecordOf&) const = default;
};

// Defaults of unsigned template fields: all bits set means "none".
inline constexpr std::uint8_t kUnsetU8 = 0xFF;
inline constexpr std::uint16_t kUnsetU16 = 0xFFFF;
inline constexpr std::uint32_t kUnsetU32 = 0xFFFFFFFF;
