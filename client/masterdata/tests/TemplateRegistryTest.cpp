/*
 * Checks a registry that is filled one kind at a time from serialized files and then asked for
 * records by a template id made of a kind and a row position. Tests build their buffers in memory
 * with the table helpers, read them into a registry of their own, and only then query it, since a
 * lookup depends on what was read before. A shared table of cases pairs a kind number with a file
 * builder and a typed getter, so the same loops can compare the general lookup with the typed one.
 * The later tests cover small tables addressed by bare position, where the width of the index and
 * the value returned past the end matter.
 */
#include "client/masterdata/TemplateRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/masterdata/TemplateId.h"
#include "client/masterdata/tests/RecordTestSupport.h"
#include "tests/support/SampleTableFiles.h"

namespace {

// Three rows whose keys tell the kind and position apart: kind x 100 + position.
template <class R>
serialbuffer KindFile(std::uint32_t kind) {
    // The row is filled through its ItemTemplate part, so one lambda serves each record type. Kind
    // 28 gets the keys 2800, 2801 and 2802, which differ from its ids 280000 to 280002.
    return RowsFile<R>(3, [kind](ItemTemplate& row, std::uint32_t i) { row.key = kind * 100 + i; });
}

struct KindCase {
    std::uint32_t kind;
    // Builds a new buffer at each call, so no two reads share one.
    std::function<serialbuffer(std::uint32_t)> file;
    // The per-kind getter, seen as the item part; null for the machine kinds.
    std::function<const ItemTemplate*(const TemplateRegistry&, std::uint32_t)> getter;
};

template <class R, class Getter>
KindCase Kind(std::uint32_t kind, Getter getter) {
    // The stated return type turns the getter's own record pointer into the common item pointer.
    // Without it the getters, which return different types, would not fit one lambda signature per
    // case.
    return {kind, KindFile<R>, [getter](const TemplateRegistry& r, std::uint32_t id) -> const ItemTemplate* {
                return (r.*getter)(id);
            }};
}

template <class R>
KindCase Machine(std::uint32_t kind) {
    // Machine kinds share one getter that is told only the id, so the registry has to work out the
    // kind from the id itself.
    return {kind, KindFile<R>, [](const TemplateRegistry& r, std::uint32_t id) -> const ItemTemplate* {
                return r.GetVehicleTemplate(id);
            }};
}

std::vector<KindCase> EveryKind() {
    using T = TemplateRegistry;
    // KindsWithoutATable relies on the numbers left out here, such as 25 and 47. A kind added to
    // this list must be taken out of that test.
    std::vector<KindCase> cases = {
        Kind<ContainerTemplate>(11, &T::GetContainerTemplate),
        Kind<VecContainerTemplate>(12, &T::GetVecContainerTemplate),
        Kind<FarmProductTemplate>(21, &T::GetFarmProductTemplate),
        Kind<MarineProductTemplate>(22, &T::GetMarineProductTemplate),
        Kind<StockFarmProductTemplate>(23, &T::GetStockFarmProductTemplate),
        Kind<ClothesTemplate>(24, &T::GetClothesTemplate),
        Kind<WeaponTemplate>(28, &T::GetWeaponTemplate),
        Kind<EngineTemplate>(29, &T::GetEngineTemplate),
        Kind<DevelopmentToolTemplate>(31, &T::GetDevelopmentToolTemplate),
        Kind<TargetTemplate>(33, &T::GetTargetTemplate),
        Kind<CampTemplate>(34, &T::GetCampTemplate),
        Kind<DyeTemplate>(35, &T::GetDyeTemplate),
        Kind<ShieldTemplate>(36, &T::GetShieldTemplate),
        Kind<MoneyTemplate>(50, &T::GetMoneyTemplate),
        Kind<RawMaterialTemplate>(51, &T::GetRawMaterialTemplate),
        Kind<FuelTemplate>(52, &T::GetFuelTemplate),
        Kind<OreTemplate>(53, &T::GetOreTemplate),
        Kind<AmmunitionTemplate>(54, &T::GetAmmunitionTemplate),
        Kind<EventItemTemplate>(55, &T::GetEventItemTemplate),
        Kind<BackGroundItemTemplate>(56, &T::GetBackGroundItemTemplate),
        Kind<WreckageTemplate>(57, &T::GetWreckageTemplate),
    };
    // These fourteen kinds load the same record type but keep separate tables; a row's key shows
    // which file it came from.
    for (std::uint32_t kind : {40, 41, 42, 43, 44, 45, 46, 100, 101, 102, 103, 104, 105, 106}) {
        cases.push_back(Machine<VehicleTemplate>(kind));
    }
    return cases;
}

TEST(TemplateRegistry, EveryKindResolvesFromItsOwnFile) {
    TemplateRegistry registry;
    const std::vector<KindCase> cases = EveryKind();
    // All files are read before the first lookup, so a kind that overwrote another kind's table
    // would show up in the second loop.
    for (const KindCase& c : cases) {
        serialbuffer file = c.file(c.kind);
        ASSERT_TRUE(registry.ReadItemTemplateFile(file, c.kind)) << c.kind;
    }
    for (const KindCase& c : cases) {
        for (std::uint32_t i = 0; i < 3; ++i) {
            // For kind 28 and position 2 the id is 28 * 10000 + 2 = 280002, and the row found must
            // carry key 2802.
            const std::uint32_t id = TemplateId::Make(c.kind, i);
            const ItemTemplate* item = registry.GetItemTemplate(id);
            ASSERT_NE(item, nullptr) << id;
            EXPECT_EQ(item->key, c.kind * 100 + i) << id;
            // Compares addresses, not contents: both lookups must lead to the same stored record.
            EXPECT_EQ(c.getter(registry, id), item) << id;
        }
        // Three rows occupy positions 0 to 2, so 3 is the first position past the end.
        EXPECT_EQ(registry.GetItemTemplate(TemplateId::Make(c.kind, 3)), nullptr) << c.kind;
        // Another kind's getter finds nothing, though the index is in range.
        const std::uint32_t otherKind = c.kind == 11 ? 12 : 11;
        // The foreign kind cannot be picked freely: the weapon getter also answers for shield ids,
        // as MachineSlotsAndShields shows. Kinds 11 and 12 have no such overlap with the getters
        // listed.
        EXPECT_EQ(c.getter(registry, TemplateId::Make(otherKind, 0)), nullptr) << c.kind;
    }
}

TEST(TemplateRegistry, KindsWithoutATable) {
    TemplateRegistry registry;
    // Filling every listed kind first means that a null below comes from the kind asked for, not
    // from an empty registry.
    for (const KindCase& c : EveryKind()) {
        serialbuffer file = c.file(c.kind);
        registry.ReadItemTemplateFile(file, c.kind);
    }
    // 25 and 47 lie in gaps, 10 is just below the first listed kind, and 99 and 107 stand on
    // either side of the 100 block. 429496 is the largest kind whose first id, 4294960000, still
    // fits in 32 bits.
    for (std::uint32_t kind : {0u, 10u, 25u, 47u, 99u, 107u, 429496u}) {
        // The file itself is a well-formed weapon file, so the refusal must come from the kind
        // number and not from the contents.
        serialbuffer file = KindFile<WeaponTemplate>(kind);
        EXPECT_FALSE(registry.ReadItemTemplateFile(file, kind)) << kind;
        EXPECT_EQ(registry.GetItemTemplate(TemplateId::Make(kind, 0)), nullptr) << kind;
    }
    // 250003 is kind 25 at position 3 and 470000 is kind 47 at position 0. The typed getters have
    // to turn such ids down as well as the general lookup.
    for (std::uint32_t id : {250003u, 470000u, TemplateId::kNone}) {
        EXPECT_EQ(registry.GetItemTemplate(id), nullptr) << id;
        EXPECT_EQ(registry.GetVehicleTemplate(id), nullptr) << id;
        EXPECT_EQ(registry.GetWeaponTemplate(id), nullptr) << id;
        EXPECT_EQ(registry.GetContainerTemplate(id), nullptr) << id;
        EXPECT_EQ(registry.GetShieldTemplate(id), nullptr) << id;
    }
}

TEST(TemplateRegistry, MachineSlotsAndShields) {
    TemplateRegistry registry;
    serialbuffer eventCars = KindFile<VehicleTemplate>(100);
    serialbuffer eventRooms = KindFile<VehicleTemplate>(104);
    serialbuffer shields = KindFile<ShieldTemplate>(36);
    ASSERT_TRUE(registry.ReadItemTemplateFile(eventCars, 100));
    ASSERT_TRUE(registry.ReadItemTemplateFile(eventRooms, 104));
    ASSERT_TRUE(registry.ReadItemTemplateFile(shields, 36));

    // Kinds 40 to 46 fill slots 0 to 6, so kind 100 takes slot 7 and kind 104 slot 7 + 4 = 11. Id
    // 1000002 is kind 100 at position 2, hence key 100 * 100 + 2.
    const VehicleTemplate* third = registry.GetVehicleTemplate(1000002);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->key, 10002u);  // slot 7, index 2
    ASSERT_NE(registry.GetVehicleTemplate(1040000), nullptr);
    EXPECT_EQ(registry.GetVehicleTemplate(1040000)->key, 10400u);  // slot 11
    EXPECT_EQ(registry.GetVehicleTemplate(400000), nullptr);       // kind 40 was not read

