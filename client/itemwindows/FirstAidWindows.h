#pragma once

#include <cstdint>
#include <string>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"

// The first aid running on the ridden machine (window 284): the machine, the first-aid item and the
// duration; idle, running while shown, or with its use request sent.
class FirstAidWindow : public GameWindow {
  public:
    enum State : std::int32_t { kIdle = 0, kRunning = 1, kRequestSent = 2 };

    FirstAidWindow() : GameWindow(window_id::kItemUse284) {}

    void Setup(std::uint64_t vehicle, std::uint64_t item, std::int32_t milliseconds) {
        vehicleItemId = vehicle;
        firstAidItemId = item;
        durationMs = milliseconds;
    }
    void OnShow(bool shown, bool withSound) override {
        GameWindow::OnShow(shown, withSound);
        if (shown) state = kRunning;
    }
    // Cleared: no machine, no item, no duration.
    void Reset() override { Setup(0, 0, 0); }
    bool IsRunning() const { return state == kRunning; }
    std::uint64_t GetItemId() const { return firstAidItemId; }
    void ResetState() { state = kIdle; }

    std::uint64_t vehicleItemId = 0;
    std::uint64_t firstAidItemId = 0;
    std::int32_t durationMs = 0;
    std::int32_t state = kIdle;
};

// How much of the damage the first aid repaired (window 285).
class FirstAidResultWindow : public GameWindow {
  public:
    FirstAidResultWindow() : GameWindow(285) {}

    void SetRepairedPercent(float percent);

    std::u16string text;
};
