#include "client/world/terrain/TerrainColourTable.h"

TerrainColourTable& TerrainColours() {
    static TerrainColourTable table = [] {
        TerrainColourTable white;
        white.fill(0xFFFFFFFF);
        return white;
    }();
    return table;
}
