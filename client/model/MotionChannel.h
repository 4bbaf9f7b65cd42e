#pragma once

#include <cstdint>
#include <string>

struct tagQNF_ANIMELEMENT;

// A motion channel of a model: one frame of its draw element, playing a main motion and an overlay. The
// slot holds what callers ask for, the entry what is loaded and playing. Motion numbers index the model's
// element table; -1 is none. Times, lengths and clocks are in animation frames.

// The argument is the caller's context: pointer-sized, so that it may carry an object's address.
using MotionCallback = void (*)(std::uintptr_t argument);

struct MotionSlot {
    std::uintptr_t callbackArg = 0;
    MotionCallback preUpdateCallback = nullptr;   // one-shot, before the channel's update (channels 1 up)
    MotionCallback postUpdateCallback = nullptr;  // one-shot, after it
    // The frame of the draw element the channel animates.
    uint32_t frameIdA = 0xFFFFFFFF, frameIdB = 0xFFFFFFFF;
    bool startRequested = false;  // the next update starts motion
    int32_t motion = -1;          // -1 stops the channel
    bool crossFade = false;       // channel 0: the start fades from the pose held before it
    float fadeLength = 0.0f;
    float fadeElapsed = 0.0f;
    float tableSpeed = 1.0f;  // the motion's speed factor
    float userSpeed = 1.0f;   // the caller's
    float startTime = 0.0f;
    bool overlaySync = true;  // the overlay clock follows the main clock at the next update
    float overlayWeight = 0.0f;
};

struct MotionEntry {
    tagQNF_ANIMELEMENT* anim = nullptr;  // the asset library's
    std::u16string animPath;
    int32_t currentMotion = -1;
    int32_t nextMotion = -1;  // the follow-on motion; -1 loops
    float length = 0.0f;
    float time = 0.0f;     // within 0 .. length - 1
    float elapsed = 0.0f;  // since the start, not wrapped
    tagQNF_ANIMELEMENT* overlayAnim = nullptr;
    std::u16string overlayPath;
    int32_t overlayMotion = -1;
    int32_t overlayNext = -1;  // -1: the overlay wraps; otherwise it holds its last frame
    float overlayLength = 0.0f;
    float overlayTime = 0.0f;
};

struct MotionChannel {
    MotionSlot slot;
    MotionEntry entry;
};
