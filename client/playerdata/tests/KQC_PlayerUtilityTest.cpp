/*
 * Covers the basic queries of KQC_PlayerUtility: the eleven places and the money among them,
 * counts and lists within a container, item colours, items in space, and questions about other
 * players. The player record supplies the container ids, and the item store takes container and
 * item records as serialized bytes. SetPlayerRecord has to come first, since a place lookup gives
 * the position at which a container is added, and a container goes in before its items. Failed
 * lookups answer false, and some also write a line that the tests capture.
 */
#include "client/playerdata/KQC_PlayerUtility.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/masterdata/TemplateFileWriter.h"
#include "client/masterdata/TemplateId.h"
#include "tests/support/OutputCapture.h"

namespace {

constexpr std::uint32_t kGun = 280001;  // kind 28: counted by pieces
constexpr std::uint32_t kBag = 110001;

// A player whose eleven top-level containers have the ids 1000 + place.
KQ_Player PlayerWithPlaces() {
    KQ_Player player;
    player.nationality = 1;
    // The low byte, 0x34, is what Rank() answers, while rankPoints keeps the whole number.
    player.RankPoint = 0x1234;
    for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
        player.FixedContainerIDs[place] = 1000 + place;
    return player;
}

// The contents are listed by id and template only; the records of the items themselves have to be
// added separately.
serialbuffer Container(std::uint64_t id, std::uint32_t templateId,
                       const std::vector<KQ_ItemIDPack>& contents) {
    KQ_ClientSimpleContainer record;
    record._item_id = id;
    record._item_template_id = templateId;
    for (const KQ_ItemIDPack& pack : contents)
        record._item_idpack_map.emplace(pack._itemID, pack._templateID);
    serialbuffer bytes;
    record.Serialize(bytes);
    return bytes;
}

// The colour bytes become the material's attribute. Left empty, they give an item whose colour
// index query answers false.
serialbuffer Item(std::uint64_t id, std::uint32_t templateId, std::int64_t count,
                  std::vector<std::uint8_t> colour = {}) {
    KQ_ClientSimpleItem record;
    record._item_id = id;
    record._item_template_id = templateId;
    record._item_count = count;
    record._item_material._Attribute = std::move(colour);
    serialbuffer bytes;
    record.Serialize(bytes);
    return bytes;
}

class PlayerUtilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        utility.SetPlayerRecord(PlayerWithPlaces());
        std::vector<ItemTemplate> ammo(2);
        // Row 1 of the ammunition is countable and the guns are not, which decides whether a count
        // is a stack's number or the number of pieces.
        ammo[1].countable = true;
        serialbuffer ammoFile = WriteTemplateFile(ammo);
        ASSERT_TRUE(utility.Registry().ReadItemTemplateFile(ammoFile, 54));
        std::vector<WeaponTemplate> guns(2);
        serialbuffer gunFile = WriteTemplateFile(guns);
        ASSERT_TRUE(utility.Registry().ReadItemTemplateFile(gunFile, 28));
    }
    // The lookup's result is dropped, so this is only of use for a place that the player record
    // has filled.
    SimpleItemInfo Place(std::int32_t place) const {
        SimpleItemInfo info;
        utility.GetWornSimpleItemInfo(place, info);
        return info;
    }
    // The backpack (place 0) holding the given items, each added with its record.
    void FillBackpack(const std::vector<std::pair<KQ_ItemIDPack, serialbuffer>>& items) {
        // The ids are gathered first because the container must already list them: the store finds
        // an item's position by its id, and the record is then added at that position.
        std::vector<KQ_ItemIDPack> packs;
        for (const auto& [pack, bytes] : items) packs.push_back(pack);
        SimpleItemInfo backpack = Place(0);
        std::int32_t result = 0;
        ASSERT_EQ(utility.ItemStore().AddItemRecord(result, backpack, Container(1000, kBag, packs)), 0);
        for (const auto& [pack, bytes] : items) {
            SimpleItemInfo info;
            ASSERT_TRUE(utility.ItemStore().GetSimpleItemInfo(result, pack._itemID, info) == 0);
            ASSERT_EQ(utility.ItemStore().AddItemRecord(result, info, bytes), 0);
        }
    }

    KQC_PlayerUtility utility;
};

