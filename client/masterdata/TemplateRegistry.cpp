#include "client/masterdata/TemplateRegistry.h"

#include "client/masterdata/TemplateFileReader.h"
#include "client/masterdata/TemplateId.h"
#include "serial/DumpPrint.h"

void SetDumpOn() { DumpMode = DumpModeOn; }
void SetDumpOff() { DumpMode = DumpModeOff; }

namespace {

template <class R>
const R* AtPosition(const std::vector<R>& table, std::uint32_t position) {
    return position < table.size() ? &table[position] : nullptr;
}

template <class R>
const R* KindRecord(const std::vector<R>& table, std::uint32_t kind, std::uint32_t templateId) {
    if (TemplateId::Kind(templateId) != kind) return nullptr;
    return AtPosition(table, TemplateId::Index(templateId));
}

template <class Key, class R, class Less>
const R* Find(const std::map<Key, R, Less>& table, const Key& key) {
    auto found = table.find(key);
    return found != table.end() ? &found->second : nullptr;
}

template <class R>
const R* InGroup(const std::vector<std::vector<R>>& groups, std::uint32_t group, std::uint32_t entry) {
    const std::vector<R>* members = AtPosition(groups, group);
    return members ? AtPosition(*members, entry) : nullptr;
}

// Slot of a machine kind in the machine tables, or kMachineSlotCount for any other kind.
std::uint32_t MachineSlot(std::uint32_t kind) {
    if (kind >= 40 && kind <= 46) return kind - 40;
    if (kind >= 100 && kind <= 106) return kind - 100 + 7;
    return TemplateRegistry::kMachineSlotCount;
}

}  // namespace

TemplateRegistry::TemplateRegistry() : machines_(kMachineSlotCount) {}

TemplateRegistry::~TemplateRegistry() = default;

// Calls visit with the table of an item or machine kind; a kind without a table gives
// the visit's empty result.
template <class Self, class Visit>
auto TemplateRegistry::VisitItemTable(Self& self, std::uint32_t kind, Visit&& visit) {
    // clang-format off
    switch (kind) {
        case 11: return visit(self.containers_);
        case 12: return visit(self.vecContainers_);
        case 21: return visit(self.farmProducts_);
        case 22: return visit(self.marineProducts_);
        case 23: return visit(self.stockFarmProducts_);
        case 24: return visit(self.clothes_);
        case 28: return visit(self.weapons_);
        case 29: return visit(self.engines_);
        case 31: return visit(self.developmentTools_);
        case 33: return visit(self.targets_);
        case 34: return visit(self.camps_);
        case 35: return visit(self.dyes_);
        case 36: return visit(self.shields_);
        case 50: return visit(self.money_);
        case 51: return visit(self.rawMaterials_);
        case 52: return visit(self.fuels_);
        case 53: return visit(self.ores_);
        case 54: return visit(self.ammunition_);
        case 55: return visit(self.eventItems_);
        case 56: return visit(self.backGroundItems_);
        case 57: return visit(self.wreckage_);
        default: break;
    }
    // clang-format on
    const std::uint32_t slot = MachineSlot(kind);
    if (slot < kMachineSlotCount) return visit(self.machines_[slot]);
    return decltype(visit(self.containers_)){};
}

bool TemplateRegistry::ReadItemTemplateFile(serialbuffer& buffer, std::uint32_t kind) {
    return VisitItemTable(*this, kind, [&](auto& table) { return ReadTemplateFile(buffer, table); });
}

const ItemTemplate* TemplateRegistry::GetItemTemplate(std::uint32_t templateId) const {
    return VisitItemTable(*this, TemplateId::Kind(templateId), [&](const auto& table) -> const ItemTemplate* {
        return AtPosition(table, TemplateId::Index(templateId));
    });
}

const VehicleTemplate* TemplateRegistry::GetVehicleTemplate(std::uint32_t templateId) const {
    const std::uint32_t slot = MachineSlot(TemplateId::Kind(templateId));
    if (slot >= kMachineSlotCount) return nullptr;
    return AtPosition(machines_[slot], TemplateId::Index(templateId));
}

const WeaponTemplate* TemplateRegistry::GetWeaponTemplate(std::uint32_t templateId) const {
    if (TemplateId::Kind(templateId) == 36) return GetShieldTemplate(templateId);
    return KindRecord(weapons_, 28, templateId);
}

