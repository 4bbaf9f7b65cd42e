#pragma once

#include "client/core/GameWindowIds.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/protocol/ItemIdentityRecords.h"

// The placing of an item in the world, a camp among them (window 297): the item being put down.
class PutDownItemWindow : public GameWindow, public ItemDropWindow {
  public:
    PutDownItemWindow() : GameWindow(window_id::kPutDown) {}

    void SetItem(const KQ_ItemIDPack& placed) override { item = placed; }
    bool ShowsItem(std::uint64_t itemId) const { return IsShown() && item._itemID == itemId; }

    KQ_ItemIDPack item;
};
