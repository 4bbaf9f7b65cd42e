// The registry's tables looked up by key or by group. Each loader reads its whole
// file into a temporary vector first: a damaged file is dropped entirely and
// leaves its table as it was. Duplicate keys are not an error: the first record
// of a key stays (maps), or the records stand side by side (lists and groups).
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "client/masterdata/TemplateFileReader.h"
#include "client/masterdata/TemplateRegistry.h"

namespace {

// Each record under its key; the first record of a key wins.
template <class R, auto Key>
bool LoadKeyed(serialbuffer& buffer, FieldPool& pool, KeyedTable<R, Key>& table) {
    RowVector<R> rows;
    if (!ReadTemplateFile(buffer, rows, &pool)) return false;
    table.Add(std::move(rows));
    return true;
}

// Each record appended to its key's list, in file order.
template <class R, class Owner>
bool LoadListsPerKey(serialbuffer& buffer, FieldPool& pool, std::map<std::uint32_t, std::vector<R>>& table,
                     std::uint32_t Owner::*key) {
    RowVector<R> rows;
    if (!ReadTemplateFile(buffer, rows, &pool)) return false;
    for (R& row : rows) table[row.*key].push_back(std::move(row));
    return true;
}

// Each record appended to group g, the table growing to g + 1 groups where needed.
template <class R, class Group, class Row>
void AddToGroup(std::vector<std::vector<R>>& groups, Group group, Row&& row) {
    const std::size_t g = group;
    if (g >= groups.size()) groups.resize(g + 1);
    groups[g].push_back(std::forward<Row>(row));
}

template <class R, class Group, class Owner>
bool LoadGroups(serialbuffer& buffer, FieldPool& pool, std::vector<std::vector<R>>& groups,
                Group Owner::*group) {
    RowVector<R> rows;
    if (!ReadTemplateFile(buffer, rows, &pool)) return false;
    for (R& row : rows) AddToGroup(groups, row.*group, std::move(row));
    return true;
}

// Shop, factory and basic records share one map keyed by (low byte of the type, id).
template <class R>
bool LoadFacilities(
    serialbuffer& buffer, FieldPool& pool,
    std::map<FacilityKey, std::unique_ptr<FacilityBasicInfoTemplate>, FacilityKeyLess>& table) {
    RowVector<R> rows;
    if (!ReadTemplateFile(buffer, rows, &pool)) return false;
    for (R& row : rows) {
        auto [at, added] = table.try_emplace(FacilityKey{row.KeyType(), row.facilityId});
        if (added) at->second = std::make_unique<R>(std::move(row));
    }
    return true;
}

}  // namespace

// clang-format off
bool TemplateRegistry::ReadVehicleEquipmentTemplate(serialbuffer& b) { return LoadKeyed(b, fields_, vehicleEquipment_); }
bool TemplateRegistry::ReadAppendItemInfoPack(serialbuffer& b) { return LoadKeyed(b, fields_, appendItemInfoPacks_); }
bool TemplateRegistry::ReadItemDescriptionInfo(serialbuffer& b) { return LoadKeyed(b, fields_, itemDescriptions_); }
bool TemplateRegistry::ReadTemplateColorInfo(serialbuffer& b) { return LoadKeyed(b, fields_, templateColors_); }
bool TemplateRegistry::ReadVehicleProduction(serialbuffer& b) { return LoadKeyed(b, fields_, vehicleProduction_); }
bool TemplateRegistry::ReadRawMaterialProduction(serialbuffer& b) { return LoadKeyed(b, fields_, rawMaterialProduction_); }
bool TemplateRegistry::ReadWeaponProduction(serialbuffer& b) { return LoadKeyed(b, fields_, weaponProduction_); }
bool TemplateRegistry::ReadClothesProduction(serialbuffer& b) { return LoadKeyed(b, fields_, clothesProduction_); }
bool TemplateRegistry::ReadVehicleImprovement(serialbuffer& b) { return LoadKeyed(b, fields_, vehicleImprovements_); }
bool TemplateRegistry::ReadMiningTemplate(serialbuffer& b) { return LoadKeyed(b, fields_, mining_); }
bool TemplateRegistry::ReadMineBlockTemplate(serialbuffer& b) { return LoadKeyed(b, fields_, mineBlocks_); }
bool TemplateRegistry::ReadShopObjectTemplate(serialbuffer& b) { return LoadKeyed(b, fields_, shopObjects_); }

bool TemplateRegistry::ReadVehicleImprovementLevelInfo(serialbuffer& b) { return LoadListsPerKey(b, fields_, improvementLevels_, &VehicleImprovementLevelInfo::improvementId); }
bool TemplateRegistry::ReadTownFacilityInfo(serialbuffer& b) { return LoadListsPerKey(b, fields_, townFacilities_, &TownFacilityInfoTemplate::townId); }

bool TemplateRegistry::ReadShopInfo(serialbuffer& b) { return LoadFacilities<ShopInfoTemplate>(b, fields_, facilities_); }
bool TemplateRegistry::ReadFactoryInfo(serialbuffer& b) { return LoadFacilities<FactoryInfoTemplate>(b, fields_, facilities_); }
bool TemplateRegistry::ReadFacilityBasicInfo(serialbuffer& b) { return LoadFacilities<FacilityBasicInfoTemplate>(b, fields_, facilities_); }

bool TemplateRegistry::ReadFacilitySubCategoryInfo(serialbuffer& b) { return LoadGroups(b, fields_, facilitySubCategories_, &FacilitySubCategoryInfo::category); }
// clang-format on

// The groups first, then the looks-id map from the same records.
bool TemplateRegistry::ReadClothesLooksInfo(serialbuffer& buffer) {
    RowVector<ClothesLooksInfoTemplate> rows;
    if (!ReadTemplateFile(buffer, rows, &fields_)) return false;
    for (const ClothesLooksInfoTemplate& row : rows) AddToGroup(clothesLooksByGroup_, row.looksPart, row);
    clothesLooksById_.Add(std::move(rows));
    return true;
}

// Groups are 0 to 127; a row with a negative group names no group and is skipped.
bool TemplateRegistry::ReadSkillNameInfo(serialbuffer& buffer) {
    RowVector<SkillNameInfo> rows;
    if (!ReadTemplateFile(buffer, rows, &fields_)) return false;
    for (SkillNameInfo& row : rows) {
        if (row.skillGroup >= 0) AddToGroup(skillNames_, row.skillGroup, std::move(row));
    }
    return true;
}

bool TemplateRegistry::ReadStringTable(serialbuffer& buffer) { return LoadKeyed(buffer, fields_, strings_); }