// clang-format off
const ContainerTemplate* TemplateRegistry::GetContainerTemplate(std::uint32_t id) const { return KindRecord(containers_, 11, id); }
const VecContainerTemplate* TemplateRegistry::GetVecContainerTemplate(std::uint32_t id) const { return KindRecord(vecContainers_, 12, id); }
const FarmProductTemplate* TemplateRegistry::GetFarmProductTemplate(std::uint32_t id) const { return KindRecord(farmProducts_, 21, id); }
const MarineProductTemplate* TemplateRegistry::GetMarineProductTemplate(std::uint32_t id) const { return KindRecord(marineProducts_, 22, id); }
const StockFarmProductTemplate* TemplateRegistry::GetStockFarmProductTemplate(std::uint32_t id) const { return KindRecord(stockFarmProducts_, 23, id); }
const ClothesTemplate* TemplateRegistry::GetClothesTemplate(std::uint32_t id) const { return KindRecord(clothes_, 24, id); }
const EngineTemplate* TemplateRegistry::GetEngineTemplate(std::uint32_t id) const { return KindRecord(engines_, 29, id); }
const DevelopmentToolTemplate* TemplateRegistry::GetDevelopmentToolTemplate(std::uint32_t id) const { return KindRecord(developmentTools_, 31, id); }
const TargetTemplate* TemplateRegistry::GetTargetTemplate(std::uint32_t id) const { return KindRecord(targets_, 33, id); }
const CampTemplate* TemplateRegistry::GetCampTemplate(std::uint32_t id) const { return KindRecord(camps_, 34, id); }
const DyeTemplate* TemplateRegistry::GetDyeTemplate(std::uint32_t id) const { return KindRecord(dyes_, 35, id); }
const ShieldTemplate* TemplateRegistry::GetShieldTemplate(std::uint32_t id) const { return KindRecord(shields_, 36, id); }
const MoneyTemplate* TemplateRegistry::GetMoneyTemplate(std::uint32_t id) const { return KindRecord(money_, 50, id); }
const RawMaterialTemplate* TemplateRegistry::GetRawMaterialTemplate(std::uint32_t id) const { return KindRecord(rawMaterials_, 51, id); }
const FuelTemplate* TemplateRegistry::GetFuelTemplate(std::uint32_t id) const { return KindRecord(fuels_, 52, id); }
const OreTemplate* TemplateRegistry::GetOreTemplate(std::uint32_t id) const { return KindRecord(ores_, 53, id); }
const AmmunitionTemplate* TemplateRegistry::GetAmmunitionTemplate(std::uint32_t id) const { return KindRecord(ammunition_, 54, id); }
const EventItemTemplate* TemplateRegistry::GetEventItemTemplate(std::uint32_t id) const { return KindRecord(eventItems_, 55, id); }
const BackGroundItemTemplate* TemplateRegistry::GetBackGroundItemTemplate(std::uint32_t id) const { return KindRecord(backGroundItems_, 56, id); }
const WreckageTemplate* TemplateRegistry::GetWreckageTemplate(std::uint32_t id) const { return KindRecord(wreckage_, 57, id); }
// clang-format on

const VehicleEquipmentTemplate* TemplateRegistry::FindVehicleEquipment(std::uint32_t id) const {
    return Find(vehicleEquipment_, id);
}

const SpecialAttackTemplate* TemplateRegistry::GetSpecialAttack(std::uint32_t number) const {
    return AtPosition(specialAttacks_, number & 0xFFFF);
}

const ImprovedVehicleInfoTemplate* TemplateRegistry::GetImprovedVehicleInfo(std::uint32_t number) const {
    return AtPosition(improvedVehicleInfo_, number);
}

const MiningAbilityTemplate* TemplateRegistry::GetMiningAbility(std::uint32_t number) const {
    return AtPosition(miningAbilities_, number);
}

const AppendItemInfoPackTemplate* TemplateRegistry::FindAppendItemInfoPack(std::uint32_t id) const {
    return Find(appendItemInfoPacks_, id);
}

const ItemDescriptionInfo* TemplateRegistry::FindItemDescription(std::uint32_t id) const {
    return Find(itemDescriptions_, id);
}

