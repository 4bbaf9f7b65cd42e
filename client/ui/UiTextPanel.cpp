/*
 * Lays out and draws a two-column table whose frame grows to fit its lines. AddLine measures the
 * cells, widens the columns and sets the frame size at once, so drawing only reads stored widths.
 * For a draw, PreDraw keeps the panel above the bottom of the screen, DrawBody paints the column
 * backgrounds and DrawContents walks the rows, handing each cell to a virtual method that ends in
 * DrawCell. Fonts must be chosen before lines are added, because widths are measured then and not
 * again.
 */
#include "client/ui/UiTextPanel.h"

#include <algorithm>

#include "client/ui/UiDraw.h"
#include "client/ui/UiManager.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"
#include "qn/draw2d/QnSpriteSet.h"

namespace {

// Where a cell of the width starts in a column of the column's width.
int32_t AlignedX(int32_t columnWidth, int32_t cellWidth, CUiTextPanel::Alignment alignment) {
    // In a column 100 wide, a cell 40 wide starts at 30 when centred and at 60 when right-aligned.
    // A cell wider than its column gives a negative start.
    switch (alignment) {
        case CUiTextPanel::kCentre:
            return (columnWidth - cellWidth) / 2;
        case CUiTextPanel::kRight:
            return columnWidth - cellWidth;
        default:
            return 0;
    }
}

}  // namespace

CUiTextPanel::CUiTextPanel(std::string_view kind) : CUiTextElement(kind) {
    lines_.reserve(16);
    // The order is left, top, right, bottom, as the sizing and DrawBody read them.
    SetMargins(6, 1, 6, 2);
}

bool CUiTextPanel::Setup(uint32_t frameSpriteSetId, uint32_t backgroundSpriteSetId, tagQN_STATEBLOCK* block) {
    const bool created = CreateDefault(frameSpriteSetId, 10, block);
    // Kept even when the frame could not be created; the face itself is looked up at each draw.
    backgroundFaceId_ = backgroundSpriteSetId;
    return created;
}

void CUiTextPanel::AddLine(const CUiTextPanelCell& left, const CUiTextPanelCell& right, int16_t height) {
    CUiTextPanelLine line{height, left, right};
    CUiManager& manager = CUiManager::GetInstance();
    // Works on the line's own copies, so the caller's cells stay as they were. A sprite cell
    // without text is not measured: unless the caller gives it a width, it does not widen its
    // column.
    for (auto [cell, font] : {std::pair{&line.left, leftFont_}, std::pair{&line.right, rightFont_}})
        if (cell->width == 0 && !cell->text.empty()) cell->width = manager.MeasureText(cell->text, font).x;
    leftWidth_ = std::max(leftWidth_, line.left.width);
    rightWidth_ = std::max(rightWidth_, line.right.width);
    lines_.push_back(std::move(line));
    int32_t total = 0;
    for (const CUiTextPanelLine& l : lines_) total += l.height;
    AddFrameHeight(int16_t(total));
    // The gap counts only between two columns that both have width: 40 and 60 with a gap of 12
    // give 112, while 40 alone stays 40.
    const int32_t gap = leftWidth_ > 0 && rightWidth_ > 0 ? columnGap_ : 0;
    AddFrameWidth(int16_t(leftWidth_ + rightWidth_ + gap));
}

void CUiTextPanel::AddTextLine(std::u16string_view left, std::u16string_view right, int16_t height) {
    CUiTextPanelCell l, r;
    l.text = left;
    r.text = right;
    AddLine(l, r, height);
}

void CUiTextPanel::ClearLines() {
    lines_.clear();
    // The widths only ever grow in AddLine, so without this a new table would keep the widest
    // cells of the old one.
    leftWidth_ = rightWidth_ = 0;
}

void CUiTextPanel::AddFrameWidth(int16_t contentWidth) {
    int32_t width = contentWidth + margins_[0] + margins_[2];
    const CUiSpriteSet* face = GetSpriteSet();
    if (face && (face->GetFrameType() == ui_frame::kAcross || face->GetFrameType() == ui_frame::kNinePart))
        width += GetFramePieceWidth(1) + GetFramePieceWidth(2);
    // Replaces the width and adds nothing to the former one, so calling again with the same
    // content changes nothing.
    rect_.width = int16_t(width);
}

void CUiTextPanel::AddFrameHeight(int16_t contentHeight) {
    int32_t height = contentHeight + margins_[1] + margins_[3];
    const CUiSpriteSet* face = GetSpriteSet();
    if (face && (face->GetFrameType() == ui_frame::kNinePart || face->GetFrameType() == ui_frame::kDown))
        height += GetFramePieceHeight(3) + GetFramePieceHeight(4);
    rect_.height = int16_t(height);
}

