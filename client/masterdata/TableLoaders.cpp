// The registry's tables looked up by key or by group. Each loader reads its whole
// file into a temporary vector first: a damaged file is dropped entirely and
// leaves its table as it was. Duplicate keys are not an error: the first record
// of a key stays, or the records of a key stand side by side in file order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "client/masterdata/TemplateFileReader.h"
#include "client/masterdata/TemplateRegistry.h"

namespace {

// The file's rows of class R added to the table, which keeps rows of equal keys in its own way.
template <class R, class Table>
bool LoadInto(serialbuffer& buffer, FieldPool& pool, Table& table) {
    RowVector<R> rows;
    if (!ReadTemplateFile(buffer, rows, &pool)) return false;
    table.Add(std::move(rows));
    return true;
}

template <class R, auto Key, SameKey kSameKey>
bool LoadKeyed(serialbuffer& buffer, FieldPool& pool, KeyedTable<R, Key, kSameKey>& table) {
    return LoadInto<R>(buffer, pool, table);
}

// Each row appended to group groupOf(row), the table growing to hold the group; a row for which groupOf
// gives no group is left out. Each group's room is made once, for all its new rows. Rows given as an
// lvalue are copied, otherwise moved.
template <class R, class Rows, class GroupOf>
void AddToGroups(std::vector<std::vector<R>>& groups, Rows&& rows, GroupOf groupOf) {
    std::vector<std::uint32_t> added;
    for (const R& row : rows) {
        if (const std::optional<std::size_t> g = groupOf(row)) {
            if (*g >= added.size()) added.resize(*g + 1);
            ++added[*g];
        }
    }
    if (added.size() > groups.size()) groups.resize(added.size());
    for (std::size_t g = 0; g < added.size(); ++g) groups[g].reserve(groups[g].size() + added[g]);
    for (R& row : rows) {
        const std::optional<std::size_t> g = groupOf(row);
        if (!g) continue;
        if constexpr (std::is_lvalue_reference_v<Rows>) {
            groups[*g].push_back(row);
        } else {
            groups[*g].push_back(std::move(row));
        }
    }
}

template <class R, class Group, class Owner>
bool LoadGroups(serialbuffer& buffer, FieldPool& pool, std::vector<std::vector<R>>& groups,
                Group Owner::*group) {
    RowVector<R> rows;
    if (!ReadTemplateFile(buffer, rows, &pool)) return false;
    AddToGroups(groups, std::move(rows),
                [group](const R& row) { return std::optional<std::size_t>(row.*group); });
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

bool TemplateRegistry::ReadVehicleImprovementLevelInfo(serialbuffer& b) { return LoadKeyed(b, fields_, improvementLevels_); }
bool TemplateRegistry::ReadTownFacilityInfo(serialbuffer& b) { return LoadKeyed(b, fields_, townFacilities_); }

bool TemplateRegistry::ReadShopInfo(serialbuffer& b) { return LoadInto<ShopInfoTemplate>(b, fields_, facilities_); }
bool TemplateRegistry::ReadFactoryInfo(serialbuffer& b) { return LoadInto<FactoryInfoTemplate>(b, fields_, facilities_); }
bool TemplateRegistry::ReadFacilityBasicInfo(serialbuffer& b) { return LoadInto<FacilityBasicInfoTemplate>(b, fields_, facilities_); }

bool TemplateRegistry::ReadFacilitySubCategoryInfo(serialbuffer& b) { return LoadGroups(b, fields_, facilitySubCategories_, &FacilitySubCategoryInfo::category); }
// clang-format on

// The groups first, then the looks-id map from the same records.
bool TemplateRegistry::ReadClothesLooksInfo(serialbuffer& buffer) {
    RowVector<ClothesLooksInfoTemplate> rows;
    if (!ReadTemplateFile(buffer, rows, &fields_)) return false;
    AddToGroups(clothesLooksByGroup_, rows, [](const ClothesLooksInfoTemplate& row) {
        return std::optional<std::size_t>(row.looksPart);
    });
    clothesLooksById_.Add(std::move(rows));
    return true;
}

// Groups are 0 to 127; a row with a negative group names no group and is skipped.
bool TemplateRegistry::ReadSkillNameInfo(serialbuffer& buffer) {
    RowVector<SkillNameInfo> rows;
    if (!ReadTemplateFile(buffer, rows, &fields_)) return false;
    AddToGroups(skillNames_, std::move(rows), [](const SkillNameInfo& row) {
        return row.skillGroup >= 0 ? std::optional<std::size_t>(row.skillGroup) : std::nullopt;
    });
    return true;
}

bool TemplateRegistry::ReadStringTable(serialbuffer& buffer) { return LoadKeyed(buffer, fields_, strings_); }
