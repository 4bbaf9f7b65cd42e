/*
 * Keeps a scrolling list of owned items and ties together its selection, first visible row, scroll
 * parts and sorting. Input arrives in MsgProc, which offers it to the arrows, bar and sort button
 * first; those parts report back through OnNotify, which moves top_ or sorts. Row choices go
 * through SetCurSel, which scrolls the row into view and tells the parent. Changes to the item
 * count or size must reach UpdateScrollRange, and changes to top_ must reach UpdateScrollPos, or
 * the bar shows a stale state.
 */
#include "client/ui/widgets/UiListBox.h"

#include <algorithm>
#include <limits>

#include "client/ui/UiDraw.h"
#include "client/ui/UiManager.h"
#include "client/ui/UiText.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiScrollBar.h"
#include "client/ui/widgets/UiScrollParts.h"
#include "platform/window/AppWindow.h"
#include "platform/window/WindowMessages.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"

namespace {

using Items = std::vector<std::unique_ptr<CUiListItem>>;

// Bottom-up merge sort: at each merge an item of the later run goes first when before(later, earlier).
void MergeSort(Items& items, UiListSortPredicate before) {
    const size_t n = items.size();
    Items merged(n);
    // Sorted runs double on each pass: for 5 items the widths are 1, 2 and 4. The min calls
    // shorten or empty the last runs, so every slot is filled on each pass.
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t low = 0; low < n; low += 2 * width) {
            const size_t middle = std::min(low + width, n), high = std::min(low + 2 * width, n);
            size_t i = low, j = middle, k = low;
            while (i < middle && j < high)
                merged[k++] = before(*items[j], *items[i]) ? std::move(items[j++]) : std::move(items[i++]);
            while (i < middle) merged[k++] = std::move(items[i++]);
            while (j < high) merged[k++] = std::move(items[j++]);
        }
        // The merged order becomes the input of the next pass, and the old vector, now holding
        // moved-out null pointers, becomes the scratch space.
        items.swap(merged);
    }
}

}  // namespace

bool UiCompareTextAscending(const CUiListItem& first, const CUiListItem& second) {
    // Equal texts count as ordered, so the merge takes the later of two equal items first and
    // reverses them. The standard sort functions demand a strict order and could not take this
    // predicate.
    return first.text <= second.text;
}

bool UiCompareTextDescending(const CUiListItem& first, const CUiListItem& second) {
    // Strict, so equal texts keep their earlier order.
    return first.text > second.text;
}

CUiListBox::CUiListBox() = default;
// Deleting through unique_ptr needs complete types, which the button and scroll bar headers
// included above provide.
CUiListBox::~CUiListBox() = default;

// Items.

void CUiListBox::AddItem(std::u16string_view text, std::uintptr_t data, char16_t mark) {
    auto item = std::make_unique<CUiListItem>();
    item->text = text;
    item->data = data;
    item->mark = mark;
    items_.push_back(std::move(item));
    UpdateScrollRange();
}

bool CUiListBox::DeleteItem(int32_t index) {
    if (!GetItem(index)) return false;
    items_.erase(items_.begin() + index);
    // The selection is an index and is not shifted; it is dropped, without a notice to the parent,
    // when it falls past the end.
    if (selection_ >= GetCount()) selection_ = kNoSelection;
    UpdateScrollRange();
    return true;
}

void CUiListBox::DeleteAllItems() {
    items_.clear();
    selection_ = kNoSelection;
    top_ = 0;
    UpdateScrollRange();
    UpdateScrollPos();
}

// For refilling a list in place: selection_ and top_ keep their numbers and may name no item until
// new ones are added. GetItem returns null and nothing is drawn meanwhile.
void CUiListBox::RemoveItemsKeepingSelection() {
    items_.clear();
    UpdateScrollRange();
}

CUiListItem* CUiListBox::GetItem(int32_t index) const {
    return index >= 0 && index < GetCount() ? items_[size_t(index)].get() : nullptr;
}

CUiListItem* CUiListBox::SetItemData(int32_t index, std::uintptr_t data) {
    CUiListItem* item = GetItem(index);
    if (item) item->data = data;
    return item;
}

CUiListItem* CUiListBox::NextItem() {
    CUiListItem* item = PeekItem();
    // Steps past an item just handed out and stays put once PeekItem gives none.
    if (item) ++cursor_;
    return item;
}

// Selection and rows.

