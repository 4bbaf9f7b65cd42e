#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/UiControl.h"
#include "client/ui/UiElement.h"

// One cell of a panel line: a text, or an engine sprite when sprite is not -1. Colour 0 takes the column's
// text colour; width 0 is measured from the text when the line is added.
struct CUiTextPanelCell {
    std::u16string text;
    uint32_t colour = 0;
    int32_t sprite = -1;
    int16_t width = 0;
    int16_t spriteWidth = 0;
    int16_t spriteHeight = 0;
};

struct CUiTextPanelLine {
    int16_t height = 0;
    CUiTextPanelCell left;
    CUiTextPanelCell right;
};

// A framed table of lines in two columns (typically labels and values), each column with its own font,
// text and background colours and alignment, sized to its contents as lines are added. Tool tips and the
// input method's candidate list derive from it.
class CUiTextPanel : public CUiTextElement {
  public:
    enum Alignment : int32_t { kLeft = 0, kCentre = 1, kRight = 2 };
    // The least room left below a panel.
    static constexpr int32_t kBottomRoom = 24;

    explicit CUiTextPanel(std::string_view kind);

    // A 10 x 10 frame of the face at (0, 0), then the background face unless its id is -1.
    bool Setup(uint32_t frameSpriteSetId, uint32_t backgroundSpriteSetId, tagQN_STATEBLOCK* block);
    bool CreateDefault(uint32_t frameSpriteSetId, int16_t width, tagQN_STATEBLOCK* block) {
        return Create(frameSpriteSetId, 0, 0, width, 10, block);
    }

    void AddLine(const CUiTextPanelCell& left, const CUiTextPanelCell& right, int16_t height);
    void AddTextLine(std::u16string_view left, std::u16string_view right, int16_t height);
    // Drops the lines and the column widths; the size stays until the next line.
    void ClearLines();
    // The size for content of that width (height), with the margins and the frame's edges.
    void AddFrameWidth(int16_t contentWidth);
    void AddFrameHeight(int16_t contentHeight);

    void PreDraw() override;
    void DrawBody() override;
    void DrawContents(const UiRect& content) override;
    virtual void DrawLeftCell(size_t line, const UiRect& rect, const CUiTextPanelCell& cell);
    virtual void DrawRightCell(size_t line, const UiRect& rect, const CUiTextPanelCell& cell);

    const std::vector<CUiTextPanelLine>& Lines() const { return lines_; }
    int16_t GetLeftWidth() const { return leftWidth_; }
    int16_t GetRightWidth() const { return rightWidth_; }
    int16_t GetColumnGap() const { return columnGap_; }
    void SetColumnGap(int16_t gap) { columnGap_ = gap; }
    void SetLeftTextColor(uint32_t colour) { leftTextColour_ = colour; }
    void SetRightTextColor(uint32_t colour) { rightTextColour_ = colour; }
    void SetLeftFont(int32_t font) { leftFont_ = font; }
    void SetRightFont(int32_t font) { rightFont_ = font; }
    void SetLeftBackgroundColor(uint32_t colour) { leftBackground_ = colour; }
    void SetRightBackgroundColor(uint32_t colour) { rightBackground_ = colour; }
    void SetLeftAlignment(Alignment alignment) { leftAlignment_ = alignment; }
    void SetRightAlignment(Alignment alignment) { rightAlignment_ = alignment; }

  protected:
    // A column's look for drawing its cells.
    struct Column {
        int32_t font;
        uint32_t textColour;
        Alignment alignment;
        int16_t width;
    };
    // The cell in its column: a text at mid-height, or a sprite centred in the row, shifted right by shift.
    void DrawCell(const UiRect& rect, const CUiTextPanelCell& cell, const Column& column, int32_t shift);
    Column LeftColumn() const { return {leftFont_, leftTextColour_, leftAlignment_, leftWidth_}; }
    Column RightColumn() const { return {rightFont_, rightTextColour_, rightAlignment_, rightWidth_}; }

    std::vector<CUiTextPanelLine> lines_;
    int16_t columnGap_ = 12;
    int16_t leftWidth_ = 0;
    int16_t rightWidth_ = 0;
    uint32_t leftTextColour_ = 0xFF000000;
    uint32_t rightTextColour_ = 0xFF000000;
    int32_t leftFont_ = 0;
    int32_t rightFont_ = 0;
    uint32_t leftBackground_ = 0xFFCCCCCC;
    uint32_t rightBackground_ = 0xFFFFFFFF;
    uint32_t backgroundFaceId_ = kUiNoSpriteSet;
    Alignment leftAlignment_ = kLeft;
    Alignment rightAlignment_ = kLeft;
};
