/*
 * Checks how a number becomes a row of digit pictures: splitting it into places, cutting the
 * picture cells from a texture and drawing. The split is a static function tested without a
 * fixture; the other tests need the fixture's sprite store. Build creates the sprites, and the
 * display's destruction or another Build releases them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "client/gamewindow/SpriteDigitDisplay.h"
#include "client/hud/tests/HudFixture.h"

namespace {

using hudtest::HudTest;
using Digits = std::vector<std::uint32_t>;

// Digits come highest place first. Places that do not fit are dropped from the front, so 123456789
// in 8 places loses its 1. The 2147483648 case is the magnitude of the lowest 32-bit signed value,
// which only an unsigned argument can hold.
TEST(SpriteDigitDisplayDigits, PadsWithZerosAndKeepsTheLastPlaces) {
    struct Case {
        std::uint32_t magnitude;
        std::uint32_t base;
        std::int16_t places;
        Digits digits;
    };
    const std::vector<Case> cases = {
        {12345, 10, 8, {0, 0, 0, 1, 2, 3, 4, 5}},
        {7, 10, 8, {0, 0, 0, 0, 0, 0, 0, 7}},
        {123456789, 10, 8, {2, 3, 4, 5, 6, 7, 8, 9}},
        {0, 10, 3, {0, 0, 0}},
        {5, 2, 4, {0, 1, 0, 1}},
        {2147483648u, 10, 10, {2, 1, 4, 7, 4, 8, 3, 6, 4, 8}},
        {99, 10, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpriteDigitDisplay::PlaceDigits(c.magnitude, c.base, c.places), c.digits) << c.magnitude;
}

// The notification window's digits: a 128 x 48 strip of 16 x 24 cells, 0 to 7 above 8 and 9.
void BuildNotificationDigits(SpriteDigitDisplay& display, std::uint32_t spriteCount) {
    display.Build(u"cursor.dds", 128, 128, 0, 64, 128, 48, 8, 2, spriteCount, 8, u"font_window.rss");
}

TEST_F(HudTest, DigitCellsAreCutRowByRowAndDeletedWithTheDisplay) {
    // Counts are compared with this start value because the fixture may hold sprites of its own.
    // The inner scope ends the display's life before the last check.
    const std::uint32_t before = sprites->SpriteCount();
    {
        SpriteDigitDisplay display;
        BuildNotificationDigits(display, 10);
        EXPECT_EQ(sprites->SpriteCount(), before + 10);
        EXPECT_EQ(display.CellWidth(), 16);
        EXPECT_EQ(display.CellHeight(), 24);
        tagQN_FXRECT seven, eight;
        ASSERT_TRUE(sprites->GetSpriteSource(display.Sprites()[7], seven));
        ASSERT_TRUE(sprites->GetSpriteSource(display.Sprites()[8], eight));
        // With 8 cells in a row, cell 7 is at x = 7 * 16 = 112 in the first row; cell 8 wraps to x
        // = 0, y = 64 + 24 = 88.
        EXPECT_EQ((std::vector<std::int32_t>{seven.x, seven.y, seven.width, seven.height}),
                  (std::vector<std::int32_t>{112, 64, 16, 24}));
        EXPECT_EQ((std::vector<std::int32_t>{eight.x, eight.y, eight.width, eight.height}),
                  (std::vector<std::int32_t>{0, 88, 16, 24}));
        BuildNotificationDigits(display, 10);  // a second build replaces the first sprites
        EXPECT_EQ(sprites->SpriteCount(), before + 10);
    }
    EXPECT_EQ(sprites->SpriteCount(), before);
}

// Draw writes the magnitude back to value, which makes value the evidence here. The lowest 32-bit
// value stays as it is, since its positive counterpart does not fit. With 11 or 1 pictures the
// value keeps its sign.
TEST_F(HudTest, DrawingShowsTheMagnitudeOnlyForAKnownBase) {
    struct Case {
        std::uint32_t spriteCount;
        std::int32_t value;
        std::int32_t kept;
    };
    const std::vector<Case> cases = {
        {10, -7, 7},
        {10, 12345, 12345},
        {10, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::min()},
        {11, -5, -5},  // no base of eleven pictures: nothing is drawn
        {1, -5, -5},
    };
    for (const Case& c : cases) {
        SpriteDigitDisplay display;
        BuildNotificationDigits(display, c.spriteCount);
        display.value = c.value;
        display.Draw(10, 20, 0.0f, 0xFFFFFFFF, 0);
        EXPECT_EQ(display.value, c.kept) << c.spriteCount << " " << c.value;
    }
}

}  // namespace
