#pragma once
// Draws a dialog's controls into a picture of straight 0xAARRGGBB pixels: the layout from dialog units,
// the text with FreeType, the frames, bars and icons by hand.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog/Dialog.h"
#include "platform/dialog/DialogTemplate.h"

namespace platform::dialog {

struct PixelRect {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    bool Contains(std::int32_t px, std::int32_t py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

struct Picture {
    std::int32_t width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // rows top down
    std::uint32_t At(std::int32_t x, std::int32_t y) const {
        return argb[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

// One face at one pixel size, its glyphs kept once drawn.
class DialogFont {
  public:
    // The first face of the list that opens, at the point size on a 96 dpi screen; null when none opens.
    static std::unique_ptr<DialogFont> Open(std::int32_t pointSize);
    ~DialogFont();
    DialogFont(const DialogFont&) = delete;
    DialogFont& operator=(const DialogFont&) = delete;

    // The dialog base units, in pixels: the face's average character width (the Latin letters' where the
    // face gives none) and the line height.
    std::int32_t BaseWidth() const { return baseWidth_; }
    std::int32_t LineHeight() const { return lineHeight_; }
    std::int32_t Ascent() const { return ascent_; }
    std::int32_t Advance(char32_t character);
    std::int32_t TextWidth(std::u16string_view text);
    // The text on one line from (x, baseline), clipped to the rectangle.
    void Draw(Picture& picture, std::u16string_view text, std::int32_t x, std::int32_t baseline,
              std::uint32_t colour, const PixelRect& clip);

  private:
    struct Glyph {
        std::int32_t left = 0, top = 0, width = 0, height = 0, advance = 0;
        std::vector<std::uint8_t> coverage;
    };
    struct Face;
    explicit DialogFont(std::unique_ptr<Face> face);
    const Glyph& GlyphOf(char32_t character);

    std::unique_ptr<Face> face_;
    std::map<char32_t, Glyph> glyphs_;
    std::int32_t baseWidth_ = 0, lineHeight_ = 0, ascent_ = 0;
};

class DialogPainter {
  public:
    explicit DialogPainter(DialogFont& font) : font_(font) {}

    // Dialog units to pixels: a quarter of the base width across, an eighth of the line height down.
    PixelRect ToPixels(const DialogRect& rect) const;
    std::int32_t Width(const DialogTemplate& dialogTemplate) const;
    std::int32_t Height(const DialogTemplate& dialogTemplate) const;

    // The whole dialog as its state says; focus marks the focused control.
    void Paint(Picture& picture, const DialogTemplate& dialogTemplate,
               const std::map<std::uint16_t, ControlState>& controls, std::uint16_t focus);

  private:
    void Frame(Picture& picture, const PixelRect& rect, std::uint32_t colour) const;
    void Fill(Picture& picture, const PixelRect& rect, std::uint32_t colour) const;
    void TextLines(Picture& picture, std::u16string_view text, const PixelRect& rect, std::uint32_t colour,
                   bool wrap);
    void PaintControl(Picture& picture, const PixelRect& rect, const ControlState& control, bool focused);

    DialogFont& font_;
};

}  // namespace platform::dialog
