// The request wrappers: a player's action turned into the full argument list of a request.
#include "chrCommon/chrOutput.h"
#include "client/masterdata/TemplateId.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/masterdata/records/WeaponTemplate.h"
#include "client/protocol/SpacePlacementRecords.h"
#include "client/session/PlayerSession.h"
#include "client/session/PlayerSessionRules.h"
#include "serial/DumpPrint.h"

using namespace session_rules;

namespace {

// Turns a player's action, given as a few ids and amounts, into complete request records for the
// kqc_Freedom senders. The usual path is to look up the item, container or vehicle in the
// session's own data, return false without sending when a lookup or rule fails, then copy ids,
// template ids and place into the record and return the sender's result. Several actions are thin
// callers of shared ones, so a change to RequestMoveItem, RequestPutDownItem,
// RequestPickUpItemInto or RequestDeleteItem reaches them too. Coordinate updates also keep state:
// an accepted update stores the own placement and moves the per-range search timers and centres
// that decide when space items are asked for again.
constexpr std::uint32_t kWornRackTemplate = 120001;
// Root types named by the request sections: the money place and the bank money place.
constexpr std::int32_t kBankRoot = KQC_PlayerUtility::kMoneyPlace;
// Moves and pick-ups compare the target's place with these two roots to pick their section, for
// instance 10 and 11 in RequestMoveItem.
constexpr std::int32_t kCreditRoot = KQC_PlayerUtility::kBankMoneyPlace;
// The attack id of a plain attack; AttackWeapon hands it out when the caller's special attack is
// -1.
constexpr std::uint16_t kNoSpecialAttack = 0xFFFF;
constexpr std::uint32_t kOwnMachineType = 11;

}  // namespace

// Gathers position, worn vehicle and player state into one report, shared by registration and
// update so that both send the same fields. Without a worn vehicle the two vehicle fields keep the
// defaults of CoordReport.
CoordReport PlayerSession::CoordinateValues(const Vect3DB& position, const Vect3D& rotation) const {
    CoordReport report;
    report.position = position;
    report.rotation = rotation;
    SimpleItemInfo vehicle;
    if (GetWornVehicle(vehicle)) {
        report.vehicleItemId = vehicle._item_id;
        report.vehicleTemplateId = static_cast<std::uint32_t>(vehicle._item_template_id);
    }
    report.rank = static_cast<std::uint8_t>(Rank().rankPoints);
    report.kindOfPlayer = static_cast<std::uint8_t>(AccountStatus());
    // A criminal: the crime points (value 4 of a full status list) above 1.
    const std::vector<std::int32_t>& status = PlayerRecord().OptionInfo;
    // The size is tested first because a shorter list may not reach the crime points; such a
    // player is reported as 0. One crime point still gives 0, two give 1.
    report.playerState =
        status.size() >= StatusValues::kUsualCount && status[StatusValues::kCrimePoints] > 1 ? 1 : 0;
    report.nationality = static_cast<std::uint8_t>(PlayerRecord().nationality);
    report.sumCheckOfEquip = looksRevision;
    report.teamId = teamId;
    // Three values share sixteen bits: the weapon index from bit 12, the window mode from bit 8
    // and the flags below. Index 2, mode 3 and flags 5 give 0x2305. The parts stay apart only
    // while index and mode are below 16 and the flags below 256.
    report.actionState = static_cast<std::uint16_t>(activeWeaponIndex << 12 | windowMode << 8 | flagByte);
    return report;
}

bool PlayerSession::RequestRegistCoordMgr(const Vect3DB& position, const Vect3D& rotation) {
    return kqc_Freedom::RequestRegistCoordMgr(CoordinateValues(position, rotation));
}

// The caller chooses only the centre; the radius comes from the player cache.
bool PlayerSession::RequestPlayerCoordDataList(const Vect3DB& centre) {
    return kqc_Freedom::RequestPlayerCoordDataList(centre,
                                                   static_cast<float>(PlayerCache().NextSearchRadius()));
}

bool PlayerSession::RequestUpdateCoord(const Vect3DB& position, const Vect3D& rotation) {
    return SendCoordUpdate(CoordinateValues(position, rotation));
}

// Sends the report first and touches the session's state only when the sender accepts it. After a
// refusal the placement, search timers and search centres stay as they were, so the next update is
// measured against the same values. The searches started below do not affect the result.
bool PlayerSession::SendCoordUpdate(const CoordReport& report) {
    if (!kqc_Freedom::RequestUpdateCoord(report)) return false;
    SetOwnPlacement(report.position, report.rotation);
    // A machine of its own type searches the near range too; any other skips it.
    const VehicleTemplate* machine = report.vehicleTemplateId == 0xFFFFFFFF
                                         ? nullptr
                                         : Registry().GetVehicleTemplate(report.vehicleTemplateId);
    // Range 0 is left out only when the machine's template is found and has another type. With no
    // vehicle, or a template the registry does not know, the loop still starts at 0.
    const std::size_t first = machine && machine->subType != kOwnMachineType ? 1 : 0;
    const std::uint32_t now = GameTime();
    for (std::size_t range = first; range < kSearchRanges; ++range) {
        const Vect3DB& centre = searchCentres_[range];
        const double dx = static_cast<double>(report.position.x) - centre.x;
        const double dy = static_cast<double>(report.position.y) - centre.y;
        const double dz = static_cast<double>(report.position.z) - centre.z;
        const double half = searchRadii_[range] / 2.0;
        // A range rests only while its time has not passed and the player is within half its
        // radius of the last search centre; either one failing starts a search. Squares are
        // compared to avoid a root: with radius 1000, a move of 300 by 400 gives 250000 against
        // 500 squared, so it still rests, and anything farther searches.
        if (now <= nextSearchTimes_[range] && dx * dx + dy * dy + dz * dz <= half * half) continue;
        // The timer and the centre move on whatever the search call returns, so the next search of
        // this range waits for the interval or for enough movement.
        nextSearchTimes_[range] = now + kSearchIntervalSeconds;
        RequestSpaceCircuitItem(static_cast<std::uint32_t>(range));
        searchCentres_[range] = report.position;
    }
    return true;
}

