#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "chrCommon/chrLogFile.h"
#include "client/playerdata/KQC_PlayerUtility.h"
#include "client/playerdata/VehicleOverrideMap.h"
#include "client/session/ProductMaterialEntry.h"
#include "client/session/kqc_Freedom.h"

// The layer that makes the session's messages change the client's picture of its own player: replies
// and notifications, once their records are read, update the items, money, looks, skills and caches of
// the player data; the account's player list is kept here and a chosen player is applied to the session
// and the player data. The player cache asks through this class for what it lacks of other players.
// Main thread only.
class PlayerSession : public kqc_Freedom, public KQC_PlayerUtility, public PlayerInfoRequester {
  public:
    // What the client must do about an item that changed: the high byte says what, the low byte why.
    enum ItemEvent : std::uint16_t {
        kNoItemEvent = 0,
        kRepairTargetEvent = 5,
        kItemPutDownEvent = 0x101,
        kMaterialUsedUpEvent = 0x103,
        kItemUsedUpEvent = 0x104,
        kItemSoldOutEvent = 0x107,
        kItemMovedAwayEvent = 0x108,
        kItemTakenOffEvent = 0x10b,
        kItemDeletedEvent = 0x10c,
        kItemTakenOutEvent = 0x10d,
        kQuestMoneyEvent = 0x200,
        kPartPutDownEvent = 0x201,
        kAmountPickedUpEvent = 0x202,
        kMaterialAmountEvent = 0x203,
        kAmountUsedEvent = 0x204,
        kBoughtEvent = 0x206,
        kSoldEvent = 0x207,
        kAmountMovedEvent = 0x208,
        kDepositEvent = 0x209,
        kWithdrawalEvent = 0x20a,
        kReloadEvent = 0x20c,
        kPartTakenOutEvent = 0x20d,
        kDurabilityEvent = 0x20e,
        kQuestItemAmountEvent = 0x20f,
        kNewPickedUpEvent = 0x402,
        kNewBoughtEvent = 0x406,
        kArrivedByMoveEvent = 0x408,
        kPutOnEvent = 0x40b,
        kNewQuestRewardEvent = 0x40f,
        kFetchContainerEvent = 0x1000,
    };
    using ItemEventRoutine = std::function<void(const SimpleItemInfo& item, std::uint16_t code)>;

    // Player slots of an account.
    static constexpr std::size_t kPlayerSlots = 2;
    // The three ranges of the space-item search.
    static constexpr std::size_t kSearchRanges = 3;
    static constexpr std::array<std::uint32_t, kSearchRanges> kSearchRadii = {400, 4000, 8000};

    // unused1 and unused2 are taken for the callers' sake; connections goes to the session's connect
    // queue.
    PlayerSession(
        std::uint32_t unused1, std::uint32_t unused2, std::uint32_t connections,
        std::string_view protocolKey = {},
        std::shared_ptr<const devUZI::chrScrambleTable> scrambleTable = devUZI::chrScrambleTable::Default());
    ~PlayerSession() override;

    // The player cache's questions about other players.
    bool RequestSimplePlayerInfo(std::uint32_t playerId) override;
    bool RequestPlayerLooks(std::uint32_t playerId) override;

    // The account's player list: rebuilt by the user-information reply, entries filled by the
    // player-information replies.
    bool NotifyUserInfo(KQ_User& record) override;
    bool NotifyPlayerInfo(KQ_LoginPlayerInfo& record) override;
    bool NotifyGCPlayerInfo(KQ_LoginPlayerInfo& record) override;

    const std::vector<KQ_LoginPlayerInfo>& PlayerList() const { return playerList_; }
    // The first entry with the player id (an empty slot has -1), or null.
    const KQ_LoginPlayerInfo* FindPlayerEntry(std::uint32_t playerId) const;
    // Overwrites the first occupied entry with the record's player id: 1, or 0 when none matches.
    std::int32_t UpdatePlayerEntry(const KQ_LoginPlayerInfo& record);
    // The first occupied entry without a name, -1 when there is none.
    std::uint32_t FindUnnamedPlayer() const;
    // Makes the entry the session's player and the player data's own player: 1, or 0 when the id is not
    // in the list (nothing changes then).
    std::int32_t ApplyPlayerEntry(std::uint32_t playerId);

