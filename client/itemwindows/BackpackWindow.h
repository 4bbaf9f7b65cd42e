#pragma once

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/itemwindows/ItemTableWindow.h"

class CUiLabel;

// The backpack (window 242): the items of the backpack worn in place 0 and the carried money. Rows and
// money are dragged out of it; items dropped on it from the bank, the loot window and the world are taken
// in when they travel in the backpack.
class BackpackWindow : public ItemTableWindow {
  public:
    static constexpr std::int32_t kId = window_id::kBackpack;
    static constexpr std::uint32_t kMoneyPicture = 200, kMoneyLabel = 201, kList = 202, kCount = 203;
    static constexpr std::uint32_t kCapacity = 10;

    BackpackWindow() : ItemTableWindow(kId, kList) {}

    void OnAttached() override;
    void Refresh() override;

    void Refill();
    // The carried money less what the hand-in offers, in grouped digits.
    void UpdateMoneyLabel();
    // An item out of the world: picked up into the backpack, or refused when it travels in the vehicle.
    void TakeSpaceItem(const KQ_SpaceCoordItem& item) override;

  private:
    void OnDragBegin(std::uint32_t senderId) override;
    void OnDropFromWindow(const ItemDragPayload& payload) override;
    void OnDropFromWorld(const KQ_SpaceCoordItem& item) override { TakeSpaceItem(item); }
    void OnDropFromBank(const ItemDragPayload& payload);
    void OnDropFromLoot(const ItemDragPayload& payload);
    // An item of the clothes facility's product container (222) taken back into the backpack.
    void OnDropFromDevelopWindow(const ItemDragPayload& payload);
    void PickUpItem(const KQ_SpaceCoordItem& item);

    CUiLabel* moneyLabel_ = nullptr;
};