// Sends the session's stored coordinate record with the radius kept for this range. The bound is
// checked first because the range is also the index into searchRadii_.
bool PlayerSession::RequestSpaceCircuitItem(std::uint32_t range) {
    if (range >= kSearchRanges) return false;
    return kqc_Freedom::RequestSpaceCircuitItem(*GetCoordinateRecord(),
                                                static_cast<float>(searchRadii_[range]), range);
}

// Asks for details of an item the session already knows. Only the id of the pack is used;
// template, container, place and position come from the session's own record, so they describe
// where the item is held now.
bool PlayerSession::RequestItemInfo(const KQ_ItemIDPack& item) {
    if (item._itemID == 0) return false;
    SimpleItemInfo info;
    if (!GetSimpleInfo(item._itemID, info)) return false;
    // For an item inside a vector container, the container's own list must name it as well. A list
    // that cannot be read, or is empty, refuses the request; parents of other record types are not
    // checked this way.
    if (RecordTypeOf(info._parent_template_id) == kVectorContainerRecord) {
        std::vector<KQ_ItemIDPack> contents;
        if (!GetContainerList(info._parent_item_id, contents)) return false;
        bool listed = false;
        for (const KQ_ItemIDPack& entry : contents) listed = listed || entry._itemID == item._itemID;
        if (!listed) return false;
    }
    KQ_PlayerItemIDPack request;
    request._section = 2;
    request._item_id = info._item_id;
    request._container_id = info._parent_item_id;
    request._item_template_id = static_cast<std::uint32_t>(info._item_template_id);
    request._container_template_id = static_cast<std::uint32_t>(info._parent_template_id);
    request._root_type = info._place;
    request._position = info._position;
    return kqc_Freedom::RequestItemInfo(request);
}

// Only the item's id is taken from the pack, and its container is looked up here. The number and
// section pass through as given.
bool PlayerSession::RequestUseItem(const KQ_ItemIDPack& item, std::int64_t number, std::uint16_t section) {
    SimpleItemInfo info;
    if (!GetSimpleInfo(item._itemID, info)) return false;
    return kqc_Freedom::RequestUseItem(section, info._item_id, info._parent_item_id, number);
}

// Derives the section from what the item lies in and where it goes, then describes both ends from
// the session's records. Both item and target must be known. The target comes before the item in
// the argument list, and both are plain 64-bit ids, so swapping them still compiles and reverses
// the move.
bool PlayerSession::RequestMoveItem(std::uint64_t targetContainer, std::uint64_t item, std::uint64_t number,
                                    std::uint8_t position) {
    SimpleItemInfo moved, target;
    if (!GetSimpleInfo(item, moved) || !GetSimpleInfo(targetContainer, target)) return false;
    std::uint16_t section;
    // The parent's kind is decided before the item's own. Money lying in an ordinary container
    // therefore follows the target: 8 for a vector container, otherwise 10 or 11 for the two money
    // roots and 7 for any other place.
    if (KindOf(moved._parent_template_id) == kContainerKind) {
        if (KindOf(target._item_template_id) == kVectorContainerKind) {
            section = 8;
        } else {
            section = target._place == kBankRoot ? 10 : target._place == kCreditRoot ? 11 : 7;
        }
    } else {
        // For an item whose parent is not an ordinary container, the target plays no part: money
        // uses 7 and everything else 9.
        section = KindOf(moved._item_template_id) == kMoneyKind ? 7 : 9;
    }
    KQ_RequestMoveItem request;
    request._section = section;
    request._src_item_id = moved._item_id;
    request._src_container_id = moved._parent_item_id;
    request._src_item_template_id = static_cast<std::uint32_t>(moved._item_template_id);
    request._src_container_template_id = static_cast<std::uint32_t>(moved._parent_template_id);
    request._src_position = moved._position;
    request._tgt_container_id = target._item_id;
    request._tgt_container_template_id = static_cast<std::uint32_t>(target._item_template_id);
    request._tgt_position = position;
    request._src_item_num = number;
    return kqc_Freedom::RequestMoveItem(request);
}

// Getting on is a move of one vehicle into position 0 of the worn place, so the lookups and
// section choice of RequestMoveItem apply.
bool PlayerSession::RequestGetOnVehicleInHangar(std::uint64_t vehicle) {
    return RequestMoveItem(PlaceItemId(kWornPlace), vehicle, 1, 0);
}

// Describes the item from the session's record, as RequestItemInfo does, but leaves the section at
// the record's default.
bool PlayerSession::RequestDeleteItem(const KQ_ItemIDPack& item) {
    SimpleItemInfo info;
    if (!GetSimpleInfo(item._itemID, info)) return false;
    const std::int32_t recordType = RecordTypeOf(info._item_template_id);
    // Both container record types are refused by type alone; the contents are not looked at, so an
    // empty container is refused too.
    if (recordType == kContainerRecord || recordType == kVectorContainerRecord) return false;
    KQ_PlayerItemIDPack request;
    request._item_id = info._item_id;
    request._container_id = info._parent_item_id;
    request._item_template_id = static_cast<std::uint32_t>(info._item_template_id);
    request._container_template_id = static_cast<std::uint32_t>(info._parent_template_id);
    request._root_type = info._place;
    request._position = info._position;
    return kqc_Freedom::RequestDeleteItem(request);
}

