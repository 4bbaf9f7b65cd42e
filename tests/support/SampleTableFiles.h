/*
 * Builds in-memory table files for tests and feeds them to the registry's readers. Two paths share
 * WriteTemplateFile: the file builders make n rows from a row count and hand back the buffer,
 * while the loaders take rows a test has filled itself, serialise them and pass the buffer
 * straight to a TemplateRegistry reader. SampleTableFiles sits on top of the builders and pairs a
 * buffer with the name of its table. Row contents depend on the row index and n alone, so a test
 * can work out what row i must hold after loading.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/masterdata/TemplateFileWriter.h"
#include "client/masterdata/TemplateRegistry.h"
#include "serial/serialbuffer.h"

// A table file of n rows of class R, row i made by stamp(row, i) from a default row.
template <class R, class Stamp>
serialbuffer RowsFile(std::uint32_t n, Stamp stamp) {
    // The vector value-initialises its rows, so a field the stamp leaves alone keeps the default
    // of R. With n = 0 the stamp is never called and the file is written from an empty vector.
    std::vector<R> rows(n);
    // The stamp gets the row by reference and changes it in place; a stamp taking its row by value
    // would leave the table at its defaults.
    for (std::uint32_t i = 0; i < n; ++i) stamp(rows[i], i);
    return WriteTemplateFile(rows);
}

// Reads the rows into the registry through one of its file readers, as from a file holding them.
template <class R>
bool LoadRows(bool (TemplateRegistry::*read)(serialbuffer&), TemplateRegistry& registry,
              const std::vector<R>& rows) {
    // The buffer needs a name because the readers take a non-const reference, which a temporary
    // cannot bind to. The caller's rows are const and stay as they were, so the same rows can be
    // loaded again.
    serialbuffer file = WriteTemplateFile(rows);
    // The parentheses are required, since a call binds tighter than .* does. The answer is the
    // reader's own, so a test can expect a refusal as well as a success.
    return (registry.*read)(file);
}

// The same for the item-template rows of one kind.
template <class R>
bool LoadKindRows(TemplateRegistry& registry, const std::vector<R>& rows, std::uint32_t kind) {
    serialbuffer file = WriteTemplateFile(rows);
    // The reader gets a buffer and a number, not the type R, so the caller must pass the kind that
    // belongs to R; nothing here checks that the two match.
    return registry.ReadItemTemplateFile(file, kind);
}

// Makes the rows of one item table by giving RowsFile a stamp that knows just the base fields. R
// must therefore derive from ItemTemplate, or be it, and whatever R adds to the base stays at its
// default.
template <class R>
serialbuffer ItemRowsFile(std::uint32_t n) {
    return RowsFile<R>(n, [](ItemTemplate& row, std::uint32_t i) {
        // The key equals the row index, so keys are unique within one file but repeat from one
        // item file to the next: row 5 has key 5 in each of them.
        row.key = i;
        // One letter from A to Z closes the name: row 0 is "Template A", row 25 "Template Z" and
        // row 26 "Template A" again. Above 26 rows a name no longer picks out one row, while the
        // key still does.
        row.displayName = u"Template " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
    });
}

// A table of plain 32-bit numbers instead of records, written through the same WriteTemplateFile.
inline serialbuffer NumbersFile(std::uint32_t n) {
    std::vector<std::uint32_t> values(n);
    // The values run 0, 3, 6, 9, so from the second one on a value differs from its index and a
    // test can tell the two apart.
    for (std::uint32_t i = 0; i < n; ++i) values[i] = i * 3;
    return WriteTemplateFile(values);
}

// The one-byte counterpart of the number table, used for the two conversion tables in the list
// below.
inline serialbuffer BytesFile(std::uint32_t n) {
    std::vector<std::uint8_t> values(n);
    // The remainder keeps each value between 0 and 19, whatever n is: entry 19 holds 19, entry 20
    // holds 0 and entry 47 holds 7.
    for (std::uint32_t i = 0; i < n; ++i) values[i] = static_cast<std::uint8_t>(i % 20);
    return WriteTemplateFile(values);
}

// Every file of "resource/DATA/dat_0008/" with n rows each, keys 0 to n - 1 (facility
// ids by type, improvement levels three to an id, towns ten facilities apart, groups
// modulo a few). The names are spelt as in the client's step table, the files read by
// the loading task.
inline std::vector<std::pair<std::string, serialbuffer>> SampleTableFiles(std::uint32_t n) {
    // Turns a pointer to a key field into a stamp that writes the row index there, so row 4 gets
    // 4. The inner lambda captures the pointer by value because it outlives the call that made it.
    // The index is converted to the type of the field on assignment.
    auto id = [](auto member) { return [member](auto& row, std::uint32_t i) { row.*member = i; }; };
    // All buffers are built anew on each call, and the vector copies its pairs out of the
    // initializer list, so a large n costs memory and time for the whole set. The vehicle tables
    // share one row type and one stamp, so just their names tell them apart. SpecialAttackTemplate
    // has an empty stamp: its rows stay at their defaults and carry no index.
    return {
        {"ContainerTemplate.dat", ItemRowsFile<ContainerTemplate>(n)},
        {"VecContainerTemplate.dat", ItemRowsFile<VecContainerTemplate>(n)},
        {"MoneyTemplate.dat", ItemRowsFile<MoneyTemplate>(n)},
        {"FarmProductTemplate.dat", ItemRowsFile<FarmProductTemplate>(n)},
        {"MarineProductTemplate.dat", ItemRowsFile<MarineProductTemplate>(n)},
        {"StockFarmProductTemplate.dat", ItemRowsFile<StockFarmProductTemplate>(n)},
        {"ClothesTemplate.dat", ItemRowsFile<ClothesTemplate>(n)},
        {"WeaponTemplate.dat", ItemRowsFile<WeaponTemplate>(n)},
        {"EngineTemplate.dat", ItemRowsFile<EngineTemplate>(n)},
        {"DevelopmentToolTemplate.dat", ItemRowsFile<DevelopmentToolTemplate>(n)},
        {"RawMaterialTemplate.dat", ItemRowsFile<RawMaterialTemplate>(n)},
        {"OreTemplate.dat", ItemRowsFile<OreTemplate>(n)},
        {"FuelTemplate.dat", ItemRowsFile<FuelTemplate>(n)},
        {"AmmunitionTemplate.dat", ItemRowsFile<AmmunitionTemplate>(n)},
        {"EventItemTemplate.dat", ItemRowsFile<EventItemTemplate>(n)},
        {"BackGroundItemTemplate.dat", ItemRowsFile<BackGroundItemTemplate>(n)},
        {"WreckageTemplate.dat", ItemRowsFile<WreckageTemplate>(n)},
        {"TargetTemplate.dat", ItemRowsFile<TargetTemplate>(n)},
        {"CampTemplate.dat", ItemRowsFile<CampTemplate>(n)},
        {"DyeTemplate.dat", ItemRowsFile<DyeTemplate>(n)},
        {"ShieldTemplate.dat", ItemRowsFile<ShieldTemplate>(n)},
        {"CarTemplate.dat", ItemRowsFile<VehicleTemplate>(n)},
        {"BFTemplate.dat", ItemRowsFile<VehicleTemplate>(n)},
        {"HFTemplate.dat", ItemRowsFile<VehicleTemplate>(n)},
        {"FighterTemplate.dat", ItemRowsFile<VehicleTemplate>(n)},
        {"VehicleWithRoomTemplate.dat", ItemRowsFile<VehicleTemplate>(n)},
        {"BattleShipTemplate.dat", ItemRowsFile<VehicleTemplate>(n)},
        {"TankTemplate.dat", ItemRowsFile<VehicleTemplate>(n)},
        {"EventCarTemplate.dat", ItemRowsFile<VehicleTemplate>(n)},
        {"EventBFTemplate.dat", ItemRowsFile<VehicleTemplate>(n)},
        {"EventHFTemplate.dat", ItemRowsFile<VehicleTemplate>(n)},
        {"EventFighterTemplate.dat", ItemRowsFile<VehicleTemplate>(n)},
        {"EventVehicleWithRoomTemplate.dat", ItemRowsFile<VehicleTemplate>(n)},
        {"EventBattleShipTemplate.dat", ItemRowsFile<VehicleTemplate>(n)},
        {"EventTankTemplate.dat", ItemRowsFile<VehicleTemplate>(n)},
        {"VehicleEquipmentTemplate.dat",
         RowsFile<VehicleEquipmentTemplate>(n, id(&VehicleEquipmentTemplate::equipmentId))},
        {"SpecialAttackTemplate.dat", RowsFile<SpecialAttackTemplate>(n, [](auto&, std::uint32_t) {})},
        {"ImprovedVehicleInfoTemplate.dat",
         RowsFile<ImprovedVehicleInfoTemplate>(n, id(&ImprovedVehicleInfoTemplate::id))},
        {"MiningAbilityTemplate.dat", RowsFile<MiningAbilityTemplate>(n, id(&MiningAbilityTemplate::id))},
        {"TDConv_AppendItemInfoPackTemplate.dat",
         RowsFile<AppendItemInfoPackTemplate>(n, id(&AppendItemInfoPackTemplate::id))},
        {"ItemDescriptionInfo.dat", RowsFile<ItemDescriptionInfo>(n, id(&ItemDescriptionInfo::id))},
        {"ClothesLooksInfoTemplate.dat",
         RowsFile<ClothesLooksInfoTemplate>(n,
                                            [](auto& row, std::uint32_t i) {
                                                // Parts repeat after 20 rows while the template id
                                                // below keeps rising: rows 1 and 21 share part 1 but
                                                // have ids 240001 and 240021.
                                                row.looksPart = static_cast<std::uint8_t>(i % 20);
                                                row.templateId = 240000 + i;
                                            })},
        {"TemplateColorInfo.dat", RowsFile<TemplateColorInfo>(n, id(&TemplateColorInfo::templateId))},
        {"ClothesPriorityConv.dat", BytesFile(n)},
        {"WearedContainerIndexConv.dat", BytesFile(n)},
        {"VehicleProductionTemplate.dat",
         RowsFile<VehicleProductionTemplate>(n, id(&VehicleProductionTemplate::productionId))},
        {"RawMaterialProductionTemplate.dat",
         RowsFile<RawMaterialProductionTemplate>(n, id(&RawMaterialProductionTemplate::productionId))},
        {"WeaponProductionTemplate.dat",
         RowsFile<WeaponProductionTemplate>(n, id(&WeaponProductionTemplate::productionId))},
        {"ClothesProductionTemplate.dat",
         RowsFile<ClothesProductionTemplate>(n, id(&ClothesProductionTemplate::productionId))},
        {"VehicleImprovementTemplate.dat",
         RowsFile<VehicleImprovementTemplate>(n, id(&VehicleImprovementTemplate::id))},
        {"VehicleImprovementLevelInfo.dat",
         RowsFile<VehicleImprovementLevelInfo>(
             n, [](auto& row, std::uint32_t i) { row.improvementId = i / 3; })},
        {"MiningTemplate.dat", RowsFile<MiningTemplate>(n, id(&MiningTemplate::id))},
        {"TownInfoTemplate.dat", RowsFile<TownInfoTemplate>(n, id(&TownInfoTemplate::id))},
        {"MineInfoTemplate.dat", RowsFile<MineInfoTemplate>(n, id(&MineInfoTemplate::id))},
        {"ShopObjectTemplate.dat", RowsFile<ShopObjectTemplate>(n, id(&ShopObjectTemplate::objectId))},
        {"FacilitySubCategoryInfo.dat",
         RowsFile<FacilitySubCategoryInfo>(n,
                                           [](auto& row, std::uint32_t i) {
                                               // Category and entry are the remainder and the
                                               // quotient of the index by 8, so the pair is unique
                                               // although neither half is. Row 10 becomes category
                                               // 2, entry 1, and row 18 category 2, entry 2.
                                               row.category = static_cast<std::uint16_t>(i % 8);
                                               row.entry = static_cast<std::uint16_t>(i / 8);
                                           })},
        {"TownFacilityInfoTemplate.dat", RowsFile<TownFacilityInfoTemplate>(n,
                                                                            [](auto& row, std::uint32_t i) {
                                                                                // Ten towns, 0 to 9, take the facilities in turn:
                                                                                // town 3 lists facilities 3, 13 and 23 when n is 24.
                                                                                // With fewer than ten rows the higher towns have no
                                                                                // facility at all.
                                                                                row.townId = i % 10;
                                                                                row.facilityType = 2;
                                                                                // The same ids 0 to n - 1 come back in the shop,
                                                                                // factory and basic facility tables, so an id
                                                                                // without its facility type does not name one row
                                                                                // across these files.
                                                                                row.facilityId = i;
                                                                                // Three flags, all set, so the facility is open to
                                                                                // nations 0, 1 and 2.
                                                                                row.nationFlags = {1, 1, 1};
                                                                            })},
        {"ShopInfoTemplate.dat", RowsFile<ShopInfoTemplate>(n,
                                                            [](auto& row, std::uint32_t i) {
                                                                // The type comes from the record class's own
                                                                // constant, so these rows follow it if its value
                                                                // changes.
                                                                row.facilityType =
                                                                    FacilityBasicInfoTemplate::kShopType;
                                                                row.facilityId = i;
                                                            })},
        {"ShopGoodsList.dat", RowsFile<ShopGoodsEntry>(n, id(&ShopGoodsEntry::value))},
        {"FactoryInfoTemplate.dat",
         RowsFile<FactoryInfoTemplate>(n,
                                       [](auto& row, std::uint32_t i) {
                                           // Same layout of ids as the shops, under the factory
                                           // type.
                                           row.facilityType = FacilityBasicInfoTemplate::kFactoryType;
                                           row.facilityId = i;
                                       })},
        {"FactoryProductList.dat", RowsFile<FactoryProductEntry>(n, id(&FactoryProductEntry::value))},
        {"MineBlockTemplate.dat", RowsFile<MineBlockTemplate>(n, id(&MineBlockTemplate::blockId))},
        {"FacilityBasicInfoTemplate.dat", RowsFile<FacilityBasicInfoTemplate>(n,
                                                                              [](auto& row, std::uint32_t i) {
                                                                                  // One fixed type for the whole table, so the
                                                                                  // facility id is what separates these rows.
                                                                                  row.facilityType = 1;
                                                                                  row.facilityId = i;
                                                                              })},
        {"RankNameInfo.dat",
         RowsFile<RankNameInfo>(n,
                                [](auto& row, std::uint32_t i) { row.rank = static_cast<std::uint8_t>(i); })},
        {"SkillNameInfo.dat",
         RowsFile<SkillNameInfo>(
             n, [](auto& row, std::uint32_t i) { row.skillGroup = static_cast<std::int8_t>(i % 4); })},
        {"AccountAttribute.dat", RowsFile<AccountAttribute>(n,
                                                            [](auto& row, std::uint32_t i) {
                                                                // The cast keeps the low eight bits, so attributes
                                                                // are unique up to 256 rows; row 256 would get 0
                                                                // again. The ranks in RankNameInfo.dat wrap in the
                                                                // same way.
                                                                row.attribute = static_cast<std::uint8_t>(i);
                                                                // Set and clear flags alternate, so a reader that
                                                                // shifts the list by one place gives a visibly
                                                                // different result.
                                                                row.flags = {0, 1, 0, 1};
                                                            })},
        {"CrimeInfo.dat", NumbersFile(n)},
        {"CrimeConfig.dat", NumbersFile(n)},
        {"StringTable.dat", RowsFile<StringTableRecord>(n,
                                                        [](auto& row, std::uint32_t i) {
                                                            row.stringId = i;
                                                            // The text is the same in each row, so a lookup must
                                                            // be checked by its id and not by its text.
                                                            row.text = u"text";
                                                        })},
        {"ErrorMessageTable.dat", RowsFile<ErrorMessageEntry>(n,
                                                              [](auto& row, std::uint32_t i) {
                                                                  row.number = i;
                                                                  // Number and shown code are equal here; a test that
                                                                  // must tell them apart needs rows of its own.
                                                                  row.shownCode = i;
                                                                  row.text = u"error";
                                                              })},
    };
}