int32_t CUiListBox::SetCurSel(int32_t index) {
    // Clearing works on a disabled list too, and leaves the scroll position alone.
    if (index == kCleared) {
        selection_ = kCleared;
        NotifyParent(kSelectionChanged, uint32_t(kCleared));
        return kCleared;
    }
    // A refused index keeps the old selection and sends no notice.
    if (index < 0 || index >= GetCount() || !enabled_) return kNoSelection;
    selection_ = index;
    const int32_t rows = GetVisibleRows();
    // GetVisibleRows counts a partly visible row, so the last row is treated as hidden. With 5
    // rows and top 0, choosing item 4 sets top to 4 - 5 + 2 = 1, which puts the item in row 3.
    if (selection_ - top_ >= rows - 1) {
        top_ = selection_ - rows + 2;
        UpdateScrollPos();
    }
    // Handles items above the view, and also a list one row high, where the step above sets top
    // one past the selection.
    if (selection_ < top_) {
        top_ = selection_;
        UpdateScrollPos();
    }
    NotifyParent(kSelectionChanged, uint32_t(selection_));
    return selection_;
}

// Rounds up so that a cut row is drawn and can be hit: 96 pixels of rows 20 high give 5. The item
// height must not be zero.
int32_t CUiListBox::GetVisibleRows() const {
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    const int32_t height = client.height - insetY_;
    return height / itemHeight_ + (height % itemHeight_ > 0 ? 1 : 0);
}

// The extra 1 lets the last item rise clear of the partly visible row: 10 items in 5 rows scroll
// to top 6, showing items 6 to 9 with the fifth row empty. SetCurSel reaches the same top when it
// chooses the last item.
int32_t CUiListBox::GetMaxTopIndex() const {
    const int32_t rows = GetVisibleRows();
    return GetCount() < rows ? 0 : GetCount() - rows + 1;
}

UiRect CUiListBox::GetItemRect(int32_t row) const {
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    return {client.x, int16_t(client.y + insetY_ + row * itemHeight_), client.width, itemHeight_};
}

// Empty rows below the last item count as hits, so the result may be past the end; check it with
// GetItem before using the item.
int32_t CUiListBox::HitTest(int16_t x, int16_t y) const {
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    if (!UiRectHolds(client, x, y)) return kNoSelection;
    const int32_t rows = GetVisibleRows();
    for (int32_t row = 0; row < rows; ++row)
        if (UiRectHolds(GetItemRect(row), x, y)) return top_ + row;
    return kNoSelection;
}

int32_t CUiListBox::HitTestCursor() const {
    const platform::AppWindow* window = QN::g_pGlobal->pWindow;
    if (!window) return kNoSelection;
    const platform::Point at = window->CursorClientPosition();
    return HitTest(int16_t(at.x), int16_t(at.y));
}

// Moves by one row less than the visible count, since the last may be cut: with 5 rows, selection
// 10 goes to 6.
void CUiListBox::PageUp() { SetCurSel(std::max(selection_ - GetVisibleRows() + 1, 0)); }

void CUiListBox::PageDown() { SetCurSel(std::min(selection_ + GetVisibleRows() - 1, GetCount() - 1)); }

void CUiListBox::OnKeyDown(uintptr_t key) {
    switch (key) {
        case platform::VK_PRIOR:
            PageUp();
            break;
        case platform::VK_NEXT:
            PageDown();
            break;
        case platform::VK_END:
            SetCurSel(GetCount() - 1);
            break;
        case platform::VK_HOME:
            SetCurSel(0);
            break;
        case platform::VK_UP:
            SetCurSel(selection_ > 0 ? selection_ - 1 : 0);
            break;
        case platform::VK_DOWN:
            // On the last item SetCurSel refuses the next index, so the key does nothing.
            SetCurSel(selection_ + 1);
            break;
        default:
            break;
    }
}

// Moves one row per message however large the delta, and leaves the selection where it is.
void CUiListBox::OnMouseWheel(int16_t delta) {
    if (delta > 0 && top_ > 0) {
        --top_;
    } else if (delta < 0 && top_ < GetMaxTopIndex()) {
        ++top_;
    } else {
        return;
    }
    UpdateScrollPos();
}

// Multi-select.

int32_t CUiListBox::SetItemChecked(int32_t index, bool checked) {
    CUiListItem* item = GetItem(index);
    if (!(style_ & kMultiSelect) || !enabled_ || !item) return kNoSelection;
    // The bit operations promote to int, hence the casts back to the 16-bit flags.
    item->flags = checked ? uint16_t(item->flags | CUiListItem::kChecked)
                          : uint16_t(item->flags & ~CUiListItem::kChecked);
    return 0;
}