    const ShieldTemplate* shield = registry.GetShieldTemplate(360000);
    ASSERT_NE(shield, nullptr);
    // A shield can be read as a weapon: the weapon getter accepts kind 36 and returns the very
    // same record.
    EXPECT_EQ(registry.GetWeaponTemplate(360000), shield);
    EXPECT_EQ(registry.GetItemTemplate(360000), shield);
    // The reverse does not hold. With no weapon file read, a weapon id finds nothing, although a
    // shield sits at the same position.
    EXPECT_EQ(registry.GetWeaponTemplate(280000), nullptr);
}

TEST(TemplateRegistry, WeaponFileWithItsThirdRowCut) {
    TemplateRegistry registry;
    const serialbuffer whole = KindFile<WeaponTemplate>(28);
    // Dropping the last three bytes ends the data inside the third row and leaves the first two
    // whole.
    serialbuffer cut = Prefix(whole, whole.Size() - 3);
    // A false result does not mean that nothing was loaded: the rows completed before the cut stay
    // available, and the broken one is not exposed.
    EXPECT_FALSE(registry.ReadItemTemplateFile(cut, 28));
    EXPECT_NE(registry.GetItemTemplate(280000), nullptr);
    EXPECT_NE(registry.GetWeaponTemplate(280001), nullptr);
    EXPECT_EQ(registry.GetItemTemplate(280002), nullptr);
    EXPECT_EQ(registry.GetWeaponTemplate(280002), nullptr);
}

