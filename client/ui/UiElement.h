#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "client/ui/UiGeometry.h"
#include "client/ui/UiSpriteSet.h"

struct tagQN_STATEBLOCK;

// The light base of pop-ups that are not controls (tool tips, the input method's candidates): a framed
// rectangle with a face, margins and an optional parent element. It takes no input and is drawn by its
// owner: PreDraw, the body, the contents in the client area, the border, PostDraw.
class CUiElement {
  public:
    CUiElement() = default;
    virtual ~CUiElement() = default;
    CUiElement(const CUiElement&) = delete;
    CUiElement& operator=(const CUiElement&) = delete;

    // Id kUiNoSpriteSet (-1) drops the face; an id the registry lacks leaves no face and answers false.
    virtual bool SetSpriteSet(uint32_t id);
    virtual void Draw();
    virtual void SetVisible(bool visible) { visible_ = visible; }
    virtual void PreDraw() {}
    virtual void DrawBody();
    virtual void DrawBorder();
    virtual void DrawContents(const UiRect& /*content*/) {}
    virtual void PostDraw() {}

    // The face must be found; a one-picture face gives a zero width or height its picture's. Null block:
    // the UI manager's sprite block.
    bool Create(uint32_t spriteSetId, int16_t x, int16_t y, int16_t width, int16_t height,
                tagQN_STATEBLOCK* block);
    void SetPosition(int16_t x, int16_t y) {
        rect_.x = x;
        rect_.y = y;
    }
    void SetSize(int16_t width, int16_t height) {
        rect_.width = width;
        rect_.height = height;
    }
    const UiRect& GetRect() const { return rect_; }
    // Inside the frame and the margins, relative to the parent's client area.
    UiRect GetClientRect() const;
    void AddParentOrigins(const UiRect& in, UiRect& out) const;
    UiRect GetFramePieceRect(uint16_t piece) const;
    int16_t GetFramePieceWidth(uint16_t piece) const;
    int16_t GetFramePieceHeight(uint16_t piece) const;

    const CUiSpriteSet* GetSpriteSet() const;
    void SetParent(CUiElement* parent) { parent_ = parent; }
    bool IsVisible() const { return visible_; }
    void SetState(uint16_t state) { state_ = state; }
    void SetColorMask(uint32_t mask) { colourMask_ = mask; }
    // Left, top, right, bottom.
    void SetMargins(int16_t left, int16_t top, int16_t right, int16_t bottom) {
        margins_ = {left, top, right, bottom};
    }

  protected:
    void DrawPiece(uint16_t piece, bool tiled);

    UiRect rect_;
    tagQN_STATEBLOCK* block_ = nullptr;
    bool visible_ = true;
    CUiElement* parent_ = nullptr;
    uint16_t state_ = 0;
    uint32_t colourMask_ = 0xFFFFFFFF;
    std::array<int16_t, 4> margins_{};

  private:
    const CUiSpriteSet* spriteSet_ = nullptr;
    uint32_t spriteSetGeneration_ = 0;
};

// An element with a four-character kind ("wtip", "ipst", "imel") and a text, kept on screen and drawn in
// its client area in its font and colour.
class CUiTextElement : public CUiElement {
  public:
    explicit CUiTextElement(std::string_view kind);

    void PreDraw() override;
    void DrawContents(const UiRect& content) override;

    std::string_view GetKind() const { return kind_.data(); }
    void SetText(std::u16string_view text) { text_ = text; }
    const std::u16string& GetText() const { return text_; }
    void SetFont(int32_t font) { font_ = font; }
    int32_t GetFont() const { return font_; }
    void SetTextColor(uint32_t colour) { textColour_ = colour; }

  protected:
    std::array<char, 5> kind_{};
    std::u16string text_;
    int32_t font_ = 0;
    uint32_t textColour_ = 0xFFFFFFFF;
};
