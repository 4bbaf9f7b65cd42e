#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "qn/formats/ByteStream.h"
#include "qn/formats/DeviceValues.h"

// Writers of the asset library's data files, written from their layouts and not through the library's
// own writers, so that a fault shared by a reader and its writer cannot pass a round trip.
namespace testsupport {

inline void WriteWide(QnByteWriter& out, const std::u16string& text) {
    out.U16(uint16_t(text.size()));
    for (const char16_t unit : text) out.U16(unit);
}

// A record of the human data file; a pickup name makes it a head or wig part.
struct HumanRecordFixture {
    uint32_t id = 0;
    std::u16string male;
    std::u16string female;
    uint8_t skinned = 1;
    std::optional<std::u16string> pickup;
};

struct HumanDataFixture {
    uint16_t version = 0x0103;
    std::vector<HumanRecordFixture> structures, bodyParts, headParts, wigParts;
    std::u16string malePath = u"./male", femalePath = u"./female", attachPath = u"./attach";
};

inline std::vector<uint8_t> WriteHumanDataFile(const HumanDataFixture& data) {
    QnByteWriter out;
    out.U16(data.version);
    for (const auto* section : {&data.structures, &data.bodyParts, &data.headParts, &data.wigParts}) {
        out.U16(uint16_t(section->size()));
        for (const HumanRecordFixture& r : *section) {
            out.U32(r.id);
            WriteWide(out, r.male);
            WriteWide(out, r.female);
            out.U8(r.skinned);
            if (r.pickup) WriteWide(out, *r.pickup);
        }
    }
    WriteWide(out, data.malePath);
    WriteWide(out, data.femalePath);
    WriteWide(out, data.attachPath);
    return out.Take();
}

struct HumanTextureFixture {
    uint32_t id = 0;
    std::u16string maleBody, maleHead, femaleBody, femaleHead;
};

inline std::vector<uint8_t> WriteHumanTextureList(const std::vector<HumanTextureFixture>& textures) {
    QnByteWriter out;
    out.U16(uint16_t(textures.size()));
    for (const HumanTextureFixture& t : textures) {
        out.U32(t.id);
        for (const std::u16string* name : {&t.maleBody, &t.maleHead, &t.femaleBody, &t.femaleHead})
            WriteWide(out, *name);
    }
    return out.Take();
}

// A wear record in the layout of its version: 0x0100 without material IDs, 0x0101 with exactly the first
// one, later versions with a counted list.
struct WearRecordFixture {
    uint16_t version = 0x0103;
    uint32_t id = 0;
    std::vector<uint32_t> materials;
    std::u16string det1, det2, attach, pickup;
    uint16_t type = 0, category = 11;
    uint32_t influence = 0;
    uint16_t attachFlags = 0;
    uint8_t skinned = 1;
};

inline std::vector<uint8_t> WriteWearList(const std::vector<WearRecordFixture>& records,
                                          uint16_t listVersion = 0x0103) {
    QnByteWriter out;
    out.U16(listVersion);
    out.U32(uint32_t(records.size()));
    for (const WearRecordFixture& r : records) {
        out.U16(r.version);
        out.U32(r.id);
        if (r.version == 0x0101) {
            out.U32(r.materials.empty() ? 0 : r.materials.front());
        } else if (r.version >= 0x0102) {
            out.U16(uint16_t(r.materials.size()));
            for (const uint32_t id : r.materials) out.U32(id);
        }
        for (const std::u16string* text : {&r.det1, &r.det2, &r.attach, &r.pickup}) WriteWide(out, *text);
        out.U16(r.type);
        out.U16(r.category);
        out.U32(r.influence);
        out.U16(r.attachFlags);
        out.U8(r.skinned);
    }
    return out.Take();
}

// A 3D object file: its flag word, level-of-detail scale and level model names.
inline std::vector<uint8_t> WriteObjectFile(uint32_t flags, float scale,
                                            const std::vector<std::u16string>& names) {
    QnByteWriter out;
    out.U16(0x0100);
    out.U32(flags);
    out.F32(scale);
    out.U16(uint16_t(names.size()));
    for (const std::u16string& name : names) WriteWide(out, name);
    return out.Take();
}

// An SE list (".XSEL"): motions of timed entries, each with its sounds. Start and living values are in
// tenths of a frame as in the file; distances are written from version 0x101.
struct SEResourceFixture {
    std::u16string name = u"se.wav";
    int16_t living = 0, frequency = 100;
    uint8_t priority = 0, volume = 127, loop = 0, repeat = 0;
    uint16_t maxDistance = 50, minDistance = 5;
};
struct SEEntryFixture {
    uint16_t start = 0, living = 0, type = 0;
    std::vector<SEResourceFixture> resources{SEResourceFixture{}};
};
struct SEMotionFixture {
    std::u16string name;
    std::vector<SEEntryFixture> entries;
};

inline std::vector<uint8_t> WriteSEList(const std::vector<SEMotionFixture>& motions,
                                        uint16_t version = 0x101) {
    QnByteWriter out;
    out.U16(version);
    out.U16(uint16_t(motions.size()));
    for (const SEMotionFixture& motion : motions) {
        WriteWide(out, motion.name);
        out.U16(uint16_t(motion.entries.size()));
        for (const SEEntryFixture& entry : motion.entries) {
            for (const uint16_t v : {entry.start, entry.living, entry.type, uint16_t(entry.resources.size())})
                out.U16(v);
            for (const SEResourceFixture& r : entry.resources) {
                WriteWide(out, r.name);
                out.U16(uint16_t(r.living));
                out.U16(uint16_t(r.frequency));
                for (const uint8_t b : {r.priority, r.volume, r.loop, r.repeat}) out.U8(b);
                if (version >= 0x101) {
                    out.U16(r.maxDistance);
                    out.U16(r.minDistance);
                }
            }
        }
    }
    return out.Take();
}

struct MaterialRecordFixture {
    uint32_t id = 0;
    std::u16string name;
    D3DMATERIAL9 values;
};

inline std::vector<uint8_t> WriteMaterialReplacementFile(const std::vector<MaterialRecordFixture>& records,
                                                         uint16_t version = 1) {
    QnByteWriter out;
    out.U16(version);
    out.U16(uint16_t(records.size()));
    for (const MaterialRecordFixture& r : records) {
        out.U32(r.id);
        WriteWide(out, r.name);
        for (const D3DCOLORVALUE& c :
             {r.values.Diffuse, r.values.Ambient, r.values.Specular, r.values.Emissive})
            for (const float v : {c.r, c.g, c.b, c.a}) out.F32(v);
        out.F32(r.values.Power);
    }
    return out.Take();
}

}  // namespace testsupport
