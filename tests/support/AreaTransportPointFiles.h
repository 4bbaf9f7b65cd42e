#pragma once

#include <cstdint>
#include <vector>

#include "qn/formats/ByteStream.h"

// Writes the area-transport point files (take-off and landing points share the layout): a u16 count, then
// per point the area id, point id and town-effect index (u32) and the position in km and the angles in
// degrees (three floats each).
namespace testsupport {

struct TransportPointFixture {
    std::uint32_t areaId = 1;
    std::uint32_t pointId = 0;
    std::uint32_t townEffectIndex = 0;
    float x = 0, y = 0, z = 0;     // km
    float ax = 0, ay = 0, az = 0;  // degrees
};

inline std::vector<std::uint8_t> TransportPointFile(const std::vector<TransportPointFixture>& points) {
    QnByteWriter out;
    out.U16(std::uint16_t(points.size()));
    for (const TransportPointFixture& p : points) {
        out.U32(p.areaId);
        out.U32(p.pointId);
        out.U32(p.townEffectIndex);
        for (const float v : {p.x, p.y, p.z, p.ax, p.ay, p.az}) out.F32(v);
    }
    return out.Take();
}

}  // namespace testsupport
