// The receivers that make replies and notifications change the own player's data.
#include "client/masterdata/TemplateId.h"
#include "client/session/PlayerSession.h"
#include "client/session/PlayerSessionRules.h"

using namespace session_rules;

namespace {

// The bytes of a payload after what its readers took: the record of an item that came with a reply.
serialbuffer RestOf(const serialbuffer& payload) {
    // Call this only after the record in front has been read, since the read position marks the
    // start. With 60 of 100 bytes read, the result holds the last 40.
    return serialbuffer(payload.Data() + payload.ReadPosition(), payload.Remaining());
}

}  // namespace

// An unknown item gives a blank info instead of an error, so callers that care compare _item_id
// with 0. On failure, whatever GetSimpleInfo may have written is dropped.
SimpleItemInfo PlayerSession::LookUp(std::uint64_t itemId) const {
    SimpleItemInfo info;
    return GetSimpleInfo(itemId, info) ? info : SimpleItemInfo();
}

void PlayerSession::SendItemEvent(const SimpleItemInfo& item, ItemEvent code) const {
    itemEvent_(item, code);
}

// The weight comes off first, while the item's record is still in the store. The store's result is
// not passed on.
void PlayerSession::RemoveOwnedItem(std::uint64_t itemId) {
    RemoveCarriedWeight(itemId);
    std::int32_t result = 0;
    ItemStore().RemoveItem(result, itemId);
}

// Takes number pieces from a stack. From 30 pieces, using 10 leaves 20 and sends the lowered
// event, while using 30 or more removes the item and sends the removed event. If no count is
// found, it returns false with nothing changed or sent.
bool PlayerSession::UseUpStack(std::uint64_t itemId, std::uint64_t number, ItemEvent lowered,
                               ItemEvent removed) {
    std::uint64_t count = 0;
    if (!GetItemCount(itemId, count)) return false;
    // Fetched ahead of the change, because a removed item can no longer be looked up for its
    // event.
    const SimpleItemInfo item = LookUp(itemId);
    if (count > number) {
        UpdateItemCount(itemId, Negated(static_cast<std::int64_t>(number)));
        SendItemEvent(item, lowered);
    } else {
        RemoveOwnedItem(itemId);
        SendItemEvent(item, removed);
    }
    return true;
}

// The arguments are unnamed and have no effect: the same three fields go to zero whichever weapon
// was meant.
void PlayerSession::ResetActiveWeapon(const KQ_ItemIDPack&, std::uint32_t) {
    activeWeaponIndex = 0;
    windowMode = 0;
    flagByte = 0;
}

// Kinds other than 1 and 2 are turned down here and no request goes out.
bool PlayerSession::RequestReserveAnotherGameFE(std::uint16_t kind) {
    if (kind != 1 && kind != 2) return false;
    return kqc_Freedom::RequestReserveAnotherGameFE(kind);
}

bool PlayerSession::NotifySimplePlayerInfo(KQ_SimplePlayerInfo& record) {
    if (!kqc_Freedom::NotifySimplePlayerInfo(record)) return false;
    // The ID 0xFFFFFFFF stands for no player, so such a record is passed over while the call still
    // succeeds.
    if (record.PlayerID != 0xFFFFFFFF) PlayerCache().AddSimplePlayerInfo(record, GameTime());
    return true;
}

// One notice feeds three places: statuses, skills and rank. The rank part is an increase added to
// the present points, so a notice must be applied exactly once.
bool PlayerSession::NotifyChangeStatus(KQ_StatusUpdateNotify& record) {
    if (!kqc_Freedom::NotifyChangeStatus(record)) return false;
    Status().ApplyUpdates(record);
    Skills().ApplyUpdates(record);
    Rank().rankPoints += record.GetIncreaseRank();
    return true;
}

void PlayerSession::StoreItemInfo(const KQ_GetItemResult& record) {
    // Without item bytes there is nothing to store, and callers are not told.
    if (record._item_info.empty()) return;
    SimpleItemInfo info;
    // The place, container and position come from the reply's own fields. The item bytes are
    // handed to the store beside them.
    info._place = record._root_type;
    info._parent_item_id = record._container_id;
    info._parent_template_id = static_cast<std::int32_t>(record._container_template_id);
    info._item_id = record._item_id;
    info._item_template_id = static_cast<std::int32_t>(record._item_template_id);
    info._position = record._position;
    std::int32_t result = 0;
    ItemStore().AddItemRecord(result, info, serialbuffer(record._item_info.data(), record._item_info.size()));
}

bool PlayerSession::NotifyItemInfo(KQ_GetItemResult& record) {
    if (!kqc_Freedom::NotifyItemInfo(record)) return false;
    StoreItemInfo(record);
    return true;
}

// Moves ammunition from a stack into a weapon: with 50 in the stack and number 30, 20 stay and the
// weapon gains 30. The stack is paid first, so a missing stack leaves the weapon as it was. An
// ammunition ID of 0 means that no stack pays, which NotifyFreeReload relies on.
bool PlayerSession::ApplyReload(std::uint64_t ammunitionId, std::uint64_t weaponId, std::int64_t number) {
    if (ammunitionId != 0 &&
        !UseUpStack(ammunitionId, static_cast<std::uint64_t>(number), kReloadEvent, kItemDeletedEvent))
        return false;
    if (AddWeaponAmmunitionNumber(weaponId, static_cast<std::int32_t>(number)))
        SendItemEvent(weaponId, kReloadEvent);
    return true;
}

