#pragma once

#include <array>
#include <cstdint>

#include "client/ui/UiGeometry.h"

// The nested clip areas of the UI's 2D drawing: each pushed rectangle is cut by those below it and the
// result, clamped to the back buffer, programs the engine's 2D clip. Every caller pairs a Push with one
// Pop and draws only when Push answered true.
class CUiClipStack {
  public:
    static constexpr uint32_t kMaxDepth = 4;

    // True when something of the rectangle can be drawn. Beyond four levels the push is refused (false,
    // nothing stored) and counted, so that the caller's matching Pop leaves the stack alone.
    bool Push(const UiRect& rect);
    bool Pop();
    // Empties the stack (and forgets refused pushes) without touching the engine's clip.
    void Reset();

    uint32_t Depth() const { return depth_; }
    // The top level's rectangle cut by those below it; an empty rectangle for an empty stack.
    UiRect Top() const { return depth_ == 0 ? UiRect{} : Combined(); }
    uint32_t RefusedPushes() const { return refusedTotal_; }

  private:
    // The top rectangle cut by every one below it.
    UiRect Combined() const { return combined_[depth_ - 1]; }
    // Clamps to the back buffer and sets the engine's clip when it differs.
    static void Program(UiRect clip);

    // Each level's rectangle cut by every one below it.
    std::array<UiRect, kMaxDepth> combined_{};
    uint32_t depth_ = 0;
    // Refused pushes whose pops have not come yet.
    uint32_t refusedPending_ = 0;
    uint32_t refusedTotal_ = 0;
};