TEST(TemplateRegistry, PositionTablesUseTheLowBitsTheyAreGiven) {
    TemplateRegistry registry;
    serialbuffer priority = WriteTemplateFile(std::vector<std::uint8_t>{7, 8});
    serialbuffer worn = WriteTemplateFile(std::vector<std::uint8_t>{3, 4});
    serialbuffer crime = WriteTemplateFile(std::vector<std::uint32_t>{10, 20});
    // 45 rows make 44 the last valid position, which is what 300 becomes when cut to its low 8
    // bits (300 - 256).
    serialbuffer ranks = RowsFile<RankNameInfo>(
        45, [](RankNameInfo& row, std::uint32_t i) { row.rank = static_cast<std::uint8_t>(i); });
    serialbuffer attacks = RowsFile<SpecialAttackTemplate>(2, [](auto&, std::uint32_t) {});
    ASSERT_TRUE(registry.ReadClothesPriorityConv(priority));
    ASSERT_TRUE(registry.ReadWearedContainerIndexConv(worn));
    ASSERT_TRUE(registry.ReadCrimeInfo(crime));
    ASSERT_TRUE(registry.ReadRankNameInfo(ranks));
    ASSERT_TRUE(registry.ReadSpecialAttack(attacks));

    // The got values are computed while the case table is being built, so the tables have to be
    // read above this point.
    struct Case {
        const char* name;
        std::uint32_t got;
        std::uint32_t expected;
    };
    // The index is cut to 8 bits before the range check, so 256 reads entry 0 and 257 entry 1.
    // Past the end the worn table answers 255, while priority and crime answer 0, as does a table
    // that was not read.
    const Case kCases[] = {
        {"priority 1", registry.GetClothesPriority(1), 8},
        {"priority 256 is 0", registry.GetClothesPriority(256), 7},
        {"priority beyond", registry.GetClothesPriority(2), 0},
        {"worn 257 is 1", registry.GetWearedContainerIndex(257), 4},
        {"worn beyond", registry.GetWearedContainerIndex(2), 255},
        {"crime 1", registry.GetCrimeInfo(1), 20},
        {"crime beyond", registry.GetCrimeInfo(2), 0},
        {"crime config not read", registry.GetCrimeConfig(0), 0},
    };
    for (const Case& c : kCases) EXPECT_EQ(c.got, c.expected) << c.name;

    ASSERT_NE(registry.GetRankName(300), nullptr);
    EXPECT_EQ(registry.GetRankName(300)->rank, 44);
    EXPECT_EQ(registry.GetRankName(45), nullptr);
    // Special attacks keep 16 bits of the index, where rank names keep 8.
    EXPECT_NE(registry.GetSpecialAttack(0x10001), nullptr);  // low 16 bits: 1
    EXPECT_EQ(registry.GetSpecialAttack(2), nullptr);
}

