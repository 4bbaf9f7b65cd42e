#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "client/core/GameClock.h"
#include "client/playerdata/KQC_PlayerCache.h"
#include "client/playerdata/LooksPart.h"
#include "client/playerdata/PlayerItemStore.h"
#include "client/playerdata/PlayerTemplateRegistry.h"
#include "client/playerdata/ProductionListRecords.h"
#include "client/playerdata/RankRecord.h"
#include "client/playerdata/ShopListRecords.h"
#include "client/playerdata/SkillStore.h"
#include "client/playerdata/SpaceItemStore.h"
#include "client/playerdata/StatusStore.h"
#include "client/playerdata/StatusValues.h"
#include "client/playerdata/WornEquipmentList.h"
#include "client/playerdata/kqc_LootItemCache.h"
#include "client/protocol/PlayerRecords.h"

// The own player's data: the player record of the login, skills, status and rank, every item the player
// owns (the item store over the eleven places), the master data, the space items around the player and
// the cache of other players. The session object derives from it; windows, the HUD and the player objects
// ask it what the player has. Main thread only. Log lines go through DumpPrint.
class KQC_PlayerUtility {
  public:
    // The eleven places, each holding one fixed container: 0 backpack, 1 worn equipment (the worn
    // vehicle first), 2 bank, 3 money, 4 hangar, 5 self storage, 6 house, 7 production, 8 real estate,
    // 9 swap pack, 10 bank money.
    static constexpr std::int32_t kPlaceCount = 11;
    static constexpr std::int32_t kBackpackPlace = 0;
    static constexpr std::int32_t kWornPlace = 1;
    static constexpr std::int32_t kMoneyPlace = 3;
    static constexpr std::int32_t kProductionPlace = 7;
    static constexpr std::int32_t kSwapPlace = 9;
    static constexpr std::int32_t kBankMoneyPlace = 10;

    using CrimeCallback = void (*)(const std::int32_t* value);

    KQC_PlayerUtility();
    virtual ~KQC_PlayerUtility();
    KQC_PlayerUtility(const KQC_PlayerUtility&) = delete;
    KQC_PlayerUtility& operator=(const KQC_PlayerUtility&) = delete;

    virtual const Vect3DB* GetCoordinateRecord() const { return &coordinate_; }
    const Vect3D& GetDirectionRecord() const { return direction_; }
    // Where the own player is and which way it faces.
    void SetOwnPlacement(const Vect3DB& position, const Vect3D& rotation) {
        coordinate_ = position;
        direction_ = rotation;
    }

    // Empties the item and space-item stores and the per-session values; the player record, the master
    // data and the player cache stay.
    void Reset();
    // Keeps the record and registers the eleven top-level containers with their fixed templates.
    void SetPlayerRecord(const KQ_Player& record);
    const KQ_Player& PlayerRecord() const { return player_; }

    // Places.
    bool GetWornSimpleItemInfo(std::int32_t place, SimpleItemInfo& info) const;
    bool GetWornSlot0SimpleItemInfo(SimpleItemInfo& info) const { return GetWornSimpleItemInfo(0, info); }
    bool GetWornSlot2SimpleItemInfo(SimpleItemInfo& info) const { return GetWornSimpleItemInfo(2, info); }
    bool GetSlot9SpecialContainer(SimpleItemInfo& info) const;
    bool HasProductionPlaceItem() const;
    bool GetWornSlot7ItemIds(std::vector<std::uint64_t>& ids) const;
    bool GetWornEquipmentItemId(std::uint32_t position, std::uint64_t& itemId) const;
    bool RefreshWornEquipment();

    // Money.
    bool GetMoneyIdPack(SimpleItemInfo& info) const;
    bool GetBankMoneyIdPack(SimpleItemInfo& info) const;

    // Counts and contents.
    bool GetItemCount(std::uint64_t itemId, std::uint64_t& count) const;
    bool GetContainerEntry(KQ_ItemIDPack& entry, std::uint64_t containerId, std::uint32_t position) const;
    bool GetConItemInTemplateID(std::uint64_t containerId, std::uint32_t templateId,
                                SimpleItemInfo& info) const;
    bool GetConItemInTemplateIDList(std::uint64_t containerId, std::uint32_t templateId,
                                    std::vector<std::uint64_t>& ids) const;
    bool GetTemplateCountInContainer(std::uint64_t containerId, std::uint32_t templateId,
                                     std::uint64_t& count) const;