TEST_F(PlayerUtilityTest, TheElevenPlacesHoldTheirFixedContainers) {
    // Places 3 and 10 share the template 500000, so the template cannot tell the purse from the
    // bank money; only the place number does.
    const std::uint32_t kFixed[] = {110001, 120001, 110002, 500000, 110003, 110007,
                                    110008, 110006, 110009, 110004, 500000};
    for (std::int32_t place = 0; place < KQC_PlayerUtility::kPlaceCount; ++place) {
        SimpleItemInfo info;
        ASSERT_TRUE(utility.GetWornSimpleItemInfo(place, info)) << place;
        EXPECT_EQ(info._item_id, 1000u + place) << place;
        EXPECT_EQ(static_cast<std::uint32_t>(info._item_template_id), kFixed[place]) << place;
        EXPECT_EQ(info._place, place);
    }
    SimpleItemInfo none;
    // Valid places run from 0 to 10. The negative one needs its own check, since a test against
    // the upper end alone would let it through.
    EXPECT_FALSE(utility.GetWornSimpleItemInfo(11, none));
    EXPECT_FALSE(utility.GetWornSimpleItemInfo(-1, none));
    EXPECT_EQ(utility.Rank().rankPoints, 0x1234);
    EXPECT_EQ(utility.Rank().Rank(), 0x34);

    SimpleItemInfo money;
    ASSERT_TRUE(utility.GetBankMoneyIdPack(money));
    EXPECT_EQ(money._item_id, 1010u) << "bank money is place 10, not the bank of place 2";
    ASSERT_TRUE(utility.GetMoneyIdPack(money));
    EXPECT_EQ(money._item_id, 1003u);
}

TEST_F(PlayerUtilityTest, AfterResetEveryPlaceQueryAnswersFalse) {
    // Drops the places that SetUp filled. Each query below has to notice that by itself and must
    // not answer from an old position.
    utility.Reset();
    testsupport::DumpCapture capture;
    SimpleItemInfo info;
    std::vector<std::uint64_t> ids;
    std::uint64_t id = 0;
    for (std::int32_t place = 0; place < KQC_PlayerUtility::kPlaceCount; ++place)
        EXPECT_FALSE(utility.GetWornSimpleItemInfo(place, info)) << place;
    EXPECT_FALSE(utility.GetWornSlot0SimpleItemInfo(info));
    EXPECT_FALSE(utility.GetWornSlot2SimpleItemInfo(info));
    EXPECT_FALSE(utility.GetSlot9SpecialContainer(info));
    EXPECT_FALSE(utility.HasProductionPlaceItem());
    EXPECT_FALSE(utility.GetWornSlot7ItemIds(ids));
    EXPECT_FALSE(utility.GetWornEquipmentItemId(0, id));
    EXPECT_FALSE(utility.RefreshWornEquipment());
    EXPECT_FALSE(utility.GetMoneyIdPack(info));
    EXPECT_FALSE(utility.GetBankMoneyIdPack(info));
    const std::string lines = capture.Take();
    // The comparison is exact, down to the space before the closing bracket that the first text
    // has and the second lacks.
    EXPECT_NE(lines.find("-[ KQC_PlayerUtility::GetMoneyIdPack ] item is not found\n"), std::string::npos);
    EXPECT_NE(lines.find("-[ KQC_PlayerUtility::GetBankMoneyIdPack] item is not found\n"), std::string::npos);
    EXPECT_EQ(utility.PlayerRecord().FixedContainerIDs[3], 1003u) << "the player record stays";
}

