#pragma once

#include <cstdint>

#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/SpriteDigitDisplay.h"

class CUiCheckButton;

// The welcome notice (window 290), shown when the game scene starts while the option ShowWelcomeWindow
// is on: an eight-digit number drawn from "notification.dds" and a check box (200) that, once its button
// (201) is pressed, switches the notice off for the next starts.
class NotificationWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = 290;
    static constexpr std::uint32_t kCheckBox = 200, kButton = 201;
    static constexpr std::int16_t kDigitsX = 578, kDigitsY = 30;

    NotificationWindow() : GameWindow(kId) {}

    // The layout, the digits' sprites and a number drawn afresh from the audio clock.
    void Create() override;
    void Draw() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnAttached() override;
    // Centred and modal, its box checked while the notice is switched off.
    void OnShown();

    std::int32_t Number() const { return digits_.value; }
    const SpriteDigitDisplay& Digits() const { return digits_; }

  private:
    SpriteDigitDisplay digits_;
    CUiCheckButton* checkBox_ = nullptr;
};

// The game scene's start: the notice shown, activated and modal while ShowWelcomeWindow is not 0.
void ShowWelcomeNotice();
