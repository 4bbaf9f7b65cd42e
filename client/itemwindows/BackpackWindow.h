#pragma once

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemListView.h"

class CUiLabel;
class CUiListView;

// The backpack (window 242): the items of the backpack worn in place 0 and the carried money. Rows and
// money are dragged out of it; items dropped on it from the bank, the loot window and the world are taken
// in. Every refill reads the player's items again; what the hand-in window (272) offers is not listed.
class BackpackWindow : public GameWindow, public ItemDropWindow {
  public:
    static constexpr std::int32_t kId = window_id::kBackpack;
    static constexpr std::uint32_t kMoneyPicture = 200, kMoneyLabel = 201, kList = 202, kCount = 203;
    static constexpr std::uint32_t kCapacity = 10;

    BackpackWindow() : GameWindow(kId) {}

    void OnAttached() override;
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) override;
    void Reset() override;
    void Refresh() override;
    void RequestThumbnailReload() override;

    // The rows rebuilt from the backpack's contents; the selected item stays selected, else row 0.
    void Refill();
    void UpdateMoneyLabel();
    // An item out of the world: picked up into the backpack, or refused when it travels in the vehicle.
    void TakeSpaceItem(const KQ_SpaceCoordItem& item) override;

    const ItemTableView& Table() const { return table_; }

  private:
    void OnDragBegin(std::uint32_t senderId);
    void OnDrop();
    void OnDropFromWindow(const ItemDragPayload& payload);
    void OnDropFromBank(const ItemDragPayload& payload);
    void OnDropFromLoot(const ItemDragPayload& payload);
    void PickUpItem(const KQ_SpaceCoordItem& item);

    ItemTableView table_;
    CUiLabel* moneyLabel_ = nullptr;
};
