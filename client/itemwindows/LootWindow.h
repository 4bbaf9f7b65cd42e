#pragma once

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/protocol/ItemIdentityRecords.h"

// The contents of a container lying in the world (window 287). It waits for the container's lock
// (mode 1) and then shows the locked container (mode 2).
class LootWindow : public GameWindow {
  public:
    static constexpr std::int32_t kWaitingForLock = 1;
    static constexpr std::int32_t kShowingContainer = 2;

    LootWindow() : GameWindow(window_id::kLoot) {}

    void SetContainer(std::uint64_t itemId, std::uint32_t templateId) { container = {itemId, templateId}; }
    // The lock was refused: the window gives up waiting.
    virtual void Cancel() {
        mode = 0;
        Hide();
    }

    std::int32_t mode = 0;
    KQ_ItemIDPack container;
};