    // Colours of owned items and of items in space.
    bool GetItemColorIndex(std::uint64_t itemId, std::int32_t& index) const;
    bool GetItemColorValue(std::uint64_t itemId, std::int32_t& value) const;
    bool GetItemColorText(std::uint64_t itemId, std::u16string& text) const;
    bool GetSpaceItemColorIndex(std::uint64_t itemId, std::int32_t& index) const;
    bool GetSpaceItemColorValue(std::uint64_t itemId, std::int32_t& value) const;
    bool GetSpaceItemColorText(std::uint64_t itemId, std::u16string& text) const;

    bool IsVehicleSpaceItem(std::uint64_t itemId) const;

    // The worn vehicle (the first entry of place 1), its weapon container (position 0) and ammunition
    // container (position 1), the selected weapon and its ammunition.
    bool GetWornVehicleEntry(KQ_ItemIDPack& entry) const;
    bool HasWornVehicle() const;
    bool GetWornVehicle(SimpleItemInfo& info) const;
    bool GetVehicleContainerItemInfo(std::uint64_t vehicleId, SimpleItemInfo& info,
                                     std::uint32_t position) const;
    bool GetWornVehicleContainerItemInfo(SimpleItemInfo& info, std::uint32_t position) const;
    bool GetWornVehicleContainer0(SimpleItemInfo& info) const {
        return GetWornVehicleContainerItemInfo(info, 0);
    }
    bool GetWornVehicleContainer1(SimpleItemInfo& info) const {
        return GetWornVehicleContainerItemInfo(info, 1);
    }
    bool GetWornVehicleWeaponEntryInfo(SimpleItemInfo& info, std::uint8_t position) const;
    bool GetActiveWeaponEntry(KQ_ItemIDPack& entry) const;
    bool GetVehicleWeaponSimpleItemInfo(std::uint64_t vehicleId, SimpleItemInfo& info) const;
    bool GetEquipWeaponSimpleItemInfo(SimpleItemInfo& info) const;
    bool GetVehicleAmmunitionItemInfo(std::uint64_t vehicleId, SimpleItemInfo& info) const;
    bool GetEquipAmmunitionItemInfo(SimpleItemInfo& info) const;
    bool GetWeaponAmmunitionNumber(std::uint64_t itemId, std::int32_t& number) const;
    bool AddWeaponAmmunitionNumber(std::uint64_t itemId, std::int32_t delta);
    bool CheckEquipWeaponAmmunitionCount(std::uint32_t specialAttackSlot) const;
    bool GetVehicleWeaponValues(std::uint64_t vehicleId, std::int32_t& a, std::int32_t& b,
                                std::uint32_t specialAttackSlot) const;
    bool GetWeaponChangeTime(std::uint32_t weaponTemplateId, std::int32_t& time) const;
    bool GetWeaponDurability(std::uint64_t itemId, std::int32_t& durability) const;
    bool GetWeaponDurabilityAndMax(std::uint64_t itemId, std::int32_t& current, std::int32_t& maximum) const;
    bool SetWeaponDurability(std::uint64_t itemId, std::int32_t value);
    // Always true; no limit is applied.
    bool ChangeWeaponDurability(std::uint64_t itemId, std::int32_t delta);
    bool IsUseableWeapon(std::uint64_t itemId) const;