bool PlayerSession::NotifyUseItemWithTarget(KQ_UseItemWithTarget& record) {
    if (!kqc_Freedom::NotifyUseItemWithTarget(record)) return false;
    // Only section 1 is a reload. The result of ApplyReload is not passed on, so true says no more
    // than that the record was received.
    if (record._code == kDone && record._section == 1)
        ApplyReload(record._item_id, record._target_item_id, record._number);
    return true;
}

bool PlayerSession::NotifyUpdateDeposit(KQ_RequestUpdateNumber& record) {
    if (!kqc_Freedom::NotifyUpdateDeposit(record)) return false;
    if (record._code != kDone || (record._section != 4 && record._section != 5)) return true;
    const bool deposit = record._section == 4;
    // A single signed amount drives both sides. Depositing 500 gives the bank +500 and the purse
    // -500; withdrawing 500 makes toBank -500, so the bank loses 500 and the purse gains it.
    const std::int64_t toBank = deposit ? record._number : Negated(record._number);
    UpdateBankMoneyCount(toBank);
    UpdateMoneyCount(Negated(toBank));
    SimpleItemInfo money, bankMoney;
    GetMoneyIdPack(money);
    GetBankMoneyIdPack(bankMoney);
    const ItemEvent event = deposit ? kDepositEvent : kWithdrawalEvent;
    // Both money items are reported with the same event, so a listener sees the two halves of one
    // transfer.
    SendItemEvent(money, event);
    SendItemEvent(bankMoney, event);
    return true;
}

bool PlayerSession::NotifySwapItem(KQ_SwapPlayersInfo& record) {
    if (!kqc_Freedom::NotifySwapItem(record)) return false;
    // The first argument tells the deeds apart: 1 here, 2 for a change of machine owner and 0 for
    // attacks.
    if (record._code == kDone && record.HasOptionBit0())
        AddCrimePoints(1, static_cast<std::uint32_t>(AccountStatus()));
    return true;
}

bool PlayerSession::NotifyAttackAroundResult(KQ_AttackResultForAround& record) {
    if (!kqc_Freedom::NotifyAttackAroundResult(record)) return false;
    // A fight that involves the own player ends with false and leaves the radius state alone. Only
    // fights between others set state 2; NotifyAttackResult sets state 1.
    if (record.SourcePlayerID == PlayerId() || record.TargetPlayerID == PlayerId()) return false;
    PlayerCache().SetRadiusState(2);
    return true;
}

bool PlayerSession::NotifySpacePlacedItem(KQ_PlacedSpaceItem& record) {
    if (!kqc_Freedom::NotifySpacePlacedItem(record)) return false;
    if (record._code != kDone) return true;
    // A nonzero old item ID names the stack that was held. Otherwise the placed item's own ID is
    // used.
    const std::uint64_t placed = record._old_item_id != 0 ? record._old_item_id : record._item_id;
    std::uint64_t count = 0;
    // Without a count in the own store there is nothing to lower, which is not an error.
    if (!GetItemCount(placed, count)) return true;
    // Taken before the item may be removed, because its parent and position are still needed at
    // the end.
    const SimpleItemInfo item = LookUp(placed);
    // Money is always lowered: its item stays even when the whole amount went down.
    if (count != record._item_number ||
        KindOf(static_cast<std::uint32_t>(item._item_template_id)) == kMoneyKind) {
        // Putting 40 of 100 pieces down leaves 60 in the stack.
        UpdateItemCount(placed, Negated(static_cast<std::int64_t>(record._item_number)));
        SendItemEvent(item, kPartPutDownEvent);
    } else {
        RemoveOwnedItem(placed);
        SendItemEvent(item, kItemPutDownEvent);
    }
    if (KindOf(static_cast<std::uint32_t>(item._parent_template_id)) ==
        static_cast<std::int32_t>(kVectorContainerKind)) {
        ++looksRevision;
        // As in NotifyDeleteItem, position 0 of this container kind holds the active weapon, so
        // its state is cleared when something leaves that place.
        if (item._position == 0) ResetActiveWeapon();
    }
    return true;
}

bool PlayerSession::NotifyChangeMachineOwner(KQ_SpaceResult& record) {
    if (!kqc_Freedom::NotifyChangeMachineOwner(record)) return false;
    if (record.Code == kDone && (record.Option & 1) != 0)
        AddCrimePoints(2, static_cast<std::uint32_t>(AccountStatus()));
    return true;
}

bool PlayerSession::NotifyUpdateCriminalCount(KQ_ResultMsg& record) {
    if (!kqc_Freedom::NotifyUpdateCriminalCount(record)) return false;
    // The value is read as signed and added to the present one, so 0xFFFFFFFF lowers it by 1.
    if (record.resultCode == kDone) AddCrimeValue(static_cast<std::int32_t>(record.resultValue[0]));
    return true;
}

