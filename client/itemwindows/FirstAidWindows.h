#pragma once

#include <cstdint>
#include <string>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/itemwindows/ProductionWindow.h"

class CUiControl;

// The first aid running on the ridden machine (window 284): a gauge over the first-aid item's duration;
// once it is full the use request for the item goes out, once, and the window waits for the reply. The
// player's work is first aid while it shows. Idle, running while shown, or with its use request sent.
class FirstAidWindow : public GameWindow {
  public:
    static constexpr std::uint32_t kGauge = 200, kPercent = 201;
    enum State : std::int32_t { kIdle = 0, kRunning = 1, kRequestSent = 2 };
    static constexpr std::int32_t kFirstAidWork = 9;

    FirstAidWindow() : GameWindow(window_id::kItemUse284) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnFrame() override { Update(); }
    // Cleared: the timer stopped, no machine, no item, no duration.
    void Reset() override;

    void Setup(std::uint64_t vehicle, std::uint64_t item, std::int32_t milliseconds) {
        vehicleItemId = vehicle;
        firstAidItemId = item;
        durationMs = milliseconds;
    }
    bool IsRunning() const { return state == kRunning; }
    std::uint64_t GetItemId() const { return firstAidItemId; }
    void ResetState() { state = kIdle; }
    const ProgressTimer& Timer() const { return timer_; }

    std::uint64_t vehicleItemId = 0;
    std::uint64_t firstAidItemId = 0;
    std::int32_t durationMs = 0;
    std::int32_t state = kIdle;

  private:
    void Update();
    // The time is up: without the machine, its body or the item the window closes unsent.
    void Finish();

    ProgressTimer timer_;
};

// The two answers to a first aid, each closing itself after three seconds or on its OK button: how much of
// the damage was repaired (285) and the fixed notice that nothing was (286).
class FirstAidAnswerWindow : public GameWindow {
  public:
    static constexpr std::uint32_t kOk = 200;
    static constexpr std::int32_t kShownMilliseconds = 3000;

    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnFrame() override;
    void Reset() override { timer_.Reset(); }

  protected:
    explicit FirstAidAnswerWindow(std::int32_t id) : GameWindow(id) {}

  private:
    AudioTimer timer_;
};

class FirstAidResultWindow final : public FirstAidAnswerWindow {
  public:
    static constexpr std::int32_t kId = 285;
    static constexpr std::uint32_t kText = 201;

    FirstAidResultWindow() : FirstAidAnswerWindow(kId) {}

    void OnAttached() override;
    void Reset() override;
    // The label reads "repaired %0.1f%%" of the value.
    void SetRepairedPercent(float percent);

    std::u16string text;

  private:
    CUiControl* label_ = nullptr;
};

class FirstAidNoticeWindow final : public FirstAidAnswerWindow {
  public:
    static constexpr std::int32_t kId = 286;
    FirstAidNoticeWindow() : FirstAidAnswerWindow(kId) {}
};
