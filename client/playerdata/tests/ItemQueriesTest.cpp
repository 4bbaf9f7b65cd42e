/*
 * Checks the item query functions against a shared client session filled with a few template rows
 * and item records. The fixture sets up the player record, the templates and a fixed clock; the
 * tests then add item records or world items and compare the queries' return codes and output
 * values. The queries take no session argument, so they see this data only because
 * GetClientSession hands out the same object they use. That is also why the fixture destroys the
 * session after each test: records left behind would reach the next one.
 */
#include "client/playerdata/ItemQueries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/session/ClientSession.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace {

// The last four digits of a template id are the row and the digits before them the kind: 540002 is
// row 2 of kind 54. The row vectors loaded below therefore leave row 0 unused, except for money,
// whose id 500000 is row 0 itself.
constexpr std::uint32_t kWornRack = 120001;
constexpr std::uint32_t kVehicle = 410001;
constexpr std::uint32_t kMoney = 500000;
constexpr std::uint32_t kShell = 540001;  // countable, stack 30, carried on foot, rank 3
constexpr std::uint32_t kCrate = 540002;  // one piece, lasts 2 hours
constexpr std::uint64_t kVehicleId = 2000;
constexpr std::uint64_t kPurse = 1003;
constexpr std::uint64_t kBankPurse = 1010;
constexpr std::int64_t kNow = 1'000'000;

// The own player's places are 1000 + place; purse and bank purse hold money.
class ItemQueriesTest : public testing::Test {
  protected:
    ItemQueriesTest() {
        KQ_Player player;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = 1000 + place;
        session.SetPlayerRecord(player);
        std::vector<ItemTemplate> goods(3);
        goods[1].countable = true;
        goods[1].maximumCount = 30;
        goods[1].lightItem = true;
        goods[1].requiredRank = 3;
        goods[2].lifetime = 2;
        LoadKindRows(session.Registry(), goods, 54);
        LoadKindRows(session.Registry(), std::vector<MoneyTemplate>(1), 50);
        LoadKindRows(session.Registry(), std::vector<VecContainerTemplate>(2), 12);
        std::vector<VehicleTemplate> vehicles(3);
        vehicles[1].displayName = vehicles[1].secondName = u"Runner";
        vehicles[2].displayName = u"Hauler";
        vehicles[2].secondName = u"Mk2";
        LoadKindRows(session.Registry(), vehicles, 41);
        clock.currentTime = kNow;
        // The session is given a pointer to a member of this fixture. The destructor body runs
        // before members are destroyed, so the session is gone before its clock is.
        session.SetGameClock(&clock);
    }
    ~ItemQueriesTest() override { DestroyClientSession(); }

    // ASSERT_TRUE leaves only this helper when it fails; the calling test is marked failed but
    // runs on.
    void Store(std::uint64_t id, const serialbuffer& bytes) {
        ASSERT_TRUE(testsupport::StoreItemRecord(session.ItemStore(), id, bytes)) << id;
    }

    // The rack goes to id 1001, the own player's place 1, and lists the vehicle in its first slot.
    // Calling this again stores both ids anew, so each call replaces the durability of the one
    // before.
    void WearVehicle(std::int32_t durability, std::int32_t maximum) {
        Store(1001, testsupport::RackBytes(1001, kWornRack, {{kVehicleId, kVehicle}}));
        KQ_ClientSimpleItem vehicle;
        vehicle._item_id = kVehicleId;
        vehicle._item_template_id = kVehicle;
        // Element 0 is the durability left and element 6 the maximum; the damage percentage comes
        // from these two.
        vehicle._durability = {durability, 0, 0, 0, 0, 0, maximum};
        KQ_ClientSimpleVector record;
        // A vehicle has slots of its own, so it is stored as a vector record; the plain item
        // fields are assigned through the base class and the slot list stays empty.
        static_cast<KQ_ClientSimpleItem&>(record) = vehicle;
        serialbuffer bytes;
        record.Serialize(bytes);
        Store(kVehicleId, bytes);
    }

    ClientSession& session = *GetClientSession();
    GameClockBase clock;
};

TEST_F(ItemQueriesTest, BodyDamageIsAtMost99WhileAnyDurabilityIsLeft) {
    EXPECT_EQ(GetBodyDamagePercent(), -1) << "no machine worn";
    EXPECT_EQ(HasBodyItem(), 0);
    struct Case {
        std::int32_t durability, maximum, damage;
    };
    // With 1 of 1000 left the loss is 99.9 percent and must read 99, since 100 is kept for a
    // durability of 0. A maximum of 0 gives no percentage and answers -1, yet the vehicle still
    // counts as worn afterwards.
    for (const Case& c :
         {Case{1, 1000, 99}, Case{0, 1000, 100}, Case{500, 1000, 50}, Case{1000, 1000, 0}, Case{5, 0, -1}}) {
        WearVehicle(c.durability, c.maximum);
        EXPECT_EQ(GetBodyDamagePercent(), c.damage) << c.durability << " of " << c.maximum;
    }
    EXPECT_EQ(HasBodyItem(), 1);
    EXPECT_EQ(HasNoBodyItem(), 0);
}