bool PlayerSession::NotifyUpdateItemCount(KQ_RequestUpdateNumber& record) {
    if (!kqc_Freedom::NotifyUpdateItemCount(record)) return false;
    // The number is a difference and not a new total: UpdateItemCount is given negated amounts
    // wherever a stack shrinks.
    if (record._code == kDone && record._section == 2) UpdateItemCount(record._item_id, record._number);
    return true;
}

bool PlayerSession::NotifyFreeRepairWeapon(KQ_RequestUpdateNumber& record) {
    if (!kqc_Freedom::NotifyFreeRepairWeapon(record)) return false;
    // The event depends on the change: the conditions run from left to right, so durability is
    // touched only for a confirmed section 9, and listeners hear of it only if the change took
    // place.
    if (record._code == kDone && record._section == 9 &&
        ChangeWeaponDurability(record._item_id, static_cast<std::int32_t>(record._number)))
        SendItemEvent(record._item_id, kDurabilityEvent);
    return true;
}

bool PlayerSession::NotifyFreeReload(KQ_RequestUpdateNumber& record) {
    if (!kqc_Freedom::NotifyFreeReload(record)) return false;
    // In this record the item ID names the weapon. The 0 in place of the ammunition ID makes
    // ApplyReload skip the stack.
    if (record._code == kDone && record._section == 7) ApplyReload(0, record._item_id, record._number);
    return true;
}

bool PlayerSession::ReceiveSellItems(KQ_RequestSellItem& record) {
    if (!kqc_Freedom::NotifySellItems(record)) return false;
    if (record._code != kDone) return true;
    // The price is added once for the whole sale and is not multiplied by the number sold.
    UpdateMoneyCount(record._price);
    SimpleItemInfo money;
    GetMoneyIdPack(money);
    SendItemEvent(money, kSoldEvent);
    // Selling part of a stack sends kSoldEvent for the item, selling all of it kItemSoldOutEvent.
    // The result is not passed on.
    UseUpStack(record._selling_item._item_id, record._selling_item._number, kSoldEvent, kItemSoldOutEvent);
    return true;
}

// playerId is written only on success. An ID of a type other than 1 counts as no result.
bool PlayerSession::ReceiveLockOnPlayer(std::uint32_t& playerId) {
    KQ_IDMsg record;
    if (!kqc_Freedom::NotifyLockOnPlayerPacket(record) || record.id_type != 1) return false;
    playerId = static_cast<std::uint32_t>(record.id64);
    return true;
}

bool PlayerSession::NotifyPlayerCoordDataList(KQ_PlayerCoordDataList& record) {
    if (!kqc_Freedom::NotifyPlayerCoordDataList(record)) return false;
    if (record.code != kDone) return true;
    PlayerCache().UpdateCoordData(record, *GetCoordinateRecord(), GameTime());
    // The losses noted by NotifyAttackResult are aged once per confirmed list and then applied to
    // the record. This happens after the player cache has taken its data from the same record.
    recentLosses_.Age();
    recentLosses_.Apply(record);
    return true;
}

bool PlayerSession::NotifySpaceCircuitItem(KQ_ItemCoordDataList& record) {
    if (!kqc_Freedom::NotifySpaceCircuitItem(record)) return false;
    if (record.code == kDone)
        SpaceItems().UpdateScaleList(record._scale_id, 0, record._item_list, *GetCoordinateRecord());
    return true;
}

bool PlayerSession::NotifySpaceItemLockControl(KQ_SpaceItemLockControl& record) {
    if (!kqc_Freedom::NotifySpaceItemLockControl(record)) return false;
    if (record.Code != kDone) return true;
    kqc_LootItemCache& loot = LootCache();
    // Opening the container that is already being looted keeps the records gathered so far. For
    // another one the cache is emptied before the new IDs go in, so no old contents stay under the
    // new container.
    if (record.Section == 1 && record.ItemID != loot.ItemID) {
        loot.Clear();
        loot.ItemID = record.ItemID;
        loot.TemplateID = static_cast<std::int32_t>(record.TemplateID);
    } else if (record.Section == 2) {
        loot.Clear();
    }
    return true;
}

bool PlayerSession::NotifySpaceContainerItemList(KQ_ResultContainerItemList& record) {
    if (!kqc_Freedom::NotifySpaceContainerItemList(record)) return false;
    kqc_LootItemCache& loot = LootCache();
    // A reply about another container than the one being looted changes nothing.
    if (record.Code != kDone || record.ItemID != loot.ItemID ||
        static_cast<std::int32_t>(record.TemplateID) != loot.TemplateID)
        return true;
    for (const KQ_SpaceCoordItem& item : record.ItemList) {
        const ItemTemplate* itemTemplate = Registry().GetItemTemplate(item.TemplateID);
        // An item with an unknown template is left out, and the rest of the list still goes in.
        if (!itemTemplate) continue;
        SpaceItemEntry entry;
        entry.item = item;
        entry.word = itemTemplate->spaceValue;
        loot.AddRecord(entry);
    }
    return true;
}

