#pragma once

#include <cstdint>

#include "client/ui/UiControl.h"
#include "client/ui/widgets/UiScrollThumb.h"

// A vertical or horizontal track with a thumb. It keeps a position within a 16-bit range (until SetRange,
// the range is 0 to the track length and positions are thumb offsets in pixels), reports the position when
// the user drags the thumb, and reports clicks on the track before or after the thumb as page requests;
// the parent decides how far to page.
class CUiScrollBar : public CUiControl {
  public:
    static constexpr uint32_t kPositionChanged = 256;
    static constexpr uint32_t kPageUp = 0x4000;
    static constexpr uint32_t kPageDown = 0x8000;

    bool Create(CUiControl* parent, uint32_t style, uint32_t id, uint32_t spriteSetId,
                uint32_t thumbSpriteSetId, int16_t x, int16_t y, int16_t width, int16_t height,
                bool vertical);
    void Draw() override;
    void RefreshSpriteSet() override;
    void SetFade(uint16_t percent) override;
    int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    void SetVisible(bool visible) override;
    void OnNotify(uint32_t senderId, uint32_t code, uint32_t argument) override;

    // Taken when 0 <= minimum <= maximum; the position and the thumb stay.
    void SetRange(int16_t minimum, int16_t maximum);
    // A position outside the range is ignored. With moveThumb the thumb goes to the position's offset,
    // p x track / (maximum - minimum) (p itself, not p - minimum); an empty range gives offset 0. Never
    // notifies.
    void SetPos(int16_t position, bool moveThumb);
    int16_t GetPos() const { return position_; }
    int16_t GetMin() const { return minimum_; }
    int16_t GetMax() const { return maximum_; }
    bool HasRange() const { return rangeSet_; }
    bool IsVertical() const { return vertical_; }
    // The bar's length less the thumb's, along its axis.
    int16_t TrackLength() const;
    CUiScrollThumb& Thumb() { return thumb_; }

  private:
    CUiScrollThumb thumb_;
    int16_t minimum_ = 0;
    int16_t maximum_ = 0;
    int16_t position_ = 0;
    bool rangeSet_ = false;
    bool vertical_ = false;
};
