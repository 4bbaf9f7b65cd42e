#pragma once

#include <cstdint>

#include "client/gamewindow/GameWindow.h"

// Asks the player to confirm leaving the game (window 245). Logout ends the session: a trade under way is
// cancelled, the window positions are saved while the windows still stand where the player left them, the
// game windows are cleared away and the game scene is told to end; cancel only hides the window.
class LogoutWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = 245;
    static constexpr std::uint32_t kLogoutButton = 200;
    static constexpr std::uint32_t kCancelButton = 201;

    LogoutWindow() : GameWindow(kId) {}

    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    void OnLogout();
};