bool PlayerSession::NotifyAttackItem(KQ_AttackItemResult& record) {
    if (!kqc_Freedom::NotifyAttackItem(record)) return false;
    // Unlike most receivers here, this one returns false for a reply that was refused, before any
    // ammunition or durability changes.
    if (record.Code != kDone) return false;
    const std::uint64_t weapon = record.GetUseWeaponID();
    AddWeaponAmmunitionNumber(weapon,
                              Negated(static_cast<std::int32_t>(record.GetDecreaseWeaponAmmunition())));
    if ((record.Optional & 1) != 0) AddCrimePoints(0, static_cast<std::uint32_t>(AccountStatus()));
    // Ammunition is lowered for every confirmed attack, but durability only when the record says
    // so, and only then does the event go out.
    if (record.DecreasesDurability()) {
        ChangeWeaponDurability(weapon,
                               Negated(static_cast<std::int32_t>(record.GetDecreaseWeaponDurability())));
        SendItemEvent(weapon, kDurabilityEvent);
    }
    return true;
}

bool PlayerSession::NotifyChainExplosion(KQ_ChainExplosionResult& record) {
    if (!kqc_Freedom::NotifyChainExplosion(record)) return false;
    SimpleItemInfo worn;
    // The order of the tests matters: worn is filled by GetWornVehicle and must not be compared
    // earlier. Damage to a vehicle other than the worn one is ignored.
    if (record._code == kDone && record._playerID == PlayerId() && GetWornVehicle(worn) &&
        worn._item_id == record._damaged_vehicleID)
        ChangeBodyDurability(record._damaged_vehicleID, Negated(record._damage));
    return true;
}

bool PlayerSession::ReceivePlayerLooks(KQ_SectionCodePack& record) {
    serialbuffer payload;
    if (!kqc_Freedom::NotifyPlayerLooksBuff(payload)) return false;
    // The payload starts with a section and code header, and the looks follow in the same buffer.
    // The header therefore has to be read first, and the read position then stands at the looks.
    if (!record.Deserialize(payload) || record._code != kDone) return true;
    // Section 3 carries human looks and section 4 vehicle looks. Looks that cannot be read stay
    // out of the cache, and the call still returns true.
    if (record._section == 3) {
        KQ_PlayerLooksInfo looks;
        if (looks.Deserialize(payload)) PlayerCache().AddHumanLooks(looks, GameTime());
    } else if (record._section == 4) {
        KQ_VehicleLooksInfo looks;
        if (looks.Deserialize(payload)) PlayerCache().AddVehicleLooks(looks, GameTime());
    }
    return true;
}

bool PlayerSession::ReceiveServerTime(std::uint32_t& seconds) {
    KQ_ResultMsg record;
    if (!kqc_Freedom::NotifyServerTimePacket(record)) return false;
    seconds = record.resultValue[0];
    // The caller gets the seconds either way; the clock is set only if the session has one that
    // can be set.
    if (GameClockBase* clock = SettableClock()) clock->Set(seconds);
    return true;
}

// Called after a purchase or a pick-up with the template of the container that took the item, so
// that only containers of the looks kind raise the revision.
void PlayerSession::NoteLooksChange(std::int32_t containerTemplateId) {
    if (KindOf(static_cast<std::uint32_t>(containerTemplateId)) == kVectorContainerKind) ++looksRevision;
}

// Handles the own attack first, then machine losses, then losses of the own player. The steps
// share one record, so an own attack that hits goes on into the later ones.
bool PlayerSession::NotifyAttackResult(KQ_AttackResult& record) {
    if (!kqc_Freedom::NotifyAttackResult(record)) return false;
    const bool ownAttack = record.IsSourcePlayer(PlayerId());
    if (ownAttack) {
        const std::uint64_t weapon = record.Weapon._itemID;
        if (record.HasCrimeFlag()) AddCrimePoints(0, static_cast<std::uint32_t>(AccountStatus()));
        if (record.DecreasesAmmunition())
            AddWeaponAmmunitionNumber(weapon,
                                      Negated(static_cast<std::int32_t>(record.decreaseWeaponAmmunition)));
        if (record.DecreasesDurability()) {
            ChangeWeaponDurability(weapon,
                                   Negated(static_cast<std::int32_t>(record.decreaseWeaponDurability)));
            SendItemEvent(weapon, kDurabilityEvent);
        }
        // Ammunition, wear and crime points are settled above because a miss costs them too. Taken
        // money and machine losses need a hit.
        if (!record.IsHit()) return true;
        SimpleItemInfo bankMoney;
        if (GetBankMoneyIdPack(bankMoney)) UpdateItemCountData(bankMoney, record.takenMoney);
    } else if (record.IsTargetPlayer(PlayerId()) && !PlayerCache().FindCoordData(record.SourcePlayerID)) {
        PlayerCache().SetRadiusState(1);
    }

    const std::uint8_t blocker = record.blockerfuselagestate;
    // States 1 and 2 mean that the machine is gone. State 3, tested further down, removes the hit
    // item but leaves the active weapon alone.
    const bool machineLost = blocker == 1 || blocker == 2;
    if (machineLost) {
        const VehicleTemplate* hit = Registry().GetVehicleTemplate(record.BlockerItem._templateID);
        // Hits that destroy a machine of a counted template add to the player's counters.
        if (hit && hit->flag && (record.RelationToTarget == 0 || record.RelationToTarget == 1)) {
            // The index combines who attacked and the relation. An own attack gives 2 for relation
            // 0 and 0 for relation 1; another player's attack gives 3 and 1.
            const std::size_t counter = (ownAttack ? 0 : 1) + (record.RelationToTarget == 0 ? 2 : 0);
            StatusValueList().Add(counter, 1);
        }
    }
    if (!record.IsTargetPlayer(PlayerId())) return true;
    const std::uint64_t hitItem = record.BlockerItem._itemID;
    if (blocker == 3 || machineLost) {
        // Kept so that NotifyPlayerCoordDataList can apply the loss to coordinate lists that
        // arrive later.
        if (machineLost) recentLosses_.Record(record.TargetPlayerID, KQ_ItemIDPack());
        RemoveOwnedItem(hitItem);
        ++looksRevision;
        if (machineLost) ResetActiveWeapon();
    }
    return true;
}

