/*
 * Shows one page of input method candidates as numbered rows and places the panel by the caret.
 * Update rebuilds the rows and notes which one is selected; Draw positions the panel and lets the
 * base class draw it, with DrawRightCell supplying the candidate column. Both Update and Draw swap
 * the panel's font into the shared font set for their own duration.
 */
#include "client/ui/UiImeCandidateList.h"

#include <string>

#include "client/ui/UiDraw.h"
#include "client/ui/UiImeHandler.h"
#include "client/ui/UiManager.h"
#include "qn/QnGlobal.h"
#include "qn/draw2d/QnFontSet.h"

namespace {

// The panel's own font as the font set's, for the length of an update or a draw.
class PanelFont {
  public:
    // The font set is shared, so the former extra font is saved here and put back by the
    // destructor on every way out of the scope. Copying is barred because a copy would restore it
    // a second time.
    explicit PanelFont(int32_t font) : fonts_(QN::g_pGlobal->pFontSet) {
        if (!fonts_) return;
        saved_ = fonts_->GetExtraFont();
        fonts_->SetExtraFont(font);
    }
    ~PanelFont() {
        if (fonts_) fonts_->SetExtraFont(saved_);
    }
    PanelFont(const PanelFont&) = delete;
    PanelFont& operator=(const PanelFont&) = delete;
    int32_t Height() const { return fonts_ ? fonts_->GetFontHeight() : 0; }

  private:
    tagQN_FONTSET* fonts_;
    int32_t saved_ = 0;
};

}  // namespace

bool CUiImeCandidateList::Setup(uint32_t frameSpriteSetId, uint32_t backgroundSpriteSetId,
                                uint32_t highlightSpriteSetId, tagQN_STATEBLOCK* block) {
    highlightFaceId_ = highlightSpriteSetId;
    return CUiTextPanel::Setup(frameSpriteSetId, backgroundSpriteSetId, block);
}

void CUiImeCandidateList::Update(const CUiImeCandidates& candidates) {
    ClearLines();
    if (candidates.lists.empty()) return;
    const platform::InputContext::CandidateList& list = candidates.lists.front().list;
    PanelFont font(font_);
    const size_t count = list.candidates.size();
    // Rounds the selection down to the start of its page: selection 13 gives 13 - 4 = 9, so the
    // page shows candidates 9 to 17 and the highlight falls on row 4.
    const size_t first = list.selection - list.selection % kPageSize;
    // The second bound ends a last page that is not full.
    for (size_t i = first; i < first + kPageSize && i < count; ++i) {
        const int32_t row = int32_t(i - first);
        // Rows are numbered 1 to 9: one digit each.
        AddTextLine(std::u16string(1, char16_t(u'1' + row)), list.candidates[i], kRowHeight);
        if (i == list.selection) highlightedRow_ = row;
    }
}

void CUiImeCandidateList::DrawRightCell(size_t line, const UiRect& rect, const CUiTextPanelCell& cell) {
    CUiManager& manager = CUiManager::GetInstance();
    const bool highlighted = int32_t(line) == highlightedRow_;
    if (highlighted) {
        // The face is looked up by id at each draw, so no pointer is held across a rebuild of the
        // registry. Without the face or its piece the bar is left out, but the text still takes
        // the highlight colour.
        const CUiSpriteSet* face = manager.GetFaceRegistry().Find(highlightFaceId_);
        if (const CUiSpritePiece* bar = face ? face->FindPiece(0, 0) : nullptr) {
            if (manager.GetClipStack().Push(rect))
                UiDrawTiled(bar->sprite, rect.x, rect.y, rect.width, rect.height, bar->width, bar->height,
                            highlightBarColour_, bar->drawFlags, manager.spriteBlock);
            manager.GetClipStack().Pop();
        }
    }
    tagQN_FONTSET* fonts = QN::g_pGlobal->pFontSet;
    if (!fonts) return;
    const int32_t x = rect.x + columnGap_ / 2;
    // Centres the text in the row: a font 12 high in a row of 16 starts 2 pixels down.
    const int32_t y = rect.y + (rect.height - fonts->GetFontHeight()) / 2;
    fonts->DrawString({int16_t(x), int16_t(y)}, cell.text.c_str(),
                      highlighted ? highlightTextColour_ : rightTextColour_, -1, manager.textBlock);
}

void CUiImeCandidateList::Draw(tagQN_FX2DVECTOR caret) {
    if (lines_.empty()) return;
    PanelFont font(font_);
    const int32_t screenWidth = int32_t(QN::g_pGlobal->screenWidth);
    const int32_t screenHeight = int32_t(QN::g_pGlobal->screenHeight);
    const int32_t cx = caret.x, cy = caret.y;
    int32_t x = 0, y = 0;
    // On a screen 1024 wide, a panel of 200 at caret 900 would end at 1100, so it moves to 824. A
    // negative caret coordinate leaves that axis at 0.
    if (cx >= 0) x = cx + rect_.width > screenWidth ? screenWidth - rect_.width : cx + offsetX_;
    if (cy >= 0) {
        if (cy > screenHeight)
            y = screenHeight - rect_.height;
        else if (cy + rect_.height > screenHeight)
            y = cy + offsetY_ - rect_.height;  // above the caret
        else
            y = cy + font.Height();  // below the caret's line
    }
    SetPosition(int16_t(x), int16_t(y));
    CUiElement::Draw();
}
