#pragma once

#include <cstdint>

// The cursor pictures as the UI manager and the cursor render routine reach them: the manager writes the
// current kind (0 arrow, 1 horizontal, 2 vertical, 3 and 4 diagonal resize, 5 busy), the render routine
// draws it. The game's cursor set derives from it.
class CUiCursorSet {
  public:
    virtual ~CUiCursorSet() = default;
    virtual void DrawCurrent() = 0;

    uint16_t currentKind = 0;
};
