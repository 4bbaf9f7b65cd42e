/*
 * Clips, tests and hit-tests 16-bit rectangles with 32-bit sums.
 */
#include "client/ui/UiGeometry.h"

#include <algorithm>

void UiIntersectRect(UiRect& out, const UiRect& a, const UiRect& b) {
    const int32_t x = std::max(a.x, b.x);
    const int32_t y = std::max(a.y, b.y);
    const int32_t right = std::min(a.x + a.width - 1, b.x + b.width - 1);
    const int32_t bottom = std::min(a.y + a.height - 1, b.y + b.height - 1);
    // Disjoint spans give a negative size: 0 to 9 against 20 to 29 yields 9 - 20 + 1 = -10.
    out = {int16_t(x), int16_t(y), int16_t(right - x + 1), int16_t(bottom - y + 1)};
}

bool UiIsVisibleRect(const UiRect& r) {
    return r.width > 0 && r.height > 0 && r.x + r.width > 0 && r.y + r.height > 0;
}

bool UiRectHolds(const UiRect& r, int32_t x, int32_t y) {
    // A point left of the rectangle wraps to a huge unsigned value, so one comparison covers both
    // sides.
    return uint32_t(x - r.x) < uint32_t(uint16_t(r.width)) &&
           uint32_t(y - r.y) < uint32_t(uint16_t(r.height));
}