int32_t CUiListBox::CountChecked() const {
    if (!(style_ & kMultiSelect)) return kNoSelection;
    return int32_t(std::count_if(items_.begin(), items_.end(),
                                 [](const auto& item) { return item->flags & CUiListItem::kChecked; }));
}

// Stops when out is full and returns the number written, not the number checked; CountChecked
// gives the size needed.
int32_t CUiListBox::GetCheckedIndices(std::span<int32_t> out) const {
    if (!(style_ & kMultiSelect)) return kNoSelection;
    size_t written = 0;
    for (size_t i = 0; i < items_.size() && written < out.size(); ++i)
        if (items_[i]->flags & CUiListItem::kChecked) out[written++] = int32_t(i);
    return int32_t(written);
}

int32_t CUiListBox::GetCheckedData(std::span<std::uintptr_t> out) const {
    if (!(style_ & kMultiSelect)) return kNoSelection;
    size_t written = 0;
    for (size_t i = 0; i < items_.size() && written < out.size(); ++i)
        if (items_[i]->flags & CUiListItem::kChecked) out[written++] = items_[i]->data;
    return int32_t(written);
}

// Messages.

int CUiListBox::MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The parts come first, so a click they consume never also picks a row beneath them.
    for (CUiControl* part : Parts())
        if (part->MsgProc(message, wParam, lParam)) return 1;
    if (CUiControl::MsgProc(message, wParam, lParam)) return 1;
    if (!HasFocus()) return 0;
    const int16_t x = platform::LowWord(lParam), y = platform::HighWord(lParam);
    switch (message) {
        case platform::WM_KEYDOWN:
            OnKeyDown(wParam);
            // Keys act on the list but are reported as not consumed.
            return 0;
        case platform::WM_LBUTTONDOWN:
            return OnItemDown(x, y) ? 1 : 0;
        case platform::WM_LBUTTONUP:
            return OnItemUp(x, y) ? 1 : 0;
        case platform::WM_LBUTTONDBLCLK:
            return OnItemDoubleClick(x, y) ? 1 : 0;
        case platform::WM_MOUSEWHEEL:
            // The wheel delta is the signed high word of wParam.
            OnMouseWheel(platform::HighWord(intptr_t(wParam)));
            return 1;
        default:
            return 0;
    }
}

int CUiListBox::OnItemDown(int16_t x, int16_t y) {
    const int32_t row = HitTest(x, y);
    if (row == kNoSelection) return 0;
    // Both this and the check toggle refuse on a disabled list, yet a press on a row is still
    // consumed.
    SetCurSel(row);
    if ((style_ & kMultiSelect) && GetItem(row))
        SetItemChecked(row, !(GetItem(row)->flags & CUiListItem::kChecked));
    return 1;
}

// Tells the parent the row under the release point, whichever row was pressed, and leaves the
// message unconsumed.
int CUiListBox::OnItemUp(int16_t x, int16_t y) {
    const int32_t row = HitTest(x, y);
    if (row != kNoSelection) NotifyParent(ui_notify::kCommand, uint32_t(row));
    return 0;
}

int CUiListBox::OnItemDoubleClick(int16_t x, int16_t y) {
    const int32_t row = HitTest(x, y);
    if (row != kNoSelection) NotifyParent(kDoubleClicked, uint32_t(row));
    return 0;
}

void CUiListBox::OnNotify(uint32_t senderId, uint32_t code, uint32_t argument) {
    const int32_t rows = GetVisibleRows();
    // Notices under the list's own id concern its size and creation; the others come from its
    // parts.
    if (senderId == id_) {
        if (code == ui_notify::kResized) LayoutScrollParts();
        if (code == ui_notify::kCreated) CreateSortButton();
        return;
    }
    switch (senderId) {
        case kUpArrowId:
            if (code == ui_notify::kCommand && top_ > 0) {
                --top_;
                UpdateScrollPos();
            }
            break;
        case kDownArrowId:
            if (code == ui_notify::kCommand && top_ < GetMaxTopIndex()) {
                ++top_;
                UpdateScrollPos();
            }
            break;
        case kScrollBarId:
            if (code == CUiScrollBar::kPositionChanged) {
                // The bar has already moved itself here, so its position is not set again as in
                // the other cases.
                top_ = int16_t(argument);
            } else if (code == CUiScrollBar::kPageUp) {
                // With 5 rows, top 10 pages up to 6, so the old first row stays in view at the
                // bottom.
                top_ = std::max(top_ - rows + 1, 0);
                UpdateScrollPos();
            } else if (code == CUiScrollBar::kPageDown) {
                top_ = std::min(top_ + rows - 1, GetMaxTopIndex());
                UpdateScrollPos();
            }
            break;
        case kSortButtonId:
            if (code == ui_notify::kCommand) {
                // Advances before sorting, so the first press after ClearSortFunctions and new
                // functions uses function 0.
                CycleSortIndex(true);
                SortByCurrentKey();
            }
            break;
        default:
            break;
    }
}