    // The vehicle's body, development tools, engine, skills and improvements.
    bool GetBodyDurability(std::int32_t& durability) const;
    bool GetBodyDurabilityMax(std::int32_t& maximum) const;
    bool GetItemDurabilityPair(std::uint64_t itemId, std::int32_t& current, std::int32_t& maximum) const;
    bool GetWornVehicleDurabilityPair(std::int32_t& current, std::int32_t& maximum) const;
    bool ChangeBodyDurability(std::uint64_t vehicleId, std::int32_t delta);
    bool SetBodyDurabilityMax(std::uint64_t vehicleId);
    bool SetWornVehicleBodyDurabilityMax();
    bool IsDevelopmentToolWithinDamage(std::uint64_t toolId) const;
    bool IsDevelopmentToolForWornVehicle(std::uint64_t toolId) const;
    bool IsVehicleItem(std::uint64_t itemId) const;
    bool IsLimitAbility(std::uint32_t vehicleTemplateId) const;
    bool MeetsSpecialAttackRequirements(std::uint32_t specialAttackIndex) const;
    template <class Requirements>
    bool MeetsSkillRequirements(const Requirements& requirements) const {
        for (const auto& requirement : requirements) {
            if (!Meets(requirement.skillGroup, requirement.skillIndex, requirement.requiredValue))
                return false;
        }
        return true;
    }
    bool GetVehicleEngineEntry(std::uint64_t itemId, Vector3Record& entry, std::uint8_t index,
                               bool secondFactor) const;
    bool GetVehicleEngineEntry1(std::uint64_t itemId, Vector3Record& entry) const {
        return GetVehicleEngineEntry(itemId, entry, 1, true);
    }
    const VehicleImprovementTemplate* GetVehicleImprovementTemplate(std::uint32_t vehicleTemplateId) const;
    const VehicleImprovementLevelInfo* GetVehicleImprovementLevelInfo(
        const VehicleImprovementTemplate& improvement, std::uint8_t level) const;
    static std::int32_t GetPackedImprovementValue(std::uint32_t kind, const KQ_ClientSimpleItem& record);
    static bool IsImprovementTotalAtLimit(const KQ_ClientSimpleItem& record);
    // The machine's improvement level of the kind (8, 9, 10); false for an item the store does not hold.
    bool GetVehicleImprovementLevel(std::uint64_t vehicleId, std::uint32_t kind, std::int32_t& level) const;
    bool GetImprovementLevelValue(std::uint32_t kind, IdValueRecord& value,
                                  const VehicleImprovementTemplate& improvement, std::uint8_t level) const;
    bool GetItemAuxiliaryValues(const KQ_ItemIDPack& item, std::int32_t& a, std::int32_t& b,
                                I32TripleRecord& triple) const;
    // The player's skill value at (group, index); 0 beyond the tables.
    std::uint32_t SkillValue(std::uint32_t group, std::uint32_t index) const;

    // Shops: the goods a shop sells (priced with the shop's selling rate and each template's sale price
    // basis, appended to groups) and the player's items in a container that the shop buys (its buying
    // rate and each template's purchase price basis; the list is emptied first).
    bool ListShopGoods(std::uint32_t townId, std::uint32_t shopId, std::vector<ShopGoodsGroup>& groups) const;
    bool ListSellableItems(std::uint32_t townId, std::uint32_t shopId, std::uint64_t containerId,
                           std::vector<SellItemEntry>& items) const;
    bool IsTownFacilityOpenToNation(std::uint32_t townId, std::uint32_t facilityNumber) const;

    // Production containers (place 7): the production order their name carries, its times on the game
    // clock and its state (1 none, 2 running, 3 finished); the materials a production needs and the
    // stacks of a container that serve them; the products a factory offers and the player's skills allow.
    enum ProductionState : std::int32_t {
        kNoProduction = 1,
        kProductionRunning = 2,
        kProductionFinished = 3
    };
    bool ReadProductionHeader(std::uint64_t containerId, ProductRequestHeader& header) const;
    bool GetProductionSection(std::uint64_t containerId, std::int32_t& section) const;
    bool GetProductionTimes(std::uint64_t containerId, std::int64_t& start, std::int64_t& end,
                            std::int64_t& now) const;
    bool GetProductionState(std::uint64_t containerId, std::int32_t& state) const;
    bool IsProductionContainerIdle(std::uint64_t containerId) const;
    bool GetFreeProductionContainer(KQ_ItemIDPack& pack) const;
    bool MakeContainerItemView(std::uint64_t containerId, ContainerItemView& view) const;
    bool CheckProductionMaterials(std::uint64_t containerId, std::uint8_t& present) const;
    bool SelectMaterialStack(std::uint64_t containerId, std::uint32_t templateId, std::int64_t needed,
                             MaterialList& list) const;
    bool SelectMaterialsByKind(std::uint64_t containerId, std::uint32_t kind, std::int64_t needed,
                               std::span<const std::uint32_t> groupValues, MaterialList& list) const;
    void CollectProductionMaterial(std::uint64_t containerId, std::vector<MaterialList>& lists,
                                   const ProductionMaterial& material) const;
    bool CollectProductionMaterials(std::uint64_t containerId, std::uint32_t productionId,
                                    std::vector<MaterialList>& lists, std::int32_t section) const;
    bool GetMaxProductionCount(std::uint32_t productionId, const std::vector<MaterialList>& lists,
                               std::int32_t& count) const;
    bool MarkShortMaterials(std::uint32_t productionId, std::uint32_t number,
                            std::vector<MaterialList>& lists) const;
    bool BuildFactoryProductList(std::uint32_t factoryId, std::uint32_t listNumber,
                                 std::vector<ProductionGroup>& groups) const;
    // Marks (value 1) the products whose production the player's skills allow.
    bool BuildFactoryProductListForNation(std::uint32_t factoryId,
                                          std::vector<ProductionGroup>& groups) const;
    bool MeetsVehicleProductionSkills(std::uint32_t vehicleProductionId) const;
    bool GetVehicleProductionMaterialInfo(std::uint32_t vehicleProductionId,
                                          VehicleProductionMaterialInfo& info) const;

