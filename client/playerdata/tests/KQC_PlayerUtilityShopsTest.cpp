/*
 * Tests the shop, crime and town facility answers of KQC_PlayerUtility, together with the
 * StatusValues list that holds the crime points. The fixture loads small template tables into the
 * utility's registry and sets a player of nationality 1, a number that picks the shop's price row
 * and the facility's flag byte. Goods come from those tables, items to sell from the backpack in
 * the item store. Crime calls change the status values in place and report through a callback,
 * which here appends to a global list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "client/masterdata/TemplateFileWriter.h"
#include "client/masterdata/TemplateId.h"
#include "client/playerdata/KQC_PlayerUtility.h"
#include "tests/support/SampleTableFiles.h"

namespace {

// Row 0 is the one row that SetUp loads for each of these two kinds; row 9 lies past the end, so
// kMissing has no template.
const std::uint32_t kGun = TemplateId::Make(28, 0);
const std::uint32_t kAmmo = TemplateId::Make(54, 0);
const std::uint32_t kMissing = TemplateId::Make(28, 9);
constexpr std::uint32_t kTown = 0;
constexpr std::uint32_t kShop = 5;

// The percent is the rate at which the shop buys, the value the rate at which it sells. With all
// sixteen rank factors at 100, the player's rank does not alter a price.
ShopPriceRow Row(std::uint16_t percent, std::uint16_t value) {
    ShopPriceRow row;
    row.percent = percent;
    row.value = value;
    row.rankFactors = std::vector<std::uint16_t>(16, 100);
    return row;
}

IdNameRecord Colour(std::uint32_t id, std::u16string name) {
    IdNameRecord colour;
    colour.id = id;
    colour.name = std::move(name);
    return colour;
}

// A plain function has no state of its own, so the calls land in this global; a test has to clear
// it before it counts. The points are copied at the moment of the call.
std::vector<std::int32_t> g_crimeCalls;
void RecordCrime(const std::int32_t* points) { g_crimeCalls.push_back(*points); }

// A player of nationality 1 in a town whose shop 5 buys at 80 and sells at 100 for that nation.
class ShopsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KQ_Player player;
        player.nationality = 1;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = 1000 + place;
        utility.SetPlayerRecord(player);
        TemplateRegistry& registry = utility.Registry();

        std::vector<WeaponTemplate> guns(1);
        guns[0].displayName = u"Gun";
        guns[0].subType = 3;
        // Two different bases show which one a price was made from: 300 for the shop's goods, 250
        // for the player's items.
        guns[0].salePriceBasis = 300;
        guns[0].purchasePriceBasis = 250;
        serialbuffer gunFile = WriteTemplateFile(guns);
        ASSERT_TRUE(registry.ReadItemTemplateFile(gunFile, 28));
        std::vector<ItemTemplate> ammo(1);
        ammo[0].displayName = u"Ammo";
        ammo[0].countable = true;
        serialbuffer ammoFile = WriteTemplateFile(ammo);
        ASSERT_TRUE(registry.ReadItemTemplateFile(ammoFile, 54));

        std::vector<TemplateColorInfo> colours(1);
        colours[0].templateId = kGun;
        // Forty-one rows put the named colours at 0, 32 and 40; the unnamed ones between them give
        // no goods line. The names start with a space because they are joined directly to the item
        // name.
        std::vector<IdNameRecord> gunColours(41);
        gunColours[0] = Colour(0xFF0000, u" red");
        gunColours[32] = Colour(0x00FF00, u" green");
        gunColours[40] = Colour(0x0000FF, u" blue");
        colours[0].colours = gunColours;
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadTemplateColorInfo, registry, colours));

        std::vector<TownInfoTemplate> towns(1);
        // Bases of 100 keep the town from shifting prices: 300 at rate 100 stays 300, and 250 at
        // rate 80 gives 200.
        towns[0].priceBase0 = 100;
        towns[0].priceBase1 = 100;
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadTownInfo, registry, towns));
        std::vector<ShopInfoTemplate> shops(1);
        shops[0].facilityType = 2;
        shops[0].facilityId = kShop;
        shops[0].goods = {0, 7};  // 7: no such goods list
        shops[0].acceptedKinds = {28};
        // Indexed by nationality, so row 1 applies. Row 0 would give prices of 150 and 125, which
        // makes a wrong index visible.
        shops[0].priceRows = {Row(50, 50), Row(80, 100)};
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadShopInfo, registry, shops));
        std::vector<ShopGoodsEntry> goods(1);
        goods[0].caption = u"Arms";
        goods[0].value = 3;
        ShopGoodsItem plain;
        plain.templateId = kGun;
        ShopGoodsItem coloured = plain;
        coloured.colourId = 1;
        ShopGoodsItem unknown = plain;
        unknown.templateId = kMissing;
        // The missing template is skipped, and the two entries for the gun yield three lines,
        // since one entry can stand for several colours.
        goods[0].goods = {plain, coloured, unknown};
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadShopGoodsList, registry, goods));

        std::vector<AccountAttribute> accounts(2);
        std::vector<std::uint8_t> flags(20, 0);
        // Attribute 19 lets an account type collect crime points; it is set for type 1 only.
        flags[19] = 1;
        accounts[1].flags = flags;
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadAccountAttribute, registry, accounts));
        // Indexed by crime: crime 1 is worth 5 points, crime 2 is worth 7.
        serialbuffer crimes = WriteTemplateFile(std::vector<std::uint32_t>{0, 5, 7});
        ASSERT_TRUE(registry.ReadCrimeInfo(crimes));
    }

    KQC_PlayerUtility utility;
};

TEST_F(ShopsTest, GoodsArePricedAtTheSellingRateWithAColourLineEach) {
    std::vector<ShopGoodsGroup> groups(1);
    ASSERT_TRUE(utility.ListShopGoods(kTown, kShop, groups));
    ASSERT_EQ(groups.size(), 2u) << "appended behind what the list held";
    const ShopGoodsGroup& arms = groups[1];
    EXPECT_EQ(arms.groupName, u"Arms");
    EXPECT_EQ(arms.value, 3);
    ASSERT_EQ(arms.entries.size(), 3u);
    // Index 0 comes back with value 0 although its colour row holds 0xFF0000, while the name still
    // says red. The other two carry the value from their row.
    struct Line {
        std::int32_t index, value;
        std::u16string name;
    } const lines[] = {{0, 0, u"Gun red"}, {32, 0x00FF00, u"Gun green"}, {40, 0x0000FF, u"Gun blue"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(arms.entries[i].colourIndex, lines[i].index) << i;
        EXPECT_EQ(arms.entries[i].colourValue, lines[i].value) << i;
        EXPECT_EQ(arms.entries[i].name, lines[i].name) << i;
        EXPECT_EQ(arms.entries[i].price, 300) << "sale price basis 300 at rate 100";
        EXPECT_EQ(arms.entries[i].kindCode, 28);
        EXPECT_EQ(arms.entries[i].subType, 3);
    }
    EXPECT_FALSE(utility.ListShopGoods(kTown, 6, groups)) << "no such shop";
}

TEST_F(ShopsTest, SellableItemsArePricedAtTheBuyingRateAndOnlyAcceptedKindsListed) {
    KQ_ClientSimpleContainer backpack;
    backpack._item_id = 1000;
    backpack._item_template_id = 110001;
    // The backpack only lists ids and templates; no item records are added, which is why the gun
    // appears with count 0.
    backpack._item_idpack_map = {{1, kGun}, {2, kAmmo}, {3, kMissing}};
    serialbuffer bytes;
    backpack.Serialize(bytes);
    SimpleItemInfo place;
    ASSERT_TRUE(utility.GetWornSlot0SimpleItemInfo(place));
    std::int32_t result = 0;
    ASSERT_EQ(utility.ItemStore().AddItemRecord(result, place, bytes), 0);

    std::vector<SellItemEntry> items(2);
    ASSERT_TRUE(utility.ListSellableItems(kTown, kShop, 1000, items));
    ASSERT_EQ(items.size(), 1u) << "emptied first; ammunition not bought, a missing template skipped";
    EXPECT_EQ(items[0].itemId, 1u);
    EXPECT_EQ(items[0].templateId, static_cast<std::int32_t>(kGun));
    EXPECT_EQ(items[0].name, u"Gun");
    EXPECT_EQ(items[0].price, 200) << "purchase price basis 250 at rate 80";
    EXPECT_EQ(items[0].count, 0) << "no record: count 0";
    EXPECT_FALSE(utility.ListSellableItems(kTown, kShop, 4242, items)) << "no such container";
}

TEST_F(ShopsTest, CrimePointsCountOnceWhenThePlayerBecomesACriminal) {
    utility.onCrime = RecordCrime;
    g_crimeCalls.clear();
    // Refers to the utility's own list, so reads through this object show the later changes
    // without fetching it again.
    StatusValues values = utility.StatusValueList();
    utility.AddCrimePoints(1, 0);
    EXPECT_EQ(values.GetValue4(), 0) << "account type 0 lacks attribute 19";
    // From 0 points, crime 1 brings its 5 and one more. Value 5 goes up by one, and the callback
    // receives the final 6.
    utility.AddCrimePoints(1, 1);
    EXPECT_EQ(values.GetValue4(), 6);
    EXPECT_EQ(values.Get(5), 1);
    EXPECT_EQ(g_crimeCalls, (std::vector<std::int32_t>{6}));
    // 6 + 7 = 13, with no extra point and no second callback.
    utility.AddCrimePoints(2, 1);
    EXPECT_EQ(values.GetValue4(), 13) << "already a criminal: points only";
    EXPECT_EQ(values.Get(5), 1);
    // At 0 the player can become a criminal again: the next 2 points raise value 5 and call back
    // once more, this time without an extra point.
    utility.AddCrimeValue(-13);
    utility.AddCrimeValue(2);
    EXPECT_EQ(values.GetValue4(), 2);
    EXPECT_EQ(values.Get(5), 2);
    EXPECT_EQ(g_crimeCalls, (std::vector<std::int32_t>{6, 2}));
}

TEST(StatusValues, ActOnListsOfAtMostSixAndValue4Above1NeedsSix) {
    std::vector<std::int32_t> six = {1, 2, 3, 4, 5, 0};
    StatusValues values(six);
    EXPECT_EQ(values.GetSum02(), 4);
    EXPECT_EQ(values.GetSum13(), 6);
    values.IncrementValue3();
    EXPECT_EQ(values.GetSum13(), 7);
    EXPECT_TRUE(values.IsValue4Positive());
    EXPECT_TRUE(values.IsValue4Above1());

    std::vector<std::int32_t> seven = {1, 2, 3, 4, 5, 0, 9};
    // With seven elements the getters answer 0 and increments do nothing, yet IsValue4Above1 still
    // reads the 5, because it asks for six or more.
    StatusValues tooMany(seven);
    EXPECT_EQ(tooMany.GetValue4(), 0);
    EXPECT_EQ(tooMany.GetSum02(), 0);
    EXPECT_FALSE(tooMany.IsValue4Positive());
    EXPECT_TRUE(tooMany.IsValue4Above1());
    tooMany.IncrementValue0();
    EXPECT_EQ(seven[0], 1);

    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // kMax + 1 stays at kMax and kMin - 1 at kMin; a plain signed addition would overflow, which
    // is undefined in C++.
    std::vector<std::int32_t> extreme = {kMax, kMin, 1, -1, 0, 0};
    StatusValues limits(extreme);
    EXPECT_EQ(limits.GetSum02(), kMax) << "the server's values are not trusted to stay in range";
    EXPECT_EQ(limits.GetSum13(), kMin);
    limits.IncrementValue0();
    EXPECT_EQ(extreme[0], kMax);

    std::vector<std::int32_t> four = {1, 2, 3, 4};
    StatusValues short_(four);
    EXPECT_EQ(short_.GetValue4(), 0);
    EXPECT_FALSE(short_.IsValue4Above1());
    // The list is too short for this value, so the call is ignored and the vector does not grow.
    short_.Add(StatusValues::kCrimePoints, 3);
    EXPECT_EQ(four.size(), 4u);
}

TEST_F(ShopsTest, TownFacilitiesOpenByNationFlag) {
    std::vector<TownFacilityInfoTemplate> facilities(2);
    facilities[0].townId = 3;
    facilities[0].nationFlags = {0, 1};
    facilities[1].townId = 3;
    facilities[1].nationFlags = {1};
    ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadTownFacilityInfo, utility.Registry(), facilities));
    // The second argument is the facility's position within the town. Facility 0 has the byte for
    // nation 1 set, facility 1 has a byte for nation 0 only, and there is no facility 2.
    EXPECT_TRUE(utility.IsTownFacilityOpenToNation(3, 0));
    EXPECT_FALSE(utility.IsTownFacilityOpenToNation(3, 1)) << "no flag byte for nationality 1";
    EXPECT_FALSE(utility.IsTownFacilityOpenToNation(3, 2));
    KQ_Player stateless = utility.PlayerRecord();
    stateless.nationality = 3;
    utility.SetPlayerRecord(stateless);
    facilities[0].nationFlags = {1, 1, 1, 1};
    EXPECT_FALSE(utility.IsTownFacilityOpenToNation(3, 0));
}

}  // namespace
