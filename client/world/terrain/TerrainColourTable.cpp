/*
 * Holds the terrain colour table in a long-lived slot, whose maker fills all 17 entries white.
 */
#include "client/world/terrain/TerrainColourTable.h"

#include "client/core/LongLived.h"

TerrainColourTable& TerrainColours() {
    static LongLivedSlot<TerrainColourTable> table;
    return table.Get([] {
        auto white = std::make_unique<TerrainColourTable>();
        white->fill(0xFFFFFFFF);
        return white;
    });
}