    // What the account status allows, from the account-attribute table.
    bool HasAccountAttribute1() const { return HasAccountAttribute(1); }
    bool HasAccountAttribute3() const { return HasAccountAttribute(3); }
    bool HasAccountAttribute5() const { return HasAccountAttribute(5); }
    // 1 when the account status lets the player use items of the template, else 0.
    std::int32_t IsItemUsableInState(std::uint32_t templateId) const;

    // The client's reaction to item changes; by default nothing happens.
    void SetItemEventRoutine(ItemEventRoutine routine) { itemEvent_ = std::move(routine); }

    // Replies and notifications that change the own player's data once their records are read; each
    // answers false when the base receiver took nothing, true otherwise unless stated.
    bool RequestReserveAnotherGameFE(std::uint16_t kind) override;
    bool NotifySimplePlayerInfo(KQ_SimplePlayerInfo& record) override;
    bool NotifyChangeStatus(KQ_StatusUpdateNotify& record) override;
    bool NotifyItemInfo(KQ_GetItemResult& record) override;
    bool NotifyUseItemWithTarget(KQ_UseItemWithTarget& record) override;
    bool NotifyUpdateDeposit(KQ_RequestUpdateNumber& record) override;
    bool NotifySwapItem(KQ_SwapPlayersInfo& record) override;
    // False when the fight involves the own player.
    bool NotifyAttackAroundResult(KQ_AttackResultForAround& record) override;
    bool NotifySpacePlacedItem(KQ_PlacedSpaceItem& record) override;
    bool NotifyChangeMachineOwner(KQ_SpaceResult& record) override;
    bool NotifyUpdateCriminalCount(KQ_ResultMsg& record) override;
    bool NotifyUpdateItemCount(KQ_RequestUpdateNumber& record) override;
    bool NotifyFreeRepairWeapon(KQ_RequestUpdateNumber& record) override;
    bool NotifyFreeReload(KQ_RequestUpdateNumber& record) override;
    bool NotifyPlayerCoordDataList(KQ_PlayerCoordDataList& record) override;
    bool NotifySpaceCircuitItem(KQ_ItemCoordDataList& record) override;
    // False when the item's template is unknown.
    bool NotifySrandUpdateItemInfo(KQ_UpdateSpaceItem& record) override;
    bool NotifySpaceItemLockControl(KQ_SpaceItemLockControl& record) override;
    bool NotifySpaceContainerItemList(KQ_ResultContainerItemList& record) override;
    // False for any result but success.
    bool NotifyAttackItem(KQ_AttackItemResult& record) override;
    bool NotifyChainExplosion(KQ_ChainExplosionResult& record) override;
    bool NotifyAttackResult(KQ_AttackResult& record) override;
    // False when the moved item is not held.
    bool NotifyMoveItem(KQ_MoveItemResult& record) override;
    bool NotifyBuyItem(KQ_ShoppingResult& record) override;
    bool NotifyPayRepair(KQ_ShoppingResult& record) override;
    bool NotifyEquipItem(KQ_RequestEquipItem& record) override;
    bool NotifyDeleteItem(KQ_PlayerItemIDPack& record) override;
    bool NotifyProductItem(KQ_RequestProductItem& record) override;
    bool NotifyCancelProductContainer(KQ_ReserveContainer& record) override;
    bool NotifyExcavation(KQ_ExcavationItem& record) override;
    bool NotifyChangeSkillManagement(KQ_ResultMsg& record) override;
    bool NotifyChangeStatusManagement(KQ_ResultMsg& record) override;

