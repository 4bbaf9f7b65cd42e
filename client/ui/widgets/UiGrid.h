#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/ui/UiControl.h"
#include "client/ui/widgets/UiClickArea.h"

// One cell's item: its value is the ARGB tint of the cell picture.
struct CUiGridItem {
    uint32_t value = 0;
    std::u16string text;
};

// Rows of equal cells over the client area, one item per cell left to right and top to bottom, each the
// cell picture tinted with the item's value. A press or a drag with the left button alone chooses a cell
// (256 with the index to the parent), the release after a mouse choice confirms it (64). A cell size of 0
// lays out no cell.
class CUiGrid : public CUiControl {
  public:
    static constexpr uint32_t kSelectionChanged = 256;

    void RefreshSpriteSet() override;
    int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // The cells, where the base draws children.
    void DrawChildren() override;
    // The chosen item in the frame's top edge, where the base draws the caption.
    void DrawCaption() override;
    int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) override;
    virtual void DrawCell(const UiRect& cell, const CUiGridItem& item);
    virtual void DrawSelection(const UiRect& cell, const CUiGridItem& item);
    // The grid's press and release at a screen point, non-zero when consumed.
    virtual int OnLButtonDown(int16_t x, int16_t y);
    virtual int OnLButtonUp(int16_t x, int16_t y);

    // The cell and selection pictures; the cell size becomes the cell picture's size.
    void SetCellSpriteSets(uint32_t cellSpriteSetId, uint32_t selectionSpriteSetId);
    void SetCellSize(int16_t width, int16_t height) {
        cellWidth_ = width;
        cellHeight_ = height;
    }
    int16_t GetCellWidth() const { return cellWidth_; }
    int16_t GetCellHeight() const { return cellHeight_; }

    void AddItem(const CUiGridItem& item) { items_.push_back(item); }
    // Clears the items and the selection (to -1) without a notice.
    void DeleteAllItems();
    bool GetItemText(CUiGridItem& out, int32_t index) const;
    int32_t GetCount() const { return int32_t(items_.size()); }

    // Every index that names no item becomes -1; a change is told to the parent with 256.
    void SetCurSel(int32_t index);
    int32_t GetCurSel() const { return selection_; }
    int32_t GetRowCount() const;
    int32_t GetColumnCount() const;
    // The item under a screen point, -1 outside the cells or past the last item.
    int32_t HitTest(int16_t x, int16_t y) const;
    void SetCaptionShown(bool shown) { captionShown_ = shown; }

  private:
    // The picture's piece 0 in its state, centred in the cell.
    void DrawCentred(const CUiClickArea& picture, const UiRect& cell, bool tinted, uint32_t tint);
    // A mouse choice at a screen point inside the client area.
    void ChooseAt(int16_t x, int16_t y);

    std::vector<CUiGridItem> items_;
    int32_t selection_ = -1;
    CUiClickArea cellPicture_;
    CUiClickArea selectionPicture_;
    int16_t cellWidth_ = 0;
    int16_t cellHeight_ = 0;
    bool captionShown_ = false;
    bool choosing_ = false;
};
