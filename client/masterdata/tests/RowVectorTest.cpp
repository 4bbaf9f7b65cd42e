#include "client/masterdata/RowVector.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <typeinfo>

#include "client/masterdata/TemplateRegistry.h"

namespace {

// Rows of the tables are made without being cleared first, so every member of every record must start
// from an initial value of its own: made over memory full of other bytes, a row equals a cleared one.
template <class R>
void ExpectStartsFromItsOwnValues() {
    alignas(R) std::byte storage[sizeof(R)];
    std::memset(storage, 0xA5, sizeof storage);
    RowAllocator<R> allocator;
    R* row = reinterpret_cast<R*>(storage);
    allocator.construct(row);
    EXPECT_TRUE(*row == R{}) << typeid(R).name();
    row->~R();
}

template <class... R>
void ExpectEachStartsFromItsOwnValues() {
    (ExpectStartsFromItsOwnValues<R>(), ...);
}

TEST(RowVector, EveryRecordStartsFromItsOwnValues) {
#define KQ_ITEM_KIND_RECORD(kind, name, classType, listCode) name##Template,
    ExpectEachStartsFromItsOwnValues<
        KQ_ITEM_TEMPLATE_KINDS(KQ_ITEM_KIND_RECORD) VehicleTemplate, VehicleEquipmentTemplate,
        SpecialAttackTemplate, ImprovedVehicleInfoTemplate, MiningAbilityTemplate, AppendItemInfoPackTemplate,
        ItemDescriptionInfo, ClothesLooksInfoTemplate, TemplateColorInfo, VehicleProductionTemplate,
        RawMaterialProductionTemplate, WeaponProductionTemplate, ClothesProductionTemplate,
        VehicleImprovementTemplate, VehicleImprovementLevelInfo, MiningTemplate, TownInfoTemplate,
        MineInfoTemplate, ShopObjectTemplate, FacilitySubCategoryInfo, TownFacilityInfoTemplate,
        ShopInfoTemplate, ShopGoodsEntry, FactoryInfoTemplate, FactoryProductEntry, MineBlockTemplate,
        FacilityBasicInfoTemplate, RankNameInfo, SkillNameInfo, AccountAttribute, StringTableRecord,
        ErrorMessageEntry>();
#undef KQ_ITEM_KIND_RECORD
}

// Made with arguments, a row is the copy or the move it is given.
TEST(RowVector, RowsGivenAreCopiedOrMoved) {
    RowVector<ItemTemplate> rows;
    ItemTemplate item;
    item.key = 5;
    item.displayName = u"Rifle";
    rows.push_back(item);
    rows.push_back(std::move(item));
    rows.resize(3);
    EXPECT_EQ(rows[0].displayName, u"Rifle");
    EXPECT_EQ(rows[1].key, 5u);
    EXPECT_EQ(rows[1].displayName, u"Rifle");
    EXPECT_TRUE(rows[2] == ItemTemplate{});
}

}  // namespace