TEST(TemplateRegistry, AccountAttributeFlags) {
    TemplateRegistry registry;
    serialbuffer file = RowsFile<AccountAttribute>(2, [](AccountAttribute& row, std::uint32_t i) {
        row.attribute = static_cast<std::uint8_t>(i);
        // A flag counts as set when it is not zero, so the 2 at position 3 reads as true just like
        // the 1 at position 1.
        row.flags = {0, 1, 0, 2};
    });
    ASSERT_TRUE(registry.ReadAccountAttribute(file));
    struct Case {
        std::uint32_t attribute;
        std::uint32_t position;
        bool has;
    };
    // Position 4 is past the four flags and attribute 2 is past the two rows; both answer false.
    const Case kCases[] = {{0, 1, true}, {1, 3, true}, {1, 0, false}, {1, 4, false}, {2, 1, false}};
    for (const Case& c : kCases) {
        EXPECT_EQ(registry.HasAccountAttribute(c.attribute, c.position), c.has)
            << c.attribute << "/" << c.position;
    }
}

TEST(TemplateRegistry, ErrorMessagesByPosition) {
    TemplateRegistry registry;
    serialbuffer file = RowsFile<ErrorMessageEntry>(3, [](ErrorMessageEntry& row, std::uint32_t i) {
        row.number = 900 + i;
        // The shown codes become 40, 0 and 42. The middle row proves that a zero code is kept and
        // does not hide the row.
        row.shownCode = i == 1 ? 0 : 40 + i;
        row.text = u"message";
    });
    ASSERT_TRUE(registry.ReadErrorMessageTable(file));
    // The argument is the row's position, not its number: 1 finds the row numbered 901.
    ASSERT_NE(registry.GetErrorMessage(1), nullptr);
    EXPECT_EQ(registry.GetErrorMessage(1)->number, 901u);
    EXPECT_EQ(registry.GetErrorMessage(1)->shownCode, 0u);
    EXPECT_EQ(registry.GetErrorMessage(3), nullptr);
}

}  // namespace