// The argument is ignored: the vehicle is the one worn now. Getting off is sent as a delete
// request for it, which means the refusals in RequestDeleteItem apply here as well.
bool PlayerSession::RequestGetOffVehicle(std::uint64_t) {
    SimpleItemInfo vehicle;
    if (!GetWornVehicle(vehicle)) return false;
    return RequestDeleteItem(
        KQ_ItemIDPack(vehicle._item_id, static_cast<std::uint32_t>(vehicle._item_template_id)));
}

// Deposit and withdrawal share one sender and differ only in the leading 4 or 5. The direction
// lies in that number, not in the sign of the amount, which is passed on unchanged.
bool PlayerSession::RequestDepositMoney(std::int64_t amount) { return RequestUpdateDeposit(4, 0, 0, amount); }
bool PlayerSession::RequestWithdrawMoney(std::int64_t amount) {
    return RequestUpdateDeposit(5, 0, 0, amount);
}

// Moves money into the purse: the purse is the target and the given money item is the source.
// Without a purse nothing is sent.
bool PlayerSession::RequestAddMoney(std::uint64_t moneyItem, std::uint64_t amount) {
    SimpleItemInfo purse;
    if (!GetMoneyIdPack(purse)) return false;
    return RequestMoveItem(purse._item_id, moneyItem, amount, 0xFF);
}

// The reverse of RequestAddMoney: the purse is now the source and the given money item takes the
// target's place in the move.
bool PlayerSession::RequestDivideMoney(std::uint64_t moneyItem, std::uint64_t amount) {
    SimpleItemInfo purse;
    if (!GetMoneyIdPack(purse)) return false;
    return RequestMoveItem(moneyItem, purse._item_id, amount, 0xFF);
}

// The caller names the item, amount and shop; the container and template ids come from the item's
// record and the nationality from the player's record, so an item the session does not know cannot
// be offered.
bool PlayerSession::RequestSellItem(std::uint64_t item, std::uint64_t number, std::uint32_t townId,
                                    std::uint32_t shopId) {
    SimpleItemInfo info;
    if (!GetSimpleInfo(item, info)) return false;
    KQ_RequestSellItem request;
    request._section = 1;
    request._selling_item._item_id = info._item_id;
    request._selling_item._number = number;
    request._selling_item._item_template_id = static_cast<std::uint32_t>(info._item_template_id);
    request._selling_item._container_id = info._parent_item_id;
    request._selling_item._container_template_id = static_cast<std::uint32_t>(info._parent_template_id);
    request._town_id = townId;
    request._shop_id = shopId;
    request._nationality = PlayerRecord().nationality;
    return kqc_Freedom::RequestSellItems(request);
}

// Places an item from the player's own containers into space. The request carries both the slot it
// leaves, from the item's record, and the coordinates it goes to, from the caller.
bool PlayerSession::RequestPutDownItem(std::uint64_t item, const Vect3DB& position, const Vect3D& rotation,
                                       std::uint64_t count) {
    SimpleItemInfo info;
    if (!GetSimpleInfo(item, info)) return false;
    KQ_PlacedSpaceItem request;
    // Section 2 needs both conditions: position 0 and a parent with the template 120001. Another
    // position in that parent, or position 0 of a different one, gives 1.
    request._section =
        info._position == 0 && static_cast<std::uint32_t>(info._parent_template_id) == kWornRackTemplate ? 2
                                                                                                         : 1;
    request._item_id = info._item_id;
    request._container_id = info._parent_item_id;
    request._item_template_id = static_cast<std::uint32_t>(info._item_template_id);
    request._container_template_id = static_cast<std::uint32_t>(info._parent_template_id);
    request._root_type = static_cast<std::uint32_t>(info._place);
    request._position = info._position;
    request._coord = position;
    request._rotate = rotation;
    request._item_number = count;
    return kqc_Freedom::RequestPutDownItem(request);
}

// The id argument is ignored and the worn vehicle is put down with a count of 1. Unlike
// RequestGetOffVehicle, this keeps the vehicle as an item in space.
bool PlayerSession::RequestPutDownVehicle(std::uint64_t, const Vect3DB& position, const Vect3D& rotation) {
    SimpleItemInfo vehicle;
    if (!GetWornVehicle(vehicle)) return false;
    return RequestPutDownItem(vehicle._item_id, position, rotation, 1);
}