    // Sends the management flags the player changed, when any differ from the server's (true without
    // sending otherwise); they are the server's once it answers with success.
    bool RequestChangeSkillManagement();
    bool RequestChangeStatusManagement();

    bool ReceiveSellItems(KQ_RequestSellItem& record);
    // Another player's looks, for the player cache: a section/code pack, then the looks of section 3
    // (on foot) or 4 (machine).
    bool ReceivePlayerLooks(KQ_SectionCodePack& record);
    // An item used: the used stack goes down or away; a repair also applies its value to the target.
    // False when the used item's count cannot be read.
    bool ReceiveUseItem(KQ_SectionCodePack& pack, KQ_ResultRepairItem& repair);
    // A quest handed in: the quest's items are used or taken, the reward money and item arrive.
    bool ReceiveCompleteQuest(KQ_ReqBGNpcQuest& record);
    // Clothes put on, taken off or exchanged (entries for target 0); false without the backpack and the
    // worn container, or when a moved item is not found afterwards.
    bool UpdateHumanLooks(const KQ_RequestEquipItem& record);
    // The worn machine's parts mounted, taken off or exchanged (entries for the target); false without
    // the worn machine and its two sub-containers.
    bool UpdateVehicleLooks(const KQ_RequestEquipItem& record, std::uint32_t target);
    // An item picked up from the world or out of the opened world container.
    bool ReceiveSpacePickUpItem(KQ_PickupSpaceItem& record);
    // The server's time in seconds, which also sets the game clock.
    bool ReceiveServerTime(std::uint32_t& seconds);
    // The locking player's id; false unless the lock-on names a player (id type 1).
    bool ReceiveLockOnPlayer(std::uint32_t& playerId);
    // Resets the action record: active weapon, activity code and motion byte all 0.
    void ResetActiveWeapon(const KQ_ItemIDPack& item = {}, std::uint32_t unused = 0);

    // Writes a received item into the item store, replacing an entry of the same id.
    void StoreItemInfo(const KQ_GetItemResult& record);
    // The ammunition stack (none when its id is 0) gives number rounds to the weapon. False when the
    // stack's count cannot be read.
    bool ApplyReload(std::uint64_t ammunitionId, std::uint64_t weaponId, std::int64_t number);

    // Opens the next numbered communication log (comm0000.log, ...); true when a file was opened.
    bool OpenCommLog();

    // Players whose machine was just destroyed: the next coordinate lists show them without it.
    VehicleOverrideMap& RecentLosses() { return recentLosses_; }

