#pragma once

#include <cstdint>

#include "client/protocol/CoordinateRecords.h"

// An item lying in space with the two words kept after it: the first is 0
// wherever the client makes an entry, the second the item's scale id (the
// space value of its template).
struct SpaceItemEntry {
    KQ_SpaceCoordItem item;
    std::int32_t word = 0;
    std::int32_t scaleId = 0;
};
