#pragma once

#include <cstdint>

#include "client/ui/UiControl.h"

class CUiScrollBar;

// The draggable thumb of a scroll bar. It is the bar's member, not a child of any window: its parent is the
// bar's parent, so its position is in the bar's coordinates. Dragging it moves it along the bar's track,
// snapped to the bar's units, and sets the bar's position.
class CUiScrollThumb : public CUiControl {
  public:
    // The control part (id and face taken as 16-bit values), moved by the offset of the face's normal
    // picture.
    bool Create(CUiControl* parent, CUiScrollBar* owner, uint32_t style, uint32_t id, uint32_t spriteSetId,
                int16_t x, int16_t y, int16_t width, int16_t height);
    int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    // To the offset along the track, clamped to it and, with a range, snapped to the nearest unit. With
    // notify the bar takes the value as its position and reports it.
    void MoveTo(int32_t offset, bool notify);
    bool IsDragging() const { return dragging_; }

  private:
    CUiScrollBar* owner_ = nullptr;
    bool dragging_ = false;
    int16_t grabLeft_ = 0, grabTop_ = 0, grabRight_ = 0, grabBottom_ = 0;
};