// The server's record may list fewer than eleven places: the missing ones hold nothing, and no place that
// the list leaves empty (id 0) passes for the purse.
TEST(PlayerUtilityPlaces, AShortPlaceListHasNoMoneyBeyondIt) {
    // A list of 3 ends just before the purse at place 3, a list of 10 just before the bank money
    // at place 10. Only the last round therefore finds the purse, and no round finds bank money.
    for (const std::size_t listed : {0u, 3u, 10u}) {
        KQ_Player player = PlayerWithPlaces();
        player.FixedContainerIDs.resize(listed);
        // A new utility for each round, so that no round sees the places of the one before.
        KQC_PlayerUtility utility;
        utility.SetPlayerRecord(player);
        testsupport::DumpCapture capture;
        SimpleItemInfo info;
        EXPECT_FALSE(utility.GetBankMoneyIdPack(info)) << listed;
        EXPECT_FALSE(utility.UpdateBankMoneyCount(5)) << listed;
        EXPECT_EQ(utility.GetMoneyIdPack(info), listed > 3) << listed;
        if (listed > 3) {
            EXPECT_EQ(info._item_id, 1003u);
        }
    }
}

TEST_F(PlayerUtilityTest, TemplateCountsAreTheFirstStackOrThePieces) {
    const std::uint32_t ammo = TemplateId::Make(54, 1);
    const std::uint32_t gun = TemplateId::Make(28, 1);
    // The countable ammunition answers 30, neither the sum of 80 nor the 2 stacks, while the guns
    // answer their 2 pieces.
    FillBackpack({{KQ_ItemIDPack(1, ammo), Item(1, ammo, 30)},
                  {KQ_ItemIDPack(2, ammo), Item(2, ammo, 50)},
                  {KQ_ItemIDPack(3, gun), Item(3, gun, 1)},
                  {KQ_ItemIDPack(4, gun), Item(4, gun, 1)}});
    std::uint64_t count = 0;
    ASSERT_TRUE(utility.GetTemplateCountInContainer(1000, ammo, count));
    EXPECT_EQ(count, 30u) << "only the first stack counts";
    ASSERT_TRUE(utility.GetTemplateCountInContainer(1000, gun, count));
    EXPECT_EQ(count, 2u);
    EXPECT_FALSE(utility.GetTemplateCountInContainer(1000, TemplateId::Make(28, 5), count))
        << "no such template";

    std::vector<std::uint64_t> ids{77};
    ASSERT_TRUE(utility.GetConItemInTemplateIDList(1000, gun, ids));
    EXPECT_EQ(ids, (std::vector<std::uint64_t>{77, 3, 4})) << "the list is appended to";
    KQ_ItemIDPack entry;
    // Positions count from 0: position 1 is item 2, and with four items position 4 is past the
    // end.
    ASSERT_TRUE(utility.GetContainerEntry(entry, 1000, 1));
    EXPECT_EQ(entry._itemID, 2u);
    EXPECT_FALSE(utility.GetContainerEntry(entry, 1000, 4));
}

TEST_F(PlayerUtilityTest, ColoursComeFromTheMaterialAndTheColourTable) {
    const std::uint32_t gun = TemplateId::Make(28, 1);
    // Item 5 carries the colour byte 3, item 6 carries none.
    FillBackpack({{KQ_ItemIDPack(5, gun), Item(5, gun, 1, {3})}, {KQ_ItemIDPack(6, gun), Item(6, gun, 1)}});
    std::int32_t index = -1;
    ASSERT_TRUE(utility.GetItemColorIndex(5, index));
    EXPECT_EQ(index, 3);
    std::int32_t value = -1;
    // The index comes from the item's own bytes, but the value needs a row in the colour table,
    // and none is loaded here. That still counts as an answer, whereas an unknown item such as 99
    // does not.
    ASSERT_TRUE(utility.GetItemColorValue(5, value));
    EXPECT_EQ(value, 0) << "a template without a colour row gives 0";
    EXPECT_FALSE(utility.GetItemColorIndex(6, index)) << "no colour attribute";
    EXPECT_FALSE(utility.GetItemColorValue(99, value));
}