    // Requests named by what the player's action names: the items are looked up in the player data, the
    // section chosen from their kinds, and what the session holds added. Each answers false without
    // sending when an item it needs is not held or a check refuses, else what the send answers.
    bool RequestRegistCoordMgr(const Vect3DB& position, const Vect3D& rotation);
    bool RequestPlayerCoordDataList(const Vect3DB& centre);
    bool RequestUpdateCoord(const Vect3DB& position, const Vect3D& rotation);
    // Sends the coordinate update, then searches again each space-item range whose interval has passed or
    // whose centre the player has moved more than half its radius away from.
    bool SendCoordUpdate(const CoordReport& report);
    bool RequestSpaceCircuitItem(std::uint32_t range);
    bool RequestItemInfo(const KQ_ItemIDPack& item);
    bool RequestUseItem(const KQ_ItemIDPack& item, std::int64_t number, std::uint16_t section);
    bool RequestMoveItem(std::uint64_t targetContainer, std::uint64_t item, std::uint64_t number,
                         std::uint8_t position);
    bool RequestGetOnVehicleInHangar(std::uint64_t vehicle);
    bool RequestDeleteItem(const KQ_ItemIDPack& item);
    bool RequestGetOffVehicle(std::uint64_t vehicle);
    bool RequestDepositMoney(std::int64_t amount);
    bool RequestWithdrawMoney(std::int64_t amount);
    bool RequestAddMoney(std::uint64_t moneyItem, std::uint64_t amount);
    bool RequestDivideMoney(std::uint64_t moneyItem, std::uint64_t amount);
    bool RequestSellItem(std::uint64_t item, std::uint64_t number, std::uint32_t townId,
                         std::uint32_t shopId);
    bool RequestPutDownItem(std::uint64_t item, const Vect3DB& position, const Vect3D& rotation,
                            std::uint64_t count);
    bool RequestPutDownVehicle(std::uint64_t vehicle, const Vect3DB& position, const Vect3D& rotation);
    bool RequestPickUpItemInto(std::uint64_t worldItem, std::uint64_t targetContainer, std::uint64_t count,
                               std::uint8_t position);
    bool RequestPickUpItemToTradeContainer(std::uint64_t worldItem, std::uint64_t count);
    bool RequestPickUpItem(std::uint64_t worldItem, std::uint64_t count);
    bool RequestGetOnVehicle(std::uint64_t vehicle);
    bool RequestChangeMachineOwner(std::uint64_t worldItem, std::uint32_t newOwner, bool flag);
    bool RequestLockItem(std::uint64_t worldItem);
    bool RequestItemList(std::uint64_t worldContainer);
    // specialAttack: the index in the weapon's list of special attacks, -1 for the plain attack.
    bool RequestAttack(std::uint32_t target, std::int32_t kind0, std::int32_t kind1,
                       const Vect3DB& ownPosition, const Vect3DB& targetPosition, std::int32_t specialAttack);
    bool RequestAttackItem(std::uint64_t worldItem, bool crime, std::int32_t specialAttack);
    // False when the weapon is full or its ammunition cannot be read, or the stack's count cannot be read.
    bool RequestReloadAmmunition(std::uint64_t weapon, std::uint64_t ammunition);
    bool RequestCompulsionMove(std::uint32_t target, const Vect3DB& position);
    bool RequestBuyItem(std::uint16_t section, std::uint64_t container, std::uint32_t templateId,
                        std::uint64_t count, std::int32_t material, std::uint32_t townId,
                        std::uint32_t shopId, std::uint16_t appendedItem);
    // A passage on a transporter (section 3 or 4) to the town and facility, arriving at the coordinate.
    bool RequestGetOnTransporter(std::uint32_t templateId, std::uint32_t targetTown,
                                 std::uint32_t targetFacility, const Vect3DB& destination,
                                 std::uint16_t section);
    // section 5 pays from the purse, 6 from the bank; false without a worn machine.
    bool RequestRepairItem(std::uint16_t section, std::uint32_t townId, std::uint32_t shopId);
    bool RequestTargetSwapItem(std::uint32_t partner, std::uint64_t item);
    bool RequestSwapItem(std::uint32_t partner, std::uint64_t partnerItem, std::uint64_t partnerContainer,
                         std::uint64_t ownItem, std::uint64_t ownContainer);
    bool RequestCancelProductContainer(std::uint64_t container);
    // The excavation of the mine block with the worn machine and its active mining tool; false unless the
    // machine can mine and the tool is one.
    bool RequestExcavation(std::uint32_t blockId);
    // A production of kind 1 (vehicle), 2 (raw material), 3 (clothes) or 4 (weapon) in the container;
    // materials the store lacks are left out, one used beyond its count refuses the request.
    bool RequestProduceItem(std::uint32_t productTemplateId, std::uint32_t productNumber,
                            std::uint64_t container, const std::vector<ProductMaterialEntry>& materials,
                            std::uint32_t townId, std::uint32_t factoryId, std::uint32_t atrId,
                            std::uint32_t kind, std::uint8_t colour);
    // The machine lying first in the product container taken apart (section 5), when its vehicle
    // production may be dismantled.
    bool RequestDismantleItem(std::uint64_t container, std::uint32_t townId, std::uint32_t factoryId,
                              std::uint32_t atrId);
    // The next level of one of the vehicle's three improvements (section 8, 9 or 10), when the player's
    // skills allow it and the improvements have not reached their total.
    bool RequestImproveVehicle(std::uint16_t section, std::uint64_t vehicle, std::uint64_t container,
                               const std::vector<ProductMaterialEntry>& materials, std::uint32_t townId,
                               std::uint32_t factoryId, std::uint32_t atrId);
    // The outfit chosen for the worn slots 1 to 8 (the worn-equipment list's pending entries): each chosen
    // garment must lie in the backpack and fit its slot, else nothing is sent.
    bool RequestDressUp();
    // Weapons for the worn machine's mounts; false unless every one fits its mount.
    bool RequestEquipWeapon(const std::vector<KQ_EquipmentItem>& weapons);
    // The own action to the clients around the position last sent.
    bool SendActionInfo(float radius, std::int32_t actionStatus, std::int32_t actionId);
    bool RequestGrowVehicleOperationSkill(std::uint32_t vehicleTemplateId);
    bool RequestDecrementCriminalCount();
    bool RequestReserveGameServer();

