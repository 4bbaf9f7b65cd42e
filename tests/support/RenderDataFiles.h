#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/render/LightSetFile.h"
#include "client/render/TimeSheets.h"
#include "qn/formats/ByteStream.h"

// Writers of the rendering's data files, in the layouts their readers take.
namespace testsupport {

inline std::vector<uint8_t> WriteNamedTimeSheet(const std::vector<NamedTimeKey>& keys) {
    QnByteWriter out;
    out.U16(uint16_t(keys.size()));
    for (const NamedTimeKey& key : keys) {
        out.U16(uint16_t(key.name.size()));
        for (const char16_t unit : key.name) out.U16(unit);
        out.F32(key.time);
    }
    return out.Take();
}

inline std::vector<uint8_t> WriteColorTimeSheet(const std::vector<ColorKey>& keys, ColorSheetForm form) {
    QnByteWriter out;
    out.U16(uint16_t(keys.size()));
    for (const ColorKey& key : keys) {
        out.F32(key.time);
        if (form == ColorSheetForm::Vector) {
            for (const float v : {key.value.x, key.value.y, key.value.z, key.value.w}) out.F32(v);
        } else {
            out.U32(PackColor(key.value));
        }
    }
    return out.Take();
}

// A ".lit" file of the rows (names in ASCII), with its count line and header.
inline std::string WriteLightSetFile(const std::vector<LightSetRow>& rows) {
    std::string text = std::to_string(rows.size() + 1) + "\r\nname,index,...\r\n";
    const auto number = [](float v) { return std::to_string(v); };
    for (const LightSetRow& row : rows) {
        const D3DLIGHT9& l = row.light;
        text += std::string(row.name.begin(), row.name.end()) + "," + std::to_string(row.index + 1);
        for (const float v : {l.Diffuse.r, l.Diffuse.g, l.Diffuse.b, l.Diffuse.a, l.Ambient.r, l.Ambient.g,
                              l.Ambient.b, l.Specular.r, l.Specular.g, l.Specular.b})
            text += "," + number(v);
        text += "," + std::to_string(l.Type);
        for (const float v : {l.Attenuation0, l.Attenuation1, l.Attenuation2, l.Falloff, l.Phi, l.Theta,
                              l.Range, 0.0f, l.Direction.x, l.Direction.y, l.Direction.z})
            text += "," + number(v);
        text += "\r\n";
    }
    return text;
}

}  // namespace testsupport
