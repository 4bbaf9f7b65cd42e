#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "qn/draw2d/QnFontFace.h"
#include "qn/graphics/QnDevice.h"

// Rendered glyphs kept in one texture (white, their coverage in alpha), packed in shelves. When it is
// full the owner empties it (after drawing what refers to it) and starts again.
struct QnCachedGlyph {
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    int32_t left = 0;
    int32_t top = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t advance = 0;
};

class QnGlyphCache {
  public:
    QnGlyphCache(QnDevice& device, uint32_t side);

    static uint64_t Key(uint32_t face, uint32_t pixelSize, char32_t code) {
        return uint64_t(face & 0xFF) << 56 | uint64_t(pixelSize & 0xFFFF) << 40 | code;
    }
    const QnCachedGlyph* Find(uint64_t key) const;
    // Null when the texture has no room left for it (or could not be made).
    const QnCachedGlyph* Add(uint64_t key, const QnGlyphImage& image);
    void Clear();
    const QnDeviceTexture* Texture() const { return texture_.get(); }
    size_t Size() const { return glyphs_.size(); }

  private:
    std::unique_ptr<QnDeviceTexture> texture_;
    uint32_t side_;
    uint32_t x_ = 0;
    uint32_t y_ = 0;
    uint32_t shelf_ = 0;
    std::unordered_map<uint64_t, QnCachedGlyph> glyphs_;
};
