/*
 * Loads a small set of template tables into one registry and checks the answers that are combined
 * from them. SetUp fills the weapon, special attack, vehicle, equipment, colour, town and shop
 * tables before each test, and the tests then only query. Most lookups go through two or more
 * tables, such as a weapon's slot to a special attack row, or a vehicle to its equipment and on to
 * the weapon's mount class. The fixture rows therefore include links that lead nowhere, and the
 * case tables pin what a broken link returns. Out parameters start from a marker value, so a case
 * also shows whether a failed call wrote to them.
 */
#include "client/playerdata/PlayerTemplateRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/masterdata/TemplateFileWriter.h"
#include "tests/support/SampleTableFiles.h"

namespace {

constexpr std::uint32_t kRifle = 280000;   // mount class 3, special attacks {empty, 1}
constexpr std::uint32_t kPistol = 280001;  // mount class 0, special attack 5 (no such row)
// The weapon file holds two rows, which the tests find as 280000 and 280001, so this id has no
// row.
constexpr std::uint32_t kNoWeapon = 280009;
constexpr std::uint32_t kTank = 400000;      // equipment 7
constexpr std::uint32_t kBareTank = 400001;  // equipment 99: no such row
// Passed as the slot, this asks for the weapon's plain values and is not an error: kRifle then
// gives 100, 200 and 2.
constexpr std::uint32_t kNone = PlayerTemplateRegistry::kNoSpecialAttack;

ShopPriceRow Row(std::uint16_t percent, std::uint16_t value, std::vector<std::uint16_t> factors) {
    ShopPriceRow row;
    row.percent = percent;
    row.value = value;
    row.rankFactors = std::move(factors);
    return row;
}

// GoogleTest builds a new fixture for each test, so every test starts with a registry that holds
// just the rows below. The expected numbers in the case tables are worked out from these rows; a
// change here means recalculating them.
class PlayerTemplateRegistryTest : public testing::Test {
  protected:
    // The loads use ASSERT_TRUE because a fatal failure in SetUp keeps the test body from running
    // against half-filled tables.
    void SetUp() override {
        std::vector<WeaponTemplate> weapons(2);
        weapons[0].displayName = u"Rifle";
        // The subtype is the position looked up in a mount's list, so 3 needs a list of at least
        // four entries to fit.
        weapons[0].subType = 3;
        weapons[0].attackValue1 = 100;
        weapons[0].attackValue2 = 200;
        weapons[0].ammunitionPerUse = 2;
        // Slot 0 holds the empty marker and slot 1 refers to row 1 of the special attack table.
        weapons[0].specialAttacks = {0xFFFF, 1};
        weapons[1].displayName = u"Pistol";
        weapons[1].subType = 0;
        weapons[1].attackValue1 = 5;
        weapons[1].attackValue2 = 6;
        // The special attack table gets two rows, so 5 is a reference that cannot be resolved.
        // ammunitionPerUse stays at its default here, and the tests expect that to be reported as
        // -1.
        weapons[1].specialAttacks = {5};
        serialbuffer weaponFile = WriteTemplateFile(weapons);
        ASSERT_TRUE(registry.ReadItemTemplateFile(weaponFile, 28));

        std::vector<SpecialAttackTemplate> attacks(2);
        // Row 0 keeps its defaults. The bonuses of row 1 are added to the weapon's values: 100 +
        // 10, 200 + 20, and 2 + 5 for ammunition.
        attacks[1].attackBonus1 = 10;
        attacks[1].attackBonus2 = 20;
        attacks[1].extraAmmunition = 5;
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadSpecialAttack, registry, attacks));

        std::vector<VehicleTemplate> tanks(2);
        tanks[0].equipmentId = 7;
        tanks[1].equipmentId = 99;
        serialbuffer tankFile = WriteTemplateFile(tanks);
        ASSERT_TRUE(registry.ReadItemTemplateFile(tankFile, 40));

