#include "client/ui/widgets/UiListView.h"

#include <algorithm>

#include "client/ui/UiClipStack.h"
#include "client/ui/UiFrameGeometry.h"
#include "client/ui/UiManager.h"
#include "client/ui/UiText.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"

namespace {

constexpr uint32_t kDescriptorMode = 1;
// The mark column and the cells start this much left of where the item layout puts them.
constexpr int32_t kMarkPullLeft = 5;
constexpr int16_t kDefaultLeftInset = 2;
constexpr int16_t kDefaultRightInset = 4;

CUiCellArray* RowOf(std::uintptr_t data) { return reinterpret_cast<CUiCellArray*>(data); }

// The text fitted to the width in the font, the font set's font put back.
std::u16string Shortened(const std::u16string& text, int32_t width, int32_t font) {
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts) return text;
    const int32_t saved = fonts->GetExtraFont();
    fonts->SetExtraFont(font);
    std::u16string shown;
    if (!UiEllipsizeText(text, shown, width)) shown = text;
    fonts->SetExtraFont(saved);
    return shown;
}

}  // namespace

CUiListView::CUiListView(uint32_t columns) : header_(columns), columns_(columns) {}

CUiListView::~CUiListView() { DeleteAllRows(); }

// Rows.

CUiCellArray* CUiListView::AddRow(const CUiCellArray& templateRow, char16_t mark, uint32_t colour) {
    auto row = std::make_unique<CUiCellArray>();
    row->CopyFrom(templateRow);
    row->rowColour = colour;
    CUiCellArray* made = row.get();
    rows_.push_back(std::move(row));
    AddItem(u"", reinterpret_cast<std::uintptr_t>(made), mark);
    for (uint32_t i = 0; i < made->GetCount(); ++i)
        if (const CUiCell* column = columns_.GetColumnAt(i)) {
            CUiCell* cell = made->GetCellAt(i);
            cell->colour = colour;
            cell->width = column->width;
        }
    return made;
}

CUiCellArray* CUiListView::GetRowCells(int32_t index) const {
    const CUiListItem* item = GetItem(index);
    return item ? RowOf(item->data) : nullptr;
}

void CUiListView::DeleteRow(int32_t index) {
    if (const CUiCellArray* row = GetRowCells(index))
        std::erase_if(rows_, [row](const std::unique_ptr<CUiCellArray>& r) { return r.get() == row; });
    DeleteItem(index);
}

void CUiListView::DeleteAllRows() {
    RemoveItemsKeepingSelection();
    rows_.clear();
}

// Header and columns.

void CUiListView::SetHeaderCells(const CUiCellArray& source, bool alsoColumns) {
    for (uint32_t i = 0; i < header_.GetCount(); ++i) {
        const CUiCell* from = source.GetCellAt(i);
        if (!from) continue;
        if (alsoColumns) SetColumn(i, *from);
        header_.GetCellAt(i)->Assign(*from);
    }
}

void CUiListView::SetColumn(uint32_t index, const CUiCell& cell) {
    if (CUiCell* column = columns_.GetColumnAt(index)) column->Assign(cell);
}

void CUiListView::ApplyRowColumns(const CUiCellArray& cells) {
    for (uint32_t i = 0; i < cells.GetCount(); ++i) SetColumn(i, *cells.GetCellAt(i));
}

void CUiListView::SetColumnWidth(uint32_t index, int16_t width) {
    CUiCell* column = columns_.GetColumnAt(index);
    if (!column) return;
    column->width = width;
    for (const auto& row : rows_) row->SetCellWidth(index, width);
}

// Drawing.

int32_t CUiListView::AlignedX(int32_t x, int32_t width, int32_t textWidth, uint32_t alignment) {
    if (alignment & CUiCell::kAlignRight) return x + width - textWidth;
    if (alignment & CUiCell::kShiftHalfText) return x + textWidth / 2;
    return x;
}

