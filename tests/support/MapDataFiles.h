#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/gamewindow/MapDataFiles.h"
#include "qn/formats/ByteStream.h"

// The writers of the map data files' records (layouts in client/gamewindow/MapDataFiles.h); a file is
// records one after the other, found by their offsets.
namespace testsupport {

inline void WriteMapText(QnByteWriter& out, const std::u16string& text) {
    out.U16(static_cast<std::uint16_t>(text.size()));
    for (char16_t unit : text) out.U16(unit);
}

inline void WriteMapVector(QnByteWriter& out, const tagQN_3DVECTOR& v) {
    out.F32(v.x);
    out.F32(v.y);
    out.F32(v.z);
}

inline std::vector<std::uint8_t> WriteMap2DRecord(const Map2DRecordFields& record) {
    QnByteWriter out;
    out.I32(record.mapId);
    WriteMapText(out, record.listFile);
    WriteMapText(out, record.title);
    out.I32(record.pictureNumber);
    out.U16(static_cast<std::uint16_t>(record.tileWidth));
    out.U16(static_cast<std::uint16_t>(record.tileHeight));
    out.U16(static_cast<std::uint16_t>(record.columns));
    out.U16(static_cast<std::uint16_t>(record.rows));
    out.F32(record.extentX);
    out.F32(record.extentY);
    out.F32(record.zoom);
    out.F32(record.originX);
    out.F32(record.originY);
    return out.Take();
}

// The 3D map record of space area 43 the pixel tests open: a 45-degree view from 10 above the area's
// centre, the near and far planes at 1 and 100, the model at its own scale.
inline Map3DRecord SpaceZoneMapRecord() {
    Map3DRecord record;
    record.fieldOfView = 45.0f;
    record.nearPlane = 1.0f;
    record.farPlane = 100.0f;
    record.modelScale = 1.0f;
    record.eyeOffset = {0.0f, 0.0f, 10.0f};
    record.up = {0.0f, 1.0f, 0.0f};
    record.areaId = 43;
    return record;
}

inline std::vector<std::uint8_t> WriteMap3DRecord(const Map3DRecord& record) {
    QnByteWriter out;
    WriteMapText(out, record.modelFile);
    WriteMapText(out, record.title);
    out.I32(record.mapId);
    out.I32(record.pictureNumber);
    out.F32(record.fieldOfView);
    out.F32(record.nearPlane);
    out.F32(record.farPlane);
    out.F32(record.modelScale);
    WriteMapVector(out, record.eyeOffset);
    WriteMapVector(out, record.target);
    WriteMapVector(out, record.initialRotation);
    WriteMapVector(out, record.up);
    out.F32(record.rotationLimit);
    WriteMapVector(out, record.farZoomLimit);
    WriteMapVector(out, record.nearZoomLimit);
    WriteMapVector(out, record.panMaximum);
    WriteMapVector(out, record.panMinimum);
    return out.Take();
}

// Records laid one after the other: the file's bytes, and each record's offset in them.
struct MapDataFile {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint32_t> offsets;
    void Add(const std::vector<std::uint8_t>& record) {
        offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
};

}  // namespace testsupport
