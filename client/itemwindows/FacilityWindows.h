#pragma once

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/itemwindows/ShopSource.h"

// A development window (212, 222, 226, 230): its mode word (1 a request waits, 2 shown for a facility)
// and the selected product.
class DevelopWindow : public GameWindow {
  public:
    using GameWindow::GameWindow;

    void ClearSelection() { selection = -1; }

    std::int32_t mode = 0;
    std::int32_t selection = -1;
};

// The hangar (window 244) and whether it waits for the server.
class HangarWindow : public GameWindow, public ItemDropWindow {
  public:
    HangarWindow() : GameWindow(window_id::kHangar) {}

    void SetPendingMode(std::int32_t mode) override { pendingMode = mode; }
    std::int32_t GetPendingMode() const { return pendingMode; }
    void ClearPending() { pending = false; }

    std::int32_t pendingMode = 0;
    bool pending = false;
    ShopSource source;
};

// The repair shop (window 219): its mode (0 idle).
class RepairWindow : public GameWindow {
  public:
    RepairWindow() : GameWindow(window_id::kRepair) {}

    void ClearPending() { mode = 0; }

    std::int32_t mode = 0;
};