bool PlayerSession::NotifyMoveItem(KQ_MoveItemResult& record) {
    if (!kqc_Freedom::NotifyMoveItem(record)) return false;
    if (record._code != kDone) return true;
    // A move between two containers of this kind still raises the revision only once, since either
    // side is enough.
    if (KindOf(static_cast<std::uint32_t>(record._src_container_template_id)) == kVectorContainerKind ||
        KindOf(static_cast<std::uint32_t>(record._tgt_container_template_id)) == kVectorContainerKind)
        ++looksRevision;
    std::uint64_t count = 0;
    // An item without a count in the own store ends the work here, and the move still counts as
    // received.
    if (!GetItemCount(record._src_item_id, count)) return true;
    // A snapshot from before the move. The events and the weapon test below need the old container
    // and position.
    const SimpleItemInfo source = LookUp(record._src_item_id);
    if (source._item_id == 0) return false;
    const std::int64_t number = static_cast<std::int64_t>(record._src_item_num);
    const std::uint64_t created = record._item_id_moveing_with_creation;
    // The high byte of the section selects the kind of move: 0x0203 gives 2. Unlisted kinds change
    // no items.
    switch (record._section >> 8) {
        case 1:
            // The whole item changes its place and keeps its ID. The first event carries the old
            // place from the snapshot, the second is sent by ID after the move.
            FakeMoveItem(record._tgt_container_id, record._src_item_id, record._tgt_position);
            SendItemEvent(source, kItemMovedAwayEvent);
            SendItemEvent(record._src_item_id, kArrivedByMoveEvent);
            // The old place is what counts: the weapon state is cleared if the item left position
            // 0 of such a container.
            if (KindOf(static_cast<std::uint32_t>(source._parent_template_id)) == kVectorContainerKind &&
                source._position == 0)
                ResetActiveWeapon();
            break;
        case 2: {
            // Part of a stack becomes a new item. The old stack is lowered by the number, and the
            // new item is built from the ID, template and bytes in the record.
            UpdateItemCount(record._src_item_id, Negated(number));
            SendItemEvent(source, kAmountMovedEvent);
            const auto& data = record._iteminfo_moving_with_creation;
            AddReceivedItem(KQ_ItemIDPack(created, record._item_template_id_moveing_with_creation),
                            record._tgt_container_id, record._tgt_position,
                            serialbuffer(data.data(), data.size()));
            SendItemEvent(created, kArrivedByMoveEvent);
            break;
        }
        case 3:
            // The whole stack joins another one: the source disappears, and the item named by
            // created grows by the number.
            RemoveOwnedItem(record._src_item_id);
            SendItemEvent(source, kItemMovedAwayEvent);
            UpdateItemCount(created, number);
            SendItemEvent(created, kAmountMovedEvent);
            break;
        case 4:
            // Part of a stack goes over to an existing one. Moving 10 from a stack of 50 to one of
            // 20 leaves 40 and 30.
            UpdateItemCount(record._src_item_id, Negated(number));
            SendItemEvent(source, kAmountMovedEvent);
            UpdateItemCount(created, number);
            SendItemEvent(created, kAmountMovedEvent);
            break;
        default:
            break;
    }
    return true;
}

bool PlayerSession::NotifyBuyItem(KQ_ShoppingResult& record) {
    if (!kqc_Freedom::NotifyBuyItem(record)) return false;
    if (record._code != kDone) return true;
    SimpleItemInfo money;
    // Bit 0 of the section picks the purse over the bank, and 0x200 marks a new item. So 0x201 is
    // a new item paid from the purse, and 0x001 adds to one already held.
    const bool fromPurse = (record._section & 1) != 0;
    if (!(fromPurse ? GetMoneyIdPack(money) : GetBankMoneyIdPack(money))) return true;
    SendItemEvent(money, kBoughtEvent);
    // Payment comes before delivery: if the money count cannot be changed, the item is not added
    // or raised.
    if (!UpdateItemCountData(money, Negated(record._price))) return true;
    if ((record._section & 0x200) != 0) {
        AddReceivedItem(KQ_ItemIDPack(record._item_id, record._item_template_id), record._container_id,
                        SimpleItemInfo::kNoPosition,
                        serialbuffer(record._item_info.data(), record._item_info.size()));
        SendItemEvent(record._item_id, kNewBoughtEvent);
    } else {
        UpdateItemCount(record._item_id, record._number);
        SendItemEvent(record._item_id, kBoughtEvent);
    }
    // Looked up only now, because a new item has its container in the store only after it was
    // added.
    NoteLooksChange(LookUp(record._item_id)._parent_template_id);
    return true;
}