const ClothesLooksInfoTemplate* TemplateRegistry::FindClothesLooksInfo(std::uint32_t id) const {
    return Find(clothesLooksById_, id);
}

const ClothesLooksInfoTemplate* TemplateRegistry::GetClothesLooksEntry(std::uint32_t group,
                                                                       std::uint32_t entry) const {
    return InGroup(clothesLooksByGroup_, group & 0xFF, entry);
}

const TemplateColorInfo* TemplateRegistry::FindTemplateColorInfo(std::uint32_t id) const {
    return Find(templateColors_, id);
}

std::uint8_t TemplateRegistry::GetClothesPriority(std::uint32_t number) const {
    const std::uint8_t* value = AtPosition(clothesPriority_, number & 0xFF);
    return value ? *value : 0;
}

std::uint8_t TemplateRegistry::GetWearedContainerIndex(std::uint32_t number) const {
    const std::uint8_t* value = AtPosition(wearedContainerIndex_, number & 0xFF);
    return value ? *value : 255;
}

const ProductionTemplate* TemplateRegistry::FindProductionTemplate(std::uint32_t id) const {
    if (const ProductionTemplate* found = FindVehicleProduction(id)) return found;
    if (const ProductionTemplate* found = FindRawMaterialProduction(id)) return found;
    if (const ProductionTemplate* found = FindWeaponProduction(id)) return found;
    return FindClothesProduction(id);
}

const VehicleProductionTemplate* TemplateRegistry::FindVehicleProduction(std::uint32_t id) const {
    return Find(vehicleProduction_, id);
}

const RawMaterialProductionTemplate* TemplateRegistry::FindRawMaterialProduction(std::uint32_t id) const {
    return Find(rawMaterialProduction_, id);
}

const WeaponProductionTemplate* TemplateRegistry::FindWeaponProduction(std::uint32_t id) const {
    return Find(weaponProduction_, id);
}

const ClothesProductionTemplate* TemplateRegistry::FindClothesProduction(std::uint32_t id) const {
    return Find(clothesProduction_, id);
}

const VehicleImprovementTemplate* TemplateRegistry::FindVehicleImprovement(std::uint32_t id) const {
    return Find(vehicleImprovements_, id);
}

const VehicleImprovementLevelInfo* TemplateRegistry::GetVehicleImprovementLevel(std::uint32_t improvementId,
                                                                                std::uint8_t level) const {
    const std::vector<VehicleImprovementLevelInfo>* levels = Find(improvementLevels_, improvementId);
    if (!levels || level == 0) return nullptr;
    return AtPosition(*levels, level - 1u);
}

const MiningTemplate* TemplateRegistry::FindMiningTemplate(std::uint32_t id) const {
    return Find(mining_, id);
}

const TownInfoTemplate* TemplateRegistry::GetTownInfo(std::uint32_t number) const {
    return AtPosition(towns_, number);
}

const TownFacilityInfoTemplate* TemplateRegistry::GetTownFacility(std::uint32_t townId,
                                                                  std::uint32_t entry) const {
    const std::vector<TownFacilityInfoTemplate>* facilities = Find(townFacilities_, townId);
    return facilities ? AtPosition(*facilities, entry) : nullptr;
}

const FacilityBasicInfoTemplate* TemplateRegistry::FindFacilityInfo(std::uint8_t facilityType,
                                                                    std::uint32_t id) const {
    auto found = facilities_.find(FacilityKey{facilityType, id});
    return found != facilities_.end() ? found->second.get() : nullptr;
}

// A basic record may hold a shop's or a factory's key; it is not handed out as one.
const ShopInfoTemplate* TemplateRegistry::FindShopInfo(std::uint32_t id) const {
    return dynamic_cast<const ShopInfoTemplate*>(FindFacilityInfo(FacilityBasicInfoTemplate::kShopType, id));
}

const FactoryInfoTemplate* TemplateRegistry::FindFacilityInfoType3(std::uint32_t id) const {
    return dynamic_cast<const FactoryInfoTemplate*>(
        FindFacilityInfo(FacilityBasicInfoTemplate::kFactoryType, id));
}

const ShopGoodsEntry* TemplateRegistry::GetShopGoods(std::uint32_t number) const {
    return AtPosition(shopGoods_, number);
}