// Scroll parts.

void CUiListBox::CreateScrollBar(uint32_t barSpriteSetId, uint32_t thumbSpriteSetId, uint32_t upSpriteSetId,
                                 uint32_t downSpriteSetId) {
    if (UiCreateScrollParts(*this, barSpriteSetId, thumbSpriteSetId, upSpriteSetId, downSpriteSetId, upArrow_,
                            downArrow_, scrollBar_))
        LayoutScrollParts();
}

void CUiListBox::CreateSortButton() {
    // A second creation notice finds the button already made and keeps it.
    if (!(style_ & kSortButton) || sortButton_) return;
    CUiManager& manager = CUiManager::GetInstance();
    sortButton_ = std::make_unique<CUiButton>();
    sortButton_->Setup(this, 1, kSortButtonId, manager.GetFrameButtonSpriteSet(6), u"", 0, 0, 0, 0);
    sortButton_->SetSound(manager.GetDefaultSound(4));
}

void CUiListBox::LayoutScrollParts() {
    // Nothing is laid out until CreateScrollBar has made all three parts; the sort button is
    // optional and may be passed as null.
    if (!scrollBar_ || !upArrow_ || !downArrow_) return;
    UiLayoutScrollParts(*this, *upArrow_, *downArrow_, sortButton_.get(), *scrollBar_);
    // A new size changes the visible row count and with it the furthest top row.
    UpdateScrollRange();
}

void CUiListBox::UpdateScrollRange() {
    // The bar takes 16-bit positions, so the range is capped at 32767 rather than wrapping
    // negative on very long lists.
    if (scrollBar_)
        scrollBar_->SetRange(
            0, int16_t(std::min<int32_t>(GetMaxTopIndex(), std::numeric_limits<int16_t>::max())));
}

void CUiListBox::UpdateScrollPos() {
    if (scrollBar_) scrollBar_->SetPos(int16_t(top_), true);
}

// The order here is both the order in which parts are offered messages and the order they are
// drawn. The pointers are borrowed; the list still owns the parts.
std::vector<CUiControl*> CUiListBox::Parts() const {
    std::vector<CUiControl*> parts;
    for (CUiControl* part :
         {static_cast<CUiControl*>(upArrow_.get()), static_cast<CUiControl*>(downArrow_.get()),
          static_cast<CUiControl*>(scrollBar_.get()), static_cast<CUiControl*>(sortButton_.get())})
        if (part) parts.push_back(part);
    return parts;
}

// Sorting.

void CUiListBox::Sort(UiListSortPredicate predicate) {
    // Sorting moves the owning pointers, not the items, so this address still identifies the
    // selected item afterwards and its new index can be found.
    const CUiListItem* selected = GetItem(selection_);
    MergeSort(items_, predicate);
    if (selected) {
        const auto at = std::find_if(items_.begin(), items_.end(),
                                     [selected](const auto& item) { return item.get() == selected; });
        SetCurSel(int32_t(at - items_.begin()));
    } else if (selection_ != kCleared) {
        SetCurSel(0);
    }
}

void CUiListBox::ClearSortFunctions() {
    sortFunctions_.clear();
    sortIndex_ = -1;
}

void CUiListBox::SortByCurrentKey() {
    if (sortFunctions_.empty()) return;
    if (sortIndex_ < 0 || sortIndex_ >= int32_t(sortFunctions_.size())) sortIndex_ = 0;
    Sort(sortFunctions_[size_t(sortIndex_)]);
}

// With 3 functions, forward goes from -1 to 0, 1, 2 and back to 0; backward from 0 gives 2. From
// -1 either direction gives 0.
int32_t CUiListBox::CycleSortIndex(bool forward) {
    const int32_t count = int32_t(sortFunctions_.size());
    if (count == 0) return sortIndex_ = -1;
    if (sortIndex_ == -1) return sortIndex_ = 0;
    if (forward) return sortIndex_ = sortIndex_ + 1 >= count ? 0 : sortIndex_ + 1;
    return sortIndex_ = sortIndex_ <= 0 ? count - 1 : sortIndex_ - 1;
}