bool PlayerSession::NotifyPayRepair(KQ_ShoppingResult& record) {
    if (!kqc_Freedom::NotifyPayRepair(record)) return false;
    if (record._code != kDone) return true;
    SetWornVehicleBodyDurabilityMax();
    SimpleItemInfo vehicle;
    GetWornVehicle(vehicle);
    SendItemEvent(vehicle, kNoItemEvent);
    // Section 5 charges the purse and section 6 the bank. With another section the durability is
    // restored without a charge here.
    if (record._section == 5) UpdateMoneyCount(Negated(record._price));
    if (record._section == 6) UpdateBankMoneyCount(Negated(record._price));
    return true;
}

// True only says that a payload arrived. Both output records may be partly or not at all filled,
// so the caller has to check the code and section in pack.
bool PlayerSession::ReceiveUseItem(KQ_SectionCodePack& pack, KQ_ResultRepairItem& repair) {
    serialbuffer payload;
    if (!kqc_Freedom::NotifyUseItemBuff(payload)) return false;
    if (!pack.Deserialize(payload) || pack._code == 1) return true;
    if (pack._section != 6 || !repair.Deserialize(payload)) return true;
    if (!UseUpStack(repair._use_item_id, static_cast<std::uint64_t>(repair._use_number), kAmountUsedEvent,
                    kItemUsedUpEvent))
        return false;
    // With code 12 the item is used up but the target gains nothing. An empty value list has the
    // same effect.
    if (pack._code != 12 && !repair._repair_value.empty()) {
        // The repair value goes onto the target's body durability.
        ChangeBodyDurability(repair._tgt_item_id, repair._repair_value.front());
        SendItemEvent(repair._tgt_item_id, kRepairTargetEvent);
    }
    return true;
}

bool PlayerSession::ReceiveSpacePickUpItem(KQ_PickupSpaceItem& record) {
    serialbuffer payload;
    if (!kqc_Freedom::NotifySpacePickUpItemBuff(payload)) return false;
    if (!record.Deserialize(payload) || record._code != kDone) return true;
    // Put together by hand from the record, as the item has not been added to the own store at
    // this point.
    SimpleItemInfo picked;
    picked._item_id = record._item_id;
    picked._item_template_id = static_cast<std::int32_t>(record._item_template_id);
    if ((record._section & 4) != 0) {
        kqc_LootItemCache& loot = LootCache();
        const std::int64_t taken = Negated(static_cast<std::int64_t>(record._item_number));
        SpaceItemEntry left;
        // The loot record is lowered first and then read back: 3 taken from 10 leaves 7 and the
        // record stays. If nothing is left, or no old ID was given, the record is removed.
        if (record._old_item_id != 0 && loot.AddItemCount(record._old_item_id, taken) &&
            loot.FindRecord(record._old_item_id, left) && left.item.ItemCount > 0) {
            SendItemEvent(picked, kPartTakenOutEvent);
        } else {
            loot.RemoveRecord(record._old_item_id != 0 ? record._old_item_id : record._item_id);
            SendItemEvent(picked, kItemTakenOutEvent);
        }
    }
    const auto amount = static_cast<std::int64_t>(record._item_number);
    bool added = false;
    // The low byte is tested before the high byte, so money never reaches the stack or new item
    // branches. Section 0x0204 comes from the loot container through bit 4, and then its high byte
    // 2 raises an existing stack.
    if ((record._section & 0xFF) == 2) {
        UpdateMoneyCount(amount);
    } else if ((record._section & 0xFF) == 9) {
        UpdateBankMoneyCount(amount);
    } else if ((record._section >> 8) == 2) {
        UpdateItemCount(record._item_id, amount);
    } else {
        // The item's own bytes follow the record in the payload, so RestOf works only because the
        // record was read before.
        AddReceivedItem(KQ_ItemIDPack(record._item_id, record._item_template_id), record._player_container_id,
                        record._position, RestOf(payload));
        NoteLooksChange(static_cast<std::int32_t>(record._player_container_template_id));
        added = true;
    }
    SendItemEvent(record._item_id, added ? kNewPickedUpEvent : kAmountPickedUpEvent);
    return true;
}

bool PlayerSession::RequestChangeSkillManagement() {
    KQ_ChangeSkillManagement request;
    Skills().CollectManagementChanges(request);
    if (request.Index.empty()) return true;
    // The reply holds only a result code, so the request is kept for NotifyChangeSkillManagement.
    // Only the latest one is held. With no changes nothing is sent, and the call returns true.
    pendingSkillManagement_ = request;
    return kqc_Freedom::RequestChangeSkillManagement(request);
}