const FactoryProductEntry* TemplateRegistry::GetFactoryProduct(std::uint32_t number) const {
    return AtPosition(factoryProducts_, number);
}

const MineInfoTemplate* TemplateRegistry::GetMineInfo(std::uint32_t number) const {
    return AtPosition(mines_, number);
}

const MineBlockTemplate* TemplateRegistry::FindMineBlock(std::uint32_t id) const {
    return Find(mineBlocks_, id);
}

const ShopObjectTemplate* TemplateRegistry::FindShopObject(std::uint32_t id) const {
    return Find(shopObjects_, id);
}

const FacilitySubCategoryInfo* TemplateRegistry::GetFacilitySubCategory(std::uint32_t category,
                                                                        std::uint32_t entry) const {
    return InGroup(facilitySubCategories_, category & 0xFFFF, entry & 0xFFFF);
}

const RankNameInfo* TemplateRegistry::GetRankName(std::uint32_t rank) const {
    return AtPosition(rankNames_, rank & 0xFF);
}

const SkillNameInfo* TemplateRegistry::GetSkillName(std::uint32_t group, std::uint32_t entry) const {
    return InGroup(skillNames_, group, entry);
}

bool TemplateRegistry::HasAccountAttribute(std::uint32_t attribute, std::uint32_t position) const {
    const AccountAttribute* row = AtPosition(accountAttributes_, attribute);
    return row && position < row->flags.size() && row->flags[position] != 0;
}

std::uint32_t TemplateRegistry::GetCrimeInfo(std::uint32_t number) const {
    const std::uint32_t* value = AtPosition(crimeInfo_, number);
    return value ? *value : 0;
}

std::uint32_t TemplateRegistry::GetCrimeConfig(std::uint32_t number) const {
    const std::uint32_t* value = AtPosition(crimeConfig_, number);
    return value ? *value : 0;
}

const std::u16string* TemplateRegistry::FindString(std::uint32_t id) const { return Find(strings_, id); }

const ErrorMessageEntry* TemplateRegistry::GetErrorMessage(std::uint32_t errorCode) const {
    return AtPosition(errorMessages_, errorCode);
}

// The tables read straight into the registry: a damaged file leaves the rows read before the damage.
bool TemplateRegistry::ReadSpecialAttack(serialbuffer& b) { return ReadTemplateFile(b, specialAttacks_); }
bool TemplateRegistry::ReadImprovedVehicleInfo(serialbuffer& b) {
    return ReadTemplateFile(b, improvedVehicleInfo_);
}
bool TemplateRegistry::ReadMiningAbility(serialbuffer& b) { return ReadTemplateFile(b, miningAbilities_); }
bool TemplateRegistry::ReadClothesPriorityConv(serialbuffer& b) {
    return ReadU8TableFile(b, clothesPriority_);
}
bool TemplateRegistry::ReadWearedContainerIndexConv(serialbuffer& b) {
    return ReadU8TableFile(b, wearedContainerIndex_);
}
bool TemplateRegistry::ReadTownInfo(serialbuffer& b) { return ReadTemplateFile(b, towns_); }
bool TemplateRegistry::ReadMineInfo(serialbuffer& b) { return ReadTemplateFile(b, mines_); }
bool TemplateRegistry::ReadShopGoodsList(serialbuffer& b) { return ReadTemplateFile(b, shopGoods_); }
bool TemplateRegistry::ReadFactoryProductList(serialbuffer& b) {
    return ReadTemplateFile(b, factoryProducts_);
}
bool TemplateRegistry::ReadRankNameInfo(serialbuffer& b) { return ReadTemplateFile(b, rankNames_); }
bool TemplateRegistry::ReadAccountAttribute(serialbuffer& b) {
    return ReadTemplateFile(b, accountAttributes_);
}
bool TemplateRegistry::ReadCrimeInfo(serialbuffer& b) { return ReadU32TableFile(b, crimeInfo_); }
bool TemplateRegistry::ReadCrimeConfig(serialbuffer& b) { return ReadU32TableFile(b, crimeConfig_); }
bool TemplateRegistry::ReadErrorMessageTable(serialbuffer& b) { return ReadTemplateFile(b, errorMessages_); }
