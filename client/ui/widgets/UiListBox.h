#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/UiControl.h"
#include "client/ui/widgets/UiClickArea.h"
#include "client/ui/widgets/UiScrollParts.h"

class CUiButton;
class CUiScrollBar;

// One row of a list box. The data is the owner's (a number or a pointer to its record); the list box never
// reads or frees it.
struct CUiListItem {
    static constexpr uint16_t kChecked = 0x1;

    std::u16string text;
    uint16_t flags = 0;
    std::uintptr_t data = 0;
    char16_t mark = u' ';
};

// Whether the first item goes before the second.
using UiListSortPredicate = bool (*)(const CUiListItem& first, const CUiListItem& second);
// By UTF-16 code units: first <= second, and first > second.
bool UiCompareTextAscending(const CUiListItem& first, const CUiListItem& second);
bool UiCompareTextDescending(const CUiListItem& first, const CUiListItem& second);

// A single-column list of text items with one selection (or, with kMultiSelect, a set of checked items),
// scrolled by a top index, with an optional scroll bar and arrows in the right edge of its nine-part frame
// and, with kSortButton, a button that cycles through its sort functions. The parent hears 256 with the
// new selection, 4 with the row released over, 512 with the row double-clicked.
class CUiListBox : public CUiControl {
  public:
    static constexpr uint32_t kMultiSelect = 0x1000;
    static constexpr uint32_t kSortButton = 0x4000;
    static constexpr uint32_t kSelectionChanged = 256;
    static constexpr uint32_t kDoubleClicked = 512;
    static constexpr int32_t kNoSelection = -2;
    static constexpr int32_t kCleared = -1;
    static constexpr uint32_t kScrollBarId = ui_scroll_part::kScrollBarId;
    static constexpr uint32_t kUpArrowId = ui_scroll_part::kUpArrowId;
    static constexpr uint32_t kDownArrowId = ui_scroll_part::kDownArrowId;
    static constexpr uint32_t kSortButtonId = 0xfff4;

    CUiListBox();
    ~CUiListBox() override;

    void Draw() override;
    bool SetSpriteSet(uint32_t id) override;
    void RefreshSpriteSet() override;
    void SetFade(uint16_t percent) override;
    int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void SetVisible(bool visible) override;
    void OnNotify(uint32_t senderId, uint32_t code, uint32_t argument) override;
    // The visible rows, where the base draws children.
    void DrawChildren() override;
    // Row presses, double clicks and releases at a screen point; non-zero when consumed.
    virtual int OnItemDown(int16_t x, int16_t y);
    virtual int OnItemDoubleClick(int16_t x, int16_t y);
    virtual int OnItemUp(int16_t x, int16_t y);
    virtual void DrawItem(const UiRect& rect, const std::u16string& text, std::uintptr_t data, char16_t mark);
    // The colour an item's text is drawn in: the list's own, faded with it.
    virtual uint32_t ItemTextColour(std::uintptr_t /*data*/) const { return GetDrawColor(); }
    virtual void DrawHighlight(int32_t row);

    // Items. Adding and deleting leave the top index; a deletion drops a selection it leaves past the end.
    void AddItem(std::u16string_view text, std::uintptr_t data, char16_t mark = u' ');
    bool DeleteItem(int32_t index);
    void DeleteAllItems();
    CUiListItem* GetItem(int32_t index) const;
    CUiListItem* SetItemData(int32_t index, std::uintptr_t data);
    int32_t GetCount() const { return int32_t(items_.size()); }
    void ResetItemCursor() { cursor_ = 0; }
    CUiListItem* PeekItem() const { return GetItem(int32_t(cursor_)); }
    CUiListItem* NextItem();