bool PlayerSession::RequestChangeStatusManagement() {
    KQ_ChangeStatusManagement request;
    Status().CollectManagementChanges(request);
    if (request.Index.empty()) return true;
    // Kept for NotifyChangeStatusManagement in the same way, which applies it once the server
    // agrees.
    pendingStatusManagement_ = request;
    return kqc_Freedom::RequestChangeStatusManagement(request);
}

bool PlayerSession::NotifyChangeSkillManagement(KQ_ResultMsg& record) {
    if (!kqc_Freedom::NotifyChangeSkillManagement(record)) return false;
    if (record.resultCode != kDone) return true;
    const KQ_ChangeSkillManagement& sent = pendingSkillManagement_;
    // The three lists run side by side, so the loop stops at the shortest. Entries with a type or
    // index out of range are skipped and the others still apply.
    for (std::size_t i = 0; i < sent.Index.size() && i < sent.Type.size() && i < sent.Mangement.size(); ++i) {
        if (sent.Type[i] >= SkillStore::kTypeCount) continue;
        auto& flags = Skills().types[sent.Type[i]].serverFlags;
        if (sent.Index[i] < flags.size()) flags[sent.Index[i]] = sent.Mangement[i];
    }
    return true;
}

bool PlayerSession::NotifyChangeStatusManagement(KQ_ResultMsg& record) {
    if (!kqc_Freedom::NotifyChangeStatusManagement(record)) return false;
    if (record.resultCode != kDone) return true;
    const KQ_ChangeStatusManagement& sent = pendingStatusManagement_;
    // Statuses have a single flag list, so here an entry needs only an index and a value. Indices
    // beyond the list are skipped.
    auto& flags = Status().statuses.serverFlags;
    for (std::size_t i = 0; i < sent.Index.size() && i < sent.Mangement.size(); ++i) {
        if (sent.Index[i] < flags.size()) flags[sent.Index[i]] = sent.Mangement[i];
    }
    return true;
}

bool PlayerSession::ReceiveCompleteQuest(KQ_ReqBGNpcQuest& record) {
    serialbuffer payload;
    if (!kqc_Freedom::NotifyCompleteQuestBuff(payload)) return false;
    // A reply for another player or another section changes nothing, though it still counts as
    // received.
    if (!record.Deserialize(payload) || record._code != kDone || record._player_id != PlayerId() ||
        record._section != 1)
        return true;
    constexpr std::uint32_t kUsedByQuest = 9;
    constexpr std::uint32_t kTakenByQuest = 8;
    for (const KQ_QuestItemInfo& entry : record._quest_item_list) {
        if (entry._item_state == kUsedByQuest)
            UpdateItemCount(entry._item_id, static_cast<std::int64_t>(entry._item_count));
        if (entry._item_state == kTakenByQuest) RemoveOwnedItem(entry._item_id);
    }
    SimpleItemInfo money;
    // Without a money item only the money is skipped: the reward item still arrives.
    if (record._price > 0 && GetMoneyIdPack(money) && UpdateItemCountData(money, record._price))
        SendItemEvent(money, kQuestMoneyEvent);
    // A container ID of 0 means that no reward item comes with the quest.
    if (record._reward_container_id == 0) return true;
    const KQ_ItemIDCount& reward = record._reward_item;
    // A reward already in the store only raises its count. A new one is built from the bytes left
    // in the payload after the record.
    if (ItemStore().HasItemInfo(reward._item_id)) {
        UpdateItemCount(reward._item_id, reward._count);
        SendItemEvent(reward._item_id, kQuestItemAmountEvent);
    } else {
        AddReceivedItem(KQ_ItemIDPack(reward._item_id, reward._template_id), record._reward_container_id,
                        SimpleItemInfo::kNoPosition, RestOf(payload));
        SendItemEvent(reward._item_id, kNewQuestRewardEvent);
    }
    return true;
}

bool PlayerSession::NotifySrandUpdateItemInfo(KQ_UpdateSpaceItem& record) {
    if (!kqc_Freedom::NotifySrandUpdateItemInfo(record)) return false;
    const KQ_SpaceCoordItem& item = record.Item;
    std::int32_t spaceClass = 0;
    // Money keeps space class 0 and needs no template. For other items the class comes from the
    // registry, and an unknown template ends the call with false before the space items are
    // touched.
    if (item.TemplateID != kMoneyTemplate) {
        const ItemTemplate* itemTemplate = Registry().GetItemTemplate(item.TemplateID);
        if (!itemTemplate) return false;
        spaceClass = itemTemplate->spaceValue;
    }
    SpaceItemStore& space = SpaceItems();
    const std::uint32_t owner = record._TargetPlayerID;
    switch (record.Section) {
        case 0:
            space.UpdateItem(owner, item);
            break;
        case 1:
        case 3:
            // 3: put there by a player, new to the client.
            space.AddItem(record.Section == 3 ? 1 : 0, record._scale_id, spaceClass, owner, item,
                          *GetCoordinateRecord());
            break;
        case 2:
        case 4:
            // The first argument matches the one used for adding: section 4 removes with 1 what
            // section 3 adds with 1, and sections 1 and 2 pair up with 0.
            space.RemoveItem(record.Section == 4 ? 1 : 0, record._scale_id, spaceClass, owner, item);
            break;
        case 5:
            space.UpdateItemWithAttack(SpaceItemStore::kAttackNotice1, owner, item, record._sp_attackID);
            break;
        case 6:
            // The attack notice goes to the item before it is removed, while it can still be
            // found. Sections 5 and 7 send a notice without removing.
            space.UpdateItemWithAttack(SpaceItemStore::kAttackNotice2, owner, item, record._sp_attackID);
            space.RemoveItem(0, record._scale_id, spaceClass, owner, item);
            break;
        case 7:
            space.UpdateItemWithAttack(SpaceItemStore::kAttackNotice3, owner, item, record._sp_attackID);
            break;
        default:
            break;
    }
    return true;
}

