#pragma once

#include <cstdint>

#include "client/ui/animation/BrvPlayer.h"
#include "qn/math/QnMath.h"

struct tagQN_STATEBLOCK;

// The lock-on sight's range gauge: a bar (style 0) or a dial (style 1) whose sprite sequence shows the
// distance to the target against a maximum, with the distance as a label. It draws only in mode 3
// (locked).
class RangeWidget : public CBrvPlayer {
  public:
    static constexpr int32_t kBar = 0;
    static constexpr int32_t kDial = 1;
    static constexpr int32_t kLocked = 3;

    void Setup(int32_t style, CBrvPatternSet* patterns, CBrvSoundList* sounds, tagQN_STATEBLOCK* textBlock);
    // Any mode is kept; 0 enemy, 1 friend, 2 unknown and 3 locked choose the style's sequence, any other
    // mode clears it.
    void SetMode(int32_t mode);
    // Clamped to 0 to the maximum.
    void SetValue(float value);
    // Near the top or bottom edge the label moves to the side facing the screen's middle.
    void SetPosition(int16_t x, int16_t y);
    void Draw();

    // The sequence id of the mode and style; 0 for none.
    static uint32_t SequenceId(int32_t mode, int32_t style);
    // Where the bar's sequence goes.
    tagQN_FX2DVECTOR BarPoint() const;
    // The dial's two points and the angle a (90 at value 0, 0 at the maximum).
    struct DialPoints {
        tagQN_FX2DVECTOR a, b;
        float angle;
    };
    DialPoints Dial() const;
    // Where the label is centred for the style.
    tagQN_FX2DVECTOR LabelPoint() const;
    // The label's colour in the mode.
    static uint32_t LabelColour(int32_t mode);

    int32_t style = -1;
    int32_t mode = -1;
    float maximum = 1.0f;
    tagQN_STATEBLOCK* textBlock = nullptr;
    float value = 0.0f;
    tagQN_FX2DVECTOR position;
    int32_t labelAbove = 0;
    int32_t labelShown = 1;

  private:
    void DrawLabel(tagQN_FX2DVECTOR at) const;
};
