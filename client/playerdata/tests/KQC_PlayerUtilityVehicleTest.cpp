/*
 * Runs the vehicle and weapon calls of KQC_PlayerUtility against a small tree of stored items: a
 * worn rack, a vehicle in it, a weapon rack and an ammunition bag in the vehicle, and a gun and
 * shells inside those. Helpers serialize the records, and the fixture stores them from the outside
 * inward, because an item needs the summary its container's list gives it. Template rows loaded
 * beforehand supply change times, ammunition use and engine values. The tests then alter
 * durabilities, counts or skills and read the outcome back through the utility, catching logged
 * text with a DumpCapture.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "client/playerdata/KQC_PlayerUtility.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/SampleTableFiles.h"

namespace {

// Template ids are kind * 10000 + row.
constexpr std::uint32_t kWornRack = 120001;
constexpr std::uint32_t kWeaponRack = 120002;
constexpr std::uint32_t kAmmunitionBag = 110005;
constexpr std::uint32_t kVehicle = 410001;  // kind 41: a vehicle with numbered slots
constexpr std::uint32_t kGun = 280001;
constexpr std::uint32_t kShell = 540001;
constexpr std::uint32_t kEngine = 290001;

constexpr std::uint64_t kVehicleId = 2000;
constexpr std::uint64_t kWeaponsId = 2001;
constexpr std::uint64_t kAmmunitionId = 2002;
constexpr std::uint64_t kGunId = 3000;
constexpr std::uint64_t kShellsId = 4000;

// Gives place n the container id 1000 + n, so the rack that SetUp stores as 1001 is the one for
// place 1.
KQ_Player PlayerWithPlaces() {
    KQ_Player player;
    for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
        player.FixedContainerIDs[place] = 1000 + place;
    return player;
}

KQ_ClientSimpleItem Fields(std::uint64_t id, std::uint32_t templateId,
                           std::vector<std::int32_t> durability = {},
                           std::vector<std::int32_t> auxiliary = {}) {
    KQ_ClientSimpleItem fields;
    fields._item_id = id;
    fields._item_template_id = templateId;
    fields._item_count = 1;
    fields._durability = std::move(durability);
    fields._auxiliary = std::move(auxiliary);
    return fields;
}

serialbuffer Slots(const KQ_ClientSimpleItem& fields, const std::vector<KQ_ItemIDPack>& slots) {
    KQ_ClientSimpleVector record;
    // Assigning through the base reference copies the common item fields alone; the slot list
    // belongs to the derived record and is set separately. An entry's index in that list is its
    // slot number.
    static_cast<KQ_ClientSimpleItem&>(record) = fields;
    record._item_idpack_vector = slots;
    serialbuffer bytes;
    record.Serialize(bytes);
    return bytes;
}

serialbuffer Bag(const KQ_ClientSimpleItem& fields, const std::vector<KQ_ItemIDPack>& contents) {
    KQ_ClientSimpleContainer record;
    static_cast<KQ_ClientSimpleItem&>(record) = fields;
    // The contents are keyed by item id, so the order of the packs is not kept and a second pack
    // with the same id is ignored.
    for (const KQ_ItemIDPack& pack : contents)
        record._item_idpack_map.emplace(pack._itemID, pack._templateID);
    serialbuffer bytes;
    record.Serialize(bytes);
    return bytes;
}

serialbuffer Plain(const KQ_ClientSimpleItem& fields) {
    serialbuffer bytes;
    fields.Serialize(bytes);
    return bytes;
}

// Durability list with the current value first, a weapon's maximum at 1 and a body's at 6.
std::vector<std::int32_t> Durability(std::int32_t current, std::int32_t weaponMaximum,
                                     std::int32_t bodyMaximum) {
    // Seven entries are needed so that index 6, the body's maximum, exists. Durability(80, 0, 200)
    // gives {80, 0, 0, 0, 0, 0, 200}.
    return {current, weaponMaximum, 0, 0, 0, 0, bodyMaximum};
}

// A player wearing a vehicle (body 80 of 200) whose weapon rack holds a gun (ammunition 5, durability
// 10 of 50) in slot 0 and whose ammunition bag holds the gun's shells.
class PlayerVehicleTest : public ::testing::Test {
  protected:
    // The order matters: the player record makes the worn racks known, and every Store after it
    // relies on a container stored earlier. A failed ASSERT inside ReadTemplates or Store leaves
    // just that helper, so SetUp carries on and later steps may fail as a consequence.
    void SetUp() override {
        utility.SetPlayerRecord(PlayerWithPlaces());
        ReadTemplates();
        Store(1001, kWornRack, Slots(Fields(1001, kWornRack), {{kVehicleId, kVehicle}}));
        // Slot 0 of the vehicle is its weapon rack and slot 1 its ammunition bag; the lookups for
        // container 0 and container 1 depend on this order.
        Store(kVehicleId, kVehicle,
              Slots(Fields(kVehicleId, kVehicle, Durability(80, 0, 200)),
                    {{kWeaponsId, kWeaponRack}, {kAmmunitionId, kAmmunitionBag}}));
        Store(kWeaponsId, kWeaponRack, Slots(Fields(kWeaponsId, kWeaponRack), {{kGunId, kGun}}));
        Store(kAmmunitionId, kAmmunitionBag,
              Bag(Fields(kAmmunitionId, kAmmunitionBag), {{kShellsId, kShell}}));
        // The first auxiliary value is the number of rounds loaded in the gun, here 5.
        Store(kGunId, kGun, Plain(Fields(kGunId, kGun, Durability(10, 50, 0), {5})));
        Store(kShellsId, kShell, Plain(Fields(kShellsId, kShell)));
        // The tests write skill values 4 and 11 by index, so the list must be long enough before
        // they run.
        utility.Skills().types[0].values.assign(21, 0);
    }

    // Each table has two rows because the ids used here end in row 1; row 0 keeps its defaults.
    // With 3 rounds per use, the gun's 5 loaded rounds are enough for one use.
    void ReadTemplates() {
        std::vector<WeaponTemplate> guns(2);
        guns[1].changeTime = 20;
        guns[1].ammunition = kShell;
        guns[1].ammunitionPerUse = 3;
        ASSERT_TRUE(LoadKindRows(utility.Registry(), guns, 28));
        std::vector<ItemTemplate> shells(2);
        shells[1].countable = true;
        ASSERT_TRUE(LoadKindRows(utility.Registry(), shells, 54));
        std::vector<VehicleTemplate> vehicles(2);
        vehicles[1].weaponChangeTime = 100;
        // The scales count in ten-thousandths: 5000 halves an engine point and 20000 doubles it.
        vehicles[1].engineScale1 = 5000;
        vehicles[1].engineScale2 = 20000;
        ASSERT_TRUE(LoadKindRows(utility.Registry(), vehicles, 41));
        std::vector<EngineTemplate> engines(2);
        engines[1].points = {{1, 2, 3}, {4, 8, 12}};
        ASSERT_TRUE(LoadKindRows(utility.Registry(), engines, 29));
    }

    // Adds the item under the container that lists it (or as the worn place's top-level rack).
    void Store(std::uint64_t id, std::uint32_t templateId, const serialbuffer& bytes) {
        SimpleItemInfo info;
        std::int32_t result = 0;
        // The summary, with its place and parent, comes from the store itself, so an id that no
        // container has listed fails here. Storing a known id again replaces its record, which the
        // damage share test uses.
        if (utility.ItemStore().GetSimpleItemInfo(result, id, info) != PlayerItemStore::kDone) {
            FAIL() << "item " << id << " is listed by no stored container";
        }
        ASSERT_EQ(static_cast<std::uint32_t>(info._item_template_id), templateId);
        ASSERT_EQ(utility.ItemStore().AddItemRecord(result, info, bytes), PlayerItemStore::kDone) << id;
    }

    // Decodes the common item fields, which also works for a container's record. It uses EXPECT
    // because a fatal ASSERT cannot be used in a function that returns a value.
    KQ_ClientSimpleItem Stored(std::uint64_t id) const {
        KQ_ClientSimpleItem record;
        std::int32_t result = 0;
        EXPECT_EQ(utility.ItemStore().GetItemInfo(result, id, record), PlayerItemStore::kDone) << id;
        return record;
    }

    KQC_PlayerUtility utility;
};

// Follows the chain one step at a time: worn rack to vehicle, vehicle slots 0 and 1 to rack and
// bag, then on to the gun and its shells. A break therefore shows at the first link that fails.
TEST_F(PlayerVehicleTest, TheWornVehicleLeadsToItsWeaponAndAmmunition) {
    SimpleItemInfo info;
    ASSERT_TRUE(utility.GetWornVehicle(info));
    EXPECT_EQ(info._item_id, kVehicleId);
    ASSERT_TRUE(utility.GetWornVehicleContainer0(info));
    EXPECT_EQ(info._item_id, kWeaponsId);
    ASSERT_TRUE(utility.GetWornVehicleContainer1(info));
    EXPECT_EQ(info._item_id, kAmmunitionId);
    ASSERT_TRUE(utility.GetEquipWeaponSimpleItemInfo(info));
    EXPECT_EQ(info._item_id, kGunId);
    ASSERT_TRUE(utility.GetEquipAmmunitionItemInfo(info));
    EXPECT_EQ(info._item_id, kShellsId);

    std::int32_t loaded = 0;
    ASSERT_TRUE(utility.GetWeaponAmmunitionNumber(kGunId, loaded));
    EXPECT_EQ(loaded, 5);
    EXPECT_TRUE(utility.CheckEquipWeaponAmmunitionCount(PlayerTemplateRegistry::kNoSpecialAttack));

    // Slot 3 of the rack is beyond its list: no weapon, and nothing to log about it.
    testsupport::DumpCapture capture;
    utility.activeWeaponIndex = 3;
    EXPECT_FALSE(utility.GetEquipWeaponSimpleItemInfo(info));
    EXPECT_EQ(capture.Take(), "");
}

TEST_F(PlayerVehicleTest, AmmunitionBelowZeroIsStoredAndLogged) {
    testsupport::DumpCapture capture;
    // 5 - 7 gives -2. The call still succeeds and keeps the negative count, so the log is the sole
    // sign of it; a count of -2 then fails the check against 3 rounds per use.
    ASSERT_TRUE(utility.AddWeaponAmmunitionNumber(kGunId, -7));
    std::int32_t loaded = 0;
    ASSERT_TRUE(utility.GetWeaponAmmunitionNumber(kGunId, loaded));
    EXPECT_EQ(loaded, -2);
    EXPECT_NE(capture.Take().find("count is under zero"), std::string::npos);
    EXPECT_FALSE(utility.CheckEquipWeaponAmmunitionCount(PlayerTemplateRegistry::kNoSpecialAttack));

    EXPECT_FALSE(utility.AddWeaponAmmunitionNumber(kShellsId, 1)) << "shells are no weapon";
    EXPECT_NE(capture.Take().find("not weapon : 540001"), std::string::npos);
}

// The fault this guards against: writing a vehicle's durability back as a plain item record dropped
// its slot list, and the store refused the write.
TEST_F(PlayerVehicleTest, DurabilityChangesKeepAContainersList) {
    // 80 - 30 leaves 50, while the maximum of 200 at index 6 is untouched. Setting the body to its
    // maximum then copies that 200 into the current value.
    ASSERT_TRUE(utility.ChangeBodyDurability(kVehicleId, -30));
    std::int32_t current = 0;
    std::int32_t maximum = 0;
    ASSERT_TRUE(utility.GetWornVehicleDurabilityPair(current, maximum));
    EXPECT_EQ(current, 50);
    EXPECT_EQ(maximum, 200);
    ASSERT_TRUE(utility.SetWornVehicleBodyDurabilityMax());
    ASSERT_TRUE(utility.GetBodyDurability(current));
    EXPECT_EQ(current, 200);

    // Reading the record as a vector shows that both slots survived the two writes, with the bag
    // still at index 1.
    KQ_ClientSimpleVector vehicle;
    std::int32_t result = 0;
    ASSERT_EQ(utility.ItemStore().GetItemInfo(result, kVehicleId, vehicle), PlayerItemStore::kDone);
    ASSERT_EQ(vehicle._item_idpack_vector.size(), 2u);
    EXPECT_EQ(vehicle._item_idpack_vector[1]._itemID, kAmmunitionId);
    SimpleItemInfo ammunition;
    EXPECT_TRUE(utility.GetEquipAmmunitionItemInfo(ammunition));
}

TEST_F(PlayerVehicleTest, WeaponDurability) {
    std::int32_t current = 0;
    std::int32_t maximum = 0;
    ASSERT_TRUE(utility.GetWeaponDurabilityAndMax(kGunId, current, maximum));
    EXPECT_EQ(current, 10);
    EXPECT_EQ(maximum, 50);
    // 10 - 10 brings the gun to 0, at which it no longer counts as usable.
    ASSERT_TRUE(utility.ChangeWeaponDurability(kGunId, -10));
    EXPECT_FALSE(utility.IsUseableWeapon(kGunId));
    EXPECT_EQ(Stored(kGunId).GetFirstAuxiliary(), 5) << "the rest of the record stays";

    testsupport::DumpCapture capture;
    // The two calls treat an unknown id differently: ChangeWeaponDurability logs and returns true,
    // SetWeaponDurability returns false. A caller cannot take true from the first as proof of a
    // change.
    EXPECT_TRUE(utility.ChangeWeaponDurability(99, 1)) << "a missing weapon is logged, not reported";
    EXPECT_NE(capture.Take().find("Not GetItemInfo Error 99\n"), std::string::npos);
    EXPECT_FALSE(utility.SetWeaponDurability(99, 1));
}

// Durabilities and counts arrive from the server: sums at the 32-bit limits end there instead of wrapping.
TEST_F(PlayerVehicleTest, SumsAtThe32BitLimitsStayThere) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // 80 plus the largest value ends at the largest value. The body's own maximum of 200 does not
    // limit the change either.
    ASSERT_TRUE(utility.ChangeBodyDurability(kVehicleId, kMax));
    std::int32_t body = 0;
    ASSERT_TRUE(utility.GetBodyDurability(body));
    EXPECT_EQ(body, kMax);

    // One above the lowest value, minus 2, would pass the lower limit by one, so the result stays
    // at the limit.
    ASSERT_TRUE(utility.SetWeaponDurability(kGunId, kMin + 1));
    ASSERT_TRUE(utility.ChangeWeaponDurability(kGunId, -2));
    std::int32_t weapon = 0;
    ASSERT_TRUE(utility.GetWeaponDurability(kGunId, weapon));
    EXPECT_EQ(weapon, kMin);

    ASSERT_TRUE(utility.AddWeaponAmmunitionNumber(kGunId, kMax));
    std::int32_t loaded = 0;
    ASSERT_TRUE(utility.GetWeaponAmmunitionNumber(kGunId, loaded));
    EXPECT_EQ(loaded, kMax);
}

// The tool may be used up to half of the body's maximum; the share is taken without overflow.
TEST_F(PlayerVehicleTest, ADevelopmentToolsDamageShareAtThe32BitLimits) {
    constexpr std::uint32_t kTool = 310001;
    constexpr std::uint64_t kToolId = 5000;
    std::vector<DevelopmentToolTemplate> tools(2);
    tools[1].durabilityLimit = 50;
    ASSERT_TRUE(LoadKindRows(utility.Registry(), tools, 31));
    // The bag is stored again with the tool in its list, since Store needs the summary which that
    // listing creates. The shells are listed again too, because the new record replaces the old
    // contents.
    Store(kAmmunitionId, kAmmunitionBag,
          Bag(Fields(kAmmunitionId, kAmmunitionBag), {{kShellsId, kShell}, {kToolId, kTool}}));
    Store(kToolId, kTool, Plain(Fields(kToolId, kTool)));
    struct Case {
        std::int32_t current, maximum;
        bool within;
    };
    // The edge is inclusive: 50 of 100 passes and 51 does not. The large values would wrongly pass
    // if the product were kept in 32 bits: 42949673 * 100 would wrap to 4, and the lowest value
    // times 100 would wrap to 0. Two negative values still give a share, here 1 percent.
    const Case cases[] = {
        {50, 100, true},
        {51, 100, false},
        {42949673, 1, false},  // 100 times it is 2^32 + 4
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::max(), false},
        {std::numeric_limits<std::int32_t>::min(), 1, false},
        {-1, -100, true},
    };
    for (const Case& c : cases) {
        Store(kVehicleId, kVehicle,
              Slots(Fields(kVehicleId, kVehicle, Durability(c.current, 0, c.maximum)),
                    {{kWeaponsId, kWeaponRack}, {kAmmunitionId, kAmmunitionBag}}));
        EXPECT_EQ(utility.IsDevelopmentToolWithinDamage(kToolId), c.within)
            << c.current << " of " << c.maximum;
    }
}

TEST_F(PlayerVehicleTest, WeaponChangeTimeShrinksWithTheSkill) {
    struct Case {
        std::uint32_t skill;
        std::uint32_t weapon;
        std::int32_t time;
    } const cases[] = {
        {0, kGun, 180},     // (100 + 20) * 1.5
        {650, kGun, 150},   // * 1.25
        {1300, kGun, 120},  // * 1.0
        {5000, kGun, 120},  // the skill counts up to 1300
        {650, 0, 125},      // no weapon: the vehicle's own time
        {650, 0xFFFFFFFF, 125},
    };
    for (const Case& c : cases) {
        // The change time reads skill value 11, so each case sets it before asking.
        utility.Skills().types[0].values[11] = c.skill;
        std::int32_t time = 0;
        ASSERT_TRUE(utility.GetWeaponChangeTime(c.weapon, time)) << c.skill;
        EXPECT_EQ(time, c.time) << c.skill << " " << c.weapon;
    }
    std::int32_t time = 0;
    // Template 280005 would be row 5 of a table with two rows. Unlike 0 and 0xFFFFFFFF, which mean
    // no weapon, an id without a row makes the call fail.
    EXPECT_FALSE(utility.GetWeaponChangeTime(280005, time)) << "an unknown weapon";
}

TEST_F(PlayerVehicleTest, EngineEntriesAreScaledByTheVehicle) {
    KQ_ClientSimpleItem fields = Stored(kVehicleId);
    // Durability entry 17 holds the template id of the built-in engine. The stored list has seven
    // entries, so SetDurability has to lengthen it to reach that index.
    fields.SetDurability(17, static_cast<std::int32_t>(kEngine));
    std::int32_t result = 0;
    ASSERT_EQ(utility.ItemStore().ReplaceItemFields(result, fields), PlayerItemStore::kDone);

    Vector3Record entry;
    // Entry 1 is the point {4, 8, 12} times 2, entry 0 the point {1, 2, 3} times 0.5. Index 2 is
    // past the engine's last point and fails.
    ASSERT_TRUE(utility.GetVehicleEngineEntry1(kVehicleId, entry));
    EXPECT_EQ(entry, Vector3Record(8, 16, 24));
    ASSERT_TRUE(utility.GetVehicleEngineEntry(kVehicleId, entry, 0, false));
    EXPECT_EQ(entry, Vector3Record(0.5f, 1, 1.5f));
    EXPECT_FALSE(utility.GetVehicleEngineEntry(kVehicleId, entry, 2, false)) << "the engine has two points";
    EXPECT_FALSE(utility.GetVehicleEngineEntry1(kGunId, entry)) << "a gun is no vehicle";
}

// The counters are four-bit parts of durability entry 18. 0x223 adds up to 2 + 2 + 3 = 7 and is at
// the limit, 0x123 gives 6 and is not, and 0xF00 reaches 15 through one counter alone.
TEST(PlayerUtilityImprovement, TheThreeCountersTogetherStopAtSeven) {
    struct Case {
        std::int32_t word;
        bool atLimit;
    } const cases[] = {{0x223, true}, {0x123, false}, {0x000, false}, {0xF00, true}};
    for (const Case& c : cases) {
        KQ_ClientSimpleItem record = Fields(1, kVehicle);
        record.SetDurability(18, c.word);
        EXPECT_EQ(KQC_PlayerUtility::IsImprovementTotalAtLimit(record), c.atLimit) << std::hex << c.word;
    }
    KQ_ClientSimpleItem record = Fields(1, kVehicle);
    // In 0x321, selector 8 reads the lowest four bits, 10 the next and 9 the highest of the three.
    // A selector that names no counter gives 255, which no four-bit value can equal.
    record.SetDurability(18, 0x321);
    EXPECT_EQ(KQC_PlayerUtility::GetPackedImprovementValue(8, record), 1);
    EXPECT_EQ(KQC_PlayerUtility::GetPackedImprovementValue(10, record), 2);
    EXPECT_EQ(KQC_PlayerUtility::GetPackedImprovementValue(9, record), 3);
    EXPECT_EQ(KQC_PlayerUtility::GetPackedImprovementValue(0, record), 255);
}

// A limit exists while a required skill is below its value. A vehicle without requirements is not
// limited, and neither is an id without a template row, though that one is logged.
TEST_F(PlayerVehicleTest, AbilityLimitFollowsTheVehiclesSkillRequirements) {
    testsupport::DumpCapture capture;
    EXPECT_FALSE(utility.IsLimitAbility(kVehicle)) << "no requirements";
    EXPECT_FALSE(utility.IsLimitAbility(410009));
    EXPECT_NE(capture.Take().find("template id is not found"), std::string::npos);

    std::vector<VehicleTemplate> vehicles(2);
    SkillRequirement requirement;
    requirement.skillIndex = 4;
    requirement.requiredValue = 300;
    vehicles[1].skillRequirements = {requirement};
    // Loading kind 41 again puts the row with the requirement in place of the earlier one. Skill 4
    // is still 0, below 300, so the vehicle is limited; reaching exactly 300 lifts the limit.
    ASSERT_TRUE(LoadKindRows(utility.Registry(), vehicles, 41));
    EXPECT_TRUE(utility.IsLimitAbility(kVehicle));
    utility.Skills().types[0].values[4] = 300;
    EXPECT_FALSE(utility.IsLimitAbility(kVehicle));
}

}  // namespace
