#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/masterdata/FacilityTable.h"
#include "client/masterdata/ItemKinds.h"
#include "client/masterdata/KeyedTable.h"
#include "client/masterdata/RowVector.h"
#include "client/masterdata/records/AccountTemplates.h"
#include "client/masterdata/records/FacilityTemplates.h"
#include "client/masterdata/records/ImprovementTemplates.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/masterdata/records/LooksTemplates.h"
#include "client/masterdata/records/MineTemplates.h"
#include "client/masterdata/records/PlainItemTemplates.h"
#include "client/masterdata/records/ProductionTemplates.h"
#include "client/masterdata/records/SpecialAttackTemplate.h"
#include "client/masterdata/records/TownTemplates.h"
#include "client/masterdata/records/VehicleEquipmentTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/masterdata/records/WeaponTemplate.h"
#include "serial/WideText.h"
#include "serial/serialbuffer.h"

// The record-dump switch (DumpMode of the archive): the "Main" routine turns it on
// for the -t switch and off otherwise.
void SetDumpOn();
void SetDumpOff();

// The client's master data: every table of "resource/DATA/dat_0008/", filled once
// at start-up by the loading task (one Read operation per file) and only read
// afterwards. Look-ups never raise: they answer null, 0, 255 or false, and a
// pointer they hand out stays valid while the registry is not changed.
//
// Records are held by value; a keyed table keeps the first record of a key, or all of them in file
// order. The Read operations of the item, machine and plain vector tables clear their table first; the other
// tables are built from a whole file or left as they were. The texts and lists of the records it holds lie in
// the registry's own pool: a copy of a record taken out of it may be kept only while the registry lives.
class TemplateRegistry {
  public:
    TemplateRegistry();
    virtual ~TemplateRegistry();
    TemplateRegistry(const TemplateRegistry&) = delete;
    TemplateRegistry& operator=(const TemplateRegistry&) = delete;

    // Loading: one operation per file, each given the file's bytes; true when the whole file was read.
    bool ReadItemTemplateFile(serialbuffer& buffer, std::uint32_t kind);
    bool ReadVehicleEquipmentTemplate(serialbuffer& buffer);
    bool ReadSpecialAttack(serialbuffer& buffer);
    bool ReadImprovedVehicleInfo(serialbuffer& buffer);
    bool ReadMiningAbility(serialbuffer& buffer);
    bool ReadAppendItemInfoPack(serialbuffer& buffer);
    bool ReadItemDescriptionInfo(serialbuffer& buffer);
    bool ReadClothesLooksInfo(serialbuffer& buffer);
    bool ReadTemplateColorInfo(serialbuffer& buffer);
    bool ReadClothesPriorityConv(serialbuffer& buffer);
    bool ReadWearedContainerIndexConv(serialbuffer& buffer);
    bool ReadVehicleProduction(serialbuffer& buffer);
    bool ReadRawMaterialProduction(serialbuffer& buffer);
    bool ReadWeaponProduction(serialbuffer& buffer);
    bool ReadClothesProduction(serialbuffer& buffer);
    bool ReadVehicleImprovement(serialbuffer& buffer);
    bool ReadVehicleImprovementLevelInfo(serialbuffer& buffer);
    bool ReadMiningTemplate(serialbuffer& buffer);
    bool ReadTownInfo(serialbuffer& buffer);
    bool ReadMineInfo(serialbuffer& buffer);
    bool ReadShopObjectTemplate(serialbuffer& buffer);
    bool ReadFacilitySubCategoryInfo(serialbuffer& buffer);
    bool ReadTownFacilityInfo(serialbuffer& buffer);
    bool ReadShopInfo(serialbuffer& buffer);
    bool ReadShopGoodsList(serialbuffer& buffer);
    bool ReadFactoryInfo(serialbuffer& buffer);
    bool ReadFactoryProductList(serialbuffer& buffer);
    bool ReadMineBlockTemplate(serialbuffer& buffer);
    bool ReadFacilityBasicInfo(serialbuffer& buffer);
    bool ReadRankNameInfo(serialbuffer& buffer);
    bool ReadSkillNameInfo(serialbuffer& buffer);
    bool ReadAccountAttribute(serialbuffer& buffer);
    bool ReadCrimeInfo(serialbuffer& buffer);
    bool ReadCrimeConfig(serialbuffer& buffer);
    bool ReadStringTable(serialbuffer& buffer);
    bool ReadErrorMessageTable(serialbuffer& buffer);

