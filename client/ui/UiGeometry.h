#pragma once

#include <cstdint>

// A UI rectangle: (x, y, width, height) in pixels, signed 16-bit as the toolkit keeps them.
struct UiRect {
    int16_t x = 0;
    int16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    bool operator==(const UiRect&) const = default;
};

// out = a ∩ b, right and bottom edges inclusive; a width or height of 0 or less is empty.
void UiIntersectRect(UiRect& out, const UiRect& a, const UiRect& b);
// Something of it can be drawn: a positive size that reaches into the positive quadrant.
bool UiIsVisibleRect(const UiRect& r);
// The point lies inside: x - left < width and y - top < height, compared unsigned.
bool UiRectHolds(const UiRect& r, int32_t x, int32_t y);
