#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/protocol/ItemIdentityRecords.h"
#include "client/ui/UiGeometry.h"

class CUiCellArray;
class CUiControl;
class CUiListBox;
struct CUiListItem;
class CUiListView;
class CUiWindow;

// A list control of a window bound to the player's items: one row per item record (which the view keeps
// a copy of), a label of the row count over the capacity, the window's four sort orders and the item
// tooltip when the player picks the selected row. ItemRowListView binds a plain list box, ItemTableView a
// two-column list view (name and amount).
class ItemListView {
  public:
    static constexpr std::uint32_t kFullColour = 0xFFFF0000;
    static constexpr std::int32_t kNoRow = -2;
    static constexpr std::int32_t kNoList = -1;
    // The tooltip's source kind until a bind sets it.
    static constexpr std::int32_t kNoSource = 7;

    virtual ~ItemListView() = default;

    // A table view's list: every row deleted, the name and kind-group orders installed.
    void Attach(CUiListView* list, CUiControl* countLabel, std::uint32_t capacity,
                std::int32_t tooltipSource);
    // A row view's list: its items stay, the text and category orders installed.
    void AttachByCategory(CUiListBox* list, CUiControl* countLabel, std::uint32_t capacity,
                          std::int32_t tooltipSource);

    // The capacity the count label shows from its next update on.
    void SetCapacity(std::uint32_t capacity) { capacity_ = capacity; }
    // "count / capacity", red from the capacity up.
    void UpdateCountLabel(std::int32_t count);
    void ShowCountLabel(bool shown);
    void Sort();
    void SortAttached();
    std::int32_t GetListId() const;
    std::int32_t GetCount() const;
    // The row at the point or under the pointer; kNoRow where there is none, the empty places below the
    // rows too.
    std::int32_t GetRowAt(std::int16_t x, std::int16_t y) const;
    std::int32_t GetRowAtCursor() const;
    std::int32_t GetRowAtCursorOrNone() const;
    std::int32_t GetSelectedIndex() const;
    void GetListScreenRect(UiRect& out) const;
    void GetListScreenRectUnchecked(UiRect& out) const;
    // Column 0 takes what the list's width leaves beside column 1 and the border.
    void FitNameColumn();

    // The window's notification of its list: the tooltip of the selected row's item.
    virtual void OnListNotify(std::uint32_t senderId, std::int32_t row) = 0;

    std::int32_t TooltipSource() const { return tooltipSource_; }
    CUiListBox* List() const { return list_; }

  protected:
    void BindLabel(CUiControl* countLabel, std::uint32_t capacity);
    // The tooltip for the row's record when the notification is the selected row of this list.
    void ShowTooltipFor(std::uint32_t senderId, std::int32_t row, const KQ_ItemIDPack* record) const;
    bool IsSelectedRowOf(std::uint32_t senderId, std::int32_t row) const;

    CUiControl* countLabel_ = nullptr;
    std::uint32_t capacity_ = 0;
    std::uint32_t normalColour_ = 0;
    std::int32_t tooltipSource_ = kNoSource;
    CUiListBox* list_ = nullptr;

  private:
    // The list's hit, kept only where a row is.
    std::int32_t RowOrNone(std::int32_t hit) const;
};

// The list box variant: each item's text is the item's name, its data the view's copy of the record.
class ItemRowListView : public ItemListView {
  public:
    ~ItemRowListView() override = default;

    virtual void AddItem(const KQ_ItemIDPack& record);
    // The row with a text the caller found (an item lying in the world has no owned name).
    void AddItemWithText(const KQ_ItemIDPack& record, const std::u16string& text, char16_t icon = u' ');
    // The record of the row; false for a row that is not there.
    bool CopyRowItem(std::int32_t index, KQ_ItemIDPack& out) const;
    bool Contains(const KQ_ItemIDPack& record) const { return FindRow(record) >= 0; }
    virtual void UpdateItem(const KQ_ItemIDPack& /*record*/) {}
    virtual void RemoveItem(const KQ_ItemIDPack& record);
    virtual void Clear();
    virtual void SelectItem(const KQ_ItemIDPack& record);
    virtual bool GetSelectedItem(KQ_ItemIDPack& out) const;
    void OnListNotify(std::uint32_t senderId, std::int32_t row) override;

  private:
    std::int32_t FindRow(const KQ_ItemIDPack& record) const;
    static const KQ_ItemIDPack* RecordOf(const CUiListItem* item);

    std::vector<std::unique_ptr<KQ_ItemIDPack>> records_;
};

// The list view variant: cell 0 the name with the item's kind group as its value, cell 1 the amount.
class ItemTableView : public ItemListView {
  public:
    ~ItemTableView() override = default;

    virtual void AddItem(const KQ_ItemIDPack& record);
    // The row with the count given instead of the item's own (a part of it is offered elsewhere).
    void AddItemWithCount(const KQ_ItemIDPack& record, std::uint64_t count);
    // A row the window words itself (a job's product and number in the section's colour) for the record.
    void AddTextRow(const KQ_ItemIDPack& record, const std::u16string& name, const std::u16string& amount,
                    std::uint32_t colour);
    // A row of the window's own cells (a material's name, required and held amounts), neither sorted nor
    // selected.
    void AddCellRow(const KQ_ItemIDPack& record, const CUiCellArray& cells, char16_t icon,
                    std::uint32_t colour);
    virtual void UpdateItem(const KQ_ItemIDPack& record);
    virtual void RemoveRow(std::int32_t index);
    virtual void RemoveItem(const KQ_ItemIDPack& record);
    virtual void Clear();
    virtual void SelectItem(const KQ_ItemIDPack& record);
    virtual bool GetSelectedItem(KQ_ItemIDPack& out) const;
    void SelectRow(std::int32_t index);
    bool CopyRowItem(std::int32_t index, KQ_ItemIDPack& out) const;
    std::int32_t GetCount() const;
    std::int32_t GetSelectedIndex() const;
    void OnListNotify(std::uint32_t senderId, std::int32_t row) override;

  private:
    CUiListView* Table() const;
    const KQ_ItemIDPack* RecordAt(std::int32_t index) const;
    std::int32_t FindRow(const KQ_ItemIDPack& record) const;
    void DeleteRowAndRecord(std::int32_t index);

    std::unordered_map<const CUiCellArray*, KQ_ItemIDPack> records_;
};

// The shared mouse move of the item-list windows: while the window is in front and the cursor is over a
// row other than the selected one, the item tooltip is dropped.
void ListWindowOnMouseMove(const CUiWindow& window, const ItemListView& view);
// The UI manager's tooltip dropped when it is the item tooltip.
void DropItemTooltip();

// The kind group items are sorted by: `kqItemTemplateUtil::KindGroup`, 0 for unknown kinds.
std::uint32_t ItemKindGroup(std::uint32_t templateId);
// The table orders (cell 0 text, then the kind group in cell 0's value) and the row view's category orders
// (the kind group of the item's template, ties in descending text order).
bool CompareRowNameAscending(const CUiListItem& first, const CUiListItem& second);
bool CompareRowNameDescending(const CUiListItem& first, const CUiListItem& second);
bool CompareRowGroupAscending(const CUiListItem& first, const CUiListItem& second);
bool CompareRowGroupDescending(const CUiListItem& first, const CUiListItem& second);
bool CompareItemGroupAscending(const CUiListItem& first, const CUiListItem& second);
bool CompareItemGroupDescending(const CUiListItem& first, const CUiListItem& second);
