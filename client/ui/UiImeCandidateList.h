#pragma once

#include <cstdint>

#include "client/ui/UiTextPanel.h"

struct CUiImeCandidates;
struct tagQN_STATEBLOCK;

// The input method's candidates as a two-column panel: one page of up to nine, numbered 1 to 9, the
// selected one on a highlight bar; placed below the caret line, or above the caret when it would leave
// the screen.
class CUiImeCandidateList : public CUiTextPanel {
  public:
    static constexpr int32_t kPageSize = 9;
    static constexpr int16_t kRowHeight = 16;

    CUiImeCandidateList() : CUiTextPanel("imel") {}

    bool Setup(uint32_t frameSpriteSetId, uint32_t backgroundSpriteSetId, uint32_t highlightSpriteSetId,
               tagQN_STATEBLOCK* block);
    // The page of the first list's selection; empty without a list.
    void Update(const CUiImeCandidates& candidates);
    // Nothing without lines.
    void Draw(tagQN_FX2DVECTOR caret);
    using CUiTextPanel::Draw;
    void DrawRightCell(size_t line, const UiRect& rect, const CUiTextPanelCell& cell) override;

    int32_t GetHighlightedRow() const { return highlightedRow_; }
    void SetHighlightBarColor(uint32_t colour) { highlightBarColour_ = colour; }
    void SetHighlightTextColor(uint32_t colour) { highlightTextColour_ = colour; }
    void SetOffset(int16_t x, int16_t y) {
        offsetX_ = x;
        offsetY_ = y;
    }

  private:
    int32_t highlightedRow_ = 0;
    uint32_t highlightFaceId_ = kUiNoSpriteSet;
    uint32_t highlightBarColour_ = 0xFF0000FF;
    uint32_t highlightTextColour_ = 0xFFFFFFFF;
    int16_t offsetX_ = 0;
    int16_t offsetY_ = 0;
};