// Looks for the item first among the known space items and then in the loot cache, because the
// source helps decide the section. The target container must be known in each case; its place or
// record type settles the rest.
bool PlayerSession::RequestPickUpItemInto(std::uint64_t worldItem, std::uint64_t targetContainer,
                                          std::uint64_t count, std::uint8_t position) {
    SimpleItemInfo target;
    if (!GetSimpleInfo(targetContainer, target)) return false;
    KQ_SpaceCoordItem item;
    std::uint16_t section = 1;
    std::uint64_t rootSpaceContainer = 0;
    const kqc_LootItemCache& loot = LootCache();
    if (SpaceItems().GetSpaceCoordItem(worldItem, item)) {
        // The container type is asked before the place, so a vector container gives 3 even if it
        // lies under one of the money roots.
        if (RecordTypeOf(target._item_template_id) == kVectorContainerRecord) {
            section = 3;
        } else {
            section = target._place == kBankRoot ? 2 : target._place == kCreditRoot ? 9 : 1;
        }
    } else if (loot.IsValid()) {
        SpaceItemEntry entry;
        // Once a loot list is valid, an item found neither in space nor in that list stops the
        // request.
        if (!loot.FindRecord(worldItem, entry)) return false;
        item = entry.item;
        // Only loot names the space container it is taken from; for the other sources this id
        // stays 0.
        rootSpaceContainer = loot.ItemID;
        // Only looted money looks at the target's place: 5 for kBankRoot, 10 for kCreditRoot and 1
        // elsewhere. Other loot uses 4 wherever it goes.
        if (item.TemplateID == kMoneyTemplate) {
            section = target._place == kBankRoot ? 5 : target._place == kCreditRoot ? 10 : 1;
        } else {
            section = 4;
        }
    } else {
        // With no valid loot list an unknown item is still requested, under section 1 and with the
        // template id that KQ_SpaceCoordItem starts with.
        item.ItemID = worldItem;
    }
    KQ_PickupSpaceItem request;
    request._section = section;
    request._item_id = worldItem;
    request._player_container_id = target._item_id;
    request._root_space_container_id = rootSpaceContainer;
    request._item_number = count;
    request._item_template_id = item.TemplateID;
    request._player_container_template_id = static_cast<std::uint32_t>(target._item_template_id);
    request._root_type = static_cast<std::uint32_t>(target._place);
    request._position = position;
    return kqc_Freedom::RequestPickUpItem(request);
}

// Picks up into the swap place. Only the space items are searched, so loot cannot be taken this
// way; RequestPickUpItemInto handles loot. No position is named in the request.
bool PlayerSession::RequestPickUpItemToTradeContainer(std::uint64_t worldItem, std::uint64_t count) {
    SimpleItemInfo trade;
    KQ_SpaceCoordItem item;
    if (!GetSimpleInfo(PlaceItemId(kSwapPlace), trade) || !SpaceItems().GetSpaceCoordItem(worldItem, item))
        return false;
    KQ_PickupSpaceItem request;
    request._section = 1;
    request._item_id = worldItem;
    request._player_container_id = trade._item_id;
    request._item_number = count;
    request._item_template_id = item.TemplateID;
    request._player_container_template_id = static_cast<std::uint32_t>(trade._item_template_id);
    request._root_type = static_cast<std::uint32_t>(trade._place);
    request._position = SimpleItemInfo::kNoPosition;
    return kqc_Freedom::RequestPickUpItem(request);
}

// Same path as the pick-up for trade, with the backpack as the target and section 2. It also needs
// the item among the space items.
bool PlayerSession::RequestPickUpItem(std::uint64_t worldItem, std::uint64_t count) {
    SimpleItemInfo backpack;
    KQ_SpaceCoordItem item;
    if (!GetSimpleInfo(PlaceItemId(kBackpackPlace), backpack) ||
        !SpaceItems().GetSpaceCoordItem(worldItem, item))
        return false;
    KQ_PickupSpaceItem request;
    request._section = 2;
    request._item_id = worldItem;
    request._player_container_id = backpack._item_id;
    request._item_number = count;
    request._item_template_id = item.TemplateID;
    request._player_container_template_id = static_cast<std::uint32_t>(backpack._item_template_id);
    request._root_type = static_cast<std::uint32_t>(backpack._place);
    request._position = SimpleItemInfo::kNoPosition;
    return kqc_Freedom::RequestPickUpItem(request);
}

// Takes a vehicle standing in space into position 0 of the worn place. A vehicle already in the
// player's own containers goes through RequestGetOnVehicleInHangar instead, since that one is a
// move and not a pick-up.
bool PlayerSession::RequestGetOnVehicle(std::uint64_t vehicle) {
    return RequestPickUpItemInto(vehicle, PlaceItemId(kWornPlace), 1, 0);
}

// The lookup is needed for the template id, which the sender takes beside the item id.
bool PlayerSession::RequestChangeMachineOwner(std::uint64_t worldItem, std::uint32_t newOwner, bool flag) {
    KQ_SpaceCoordItem item;
    if (!SpaceItems().GetSpaceCoordItem(worldItem, item)) return false;
    return kqc_Freedom::RequestChangeMachineOwner(worldItem, newOwner, item.TemplateID, flag);
}

// The record found here is not used further; the lookup only keeps a lock from being requested for
// an item that is not among the space items.
bool PlayerSession::RequestLockItem(std::uint64_t worldItem) {
    KQ_SpaceCoordItem item;
    if (!SpaceItems().GetSpaceCoordItem(worldItem, item)) return false;
    return kqc_Freedom::RequestLockItem(worldItem, 1);
}

// As with locking, the lookup serves only as a test that the container is a known space item.
bool PlayerSession::RequestItemList(std::uint64_t worldContainer) {
    KQ_SpaceCoordItem item;
    if (!SpaceItems().GetSpaceCoordItem(worldContainer, item)) return false;
    return kqc_Freedom::RequestItemList(worldContainer, 1);
}

