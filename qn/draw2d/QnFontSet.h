#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "qn/draw2d/QnDraw2D.h"
#include "qn/draw2d/QnFontFace.h"
#include "qn/draw2d/QnGlyphCache.h"

// The font set: a default font and numbered extra fonts (from the font table, `formats/FontTable.h`),
// measuring and drawing UTF-16 text through the 2D drawer. Text runs in lines of the line pitch; "\n"
// breaks a line, and a string box of non-zero width wraps before the character that would cross it. With
// fixed metrics (display-less runs and tests) every character is 8 pixels wide and every line 16 high,
// and strings are recorded, not drawn.
class tagQN_FONTSET {
  public:
    enum class Metrics : uint8_t { Fixed, Faces };
    static constexpr int32_t kFixedAdvance = 8;
    static constexpr int32_t kFixedLinePitch = 16;
    // The face used when the table names none: a Japanese-capable system font.
    static constexpr const char* kSystemFace = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";

    tagQN_FONTSET(CQnGraphics& graphics, CQnDraw2D& drawer, Metrics metrics);
    tagQN_FONTSET(const tagQN_FONTSET&) = delete;
    tagQN_FONTSET& operator=(const tagQN_FONTSET&) = delete;

    // Reads the font table ("fonts.txt" in the font folders) and makes the fonts; without a table the
    // default font is the system face at size (name is the callers' name for it and is kept). 1 when the
    // default font can draw.
    int ApplyFont(const char16_t* name, uint32_t size);
    // Selects font n for later calls (a number the table lacks draws with the default font) and takes
    // its size as the character size.
    void SetExtraFont(int32_t number);
    int32_t GetExtraFont() const { return extraFont_; }
    void GetFontSize(int32_t& width, int32_t& height) const;
    void SetFontSize(int32_t width, int32_t height);
    // The line pitch of the current font at the character size.
    int32_t GetFontHeight() const { return LinePitch(); }
    // The string box ("string area"): a non-zero width wraps, a non-zero height limits the lines.
    void GetStringSize(int32_t& width, int32_t& height) const;
    void SetStringSize(int32_t width, int32_t height);
    // Gaps between characters and lines (0, 0) and the line pitch.
    void GetStringGap(int32_t& x, int32_t& y, int32_t& pitch) const;

    // The text's width and height in the string box (or the maximum box: its width wraps, its height
    // limits), length in UTF-16 units (negative: all). 1 on success, 0 for null text or no font.
    int GetStringRectSize(const char16_t* text, tagQN_FX2DVECTOR& size);
    int GetStringRectSize(const char16_t* text, int32_t length, tagQN_FX2DVECTOR& size);
    int GetStringRectSize(const char16_t* text, int32_t length, const tagQN_FX2DVECTOR& maximumBox,
                          tagQN_FX2DVECTOR& size);

    // Draws the text with its top-left corner at the position. The three forms the callers use: all of the
    // text; a length (negative: all) with a state block; a length at a draw order of its own (the "2D
    // layer") with the default state block.
    void DrawString(int32_t x, int32_t y, const char16_t* text, D3DCOLOR colour, tagQN_STATEBLOCK* block);
    void DrawString(tagQN_FX2DVECTOR position, const char16_t* text, D3DCOLOR colour, int32_t length,
                    tagQN_STATEBLOCK* block);
    void DrawString(tagQN_FX2DVECTOR position, const char16_t* text, int32_t length, D3DCOLOR colour,
                    uint32_t layer);

    // The caret before UTF-16 unit index (the text's length: after the last character): its x and line.
    int GetCursorPosition(const char16_t* text, int32_t index, int32_t& x, int32_t& line);
    // The callers' full forms: the wrapping box is given (the string box is put back afterwards); the
    // origin and direction vectors are kept and change nothing.
    int GetCursorPosition(const char16_t* text, int32_t index, const tagQN_3DVECTOR& origin,
                          const tagQN_2DVECTOR& direction, const tagQN_FX2DVECTOR& box, int32_t& x,
                          int32_t& line);
    int GetCursorIndex(const char16_t* text, int32_t x, int32_t line, const tagQN_3DVECTOR& origin,
                       const tagQN_2DVECTOR& direction, const tagQN_FX2DVECTOR& box, int32_t& index);
    // The units that fit on the line before x: the index of the first character whose right edge
    // passes x (the line's end when none does). 0 for a line the text does not reach.
    int GetCursorIndex(const char16_t* text, int32_t x, int32_t line, int32_t& index);

    const QnGlyphCache* Cache() const { return cache_.get(); }

  private:
    struct Font {
        int32_t face = -1;
        uint32_t pixelSize = 16;
    };
    struct Placed {
        char32_t code;
        int32_t x;
        int32_t line;
        int32_t advance;
        size_t unit;
        size_t units;
    };

    const Font& Current() const;
    uint32_t PixelSize() const;
    QnFontFace* Face() const;
    int32_t LinePitch() const;
    int32_t Advance(char32_t code);
    tagQN_TEXTURE* Symbol(char32_t code) const;
    std::vector<Placed> LayOut(std::u16string_view text, int32_t wrapWidth);
    void Draw(tagQN_FX2DVECTOR position, std::u16string_view text, D3DCOLOR colour, tagQN_STATEBLOCK* block);
    const QnCachedGlyph* Glyph(char32_t code);
    int32_t LoadFace(const std::string& file);

    CQnGraphics& graphics_;
    CQnDraw2D& drawer_;
    Metrics metrics_;
    std::vector<std::unique_ptr<QnFontFace>> faces_;
    std::map<std::string, int32_t> faceFiles_;
    Font default_;
    std::map<int32_t, Font> extra_;
    std::map<std::pair<int32_t, char32_t>, tagQN_TEXTURE*> symbols_;
    int32_t extraFont_ = 0;
    int32_t charWidth_ = 16;
    int32_t charHeight_ = 16;
    int32_t boxWidth_ = 0;
    int32_t boxHeight_ = 0;
    std::unique_ptr<QnGlyphCache> cache_;
};
