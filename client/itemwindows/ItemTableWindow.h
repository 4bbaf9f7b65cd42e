#pragma once

#include <cstdint>

#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/ItemListView.h"

struct SimpleItemInfo;

// What the backpack (242) and the container (243) share: a table of the items of a worn container less
// what the hand-in window (272) offers, the notifications of their list, and the drop of an item dragged
// onto them out of a window or out of the world (the drag object is released afterwards).
class ItemTableWindow : public GameWindow, public ItemDropWindow {
  public:
    void OnNotify(std::uint32_t senderId, std::uint32_t code, std::uint32_t argument) override;
    // A left double click while the window is the front one is its own (OnDoubleClick).
    int MsgProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    int OnMouseMove(uintptr_t wParam, int16_t x, int16_t y) override;
    void Reset() override;
    // Only a shown window rebuilds its pictures.
    void RequestThumbnailReload() override { ScheduleThumbnailReload(); }

    const ItemTableView& Table() const { return table_; }
    ItemTableView& Table() { return table_; }

  protected:
    ItemTableWindow(std::int32_t id, std::uint32_t listId) : GameWindow(id), listId_(listId) {}

    // The rows rebuilt from the container's contents (none without a container); the selected item stays
    // selected, else row 0.
    void FillRows(const SimpleItemInfo* container);

    virtual void OnDragBegin(std::uint32_t senderId) = 0;
    virtual void OnDropFromWindow(const ItemDragPayload& payload) = 0;
    virtual void OnDropFromWorld(const KQ_SpaceCoordItem& item) = 0;

    ItemTableView table_;

  private:
    void OnDrop();
    // On a row of the focused list: the first aid of the selected row's item on the worn vehicle.
    void OnDoubleClick(int16_t x, int16_t y);

    std::uint32_t listId_;
};

// Whether an item amount is being asked: the bank's money amounts (its modes 2 and 3, windows 267 and
// 268) or the pick-up and put-down amounts (280, 281). No item is dragged out meanwhile.
bool IsItemAmountOpen();
