/*
 * Turns font bytes held in memory into glyph images and whole-pixel metrics through FreeType.
 * FromBytes opens the library and the face first and builds the object only when both succeed.
 * Rendering and metrics share that one face, whose current size is state, so they go through
 * SetSize before reading anything that depends on it.
 */
#include "qn/draw2d/QnFontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>

struct QnFontFace::Handles {
    std::vector<uint8_t> bytes;  // FreeType reads the face from them for its whole life
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Handles() {
        // The face must go before its library, and both before bytes, which is destroyed after
        // this body has run. Either may still be null when FromBytes gave up halfway.
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

QnFontFace::QnFontFace(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}
QnFontFace::~QnFontFace() = default;

std::unique_ptr<QnFontFace> QnFontFace::FromBytes(std::vector<uint8_t> bytes) {
    auto handles = std::make_unique<Handles>();
    handles->bytes = std::move(bytes);
    if (handles->bytes.empty() || FT_Init_FreeType(&handles->library) != 0) return nullptr;
    if (FT_New_Memory_Face(handles->library, handles->bytes.data(), FT_Long(handles->bytes.size()), 0,
                           &handles->face) != 0) {
        return nullptr;
    }
    return std::unique_ptr<QnFontFace>(new QnFontFace(std::move(handles)));
}

bool QnFontFace::SetSize(uint32_t pixelSize) {
    if (size_ == pixelSize) return true;
    // Width 0 tells FreeType to use the height for both. size_ changes only on success, so a
    // refused size is tried again next time.
    if (FT_Set_Pixel_Sizes(handles_->face, 0, pixelSize) != 0) return false;
    size_ = pixelSize;
    return true;
}

bool QnFontFace::Render(char32_t code, uint32_t pixelSize, QnGlyphImage& out) {
    FT_Face face = handles_->face;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 means the face lacks the character; out is still untouched on this return.
    if (index == 0 || !SetSize(pixelSize) || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) return false;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    // FreeType counts advances in 1/64 pixel: 640 >> 6 gives 10.
    out.advance = int32_t(slot->advance.x >> 6);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = bitmap.width;
    out.height = bitmap.rows;
    out.coverage.assign(size_t{out.width} * out.height, 0);
    for (uint32_t y = 0; y < out.height; ++y) {
        // Rows are copied singly because the bitmap's pitch can differ from its width, while
        // coverage is packed.
        std::memcpy(out.coverage.data() + size_t{y} * out.width, bitmap.buffer + ptrdiff_t(y) * bitmap.pitch,
                    out.width);
    }
    return true;
}

int32_t QnFontFace::Advance(char32_t code, uint32_t pixelSize) {
    const uint64_t key = uint64_t(pixelSize) << 32 | code;
    if (const auto it = advances_.find(key); it != advances_.end()) return it->second;
    FT_Face face = handles_->face;
    // Half the size stands in when no glyph loads, and it is remembered like a real advance.
    int32_t advance = int32_t(pixelSize / 2);
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index != 0 && SetSize(pixelSize) && FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) == 0) {
        advance = int32_t(face->glyph->advance.x >> 6);
    }
    advances_.emplace(key, advance);
    return advance;
}

int32_t QnFontFace::Ascender(uint32_t pixelSize) {
    if (!SetSize(pixelSize)) return int32_t(pixelSize);
    return int32_t(handles_->face->size->metrics.ascender >> 6);
}

int32_t QnFontFace::LineHeight(uint32_t pixelSize) {
    if (!SetSize(pixelSize)) return int32_t(pixelSize);
    return int32_t(handles_->face->size->metrics.height >> 6);
}
