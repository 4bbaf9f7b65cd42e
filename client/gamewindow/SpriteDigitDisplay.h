#pragma once

#include <cstdint>
#include <vector>

#include "qn/math/QnMath.h"

// A number drawn with digit pictures cut from a texture, zero-padded to a fixed count of places. The
// pictures are sprites of the engine's common sprite set, one per digit value; the display deletes them.
class SpriteDigitDisplay {
  public:
    SpriteDigitDisplay() = default;
    ~SpriteDigitDisplay() { ReleaseSprites(); }
    SpriteDigitDisplay(const SpriteDigitDisplay&) = delete;
    SpriteDigitDisplay& operator=(const SpriteDigitDisplay&) = delete;

    // Cuts the source rectangle into columns x rows cells and makes a sprite of each of the first
    // spriteCount cells, row by row. With no columns or rows the sprite ids stay 0.
    void Build(const char16_t* textureFile, std::uint32_t textureWidth, std::uint32_t textureHeight,
               std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height,
               std::uint32_t columns, std::uint32_t rows, std::uint32_t spriteCount, std::int16_t places,
               const char16_t* stateBlockFile);
    // Draws the magnitude of the value in the base of the sprite count, its last digits when it has more
    // than the places. A sprite count outside 2 to 10 names no base: nothing is drawn.
    void Draw(std::int16_t x, std::int16_t y, float angle, std::uint32_t colour, std::uint32_t flags);
    void ReleaseSprites();
    // The digit of each place, most significant first: leading zeros, and only the last places' digits
    // of a longer number.
    static std::vector<std::uint32_t> PlaceDigits(std::uint32_t magnitude, std::uint32_t base,
                                                  std::int16_t places);

    const std::vector<std::int32_t>& Sprites() const { return sprites_; }
    std::int16_t CellWidth() const { return cellWidth_; }
    std::int16_t CellHeight() const { return cellHeight_; }

    std::int32_t value = 0;

  private:
    std::vector<std::int32_t> sprites_;
    std::int16_t cellWidth_ = 0;
    std::int16_t cellHeight_ = 0;
    std::int16_t places_ = 0;
};
