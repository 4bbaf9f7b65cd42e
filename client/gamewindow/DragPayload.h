#pragma once

#include <cstdint>

#include "client/protocol/CoordinateRecords.h"
#include "client/protocol/ItemIdentityRecords.h"
#include "client/ui/widgets/UiDragObject.h"

// What a drag inside the game carries, told apart by its tag; the source is the game window and the control
// where the drag began (-1 for none).
class DragPayload : public CUiDragObject {
  public:
    using CUiDragObject::CUiDragObject;

    bool IsItem() const { return HasTag("ITEM"); }
    bool IsPlayer() const { return HasTag("PLID"); }
    // The element id is not looked at.
    bool IsSourceUnset() const { return sourceWindowId == -1; }

    std::int32_t sourceWindowId = -1;
    std::int32_t sourceElementId = -1;

  private:
    bool HasTag(const char* tag) const;
};

// "ITEM": an item out of a window or out of the world. The source kind is the section the item lies in
// (0 backpack, 1 worn vehicle, 2 bank, 3 carried money, 4 hangar, 5 to 9 other containers, 10 bank money,
// 11 the world) and the source pack the container that holds it.
class ItemDragPayload : public DragPayload {
  public:
    static constexpr std::int32_t kFont = 5;

    ItemDragPayload() : DragPayload("ITEM") { labelFont = kFont; }
    void OnDragEnd() override;

    void Set(std::int32_t kind, const KQ_ItemIDPack& source, const KQ_ItemIDPack& dragged) {
        sourceKind = kind;
        sourcePack = source;
        item = dragged;
    }
    void GetSourcePack(KQ_ItemIDPack& out) const { out = sourcePack; }
    void GetItemRecord(KQ_ItemIDPack& out) const { out = item; }

    KQ_ItemIDPack sourcePack{0, 0xFFFFFFFF};
    std::int32_t sourceKind = 11;
    KQ_ItemIDPack item;
};

// "PLID": another player, taken only by a window control that accepts players.
class PlayerDragPayload : public DragPayload {
  public:
    PlayerDragPayload() : DragPayload("PLID") {}
    void OnDragEnd() override {}

    std::int32_t playerId = -1;
};

// "BGOB": a background object or NPC out of the world.
class BackObjectDragPayload : public DragPayload {
  public:
    BackObjectDragPayload() : DragPayload("BGOB") {}
    void OnDragEnd() override {}

    std::int32_t templateId = 0;
    std::uint64_t objectId = 0;
};

// A window whose 3D preview or map the user turns or scrolls by dragging its picture: the end of the drag
// clears its flag.
class PreviewDragSource {
  public:
    virtual void EndPreviewDrag() = 0;

  protected:
    ~PreviewDragSource() = default;
};

// "PREV": the picture of a preview being turned. Its end clears the source window's turning flag and
// releases the drag.
class PreviewDragPayload : public DragPayload {
  public:
    static constexpr std::int32_t kFont = 5;

    PreviewDragPayload() : DragPayload("PREV") { labelFont = kFont; }
    void OnDragEnd() override;
};

// What an item dropped outside every window asks of the item windows; each operation does nothing in a
// window that does not take part.
class ItemDropWindow {
  public:
    // The hangar's mode while the put-down of a machine dragged out of it is out.
    static constexpr std::int32_t kHangarPutDownPending = 4;

    // The backpack (242) and the container (243) take an item out of the world.
    virtual void TakeSpaceItem(const KQ_SpaceCoordItem& /*item*/) {}
    // The bank (266) opens its amount dialog for taking money out.
    virtual void OpenWithdrawMoneyAmount() {}
    // The hangar (244) waits for the put-down's answer in the mode.
    virtual void SetPendingMode(std::int32_t /*mode*/) {}
    // The put-down window (297) is given the item to place.
    virtual void SetItem(const KQ_ItemIDPack& /*item*/) {}
    // A development window (212, 222, 226, 230) waits in the state.
    virtual void SetDevelopState(std::int32_t /*state*/) {}
    // The transfer window (273) drops the item's row.
    virtual void RemoveItem(const KQ_ItemIDPack& /*item*/) {}

  protected:
    ~ItemDropWindow() = default;
};

// The own figure under the cursor (kept by the game state in client pixels), within 10.0 on foot and 50.0
// in a vehicle.
bool IsCursorOnOwnFigure();
// 1 when a window took the world item.
std::int32_t PickUpSpaceItem(const KQ_SpaceCoordItem& item);
std::int32_t PickUpSpaceItemByIds(const KQ_ItemIDPack& item);
std::int32_t PickUpLootItem(const KQ_ItemIDPack& item);
// 1 only when a request was made or an amount window opened.
std::int32_t PutDownDraggedItem(const ItemDragPayload& payload);
void PutDownFromDevelopWindow(const ItemDragPayload& payload);