        std::vector<VehicleEquipmentTemplate> equipment(1);
        equipment[0].equipmentId = 7;
        // One list per mount slot, indexed by the weapon's subtype, where 1 means that it fits.
        // Slot 0 takes subtype 3 but not 0; slot 1 takes subtype 0, and subtype 3 lies beyond its
        // single entry.
        equipment[0].weaponMounts = {{0, 0, 0, 1}, {1}};
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadVehicleEquipmentTemplate, registry, equipment));

        std::vector<TemplateColorInfo> colours(1);
        colours[0].templateId = kRifle;
        std::vector<IdNameRecord> rifleColours(2);
        rifleColours[0].id = 0xFF0000;
        // The leading space is part of the data: the colour text is the item name followed
        // directly by this name, giving "Rifle red".
        rifleColours[0].name = u" red";
        rifleColours[1].name = u" unused";  // id all bits set: no colour
        colours[0].colours = rifleColours;
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadTemplateColorInfo, registry, colours));

        std::vector<TownInfoTemplate> towns(2);
        // Price mode 0 multiplies priceBase0 by the row's percent. Mode 1 multiplies priceBase1 by
        // the row's value and a rank factor.
        towns[0].priceBase0 = 120;
        towns[0].priceBase1 = 3;
        towns[1].priceBase0 = 3;
        towns[1].priceBase1 = 60000;
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadTownInfo, registry, towns));

        std::vector<std::uint16_t> factors;
        // Factor index i holds (i + 1) * 100, so index 1 is 200 and index 15, the last, is 1600.
        for (std::uint16_t i = 1; i <= 16; ++i) factors.push_back(i * 100);
        std::vector<ShopInfoTemplate> shops(1);
        shops[0].facilityType = 2;
        shops[0].facilityId = 5;
        // The second row has just three factors, which leaves indexes 3 to 15 missing for mode 1.
        shops[0].priceRows = {Row(75, 33, factors), Row(33, 65535, {65535, 65535, 65535})};
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadShopInfo, registry, shops));
    }

    PlayerTemplateRegistry registry;
};

TEST_F(PlayerTemplateRegistryTest, AttackPairAndAmmunitionWithAndWithoutSpecialAttack) {
    struct Case {
        std::uint32_t weapon;
        std::uint32_t slot;
        bool formed;
        std::int32_t first, second, ammunition;  // the outs afterwards; they start at -7
    };
    const Case cases[] = {
        {kRifle, kNone, true, 100, 200, 2},
        {kRifle, 1, true, 110, 220, 7},
        {kRifle, 0, false, 100, 200, 2},  // empty slot: the weapon's own values stay
        {kRifle, 2, false, 100, 200, 2},  // beyond the list
        {kPistol, kNone, true, 5, 6, -1},
        {kPistol, 0, false, 5, 6, -1},  // special attack 5 is not in the table
        {kNoWeapon, kNone, false, -7, -7, -7},
    };
    // Both getters must agree on success. A failure over the special attack still leaves the
    // weapon's own values in the outs, while an unknown weapon leaves them at -7.
    for (const Case& c : cases) {
        std::int32_t first = -7, second = -7, ammunition = -7;
        EXPECT_EQ(registry.GetWeaponAttackPair(c.weapon, first, second, c.slot), c.formed)
            << c.weapon << "/" << c.slot;
        EXPECT_EQ(registry.GetRequiredAmmunition(c.weapon, ammunition, c.slot), c.formed)
            << c.weapon << "/" << c.slot;
        EXPECT_EQ(first, c.first) << c.weapon << "/" << c.slot;
        EXPECT_EQ(second, c.second) << c.weapon << "/" << c.slot;
        EXPECT_EQ(ammunition, c.ammunition) << c.weapon << "/" << c.slot;
    }
}

TEST_F(PlayerTemplateRegistryTest, SpecialAttackSlots) {
    EXPECT_EQ(registry.GetWeaponSpecialAttack(kRifle, 1), 1);
    EXPECT_EQ(registry.GetWeaponSpecialAttack(kRifle, 0), 0xFFFF);
    EXPECT_EQ(registry.GetWeaponSpecialAttack(kRifle, 2), 0xFFFF);
    EXPECT_EQ(registry.GetWeaponSpecialAttack(kNoWeapon, 0), 0xFFFF);
    EXPECT_EQ(registry.FindWeaponSpecialAttackSlot(kRifle, 1), 1);
    // Searching for the empty marker finds nothing, although slot 0 holds exactly that value.
    EXPECT_EQ(registry.FindWeaponSpecialAttackSlot(kRifle, 0xFFFF), -1);
    EXPECT_EQ(registry.FindWeaponSpecialAttackSlot(kRifle, 7), -1);
    EXPECT_EQ(registry.FindWeaponSpecialAttackSlot(kNoWeapon, 1), -1);
}

