#pragma once

#include <cstdint>

namespace platform {
class AppWindow;
}

// The input devices as the engine's callers read them, refreshed once a frame before the tasks run: the
// keyboard's keys by keyboard code (bit 7 set = active), the mouse's buttons (bit i = button i, 0 left),
// its movement and wheel, and the pad's buttons (0x10000 left, 0x20000 right, 0x40000 up, 0x80000 down;
// buttons 1 to 16 = bits 0 to 15) and axes. Every device has four states:
//   0  held now;
//   1  went down this frame;
//   2  went up this frame;
//   3  keyboard and pad: went down this frame, as state 1; mouse: double-clicked this frame.
// A press and release within one frame shows in states 1 and 2 and not in state 0.
class CQnInput {
  public:
    enum State { kHeld, kWentDown, kWentUp, kFourth, kStateCount };
    static constexpr uint8_t kActive = 0x80;
    static constexpr int kPadAxes = 6;

    CQnInput();

    // While the device is not acquired (the window is inactive) every state reads as released and what
    // the devices do is dropped.
    void AcquireDevice();
    void UnacquireDevice();
    bool IsAcquired() const { return acquired_; }

    // Takes what the window's devices did since the last refresh; doubleClicks: the double clicks the
    // window's messages reported since then (bit i = button i).
    void Refresh(platform::AppWindow* window, uint32_t doubleClicks);

    // The four 256-byte states lie one after another.
    uint8_t keyboard[kStateCount][256];
    uint32_t mouseButtons[kStateCount];
    // Movement counts and wheel steps since the last refresh.
    int32_t mouseX = 0;
    int32_t mouseY = 0;
    int32_t mouseWheel = 0;
    uint32_t padButtons[kStateCount];
    int32_t padAxes[kPadAxes];

  private:
    void ClearFrameStates();
    void ClearAll();
    // The bits go down or up in one device's held state and mark the one-frame states.
    template <class Word>
    static void Press(Word& held, Word& wentDown, Word& wentUp, Word& fourth, Word bits, bool down);

    bool acquired_ = false;
};
