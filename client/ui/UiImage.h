#pragma once

#include <cstdint>

#include "client/ui/UiControl.h"

// A control showing one engine sprite centred in its rectangle (shifted by the offset), over its frame or,
// with kUnderBorder, under the border and cut at the client area. A press inside sends command 4 to the
// parent at once; while its window is the top window it reports the mouse entering and leaving. The owner
// writes the picture fields and keeps the sprite.
class CUiImage : public CUiControl {
  public:
    static constexpr uint32_t kUnderBorder = 0x1000;
    static constexpr uint32_t kMouseEntered = 0x40000;
    static constexpr uint32_t kMouseLeft = 0x80000;

    int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // Under the border: the picture cut at the client area (the base's children slot).
    void DrawChildren() override;
    // Over everything: the picture uncut (the base's caption slot).
    void DrawCaption() override;
    int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) override;

    void DrawSprite();

    int32_t sprite = -1;
    int16_t spriteWidth = 0;
    int16_t spriteHeight = 0;
    uint32_t spriteColour = 0xFFFFFFFF;
    uint32_t drawFlags = 0;
    int16_t offsetX = 0;
    int16_t offsetY = 0;

  private:
    bool mouseInside_ = false;
};
