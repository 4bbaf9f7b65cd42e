#pragma once

#include <string>

#include "client/gamewindow/GameWindow.h"

// The system message window (window 0): an error that ends the session, in front of every other window.
// Its accept button leaves the game.
class SystemMessageWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = 0;

    SystemMessageWindow() : GameWindow(kId) {}

    void SetMessage(const std::u16string& message) { text = message; }
    // The accept button: the leave-game clean-up, the session leaving, the logon scene told.
    void Accept();

    std::u16string text;
};
