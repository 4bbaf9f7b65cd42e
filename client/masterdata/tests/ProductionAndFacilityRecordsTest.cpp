/*
 * Checks the rows for production recipes, shops, factories and towns, first as bytes and then
 * through their lookups. Helper functions build filled records with fixed contents, and the tests
 * share them: the size test adds up their lists, the copy test builds them again to compare, and
 * the lookup tests expect the numbers they put in. A change to a helper therefore changes expected
 * values in several tests.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "client/masterdata/records/FacilityTemplates.h"
#include "client/masterdata/records/ProductionTemplates.h"
#include "client/masterdata/records/TownTemplates.h"
#include "client/masterdata/tests/RecordRoundTrip.h"
#include "client/masterdata/tests/RecordTestSupport.h"

namespace {

// One requirement takes 11 bytes in a row: 1 for the group, 2 for the index and 4 for each of the
// two values. The size sums below count on that.
SkillRequirementInfo Skill(std::int8_t group, std::int16_t index, std::int32_t value) {
    SkillRequirementInfo skill;
    skill.skillGroup = group;
    skill.skillIndex = index;
    skill.requiredValue = value;
    skill.extraValue = -1;
    return skill;
}

// Fills the fields the production records have in common, so one content can be written through
// different record classes. Its list entries add 108 bytes to a default row.
template <class P>
P FilledProduction(std::uint32_t id) {
    P production;
    production.productionId = id;
    // This material is given by kind and sub-types and leaves its template id unset. The two
    // sub-types add 8 bytes to its 15.
    ProductionMaterial any;
    any.itemKind = 51;
    any.acceptedSubTypes = {3, 4};
    any.count = 5;
    // This one is given by template id, leaves the kind unset and has an empty sub-type list, so
    // it stays at 15 bytes.
    ProductionMaterial named;
    named.materialTemplate = 510002;
    named.count = 2;
    named.value = 9;
    production.materials = {any, named};
    masterdata::ProductionItemEntry product;
    product.templateId = id;
    product.count = 1;
    product.flag = 0;
    production.products = {product};
    production.secondItems = {product, product};
    production.skillRequirements = {Skill(0, 4, 30), Skill(-1, 0, 0)};
    CodeParamEntry code;
    code.code = 2;
    code.firstParameter = -7;
    production.codes = {code};
    production.words = {1, 2, 3};
    // These two records have a fixed size, so filling them changes the bytes of the row but not
    // its length.
    production.durationTriple.first = 3600;
    production.codeRecord.secondParameter = 8;
    return production;
}

// Adds the vehicle part to the common content: one more requirement of 11 bytes and one word of 4.
// The flag and the negative number only replace bytes that a default part has too.
VehicleProductionTemplate FilledVehicleProduction() {
    auto production = FilledProduction<VehicleProductionTemplate>(400003);
    production.vehiclePart.placedInSpace = true;
    production.vehiclePart.skillRequirements = {Skill(2, 1, 10)};
    production.vehiclePart.triple.third = -4;
    production.vehiclePart.words = {77};
    return production;
}

// Serves the weapon and the clothes production, which both have a variant list. The first variant
// carries two values and takes 9 + 8 bytes; the second stays at its default 9, so a filled and an
// empty entry stand side by side.
template <class P>
P FilledWeaponProduction(std::uint32_t id) {
    auto production = FilledProduction<P>(id);
    WeaponProductionPart variant;
    variant.variantTemplate = id + 1;
    variant.values = {-1, 2};
    variant.lastValue = 6;
    production.variants = {variant, WeaponProductionPart{}};
    return production;
}

ShopInfoTemplate FilledShop() {
    ShopInfoTemplate shop;
    // The high byte is set on purpose: KeyType() must drop it and give 2.
    shop.facilityType = 0x102;
    shop.facilityId = 40;
    shop.subCategory = 1;
    shop.goods = {0, 3};
    shop.acceptedKinds = {21, 51};
    std::vector<ShopPriceRow> priceRows(3);
    for (std::uint16_t nation = 0; nation < 3; ++nation) {
        ShopPriceRow& row = priceRows[nation];
        row.percent = static_cast<std::uint16_t>(50 + nation);
        row.value = static_cast<std::uint16_t>(100 + nation);
        std::vector<std::uint16_t> rankFactors;
        // Each factor spells out its place as nation * 100 + rank, so a lookup that mixes up the
        // two indexes gives a visibly wrong number: nation 2, rank 15 holds 215.
        for (std::uint16_t rank = 0; rank < 16; ++rank) rankFactors.push_back(nation * 100 + rank);
        row.rankFactors = rankFactors;
    }
    shop.priceRows = priceRows;
    return shop;
}

FactoryInfoTemplate FilledFactory() {
    FactoryInfoTemplate factory;
    factory.facilityType = 3;
    factory.facilityId = 40;
    factory.subCategory = 2;
    // The middle nationality has a list without products, which the lookup must keep apart from a
    // nationality with no list at all.
    factory.productsByNationality = {{0, 1}, {}, {2}};
    factory.list = {5};
    return factory;
}

// The flags are the caller's to choose, one per nationality from 0 up; the remaining fields are
// fixed.
TownFacilityInfoTemplate Facility(std::vector<std::uint8_t> flags) {
    TownFacilityInfoTemplate facility;
    facility.townId = 2;
    facility.facilityType = 2;
    facility.facilityId = 40;
    facility.name = u"Market";
    facility.nationFlags = std::move(flags);
    return facility;
}

TEST(ProductionAndFacilityRecords, RowSizesAndRoundTrips) {
    FacilitySubCategoryInfo subCategory;
    subCategory.category = 3;
    subCategory.entry = 1;
    subCategory.textId = 900;
    subCategory.name = u"Arms";
    TownInfoTemplate town;
    town.id = 7;
    town.name = u"Port";
    town.priceBase0 = 120;
    town.bytes = {1, 0, 1};
    ShopObjectTemplate object;
    object.objectId = 340001;
    object.townId = 2;
    object.facilityEntry = 0;
    ShopGoodsEntry goods;
    goods.caption = u"Tools";
    goods.goods = {ShopGoodsItem{}, ShopGoodsItem{}};
    FactoryProductEntry products;
    products.products = {280000, 280001};

    // The number is the expected row size in bytes. The first term is the default row, where an
    // empty list or text takes one byte for its count, and the further terms are the contents. The
    // filled town has 12, plus 8 for the four two-byte letters of "Port", plus 3 for its bytes. A
    // shop price row takes 2 + 2 + 1 and 16 factors of 2 bytes, which gives 37.
    const RowCase kCases[] = {
        {"ProductionTemplate", 31, CheckRow(ProductionTemplate{})},
        {"RawMaterialProductionTemplate", 31, CheckRow(RawMaterialProductionTemplate{})},
        {"ProductionMaterial", 15, CheckRow(ProductionMaterial{})},
        {"ProductionItemEntry", 9, CheckRow(masterdata::ProductionItemEntry{})},
        {"VehicleProductionPart", 15, CheckRow(VehicleProductionPart{})},
        {"WeaponProductionPart", 9, CheckRow(WeaponProductionPart{})},
        {"VehicleProductionTemplate", 31 + 15, CheckRow(VehicleProductionTemplate{})},
        {"WeaponProductionTemplate", 32, CheckRow(WeaponProductionTemplate{})},
        {"ClothesProductionTemplate", 32, CheckRow(ClothesProductionTemplate{})},
        {"FacilityBasicInfoTemplate", 12, CheckRow(FacilityBasicInfoTemplate{})},
        {"ShopInfoTemplate", 15, CheckRow(ShopInfoTemplate{})},
        {"FactoryInfoTemplate", 14, CheckRow(FactoryInfoTemplate{})},
        {"TownFacilityInfoTemplate", 14, CheckRow(TownFacilityInfoTemplate{})},
        {"FacilitySubCategoryInfo", 9, CheckRow(FacilitySubCategoryInfo{})},
        {"TownInfoTemplate", 12, CheckRow(TownInfoTemplate{})},
        {"ShopObjectTemplate", 12, CheckRow(ShopObjectTemplate{})},
        {"ShopGoodsEntry", 6, CheckRow(ShopGoodsEntry{})},
        {"FactoryProductEntry", 6, CheckRow(FactoryProductEntry{})},
        // materials 15 + 8 and 15, products 9, second items 18, skills 22, codes 9, words 12
        {"filled RawMaterialProductionTemplate", 31 + 23 + 15 + 9 + 18 + 22 + 9 + 12,
         CheckRow(FilledProduction<RawMaterialProductionTemplate>(510009))},
        {"filled VehicleProductionTemplate", 31 + 108 + 15 + 11 + 4, CheckRow(FilledVehicleProduction())},
        {"filled WeaponProductionTemplate", 32 + 108 + 9 + 8 + 9,
         CheckRow(FilledWeaponProduction<WeaponProductionTemplate>(280004))},
        {"filled ShopInfoTemplate", 15 + 8 + 4 + 3 * (5 + 32), CheckRow(FilledShop())},
        {"filled FactoryInfoTemplate", 14 + 3 + 8 + 4 + 4, CheckRow(FilledFactory())},
        {"filled TownFacilityInfoTemplate", 14 + 12 + 3, CheckRow(Facility({1, 0, 1}))},
        {"filled FacilitySubCategoryInfo", 9 + 8, CheckRow(subCategory)},
        {"filled TownInfoTemplate", 12 + 8 + 3, CheckRow(town)},
        {"filled ShopObjectTemplate", 12, CheckRow(object)},
        {"filled ShopGoodsEntry", 6 + 10 + 16, CheckRow(goods)},
        {"filled FactoryProductEntry", 6 + 8, CheckRow(products)},
    };
    for (const RowCase& c : kCases) ExpectRow(c);
}

// Pins the byte layout itself. A round trip cannot do this, since swapping two fields in the
// shared field walk would change reading and writing alike.
TEST(ProductionAndFacilityRecords, FixedFieldsInStreamOrder) {
    FacilityBasicInfoTemplate basic;
    basic.facilityType = 2;
    // Four different bytes, so the expected text shows the byte order as well as the field's
    // place.
    basic.facilityId = 0x01020304;
    basic.subCategory = 5;
    ShopObjectTemplate object;
    object.objectId = 340001;
    object.townId = 1;
    object.facilityEntry = 2;
    masterdata::ProductionItemEntry entry;
    entry.templateId = 280001;
    entry.count = 3;
    entry.flag = 1;
    ShopGoodsEntry goods;
    goods.caption = u"A";
    goods.value = 2;
    ShopGoodsItem item;
    item.templateId = 280000;
    goods.goods = {item};

    struct Case {
        const char* name;
        serialbuffer row;
        const char* hex;
    };
    // The expected text is grouped by field. In the goods row 81 is the count of a one-letter
    // caption, 81 again announces one item, and the item's second number stays unset as FFFFFFFF.
    const Case kCases[] = {
        {"basic", Serialized(basic), "00000002 01020304 00000005"},
        {"shop object", Serialized(object), "00053021 00000001 00000002"},
        {"item entry", Serialized(entry), "000445C1 00000003 01"},
        // wide text units little-endian, the numbers big-endian
        {"goods", Serialized(goods), "81 4100 00000002 81 000445C0 FFFFFFFF"},
        // Default rows: unsigned fields all bits set, signed fields and flags 0, lists and texts empty.
        {"default production", Serialized(ProductionTemplate{}),
         "FFFFFFFF 80 80 80 80 80 80 00000000 00000000 00000000 00 00000000 00000000"},
        {"default material", Serialized(ProductionMaterial{}), "FFFFFFFF FFFF 80 00000000 FFFFFFFF"},
        {"default item entry", Serialized(masterdata::ProductionItemEntry{}), "FFFFFFFF FFFFFFFF FF"},
        {"default vehicle part", Serialized(VehicleProductionPart{}), "00 80 00000000 00000000 00000000 80"},
        {"default weapon part", Serialized(WeaponProductionPart{}), "FFFFFFFF 80 00000000"},
        {"default shop", Serialized(ShopInfoTemplate{}), "FFFFFFFF FFFFFFFF FFFFFFFF 80 80 80"},
        {"default factory", Serialized(FactoryInfoTemplate{}), "FFFFFFFF FFFFFFFF FFFFFFFF 80 80"},
        {"default town facility", Serialized(TownFacilityInfoTemplate{}), "FFFFFFFF FFFFFFFF FFFFFFFF 80 80"},
        {"default sub-category", Serialized(FacilitySubCategoryInfo{}), "FFFF FFFF FFFFFFFF 80"},
        {"default town", Serialized(TownInfoTemplate{}), "FFFFFFFF FFFF 80 FFFF FFFF 80"},
        {"default shop object", Serialized(ShopObjectTemplate{}), "FFFFFFFF FFFFFFFF FFFFFFFF"},
        {"default goods item", Serialized(ShopGoodsItem{}), "FFFFFFFF FFFFFFFF"},
        {"default goods list", Serialized(ShopGoodsEntry{}), "80 FFFFFFFF 80"},
        {"default product list", Serialized(FactoryProductEntry{}), "80 FFFFFFFF 80"},
    };
    for (const Case& c : kCases) EXPECT_EQ(Hex(c.row.Bytes()), Packed(c.hex)) << c.name;
}

// The classes of each pair must write the same bytes for the same content. Both records of a pair
// need the same id, because the helper also derives product and variant ids from it.
TEST(ProductionAndFacilityRecords, WeaponAndClothesProductionsShareOneLayout) {
    const auto weapon = FilledWeaponProduction<WeaponProductionTemplate>(280004);
    const auto clothes = FilledWeaponProduction<ClothesProductionTemplate>(280004);
    EXPECT_EQ(Serialized(weapon).Bytes(), Serialized(clothes).Bytes());

    const auto raw = FilledProduction<RawMaterialProductionTemplate>(510009);
    const auto base = FilledProduction<ProductionTemplate>(510009);
    EXPECT_EQ(Serialized(raw).Bytes(), Serialized(base).Bytes());
}

TEST(ProductionAndFacilityRecords, CopiesOutliveTheirSource) {
    // The sources live on the heap so that they can be destroyed before the copies are looked at.
    auto vehicle = std::make_unique<VehicleProductionTemplate>(FilledVehicleProduction());
    auto shop = std::make_unique<ShopInfoTemplate>(FilledShop());
    auto factory = std::make_unique<FactoryInfoTemplate>(FilledFactory());
    const VehicleProductionTemplate vehicleCopy(*vehicle);
    ShopInfoTemplate shopCopy;
    // The shop goes through copy assignment, while the vehicle production and the factory go
    // through the copy constructor.
    shopCopy = *shop;
    const FactoryInfoTemplate factoryCopy(*factory);
    vehicle.reset();
    shop.reset();
    factory.reset();
    // The comparison is with a newly built record, as the source is gone. A copy whose lists still
    // pointed into the source would be reading freed memory here.
    EXPECT_EQ(vehicleCopy, FilledVehicleProduction());
    EXPECT_EQ(shopCopy, FilledShop());
    EXPECT_EQ(factoryCopy, FilledFactory());
}

TEST(ProductionAndFacilityRecords, NationFlags) {
    struct Case {
        std::vector<std::uint8_t> flags;
        std::uint32_t nationality;
        bool open;
    };
    // A flag opens the facility when it is not 0, so the 2 counts like a 1. Nationality 3 stays
    // closed even with a fourth flag set, and a list too short for the nationality also means
    // closed.
    const Case kCases[] = {
        {{0, 0, 0}, 0, false},
        {{0, 0, 0}, 1, false},
        {{0, 0, 0}, 2, false},
        {{1, 0, 2}, 0, true},
        {{1, 0, 2}, 1, false},
        {{1, 0, 2}, 2, true},
        {{1, 1, 1}, 3, false},  // nationality 3: closed
                                // everywhere
        {{1, 1, 1, 1}, 3, false},
        {{1}, 1, false},  // a row without the nationality's flag
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Facility(c.flags).IsOpenTo(c.nationality), c.open)
            << "flags " << c.flags.size() << " nationality " << c.nationality;
    }
}

TEST(ProductionAndFacilityRecords, ShopFiguresByNationalityAndRank) {
    const ShopInfoTemplate shop = FilledShop();
    EXPECT_EQ(shop.RankFactor(2, 15), std::optional<std::uint16_t>(215));
    // A factor of 0 is a stored value and must come back as such, not as a missing one.
    EXPECT_EQ(shop.RankFactor(0, 0), std::optional<std::uint16_t>(0));
    // Ranks run from 0 to 15 and nationalities from 0 to 2 in this shop, so 16 and 3 are the first
    // past each end.
    EXPECT_EQ(shop.RankFactor(2, 16), std::nullopt);
    EXPECT_EQ(shop.RankFactor(3, 0), std::nullopt);
    ASSERT_NE(shop.PriceRow(1), nullptr);
    EXPECT_EQ(shop.PriceRow(1)->percent, 51);

    ShopInfoTemplate oneRow = shop;
    // Cuts the list down to the row of nationality 0, which leaves nationality 1 without one.
    oneRow.priceRows = {oneRow.priceRows[0]};
    EXPECT_EQ(oneRow.PriceRow(1), nullptr);

    EXPECT_TRUE(shop.BuysKind(51));
    EXPECT_FALSE(shop.BuysKind(52));
    EXPECT_EQ(shop.KeyType(), 2);  // only the low byte of 0x102
}

// Separates two answers a caller must not confuse: an empty list for a nationality without
// products, and null where the row has no list for it.
TEST(ProductionAndFacilityRecords, FactoryProductsByNationality) {
    const FactoryInfoTemplate factory = FilledFactory();
    ASSERT_NE(factory.ProductPositions(0), nullptr);
    EXPECT_EQ(*factory.ProductPositions(0), (std::vector<std::uint32_t>{0, 1}));
    ASSERT_NE(factory.ProductPositions(1), nullptr);
    EXPECT_TRUE(factory.ProductPositions(1)->empty());
    EXPECT_EQ(factory.ProductPositions(3), nullptr);

    FactoryInfoTemplate short_ = factory;
    // With two lists left, nationality 2, which had a product before, must now give null.
    short_.productsByNationality = {short_.productsByNationality[0], short_.productsByNationality[1]};
    EXPECT_EQ(short_.ProductPositions(2), nullptr);
}

}  // namespace
