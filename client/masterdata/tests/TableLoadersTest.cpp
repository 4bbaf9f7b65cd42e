/*
 * Builds table files in memory, loads them into a fresh TemplateRegistry per test and looks the
 * rows up again. Three ways of storing rows are covered: one row per key where the first stays,
 * rows grouped under a key and reached by position, and facility rows of several classes sharing
 * one set of keys. Small helpers make rows that carry a distinguishing value, so that a lookup
 * shows which of several rows with equal keys was kept. The last test checks that a file cut short
 * leaves the registry as it was.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "client/masterdata/TemplateRegistry.h"
#include "client/masterdata/tests/RecordTestSupport.h"
#include "tests/support/SampleTableFiles.h"

namespace {

// Takes the rows by value, so a test can pass a braced std::vector and have the record class
// deduced from its elements.
template <class R>
serialbuffer FileOf(std::vector<R> rows) {
    return WriteTemplateFile(rows);
}

// The slot kind marks the row: tests give rows with equal ids different slot kinds and read the
// survivor off slotKinds.
VehicleEquipmentTemplate Equipment(std::uint32_t id, std::uint32_t slotKind) {
    VehicleEquipmentTemplate row;
    row.equipmentId = id;
    row.slotKinds = {slotKind};
    return row;
}

// The level set here is only a value the row carries. GetVehicleImprovementLevel takes the row's
// place among those of its id, counted from 1, so Level(7, 30) can be the answer for level 2.
VehicleImprovementLevelInfo Level(std::uint32_t id, std::uint8_t level) {
    VehicleImprovementLevelInfo row;
    row.improvementId = id;
    row.level = level;
    return row;
}

// Works for the shop, factory and basic classes alike, as each has these three fields. The
// sub-category marks the row and must not be 0, which the tables of expected values use for no
// row.
template <class R>
R Facility(std::uint32_t type, std::uint32_t id, std::uint32_t subCategory) {
    R row;
    row.facilityType = type;
    row.facilityId = id;
    row.subCategory = subCategory;
    return row;
}

// The mining time tells a row already held from a later one with the same block id.
MineBlockTemplate Block(std::uint32_t id, std::uint32_t miningTime) {
    MineBlockTemplate row;
    row.blockId = id;
    row.miningTime = miningTime;
    return row;
}

// Covers a repeated key within one file and across two files, since a loader could get one right
// and the other wrong.
TEST(TableLoaders, FirstRecordOfAKeyWins) {
    TemplateRegistry registry;
    serialbuffer equipment = FileOf(std::vector{Equipment(5, 1), Equipment(6, 2), Equipment(5, 3)});
    ASSERT_TRUE(registry.ReadVehicleEquipmentTemplate(equipment));
    ASSERT_NE(registry.FindVehicleEquipment(5), nullptr);
    EXPECT_EQ(registry.FindVehicleEquipment(5)->slotKinds, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(registry.FindVehicleEquipment(7), nullptr);
    // A second file adds the keys not held yet, in any order, and leaves the ones held as they were.
    serialbuffer more =
        FileOf(std::vector{Equipment(9, 4), Equipment(6, 5), Equipment(2, 6), Equipment(9, 7)});
    ASSERT_TRUE(registry.ReadVehicleEquipmentTemplate(more));
    // Id 2 is new, 5 and 6 keep the rows of the first file, and 9 takes slot kind 4 from the
    // earlier of its two rows in the second file. The new ids fall below and above the held ones,
    // so appending the second file's rows unsorted would not be enough for a search by order.
    const std::pair<std::uint32_t, std::uint32_t> slotKindById[] = {{2, 6}, {5, 1}, {6, 2}, {9, 4}};
    for (auto [id, slotKind] : slotKindById) {
        ASSERT_NE(registry.FindVehicleEquipment(id), nullptr) << id;
        EXPECT_EQ(registry.FindVehicleEquipment(id)->slotKinds, (std::vector<std::uint32_t>{slotKind})) << id;
    }
    // With 2, 5, 6 and 9 held, these ids lie below, between and above the keys, where a search
    // that returns the nearest row would be caught.
    for (std::uint32_t missing : {1u, 3u, 7u, 10u})
        EXPECT_EQ(registry.FindVehicleEquipment(missing), nullptr);

    // A null result means that there is no such id, so a string whose text is empty must still
    // give a pointer. Of the two rows for id 2 the first text stays.
    StringTableRecord empty, first, second;
    empty.stringId = 1;
    first.stringId = 2;
    first.text = u"first";
    second.stringId = 2;
    second.text = u"second";
    serialbuffer strings = FileOf(std::vector{empty, first, second});
    ASSERT_TRUE(registry.ReadStringTable(strings));
    ASSERT_NE(registry.FindString(1), nullptr);  // an empty text is an entry
    EXPECT_EQ(*registry.FindString(1), u"");
    ASSERT_NE(registry.FindString(2), nullptr);
    EXPECT_EQ(*registry.FindString(2), u"first");
    EXPECT_EQ(registry.FindString(3), nullptr);
}

// Rows sharing an id are all kept here, unlike in the tables of single rows, and their order in
// the file decides which level they answer for.
TEST(TableLoaders, ImprovementLevelsInFileOrder) {
    TemplateRegistry registry;
    serialbuffer levels = FileOf(std::vector{Level(7, 10), Level(9, 20), Level(7, 30)});
    ASSERT_TRUE(registry.ReadVehicleImprovementLevelInfo(levels));
    // A second file adds levels after those of the first.
    serialbuffer more = FileOf(std::vector{Level(7, 40)});
    ASSERT_TRUE(registry.ReadVehicleImprovementLevelInfo(more));
    struct Case {
        std::uint32_t id;
        std::uint8_t level;
        int rowLevel;  // -1: none
    };
    // Id 7 gathers 10 and 30 from the first file, with the row of id 9 between them left out, then
    // 40 from the second. Levels count from 1, so 0 finds nothing and 4 is one past the end.
    const Case kCases[] = {{7, 0, -1}, {7, 1, 10}, {7, 2, 30}, {7, 3, 40},
                           {7, 4, -1}, {9, 1, 20}, {9, 2, -1}, {8, 1, -1}};
    for (const Case& c : kCases) {
        const VehicleImprovementLevelInfo* row = registry.GetVehicleImprovementLevel(c.id, c.level);
        // The level is cast to int because a std::uint8_t would be printed as a character.
        EXPECT_EQ(row ? row->level : -1, c.rowLevel) << c.id << " level " << int(c.level);
    }
}

// The same rows are reached in two ways, by group and position and by looks id, and the two treat
// a repeated id differently.
TEST(TableLoaders, ClothesLooksGroupsAndIds) {
    TemplateRegistry registry;
    ClothesLooksInfoTemplate a, b, c;
    a.looksPart = 5;
    a.templateId = 240001;
    a.looksIndex = 1;
    b.looksPart = 5;
    b.templateId = 240002;
    c.looksPart = 2;
    c.templateId = 240001;  // a second row for one looks id: the first stays
    c.looksIndex = 3;
    serialbuffer file = FileOf(std::vector{a, b, c});
    ASSERT_TRUE(registry.ReadClothesLooksInfo(file));
    // Only groups 2 and 5 have rows, so the groups before, between and after them must come back
    // empty.
    for (std::uint32_t group : {0u, 1u, 3u, 4u, 6u})
        EXPECT_EQ(registry.GetClothesLooksEntry(group, 0), nullptr) << group;
    EXPECT_EQ(registry.GetClothesLooksEntry(5, 0)->templateId, 240001u);
    EXPECT_EQ(registry.GetClothesLooksEntry(5, 1)->templateId, 240002u);
    // Only the low byte of the group counts: 5 + 256 is 261, or 0x105, which leads back to group
    // 5.
    EXPECT_EQ(registry.GetClothesLooksEntry(5 + 256, 1)->templateId, 240002u);
    EXPECT_EQ(registry.GetClothesLooksEntry(5, 2), nullptr);
    // The third row repeats id 240001 but is still an entry of its own group. Only the lookup by
    // id passes over it, which is why looksIndex is 3 here and 1 below.
    EXPECT_EQ(registry.GetClothesLooksEntry(2, 0)->looksIndex, 3u);
    ASSERT_NE(registry.FindClothesLooksInfo(240001), nullptr);
    EXPECT_EQ(registry.FindClothesLooksInfo(240001)->looksIndex, 1u);
}

// Three tables that group rows under a key and count the entries of a key from 0.
TEST(TableLoaders, SubCategoriesSkillNamesAndTownFacilities) {
    TemplateRegistry registry;
    FacilitySubCategoryInfo arms, food, tools;
    arms.category = 2;
    arms.name = u"Arms";
    food.category = 3;
    food.name = u"Food";
    tools.category = 2;
    tools.name = u"Tools";
    serialbuffer categories = FileOf(std::vector{arms, food, tools});
    ASSERT_TRUE(registry.ReadFacilitySubCategoryInfo(categories));
    // Food stands between the two rows of category 2 in the file, yet Tools is entry 1: positions
    // count only the rows of the same category.
    EXPECT_EQ(registry.GetFacilitySubCategory(2, 1)->name, u"Tools");
    // Both arguments are cut down: 0x10002 becomes category 2 and 0x10000 becomes entry 0, which
    // is Arms.
    EXPECT_EQ(registry.GetFacilitySubCategory(0x10002, 0x10000)->name, u"Arms");  // low 16 bits
    EXPECT_EQ(registry.GetFacilitySubCategory(3, 1), nullptr);
    EXPECT_EQ(registry.GetFacilitySubCategory(4, 0), nullptr);

    // A negative group must not make the load fail, nor may its row turn up under group 0, which
    // the last of these lookups checks.
    SkillNameInfo negative, melee;
    negative.skillGroup = -2;
    negative.name = u"none";
    melee.skillGroup = 1;
    melee.name = u"Melee";
    serialbuffer skills = FileOf(std::vector{negative, melee});
    ASSERT_TRUE(registry.ReadSkillNameInfo(skills));
    EXPECT_EQ(registry.GetSkillName(1, 0)->name, u"Melee");
    EXPECT_EQ(registry.GetSkillName(1, 1), nullptr);
    EXPECT_EQ(registry.GetSkillName(0, 0), nullptr);

    TownFacilityInfoTemplate first, second, elsewhere;
    first.townId = 4;
    first.facilityId = 1;
    second.townId = 4;
    second.facilityId = 2;
    elsewhere.townId = 5;
    elsewhere.facilityId = 3;
    // The row of town 5 splits the two of town 4, so entry 1 of town 4 must be the third row of
    // the file.
    serialbuffer facilities = FileOf(std::vector{first, elsewhere, second});
    ASSERT_TRUE(registry.ReadTownFacilityInfo(facilities));
    EXPECT_EQ(registry.GetTownFacility(4, 1)->facilityId, 2u);
    EXPECT_EQ(registry.GetTownFacility(5, 0)->facilityId, 3u);
    EXPECT_EQ(registry.GetTownFacility(4, 2), nullptr);
    EXPECT_EQ(registry.GetTownFacility(6, 0), nullptr);
}

// Rows far out of key order, keys up to all bits set: each key's rows stay in the order they came, with
// their own texts and lists, those of a table held before ahead of a later file's; of equal keys in a
// table of single rows the first stays.
TEST(TableLoaders, RowsOutOfKeyOrderKeepTheirOrderWithinAKey) {
    // As 5 and 7 share no factor, seven consecutive values of i reach all seven towns. The keys
    // include 0, 0x80000000 and 0xFFFFFFFF, which a comparison of signed numbers would put in the
    // wrong order.
    const auto townOf = [](std::uint32_t i) {
        const std::uint32_t towns[] = {7, 0, 0xFFFFFFFF, 3, 0x80000000, 12, 1};
        return towns[(i * 5) % std::size(towns)];
    };
    std::vector<TownFacilityInfoTemplate> rows(300), later(40);
    std::map<std::uint32_t, std::vector<std::uint32_t>> idsByTown;
    // One index runs over both files: 0 to 299 fill the first and 300 to 339 the later one.
    // Pushing each index under its town therefore records the very order the registry must keep.
    for (std::uint32_t i = 0; i < rows.size() + later.size(); ++i) {
        TownFacilityInfoTemplate& row = i < rows.size() ? rows[i] : later[i - rows.size()];
        // The i / 7 term shifts the pattern after every seven rows, so the towns do not simply
        // repeat. Row 0 goes to town 7, for example, and row 7 to town 12, as 22 * 5 % 7 is 5.
        row.townId = townOf(i * 3 + i / 7);
        row.facilityId = i;
        row.name = u"facility " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
        // The name and the flags are derived from the same index as the id, so a row whose text or
        // list was swapped with another's while sorting shows up. The remainder by 200 keeps the
        // value within a byte.
        row.nationFlags = {static_cast<std::uint8_t>(i % 200), 1};
        idsByTown[row.townId].push_back(i);
    }
    TemplateRegistry registry;
    serialbuffer file = FileOf(rows), laterFile = FileOf(later);
    ASSERT_TRUE(registry.ReadTownFacilityInfo(file));
    ASSERT_TRUE(registry.ReadTownFacilityInfo(laterFile));
    for (const auto& [town, ids] : idsByTown) {
        for (std::uint32_t n = 0; n < ids.size(); ++n) {
            const TownFacilityInfoTemplate* row = registry.GetTownFacility(town, n);
            ASSERT_NE(row, nullptr) << town << " entry " << n;
            EXPECT_EQ(row->facilityId, ids[n]) << town << " entry " << n;
            EXPECT_EQ(row->name, u"facility " + std::u16string(1, static_cast<char16_t>(u'A' + ids[n] % 26)));
            EXPECT_EQ(row->nationFlags,
                      (CompactList<std::uint8_t>{static_cast<std::uint8_t>(ids[n] % 200), 1}));
        }
        // One past the last entry must be null, and must not run on into the rows of the next
        // town.
        EXPECT_EQ(registry.GetTownFacility(town, static_cast<std::uint32_t>(ids.size())), nullptr) << town;
    }

    std::vector<VehicleEquipmentTemplate> equipment;
    std::map<std::uint32_t, std::uint32_t> firstSlotKind;
    for (std::uint32_t i = 0; i < 200; ++i) {
        const std::uint32_t id = townOf(i * 3 + i / 5);
        equipment.push_back(Equipment(id, i));
        // emplace leaves an existing key alone, so the map keeps the first slot kind of each id,
        // the same rule the registry is held to. The slot kinds are the row numbers and thus
        // differ from row to row.
        firstSlotKind.emplace(id, i);
    }
    serialbuffer equipmentFile = FileOf(equipment);
    ASSERT_TRUE(registry.ReadVehicleEquipmentTemplate(equipmentFile));
    for (const auto& [id, slotKind] : firstSlotKind) {
        ASSERT_NE(registry.FindVehicleEquipment(id), nullptr) << id;
        EXPECT_EQ(registry.FindVehicleEquipment(id)->slotKinds, (std::vector<std::uint32_t>{slotKind})) << id;
    }
}

// An object whose entry lies past its town's list still loads and is found. Only the lookup of its
// facility comes back null, so callers have to check that second step as well.
TEST(TableLoaders, ShopObjectToTownFacility) {
    TemplateRegistry registry;
    TownFacilityInfoTemplate market;
    market.townId = 1;
    market.facilityId = 40;
    ShopObjectTemplate inside, beyond;
    inside.objectId = 340000;
    inside.townId = 1;
    inside.facilityEntry = 0;
    beyond.objectId = 340001;
    beyond.townId = 1;
    beyond.facilityEntry = 1;
    serialbuffer facilities = FileOf(std::vector{market});
    serialbuffer objects = FileOf(std::vector{inside, beyond});
    ASSERT_TRUE(registry.ReadTownFacilityInfo(facilities));
    ASSERT_TRUE(registry.ReadShopObjectTemplate(objects));
    for (std::uint32_t objectId : {340000u, 340001u}) {
        const ShopObjectTemplate* object = registry.FindShopObject(objectId);
        ASSERT_NE(object, nullptr);
        const TownFacilityInfoTemplate* facility =
            registry.GetTownFacility(object->townId, object->facilityEntry);
        EXPECT_EQ(facility != nullptr, objectId == 340000u) << objectId;
    }
}

// Shop, factory and basic rows share one set of keys made of the low byte of the type and the id.
// A key belongs to the row that came first, whatever its class, so the order of the three loads
// decides the results.
TEST(TableLoaders, FacilityMapKeysAndClasses) {
    TemplateRegistry registry;
    // Type 0x302 is stored under its low byte, 2, so this row holds the key of type 2 and id 9
    // against the first factory row.
    serialbuffer shops = FileOf(std::vector{Facility<ShopInfoTemplate>(0x302, 9, 1)});
    serialbuffer factories = FileOf(std::vector{Facility<FactoryInfoTemplate>(2, 9, 2),  // a shop's key
                                                Facility<FactoryInfoTemplate>(3, 9, 3)});
    serialbuffer basics = FileOf(std::vector{Facility<FacilityBasicInfoTemplate>(1, 9, 4),
                                             Facility<FacilityBasicInfoTemplate>(2, 10, 5),
                                             Facility<FacilityBasicInfoTemplate>(3, 9, 6),
                                             Facility<FacilityBasicInfoTemplate>(1, 9, 7)});  // again
    ASSERT_TRUE(registry.ReadShopInfo(shops));
    // Kept before the other files are read, so that the pointer can be compared once the registry
    // has grown.
    const ShopInfoTemplate* shop = registry.FindShopInfo(9);
    ASSERT_TRUE(registry.ReadFactoryInfo(factories));
    ASSERT_TRUE(registry.ReadFacilityBasicInfo(basics));
    // A row handed out stays where it was while more files come in.
    EXPECT_EQ(registry.FindShopInfo(9), shop);

    struct Case {
        std::uint8_t type;
        std::uint32_t id;
        std::uint32_t subCategory;  // 0: none stored
    };
    // Sub-categories 2, 6 and 7 are absent because their keys were taken when they came. Type 1
    // with id 10 finds nothing although the type and the id each occur in other keys.
    const Case kCases[] = {{2, 9, 1}, {3, 9, 3}, {1, 9, 4}, {2, 10, 5}, {1, 10, 0}, {0x302 & 0xFF, 9, 1}};
    for (const Case& c : kCases) {
        const FacilityBasicInfoTemplate* facility = registry.FindFacilityInfo(c.type, c.id);
        EXPECT_EQ(facility ? facility->subCategory : 0, c.subCategory) << int(c.type) << "/" << c.id;
    }
    ASSERT_NE(registry.FindShopInfo(9), nullptr);
    EXPECT_EQ(registry.FindShopInfo(9)->subCategory, 1u);
    // The row found by type 3 is the factory's, as the basic row with that key came later.
    ASSERT_NE(registry.FindFacilityInfoType3(9), nullptr);
    EXPECT_EQ(registry.FindFacilityInfoType3(9)->subCategory, 3u);
    // Under type 2 and id 10 there is only a basic record, which is no shop.
    EXPECT_EQ(registry.FindShopInfo(10), nullptr);
}

// Files whose keys rise from row to row, reaching round and into keys held already: a held key keeps its
// row, the other keys come in, and rows handed out stay where they were.
TEST(TableLoaders, FacilityFilesInKeyOrderMeetingHeldKeys) {
    TemplateRegistry registry;
    // The first file holds ids 5 and 9. The second brings 4, 7 and 10, before, between and after
    // them, and the third brings 6 and 11 along with 9 again.
    serialbuffer first =
        FileOf(std::vector{Facility<ShopInfoTemplate>(2, 5, 1), Facility<ShopInfoTemplate>(2, 9, 2)});
    serialbuffer around =
        FileOf(std::vector{Facility<ShopInfoTemplate>(2, 4, 3), Facility<ShopInfoTemplate>(2, 7, 4),
                           Facility<ShopInfoTemplate>(2, 10, 5)});
    serialbuffer into = FileOf(std::vector{Facility<FacilityBasicInfoTemplate>(2, 6, 6),
                                           Facility<FacilityBasicInfoTemplate>(2, 9, 7),
                                           Facility<FacilityBasicInfoTemplate>(2, 11, 8)});
    ASSERT_TRUE(registry.ReadShopInfo(first));
    const ShopInfoTemplate* held = registry.FindShopInfo(9);
    ASSERT_TRUE(registry.ReadShopInfo(around));
    ASSERT_TRUE(registry.ReadFacilityBasicInfo(into));
    EXPECT_EQ(registry.FindShopInfo(9), held);
    // Indexed by id, with 0 for no row. Id 9 keeps sub-category 2 from the first file, not 7 from
    // the third, while its neighbours 6 and 11 still come in from that file as 6 and 8.
    const std::uint32_t kSubCategories[] = {0, 0, 0, 0, 3, 1, 6, 4, 0, 2, 5, 8, 0};
    for (std::uint32_t id = 0; id < std::size(kSubCategories); ++id) {
        const FacilityBasicInfoTemplate* facility = registry.FindFacilityInfo(2, id);
        EXPECT_EQ(facility ? facility->subCategory : 0, kSubCategories[id]) << id;
    }
    // Id 6 is held by a basic row, so asking for a shop finds none even though FindFacilityInfo
    // does.
    EXPECT_EQ(registry.FindShopInfo(6), nullptr);
    EXPECT_EQ(registry.FindFacilityInfo(1, 5), nullptr);
}

// A file in key order whose keys include one a file of another class added first: the earlier row keeps
// the key whichever class is looked at first.
TEST(TableLoaders, FacilityFileInKeyOrderLeavesAKeyAnotherClassHeld) {
    TemplateRegistry registry;
    serialbuffer basics = FileOf(std::vector{Facility<FacilityBasicInfoTemplate>(2, 5, 1)});
    serialbuffer shops =
        FileOf(std::vector{Facility<ShopInfoTemplate>(2, 4, 2), Facility<ShopInfoTemplate>(2, 5, 3),
                           Facility<ShopInfoTemplate>(2, 6, 4)});
    // The basic file has to be read first: its row then holds id 5 before the shop file brings a
    // row for the same key.
    ASSERT_TRUE(registry.ReadFacilityBasicInfo(basics));
    ASSERT_TRUE(registry.ReadShopInfo(shops));
    // Id 5 shows 1 from the basic row rather than 3 from the shop row, while the shop rows on
    // either side of it are stored.
    const std::uint32_t kSubCategories[] = {0, 0, 0, 0, 2, 1, 4, 0};
    for (std::uint32_t id = 0; id < std::size(kSubCategories); ++id) {
        const FacilityBasicInfoTemplate* facility = registry.FindFacilityInfo(2, id);
        EXPECT_EQ(facility ? facility->subCategory : 0, kSubCategories[id]) << id;
    }
    // The shop row that lost its key must not be reachable through the shop lookup either, or the
    // two lookups would disagree about id 5.
    EXPECT_EQ(registry.FindShopInfo(5), nullptr);
    EXPECT_NE(registry.FindShopInfo(6), nullptr);
}

// Neighbouring classes share one id each: vehicle and raw material share 1, raw material and
// weapon 2, weapon and clothes 3. Each shared id settles one step of the order, and id 4, held by
// clothes alone, shows that the search goes on to the last class.
TEST(TableLoaders, ProductionLookupOrder) {
    TemplateRegistry registry;
    VehicleProductionTemplate vehicle;
    vehicle.productionId = 1;
    RawMaterialProductionTemplate raw1, raw2;
    raw1.productionId = 1;
    raw2.productionId = 2;
    raw2.words = {2};
    WeaponProductionTemplate weapon2, weapon3;
    weapon2.productionId = 2;
    weapon3.productionId = 3;
    ClothesProductionTemplate clothes3, clothes4;
    clothes3.productionId = 3;
    clothes4.productionId = 4;
    serialbuffer vehicles = FileOf(std::vector{vehicle});
    serialbuffer raws = FileOf(std::vector{raw1, raw2});
    serialbuffer weapons = FileOf(std::vector{weapon2, weapon3});
    serialbuffer clothes = FileOf(std::vector{clothes3, clothes4});
    ASSERT_TRUE(registry.ReadVehicleProduction(vehicles));
    ASSERT_TRUE(registry.ReadRawMaterialProduction(raws));
    ASSERT_TRUE(registry.ReadWeaponProduction(weapons));
    ASSERT_TRUE(registry.ReadClothesProduction(clothes));

    struct Case {
        std::uint32_t id;
        const ProductionTemplate* expected;
    };
    // The expected rows are compared by address, since rows of different classes can hold the same
    // id.
    const Case kCases[] = {
        {1, registry.FindVehicleProduction(1)},
        {2, registry.FindRawMaterialProduction(2)},
        {3, registry.FindWeaponProduction(3)},
        {4, registry.FindClothesProduction(4)},
        {5, nullptr},
    };
    for (const Case& c : kCases) EXPECT_EQ(registry.FindProductionTemplate(c.id), c.expected) << c.id;
    // Two null pointers would also compare equal above, so id 2 is checked for a real row, and its
    // words show that it is the raw material's.
    EXPECT_NE(registry.FindProductionTemplate(2), nullptr);
    EXPECT_EQ(registry.FindProductionTemplate(2)->words, (std::vector<std::uint32_t>{2}));
}

// A loader reads its whole file before it stores anything.
TEST(TableLoaders, DamagedFileAddsNothing) {
    TemplateRegistry registry;
    serialbuffer good = FileOf(std::vector{Block(1, 30)});
    ASSERT_TRUE(registry.ReadMineBlockTemplate(good));

    const serialbuffer blocks = FileOf(std::vector{Block(2, 40), Block(1, 50), Block(3, 60)});
    // Only the last byte is missing, so the rows of blocks 2 and 1 are complete. A loader that
    // stored rows while reading would already have added block 2 when it failed.
    serialbuffer cut = Prefix(blocks, blocks.Size() - 1);
    EXPECT_FALSE(registry.ReadMineBlockTemplate(cut));
    EXPECT_EQ(registry.FindMineBlock(2), nullptr);
    EXPECT_EQ(registry.FindMineBlock(3), nullptr);
    ASSERT_NE(registry.FindMineBlock(1), nullptr);
    // Block 1 also occurs in the cut file with time 50, but the row held before must still say 30.
    EXPECT_EQ(registry.FindMineBlock(1)->miningTime, 30u);

    // The same for every other kind of store.
    const serialbuffer shops = FileOf(std::vector{Facility<ShopInfoTemplate>(2, 1, 1)});
    serialbuffer shopsCut = Prefix(shops, shops.Size() - 1);
    EXPECT_FALSE(registry.ReadShopInfo(shopsCut));
    EXPECT_EQ(registry.FindShopInfo(1), nullptr);
    const serialbuffer levels = FileOf(std::vector{Level(7, 1)});
    serialbuffer levelsCut = Prefix(levels, levels.Size() - 1);
    EXPECT_FALSE(registry.ReadVehicleImprovementLevelInfo(levelsCut));
    // Level 1 is where the row would have stood if the file had been taken in.
    EXPECT_EQ(registry.GetVehicleImprovementLevel(7, 1), nullptr);
    const serialbuffer looks = FileOf(std::vector{ClothesLooksInfoTemplate{}});
    serialbuffer looksCut = Prefix(looks, looks.Size() - 1);
    EXPECT_FALSE(registry.ReadClothesLooksInfo(looksCut));
    EXPECT_EQ(registry.GetClothesLooksEntry(255, 0), nullptr);
}

}  // namespace
