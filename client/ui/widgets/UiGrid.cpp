/*
 * Lays items out as equal cells, maps screen points back to item indices, and reports choices to
 * the parent. Presses and drags go through ChooseAt, which hit-tests and calls SetCurSel; the
 * release then sends the confirmation if choosing_ was set. HitTest and DrawChildren share the
 * same row and column arithmetic and must stay in step, or clicks would land on other cells than
 * those drawn.
 */
#include "client/ui/widgets/UiGrid.h"

#include "client/ui/UiClipStack.h"
#include "client/ui/UiFrameGeometry.h"
#include "client/ui/UiManager.h"
#include "platform/window/WindowMessages.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"

namespace {

// The button flags of a mouse move with the left button alone held.
constexpr uintptr_t kLeftButtonOnly = 0x0001;

}  // namespace

void CUiGrid::SetCellSpriteSets(uint32_t cellSpriteSetId, uint32_t selectionSpriteSetId) {
    cellPicture_.Create(nullptr, 1, 0, cellSpriteSetId, 0, 0, 0, 0);
    selectionPicture_.Create(nullptr, 1, 0, selectionSpriteSetId, 0, 0, 0, 0);
    // Overwrites any size given to SetCellSize before, so a custom size has to be set after this
    // call.
    cellPicture_.GetSize(cellWidth_, cellHeight_);
}

void CUiGrid::DeleteAllItems() {
    items_.clear();
    selection_ = -1;
}

bool CUiGrid::GetItemText(CUiGridItem& out, int32_t index) const {
    if (uint32_t(index) >= items_.size()) return false;
    out = items_[size_t(index)];
    return true;
}

void CUiGrid::SetCurSel(int32_t index) {
    if (index == selection_) return;
    // The unsigned cast turns negative indices into huge ones, so one comparison catches both
    // ends.
    selection_ = uint32_t(index) >= items_.size() ? -1 : index;
    // The argument for no selection is -1 as unsigned, 0xFFFFFFFF.
    NotifyParent(kSelectionChanged, uint32_t(selection_));
}

int32_t CUiGrid::GetRowCount() const { return cellHeight_ > 0 ? GetClientRect().height / cellHeight_ : 0; }

int32_t CUiGrid::GetColumnCount() const { return cellWidth_ > 0 ? GetClientRect().width / cellWidth_ : 0; }

int32_t CUiGrid::HitTest(int16_t x, int16_t y) const {
    // Keeps the divisions below from dividing by zero.
    if (cellWidth_ <= 0 || cellHeight_ <= 0) return -1;
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    if (!UiRectHolds(client, x, y)) return -1;
    const int32_t columns = GetColumnCount();
    const int32_t column = (x - client.x) / cellWidth_;
    const int32_t row = (y - client.y) / cellHeight_;
    // The client area may end in a strip narrower than a cell. At width 100 with cells of 30 there
    // are 3 columns, and x 95 gives column 3; without this test it would become index 3, the first
    // cell of the next row.
    if (column >= columns || row >= GetRowCount()) return -1;
    const int32_t index = column + columns * row;
    return index < GetCount() ? index : -1;
}

// Mouse.

int CUiGrid::MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // The base gets each message first; the grid's own press and release need the focus.
    if (CUiControl::MsgProc(message, wParam, lParam)) return 1;
    if (!HasFocus()) return 0;
    const int16_t x = platform::LowWord(lParam), y = platform::HighWord(lParam);
    if (message == platform::WM_LBUTTONDOWN) return OnLButtonDown(x, y) ? 1 : 0;
    if (message == platform::WM_LBUTTONUP) return OnLButtonUp(x, y) ? 1 : 0;
    return 0;
}

void CUiGrid::ChooseAt(int16_t x, int16_t y) {
    const int32_t cell = HitTest(x, y);
    if (cell == -1) return;
    // Set even when the cell is already the selected one, so clicking it again sends no change
    // notice but still a confirmation on release.
    choosing_ = true;
    SetCurSel(cell);
}

int CUiGrid::OnLButtonDown(int16_t x, int16_t y) {
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    if (!UiRectHolds(client, x, y)) return 0;
    ChooseAt(x, y);
    // A press inside the client area is consumed even where it hits no item; the selection then
    // stays.
    return 1;
}