// The store replaces fields as a set, so the present ones are read first and only the name
// changes. An item that is not in the store is left alone.
void PlayerSession::RenameItem(std::uint64_t itemId, const std::u16string& name) {
    KQ_ClientSimpleItem fields;
    std::int32_t result = 0;
    if (ItemStore().GetItemInfo(result, itemId, fields) != PlayerItemStore::kDone) return;
    fields._item_name = name;
    ItemStore().ReplaceItemFields(result, fields);
}

bool PlayerSession::NotifyProductItem(KQ_RequestProductItem& record) {
    if (!kqc_Freedom::NotifyProductItem(record)) return false;
    constexpr std::uint16_t kWaiting = 12;
    // A waiting reply goes on as well: it names the product container and takes the materials, but
    // the improvement below needs kDone.
    if (record._code != kDone && record._code != kWaiting) return true;
    KQ_ClientSimpleItem improved;
    std::int32_t result = 0;
    if (record._code == kDone && record._section >= 8 && record._section <= 10 &&
        ItemStore().GetItemInfo(result, record._target_item_id, improved) == PlayerItemStore::kDone) {
        if (kqItemTemplateUtil::Instance().IsVehicleTemplate(improved._item_template_id)) {
            // The three improvement values are nibbles of durability value 18.
            if (record._section == 8) improved.IncrementDurability18Nibble0();
            // The nibble order does not follow the section numbers: 8 raises nibble 0, 10 nibble 1
            // and 9 nibble 2.
            if (record._section == 10) improved.IncrementDurability18Nibble1();
            if (record._section == 9) improved.IncrementDurability18Nibble2();
            ItemStore().ReplaceItemFields(result, improved);
        }
    }
    std::u16string order;
    record.FormatProductOrderText(order);
    // The order text is kept as the product container's name, which NotifyCancelProductContainer
    // overwrites again.
    RenameItem(record._product_container_id, order);
    constexpr std::uint32_t kUsedUp = 8;
    for (const KQ_ProductMaterial& material : record._material_idpack_list) {
        const SimpleItemInfo item = LookUp(material._item_id);
        // Material in state 8 leaves the store completely. In any other state it is lowered by its
        // number: 20 pieces with number 5 leave 15.
        if (material._item_state == kUsedUp) {
            RemoveOwnedItem(material._item_id);
            SendItemEvent(item, kMaterialUsedUpEvent);
        } else {
            UpdateItemCount(material._item_id, Negated(static_cast<std::int64_t>(material._number)));
            SendItemEvent(item, kMaterialAmountEvent);
        }
    }
    return true;
}

bool PlayerSession::NotifyCancelProductContainer(KQ_ReserveContainer& record) {
    if (!kqc_Freedom::NotifyCancelProductContainer(record)) return false;
    if (record._code == kDone) RenameItem(record._product_container_id, u"");
    return true;
}

bool PlayerSession::NotifyExcavation(KQ_ExcavationItem& record) {
    if (!kqc_Freedom::NotifyExcavation(record)) return false;
    SimpleItemInfo hold;
    if (!GetVehicleContainerItemInfo(record.GetVehicleID(), hold, 1)) return true;
    // The tool wears before the code is checked, so an attempt that was refused costs durability
    // too. If the vehicle's container is not found, neither wear nor items are applied.
    ChangeWeaponDurability(record._equip_id,
                           Negated(static_cast<std::int32_t>(record.GetDecreaseWeaponDurability())));
    if (record._code != kDone) return true;
    for (const KQ_ItemIDCount& mined : record.GetItemList()) {
        // Items already held only grow by the mined count, and no event is sent for them.
        if (ItemStore().HasItemInfo(mined._item_id)) {
            UpdateItemCount(mined._item_id, mined._count);
            continue;
        }
        // The reply gives only IDs and a count, while AddReceivedItem takes item bytes. A small
        // record is therefore filled and serialized to stand for the new item in the hold.
        KQ_ClientSimpleItem item;
        item._item_id = mined._item_id;
        item._item_template_id = mined._template_id;
        item._item_count = mined._count;
        serialbuffer bytes;
        item.Serialize(bytes);
        if (AddReceivedItem(KQ_ItemIDPack(mined._item_id, mined._template_id), hold._item_id,
                            SimpleItemInfo::kNoPosition, bytes))
            SendItemEvent(mined._item_id, kFetchContainerEvent);
    }
    return true;
}
