/*
 * Lays out UTF-16 text in lines in order to measure it, draw it or convert between a text index
 * and a caret place. ApplyFont fills the fonts and symbol images, and SetExtraFont picks the font
 * that later calls use, together with its character size. Measuring, drawing and caret calls all
 * go through LayOut, so they agree on where characters fall for the same wrap width. Advance takes
 * widths from a constant, a symbol image or the face, and Draw repeats that choice when it queues
 * quads. Glyph images come from a cache texture that is flushed and emptied when full.
 */
#include "qn/draw2d/QnFontSet.h"

#include <algorithm>
#include <filesystem>

#include "platform/text/Utf8.h"
#include "qn/QnLastError.h"
#include "qn/file/QnDiskFileSystem.h"
#include "qn/file/QnResourceFile.h"
#include "qn/formats/FontTable.h"

namespace {

constexpr uint32_t kCacheSide = 1024;

// The text has to end in a null even when a length is given, because the whole view is built
// first. A length past the end is cut to the end by substr.
std::u16string_view TextOf(const char16_t* text, int32_t length) {
    if (!text) return {};
    const std::u16string_view whole(text);
    return length < 0 ? whole : whole.substr(0, size_t(length));
}

// The code point at unit i and how many units it takes; a lone surrogate reads as U+FFFD.
std::pair<char32_t, size_t> CodeAt(std::u16string_view text, size_t i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
        // Each half carries 10 bits: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        return {0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00), 2};
    }
    if (unit >= 0xD800 && unit < 0xE000) return {0xFFFD, 1};
    return {unit, 1};
}

}  // namespace

tagQN_FONTSET::tagQN_FONTSET(CQnGraphics& graphics, CQnDraw2D& drawer, Metrics metrics)
    : graphics_(graphics), drawer_(drawer), metrics_(metrics) {
    if (metrics_ == Metrics::Faces)
        cache_ = std::make_unique<QnGlyphCache>(*graphics_.GetDevice(), kCacheSide);
}

// Returns an index into faces_, or -1. Failures are kept in faceFiles_ too, so a bad file is read
// and reported once and later calls just get -1. Indices stay valid because faces are only ever
// appended.
int32_t tagQN_FONTSET::LoadFace(const std::string& file) {
    if (const auto it = faceFiles_.find(file); it != faceFiles_.end()) return it->second;
    std::optional<std::vector<uint8_t>> bytes;
    const std::filesystem::path path(file);
    if (path.is_absolute()) {
        bytes = QnDiskFileSystem(path.parent_path()).ReadFile(path.filename().string());
    } else {
        bytes = QnReadResourceFile(QnPathSlot::Font, platform::Utf8ToUtf16(file).c_str());
    }
    std::unique_ptr<QnFontFace> face = bytes ? QnFontFace::FromBytes(std::move(*bytes)) : nullptr;
    const int32_t index = face ? int32_t(faces_.size()) : -1;
    if (face) {
        faces_.push_back(std::move(face));
    } else {
        // bytes still tests true after its vector was moved out, which is what tells an unreadable
        // file from one that is not a font.
        QnSetLastError("font face " + file + (bytes ? " is not a font" : " cannot be read"));
    }
    faceFiles_.emplace(file, index);
    return index;
}

int tagQN_FONTSET::ApplyFont(const char16_t*, uint32_t size) {
    const auto bytes = QnReadResourceFile(QnPathSlot::Font, u"fonts.txt");
    std::optional<QnFontTable> table;
    if (bytes)
        table = ParseFontTable(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!table) table = QnFontTable{};
    const bool faces = metrics_ == Metrics::Faces;
    // Set before the table is walked, so an entry numbered kDefault can replace it. With fixed
    // metrics no face is loaded and the index stays -1.
    default_ = {faces ? LoadFace(kSystemFace) : -1, std::clamp<uint32_t>(size, 4, 256)};
    extra_.clear();
    symbols_.clear();
    for (const QnFontTable::Font& entry : table->fonts) {
        const Font font{faces ? LoadFace(entry.face) : -1, entry.pixelSize};
        if (entry.number == QnFontTable::kDefault) {
            default_ = font;
        } else {
            // A number listed twice keeps its last entry.
            extra_[entry.number] = font;
        }
    }
    for (const QnFontTable::Symbol& symbol : table->symbols) {
        tagQN_TEXTURE* texture =
            graphics_.CreateTexture(platform::Utf8ToUtf16(symbol.image).c_str(), 0, 0, 0);
        if (!texture) continue;
        // The slot has to be set before QnCreateTextureFromFile is first called on the texture,
        // which happens when Advance or Draw meets the symbol.
        texture->slot = QnPathSlot::Font;
        symbols_[{symbol.font, symbol.code}] = texture;
    }
    // The selected number survives a new table, but its size may have changed, so it is selected
    // again to refresh the character size.
    SetExtraFont(extraFont_);
    return !faces || Face() ? 1 : 0;
}

