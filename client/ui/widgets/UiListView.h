#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/widgets/UiCell.h"
#include "client/ui/widgets/UiListBox.h"

class CUiControl;

// The multi-column list: a list box whose items each carry a row of cells (a CUiCellArray in the item's
// data, owned by the list view), with a header line above the rows and column descriptors that give new
// rows their widths and, in draw mode 1, every cell's layout. Selection, scrolling, sorting and hit
// testing are the list box's.
class CUiListView : public CUiListBox {
  public:
    explicit CUiListView(uint32_t columns);
    ~CUiListView() override;

    // The header line, where the base draws the caption.
    void DrawCaption() override;
    void DrawItem(const UiRect& rect, const std::u16string& text, std::uintptr_t data,
                  char16_t mark) override;
    void DrawHighlight(int32_t row) override;
    virtual void DeleteRow(int32_t index);
    // Every row and item goes; the selection index and the top index stay.
    virtual void DeleteAllRows();

    // A copy of the template as a new row of the colour; the cells that have a column descriptor take its
    // width and the row colour.
    CUiCellArray* AddRow(const CUiCellArray& templateRow, char16_t mark, uint32_t colour);
    CUiCellArray* GetRowCells(int32_t index) const;
    CUiCellArray* GetSelectedRowCells() const { return GetRowCells(GetCurSel()); }

    // Header cell i (and with alsoColumns column descriptor i) takes source cell i, where the source has one.
    void SetHeaderCells(const CUiCellArray& source, bool alsoColumns);
    void SetColumn(uint32_t index, const CUiCell& cell);
    void ApplyRowColumns(const CUiCellArray& cells);
    // Descriptor i and cell i of every row.
    void SetColumnWidth(uint32_t index, int16_t width);
    void SetHeaderCellWidth(uint32_t index, int16_t width) { header_.SetCellWidth(index, width); }
    const CUiCellArray& GetColumns() const { return columns_; }
    const CUiCellArray& GetHeader() const { return header_; }
    void SetCellIndent(int32_t pixels) { cellGap_ = pixels; }
    void SetDrawMode(int32_t mode) { drawMode_ = mode; }
    void ShowHeader() { headerShown_ = true; }
    void HideHeader() { headerShown_ = false; }

  private:
    // Where a text of width textWidth starts in a cell at x of the width.
    static int32_t AlignedX(int32_t x, int32_t width, int32_t textWidth, uint32_t alignment);

    bool headerShown_ = true;
    int32_t drawMode_ = 0;
    CUiCellArray header_;
    CUiCellArray columns_;
    int32_t cellGap_ = 0;
    std::vector<std::unique_ptr<CUiCellArray>> rows_;
};

// The width of the frame piece in the picture state of the control's face; 0 without one.
int16_t UiGetFramePieceWidth(const CUiControl& control, uint16_t piece, uint16_t state);
