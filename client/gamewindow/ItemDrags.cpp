/*
 * Starts item drags, measures how much of an item a storage takes, and opens the amount windows
 * for stacks. The room checks for backpack and cargo gather a storage's entries and held count in
 * RoomFor and leave the arithmetic to RoomLeft, while money is measured against a sum.
 * MoveOwnedItem sends a single item's move request at once and sends a stack through window 279.
 * The amount windows share ShowAmountWindow, which hands over the request before the window
 * appears. The functions that reach for the session need it to exist already.
 */
#include "client/gamewindow/ItemDrags.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/CapacityChecks.h"
#include "client/gamewindow/DragPayload.h"
#include "client/gamewindow/GameWindow.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/masterdata/kqItemTemplateUtil.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/playerdata/ItemQueries.h"
#include "client/session/ClientSession.h"
#include "client/session/RequestTcbs.h"
#include "client/ui/UiManager.h"

namespace {

constexpr std::int32_t kMoveAmountWindow = 279;
constexpr std::int32_t kSectionAmountWindow = 280;
constexpr std::int32_t kSplitAmountWindow = 281;
// Doubles as the place number under which the worn backpack is looked up.
constexpr std::int32_t kBackpackDestination = 0;
constexpr std::int32_t kCargoDestination = 1;
constexpr std::int32_t kBankSection = 10;

ClientSession& Session() { return *GetClientSession(); }
bool IsMoney(std::uint32_t templateId) { return kqItemTemplateUtil::Instance().IsMoneyTemplate(templateId); }

// How many more of the template a storage takes, by its entries and what it holds of the template, under
// the storages' common rule (RoomLeft). Only a container-class storage has a list of entries; one that
// cannot be read has no room.
std::uint64_t RoomFor(const SimpleItemInfo& storage, const ItemTemplate& added, std::uint32_t templateId,
                      std::size_t entryLimit) {
    std::vector<KQ_ItemIDPack> contents;
    const auto storageTemplate = static_cast<std::uint32_t>(storage._item_template_id);
    if (kqItemTemplateUtil::Instance().TemplateHoldsItems(storageTemplate) &&
        !Session().GetContainerList(storage._item_id, contents))
        return 0;
    // For a storage that is not container-class the list was never filled, so its entries count as
    // 0 here.
    StorageRoom room;
    room.entries = contents.size();
    room.entryLimit = entryLimit;
    room.countable = added.countable;
    if (room.countable) {
        // A count that cannot be read is taken as nothing held, whatever the call left in the
        // field.
        if (!Session().GetTemplateCountInContainer(storage._item_id, templateId, room.held)) room.held = 0;
        room.stackLimit = added.maximumCount;
    }
    return RoomLeft(room);
}

bool Fits(const SimpleItemInfo& storage, const ItemTemplate& added, std::uint32_t templateId,
          std::uint64_t count, std::size_t entryLimit) {
    return count <= RoomFor(storage, added, templateId, entryLimit);
}

// The result is made for a test against 0: money gives the sum that still fits, while other items
// give 1 or 0 for whether a single one fits. A section that is neither backpack nor cargo passes
// here with 1.
std::int64_t RoomInSection(std::uint32_t templateId, std::int32_t section) {
    // Money is asked about first because a backpack destination means the carried money's section
    // for it, not one of the backpack's entries.
    if (IsMoney(templateId))
        return GetMoneyRoom(templateId, section == kBackpackDestination ? kCarriedMoneySection : section);
    if (section == kBackpackDestination) return HasBackpackRoom(templateId, 1);
    if (section == kCargoDestination) return HasVehicleCargoRoom(templateId, 1);
    return 1;
}

// The amount window shown modal and active with what it is given.
void ShowAmountWindow(GameWindow& window, const AmountRequest& request) {
    // A window that does not take amount requests is still shown, just without the data.
    if (auto* amounts = GameWindowRegistry::GetInstance().Find<AmountWindow>(window.Id()))
        amounts->SetAmountRequest(request);
    window.SetModal(true);
    window.Show();
    GameWindowRegistry::GetInstance().ActivateWindow(&window);
}

}  // namespace

void StartItemDrag(const KQ_ItemIDPack& item, const std::u16string& label, std::int32_t sprite,
                   std::int32_t sourceWindowId, std::int32_t sourceElementId, std::int32_t sourceKind,
                   const KQ_ItemIDPack& sourcePack) {
    auto payload = std::make_unique<ItemDragPayload>();
    payload->sourceWindowId = sourceWindowId;
    payload->sourceElementId = sourceElementId;
    payload->Set(sourceKind, sourcePack, item);
    payload->SetLabel(label.c_str());
    payload->sprite = sprite;
    // Ownership of the payload passes to the UI manager, so nothing here may use it afterwards.
    CUiManager::GetInstance().SetDragObject(std::move(payload));
}

