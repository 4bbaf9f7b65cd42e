#pragma once

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemListView.h"
#include "client/protocol/CoordinateRecords.h"
#include "client/protocol/ItemIdentityRecords.h"

// The contents of a container lying in the world (window 287), from the session's loot cache. "/loot"
// names the target and asks for its lock (mode 1); the granted lock shows the window (mode 2), which
// renews the lock every 25 seconds while shown. A row dragged out is picked as an item of the world.
class LootWindow : public GameWindow {
  public:
    static constexpr std::int32_t kId = window_id::kLoot;
    static constexpr std::uint32_t kList = 200, kCount = 201;
    static constexpr std::int32_t kIdle = 0, kWaitingForLock = 1, kShowingContainer = 2;
    // The lock's renewal period in seconds of the engine's clock (the server lets a lock lapse after a
    // while).
    static constexpr double kRenewPeriod = 25.0;

    LootWindow() : GameWindow(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) override;
    void OnFrame() override { RenewLock(); }
    // The rows emptied and the mode 0.
    void Reset() override;
    // The rows rebuilt from the loot cache; the selected item stays selected, else row 0.
    void Refresh() override;

    void SetTarget(const KQ_ItemIDPack& target) { container = target; }
    void SetContainer(std::uint64_t itemId, std::uint32_t templateId) { container = {itemId, templateId}; }
    bool IsTarget(std::uint64_t itemId, std::uint32_t templateId) const {
        return container._itemID == itemId && container._templateID == templateId;
    }
    // The lock was refused: a window waiting for it gives up.
    void Cancel();
    // Every 25 seconds of the engine's clock, the lock asked again.
    void RenewLock();

    const ItemTableView& Table() const { return table_; }
    ItemTableView& Table() { return table_; }

    std::int32_t mode = kIdle;
    KQ_ItemIDPack container;

  private:
    void AddSpaceItemRow(const KQ_SpaceCoordItem& item);
    void OnDragBegin();
    void RestartTimer();

    ItemTableView table_;
    std::uint64_t timerStart100ns_ = 0;
};
