#pragma once

#include <array>
#include <cstdint>

// The mouse cursor the client draws itself: six pictures by kind (0 arrow, 1 horizontal, 2 vertical, 3 and
// 4 diagonal resize, 5 busy), each an engine sprite with a size and a hot spot. The UI manager writes the
// current kind from the border under the mouse, the busy switch the busy override; the cursor render
// routine draws it after all windows.
class CUiCursorSet {
  public:
    static constexpr uint16_t kKinds = 6;
    static constexpr uint16_t kBusy = 5;

    struct Entry {
        int32_t sprite = -1;
        int16_t width = 0;
        int16_t height = 0;
        int16_t hotX = 0;
        int16_t hotY = 0;
    };

    // A kind that is defined already, or one the engine makes no sprite for, is refused.
    bool Define(uint16_t kind, const char16_t* texture, uint32_t textureWidth, uint32_t textureHeight,
                int16_t sourceX, int16_t sourceY, int16_t width, int16_t height, const char16_t* stateBlock,
                int16_t hotX, int16_t hotY);
    // Draws the busy kind while the override is set, else the current kind, with its hot spot on the mouse.
    // A kind never defined takes kind 0's picture for good; without kind 0 nothing is drawn. Answers the
    // entry drawn, or null.
    const Entry* DrawCurrent();
    const Entry& EntryOf(uint16_t kind) const { return entries_[kind < kKinds ? kind : 0]; }

    uint16_t currentKind = 0;
    bool busy = false;
    uint32_t colour = 0xFFFFFFFF;

  private:
    std::array<Entry, kKinds> entries_{};
};
