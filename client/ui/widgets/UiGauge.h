#pragma once

#include <cstdint>

#include "client/ui/UiControl.h"

// A value within a range shown as one picture of a picture set (piece 0 of each picture state, one state
// per step), stretched by its size against the set's largest picture, so growing bars make a bar gauge.
class CUiGauge : public CUiControl {
  public:
    void RefreshSpriteSet() override;
    // The picture, where the base draws children.
    void DrawChildren() override;

    // False, nothing changed, when the face registry lacks the id.
    bool SetPictureSet(uint32_t spriteSetId);
    void SetRange(uint32_t minimum, uint32_t maximum) {
        minimum_ = minimum;
        maximum_ = maximum;
    }
    uint32_t GetMinimum() const { return minimum_; }
    uint32_t GetMaximum() const { return maximum_; }
    // A value above the maximum shows the last picture; false, the picture kept, when none fits.
    bool SetValue(uint32_t value);
    // value x (pictures - 1) / (maximum - minimum); -1 for an empty range, a value outside it or no
    // pictures.
    int32_t GetPictureIndex(uint32_t value) const;
    int32_t GetCurrentPicture() const { return current_; }
    // The value last set, within the range's maximum.
    uint32_t GetValue() const { return value_; }

  private:
    // The picture set; null when none was set and when the registry was rebuilt since it was looked up.
    const CUiSpriteSet* PictureSet() const;

    uint32_t pictureSetId_ = kUiNoSpriteSet;
    const CUiSpriteSet* pictureSet_ = nullptr;
    uint32_t pictureSetGeneration_ = 0;
    uint32_t minimum_ = 0;
    uint32_t maximum_ = 0;
    int32_t current_ = 0;
    uint32_t value_ = 0;
    int16_t largestWidth_ = 0;
    int16_t largestHeight_ = 0;
};