    // Item and machine templates by template id; any item kind seen as its ItemTemplate part.
    const ItemTemplate* GetItemTemplate(std::uint32_t templateId) const;
    // Kinds 40-46 and 100-106.
    const VehicleTemplate* GetVehicleTemplate(std::uint32_t templateId) const;

    // Per-kind getters: null for an id of another kind or an index beyond the table. GetWeaponTemplate also
    // answers for a kind-36 shield, with its weapon part.
#define KQ_DECLARE_KIND_GETTER(kind, name, classType, listCode) \
    const name##Template* Get##name##Template(std::uint32_t templateId) const;
    KQ_ITEM_TEMPLATE_KINDS(KQ_DECLARE_KIND_GETTER)
#undef KQ_DECLARE_KIND_GETTER

    const VehicleEquipmentTemplate* FindVehicleEquipment(std::uint32_t id) const;
    // Only the low 16 bits of the number count.
    const SpecialAttackTemplate* GetSpecialAttack(std::uint32_t number) const;
    const ImprovedVehicleInfoTemplate* GetImprovedVehicleInfo(std::uint32_t number) const;
    const MiningAbilityTemplate* GetMiningAbility(std::uint32_t number) const;
    const AppendItemInfoPackTemplate* FindAppendItemInfoPack(std::uint32_t id) const;
    const ItemDescriptionInfo* FindItemDescription(std::uint32_t id) const;
    const ClothesLooksInfoTemplate* FindClothesLooksInfo(std::uint32_t id) const;
    // Only the low 8 bits of the group count.
    const ClothesLooksInfoTemplate* GetClothesLooksEntry(std::uint32_t group, std::uint32_t entry) const;
    const TemplateColorInfo* FindTemplateColorInfo(std::uint32_t id) const;
    // Only the low 8 bits of the number count; 0 beyond the table.
    std::uint8_t GetClothesPriority(std::uint32_t number) const;
    // Only the low 8 bits of the number count; 255 beyond the table.
    std::uint8_t GetWearedContainerIndex(std::uint32_t number) const;

    // Tries the vehicle, raw-material, weapon and clothes production tables in this order.
    const ProductionTemplate* FindProductionTemplate(std::uint32_t id) const;
    const VehicleProductionTemplate* FindVehicleProduction(std::uint32_t id) const;
    const RawMaterialProductionTemplate* FindRawMaterialProduction(std::uint32_t id) const;
    const WeaponProductionTemplate* FindWeaponProduction(std::uint32_t id) const;
    const ClothesProductionTemplate* FindClothesProduction(std::uint32_t id) const;

    const VehicleImprovementTemplate* FindVehicleImprovement(std::uint32_t id) const;
    // Level L (from 1) is the L-th row of the improvement id in file order; level 0 finds nothing.
    const VehicleImprovementLevelInfo* GetVehicleImprovementLevel(std::uint32_t improvementId,
                                                                  std::uint8_t level) const;
    const MiningTemplate* FindMiningTemplate(std::uint32_t id) const;

    const TownInfoTemplate* GetTownInfo(std::uint32_t number) const;
    // Entry n of a town's facility list, in file order.
    const TownFacilityInfoTemplate* GetTownFacility(std::uint32_t townId, std::uint32_t entry) const;
    const FacilityBasicInfoTemplate* FindFacilityInfo(std::uint8_t facilityType, std::uint32_t id) const;
    // The facility of type 2 with that id, when it is a shop record.
    const ShopInfoTemplate* FindShopInfo(std::uint32_t id) const;
    // The facility of type 3 with that id, when it is a factory record.
    const FactoryInfoTemplate* FindFacilityInfoType3(std::uint32_t id) const;
    const ShopGoodsEntry* GetShopGoods(std::uint32_t number) const;
    const FactoryProductEntry* GetFactoryProduct(std::uint32_t number) const;
    const MineInfoTemplate* GetMineInfo(std::uint32_t number) const;
    const MineBlockTemplate* FindMineBlock(std::uint32_t id) const;
    const ShopObjectTemplate* FindShopObject(std::uint32_t id) const;
    // Only the low 16 bits of category and entry count.
    const FacilitySubCategoryInfo* GetFacilitySubCategory(std::uint32_t category, std::uint32_t entry) const;

