#pragma once

#include <string>

#include "client/gamewindow/GameWindow.h"

// The system message window (window 0): an error that ends the session, in front of every other window.
// Its accept button leaves the game.
class SystemMessageWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = 0;

    SystemMessageWindow() : GameWindow(kId) {}

    void OnAttached() override;
    // The text on the text control (200).
    void SetMessage(const std::u16string& message);
    // Button 201 accepts.
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // The accept button: the leave-game clean-up and the session leaving (mode 3); a logon scene goes back
    // to its authorisation panel and runs again, to end on its next frame.
    void Leave();

    std::u16string text;

  private:
    CUiControl* textControl_ = nullptr;
};