int CUiGrid::OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) {
    // The left button alone: with another button held too the move chooses nothing.
    if (wParam != kLeftButtonOnly) return 0;
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    if (UiRectHolds(client, x, y)) ChooseAt(x, y);
    // Moves are never consumed, even when they choose a cell.
    return 0;
}

// The release point is ignored: what is confirmed is the selection made by the press or drag, even
// if the button comes up outside the grid.
int CUiGrid::OnLButtonUp(int16_t, int16_t) {
    if (choosing_) {
        // Cleared before the notice, so a handler that calls back into the grid finds the choice
        // finished.
        choosing_ = false;
        NotifyParent(ui_notify::kConfirmed, uint32_t(selection_));
    }
    return 0;
}

// Drawing.

void CUiGrid::DrawChildren() {
    UiRect client;
    AddParentOrigins(GetClientRect(), client);
    CUiClipStack& clip = CUiManager::GetInstance().GetClipStack();
    if (clip.Push(client)) {
        const int32_t rows = GetRowCount(), columns = GetColumnCount();
        // Testing columns first guards the division and remainder. Items are in row order, so the
        // loop can stop at the first row that does not fit. With 3 columns, item 7 lands in column
        // 1 of row 2.
        for (int32_t j = 0; columns > 0 && j < GetCount() && j / columns < rows; ++j) {
            const UiRect cell{int16_t(client.x + (j % columns) * cellWidth_),
                              int16_t(client.y + (j / columns) * cellHeight_), cellWidth_, cellHeight_};
            DrawCell(cell, items_[size_t(j)]);
            if (j == selection_) DrawSelection(cell, items_[size_t(j)]);
        }
    }
    clip.Pop();
}

void CUiGrid::DrawCentred(const CUiClickArea& picture, const UiRect& cell, bool tinted, uint32_t tint) {
    const CUiSpriteSet* face = picture.GetSpriteSet();
    const CUiSpritePiece* piece = face ? face->FindPiece(0, picture.GetState()) : nullptr;
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    if (!piece || !sprites) return;
    // A 20 wide picture in a 32 wide cell starts 6 in; a 40 wide one starts 4 before the cell and
    // hangs over both sides.
    const int16_t x = int16_t(cell.x + (cell.width - piece->width) / 2);
    const int16_t y = int16_t(cell.y + (cell.height - piece->height) / 2);
    sprites->Draw2DSprite({x, y}, {int16_t(x + piece->width - 1), int16_t(y + piece->height - 1)},
                          piece->sprite, ApplyFade(tinted ? tint : piece->colour), piece->drawFlags,
                          CUiManager::GetInstance().spriteBlock);
}

void CUiGrid::DrawCell(const UiRect& cell, const CUiGridItem& item) {
    DrawCentred(cellPicture_, cell, true, item.value);
}

void CUiGrid::DrawSelection(const UiRect& cell, const CUiGridItem&) {
    DrawCentred(selectionPicture_, cell, false, 0);
}

void CUiGrid::DrawCaption() {
    const CUiSpriteSet* face = GetSpriteSet();
    CUiGridItem chosen;
    if (!captionShown_ || !face || selection_ == -1 || !GetItemText(chosen, selection_)) return;
    const CUiSpritePiece* topEdge = face->FindPiece(3, 0);
    // The caption lies on frame piece 3, so a frame that is not nine-part or lacks that piece has
    // no place for it.
    if (face->GetFrameType() != ui_frame::kNinePart || !topEdge) return;
    UiRect edge;
    AddParentOrigins(GetFramePieceRect(3), edge);
    DrawCell({edge.x, edge.y, cellWidth_, topEdge->height}, chosen);
    int32_t gapX = 0, gapY = 0, pitch = 0;
    if (tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet) fonts->GetStringGap(gapX, gapY, pitch);
    // The text starts one cell width in, after the item's tinted cell, and is centred by the
    // font's pitch: an edge 24 high with pitch 12 puts it 6 down.
    CUiManager::GetInstance().DrawText(
        {int16_t(edge.x + cellWidth_), int16_t(edge.y + (topEdge->height - pitch) / 2)}, chosen.text,
        GetDrawColor(), font_, -1);
}

void CUiGrid::RefreshSpriteSet() {
    CUiControl::RefreshSpriteSet();
    // The two pictures were created without a parent, so the grid has to pass the refresh on
    // itself. The cell size is not read again.
    cellPicture_.RefreshSpriteSet();
    selectionPicture_.RefreshSpriteSet();
}
