#pragma once

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"

// The bank (window 266).
class BankWindow : public GameWindow {
  public:
    BankWindow() : GameWindow(window_id::kBank) {}

    // No deposit or withdrawal of the window waits for the server.
    bool IsIdle() const { return !operationPending; }

    bool operationPending = false;
};
