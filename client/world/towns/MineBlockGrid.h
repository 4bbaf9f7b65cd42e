#pragma once

#include <cstdint>
#include <vector>

class serialbuffer;
class serializer;

// The mining blocks of one area: rows of 100 m cells (rows along increasing world x, cells along
// decreasing world y), each cell's value 0 for none, and the grid id that every answer carries above it.
class MineBlockGrid {
  public:
    // The rows are emptied first; true when the grid id and the rows were read.
    static bool Read(serializer& in, MineBlockGrid& grid);
    // (gridId << 8) | value for a non-zero cell inside the grid (every row as long as the first); else -1.
    int32_t Lookup(uint32_t rowIndex, uint32_t cellIndex) const;

    int32_t gridId = -1;
    std::vector<std::vector<uint8_t>> rows;
};

// A grid file's bytes (version, grid id, rows); 1 when all of it was decoded.
int ParseMineBlockGrid(MineBlockGrid& grid, serialbuffer& buffer);

// The mining block code under the local pose's x and y in the current ground area; -1 when none.
struct tagQN_3DQST;
int32_t GetMineBlockAt(const tagQN_3DQST& pose);
