#include <gtest/gtest.h>

#include <string>

#include "client/ui/UiUtf16.h"

namespace {

// Every index of a text with a pair, a lone high unit and a lone low unit: where a cut, the caret and the
// steps left and right land. Only the place between a pair's units is moved; lone units are characters.
TEST(UiUtf16, BoundariesStepOverPairsAndLeaveLoneUnitsAlone) {
    // a, pair (1-2), b, lone low (4), lone high (5), c
    const std::u16string text = std::u16string(u"a\U0001F600b") + char16_t(0xDC01) + char16_t(0xD800) + u"c";
    ASSERT_EQ(text.size(), 7u);
    struct Case {
        size_t index, boundary, next, previous;
    };
    const Case cases[] = {
        {0, 0, 1, 0}, {1, 1, 3, 0}, {2, 1, 3, 1}, {3, 3, 4, 1}, {4, 4, 5, 3},
        {5, 5, 6, 4}, {6, 6, 7, 5}, {7, 7, 7, 6}, {9, 7, 7, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UiCharacterBoundary(text, c.index), c.boundary) << c.index;
        EXPECT_EQ(UiFitUnits(text, c.index), c.boundary) << c.index;
        EXPECT_EQ(UiNextCharacter(text, c.index), c.next) << c.index;
        EXPECT_EQ(UiPreviousCharacter(text, c.index), c.previous) << c.index;
    }
}

}  // namespace