// The common gate of both attack requests: a weapon must be equipped, its ammunition check must
// pass, and a special attack must exist for that weapon. Callers may use attackId only after a
// true result, since a failed lookup can leave the empty marker in it.
bool PlayerSession::AttackWeapon(std::int32_t specialAttack, std::int32_t ammunitionSlot,
                                 std::uint16_t& attackId) const {
    SimpleItemInfo weapon;
    if (!GetEquipWeaponSimpleItemInfo(weapon)) {
        DumpPrint("-[ KQC_PlayerUtility::RequestAttack ] weapon info not found.\n");
        return false;
    }
    // This stands before the branch for plain attacks so that they are held to it too. A slot of
    // -1 reaches the check as 0xFFFFFFFF after the cast.
    if (!CheckEquipWeaponAmmunitionCount(static_cast<std::uint32_t>(ammunitionSlot))) return false;
    if (specialAttack == -1) {
        attackId = kNoSpecialAttack;
        return true;
    }
    // The special attack is an index into the equipped weapon's template, so the same index can
    // give another id after a weapon change.
    attackId = Registry().GetWeaponSpecialAttack(static_cast<std::uint32_t>(weapon._item_template_id),
                                                 static_cast<std::uint32_t>(specialAttack));
    if (attackId == PlayerTemplateRegistry::kEmptySpecialAttack) {
        DumpPrint("-[ KQC_PlayerUtility::RequestAttack ] invalid special attack index : %d.\n",
                  specialAttack);
        return false;
    }
    return true;
}

// Attacks another player's vehicle. The vehicle id comes from the cached coordinate data of the
// target, so a player missing from the cache, or cached with no vehicle, cannot be attacked.
bool PlayerSession::RequestAttack(std::uint32_t target, std::int32_t kind0, std::int32_t kind1,
                                  const Vect3DB& ownPosition, const Vect3DB& targetPosition,
                                  std::int32_t specialAttack) {
    const KQ_PlayerCoordData* other = PlayerCache().FindCoordData(target);
    if (!other || other->_vehicleTmpID == 0xFFFFFFFF) return false;
    std::uint16_t attackId = kNoSpecialAttack;
    // The special attack index doubles as the ammunition slot to check; RequestAttackItem passes
    // -1 for the slot instead.
    if (!AttackWeapon(specialAttack, specialAttack, attackId)) return false;
    KQ_Attack attack;
    attack.TargetPlayerID = target;
    attack.TargetVehicleID = other->_vehicleID;
    attack.weapon = activeWeaponIndex;
    attack.SpecialAttackID = attackId;
    // The sender takes the target's position before the own one, the opposite of this method's
    // parameters. Both have the same type, so the compiler would accept them in the wrong order.
    return kqc_Freedom::RequestAttack(attack, targetPosition, ownPosition, kind0, kind1);
}

// Attacks an item standing in space, which must be among the known space items. The crime flag is
// the caller's judgement and is passed on as given.
bool PlayerSession::RequestAttackItem(std::uint64_t worldItem, bool crime, std::int32_t specialAttack) {
    KQ_SpaceCoordItem item;
    if (!SpaceItems().GetSpaceCoordItem(worldItem, item)) return false;
    std::uint16_t attackId = kNoSpecialAttack;
    if (!AttackWeapon(specialAttack, -1, attackId)) return false;
    return kqc_Freedom::RequestAttackItem(worldItem, item.TemplateID, activeWeaponIndex, crime, attackId);
}

// Works out how many rounds fit and sends the reload as the use of an ammunition stack on a
// weapon, so the stack is the used item and the weapon the target.
bool PlayerSession::RequestReloadAmmunition(std::uint64_t weapon, std::uint64_t ammunition) {
    SimpleItemInfo info;
    if (!GetSimpleInfo(weapon, info)) return false;
    const WeaponTemplate* weaponTemplate =
        Registry().GetWeaponTemplate(static_cast<std::uint32_t>(info._item_template_id));
    std::uint64_t held = 0;
    std::int32_t loaded = 0;
    // A stack whose count cannot be read sends nothing and says so: answering true here would leave the
    // attack waiting for a reload reply that never comes.
    if (!weaponTemplate || !GetItemCount(ammunition, held) || !GetWeaponAmmunitionNumber(weapon, loaded))
        return false;
    const auto capacity = static_cast<std::int64_t>(weaponTemplate->ammunitionCapacity);
    // A full weapon sends nothing. Leaving here also keeps the difference below above zero.
    if (loaded >= capacity) return false;
    // The smaller of free room and stack size is used. With capacity 30 and 12 loaded, 18 fit: a
    // stack of 50 gives 18, a stack of 10 gives 10.
    const std::int64_t amount = std::min<std::int64_t>(capacity - loaded, static_cast<std::int64_t>(held));
    SimpleItemInfo stack;
    // This lookup supplies the container the stack lies in, which the use request needs beside the
    // stack's id.
    if (!GetSimpleInfo(ammunition, stack)) return false;
    return RequestUseItemWithTarget(1, ammunition, stack._parent_item_id, weapon, amount);
}

bool PlayerSession::RequestCompulsionMove(std::uint32_t target, const Vect3DB& position) {
    if (!PlayerCache().FindCoordData(target)) return false;
    return kqc_Freedom::RequestCompulsionMove(target, position);
}

// Sends one growth request for each skill the vehicle's template requires, in the template's
// order.
bool PlayerSession::RequestGrowVehicleOperationSkill(std::uint32_t vehicleTemplateId) {
    const VehicleTemplate* machine = Registry().GetVehicleTemplate(vehicleTemplateId);
    if (!machine) return false;
    for (const SkillRequirement& requirement : machine->skillRequirements) {
        const std::uint8_t index = VehicleTemplate::SkillIndexOf(requirement);
        // An index at or above kNoSkill ends the list, and later entries are not read. A template
        // whose first entry is already such an index sends nothing and still answers true.
        if (index >= VehicleTemplate::kNoSkill) return true;
        // The first refused request stops the loop; requests sent for earlier entries are not
        // taken back.
        if (!RequestGrowBattleSkill(index)) return false;
    }
    return true;
}

