#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "client/protocol/CoordinateRecords.h"
#include "client/protocol/ItemIdentityRecords.h"
#include "qn/math/QnMath.h"

// Operations the item windows, the drag payloads and the world drag hook share: starting an item's drag,
// the room of the backpack, the carried money and the worn vehicle's cargo, and the amount windows that
// split a stack.

// The most the backpack holds: ten entries.
inline constexpr std::size_t kBackpackEntries = 10;

// Where a dragged item lies: the section numbers of the item windows, 11 for an item in the world.
inline constexpr std::int32_t kWorldItemKind = 11;

// Makes the "ITEM" payload of the item and hands it to the UI manager as the drag object.
void StartItemDrag(const KQ_ItemIDPack& item, const std::u16string& label, std::int32_t sprite,
                   std::int32_t sourceWindowId, std::int32_t sourceElementId, std::int32_t sourceKind,
                   const KQ_ItemIDPack& sourcePack);
// The drag of a row of an item window: the own item's count, template and place must be readable.
void BeginOwnedItemDrag(std::int32_t sourceWindowId, std::int32_t sourceElementId, const KQ_ItemIDPack& item);

// Moves one own item into the worn vehicle's cargo (destination 1) or the worn item of the destination's
// place (0 the backpack); a stack lets the player choose the amount in window 279.
void MoveOwnedItem(std::int32_t sourceWindowId, std::int32_t sourceElementId, std::int32_t sourceKind,
                   const KQ_ItemIDPack& sourcePack, const KQ_ItemIDPack& item, std::int32_t destination);

// 1 when count more of the template fit; room is the limit less what is held, so nothing wraps.
std::int32_t HasBackpackRoom(std::uint32_t templateId, std::uint64_t count);
std::int32_t HasVehicleCargoRoom(std::uint32_t templateId, std::uint64_t count);
std::int32_t HasCarriedMoneyRoom(std::uint32_t templateId, std::uint64_t amount);
// How many more of the template the player can take: into the backpack when its kind flag is set, else into
// the worn vehicle's cargo; 0 when the template or the storage cannot be read.
std::uint64_t CountAddableItems(std::uint32_t templateId);
// The backpack (0) or the cargo (1) check; without room the container-full box opens and 0 is answered.
std::int32_t CheckRoomOrWarn(std::int32_t destination, std::uint32_t templateId, std::uint64_t count,
                             std::uint32_t context);

// Where an item is put down: half a unit above the own player.
tagQN_3DVECTOR PutDownPosition();

// The journal line that the container of the kind (0 the backpack, 1 the vehicle's) cannot take the item.
void PostCannotPutItem(std::int32_t containerKind);

// What an amount window is given before it is shown.
struct AmountRequest {
    std::int32_t sourceKind = -1;
    KQ_ItemIDPack sourcePack;
    // The container the amount goes into (windows 279 and 280).
    KQ_ItemIDPack destinationPack{0, 0xFFFFFFFF};
    KQ_ItemIDPack item;
    std::u16string name;
    std::uint64_t count = 0;
    std::int32_t section = -1;
    std::uint32_t context = 0;
};

// The amount windows: 279 moves part of a stack, 280 takes part of one into a section, 281 puts part of
// one down.
class AmountWindow {
  public:
    virtual void SetAmountRequest(const AmountRequest& request) = 0;

  protected:
    ~AmountWindow() = default;
};

// The section of the carried money, where picked-up money goes.
inline constexpr std::int32_t kCarriedMoneySection = 3;
// Window 280 asks how much of the world or loot item to take into the destination (section 0 the backpack,
// 1 the vehicle's container, 3 the carried money); the window of the id is brought back after a refusal.
void OpenPickUpAmountWindow(const KQ_SpaceCoordItem& item, const KQ_ItemIDPack& destination,
                            std::int32_t section, std::int32_t windowId);
// Window 279 with the request when the section has room for the item, else the container-full box.
void OpenMoveAmountWindow(const AmountRequest& request);
// Window 280, reset, with the request when the section has room for the item, else the container-full box
// of the section's container (0 for the carried money's section 3, 2 for the bank's section 10).
void OpenAmountWindow280(const AmountRequest& request);
// Window 281 at the cursor for a stack of more than one; false when nothing opens (a count of 1 or less,
// or no window 281).
bool OpenSplitAmountWindow(const AmountRequest& request);