    // The space-item search state.
    const Vect3DB& SearchCentre(std::size_t range) const { return searchCentres_[range]; }
    std::uint32_t SearchRadius(std::size_t range) const { return searchRadii_[range]; }
    static constexpr std::uint32_t kSearchIntervalSeconds = 60;

  private:
    // The coordinate record's values the session holds, at the position and rotation.
    CoordReport CoordinateValues(const Vect3DB& position, const Vect3D& rotation) const;
    // The materials as request entries; false when one is missing (missingRefuses) or used beyond its count.
    bool MaterialEntries(const std::vector<ProductMaterialEntry>& materials, bool missingRefuses,
                         std::vector<KQ_ProductMaterial>& entries) const;
    // Checks the equipped weapon and finds the special attack's id (0xFFFF for -1); false, logged, when
    // the weapon or the attack is missing or the ammunition is short.
    bool AttackWeapon(std::int32_t specialAttack, std::int32_t ammunitionSlot, std::uint16_t& attackId) const;
    bool HasAccountAttribute(std::uint32_t attribute) const;
    void RebuildPlayerList(const KQ_User& user);
    // The item's place and ids; the empty values when the store does not hold it.
    SimpleItemInfo LookUp(std::uint64_t itemId) const;
    void SendItemEvent(const SimpleItemInfo& item, ItemEvent code) const;
    void SendItemEvent(std::uint64_t itemId, ItemEvent code) const { SendItemEvent(LookUp(itemId), code); }
    // Takes the item, and everything in it, out of the store and the carried weight.
    void RemoveOwnedItem(std::uint64_t itemId);
    // Lowers the stack by number, or removes it when it holds no more than that; false when its count
    // cannot be read. The events name the stack as it was.
    bool UseUpStack(std::uint64_t itemId, std::uint64_t number, ItemEvent lowered, ItemEvent removed);
    // Gives the stored item a new name text (a production container's order).
    void RenameItem(std::uint64_t itemId, const std::u16string& name);
    // The looks revision goes up when an item in a vector container (the worn looks) changes.
    void NoteLooksChange(std::int32_t containerTemplateId);
    std::uint32_t GameTime() const { return static_cast<std::uint32_t>(Clock().currentTime); }

    VehicleOverrideMap recentLosses_;
    devUZI::chrLogFile commLog_;
    // What the management requests sent, until the server answers.
    KQ_ChangeSkillManagement pendingSkillManagement_;
    KQ_ChangeStatusManagement pendingStatusManagement_;
    ItemEventRoutine itemEvent_ = [](const SimpleItemInfo&, std::uint16_t) {};
    std::vector<KQ_LoginPlayerInfo> playerList_;
    std::array<Vect3DB, kSearchRanges> searchCentres_{};
    std::array<std::uint32_t, kSearchRanges> searchRadii_{};
    std::array<std::uint32_t, kSearchRanges> nextSearchTimes_{};
};