bool PlayerSession::RequestDecrementCriminalCount() {
    return kqc_Freedom::RequestDecrementCriminalCount(0xFFFFFFFF);
}

// Needs a player id other than 0xFFFFFFFF and cluster 1 or 2; otherwise nothing is sent.
bool PlayerSession::RequestReserveGameServer() {
    const std::uint32_t player = PlayerRecord().playerID;
    const std::uint16_t cluster = ClusterId();
    if (player == 0xFFFFFFFF || (cluster != 1 && cluster != 2)) return false;
    return kqc_Freedom::RequestReserveGameServer(player, cluster, 0xFFFF);
}

namespace {

// The purchase fields every shop request shares.
KQ_RequestShopping Shopping(std::uint16_t section, std::uint32_t nationality, std::int32_t rank) {
    KQ_RequestShopping request;
    request._section = section;
    request._nationality = static_cast<std::uint8_t>(nationality);
    request._rank = static_cast<std::uint8_t>(rank);
    return request;
}

}  // namespace

// The container that receives the goods must be known, as its place becomes the root type. Count,
// material, town, shop and appended item are the caller's and are not checked here.
bool PlayerSession::RequestBuyItem(std::uint16_t section, std::uint64_t container, std::uint32_t templateId,
                                   std::uint64_t count, std::int32_t material, std::uint32_t townId,
                                   std::uint32_t shopId, std::uint16_t appendedItem) {
    SimpleItemInfo into;
    if (!GetSimpleInfo(container, into)) return false;
    KQ_RequestShopping purchase = Shopping(section, PlayerRecord().nationality, Rank().rankPoints);
    purchase._container_id = into._item_id;
    purchase._root_type = into._place;
    purchase._item_template_id = templateId;
    purchase._number = count;
    purchase._town_id = townId;
    purchase._shop_id = shopId;
    purchase._append_item_id = appendedItem;
    return kqc_Freedom::RequestBuyItem(purchase, material);
}

// A passage is sent as a purchase of one item into the worn place, so it shares the sender of
// RequestBuyItem. The target town and facility, together with the destination passed by pointer,
// are what set it apart.
bool PlayerSession::RequestGetOnTransporter(std::uint32_t templateId, std::uint32_t targetTown,
                                            std::uint32_t targetFacility, const Vect3DB& destination,
                                            std::uint16_t section) {
    SimpleItemInfo worn;
    if (!GetSimpleInfo(PlaceItemId(kWornPlace), worn)) return false;
    KQ_RequestShopping passage = Shopping(section, PlayerRecord().nationality, Rank().rankPoints);
    passage._container_id = worn._item_id;
    passage._root_type = kWornPlace;
    passage._item_template_id = templateId;
    passage._number = 1;
    passage._append_item_id = 0xFFFF;
    passage._target_town_id = targetTown;
    passage._target_facility_id = targetFacility;
    return kqc_Freedom::RequestBuyItem(passage, 0, &destination);
}

// Repairs only the vehicle worn now. The container is the one holding that vehicle, not a place to
// receive goods as in a purchase.
bool PlayerSession::RequestRepairItem(std::uint16_t section, std::uint32_t townId, std::uint32_t shopId) {
    SimpleItemInfo vehicle;
    if (!GetWornVehicle(vehicle)) return false;
    KQ_RequestShopping repair = Shopping(section, PlayerRecord().nationality, Rank().rankPoints);
    repair._item_id = vehicle._item_id;
    repair._container_id = vehicle._parent_item_id;
    repair._root_type = vehicle._place;
    repair._town_id = townId;
    repair._shop_id = shopId;
    return kqc_Freedom::RequestRepairItem(repair);
}

// Offers an own item to a cached player with its full stored record, not just its id. The return
// value of GetItemInfo decides; the separate result value is not read.
bool PlayerSession::RequestTargetSwapItem(std::uint32_t partner, std::uint64_t item) {
    KQ_ClientSimpleItem record;
    std::int32_t result = 0;
    if (!PlayerCache().FindCoordData(partner) ||
        ItemStore().GetItemInfo(result, item, record) != PlayerItemStore::kDone)
        return false;
    return kqc_Freedom::RequestTargetSwapItem(partner, record);
}

// Only the partner is checked here; the two item and container pairs are passed on as given, with
// the partner's pair first.
bool PlayerSession::RequestSwapItem(std::uint32_t partner, std::uint64_t partnerItem,
                                    std::uint64_t partnerContainer, std::uint64_t ownItem,
                                    std::uint64_t ownContainer) {
    if (!PlayerCache().FindCoordData(partner)) return false;
    return kqc_Freedom::RequestSwapItem(partner, partnerItem, partnerContainer, ownItem, ownContainer);
}

// Releases a reserved product container. Two lookups are needed: the simple info gives the place
// for the root type, and the plain record gives the name from which the order is read.
bool PlayerSession::RequestCancelProductContainer(std::uint64_t container) {
    constexpr std::uint16_t kReleaseSection = 1;
    SimpleItemInfo place;
    KQ_ClientSimpleItem view;
    if (!GetSimpleInfo(container, place) || !GetPlainRecord(container, view)) return false;
    KQ_ReserveContainer release;
    release._section = kReleaseSection;
    release._player_id = PlayerId();
    release._product_container_id = container;
    release._root_type = place._place;
    // The order the container carries in its name; a text that does not read leaves the record's
    // defaults, and the server judges the release.
    release.ParseProductOrderText(view._item_name);
    return kqc_Freedom::RequestCancelProductContainer(release);
}

