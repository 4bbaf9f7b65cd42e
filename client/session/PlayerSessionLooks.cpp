// Worn clothes and mounted machine parts: the moves and the own looks that follow them.
#include "client/session/PlayerSession.h"
#include "client/session/PlayerSessionRules.h"

using namespace session_rules;

namespace {
// Carries confirmed equip and delete replies over to the local item store and the own looks. A
// reply passes the base class handler first, then its section picks clothes or machine parts, and
// the list entries are worked through one by one. An entry moves the item with FakeMoveItem,
// rewrites one part of the looks and sends an item event. Looks are copied out of OwnLooks(),
// changed and set back whole, so the other parts keep their values. looksRevision goes up once per
// finished list, not once per entry.
constexpr std::uint32_t kMachineTarget = 3;

}  // namespace

// A false result means the base handler gave no record. A reply whose code is not kDone still
// returns true, because it was received but has nothing to apply.
bool PlayerSession::NotifyEquipItem(KQ_RequestEquipItem& record) {
    if (!kqc_Freedom::NotifyEquipItem(record)) return false;
    if (record._code != kDone) return true;
    if (record._section == 1) UpdateHumanLooks(record);
    if (record._section == 2) UpdateVehicleLooks(record, kMachineTarget);
    return true;
}

// Both containers are fetched before anything moves: taken off items go to the backpack, put on
// items to the worn container.
bool PlayerSession::UpdateHumanLooks(const KQ_RequestEquipItem& record) {
    SimpleItemInfo backpack, worn;
    if (!GetWornSimpleItemInfo(kBackpackPlace, backpack) || !GetWornSimpleItemInfo(kWornPlace, worn))
        return false;
    for (const KQ_EquipmentItem& entry : record._equipment_item_list) {
        if (entry._container_type != kClothesTarget) continue;
        const std::uint8_t part = Registry().GetWearedContainerIndex(entry._position);
        KQ_ItemIDPack wornNow;
        // A slot counts as worn only if its entry is found and holds a nonzero item ID.
        const bool slotWorn =
            GetContainerEntry(wornNow, worn._item_id, entry._position) && wornNow._itemID != 0;
        // An exchange on a worn slot empties it here and then goes on to the put-on steps below.
        // On a free slot it skips this block and acts like a plain put-on. A take-off ends inside
        // the block.
        if (entry._section == kTakeOff || (entry._section == kExchange && slotWorn)) {
            if (!slotWorn) continue;
            FakeMoveItem(backpack._item_id, wornNow._itemID, 0);
            const SimpleItemInfo off = LookUp(wornNow._itemID);
            if (off._item_id == 0) return false;
            if (entry._section == kTakeOff) {
                KQ_PlayerLooksInfo looks = OwnLooks().human;
                looks.SetFigure(part, 0, kNoColour);
                OwnLooks().SetHumanLooks(looks);
                SendItemEvent(off, kItemTakenOffEvent);
                continue;
            }
        }
        if (entry._section != kPutOn && entry._section != kExchange) continue;
        FakeMoveItem(worn._item_id, entry._item_id, entry._position);
        const SimpleItemInfo on = LookUp(entry._item_id);
        if (on._item_id == 0) return false;
        const ClothesLooksInfoTemplate* clothes =
            Registry().FindClothesLooksInfo(static_cast<std::uint32_t>(on._item_template_id));
        std::int32_t colour = kNoColour;
        if (!GetItemColorIndex(on._item_id, colour)) colour = kNoColour;
        KQ_PlayerLooksInfo looks = OwnLooks().human;
        // Clothes without a looks template get figure 0, the value a take-off sets, though the
        // item itself has still moved.
        looks.SetFigure(part, clothes ? static_cast<std::uint16_t>(clothes->looksIndex) : 0,
                        static_cast<std::uint8_t>(colour));
        OwnLooks().SetHumanLooks(looks);
        if (entry._section == kExchange) SendItemEvent(on, kItemTakenOffEvent);
        SendItemEvent(on, kPutOnEvent);
    }
    ++looksRevision;
    return true;
}

// Follows the pattern of UpdateHumanLooks, but mounted parts come off into the second vehicle
// container, and only entries whose container type equals target count.
bool PlayerSession::UpdateVehicleLooks(const KQ_RequestEquipItem& record, std::uint32_t target) {
    SimpleItemInfo vehicle, mounted, spare;
    if (!GetWornVehicle(vehicle) || !GetWornVehicleContainer0(mounted) || !GetWornVehicleContainer1(spare))
        return false;
    for (const KQ_EquipmentItem& entry : record._equipment_item_list) {
        if (entry._container_type != target) continue;
        KQ_ItemIDPack inSlot;
        const bool slotUsed =
            GetContainerEntry(inSlot, mounted._item_id, entry._position) && inSlot._itemID != 0;
        if ((entry._section == kTakeOff || entry._section == kExchange) && slotUsed) {
            FakeMoveItem(spare._item_id, inSlot._itemID, 0);
            SendItemEvent(inSlot._itemID, kItemTakenOffEvent);
            if (entry._section == kTakeOff) {
                KQ_VehicleLooksInfo looks = OwnLooks().vehicle;
                // An empty machine position is marked with 0xFFFFFFFF, whereas an empty clothes
                // part uses 0.
                looks.SetEquipment(entry._position, 0xFFFFFFFF, kNoColour);
                OwnLooks().SetVehicleLooks(looks);
                continue;
            }
        }
        if (entry._section != kPutOn && entry._section != kExchange) continue;
        FakeMoveItem(mounted._item_id, entry._item_id, entry._position);
        const SimpleItemInfo on = LookUp(entry._item_id);
        std::int32_t colour = kNoColour;
        if (!GetItemColorIndex(entry._item_id, colour)) colour = kNoColour;
        KQ_VehicleLooksInfo looks = OwnLooks().vehicle;
        looks.SetEquipment(entry._position, static_cast<std::uint32_t>(on._item_template_id),
                           static_cast<std::uint8_t>(colour));
        OwnLooks().SetVehicleLooks(looks);
        SendItemEvent(on, kPutOnEvent);
    }
    ++looksRevision;
    return true;
}

bool PlayerSession::NotifyDeleteItem(KQ_PlayerItemIDPack& record) {
    if (!kqc_Freedom::NotifyDeleteItem(record)) return false;
    if (record._code != kDone) return true;
    // Read before RemoveOwnedItem, since the event at the end still needs the item's data.
    const SimpleItemInfo item = LookUp(record._item_id);
    if (KindOf(record._container_template_id) == kVectorContainerKind) {
        ++looksRevision;
        // Position 0 belongs to the active weapon and has no clothes figure. Any other position is
        // translated to a looks part and cleared.
        if (record._position != 0) {
            KQ_PlayerLooksInfo looks = OwnLooks().human;
            looks.SetFigure(Registry().GetWearedContainerIndex(record._position), 0, kNoColour);
            OwnLooks().SetHumanLooks(looks);
        } else {
            ResetActiveWeapon();
        }
    }
    RemoveOwnedItem(record._item_id);
    SendItemEvent(item, kItemDeletedEvent);
    return true;
}
