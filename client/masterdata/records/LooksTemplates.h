#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "client/masterdata/TemplateRecord.h"
#include "client/masterdata/records/NestedRecords.h"
#include "serial/FieldCodecs.h"
#include "serial/WideText.h"

// The looks of worn clothes, the colours a template can take, skill names and
// the texts of the string table.

// "ClothesLooksInfoTemplate.dat". Rows of one looks part stand in looks-index
// order, so a row's looks index is its position within its part.
class ClothesLooksInfoTemplate : public TemplateRecordOf<ClothesLooksInfoTemplate> {
  public:
    std::uint8_t looksPart = kUnsetU8;  // body part 0 to 19
    std::uint32_t looksIndex = kUnsetU32;
    std::uint32_t templateId = kUnsetU32;  // the clothes' item template

    template <class Walk>
    bool Fields(Walk& w) {
        return w(looksPart) && w(looksIndex) && w(templateId);
    }
    bool operator==(const ClothesLooksInfoTemplate&) const = default;
};

// "TemplateColorInfo.dat": the colours of one item template. Each colour entry
// is the id of the engine material that shows it and the colour's name.
class TemplateColorInfo : public TemplateRecordOf<TemplateColorInfo> {
  public:
    std::uint32_t templateId = kUnsetU32;
    // Bit n stands for looks part n; worn parts put together after this one are left
    // out when their bit is clear.
    std::uint32_t partMask = kUnsetU32;
    CompactList<IdNameRecord> colours;  // indexed by colour index

    // A colour entry with this material id marks a colour index without a colour.
    static constexpr std::uint32_t kNoColour = kUnsetU32;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(templateId) && w(partMask) && w(colours);
    }
    bool operator==(const TemplateColorInfo&) const = default;

    // The entry of colour index n, or null when the row has none there.
    const IdNameRecord* Colour(std::size_t n) const {
        if (n >= colours.size() || colours[n].id == kNoColour) return nullptr;
        return &colours[n];
    }

    std::uint32_t ColourValue(std::size_t n) const {
        const IdNameRecord* colour = Colour(n);
        return colour ? colour->id : kNoColour;
    }
};

// "SkillNameInfo.dat".
class SkillNameInfo : public TemplateRecordOf<SkillNameInfo> {
  public:
    std::int8_t skillGroup = 0;
    std::int16_t skillIndex = 0;
    WideText name;

    template <class Walk>
    bool Fields(Walk& w) {
        return w(skillGroup) && w(skillIndex) && w(name);
    }
    bool operator==(const SkillNameInfo&) const = default;
};

// "StringTable.dat": a text by id, stored as a colour entry is.
class StringTableRecord : public TemplateRecordOf<StringTableRecord> {
  public:
    std::uint32_t stringId = kUnsetU32;
    std::u16string text;

    template <class Walk>
    bool Fields(Walk& w) {
        return w.Codec(WriteIdNamePair, ReadIdNamePair, stringId, text);
    }
    bool operator==(const StringTableRecord&) const = default;
};