// Needs a worn vehicle, an equipped weapon and the templates of both, because the right to dig
// depends on vehicle and tool together.
bool PlayerSession::RequestExcavation(std::uint32_t blockId) {
    constexpr std::uint32_t kMiningToolType = 29;
    constexpr std::int32_t kCannotMine = -1;
    SimpleItemInfo vehicle, tool;
    if (!GetWornVehicle(vehicle) || !GetEquipWeaponSimpleItemInfo(tool)) return false;
    const VehicleTemplate* machine =
        Registry().GetVehicleTemplate(static_cast<std::uint32_t>(vehicle._item_template_id));
    const WeaponTemplate* weapon =
        Registry().GetWeaponTemplate(static_cast<std::uint32_t>(tool._item_template_id));
    // Each template is tested for null before its field is read, and the order of the terms keeps
    // it so. Only a mining value of -1 bars the vehicle, so 0 passes; the tool must have type 29.
    if (!machine || machine->miningValue == kCannotMine || !weapon || weapon->subType != kMiningToolType)
        return false;
    KQ_ExcavationItem excavation;
    excavation._blockID = blockId;
    excavation.SetVehicleID(vehicle._item_id);
    excavation.SetVehicleTemplateID(vehicle._item_template_id);
    excavation.SetEquipID(tool._item_id);
    return kqc_Freedom::RequestExcavation(excavation);
}

bool PlayerSession::SendActionInfo(float radius, std::int32_t actionStatus, std::int32_t actionId) {
    constexpr std::uint32_t kActionPeerMessage = 0x803b;
    KQ_PlayerCID cid;
    // The player id record must be filled before the packet below is built from it.
    MakePlayerCID(cid);
    return kqc_Freedom::SendActionInfo(KQC_ActionPacket(0, cid, actionStatus, actionId),
                                       *GetCoordinateRecord(), radius, kActionPeerMessage);
}

// Collects the pending changes of slots 1 to 8 into one outfit and sends it as a whole. A single
// garment that fails a check refuses everything, so no half-changed outfit is sent. With no
// changes pending, an empty list goes to RequestEquipItem.
bool PlayerSession::RequestDressUp() {
    const std::uint64_t backpack = PlaceItemId(kBackpackPlace);
    std::vector<KQ_EquipmentItem> outfit;
    for (std::uint8_t slot = 1; slot <= 8; ++slot) {
        KQ_ItemIDPack chosen;
        if (!WornEquipment().GetChange(slot, chosen)) continue;
        const KQ_ItemIDPack worn = WornEquipment().GetCurrent(slot);
        // A chosen id of 0 means the slot is to be emptied. The entry then names the worn garment,
        // since there is no new one to name.
        if (chosen._itemID == 0) {
            outfit.emplace_back(kTakeOff, slot, kClothesTarget, worn._itemID);
            continue;
        }
        SimpleItemInfo garment;
        // A new garment must lie directly in the backpack; one in any other container refuses the
        // outfit.
        if (!GetSimpleInfo(chosen._itemID, garment) || garment._parent_item_id != backpack) return false;
        const ClothesLooksInfoTemplate* looks =
            Registry().FindClothesLooksInfo(static_cast<std::uint32_t>(garment._item_template_id));
        // The garment's part must match the part the registry gives for this slot, which keeps
        // clothing from being put on in the wrong slot.
        if (!looks || looks->looksPart != Registry().GetWearedContainerIndex(slot)) return false;
        // The action depends on what the slot holds: a filled slot gives kExchange, an empty one
        // kPutOn. Both name the new garment, not the old one.
        outfit.emplace_back(worn._itemID != 0 ? kExchange : kPutOn, slot, kClothesTarget, chosen._itemID);
    }
    return RequestEquipItem(1, outfit);
}

// Checks the whole list before the single send, so one weapon that is unknown or does not fit its
// position refuses all of them.
bool PlayerSession::RequestEquipWeapon(const std::vector<KQ_EquipmentItem>& weapons) {
    SimpleItemInfo vehicle, mounts;
    // The mounts are only required to exist; their record is not used in the checks below.
    if (!GetWornVehicle(vehicle) || !GetWornVehicleContainer0(mounts)) return false;
    for (const KQ_EquipmentItem& weapon : weapons) {
        SimpleItemInfo info;
        if (!GetSimpleInfo(weapon._item_id, info) ||
            !Registry().CanMountWeapon(static_cast<std::uint32_t>(vehicle._item_template_id),
                                       weapon._position, static_cast<std::uint32_t>(info._item_template_id)))
            return false;
    }
    return RequestEquipItem(2, weapons);
}

// Turns the caller's materials into request entries by adding each item's container and place.
// Entries are appended, and those added before a failure remain, so the list is usable only after
// a true result.
bool PlayerSession::MaterialEntries(const std::vector<ProductMaterialEntry>& materials, bool missingRefuses,
                                    std::vector<KQ_ProductMaterial>& entries) const {
    for (const ProductMaterialEntry& material : materials) {
        SimpleItemInfo info;
        if (!GetSimpleInfo(material.itemId, info)) {
            if (missingRefuses) return false;
            // An unknown item is skipped before its counts are compared, so its numbers cannot
            // refuse the request.
            continue;
        }
        // Using 5 of 3 refuses the whole list; using all 3 is allowed. The available count is the
        // caller's figure and is not read again from the item.
        if (material.useCount > material.availableCount) return false;
        KQ_ProductMaterial entry;
        entry._item_id = info._item_id;
        entry._item_template_id = static_cast<std::uint32_t>(info._item_template_id);
        entry._container_id = info._parent_item_id;
        entry._container_template_id = static_cast<std::uint32_t>(info._parent_template_id);
        entry._root_type = info._place;
        entry._number = material.useCount;
        entries.push_back(entry);
    }
    return true;
}