const tagQN_FONTSET::Font& tagQN_FONTSET::Current() const {
    const auto it = extra_.find(extraFont_);
    return it == extra_.end() ? default_ : it->second;
}

// A font whose own face failed to load borrows the default font's face but keeps its own size.
// Null when neither has one.
QnFontFace* tagQN_FONTSET::Face() const {
    const Font& font = Current();
    const int32_t face = font.face >= 0 ? font.face : default_.face;
    return face >= 0 ? faces_[size_t(face)].get() : nullptr;
}

// Follows the character height, not the font's table size, so SetFontSize rescales text. The
// character width plays no part here.
uint32_t tagQN_FONTSET::PixelSize() const { return uint32_t(std::clamp(charHeight_, 4, 256)); }

int32_t tagQN_FONTSET::LinePitch() const {
    if (metrics_ == Metrics::Fixed) return kFixedLinePitch;
    QnFontFace* face = Face();
    // At least 1, because Draw divides the box height by the pitch.
    return face ? std::max(1, face->LineHeight(PixelSize())) : int32_t(PixelSize());
}

tagQN_TEXTURE* tagQN_FONTSET::Symbol(char32_t code) const {
    // Looked up under the selected number itself, even when the table lacks that font and the
    // default one draws.
    const auto it = symbols_.find({extraFont_, code});
    return it == symbols_.end() ? nullptr : it->second;
}

int32_t tagQN_FONTSET::Advance(char32_t code) {
    if (metrics_ == Metrics::Fixed) return kFixedAdvance;
    // A symbol whose image cannot be loaded falls through to the face's own glyph; Draw tests the
    // same condition, so width and picture match.
    if (tagQN_TEXTURE* symbol = Symbol(code); symbol && QnCreateTextureFromFile(symbol))
        return int32_t(symbol->width);
    QnFontFace* face = Face();
    return face ? face->Advance(code, PixelSize()) : 0;
}

void tagQN_FONTSET::SetExtraFont(int32_t number) {
    extraFont_ = number;
    charWidth_ = charHeight_ = int32_t(Current().pixelSize);
}

void tagQN_FONTSET::GetFontSize(int32_t& width, int32_t& height) const {
    width = charWidth_;
    height = charHeight_;
}

void tagQN_FONTSET::SetFontSize(int32_t width, int32_t height) {
    charWidth_ = width;
    charHeight_ = height;
}

void tagQN_FONTSET::GetStringSize(int32_t& width, int32_t& height) const {
    width = boxWidth_;
    height = boxHeight_;
}

void tagQN_FONTSET::SetStringSize(int32_t width, int32_t height) {
    // Negative sizes become 0, which means no wrapping or no height limit.
    boxWidth_ = std::max(0, width);
    boxHeight_ = std::max(0, height);
}

void tagQN_FONTSET::GetStringGap(int32_t& x, int32_t& y, int32_t& pitch) const {
    x = 0;
    y = 0;
    pitch = LinePitch();
}

std::vector<tagQN_FONTSET::Placed> tagQN_FONTSET::LayOut(std::u16string_view text, int32_t wrapWidth) {
    std::vector<Placed> placed;
    int32_t x = 0, line = 0;
    for (size_t i = 0; i < text.size();) {
        const auto [code, units] = CodeAt(text, i);
        if (code == u'\n') {
            // Newlines are kept with no advance, so caret calls can find their unit.
            placed.push_back({code, x, line, 0, i, units});
            ++line;
            x = 0;
        } else {
            const int32_t advance = Advance(code);
            // Without x > 0, a character wider than the box would leave an empty line before it;
            // this way it stays alone on its line.
            if (wrapWidth > 0 && x > 0 && x + advance > wrapWidth) {
                ++line;
                x = 0;
            }
            placed.push_back({code, x, line, advance, i, units});
            x += advance;
        }
        // Steps by 2 over a surrogate pair, so unit indices remain those of the caller's text.
        i += units;
    }
    return placed;
}

