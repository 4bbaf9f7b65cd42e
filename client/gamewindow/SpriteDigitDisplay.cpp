/*
 * Cuts digit pictures out of a texture and draws a number with them, place by place. Build fills
 * the sprite list, the cell size and the count of places, and Draw reads all three, so Build has
 * to come first. The length of the sprite list doubles as the number base, which PlaceDigits uses
 * to turn the magnitude into sprite indexes.
 */
#include "client/gamewindow/SpriteDigitDisplay.h"

#include <algorithm>
#include <limits>

#include "qn/QnGlobal.h"
#include "qn/draw2d/QnSpriteSet.h"
#include "serial/DumpPrint.h"

namespace {
constexpr std::uint32_t kMinBase = 2, kMaxBase = 10;
}  // namespace

std::vector<std::uint32_t> SpriteDigitDisplay::PlaceDigits(std::uint32_t magnitude, std::uint32_t base,
                                                           std::int16_t places) {
    std::vector<std::uint32_t> digits(static_cast<std::size_t>(std::max<std::int16_t>(places, 0)), 0);
    // Filled from the last place backwards, so unused leading places keep their 0 and digits that
    // find no place are dropped. With base 10 and 4 places, 57 gives 0 0 5 7 and 123456 gives 3 4
    // 5 6.
    for (auto place = digits.rbegin(); place != digits.rend() && magnitude != 0; ++place) {
        *place = magnitude % base;
        magnitude /= base;
    }
    return digits;
}

void SpriteDigitDisplay::Build(const char16_t* textureFile, std::uint32_t textureWidth,
                               std::uint32_t textureHeight, std::uint32_t x, std::uint32_t y,
                               std::uint32_t width, std::uint32_t height, std::uint32_t columns,
                               std::uint32_t rows, std::uint32_t spriteCount, std::int16_t places,
                               const char16_t* stateBlockFile) {
    ReleaseSprites();
    sprites_.assign(spriteCount, 0);
    places_ = places;
    if (columns == 0 || rows == 0) return;
    // Whole-number division: a width of 100 in 8 columns gives cells of 12 and leaves the last 4
    // unused.
    cellWidth_ = static_cast<std::int16_t>(width / columns);
    cellHeight_ = static_cast<std::int16_t>(height / rows);
    tagQN_SPRITESET* set = QN::g_pGlobal->pSpriteSet;
    if (!set) return;
    const auto cellWidth = static_cast<std::uint32_t>(cellWidth_);
    const auto cellHeight = static_cast<std::uint32_t>(cellHeight_);
    for (std::uint32_t i = 0; i < spriteCount; ++i) {
        // With 5 columns, sprite 7 is cut from column 2 of row 1, both counted from 0.
        const tagQN_FXRECT cell{static_cast<std::int32_t>(x + cellWidth * (i % columns)),
                                static_cast<std::int32_t>(y + cellHeight * (i / columns)),
                                static_cast<std::int32_t>(cellWidth), static_cast<std::int32_t>(cellHeight)};
        sprites_[i] = set->CreateSprite(textureFile, textureWidth, textureHeight, cell, 1, stateBlockFile);
    }
}

void SpriteDigitDisplay::Draw(std::int16_t x, std::int16_t y, float angle, std::uint32_t colour,
                              std::uint32_t flags) {
    const auto base = static_cast<std::uint32_t>(sprites_.size());
    if (base < kMinBase || base > kMaxBase) {
        DumpPrint("-[ SpriteDigitDisplay::Draw ] %u sprites name no base\n", base);
        return;
    }
    tagQN_SPRITESET* set = QN::g_pGlobal->pSpriteSet;
    if (!set) return;
    // The magnitude is taken unsigned, so the most negative value keeps its digits.
    const std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    // Draw stores the magnitude back, so a negative value is positive afterwards; the minimum has
    // no positive counterpart and stays, because negating it would overflow.
    if (value < 0 && value != std::numeric_limits<std::int32_t>::min()) value = -value;
    const std::vector<std::uint32_t> digits = PlaceDigits(magnitude, base, places_);
    for (std::int32_t i = 0; i < places_; ++i) {
        const std::int32_t sprite = sprites_[digits[static_cast<std::size_t>(i)]];
        const auto left = static_cast<std::int16_t>(x + cellWidth_ * i);
        const tagQN_FX2DVECTOR topLeft{left, y};
        const tagQN_FX2DVECTOR bottomRight{static_cast<std::int16_t>(left + cellWidth_ - 1),
                                           static_cast<std::int16_t>(y + cellHeight_ - 1)};
        // The offset undoes the step to the right, so all places refer back to the same x.
        set->Draw2DSprite(topLeft, bottomRight, sprite,
                          tagQN_FX2DVECTOR{static_cast<std::int16_t>(-cellWidth_ * i), 0}, angle, colour,
                          flags);
    }
}

void SpriteDigitDisplay::ReleaseSprites() {
    // The destructor comes here too, so a missing global or sprite set is tolerated and just the
    // ids are dropped.
    if (tagQN_SPRITESET* set = QN::g_pGlobal ? QN::g_pGlobal->pSpriteSet : nullptr) {
        for (std::int32_t id : sprites_) set->DeleteSprite(id);
    }
    sprites_.clear();
}