    // Selection. -1 always clears (and is notified); a bad index, or any index while disabled, answers -2.
    int32_t SetCurSel(int32_t index);
    int32_t GetCurSel() const { return selection_; }
    int32_t GetTopIndex() const { return top_; }
    // The row index at a screen point (which may be past the last item), -2 outside the rows.
    int32_t HitTest(int16_t x, int16_t y) const;
    int32_t HitTestCursor() const;
    int32_t GetVisibleRows() const;
    int32_t GetMaxTopIndex() const;
    // The row's rectangle on screen (the full client width), rows counted from the top index.
    UiRect GetItemRect(int32_t row) const;
    void PageUp();
    void PageDown();
    void OnKeyDown(uintptr_t key);
    void OnMouseWheel(int16_t delta);

    // Multi-select only: each answers -2 in a list without kMultiSelect.
    int32_t SetItemChecked(int32_t index, bool checked);
    int32_t CountChecked() const;
    // The indices (data) of the first checked items, as many as fit; the number written.
    int32_t GetCheckedIndices(std::span<int32_t> out) const;
    int32_t GetCheckedData(std::span<std::uintptr_t> out) const;

    // Look.
    void SetHighlightSpriteSet(uint32_t spriteSetId);
    // Rows are at least 1 pixel high.
    void SetItemHeight(int16_t pixels) { itemHeight_ = pixels > 0 ? pixels : int16_t(1); }
    int16_t GetItemHeight() const { return itemHeight_; }
    void SetItemLayout(int16_t markColumnWidth, int16_t markX, int16_t textGap, int32_t markFont,
                       uint32_t markColour);
    // The width of the mark area left of each item's text.
    int16_t GetMarkColumnWidth() const { return markColumnWidth_; }
    void CreateScrollBar(uint32_t barSpriteSetId, uint32_t thumbSpriteSetId, uint32_t upSpriteSetId,
                         uint32_t downSpriteSetId);
    void LayoutScrollParts();
    void UpdateScrollRange();
    void UpdateScrollPos();
    CUiScrollBar* GetScrollBar() const { return scrollBar_.get(); }
    CUiButton* GetUpArrow() const { return upArrow_.get(); }
    CUiButton* GetDownArrow() const { return downArrow_.get(); }
    CUiButton* GetSortButton() const { return sortButton_.get(); }

    // Sorting: a merge sort in which an item of the later run goes first when the predicate holds for
    // (later, earlier), so equal texts end reversed by the ascending text order. The selected item stays
    // selected (notified); with none, the first item is selected unless the selection was cleared (-1).
    void Sort(UiListSortPredicate predicate);
    void SortByText() { Sort(UiCompareTextAscending); }
    void ClearSortFunctions();
    void AddSortFunction(UiListSortPredicate predicate) { sortFunctions_.push_back(predicate); }
    void SetSortIndex(int32_t index) { sortIndex_ = index; }
    int32_t GetSortIndex() const { return sortIndex_; }
    void SortByCurrentKey();
    int32_t CycleSortIndex(bool forward);

  protected:
    // Removes every item and leaves the selection and the top index as they are.
    void RemoveItemsKeepingSelection();

    CUiClickArea highlight_;
    int16_t itemHeight_ = 20;
    int16_t markColumnWidth_ = 0;
    int16_t markX_ = 0;
    int16_t textGap_ = 0;
    int32_t markFont_ = 0;
    uint32_t markColour_ = 0xFFFFFFFF;

  private:
    void CreateSortButton();
    // The parts in message order: up arrow, down arrow, scroll bar, sort button (those that exist).
    std::vector<CUiControl*> Parts() const;

    std::vector<std::unique_ptr<CUiListItem>> items_;
    int32_t selection_ = kNoSelection;
    int32_t top_ = 0;
    int16_t insetX_ = 0, insetY_ = 0;
    std::unique_ptr<CUiScrollBar> scrollBar_;
    std::unique_ptr<CUiButton> upArrow_;
    std::unique_ptr<CUiButton> downArrow_;
    std::vector<UiListSortPredicate> sortFunctions_;
    int32_t sortIndex_ = -1;
    std::unique_ptr<CUiButton> sortButton_;
    size_t cursor_ = 0;
};