int tagQN_FONTSET::GetStringRectSize(const char16_t* text, tagQN_FX2DVECTOR& size) {
    return GetStringRectSize(text, -1, {int16_t(boxWidth_), int16_t(boxHeight_)}, size);
}

int tagQN_FONTSET::GetStringRectSize(const char16_t* text, int32_t length, tagQN_FX2DVECTOR& size) {
    return GetStringRectSize(text, length, {int16_t(boxWidth_), int16_t(boxHeight_)}, size);
}

int tagQN_FONTSET::GetStringRectSize(const char16_t* text, int32_t length, const tagQN_FX2DVECTOR& maximumBox,
                                     tagQN_FX2DVECTOR& size) {
    if (!text || (metrics_ == Metrics::Faces && !Face())) return 0;
    const std::vector<Placed> placed = LayOut(TextOf(text, length), maximumBox.x);
    // Empty text succeeds with size 0 by 0.
    int32_t width = 0, lines = placed.empty() ? 0 : 1;
    for (const Placed& p : placed) {
        width = std::max(width, p.x + p.advance);
        lines = std::max(lines, p.line + 1);
    }
    int32_t height = lines * LinePitch();
    // The limit cuts the height in pixels, not in whole lines: three lines of 16 in a box 40 high
    // measure 40.
    if (maximumBox.y > 0) height = std::min<int32_t>(height, maximumBox.y);
    // The vector's fields are 16 bits wide, so larger results stop at 0x7FFF.
    size = {int16_t(std::min(width, 0x7FFF)), int16_t(std::min(height, 0x7FFF))};
    return 1;
}

const QnCachedGlyph* tagQN_FONTSET::Glyph(char32_t code) {
    QnFontFace* face = Face();
    if (!face || !cache_) return nullptr;
    const Font& font = Current();
    const uint64_t key =
        QnGlyphCache::Key(uint32_t(font.face >= 0 ? font.face : default_.face), PixelSize(), code);
    if (const QnCachedGlyph* glyph = cache_->Find(key)) return glyph;
    QnGlyphImage image;
    if (!face->Render(code, PixelSize(), image)) return nullptr;
    if (const QnCachedGlyph* glyph = cache_->Add(key, image)) return glyph;
    // Full: what is queued is drawn from the texture as it stands, then the cache starts again.
    drawer_.Flush(0);
    cache_->Clear();
    // If this gives null as well, Draw leaves the character out.
    return cache_->Add(key, image);
}

void tagQN_FONTSET::Draw(tagQN_FX2DVECTOR position, std::u16string_view text, D3DCOLOR colour,
                         tagQN_STATEBLOCK* block) {
    // Recorded before the early return below, so strings are noted even when nothing can be drawn.
    drawer_.NoteString({.topLeft = position,
                        .colour = colour,
                        .block = block,
                        .text = std::u16string(text),
                        .font = extraFont_,
                        .box = {0, 0, boxWidth_, boxHeight_}});
    if (metrics_ == Metrics::Fixed || !Face()) return;
    const std::vector<Placed> placed = LayOut(text, boxWidth_);
    const int32_t pitch = LinePitch(), ascender = Face()->Ascender(PixelSize());
    const int32_t lastLine = boxHeight_ > 0 ? boxHeight_ / pitch - 1 : INT32_MAX;
    for (const Placed& p : placed) {
        if (p.line > lastLine) break;
        if (p.code == u'\n' || p.code == u' ') continue;
        const float top = float(position.y + p.line * pitch), left = float(position.x + p.x);
        const QnDeviceTexture* texture = nullptr;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0, u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (tagQN_TEXTURE* symbol = Symbol(p.code); symbol && QnCreateTextureFromFile(symbol)) {
            texture = symbol->device.get();
            x0 = left;
            y0 = top;
            x1 = left + float(symbol->width);
            y1 = top + float(symbol->height);
        } else {
            const QnCachedGlyph* glyph = Glyph(p.code);
            // Skipping the quad leaves a gap, since LayOut has already given the character its
            // advance.
            if (!glyph || glyph->width == 0) continue;
            texture = cache_->Texture();
            x0 = left + float(glyph->left);
            // The baseline lies ascender pixels below the line's top, and glyph->top counts
            // upwards from it: ascender 14 and top 11 start the image 3 pixels down.
            y0 = top + float(ascender - glyph->top);
            x1 = x0 + float(glyph->width);
            y1 = y0 + float(glyph->height);
            u0 = glyph->u0, v0 = glyph->v0, u1 = glyph->u1, v1 = glyph->v1;
        }
        // Pre-transformed positions put pixel centres on whole coordinates.
        x0 -= 0.5f, y0 -= 0.5f, x1 -= 0.5f, y1 -= 0.5f;
        drawer_.QueueQuad({{{x0, y0, 0, 1, colour, u0, v0},
                            {x1, y0, 0, 1, colour, u1, v0},
                            {x1, y1, 0, 1, colour, u1, v1},
                            {x0, y1, 0, 1, colour, u0, v1}}},
                          texture, block);
    }
}