// Asks a factory to make a product. The kind both selects the registry table in which a recipe
// must exist and becomes the section of the request.
bool PlayerSession::RequestProduceItem(std::uint32_t productTemplateId, std::uint32_t productNumber,
                                       std::uint64_t container,
                                       const std::vector<ProductMaterialEntry>& materials,
                                       std::uint32_t townId, std::uint32_t factoryId, std::uint32_t atrId,
                                       std::uint32_t kind, std::uint8_t colour) {
    // Each kind searches its own table only, so a weapon's template id with kind 1 is not looked
    // for among the weapons. A kind outside 1 to 4 finds no recipe and is refused.
    const bool recipe = (kind == 1 && Registry().FindVehicleProduction(productTemplateId)) ||
                        (kind == 2 && Registry().FindRawMaterialProduction(productTemplateId)) ||
                        (kind == 3 && Registry().FindClothesProduction(productTemplateId)) ||
                        (kind == 4 && Registry().FindWeaponProduction(productTemplateId));
    SimpleItemInfo place;
    KQ_RequestProductItem request;
    // Materials the session does not know are left out here and the rest are still sent, unlike
    // dismantling and improving, where a missing one refuses.
    if (!recipe || !GetSimpleInfo(container, place) ||
        !MaterialEntries(materials, false, request._material_idpack_list))
        return false;
    request._section = static_cast<std::uint16_t>(kind);
    // The sender sends the record as it is given: the player is named here.
    request._player_id = PlayerId();
    request._product_template_id = productTemplateId;
    request._product_number = productNumber;
    request._product_container_id = container;
    request._root_type = place._place;
    request._town_id = townId;
    request._factory_id = factoryId;
    request._atr_id = atrId;
    request._color_index = colour;
    return kqc_Freedom::RequestProductItem(request);
}

// Takes apart the first item in the given container. It must have a vehicle recipe that allows
// dismantling; further items in the container are not looked at.
bool PlayerSession::RequestDismantleItem(std::uint64_t container, std::uint32_t townId,
                                         std::uint32_t factoryId, std::uint32_t atrId) {
    constexpr std::uint16_t kDismantleSection = 5;
    std::vector<KQ_ItemIDPack> contents;
    // The test for an empty list must come before front(), which has no defined result on an empty
    // vector.
    if (!GetContainerList(container, contents) || contents.empty()) return false;
    const KQ_ItemIDPack machine = contents.front();
    const VehicleProductionTemplate* recipe = Registry().FindVehicleProduction(machine._templateID);
    SimpleItemInfo place;
    KQ_RequestProductItem request;
    // The machine itself is entered as the only material, one used of one available. A missing one
    // refuses, because the request would otherwise name no material.
    if (!recipe || !recipe->dismantleFlag || !GetSimpleInfo(container, place) ||
        !MaterialEntries({{machine._itemID, 1, 1}}, true, request._material_idpack_list))
        return false;
    request._section = kDismantleSection;
    request._player_id = PlayerId();
    request._product_template_id = machine._templateID;
    request._product_number = 1;
    request._product_container_id = container;
    request._root_type = place._place;
    request._town_id = townId;
    request._factory_id = factoryId;
    request._atr_id = atrId;
    return kqc_Freedom::RequestProductItem(request);
}

// Raises one improvement of a vehicle by a single level. The vehicle, the container, the total
// limit, the next level's data, the skills and the materials are all checked before anything is
// sent.
bool PlayerSession::RequestImproveVehicle(std::uint16_t section, std::uint64_t vehicle,
                                          std::uint64_t container,
                                          const std::vector<ProductMaterialEntry>& materials,
                                          std::uint32_t townId, std::uint32_t factoryId,
                                          std::uint32_t atrId) {
    // The section also selects which packed improvement value is read below, so values outside 8
    // to 10 must stop here.
    if (section < 8 || section > 10) return false;
    SimpleItemInfo place;
    KQ_ClientSimpleItem machine;
    if (!GetSimpleInfo(container, place) || !GetPlainRecord(vehicle, machine) || !IsVehicleItem(vehicle))
        return false;
    // This limit covers the improvements taken together, so it can refuse even when the chosen one
    // has a further level.
    if (IsImprovementTotalAtLimit(machine)) return false;
    // The request names the level to reach, not the current one: a stored 3 asks for level 4.
    const std::int32_t level = GetPackedImprovementValue(section, machine) + 1;
    const VehicleImprovementTemplate* improvement = GetVehicleImprovementTemplate(machine._item_template_id);
    // The pointer is null when the vehicle has no improvement data or the data has no such level.
    // The check below then refuses, which is how the top level of one improvement is respected.
    const VehicleImprovementLevelInfo* next =
        improvement ? GetVehicleImprovementLevelInfo(*improvement, static_cast<std::uint8_t>(level))
                    : nullptr;
    KQ_RequestProductItem request;
    // The level is tested for null before its skill requirements are read. Each material must be
    // known here, since a missing one refuses the improvement.
    if (!next || !MeetsSkillRequirements(next->skillRequirements) ||
        !MaterialEntries(materials, true, request._material_idpack_list))
        return false;
    request._section = section;
    request._player_id = PlayerId();
    request._target_item_id = vehicle;
    request._product_container_id = container;
    request._root_type = place._place;
    request._product_number = 1;
    request._improve_level = static_cast<std::uint8_t>(level);
    request._town_id = townId;
    request._factory_id = factoryId;
    request._atr_id = atrId;
    return kqc_Freedom::RequestProductItem(request);
}
