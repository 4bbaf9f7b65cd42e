/*
 * Builds and draws a three-column table that grows with its rows. AddRow measures each text,
 * widens the columns and resizes the element; DrawContents later places backgrounds and texts from
 * those stored widths. Minimum widths and alignments belong before the first AddRow: setting
 * widths later replaces the measured ones, and the alignment decides whether a lead is added. The
 * font set's extra font is shared state, so it is put back after measuring and drawing.
 */
#include "client/logon/InfoTooltip.h"

#include <algorithm>

#include "client/ui/UiManager.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnFontSet.h"

namespace {

constexpr std::int32_t kCentred = 1;
constexpr std::int32_t kRightAligned = 2;

// The text's size in the font; zero without a font set.
tagQN_FX2DVECTOR Measure(const std::u16string& text, std::int32_t font) {
    tagQN_FX2DVECTOR size;
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts || text.empty()) return size;
    const std::int32_t saved = fonts->GetExtraFont();
    fonts->SetExtraFont(font);
    fonts->GetStringRectSize(text.c_str(), size);
    fonts->SetExtraFont(saved);
    return size;
}

void Fill(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, std::uint32_t colour) {
    CQnDraw2D* drawer = QN::g_pGlobal->pDraw2D;
    if (!drawer || width <= 0 || height <= 0) return;
    const float left = static_cast<float>(x), top = static_cast<float>(y);
    const float right = left + static_cast<float>(width), bottom = top + static_cast<float>(height);
    // Corners run clockwise from the top left, with right and bottom being position plus size.
    std::array<QnDraw2DVertex, 4> corners{};
    corners[0].x = left, corners[0].y = top;
    corners[1].x = right, corners[1].y = top;
    corners[2].x = right, corners[2].y = bottom;
    corners[3].x = left, corners[3].y = bottom;
    for (QnDraw2DVertex& corner : corners) corner.colour = colour;
    drawer->QueueQuad(corners, nullptr, nullptr);
}

}  // namespace

InfoTooltip::InfoTooltip(std::int32_t kind) : CUiTextElement("info"), kind_(kind) {}

void InfoTooltip::AddRow(const std::array<std::u16string, kColumns>& texts, std::int16_t height) {
    Row row;
    row.texts = texts;
    row.height = height;
    for (std::size_t c = 0; c < kColumns; ++c) {
        // The bare text width is kept per row for aligning it later; only the column width
        // includes the lead. A left-aligned text 100 wide therefore asks for a column of 106.
        row.widths[c] = Measure(texts[c], fonts_[c]).x;
        // A left-aligned text is drawn half a gap in: its column holds that lead too, so that the text
        // ends inside the column's background.
        const bool leftAligned = alignments_[c] != kCentred && alignments_[c] != kRightAligned;
        const std::int16_t lead = leftAligned && !texts[c].empty() ? kGap / 2 : 0;
        widths_[c] = std::max(widths_[c], static_cast<std::int16_t>(row.widths[c] + lead));
    }
    rows_.push_back(std::move(row));
    Resize();
}

// The difference between the outer and client rectangles is taken before the size changes, so the
// frame keeps its thickness around the new contents. Columns of 20, 60 and 100 give 180 + 6 + 12 =
// 198 plus the frame.
void InfoTooltip::Resize() {
    const UiRect client = GetClientRect();
    const std::int16_t frameWidth = static_cast<std::int16_t>(rect_.width - client.width);
    const std::int16_t frameHeight = static_cast<std::int16_t>(rect_.height - client.height);
    std::int32_t width = widths_[0] + widths_[1] + widths_[2];
    if (widths_[0] > 0) width += kGap / 2;
    if (widths_[1] > 0) width += kGap;
    std::int32_t height = 0;
    for (const Row& row : rows_) height += row.height;
    SetSize(static_cast<std::int16_t>(width + frameWidth), static_cast<std::int16_t>(height + frameHeight));
}

void InfoTooltip::MoveTo(std::int16_t x, std::int16_t y) {
    // On a screen 768 high, a tooltip 200 high gets no lower than y 568. The limit uses the
    // current height, so rows should be added before the move; x is passed on unchanged.
    const std::int32_t lowest = static_cast<std::int32_t>(QN::g_pGlobal->screenHeight) - rect_.height;
    SetPosition(x, static_cast<std::int16_t>(std::min<std::int32_t>(y, lowest)));
}

std::int16_t InfoTooltip::ColumnX(std::size_t column) const {
    std::int32_t x = 0;
    // The gap after the first column is half of the one after the second: widths 20 and 60 put
    // column 1 at 26 and column 2 at 98.
    for (std::size_t c = 0; c < column; ++c) x += widths_[c] + (c == 0 ? kGap / 2 : kGap);
    return static_cast<std::int16_t>(x);
}

void InfoTooltip::Draw() { CUiTextElement::Draw(); }

void InfoTooltip::DrawContents(const UiRect& content) {
    // Backgrounds are queued before the texts and span the whole content height, so a column is
    // one strip behind its rows.
    for (std::size_t c = 0; c < kColumns; ++c)
        if (widths_[c] > 0)
            Fill(content.x + ColumnX(c), content.y, widths_[c], content.height, backgrounds_[c]);
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts) return;
    const std::int32_t saved = fonts->GetExtraFont();
    std::int32_t y = content.y;
    for (const Row& row : rows_) {
        for (std::size_t c = 0; c < kColumns; ++c) {
            if (row.texts[c].empty()) continue;
            std::int32_t x = content.x + ColumnX(c);
            // In a column 60 wide, a text of 40 starts 10 in when centred, 20 in when
            // right-aligned and 6 in otherwise, whatever its width.
            if (alignments_[c] == kCentred)
                x += (widths_[c] - row.widths[c]) / 2;
            else if (alignments_[c] == kRightAligned)
                x += widths_[c] - row.widths[c];
            else
                x += kGap / 2;
            fonts->SetExtraFont(fonts_[c]);
            fonts->DrawString(x, y, row.texts[c].c_str(), colours_[c], CUiManager::GetInstance().textBlock);
        }
        y += row.height;
    }
    fonts->SetExtraFont(saved);
}