void tagQN_FONTSET::DrawString(int32_t x, int32_t y, const char16_t* text, D3DCOLOR colour,
                               tagQN_STATEBLOCK* block) {
    if (text) Draw({int16_t(x), int16_t(y)}, text, colour, block);
}

void tagQN_FONTSET::DrawString(tagQN_FX2DVECTOR position, const char16_t* text, D3DCOLOR colour,
                               int32_t length, tagQN_STATEBLOCK* block) {
    if (text) Draw(position, TextOf(text, length), colour, block);
}

void tagQN_FONTSET::DrawString(tagQN_FX2DVECTOR position, const char16_t* text, int32_t length,
                               D3DCOLOR colour, uint32_t layer) {
    if (!text) return;
    // The drawer's order is shared state, so it is switched just for this string and then put
    // back.
    const uint32_t order = drawer_.GetDrawOrder();
    drawer_.SetDrawOrder(layer);
    Draw(position, TextOf(text, length), colour, nullptr);
    drawer_.SetDrawOrder(order);
}

int tagQN_FONTSET::GetCursorPosition(const char16_t* text, int32_t index, int32_t& x, int32_t& line) {
    const std::u16string_view view = TextOf(text, -1);
    if (!text || index < 0 || size_t(index) > view.size()) return 0;
    const std::vector<Placed> placed = LayOut(view, boxWidth_);
    x = 0;
    line = 0;
    for (const Placed& p : placed) {
        // The first character at or after the index wins, so an index inside a surrogate pair
        // gives the place of the next character. A character that wrapped reports the start of its
        // new line.
        if (p.unit >= size_t(index)) {
            x = p.x;
            line = p.line;
            return 1;
        }
        // Remembers the place after this character, which is the answer when the index is the
        // text's length. After a newline that is the start of the next line.
        x = p.code == u'\n' ? 0 : p.x + p.advance;
        line = p.code == u'\n' ? p.line + 1 : p.line;
    }
    return 1;
}

int tagQN_FONTSET::GetCursorPosition(const char16_t* text, int32_t index, const tagQN_3DVECTOR&,
                                     const tagQN_2DVECTOR&, const tagQN_FX2DVECTOR& box, int32_t& x,
                                     int32_t& line) {
    const int32_t width = boxWidth_, height = boxHeight_;
    // LayOut wraps at the string box, so the given box is swapped in for the call and the old one
    // restored whatever the result.
    SetStringSize(box.x, box.y);
    const int result = GetCursorPosition(text, index, x, line);
    SetStringSize(width, height);
    return result;
}

int tagQN_FONTSET::GetCursorIndex(const char16_t* text, int32_t x, int32_t line, const tagQN_3DVECTOR&,
                                  const tagQN_2DVECTOR&, const tagQN_FX2DVECTOR& box, int32_t& index) {
    const int32_t width = boxWidth_, height = boxHeight_;
    SetStringSize(box.x, box.y);
    const int result = GetCursorIndex(text, x, line, index);
    SetStringSize(width, height);
    return result;
}

int tagQN_FONTSET::GetCursorIndex(const char16_t* text, int32_t x, int32_t line, int32_t& index) {
    const std::u16string_view view = TextOf(text, -1);
    if (!text || line < 0) return 0;
    const std::vector<Placed> placed = LayOut(view, boxWidth_);
    bool reached = line == 0;
    for (const Placed& p : placed) {
        if (p.line < line) continue;
        if (p.line > line) {
            // x lies past the end of a wrapped line, so the index is that of the next line's first
            // character.
            index = int32_t(p.unit);
            return reached ? 1 : 0;
        }
        reached = true;
        // A newline ends the search on its line, so an x far to the right lands before it. With
        // fixed metrics, x = 10 in "abc" passes a, which ends at 8, and stops at b, giving index
        // 1.
        if (p.code == u'\n' || p.x + p.advance > x) {
            index = int32_t(p.unit);
            return 1;
        }
    }
    index = int32_t(view.size());
    return reached ? 1 : 0;
}