    // Counts, carried weight and moves made before the server confirms them. The weight totals count
    // the items lying in the backpack or the worn equipment, containers and vehicles adding none of
    // their own: lightItemWeight those whose template has the light item flag, otherItemWeight the rest.
    struct ItemRecordBuffer {
        serialbuffer bytes;
        std::uint32_t word = 0;
    };
    bool UpdateItemCount(std::uint64_t itemId, std::int64_t delta);
    bool UpdateItemCountData(const SimpleItemInfo& info, std::int64_t delta);
    bool UpdateMoneyCount(std::int64_t delta);
    bool UpdateBankMoneyCount(std::int64_t delta);
    bool AddCarriedWeight(std::uint64_t itemId);
    // For a container or vehicle, the weight of everything inside it.
    bool RemoveCarriedWeight(std::uint64_t itemId);
    // Lists the item in the container's record (kinds 11 and 12; other containers must list it
    // already) and stores the item's own record under it.
    bool AddItemToContainer(std::uint64_t containerId, const KQ_ItemIDPack& item, const serialbuffer& bytes,
                            std::uint8_t position);
    // A new item with its full record put into the container at the position, its weight counted; false
    // when the item is held already or the container is not.
    bool AddReceivedItem(const KQ_ItemIDPack& item, std::uint64_t containerId, std::uint8_t position,
                         const serialbuffer& bytes);
    // The item and everything inside it, each before its contents.
    void GetSimpleItemInfoAndBuffer(std::uint64_t itemId, std::vector<ItemRecordBuffer>& buffers,
                                    std::vector<SimpleItemInfo>& infos) const;
    // Moves the item with its contents into the destination at the position; a countable stack merges
    // into a stack of its template already there.
    void FakeMoveItem(std::uint64_t destinationId, std::uint64_t itemId, std::uint8_t position);

    // Looks: the twenty parts of a human looks record (index = looks part; a part without clothes keeps
    // the default entry, but parts 8 to 10 fall back to their fixed templates), the visible parts of such
    // a list in clothes-priority order (a garment's part mask hides the parts visited after it), and the
    // own looks overlaid with the worn clothes.
    static constexpr std::size_t kLooksPartCount = 20;
    void BuildLooksParts(const KQ_PlayerLooksInfo& looks, std::vector<LooksPart>& parts) const;
    void FilterLooksPartsByMask(const std::vector<LooksPart>& parts, std::vector<LooksPart>& visible) const;
    // The own player's looks or, for another player, the cached looks; false, list untouched, when the
    // player is not cached.
    bool GetPlayerLooksParts(std::uint32_t playerId, std::vector<LooksPart>& visible) const;
    bool BuildWornLooksParts(const std::vector<KQ_ItemIDPack>& worn, std::vector<LooksPart>& visible) const;
    bool ListBackpackClothesForWearSlot(std::uint32_t wornPosition,
                                        std::vector<KQ_ItemIDPack>& clothes) const;
    bool ListContainerClothesForLooksPart(std::uint64_t containerId, std::uint32_t looksPart,
                                          std::vector<KQ_ItemIDPack>& clothes) const;
    // The three bonuses summed over the clothes in the worn container.
    bool SumWornClothesValues(std::int32_t& first, std::int32_t& second, std::int32_t& third) const;

    // The status values of the player record, and the crimes counted in them.
    StatusValues StatusValueList() { return StatusValues(player_.OptionInfo); }
    void AddCrimePoints(std::uint32_t crimeNumber, std::uint32_t accountType);
    void AddCrimeValue(std::int32_t points);

    // Other players, from the player cache.
    bool IsOtherNationality(std::uint32_t playerId) const;
    bool IsPlayerStateBit0(std::uint32_t playerId) const;

