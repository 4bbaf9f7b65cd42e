#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// One font face (TrueType, OpenType ...) through FreeType, rendering glyphs as 8-bit coverage at a pixel
// size.
struct QnGlyphImage {
    int32_t advance = 0;
    // From the pen position on the baseline to the image's top-left pixel (top upwards).
    int32_t left = 0;
    int32_t top = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> coverage;
};

class QnFontFace {
  public:
    // Null when FreeType cannot read the bytes as a face.
    static std::unique_ptr<QnFontFace> FromBytes(std::vector<uint8_t> bytes);
    ~QnFontFace();
    QnFontFace(const QnFontFace&) = delete;
    QnFontFace& operator=(const QnFontFace&) = delete;

    // False when the face has no glyph for the code (the caller may draw its missing-glyph box).
    bool Render(char32_t code, uint32_t pixelSize, QnGlyphImage& out);
    // The pen advance of the code's glyph (kept once asked).
    int32_t Advance(char32_t code, uint32_t pixelSize);
    int32_t Ascender(uint32_t pixelSize);
    int32_t LineHeight(uint32_t pixelSize);

  private:
    struct Handles;
    explicit QnFontFace(std::unique_ptr<Handles> handles);
    bool SetSize(uint32_t pixelSize);

    std::unique_ptr<Handles> handles_;
    uint32_t size_ = 0;
    std::unordered_map<uint64_t, int32_t> advances_;
};
