/*
 * Decodes a mining grid file into rows of bytes and turns a row and cell index into a block code.
 */
#include "client/world/towns/MineBlockGrid.h"

#include "client/protocol/ByteSequence.h"
#include "serial/serializer.h"

bool MineBlockGrid::Read(serializer& in, MineBlockGrid& grid) {
    grid.rows.clear();
    uint32_t id = 0;
    if (!in.ReadUInt32(id)) return false;
    grid.gridId = int32_t(id);
    return ReadByteMatrix(in, grid.rows);
}

int32_t MineBlockGrid::Lookup(uint32_t rowIndex, uint32_t cellIndex) const {
    const std::size_t width = rows.empty() ? 0 : rows.front().size();
    if (rowIndex >= rows.size() || cellIndex >= width || cellIndex >= rows[rowIndex].size()) return -1;
    const uint8_t value = rows[rowIndex][cellIndex];
    // Grid id 3 with cell value 5 gives 0x305, which is 773. The shift is unsigned because gridId
    // can be negative.
    return value == 0 ? -1 : int32_t((uint32_t(gridId) << 8) | value);
}

int ParseMineBlockGrid(MineBlockGrid& grid, serialbuffer& buffer) {
    serializer in;
    if (!in.BeginRead(buffer)) return 0;
    uint16_t version = 0;
    const bool read = in.ReadUInt16(version) && MineBlockGrid::Read(in, grid);
    // End stands first in the condition so that it also runs after a failed read.
    return in.End() && read ? 1 : 0;
}
