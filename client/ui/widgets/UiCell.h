#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One cell of a list-view row, of its header or of its column descriptors: a text and the caller's value
// (an item id, say; never drawn), with the width, alignment, font and colour it is drawn with.
class CUiCell {
  public:
    static constexpr uint32_t kAlignRight = 0x1000000;
    // Starts half the text's own width right of the cell's left edge.
    static constexpr uint32_t kShiftHalfText = 0x2000000;

    virtual ~CUiCell() = default;

    // Everything but the colour.
    void Init(std::u16string_view text, uint32_t value, int16_t width, uint32_t alignment, int32_t font);
    void Set(std::u16string_view text, uint32_t value) {
        this->text = text;
        this->value = value;
    }
    void SetRightAligned() { alignment = kAlignRight; }
    void Assign(const CUiCell& other);

    std::u16string text;
    uint32_t value = 0;
    int16_t width = 100;
    uint32_t alignment = 0;
    int32_t font = 0;
    uint32_t colour = 0xFF000000;
};

// A row of cells in column order, holding at most its maximum count. As a cell itself it carries a text
// and layout of its own that are never drawn, and the row keeps the colour it was added with.
class CUiCellArray : public CUiCell {
  public:
    CUiCellArray() = default;
    // count default cells, and room for no more.
    explicit CUiCellArray(uint32_t count);
    CUiCellArray(const CUiCellArray&) = delete;
    CUiCellArray& operator=(const CUiCellArray&) = delete;

    // Null for an index past the cells.
    CUiCell* GetCellAt(uint32_t index) const { return index < cells_.size() ? cells_[index].get() : nullptr; }
    CUiCell* GetColumnAt(uint32_t index) const { return GetCellAt(index); }
    const std::u16string* GetText(uint32_t index) const;
    uint32_t GetValue(uint32_t index) const;
    void SetText(uint32_t index, std::u16string_view text, uint32_t value);
    void SetCellWidth(uint32_t index, int16_t width);
    uint32_t GetCount() const { return uint32_t(cells_.size()); }
    uint32_t GetMaxCount() const { return maxCount_; }

    // A copy of the cell appended; null, nothing appended, when the row is full.
    CUiCell* Append(const CUiCell& cell);
    // The other row's own cell values, maximum and colour, then copies of its cells.
    void CopyFrom(const CUiCellArray& other);

    uint32_t rowColour = 0xFF000000;

  private:
    std::vector<std::unique_ptr<CUiCell>> cells_;
    uint32_t maxCount_ = 0;
};
