#pragma once

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/ItemListView.h"
#include "client/gamewindow/WindowAbilities.h"
#include "client/itemwindows/FacilityWindow.h"

// The hangar (window 244): the machines kept in the hangar (at most 7), boarding one (202), storing the
// ridden one (203) or one floating in the world (dropped on the list), and dragging one out into the world.
// Each operation sends one request and waits in its pending mode with the controls disabled until its
// answer: 2 a world machine picked up, 3 the ridden one moved in, 4 one put down into the world, 5 boarding.
class HangarWindow : public FacilityWindow, public ItemDropWindow, public PendingModeWindow {
  public:
    static constexpr std::int32_t kId = window_id::kHangar;
    static constexpr std::uint32_t kList = 200, kCount = 201, kBoardButton = 202, kStoreButton = 203;
    static constexpr std::uint32_t kCapacity = 7;
    static constexpr std::int32_t kNeverOpened = 0, kIdle = 1, kStoringWorldMachine = 2,
                                  kStoringRiddenMachine = 3, kBoarding = 5;

    HangarWindow() : FacilityWindow(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) override;
    void Reset() override;
    void Refresh() override;

    void SetPendingMode(std::int32_t mode) override { pendingMode = mode; }
    std::int32_t PendingMode() const override { return pendingMode; }
    bool IsReady() const { return pendingMode == kIdle; }
    // The answer to its request came, or the request could not go out: the controls work again and the
    // hangar is idle.
    void EndWait();

    void Refill();
    void UpdateButtons();
    void SetControlsEnabled(bool enabled);
    void BoardVehicle();
    void StoreWornVehicle();
    void StoreWorldVehicle(const KQ_SpaceCoordItem& vehicle);
    // Hidden only while nothing is pending.
    void HideIfIdle();

    const ItemRowListView& List() const { return list_; }

    std::int32_t pendingMode = kNeverOpened;

  private:
    void OnCommand(std::uint32_t senderId);
    void OnDragBegin(std::uint32_t senderId);
    void OnDrop(std::uint32_t senderId);
    void OnDoubleClick(int16_t x, int16_t y);

    ItemRowListView list_;
    CUiControl* boardButton_ = nullptr;
    CUiControl* storeButton_ = nullptr;
};
