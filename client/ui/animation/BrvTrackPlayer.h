#pragma once

#include <cstdint>

#include "client/ui/animation/BrvTransform.h"
#include "qn/math/QnMath.h"

class CBrvPattern;
class CBrvSoundList;
struct tagQN_STATEBLOCK;

// The blend factor of a curve (1 linear, 2 fast start, 3 slow start, 4 slow start and end) after t of d
// milliseconds; no value for curve 0 or an unknown one. A display time of 0 gives the full step.
bool BrvCurveFactor(int32_t curve, float t, float d, float& factor);
// Each 8-bit channel moved from a toward b along the curve; a itself without a curve.
uint32_t BrvBlendColor(uint32_t a, uint32_t b, float t, float d, int32_t curve);
tagQN_2DVECTOR BrvBlendVector(tagQN_2DVECTOR a, tagQN_2DVECTOR b, float t, float d, int32_t curve);
// Channel by channel a x b / 255, so that white leaves a colour as it is.
uint32_t BrvModulateColor(uint32_t a, uint32_t b);
// The screen point of a coordinate under the two coordinate systems (0 the draw position, 1 thousandths
// of the half screen from its centre, 2 pixels from the centre, 3 from the left or top edge, 4 from the
// right or bottom edge).
tagQN_2DVECTOR BrvPlacePoint(int32_t systemX, int32_t systemY, tagQN_2DVECTOR coordinate,
                             tagQN_FX2DVECTOR position);

// Draws one note's pattern: the frame showing, blended toward the next one, under the note's transform,
// and moves on when the frame's time is over, starting the new frame's sound.
class CBrvTrackPlayer {
  public:
    CBrvTrackPlayer(const CBrvPattern& pattern, const CBrvSoundList* sounds)
        : pattern_(pattern), sounds_(sounds) {}
    virtual ~CBrvTrackPlayer() = default;

    // Shows the pattern from the start frame (counting from 1; one outside the pattern starts at the
    // first frame) as of now (seconds).
    void Start(int32_t startFrame, float now);
    // Modes 0 to 3 step the frames (2 holds the last one), any other holds the frame without blending.
    void DrawFrame(tagQN_FX2DVECTOR position, int32_t mode, const CBrvTransform& note,
                   tagQN_STATEBLOCK* block);
    // The engine call at the corners (centre in pixels from the top-left one), then the step when asked.
    void DrawSprite(tagQN_2DVECTOR topLeft, tagQN_2DVECTOR bottomRight, uint32_t colour, uint32_t flips,
                    bool step, tagQN_2DVECTOR centre, float angle, tagQN_STATEBLOCK* block);
    // The next frame (the first after the last) once the current one has shown its time; the new start
    // keeps the pattern's rhythm.
    void StepFrame();

    int32_t GetFrameIndex() const { return frameIndex_; }
    float GetFrameStart() const { return frameStart_; }
    float GetTimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

  private:
    const CBrvPattern& pattern_;
    const CBrvSoundList* sounds_;
    int32_t frameIndex_ = 0;
    float frameStart_ = 0.0f;
    float timeScale_ = 1.0f;
};

// The control timer's reading in seconds; 0 without a timer.
float BrvNow();
