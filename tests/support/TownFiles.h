/*
 * Serialises fixture structs into the byte layouts of the town files, so tests can state just the
 * fields they care about and leave the rest at their defaults. The order of the write calls is the
 * file layout, and changing it changes the format the tests produce. Index writers hand back the
 * bytes together with the start of each record, in the order of the input.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qn/formats/ByteStream.h"
#include "serial/serialbuffer.h"
#include "serial/serializer.h"

// Writers of the towns' files from their layouts: the model-set file, the index files (part list, mining
// grid index, city name list: records found by byte offset, so each writer answers the offset of every
// record it wrote) and the mining grid file.
namespace testsupport {

// Writes the length in UTF-16 units, then the units, with no terminator: "grid.dat" is 8 followed
// by eight units. The count has 16 bits, so the text must not exceed 65535 units.
inline void WriteUnits16(QnByteWriter& out, const std::u16string& text) {
    out.U16(uint16_t(text.size()));
    for (const char16_t unit : text) out.U16(unit);
}

struct TownElementFixture {
    float x = 0, y = 0, z = 0;
    float ex = 0, ey = 0, ez = 0;  // degrees
    std::u16string name = u"house.DET";
    uint8_t cached = 0;
    float spinRpm = 0;
};

inline std::vector<uint8_t> TownModelSetFile(const std::vector<TownElementFixture>& elements) {
    QnByteWriter out;
    out.U16(uint16_t(elements.size()));
    for (const TownElementFixture& e : elements) {
        // Position first, then the angles, in the order the fields are declared.
        for (const float v : {e.x, e.y, e.z, e.ex, e.ey, e.ez}) out.F32(v);
        WriteUnits16(out, e.name);
        out.U8(e.cached);
        out.F32(e.spinRpm);
    }
    return out.Take();
}

struct TownPartRecordFixture {
    uint32_t id = 1;
    float x = 0, y = 0, z = 0;  // km
    std::u16string modelSet = u"./resource/town/part.set";
    float keepKm = 0, drawKm = 0, pickKm = 0;
    uint8_t drawFlag = 0;
    uint16_t attribute16 = 0;
    uint8_t attribute8 = 0;
    uint8_t groundAlign = 0;
};

// An index file of records written one after another, with each record's offset.
struct IndexFile {
    // offsets[i] is where record i starts in bytes, so offsets has one entry per record and starts
    // with 0 unless there are none.
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> offsets;
};

inline IndexFile TownPartListFile(const std::vector<TownPartRecordFixture>& records) {
    IndexFile file;
    QnByteWriter out;
    std::size_t written = 0;
    for (const TownPartRecordFixture& r : records) {
        // Taken before the record is added, so it marks its start and not its end.
        file.offsets.push_back(uint32_t(written));
        // Each record gets its own writer because its size, which varies with the path length, is
        // needed for the next offset.
        QnByteWriter record;
        record.U32(r.id);
        for (const float v : {r.x, r.y, r.z}) record.F32(v);
        WriteUnits16(record, r.modelSet);
        for (const float v : {r.keepKm, r.drawKm, r.pickKm}) record.F32(v);
        record.U8(r.drawFlag);
        record.U16(r.attribute16);
        record.U8(r.attribute8);
        record.U8(r.groundAlign);
        const std::vector<uint8_t> bytes = record.Take();
        out.Raw(bytes);
        written += bytes.size();
    }
    file.bytes = out.Take();
    return file;
}

struct MineGridIndexFixture {
    float originXKm = 0, originYKm = 0;
    std::u16string name = u"grid.dat";
};

inline IndexFile MineGridIndexFile(const std::vector<MineGridIndexFixture>& records) {
    IndexFile file;
    for (const MineGridIndexFixture& r : records) {
        // The bytes gathered so far give the offset: a first record named "grid.dat" takes 8 + 2 +
        // 16 = 26 bytes, so the second starts at 26.
        file.offsets.push_back(uint32_t(file.bytes.size()));
        QnByteWriter record;
        record.F32(r.originXKm);
        record.F32(r.originYKm);
        WriteUnits16(record, r.name);
        const std::vector<uint8_t> bytes = record.Take();
        file.bytes.insert(file.bytes.end(), bytes.begin(), bytes.end());
    }
    return file;
}

// Big-endian, counts in the serial archive's encoding.
inline std::vector<uint8_t> MineGridFile(uint32_t gridId, const std::vector<std::vector<uint8_t>>& rows,
                                         uint16_t version = 1) {
    serialbuffer buffer;
    serializer out;
    out.BeginWrite(buffer);
    out.WriteUInt16(version);
    out.WriteUInt32(gridId);
    out.WriteCount(uint32_t(rows.size()));
    for (const std::vector<uint8_t>& row : rows) {
        // Each row carries its own count, so rows may differ in length: {1, 2} and {3} are written
        // as 2, then 2, 1, 2, then 1, 3.
        out.WriteCount(uint32_t(row.size()));
        for (const uint8_t cell : row) out.WriteUInt8(cell);
    }
    out.End();
    return buffer.Bytes();
}

struct CityNameRecordFixture {
    uint32_t cityId = 1;
    std::u16string sequence = u"city.brv";
    std::u16string pattern;
};

inline IndexFile CityNameListFile(const std::vector<CityNameRecordFixture>& records) {
    IndexFile file;
    for (const CityNameRecordFixture& r : records) {
        file.offsets.push_back(uint32_t(file.bytes.size()));
        QnByteWriter record;
        record.U32(r.cityId);
        // A record with this id consists of the id alone, without the two texts. It still gets an
        // offset, and the next record follows right after the id.
        if (r.cityId != 0xFFFFFFFF) {
            WriteUnits16(record, r.sequence);
            WriteUnits16(record, r.pattern);
        }
        const std::vector<uint8_t> bytes = record.Take();
        file.bytes.insert(file.bytes.end(), bytes.begin(), bytes.end());
    }
    return file;
}

}  // namespace testsupport
