/*
 * Packs glyph images left to right in rows on one square texture and maps each key to its texture
 * coordinates and metrics. A caller tries Find, then Add; when Add finds no room, Clear resets the
 * map and the packing position together. Pointers handed out stay valid until Clear, since growth
 * of an unordered_map leaves its elements in place.
 */
#include "qn/draw2d/QnGlyphCache.h"

#include <algorithm>

QnGlyphCache::QnGlyphCache(QnDevice& device, uint32_t side)
    : texture_(device.CreateTexture(side, side, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED)), side_(side) {}

const QnCachedGlyph* QnGlyphCache::Find(uint64_t key) const {
    const auto it = glyphs_.find(key);
    return it == glyphs_.end() ? nullptr : &it->second;
}

void QnGlyphCache::Clear() {
    glyphs_.clear();
    x_ = y_ = shelf_ = 0;
}

const QnCachedGlyph* QnGlyphCache::Add(uint64_t key, const QnGlyphImage& image) {
    if (!texture_) return nullptr;
    // A pixel of space around each glyph keeps filtering from reaching its neighbours.
    const uint32_t w = image.width + 1, h = image.height + 1;
    if (w > side_ || h > side_) return nullptr;
    // With a side of 256, x_ at 250 and a glyph 10 wide, 250 + 11 passes 256, so a new shelf
    // starts below the tallest glyph of this one.
    if (x_ + w > side_) {
        x_ = 0;
        y_ += shelf_;
        shelf_ = 0;
    }
    if (y_ + h > side_) return nullptr;
    if (image.width > 0 && image.height > 0) {
        D3DLOCKED_RECT locked;
        if (FAILED(texture_->LockRect(0, &locked, 0))) return nullptr;
        for (uint32_t row = 0; row < image.height; ++row) {
            auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) +
                                                     size_t{y_ + row} * uint32_t(locked.Pitch)) +
                         x_;
            for (uint32_t column = 0; column < image.width; ++column) {
                line[column] =
                    uint32_t(image.coverage[size_t{row} * image.width + column]) << 24 | 0x00FFFFFF;
            }
        }
        texture_->UnlockRect(0);
    }
    const float side = float(side_);
    QnCachedGlyph glyph{float(x_) / side,
                        float(y_) / side,
                        float(x_ + image.width) / side,
                        float(y_ + image.height) / side,
                        image.left,
                        image.top,
                        image.width,
                        image.height,
                        image.advance};
    x_ += w;
    shelf_ = std::max(shelf_, h);
    // A key already held keeps its first entry, and that entry is returned.
    return &glyphs_.emplace(key, glyph).first->second;
}
