#pragma once

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/itemwindows/ShopSource.h"

// The bank (window 266).
class BankWindow : public GameWindow, public PendingModeWindow {
  public:
    BankWindow() : GameWindow(window_id::kBank) {}

    // No deposit or withdrawal of the window waits for the server.
    bool IsIdle() const { return !operationPending; }

    void SetPendingModeOne() { pendingMode = 1; }
    std::int32_t PendingMode() const override { return pendingMode; }

    bool operationPending = false;
    std::int32_t pendingMode = 0;
    ShopSource source;
};