void CUiListView::DrawCaption() {
    if (!headerShown_) return;
    CUiManager& manager = CUiManager::GetInstance();
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    const CUiSpriteSet* face = GetSpriteSet();
    const CUiSpritePiece* body = face ? face->FindPiece(0, 0) : nullptr;
    int32_t x = client.x + (body ? body->offsetX : 0);
    const int32_t y = GetScreenRect().y + 2;
    const int32_t lead = markColumnWidth_ + markX_ + textGap_;
    x += lead > 0 ? lead - kMarkPullLeft : lead;
    for (uint32_t i = 0; i < header_.GetCount(); ++i) {
        const CUiCell& cell = *header_.GetCellAt(i);
        if (cell.width != 0 && !cell.text.empty()) {
            const int32_t textWidth = manager.MeasureText(cell.text, cell.font).x;
            manager.DrawText({int16_t(AlignedX(x, cell.width, textWidth, cell.alignment)), int16_t(y)},
                             cell.text, GetDrawColor(), cell.font, -1);
        }
        x += cellGap_ + cell.width;
    }
}

void CUiListView::DrawItem(const UiRect& rect, const std::u16string&, std::uintptr_t data, char16_t mark) {
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    const CUiCellArray* row = RowOf(data);
    if (!fonts || !row) return;
    CUiManager& manager = CUiManager::GetInstance();
    int32_t x = rect.x + markColumnWidth_ + markX_ + textGap_;
    if (markColumnWidth_ > 0) {
        const std::u16string markText(1, mark);
        const int32_t markHeight = manager.MeasureText(markText, markFont_).y;
        manager.DrawText(
            {int16_t(rect.x + markX_ - kMarkPullLeft), int16_t(rect.y + (itemHeight_ - markHeight) / 2)},
            markText, ApplyFade(markColour_), markFont_, -1);
        x -= kMarkPullLeft;
    }
    const int32_t saved = fonts->GetExtraFont();
    fonts->SetExtraFont(font_);
    for (uint32_t i = 0; i < row->GetCount(); ++i) {
        const CUiCell& own = *row->GetCellAt(i);
        const CUiCell* layout = drawMode_ == int32_t(kDescriptorMode) ? columns_.GetColumnAt(i) : &own;
        if (!layout) break;
        if (layout->width != 0 && !own.text.empty()) {
            const std::u16string shown = Shortened(own.text, layout->width, layout->font);
            const tagQN_FX2DVECTOR size = manager.MeasureText(shown, layout->font);
            manager.DrawText({int16_t(AlignedX(x, layout->width, size.x, layout->alignment)),
                              int16_t(rect.y + (itemHeight_ - size.y) / 2)},
                             shown, ApplyFade(layout->colour), layout->font, -1);
        }
        x += cellGap_ + layout->width;
    }
    fonts->SetExtraFont(saved);
}

void CUiListView::DrawHighlight(int32_t row) {
    if (!enabled_) return;
    CUiClipStack& clip = CUiManager::GetInstance().GetClipStack();
    clip.Pop();
    const CUiSpriteSet* face = GetSpriteSet();
    const CUiSpritePiece* left = face ? face->FindPiece(1, 0) : nullptr;
    const CUiSpritePiece* right = face ? face->FindPiece(2, 0) : nullptr;
    const int16_t leftInset = left ? left->width : kDefaultLeftInset;
    const int16_t rightInset = right ? right->width : kDefaultRightInset;
    const UiRect screen = GetScreenRect();
    const UiRect item = GetItemRect(row);
    int16_t height = item.height;
    const int32_t bottom = screen.y + screen.height;
    if (item.y + item.height >= bottom) height = int16_t(bottom - 2 - item.y);
    highlight_.SetPosition(int16_t(screen.x + leftInset), item.y);
    highlight_.SetSize(int16_t(screen.width - rightInset - 2), height);
    highlight_.SetFade(fade_);
    highlight_.Draw();
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    clip.Push(client);
}

int16_t UiGetFramePieceWidth(const CUiControl& control, uint16_t piece, uint16_t state) {
    return UiFramePieceWidth(control.GetSpriteSet(), state, piece);
}
