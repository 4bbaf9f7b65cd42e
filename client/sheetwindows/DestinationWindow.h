#pragma once

#include <cstdint>

#include "client/gamewindow/GameWindow.h"

// A list of destinations the player picks from (the launch window 277 and the re-entry window 278 among
// them): the destination chosen.
class DestinationWindow : public GameWindow {
  public:
    using GameWindow::GameWindow;

    std::int32_t selection = 0;
};
