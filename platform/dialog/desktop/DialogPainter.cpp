/*
 * Turns a dialog template and the current state of its controls into pixels. Paint sizes and
 * clears the picture, then hands each visible control with its pixel rectangle to PaintControl,
 * which builds it from Fill, Frame, TextLines and the font's Draw. The font must be opened first,
 * because its base width and line height set the scale of the whole layout as well as the text.
 * Measuring and drawing both go through one glyph cache that fills on demand and has no lock, so a
 * font must not be used by two threads at once.
 */
#include "platform/dialog/desktop/DialogPainter.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

namespace platform::dialog {

namespace {

// Japanese faces first: the dialogs' texts are Japanese.
constexpr const char* kFaceFiles[] = {
    "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf",
    "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

// The dialog's background, not a font face. Fill stores these values unchanged, so the top byte
// has to be FF for the picture to stay opaque.
constexpr std::uint32_t kFace = 0xFFF0F0F0;
constexpr std::uint32_t kText = 0xFF000000;
constexpr std::uint32_t kGreyText = 0xFF8D8D8D;
constexpr std::uint32_t kButton = 0xFFE1E1E1;
constexpr std::uint32_t kButtonEdge = 0xFFADADAD;
constexpr std::uint32_t kDefaultEdge = 0xFF0078D7;
constexpr std::uint32_t kWell = 0xFFFFFFFF;
constexpr std::uint32_t kWellEdge = 0xFF7A7A7A;
constexpr std::uint32_t kBarEmpty = 0xFFE6E6E6;
constexpr std::uint32_t kBarEdge = 0xFFBCBCBC;
constexpr std::uint32_t kBarFill = 0xFF06B025;

// Mixes each colour channel by alpha, 0 to 255, rounding to nearest: white under black at 128
// gives (255 * 127 + 127) / 255 = 127. The top byte of over is ignored and the result is opaque;
// an alpha above 255 would wrap the unsigned subtraction.
std::uint32_t Blend(std::uint32_t under, std::uint32_t over, std::uint32_t alpha) {
    std::uint32_t out = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
        out |= ((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
    }
    return out;
}

// The code points of UTF-16 text; an unpaired surrogate is U+FFFD.
std::u32string CodePoints(std::u16string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // Each half carries ten bits: D83D DE00 gives 10000 + F400 + 200 = 1F600, all in hex.
            // The extra step of i keeps the low half from being read again as unpaired.
            out += char32_t(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            out += unit >= 0xD800 && unit < 0xE000 ? U'\uFFFD' : char32_t(unit);
        }
    }
    return out;
}

// A rectangle too small for the margin collapses to zero size instead of going negative: width 3
// inset by 2 gives 0.
PixelRect Inset(const PixelRect& rect, std::int32_t by) {
    return {rect.x + by, rect.y + by, std::max(0, rect.width - 2 * by), std::max(0, rect.height - 2 * by)};
}

// Rectangles that don't meet give a zero width or height, so Contains on the result is false
// everywhere.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    const std::int32_t left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const std::int32_t right = std::min(a.x + a.width, b.x + b.width),
                       bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

struct DialogFont::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes first: FT_Done_FreeType also destroys the faces of its library, so the other
    // order would release the face twice. The null checks cover an Open that gave up halfway.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

std::unique_ptr<DialogFont> DialogFont::Open(std::int32_t pointSize) {
    auto face = std::make_unique<Face>();
    if (FT_Init_FreeType(&face->library) != 0) return nullptr;
    for (const char* file : kFaceFiles) {
        if (FT_New_Face(face->library, file, 0, &face->face) == 0) break;
        // Keeps the null test after the loop reliable when no file opens.
        face->face = nullptr;
    }
    if (!face->face) return nullptr;
    // Points to pixels at 96 dpi, rounded to nearest and at least 6: 8 points give (768 + 36) / 72
    // = 11. The size must be set before the constructor runs, since that reads the scaled metrics.
    const std::int32_t pixels = std::max(6, (pointSize * 96 + 36) / 72);
    if (FT_Set_Pixel_Sizes(face->face, 0, FT_UInt(pixels)) != 0) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<DialogFont> font(new DialogFont(std::move(face)));
    return font;
}

DialogFont::DialogFont(std::unique_ptr<Face> face) : face_(std::move(face)) {
    const FT_Size_Metrics& metrics = face_->face->size->metrics;
    ascent_ = std::int32_t(metrics.ascender >> 6);
    // FreeType's metrics are in 64ths of a pixel, hence the shift, and its descender is negative
    // below the baseline, so subtracting it adds the depth.
    lineHeight_ = std::max<std::int32_t>(1, std::int32_t((metrics.ascender - metrics.descender) >> 6));
    // The face's own average character width, over all its characters: for a Japanese face the width
    // the dialog templates' texts take. A face without one falls back on the Latin letters' average.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_->face, FT_SFNT_OS2));
    if (os2 && os2->xAvgCharWidth > 0 && face_->face->units_per_EM > 0) {
        // Scales from font units to pixels with rounding: an average of 500 in an em of 1000 at 12
        // pixels gives (6000 + 500) / 1000 = 6.
        const std::int64_t scaled = std::int64_t(os2->xAvgCharWidth) * metrics.x_ppem;
        baseWidth_ = std::max<std::int32_t>(
            1, std::int32_t((scaled + face_->face->units_per_EM / 2) / face_->face->units_per_EM));
        return;
    }
    std::int32_t letters = 0;
    for (char32_t c = U'A'; c <= U'Z'; ++c) letters += Advance(c) + Advance(c + (U'a' - U'A'));
    // The sum covers 52 letters, so dividing by 26 and then halving with rounding gives the
    // average: 364 gives 14, then 15 / 2 = 7.
    baseWidth_ = std::max(1, (letters / 26 + 1) / 2);
}

DialogFont::~DialogFont() = default;

// A character that fails to load is cached too, as an empty glyph with no advance, so it draws
// nothing and isn't tried again. The returned reference survives later insertions because std::map
// does not move its nodes.
const DialogFont::Glyph& DialogFont::GlyphOf(char32_t character) {
    const auto found = glyphs_.find(character);
    if (found != glyphs_.end()) return found->second;
    Glyph glyph;
    if (FT_Load_Char(face_->face, character, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = face_->face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = std::int32_t(bitmap.width);
        glyph.height = std::int32_t(bitmap.rows);
        glyph.advance = std::int32_t(slot->advance.x >> 6);
        // The bitmap is copied because the face's single glyph slot is overwritten by the next
        // load. Rows are packed to the glyph's width, while the source steps by pitch, which may
        // include padding.
        glyph.coverage.resize(std::size_t(glyph.width) * std::size_t(glyph.height));
        for (std::int32_t row = 0; row < glyph.height; ++row)
            std::copy_n(bitmap.buffer + std::ptrdiff_t(row) * bitmap.pitch, glyph.width,
                        glyph.coverage.begin() + std::ptrdiff_t(row) * glyph.width);
    }
    return glyphs_.emplace(character, std::move(glyph)).first->second;
}

std::int32_t DialogFont::Advance(char32_t character) { return GlyphOf(character).advance; }

std::int32_t DialogFont::TextWidth(std::u16string_view text) {
    std::int32_t width = 0;
    for (const char32_t c : CodePoints(text)) width += Advance(c);
    return width;
}

void DialogFont::Draw(Picture& picture, std::u16string_view text, std::int32_t x, std::int32_t baseline,
                      std::uint32_t colour, const PixelRect& clip) {
    // Clipping to the picture as well keeps the pixel index below within argb, even when the
    // control reaches past the dialog's edge.
    const PixelRect bounds = Intersect(clip, {0, 0, picture.width, picture.height});
    for (const char32_t c : CodePoints(text)) {
        const Glyph& glyph = GlyphOf(c);
        for (std::int32_t row = 0; row < glyph.height; ++row) {
            // The glyph's top counts upwards from the baseline while picture rows count downwards,
            // hence the subtraction.
            const std::int32_t py = baseline - glyph.top + row;
            for (std::int32_t column = 0; column < glyph.width; ++column) {
                const std::int32_t px = x + glyph.left + column;
                const std::uint8_t coverage = glyph.coverage[std::size_t(row * glyph.width + column)];
                if (coverage == 0 || !bounds.Contains(px, py)) continue;
                std::uint32_t& pixel =
                    picture.argb[std::size_t(py) * std::size_t(picture.width) + std::size_t(px)];
                pixel = Blend(pixel, colour, coverage);
            }
        }
        x += glyph.advance;
    }
}

// Position and size are rounded separately, so touching controls can overlap by a pixel: with base
// width 6, one unit is 8 / 4 = 2 pixels, but two units are 14 / 4 = 3.
PixelRect DialogPainter::ToPixels(const DialogRect& rect) const {
    const auto across = [this](std::int32_t units) { return (units * font_.BaseWidth() + 2) / 4; };
    const auto down = [this](std::int32_t units) { return (units * font_.LineHeight() + 4) / 8; };
    return {across(rect.x), down(rect.y), across(rect.width), down(rect.height)};
}

std::int32_t DialogPainter::Width(const DialogTemplate& dialogTemplate) const {
    return ToPixels({0, 0, dialogTemplate.width, 0}).width;
}

std::int32_t DialogPainter::Height(const DialogTemplate& dialogTemplate) const {
    return ToPixels({0, 0, 0, dialogTemplate.height}).height;
}

void DialogPainter::Fill(Picture& picture, const PixelRect& rect, std::uint32_t colour) const {
    const PixelRect area = Intersect(rect, {0, 0, picture.width, picture.height});
    for (std::int32_t y = area.y; y < area.y + area.height; ++y)
        std::fill_n(picture.argb.begin() + std::ptrdiff_t(y) * picture.width + area.x, area.width, colour);
}

void DialogPainter::Frame(Picture& picture, const PixelRect& rect, std::uint32_t colour) const {
    Fill(picture, {rect.x, rect.y, rect.width, 1}, colour);
    Fill(picture, {rect.x, rect.y + rect.height - 1, rect.width, 1}, colour);
    Fill(picture, {rect.x, rect.y, 1, rect.height}, colour);
    Fill(picture, {rect.x + rect.width - 1, rect.y, 1, rect.height}, colour);
}

// Splits at line feeds, dropping a carriage return before them, and stops once a line would start
// below the rectangle. Wrapping breaks between characters, not words: with advances of 6 in a
// width of 20, three fit and the fourth, reaching 24, starts the next line.
void DialogPainter::TextLines(Picture& picture, std::u16string_view text, const PixelRect& rect,
                              std::uint32_t colour, bool wrap) {
    std::int32_t top = rect.y;
    std::size_t start = 0;
    while (start <= text.size() && top < rect.y + rect.height) {
        std::size_t end = text.find(u'\n', start);
        if (end == std::u16string_view::npos) end = text.size();
        std::u16string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        start = end + 1;
        // The body runs once even for an empty line, so blank lines still take up their height.
        do {
            std::size_t fits = line.size();
            if (wrap) {
                std::int32_t width = 0;
                for (fits = 0; fits < line.size(); ++fits) {
                    width += font_.Advance(line[fits]);
                    // At least one character is taken however narrow the rectangle is; otherwise
                    // nothing would be removed from the line and the loop would not move along it.
                    if (width > rect.width && fits > 0) break;
                }
            }
            font_.Draw(picture, line.substr(0, fits), rect.x, top + font_.Ascent(), colour, rect);
            line.remove_prefix(fits);
            top += font_.LineHeight();
        } while (!line.empty() && top < rect.y + rect.height);
    }
}

void DialogPainter::PaintControl(Picture& picture, const PixelRect& rect, const ControlState& control,
                                 bool focused) {
    const std::uint32_t text = control.enabled ? kText : kGreyText;
    switch (control.kind) {
        case ControlKind::PushButton:
        case ControlKind::DefaultPushButton: {
            Fill(picture, rect, kButton);
            // Focus and default look the same, a coloured edge two pixels thick, and a disabled
            // button shows neither.
            const bool marked =
                control.enabled && (control.kind == ControlKind::DefaultPushButton || focused);
            Frame(picture, rect, marked ? kDefaultEdge : kButtonEdge);
            if (marked) Frame(picture, Inset(rect, 1), kDefaultEdge);
            const std::int32_t width = font_.TextWidth(control.text);
            // Text wider than the button gets a negative offset, so it stays centred and is cut at
            // both ends.
            font_.Draw(picture, control.text, rect.x + (rect.width - width) / 2,
                       rect.y + (rect.height - font_.LineHeight()) / 2 + font_.Ascent(), text,
                       Inset(rect, 2));
            break;
        }
        case ControlKind::Text:
            TextLines(picture, control.text, rect, text, true);
            break;
        case ControlKind::RightText: {
            const std::int32_t width = font_.TextWidth(control.text);
            // Drawn as one line that ends at the right edge, so text that is too wide loses its
            // beginning.
            font_.Draw(picture, control.text, rect.x + rect.width - width, rect.y + font_.Ascent(), text,
                       rect);
            break;
        }
        case ControlKind::SunkenText:
            Frame(picture, rect, kWellEdge);
            TextLines(picture, control.text, Inset(rect, 2), text, true);
            break;
        case ControlKind::ReadOnlyEdit:
            Fill(picture, rect, kWell);
            Frame(picture, rect, kWellEdge);
            TextLines(picture, control.text, Inset(rect, 3), text, false);
            break;
        case ControlKind::ProgressBar: {
            Fill(picture, rect, kBarEmpty);
            Frame(picture, rect, kBarEdge);
            const PixelRect inside = Inset(rect, 1);
            // Widened to 64 bits because the difference of two 32-bit limits may not fit in 32.
            // For 0 to 100 at 25 with 198 pixels inside, 198 * 25 / 100 fills 49; an empty range
            // fills nothing and avoids dividing by zero.
            const std::int64_t span = std::int64_t(control.upper) - control.lower;
            const std::int64_t done = std::int64_t(control.position) - control.lower;
            const std::int32_t filled = span > 0 ? std::int32_t(inside.width * done / span) : 0;
            Fill(picture, {inside.x, inside.y, filled, inside.height}, kBarFill);
            break;
        }
        case ControlKind::Icon:
            if (!control.icon) break;
            for (std::int32_t y = 0; y < control.icon->height; ++y) {
                for (std::int32_t x = 0; x < control.icon->width; ++x) {
                    const std::int32_t px = rect.x + x, py = rect.y + y;
                    if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
                    const std::uint32_t source =
                        control.icon->pixels[std::size_t(y * control.icon->width + x)];
                    std::uint32_t& pixel =
                        picture.argb[std::size_t(py) * std::size_t(picture.width) + std::size_t(px)];
                    // The icon's top byte is its alpha, so transparent pixels leave the background
                    // as it was. The icon keeps its own size and is not scaled to the rectangle.
                    pixel = Blend(pixel, source, source >> 24);
                }
            }
            break;
    }
}

void DialogPainter::Paint(Picture& picture, const DialogTemplate& dialogTemplate,
                          const std::map<std::uint16_t, ControlState>& controls, std::uint16_t focus) {
    picture.width = Width(dialogTemplate);
    picture.height = Height(dialogTemplate);
    picture.argb.assign(std::size_t(picture.width) * std::size_t(picture.height), kFace);
    // Template order is painting order, so a later control covers an earlier one where they
    // overlap. Entries sharing an id show the same state, and one without a state is skipped.
    for (const ControlTemplate& control : dialogTemplate.controls) {
        const auto state = controls.find(control.id);
        if (state == controls.end() || !state->second.visible) continue;
        PaintControl(picture, ToPixels(control.place), state->second, control.id == focus);
    }
}

}  // namespace platform::dialog
