/*
 * Scans a short fixed table for an area's map offset and hands it back negated.
 */
#include "client/gamewindow/SpaceAreaOffsets.h"

namespace {

struct AreaOffset {
    std::int32_t areaId;
    tagQN_3DVECTOR offset;
};

constexpr AreaOffset kAreaOffsets[] = {
    {43, {-856.0f, 1422.0f, 0.0f}},
    {44, {1567.0f, -704.0f, 0.0f}},
    {45, {-705.0f, 710.0f, -213.0f}},
    {46, {848.0f, -560.0f, 233.0f}},
};

}  // namespace

tagQN_3DVECTOR SpaceAreaCentreOffset(std::int32_t areaId) {
    // Area 43 gives x 856 and y -1422; an unlisted id falls through to zeros.
    for (const AreaOffset& area : kAreaOffsets)
        if (area.areaId == areaId) return {-area.offset.x, -area.offset.y, -area.offset.z};
    return {0.0f, 0.0f, 0.0f};
}
