#pragma once

#include <cstdint>

#include "client/ui/animation/BrvOwnedArray.h"
#include "client/ui/animation/BrvTransform.h"
#include "qn/string/QnString.h"

struct tagQN_SOUND;

// A rectangle of a frame's hit tests (x, y, width, height); stored, read by nothing in the client.
struct CBrvRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
};

// One frame of a pattern: its sprite cut from a texture, how long it shows, its transform and the curves
// (0 to 4) by which the values move toward the next frame, and the sound id (0 none) of the sound list.
struct CBrvFrame : CBrvTransform {
    int32_t delay = 0;
    int32_t sound = 0;
    int32_t rotateType = 0;
    int32_t colourType = 0;
    int32_t scaleType = 0;
    int32_t offsetType = 0;
    int32_t coordType = 0;
    float width = 0.0f;
    float height = 0.0f;
    tagQN_STRING textureFile;
    tagQN_STRING winTitle;  // the authoring tool's; playback ignores it
    int16_t sourceX = 0;
    int16_t sourceY = 0;
    // The engine's sprite index, set when the frame's HEIGHT was read; kNoSprite when none was made.
    static constexpr uint32_t kNoSprite = 0xFFFFFFFF;
    uint32_t sprite = 0;
    CBrvRect collision;
    CBrvRect catchRect;
    CBrvRect attack;
};

// A named, looping run of frames, and the pattern file it came from (as given to the loader).
class CBrvPattern {
  public:
    virtual ~CBrvPattern() = default;

    tagQN_STRING path;
    tagQN_STRING name;
    CBrvOwnedArray<CBrvFrame> frames;
};

// A sound a pattern file names; the set keeps it, playback takes frame sounds from the sound list.
class CBrvPatternSound {
  public:
    ~CBrvPatternSound();

    tagQN_STRING fileName;
    tagQN_SOUND* sound = nullptr;  // released with the record
};