void BeginOwnedItemDrag(std::int32_t sourceWindowId, std::int32_t sourceElementId,
                        const KQ_ItemIDPack& item) {
    std::uint64_t count = 0;
    // The signed view refuses 0 and also any count with the top bit set, which would read as
    // negative.
    if (!Session().GetItemCount(item._itemID, count) || static_cast<std::int64_t>(count) <= 0) return;
    const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(item._templateID);
    if (!itemTemplate) return;
    std::int32_t result = 0;
    SimpleItemInfo info;
    // Success is told by the return value; the result argument is required by the call but not
    // looked at.
    if (Session().ItemStore().GetSimpleItemInfo(result, item._itemID, info) != PlayerItemStore::kDone) return;
    std::u16string label;
    // An item without a colour text of its own is labelled with its template's display name.
    if (!Session().GetItemColorText(item._itemID, label)) label = itemTemplate->displayName.str();
    std::int32_t variant = -1;
    // Set to -1 again so that a failed call cannot leave another value for the preview lookup.
    if (!Session().GetItemColorValue(item._itemID, variant)) variant = -1;
    const std::int32_t sprite =
        GameWindowRegistry::GetInstance().PreviewCache().GetPreview(item._templateID, variant);
    // The source kind and the parent container come from the item store's record, so the payload
    // tells where the item lies by that record and not by what the window displayed.
    StartItemDrag(item, label, sprite, sourceWindowId, sourceElementId, info._place,
                  KQ_ItemIDPack(info._parent_item_id, static_cast<std::uint32_t>(info._parent_template_id)));
}

void MoveOwnedItem(std::int32_t sourceWindowId, std::int32_t /*sourceElementId*/, std::int32_t sourceKind,
                   const KQ_ItemIDPack& sourcePack, const KQ_ItemIDPack& item, std::int32_t destination) {
    std::uint64_t count = 0;
    if (!Session().GetItemCount(item._itemID, count) || static_cast<std::int64_t>(count) <= 0) return;
    SimpleItemInfo target;
    // The cargo is not a worn place and has its own lookup; any other destination number is used
    // directly as the worn place.
    const bool found = destination == kCargoDestination
                           ? Session().GetWornVehicleContainer1(target)
                           : Session().GetWornSimpleItemInfo(destination, target);
    if (!found) return;
    // With one item there is no amount to choose. CheckRoomOrWarn opens the container-full box
    // itself, so a refusal needs nothing more here.
    if (count == 1) {
        if (CheckRoomOrWarn(destination, item._templateID, 1, static_cast<std::uint32_t>(sourceWindowId)))
            CreateRequestMoveItemTcb(target._item_id, item._itemID, 1, -1);
        return;
    }
    const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(item._templateID);
    if (!itemTemplate) return;
    // The room for the whole stack is not required: with 30 pieces and room for 12 the window
    // still opens, since OpenMoveAmountWindow asks for room for one piece.
    OpenMoveAmountWindow(
        {.sourceKind = sourceKind,
         .sourcePack = sourcePack,
         .destinationPack = {target._item_id, static_cast<std::uint32_t>(target._item_template_id)},
         .item = item,
         .name = itemTemplate->displayName.str(),
         .count = count,
         .section = destination,
         .context = static_cast<std::uint32_t>(sourceWindowId)});
}

std::int32_t HasCarriedMoneyRoom(std::uint32_t templateId, std::uint64_t amount) {
    // A template that is not money puts no load on the carried sum, so it passes.
    if (!IsMoney(templateId)) return 1;
    std::uint64_t carried = 0;
    if (!GetCarriedMoney(carried)) return 0;
    const auto limit = static_cast<std::uint64_t>(kMoneyLimit);
    // The order matters: the subtraction runs after carried is known not to exceed the limit, so
    // it cannot wrap. With a limit of 1000 and 900 carried, 100 fits and 101 does not.
    return carried <= limit && amount <= limit - carried ? 1 : 0;
}

std::int32_t HasBackpackRoom(std::uint32_t templateId, std::uint64_t count) {
    SimpleItemInfo backpack;
    // A worn backpack is required even for money, although money does not use its entries.
    if (!Session().GetWornSimpleItemInfo(kBackpackDestination, backpack)) return 0;
    const ItemTemplate* added = Session().Registry().GetItemTemplate(templateId);
    if (!added) return 0;
    // Money leaves before Fits, so it is held against the money limit and not against the ten
    // entries.
    if (IsMoney(templateId)) return HasCarriedMoneyRoom(templateId, count);
    return Fits(backpack, *added, templateId, count, kBackpackEntries) ? 1 : 0;
}