void CUiTextPanel::PreDraw() {
    // On a screen 768 high, a panel 100 high may start no lower than 768 - 100 - 24 = 644. The
    // base PreDraw runs after the move and so sees the final position.
    const int32_t lowest = int32_t(QN::g_pGlobal->screenHeight) - rect_.height - kBottomRoom;
    if (rect_.y > lowest) rect_.y = int16_t(lowest);
    CUiTextElement::PreDraw();
}

void CUiTextPanel::DrawBody() {
    if (leftWidth_ < 1 && rightWidth_ < 1) return;
    CUiManager& manager = CUiManager::GetInstance();
    const CUiSpriteSet* background =
        backgroundFaceId_ == kUiNoSpriteSet ? nullptr : manager.GetFaceRegistry().Find(backgroundFaceId_);
    const CUiSpritePiece* tile = background ? background->FindPiece(0, 0) : nullptr;
    if (!tile) return;
    UiRect area;
    AddParentOrigins(GetFramePieceRect(0), area);
    const int32_t halfGap = columnGap_ / 2;
    const auto [ml, mt, mr, mb] = margins_;
    auto fill = [&](int32_t x, int32_t width, uint32_t colour) {
        const UiRect r{int16_t(x), area.y, int16_t(width), area.height};
        if (manager.GetClipStack().Push(r))
            UiDrawTiled(tile->sprite, r.x, r.y, r.width, r.height, tile->width, tile->height, colour,
                        tile->drawFlags, manager.spriteBlock);
        // Popped whether or not the push left anything to draw, so that pushes and pops stay
        // paired.
        manager.GetClipStack().Pop();
    };
    int32_t x = area.x;
    if (leftWidth_ >= 1) {
        // Each column paints its outer margin and half the gap; a lone column paints both margins.
        // With widths 40 and 60, side margins of 6 and a gap of 12, the halves are 52 and 72,
        // together the 124 of content plus margins.
        const int32_t width = leftWidth_ + ml + (rightWidth_ >= 1 ? halfGap : mr);
        fill(x, width, leftBackground_);
        x += width;
    }
    if (rightWidth_ >= 1) fill(x, rightWidth_ + mr + (leftWidth_ >= 1 ? halfGap : ml), rightBackground_);
}

void CUiTextPanel::DrawContents(const UiRect& c) {
    if (leftWidth_ <= 0 && rightWidth_ <= 0) return;
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts) return;
    // The cell methods are virtual and may change the font, so it is put back after the last row.
    const int32_t savedFont = fonts->GetExtraFont();
    const int32_t halfGap = columnGap_ / 2;
    int32_t top = c.y;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const CUiTextPanelLine& line = lines_[i];
        const UiRect left{c.x, int16_t(top), int16_t(leftWidth_ + halfGap + margins_[0]), line.height};
        DrawLeftCell(i, left, line.left);
        const UiRect right{int16_t(leftWidth_ > 0 ? c.x + leftWidth_ + halfGap : c.x), int16_t(top),
                           int16_t(halfGap + rightWidth_ + margins_[2]), line.height};
        DrawRightCell(i, right, line.right);
        top += line.height;
    }
    fonts->SetExtraFont(savedFont);
}

void CUiTextPanel::DrawLeftCell(size_t, const UiRect& rect, const CUiTextPanelCell& cell) {
    DrawCell(rect, cell, LeftColumn(), 0);
}

void CUiTextPanel::DrawRightCell(size_t, const UiRect& rect, const CUiTextPanelCell& cell) {
    // The right cell's rectangle begins half a gap after the left column; this shift adds the
    // other half.
    DrawCell(rect, cell, RightColumn(), columnGap_ / 2);
}

void CUiTextPanel::DrawCell(const UiRect& rect, const CUiTextPanelCell& cell, const Column& column,
                            int32_t shift) {
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    tagQN_SPRITESET* sprites = QN::g_pGlobal->pSpriteSet;
    tagQN_STATEBLOCK* block = CUiManager::GetInstance().textBlock;
    if (cell.sprite == -1) {
        if (!fonts) return;
        const int32_t saved = fonts->GetExtraFont();
        // Has to come before GetFontHeight, which centres the text by the font now set. A row 20
        // high with a font 12 high starts the text 4 down.
        fonts->SetExtraFont(column.font);
        const int32_t y = rect.y + (rect.height - fonts->GetFontHeight()) / 2;
        const int32_t x = rect.x + AlignedX(column.width, cell.width, column.alignment) + shift;
        fonts->DrawString({int16_t(x), int16_t(y)}, cell.text.c_str(),
                          cell.colour ? cell.colour : column.textColour, -1, block);
        fonts->SetExtraFont(saved);
        return;
    }
    if (!sprites) return;
    const int32_t y = rect.y + (rect.height - cell.spriteHeight) / 2;
    const int32_t x = rect.x + AlignedX(column.width, cell.spriteWidth, column.alignment) + shift;
    sprites->Draw2DSprite({int16_t(x), int16_t(y)},
                          {int16_t(x + cell.spriteWidth), int16_t(y + cell.spriteHeight)}, cell.sprite,
                          0xFFFFFFFF, 0, block);
}
