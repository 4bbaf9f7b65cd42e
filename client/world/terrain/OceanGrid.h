#pragma once

#include <cstdint>
#include <vector>

#include "qn/math/QnMath.h"

struct tagQNF_DRAWELEMENT;

// The sea: flat tiles at sea level, one per 1000-unit cell, over the 23 x 23 cells of local coordinates
// around the world origin (cell (0, 0) is centred on local (500, 500)). The block draws mark the cells
// under the blocks that reach down to the sea; the ocean pass draws the marked cells nearest first, up to
// 4 with the detailed near tile and up to 62 with the far tile. A tile model is loaded when first needed,
// at most one per draw, and kept for the life of the grid.
class OceanGrid {
  public:
    static constexpr int kReach = 11;
    static constexpr int kSide = 2 * kReach + 1;
    static constexpr std::uint32_t kCellCount = kSide * kSide;
    static constexpr float kCellSize = 1000.0f;
    static constexpr float kSeaLevel = -39.0f;
    static constexpr float kNearDistance = 750.0f;
    static constexpr std::uint32_t kNearSlots = 4;
    static constexpr std::uint32_t kSlotCount = 66;
    static constexpr std::uint32_t kNone = 0xFFFFFFFF;

    struct Cell {
        float centreX = 0.0f;
        float centreY = 0.0f;
        bool marked = false;
    };

    OceanGrid();
    virtual ~OceanGrid();
    OceanGrid(const OceanGrid&) = delete;
    OceanGrid& operator=(const OceanGrid&) = delete;

    // The cell's place in a square spiral from cell (0, 0) outwards, ring by ring, so that a smaller index
    // is never farther out; kNone outside the grid.
    static std::uint32_t CellIndex(int a, int b);

    // Marks the cell for this frame (a cell marked already stays listed once); 0 outside the grid.
    int Mark(int a, int b);
    // Draws the marked cells from the camera (local coordinates); with clear they are unmarked after.
    void Draw(const tagQN_3DVECTOR& camera, bool clear);
    // Whether the cell is drawn with a near tile, given the near tiles used so far.
    bool IsNear(const tagQN_3DVECTOR& camera, std::uint32_t nearUsed, std::uint32_t index) const;

    tagQNF_DRAWELEMENT* GetNearElement(std::uint32_t n) const;
    tagQNF_DRAWELEMENT* CreateNearElement(std::uint32_t n);
    // Null past the last slot.
    tagQNF_DRAWELEMENT* GetFarElement(std::uint32_t n) const;
    tagQNF_DRAWELEMENT* CreateFarElement(std::uint32_t n);
    // Deletes every loaded tile and empties the marked list.
    void DeleteElements();

    const Cell& CellAt(std::uint32_t index) const { return cells_[index]; }
    const std::vector<std::uint32_t>& MarkedCells() const { return marked_; }

  private:
    tagQNF_DRAWELEMENT* CreateElement(std::uint32_t slot, const char16_t* path);

    std::vector<tagQNF_DRAWELEMENT*> elements_;
    std::vector<Cell> cells_;
    std::vector<std::uint32_t> marked_;
};

// Sorts the marked list from first to last (-1: to the end) ascending; a last index past the list, or
// an empty list, leaves it alone.
void SortIndexList(std::vector<std::uint32_t>& list, std::int32_t first, std::int32_t last);
