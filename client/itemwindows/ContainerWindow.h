#pragma once

#include <cstdint>

#include "client/core/GameWindowIds.h"
#include "client/itemwindows/ItemTableWindow.h"

// The container (window 243): the items in the worn vehicle's cargo container, its capacity the worn
// vehicle's. It takes what travels in the vehicle (the backpack flag clear) from the loot window, the
// development windows 212, 226 and 230, the bank's list and the world; rows are dragged out of it.
class ContainerWindow : public ItemTableWindow {
  public:
    static constexpr std::int32_t kId = window_id::kContainer;
    static constexpr std::uint32_t kList = 200, kCount = 201;

    ContainerWindow() : ItemTableWindow(kId, kList) {}

    void OnAttached() override;
    // The capacity of the worn vehicle (kept while none is worn), then the rows.
    void Refresh() override;
    void Refill();
    void TakeSpaceItem(const KQ_SpaceCoordItem& item) override { OnDropFromWorld(item); }

  private:
    void OnDragBegin(std::uint32_t senderId) override;
    void OnDropFromWindow(const ItemDragPayload& payload) override;
    void OnDropFromWorld(const KQ_SpaceCoordItem& item) override;
    void OnDropFromOtherWindow(const ItemDragPayload& payload);
    void PickUpItem(const KQ_SpaceCoordItem& item);
    // The container's full box, and the drag dropped.
    void RefuseFull();
};