TEST_F(ItemQueriesTest, MoneyRoomIsWhatTheLimitLeavesOfCarriedOrBankMoney) {
    Store(kPurse, testsupport::ItemBytes(kPurse, kMoney, 999'999'999));
    Store(kBankPurse, testsupport::ItemBytes(kBankPurse, kMoney, 100));
    // Sections 3 and 10 are the places of the purse and the bank purse. The purse is at the limit
    // of 999,999,999, so nothing fits; the bank holds 100, which leaves 999,999,899.
    EXPECT_EQ(GetMoneyRoom(kMoney, 3), 0);
    EXPECT_EQ(GetMoneyRoom(kMoney, 10), 999'999'899);
    EXPECT_EQ(GetMoneyRoom(kMoney, 5), 0) << "another section";
    EXPECT_EQ(GetMoneyRoom(kShell, 3), 0) << "not money";
    std::uint64_t amount = 0;
    EXPECT_EQ(GetBankMoney(amount), 1);
    EXPECT_EQ(amount, 100u);
}

TEST_F(ItemQueriesTest, OwnershipHoursLeftOfAWorldItem) {
    struct Case {
        const char* what;
        std::uint32_t templateId;
        std::uint32_t modTime;
        std::int32_t hours;
    };
    // The time left is the modification time plus the template's lifetime in hours, minus now, in
    // whole hours rounded down. Modified 1800 seconds ago with 2 hours to live leaves 5400
    // seconds, so 1. An expired item stays at 0 rather than going negative, because -1 means that
    // no limit is known.
    const Case cases[] = {
        {"ended exactly now", kCrate, kNow - 2 * 3600, 0},   {"ended long ago", kCrate, kNow - 9 * 3600, 0},
        {"an hour and a half left", kCrate, kNow - 1800, 1}, {"no ownership limit", kShell, kNow, -1},
        {"no modification time", kCrate, 0xFFFFFFFF, -1},
    };
    std::uint64_t id = 700;
    for (const Case& c : cases) {
        KQ_SpaceCoordItem item;
        item.ItemID = ++id;
        item.TemplateID = c.templateId;
        item.ModTime = c.modTime;
        session.SpaceItems().StoreItem(id, item, 0, 0);
        EXPECT_EQ(GetSpaceItemOwnerHoursLeft(id), c.hours) << c.what;
    }
    EXPECT_EQ(GetSpaceItemOwnerHoursLeft(9), -1) << "not in the store";

    // Another player's claim blocks only while its time limit lies in the future: one second ahead
    // refuses, one second past allows.
    KQ_SpaceCoordItem owned;
    owned.PlayerID = 5;
    owned.OwnerTimeLimit = kNow + 1;
    EXPECT_EQ(CheckRequirementAgainstPlayer(owned), 0);
    owned.OwnerTimeLimit = kNow - 1;
    EXPECT_EQ(CheckRequirementAgainstPlayer(owned), 1);
    EXPECT_EQ(CheckRequirementAgainstPlayer(KQ_SpaceCoordItem()), 1) << "no owner";
}

TEST_F(ItemQueriesTest, TemplateQueries) {
    std::u16string name;
    EXPECT_EQ(GetItemTemplateNameText(kVehicle, name), 1);
    EXPECT_EQ(name, u"Runner") << "a second name equal to the name is not repeated";
    EXPECT_EQ(GetItemTemplateNameText(kVehicle + 1, name), 1);
    EXPECT_EQ(name, u"Hauler Mk2");
    EXPECT_EQ(GetItemTemplateNameText(0, name), 0);
    EXPECT_EQ(GetItemTemplateNameText(0xFFFFFFFF, name), 0);
    EXPECT_EQ(GetItemTemplateNameText(kShell, name), 0) << "not a machine";

    EXPECT_EQ(GetMaxStack(kMoney), kMoneyLimit);
    EXPECT_EQ(GetMaxStack(kShell), 30);
    EXPECT_EQ(GetMaxStack(kCrate), 1);
    EXPECT_EQ(GetMaxStack(549999), 0);
    EXPECT_EQ(IsCountableItemTemplate(kShell), 1);
    EXPECT_EQ(IsCountableItemTemplate(kCrate), 0);
    EXPECT_EQ(GetItemTemplateKindFlag(kShell), 1);
    EXPECT_EQ(GetItemTemplateKindFlag(kCrate), 0);
    EXPECT_EQ(GetItemTemplateKindFlag(549999), 0);
    EXPECT_EQ(IsRankSufficient(kShell), 0);
    // The shell needs rank 3, so exactly 3 points are enough.
    session.Rank().rankPoints = 3;
    EXPECT_EQ(IsRankSufficient(kShell), 1);
    EXPECT_EQ(IsRankSufficient(549999), 0);

    // The fixture loads no rows of kind 40, so these answers come from the id alone. Unlisted ids,
    // and -1, give 0.
    for (const auto& [templateId, kind] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {400005, 1}, {400025, 1}, {400008, 2}, {400019, 3}, {400021, 4}, {400006, 0}, {-1, 0}}) {
        EXPECT_EQ(GetMachineKindByTemplateId(templateId), kind) << templateId;
    }
}

}  // namespace