std::int32_t HasVehicleCargoRoom(std::uint32_t templateId, std::uint64_t count) {
    SimpleItemInfo vehicle, cargo;
    // Two records are needed: the vehicle's template gives the capacity, and its container gives
    // the contents that are counted against it.
    if (!Session().GetWornVehicle(vehicle) || !Session().GetWornVehicleContainer1(cargo)) return 0;
    const VehicleTemplate* machine =
        Session().Registry().GetVehicleTemplate(static_cast<std::uint32_t>(vehicle._item_template_id));
    if (!machine) return 0;
    const ItemTemplate* added = Session().Registry().GetItemTemplate(templateId);
    if (!added) return 1;
    return Fits(cargo, *added, templateId, count, machine->CargoCapacity()) ? 1 : 0;
}

std::uint64_t CountAddableItems(std::uint32_t templateId) {
    const ItemTemplate* added = Session().Registry().GetItemTemplate(templateId);
    if (!added) return 0;
    // The kind flag decides the storage alone; a full backpack does not make the count turn to the
    // cargo.
    if (GetItemTemplateKindFlag(templateId)) {
        SimpleItemInfo backpack;
        return Session().GetWornSimpleItemInfo(kBackpackDestination, backpack)
                   ? RoomFor(backpack, *added, templateId, kBackpackEntries)
                   : 0;
    }
    SimpleItemInfo vehicle, cargo;
    if (!Session().GetWornVehicle(vehicle) || !Session().GetWornVehicleContainer1(cargo)) return 0;
    const VehicleTemplate* machine =
        Session().Registry().GetVehicleTemplate(static_cast<std::uint32_t>(vehicle._item_template_id));
    return machine ? RoomFor(cargo, *added, templateId, machine->CargoCapacity()) : 0;
}

std::int32_t CheckRoomOrWarn(std::int32_t destination, std::uint32_t templateId, std::uint64_t count,
                             std::uint32_t context) {
    // Starting at 1 lets destinations other than backpack and cargo through without a check or a
    // box.
    std::int32_t room = 1;
    if (destination == kBackpackDestination) room = HasBackpackRoom(templateId, count);
    if (destination == kCargoDestination) room = HasVehicleCargoRoom(templateId, count);
    if (!room) GetMessageBoxStatic().ShowMsgContainerFull(destination, context, OnNoticeActivateWindow);
    return room;
}

void OpenMoveAmountWindow(const AmountRequest& request) {
    // Asks whether anything fits at all; how much of the stack goes is settled in the window.
    if (RoomInSection(request.item._templateID, request.section) <= 0) {
        GetMessageBoxStatic().ShowMsgContainerFull(request.section, request.context, OnNoticeActivateWindow);
        return;
    }
    if (GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(kMoveAmountWindow))
        ShowAmountWindow(*window, request);
}

void OpenAmountWindow280(const AmountRequest& request) {
    if (RoomInSection(request.item._templateID, request.section) <= 0) {
        // The box wants a container kind, not a section: 3 becomes 0, 10 becomes 2, and other
        // sections such as 0 and 1 are passed on as they are.
        std::int32_t container = request.section;
        if (request.section == kCarriedMoneySection) container = 0;
        if (request.section == kBankSection) container = 2;
        GetMessageBoxStatic().ShowMsgContainerFull(container, request.context, OnNoticeActivateWindow);
        return;
    }
    GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(kSectionAmountWindow);
    if (!window) return;
    // Reset runs before the request is handed over, so it cannot undo what the window has just
    // been given.
    window->Reset();
    ShowAmountWindow(*window, request);
}

void OpenPickUpAmountWindow(const KQ_SpaceCoordItem& item, const KQ_ItemIDPack& destination,
                            std::int32_t section, std::int32_t windowId) {
    std::u16string name;
    // The item is not the player's yet, so its colour text is looked up among the space items; the
    // template's name stands in when there is none.
    if (!Session().GetSpaceItemColorText(item.ItemID, name)) {
        const ItemTemplate* itemTemplate = Session().Registry().GetItemTemplate(item.TemplateID);
        if (!itemTemplate) return;
        name = itemTemplate->displayName.str();
    }
    // The source pack stays at its default, because an item in the world lies in no container.
    OpenAmountWindow280({.sourceKind = kWorldItemKind,
                         .destinationPack = destination,
                         .item = {item.ItemID, item.TemplateID},
                         .name = name,
                         .count = static_cast<std::uint64_t>(item.ItemCount),
                         .section = section,
                         .context = static_cast<std::uint32_t>(windowId)});
}

bool OpenSplitAmountWindow(const AmountRequest& request) {
    // A count of 0 or 1 leaves nothing to split; the false answer tells the caller that no window
    // will follow.
    if (request.count <= 1) return false;
    GameWindow* window = GameWindowRegistry::GetInstance().GetWindow(kSplitAmountWindow);
    if (!window) return false;
    window->Reset();
    // Placed after the reset and before showing. Without a game state the window opens where the
    // reset left it.
    if (const GameState* state = FindGameState())
        window->SetPosition(static_cast<std::int16_t>(state->cursorPoint[0]),
                            static_cast<std::int16_t>(state->cursorPoint[1]));
    ShowAmountWindow(*window, request);
    return true;
}
