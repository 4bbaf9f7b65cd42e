#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/render/LightSetFile.h"
#include "client/render/TimeSheets.h"
#include "client/render/sound/BgmAreaMap.h"
#include "client/render/sound/BgmPlayer.h"
#include "client/render/sound/SoundEffectTable.h"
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

// The sound list, one tab-separated row a line (names in ASCII).
inline std::string WriteSoundEffectList(const std::vector<SoundEffectRow>& rows) {
    std::string text;
    for (const SoundEffectRow& r : rows) {
        text += std::to_string(r.category) + "\t" + std::to_string(r.entry) + "\t" +
                std::to_string(r.variant) + "\t" + std::to_string(r.subIndex) + "\t" +
                std::string(r.file.begin(), r.file.end()) + "\t" + std::to_string(r.voices) + "\r\n";
    }
    return text;
}

// The track table: a line of name, gain, mix, time and ratio per track.
inline std::string WriteBgmTrackTable(const std::vector<BgmTrack>& tracks) {
    std::string text;
    for (const BgmTrack& t : tracks) {
        text += std::string(t.name.begin(), t.name.end()) + " " + std::to_string(t.gain) + " " +
                std::to_string(t.reverbMix) + " " + std::to_string(t.reverbTime) + " " +
                std::to_string(t.highRatio) + "\n";
    }
    return text;
}

// The package table: a header per package with its index, then its entries.
struct BgmPackageFixture {
    std::string name;
    uint32_t index = 0;
    struct Entry {
        int32_t track = 0;
        float volume = 0.0f;
        int32_t repeats = 0;
    };
    std::vector<Entry> entries;
};
inline std::string WriteBgmPackageTable(const std::vector<BgmPackageFixture>& packages) {
    std::string text;
    for (const BgmPackageFixture& p : packages) {
        text += p.name + "\t" + std::to_string(p.index) + "\r\n";
        for (const BgmPackageFixture::Entry& e : p.entries)
            text += std::to_string(e.track) + "\t" + std::to_string(e.volume) + "\t" +
                    std::to_string(e.repeats) + "\r\n";
    }
    return text;
}

// A music grid of the size given, silent (255) but for the cells set.
inline std::vector<uint8_t> WriteBgmGrid(uint32_t bytes,
                                         const std::vector<std::pair<uint32_t, uint8_t>>& cells) {
    std::vector<uint8_t> grid(bytes, BgmAreaMap::kNoMusic);
    for (const auto& [offset, package] : cells) grid.at(offset) = package;
    return grid;
}

}  // namespace testsupport
