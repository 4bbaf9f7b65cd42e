#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qn/formats/ByteStream.h"

// Writers of the object data's link files, written from their layouts.
namespace testsupport {

inline void WriteText16(QnByteWriter& out, const std::u16string& text) {
    out.U16(uint16_t(text.size()));
    for (const char16_t unit : text) out.U16(unit);
}

struct IdLinkRowFixture {
    uint32_t modelId = 0;
    std::u16string name = u"model.set";
    uint16_t category = 1;
    uint32_t value = 0;
    std::u16string previewModel, previewSecond, previewPose;
};

inline std::vector<uint8_t> WriteIdLinkFile(const std::vector<IdLinkRowFixture>& rows) {
    QnByteWriter out;
    out.U16(uint16_t(rows.size()));
    for (const IdLinkRowFixture& row : rows) {
        out.U32(row.modelId);
        WriteText16(out, row.name);
        out.U16(row.category);
        out.U32(row.value);
        for (const std::u16string* text : {&row.previewModel, &row.previewSecond, &row.previewPose})
            WriteText16(out, *text);
    }
    return out.Take();
}

// "WeaponLink.bin" and "EquipLink.bin".
struct LinkRowFixture {
    uint32_t key = 0;
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
};

inline std::vector<uint8_t> WriteLinkFile(const std::vector<LinkRowFixture>& rows, uint16_t version = 257) {
    QnByteWriter out;
    out.U16(version);
    out.U16(uint16_t(rows.size()));
    for (const LinkRowFixture& row : rows) {
        out.U32(row.key);
        out.U16(uint16_t(row.pairs.size()));
        for (const auto& [first, second] : row.pairs) {
            out.U32(first);
            out.U32(second);
        }
    }
    return out.Take();
}

}  // namespace testsupport