TEST_F(PlayerUtilityTest, SpaceVehiclesAndProductionPlace) {
    KQ_SpaceCoordItem wreck;
    wreck.ItemID = 50;
    wreck.TemplateID = TemplateId::Make(43, 2);
    // The query accepts a vehicle only at durability 0. The second item differs from this one just
    // in id and durability, the third just in id and template, so each refusal has a single cause.
    wreck.Durability = 0;
    KQ_SpaceCoordItem running = wreck;
    running.ItemID = 51;
    running.Durability = 5;
    KQ_SpaceCoordItem crate = wreck;
    crate.ItemID = 52;
    crate.TemplateID = TemplateId::Make(11, 2);
    for (const auto& item : {wreck, running, crate}) utility.SpaceItems().StoreItem(item.ItemID, item, 0, 0);
    EXPECT_TRUE(utility.IsVehicleSpaceItem(50));
    EXPECT_FALSE(utility.IsVehicleSpaceItem(51)) << "a vehicle in space whose durability is not 0";
    EXPECT_FALSE(utility.IsVehicleSpaceItem(52));
    // Opened after the first three queries, so the exact comparison covers just the line written
    // for the unknown id 53.
    testsupport::DumpCapture capture;
    EXPECT_FALSE(utility.IsVehicleSpaceItem(53));
    EXPECT_EQ(capture.Take(), "-[ KQC_PlayerUtility::IsVehicleSpaceItem ] Not GetSpaceCoordItem Error\n");

    // The production place answers its own id, once, when it has contents.
    std::vector<std::uint64_t> ids{9, 9};
    EXPECT_FALSE(utility.GetWornSlot7ItemIds(ids));
    EXPECT_TRUE(ids.empty());
    std::int32_t result = 0;
    // Items 60 and 61 get no records of their own; being listed in the container is enough for it
    // to count as having contents.
    ASSERT_EQ(
        utility.ItemStore().AddItemRecord(
            result, Place(7), Container(1007, 110006, {KQ_ItemIDPack(60, kGun), KQ_ItemIDPack(61, kGun)})),
        0);
    ASSERT_TRUE(utility.GetWornSlot7ItemIds(ids));
    EXPECT_EQ(ids, (std::vector<std::uint64_t>{1007}));
    EXPECT_TRUE(utility.HasProductionPlaceItem());
}

TEST_F(PlayerUtilityTest, OtherPlayersAreAskedOfTheCache) {
    KQ_PlayerCoordDataList list;
    KQ_PlayerCoordData enemy;
    enemy._player_id = 7;
    enemy.Nationality = 2;
    // State 1 has bit 0 set. The other player's state 2 is not zero but has bit 0 clear, so a mere
    // test for non-zero would give the wrong answer for player 8.
    enemy.PlayerState = 1;
    KQ_PlayerCoordData friendly = enemy;
    friendly._player_id = 8;
    friendly.Nationality = 1;
    friendly.PlayerState = 2;
    list.List = {enemy, friendly};
    utility.PlayerCache().Init(1, nullptr);
    utility.PlayerCache().UpdateCoordData(list, Vect3DB(), 1);
    // The comparison is with the player's own nationality, which PlayerWithPlaces sets to 1. A
    // player who is not in the cache is not reported as foreign.
    EXPECT_TRUE(utility.IsOtherNationality(7));
    EXPECT_FALSE(utility.IsOtherNationality(8));
    EXPECT_FALSE(utility.IsOtherNationality(9)) << "not cached";
    EXPECT_TRUE(utility.IsPlayerStateBit0(7));
    EXPECT_FALSE(utility.IsPlayerStateBit0(8));
}

}  // namespace
