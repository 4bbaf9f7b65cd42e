/*
 * Turns the window's device events into per-frame input states. Each Refresh wipes the one-frame
 * states, then replays the events in order, with Press moving keys and buttons through held,
 * went-down and went-up. Held bits and pad axes carry over between refreshes, until a change of
 * acquisition resets everything.
 */
#include "qn/input/QnInput.h"

#include <cstring>

#include "platform/window/AppWindow.h"

CQnInput::CQnInput() { ClearAll(); }

void CQnInput::AcquireDevice() {
    // A repeated call must not reach ClearAll, or keys still held would read as released.
    if (acquired_) return;
    acquired_ = true;
    ClearAll();
}

void CQnInput::UnacquireDevice() {
    acquired_ = false;
    ClearAll();
}

void CQnInput::ClearFrameStates() {
    // Starts after kHeld, which must outlive the frame: Press marks wentUp only for bits still
    // held.
    for (int state = kWentDown; state < kStateCount; ++state) {
        std::memset(keyboard[state], 0, sizeof(keyboard[state]));
        mouseButtons[state] = 0;
        padButtons[state] = 0;
    }
    mouseX = mouseY = mouseWheel = 0;
}

void CQnInput::ClearAll() {
    ClearFrameStates();
    std::memset(keyboard[kHeld], 0, sizeof(keyboard[kHeld]));
    mouseButtons[kHeld] = 0;
    padButtons[kHeld] = 0;
    std::memset(padAxes, 0, sizeof(padAxes));
}

template <class Word>
void CQnInput::Press(Word& held, Word& wentDown, Word& wentUp, Word& fourth, Word bits, bool down) {
    if (down) {
        // A repeated down event for a key already held marks nothing, so it does not look like a
        // new press.
        if ((held & bits) != bits) {
            wentDown |= bits;
            fourth |= bits;
        }
        held |= bits;
    } else {
        if (held & bits) wentUp |= bits;
        held &= static_cast<Word>(~bits);
    }
}

void CQnInput::Refresh(platform::AppWindow* window, uint32_t doubleClicks) {
    ClearFrameStates();
    if (!window) return;
    // Taken before the acquired check, so input from an inactive period is dropped instead of
    // replayed later.
    const auto events = window->TakeRawInput();
    if (!acquired_) return;
    using Kind = platform::RawInputEvent::Kind;
    for (const platform::RawInputEvent& event : events) {
        switch (event.kind) {
            case Kind::Key: {
                if (event.code > 0xFF) break;
                const auto code = static_cast<std::size_t>(event.code);
                Press<uint8_t>(keyboard[kHeld][code], keyboard[kWentDown][code], keyboard[kWentUp][code],
                               keyboard[kFourth][code], kActive, event.down);
                break;
            }
            case Kind::MouseButton:
                if (event.code < 32) {
                    // The mouse's fourth state is its double clicks, not a second went-down state.
                    uint32_t unused = 0;
                    Press<uint32_t>(mouseButtons[kHeld], mouseButtons[kWentDown], mouseButtons[kWentUp],
                                    unused, 1u << event.code, event.down);
                }
                break;
            case Kind::MouseMotion:
                mouseX += event.x;
                mouseY += event.y;
                break;
            case Kind::MouseWheel:
                mouseWheel += event.y;
                break;
            case Kind::PadButton:
                // The code is already a bit mask here, unlike the mouse's button index.
                Press<uint32_t>(padButtons[kHeld], padButtons[kWentDown], padButtons[kWentUp],
                                padButtons[kFourth], event.code, event.down);
                break;
            case Kind::PadAxis:
                // Assigned, not summed like mouse motion: the frame's last value stands.
                if (event.code < kPadAxes) padAxes[event.code] = event.x;
                break;
        }
    }
    mouseButtons[kFourth] = doubleClicks;
}
