#pragma once

#include <cstdint>
#include <string_view>

#include "client/ui/UiControl.h"

// Static text in the label's colour and font: at its text offset, right-aligned or centred in its width,
// or cut at the client area with an ellipsis. No frame edges are ever drawn.
class CUiLabel : public CUiControl {
  public:
    static constexpr uint32_t kAlignRight = 0x1000000;
    static constexpr uint32_t kAlignCentre = 0x2000000;
    static constexpr uint32_t kEllipsis = 0x4000000;

    // A zero width or height is the text's measured width or height in the label's font.
    bool Create(CUiControl* parent, uint32_t style, uint32_t id, std::u16string_view text, int16_t x,
                int16_t y, int16_t width, int16_t height);
    // Resizes the label to its text.
    void MeasureText();

    void DrawBorder() override {}
    // The text, where the base draws children.
    void DrawChildren() override;
};
