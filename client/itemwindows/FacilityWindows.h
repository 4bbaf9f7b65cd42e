#pragma once

#include <cstdint>
#include <string>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/itemwindows/RepairWindow.h"
#include "client/itemwindows/ShopSource.h"
#include "client/protocol/ItemIdentityRecords.h"

// The hangar (window 244) and whether it waits for the server.
class HangarWindow : public GameWindow, public ItemDropWindow, public PendingModeWindow {
  public:
    HangarWindow() : GameWindow(window_id::kHangar) {}

    void SetPendingMode(std::int32_t mode) override { pendingMode = mode; }
    std::int32_t PendingMode() const override { return pendingMode; }
    void ClearPending() { pending = false; }
    // The answer to its request came, or the request could not go out: the controls work again and the
    // hangar is idle.
    void EndWait() {
        SetEnabled(true);
        pendingMode = kIdle;
    }

    static constexpr std::int32_t kIdle = 1;

    std::int32_t pendingMode = 0;
    bool pending = false;
    ShopSource source;
};