    // Only the low 8 bits of the rank count.
    const RankNameInfo* GetRankName(std::uint32_t rank) const;
    const SkillNameInfo* GetSkillName(std::uint32_t group, std::uint32_t entry) const;
    // True when the row exists, the position is inside its flag list and the flag there is not 0.
    bool HasAccountAttribute(std::uint32_t attribute, std::uint32_t position) const;
    // 0 beyond the table.
    std::uint32_t GetCrimeInfo(std::uint32_t number) const;
    std::uint32_t GetCrimeConfig(std::uint32_t number) const;
    const std::u16string* FindString(std::uint32_t id) const;
    // The error code is the row's position in the file.
    const ErrorMessageEntry* GetErrorMessage(std::uint32_t errorCode) const;

  private:
    template <class Self, class Visit>
    static auto VisitItemTable(Self& self, std::uint32_t kind, Visit&& visit);
    template <std::uint32_t Kind, class Record>
    const Record* KindTemplate(const RowVector<Record>& table, std::uint32_t templateId) const;

    // The texts and lists of every row the tables hold. Only added to: a table read again leaves its old
    // ones here.
    FieldPool fields_;

    // One table per item and machine kind.
#define KQ_ITEM_KIND_TABLE(kind, name, classType, listCode) RowVector<name##Template> name##Templates_;
#define KQ_MACHINE_KIND_TABLE(kind, name, classType, listCode) RowVector<VehicleTemplate> name##Machines_;
    KQ_ITEM_TEMPLATE_KINDS(KQ_ITEM_KIND_TABLE)
    KQ_MACHINE_TEMPLATE_KINDS(KQ_MACHINE_KIND_TABLE)
#undef KQ_ITEM_KIND_TABLE
#undef KQ_MACHINE_KIND_TABLE

    KeyedTable<VehicleEquipmentTemplate, &VehicleEquipmentTemplate::equipmentId> vehicleEquipment_;
    RowVector<SpecialAttackTemplate> specialAttacks_;
    RowVector<ImprovedVehicleInfoTemplate> improvedVehicleInfo_;
    RowVector<MiningAbilityTemplate> miningAbilities_;
    KeyedTable<AppendItemInfoPackTemplate, &AppendItemInfoPackTemplate::id> appendItemInfoPacks_;
    KeyedTable<ItemDescriptionInfo, &ItemDescriptionInfo::id> itemDescriptions_;
    std::vector<std::vector<ClothesLooksInfoTemplate>> clothesLooksByGroup_;
    KeyedTable<ClothesLooksInfoTemplate, &ClothesLooksInfoTemplate::templateId> clothesLooksById_;
    KeyedTable<TemplateColorInfo, &TemplateColorInfo::templateId> templateColors_;
    std::vector<std::uint8_t> clothesPriority_;
    std::vector<std::uint8_t> wearedContainerIndex_;
    KeyedTable<VehicleProductionTemplate, &VehicleProductionTemplate::productionId> vehicleProduction_;
    KeyedTable<RawMaterialProductionTemplate, &RawMaterialProductionTemplate::productionId>
        rawMaterialProduction_;
    KeyedTable<WeaponProductionTemplate, &WeaponProductionTemplate::productionId> weaponProduction_;
    KeyedTable<ClothesProductionTemplate, &ClothesProductionTemplate::productionId> clothesProduction_;
    KeyedTable<VehicleImprovementTemplate, &VehicleImprovementTemplate::id> vehicleImprovements_;
    KeyedTable<VehicleImprovementLevelInfo, &VehicleImprovementLevelInfo::improvementId, SameKey::AllStay>
        improvementLevels_;
    KeyedTable<MiningTemplate, &MiningTemplate::id> mining_;
    RowVector<TownInfoTemplate> towns_;
    KeyedTable<TownFacilityInfoTemplate, &TownFacilityInfoTemplate::townId, SameKey::AllStay> townFacilities_;
    FacilityTable facilities_;
    RowVector<ShopGoodsEntry> shopGoods_;
    RowVector<FactoryProductEntry> factoryProducts_;
    RowVector<MineInfoTemplate> mines_;
    KeyedTable<MineBlockTemplate, &MineBlockTemplate::blockId> mineBlocks_;
    KeyedTable<ShopObjectTemplate, &ShopObjectTemplate::objectId> shopObjects_;
    std::vector<std::vector<FacilitySubCategoryInfo>> facilitySubCategories_;
    RowVector<RankNameInfo> rankNames_;
    std::vector<std::vector<SkillNameInfo>> skillNames_;
    RowVector<AccountAttribute> accountAttributes_;
    std::vector<std::uint32_t> crimeInfo_;
    std::vector<std::uint32_t> crimeConfig_;
    KeyedTable<StringTableRecord, &StringTableRecord::stringId> strings_;
    RowVector<ErrorMessageEntry> errorMessages_;
};