    PlayerItemStore& ItemStore() { return itemStore_; }
    const PlayerItemStore& ItemStore() const { return itemStore_; }
    PlayerTemplateRegistry& Registry() { return registry_; }
    const PlayerTemplateRegistry& Registry() const { return registry_; }
    SpaceItemStore& SpaceItems() { return spaceItems_; }
    const SpaceItemStore& SpaceItems() const { return spaceItems_; }
    KQC_PlayerCache& PlayerCache() { return playerCache_; }
    const KQC_PlayerCache& PlayerCache() const { return playerCache_; }
    SkillStore& Skills() { return skills_; }
    const SkillStore& Skills() const { return skills_; }
    StatusStore& Status() { return status_; }
    const StatusStore& Status() const { return status_; }
    RankRecord& Rank() { return rank_; }
    const RankRecord& Rank() const { return rank_; }
    LooksCacheEntry& OwnLooks() { return ownLooks_; }
    const LooksCacheEntry& OwnLooks() const { return ownLooks_; }
    WornEquipmentList& WornEquipment() { return wornEquipment_; }
    kqc_LootItemCache& LootCache() { return lootCache_; }

    // The game state's clock once the game scene starts; an idle clock before.
    void SetGameClock(GameClockBase* clock) { gameClock_ = clock; }
    const GameClockBase& Clock() const { return gameClock_ ? *gameClock_ : IdleClock(); }
    // The game state's clock, to be set; null before the game scene starts.
    GameClockBase* SettableClock() { return gameClock_; }

    std::int64_t lightItemWeight = 0;
    std::int64_t otherItemWeight = 0;
    std::uint8_t activeWeaponIndex = 0;
    std::int32_t windowMode = 0;
    std::uint8_t flagByte = 0;
    // Raised whenever a worn item changes; coordinate reports carry it so that other clients fetch the
    // new looks. Set when a player is chosen.
    std::uint32_t looksRevision = 0;
    // The team the player belongs to, kept by the communication client; all bits set while in none.
    std::uint32_t teamId = 0xFFFFFFFF;
    // The outfit the character picture window shows the own player in.
    std::vector<KQ_ItemIDPack> previewEquipment;
    CrimeCallback onCrime;

    // The item store's answers, true when it has them.
    bool GetContainerList(std::uint64_t containerId, std::vector<KQ_ItemIDPack>& list) const;
    bool GetSimpleInfo(std::uint64_t itemId, SimpleItemInfo& info) const;

  protected:
    // The place's top-level container id from the store, 0 when empty.
    std::uint64_t PlaceItemId(std::int32_t place) const;
    // The item's full record read as its plain form.
    bool GetPlainRecord(std::uint64_t itemId, KQ_ClientSimpleItem& record) const;

  private:
    static const GameClockBase& IdleClock();
    // The player record's top-level item id of the place; 0 (no item) when the server's list does not
    // reach it.
    std::uint64_t FixedContainerId(std::int32_t place) const;
    bool Meets(std::int32_t group, std::int32_t index, std::int32_t required) const;
    // Reads the item's own fields, lets change alter them and stores them back (a container keeps its
    // list); prints missingLine, when given, if the item or its record is missing.
    template <class Change>
    bool RewriteRecord(std::uint64_t itemId, const char* missingLine, Change change);
    // The shop's rate for this player: mode 0 buying from the player, 1 selling to the player.
    bool ShopRate(std::uint32_t townId, std::uint32_t shopId, std::int32_t mode, std::int32_t& rate) const;
    void CountCrime(StatusValues& values);
    // Every requirement met; one with a negative skill group imposes nothing.
    bool MeetsProductionSkills(std::span<const SkillRequirementInfo> requirements) const;
    // The production template's material list, when it has exactly as many lists as materials.
    const ProductionTemplate* ProductionFor(std::uint32_t productionId, std::size_t listCount) const;
    // Visits the item, then what it holds, depth first in list order and each item once; visit(id,
    // descend) sets descend to go into the item's contents and answers false to end the walk (then
    // false). Walked with a stack of our own: containment can nest deeper than the call stack could.
    template <class Visit>
    bool WalkContainment(std::uint64_t itemId, Visit visit) const;
    // Adds (sign 1) or takes (sign -1) count times the weight of one piece to the item's total.
    bool ChangeCarriedWeight(const SimpleItemInfo& info, std::int64_t sign);
    bool ColorIndexOf(const KQ_Material& material, std::int32_t& index) const;

    KQ_Player player_;
    SkillStore skills_;
    StatusStore status_;
    RankRecord rank_;
    LooksCacheEntry ownLooks_;
    WornEquipmentList wornEquipment_;
    Vect3DB coordinate_;
    Vect3D direction_;
    std::int32_t coordinateCount_ = 0;
    std::int32_t coordinateWord_ = -1;
    GameClockBase* gameClock_ = nullptr;
    kqc_LootItemCache lootCache_;
    PlayerItemStore itemStore_;
    PlayerTemplateRegistry registry_;
    SpaceItemStore spaceItems_;
    KQC_PlayerCache playerCache_;
};