// Look and drawing.

void CUiListBox::SetHighlightSpriteSet(uint32_t spriteSetId) {
    highlight_.Create(nullptr, 1, 0, spriteSetId, 0, 0, 0, 0);
}

void CUiListBox::SetItemLayout(int16_t markColumnWidth, int16_t markX, int16_t textGap, int32_t markFont,
                               uint32_t markColour) {
    markColumnWidth_ = markColumnWidth;
    markX_ = markX;
    textGap_ = textGap;
    markFont_ = markFont;
    markColour_ = markColour;
}

bool CUiListBox::SetSpriteSet(uint32_t id) {
    // Zeroed first, so a failed change or a set without piece 0 leaves no inset from the previous
    // look.
    insetX_ = insetY_ = 0;
    if (!CUiControl::SetSpriteSet(id)) return false;
    if (const CUiSpritePiece* body = Piece(0)) {
        insetX_ = body->offsetX;
        insetY_ = body->offsetY;
    }
    return true;
}

void CUiListBox::RefreshSpriteSet() {
    CUiControl::RefreshSpriteSet();
    for (CUiControl* part : Parts()) part->RefreshSpriteSet();
    // The highlight is not among the parts and needs its own refresh.
    highlight_.RefreshSpriteSet();
}

void CUiListBox::SetVisible(bool visible) {
    CUiControl::SetVisible(visible);
    for (CUiControl* part : Parts()) part->SetVisible(visible);
}

void CUiListBox::SetFade(uint16_t percent) {
    CUiControl::SetFade(percent);
    for (CUiControl* part : Parts()) part->SetFade(percent);
}

void CUiListBox::Draw() {
    if (!visible_) return;
    CUiControl::Draw();
    // Puts the parts a step after the list in draw order.
    UiStepDrawOrder();
    for (CUiControl* part : Parts()) part->Draw();
}

void CUiListBox::DrawChildren() {
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    CUiClipStack& clip = CUiManager::GetInstance().GetClipStack();
    if (clip.Push(client)) {
        // With the view past the end the difference is zero or negative and no row is drawn.
        const int32_t shown = std::min(GetVisibleRows(), GetCount() - top_);
        for (int32_t row = 0; row < shown; ++row) {
            const CUiListItem* item = GetItem(top_ + row);
            if (!item) continue;
            // A multi-select list lights its checked items and not the current selection.
            const bool lit = (style_ & kMultiSelect) ? (item->flags & CUiListItem::kChecked) != 0
                                                     : top_ + row == selection_;
            if (lit) DrawHighlight(row);
            const UiRect rect{int16_t(client.x + insetX_), int16_t(client.y + insetY_ + row * itemHeight_),
                              int16_t(client.width - 2 * insetX_), itemHeight_};
            DrawItem(rect, item->text, item->data, item->mark);
        }
    }
    clip.Pop();
}

void CUiListBox::DrawHighlight(int32_t row) {
    const UiRect rect = GetItemRect(row);
    // One control serves all lit rows: it is moved, sized and given the list's fade just before
    // each draw.
    highlight_.SetPosition(rect.x, rect.y);
    highlight_.SetSize(rect.width, rect.height);
    highlight_.SetFade(fade_);
    highlight_.Draw();
}

void CUiListBox::DrawItem(const UiRect& rect, const std::u16string& text, std::uintptr_t data,
                          char16_t mark) {
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts) return;
    CUiManager& manager = CUiManager::GetInstance();
    const int32_t saved = fonts->GetExtraFont();
    fonts->SetExtraFont(font_);
    if (markColumnWidth_ > 0)
        manager.DrawText({int16_t(rect.x + markX_), rect.y}, std::u16string(1, mark), ApplyFade(markColour_),
                         markFont_, -1);
    // Where the text starts: a column of 16, a mark at 2 and a gap of 4 give 22, and the room for
    // text shrinks by the same amount. The mark offset and gap apply even without a mark column.
    const int32_t offset = markColumnWidth_ + markX_ + textGap_;
    std::u16string shown;
    if (!UiEllipsizeText(text, shown, rect.width - offset)) shown = text;
    manager.DrawText({int16_t(rect.x + offset), rect.y}, shown, ItemTextColour(data), font_, -1);
    // The extra font is shared engine state, so the value saved above is put back for whoever
    // draws next.
    fonts->SetExtraFont(saved);
}