TEST_F(PlayerTemplateRegistryTest, MountSlotsAcceptWeaponsOfTheirClasses) {
    struct Case {
        std::uint32_t vehicle;
        int slot;  // passed on as an 8-bit slot
        std::uint32_t weapon;
        bool fits;
    };
    const Case cases[] = {
        {kTank, 0, kRifle, true},      {kTank, 0, kPistol, false},   {kTank, 1, kPistol, true},
        {kTank, 1, kRifle, false},     {kTank, 2, kPistol, false},   {kTank, 256, kRifle, true},
        {kBareTank, 0, kRifle, false}, {kTank, 0, kNoWeapon, false}, {400009, 0, kRifle, false},
    };
    for (const Case& c : cases) {
        // The cast turns 256 into slot 0, which is why that case fits like slot 0 does.
        EXPECT_EQ(registry.CanMountWeapon(c.vehicle, static_cast<std::uint8_t>(c.slot), c.weapon), c.fits)
            << c.vehicle << "/" << c.slot << "/" << c.weapon;
    }
}

TEST_F(PlayerTemplateRegistryTest, ColourEntriesValuesAndTexts) {
    struct Case {
        std::uint32_t templateId;
        std::uint32_t index;
        std::int32_t value;
        bool known;
        std::u16string text;
    };
    const Case cases[] = {
        {kRifle, 0, 0xFF0000, true, u"Rifle red"},
        {kRifle, 1, -1, true, u"Rifle"},  // a colour id of all bits set is no colour
        {kRifle, 2, -1, true, u"Rifle"},
        {kRifle, 0xFFFFFFFF, -1, true, u"Rifle"},
        {kPistol, 0, -1, true, u"Pistol"},
        {kNoWeapon, 0, -1, false, u"before"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(registry.GetTemplateColorValue(c.templateId, c.index), c.value)
            << c.templateId << "/" << c.index;
        // An entry is returned exactly when there is a real colour value, so null and -1 must go
        // together.
        EXPECT_EQ(registry.GetTemplateColorEntry(c.templateId, c.index) != nullptr, c.value != -1);
        // An unknown template leaves the caller's text alone; a known one without the colour still
        // replaces it with the plain name.
        std::u16string text = u"before";
        EXPECT_EQ(registry.GetTemplateColorText(c.templateId, text, c.index), c.known);
        EXPECT_TRUE(text == c.text) << c.templateId << "/" << c.index;
    }
}

TEST_F(PlayerTemplateRegistryTest, ShopPrices) {
    struct Case {
        const char* what;
        std::uint32_t town, shop;
        int factor;
        std::int32_t row, mode;
        bool formed;
        std::int32_t price;  // starts at -7
    };
    // Mode 0 is base * percent / 100, cut to an integer: 120 * 33 / 100 gives 39. Mode 1 is base *
    // value * factor / 10000: 60000 * 33 * 1600 is 3168000000, more than a signed 32-bit integer
    // holds, yet the result 316800 fits. With 65535 for both value and factor the result itself no
    // longer fits, so the call fails. Factor index 16 is refused even in mode 0, which otherwise
    // accepts an index the row has no factor for.
    const Case cases[] = {
        {"120 x 75 %", 0, 5, 0, 0, 0, true, 90},
        {"3 x 33 % truncates", 1, 5, 0, 1, 0, true, 0},
        {"3 x 33 x 200 / 10000", 0, 5, 1, 0, 1, true, 1},
        {"product beyond 32 bits", 1, 5, 15, 0, 1, true, 316800},
        {"price beyond 32 bits", 1, 5, 2, 1, 1, false, -7},
        {"factor 16, mode 0", 0, 5, 16, 0, 0, false, -7},
        {"factor 16, mode 1", 0, 5, 16, 0, 1, false, -7},
        {"mode 2", 0, 5, 0, 0, 2, false, -7},
        {"missing price row", 0, 5, 0, 2, 0, false, -7},
        {"price row 3", 0, 5, 0, 3, 0, false, -7},
        {"price row -1", 0, 5, 0, -1, 0, false, -7},
        {"missing factor", 0, 5, 5, 1, 1, false, -7},
        {"missing factor, mode 0", 0, 5, 5, 1, 0, true, 39},
        {"missing town", 2, 5, 0, 0, 0, false, -7},
        {"missing shop", 0, 6, 0, 0, 0, false, -7},
    };
    for (const Case& c : cases) {
        std::int32_t price = -7;
        EXPECT_EQ(
            registry.CalcShopPrice(c.town, c.shop, static_cast<std::uint8_t>(c.factor), c.row, c.mode, price),
            c.formed)
            << c.what;
        EXPECT_EQ(price, c.price) << c.what;
    }
}

}  // namespace
