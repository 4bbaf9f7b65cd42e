#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "client/session/PlayerSession.h"
#include "client/session/tests/SessionPeerFixture.h"
#include "tests/support/Bytes.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using testsupport::BagBytes;
using testsupport::ItemBytes;
using testsupport::RackBytes;

using testsupport::Bytes;
using testsupport::SerializedBytes;

constexpr std::uint32_t kOwnPlayer = 0x11;
constexpr std::uint32_t kBag = 110001;    // an ordinary container (kind 11)
constexpr std::uint32_t kRack = 120001;   // a vector container (kind 12)
constexpr std::uint32_t kShell = 540001;  // countable
constexpr std::uint32_t kMoney = 500000;

// The places are 1000 + place: the backpack (1000) holds shells (4000) and a bag (2000); the worn rack
// (1001) a gun-sized rack item in slot 0 (3000, money-kind for the money rule) and shells in slot 1
// (4100); the purse is 1003 and the bank purse 1010.
class PlayerSessionRequestsTest : public sessiontest::SessionPeerTestOf<PlayerSession> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Connect(kqc_Freedom::kGameServer));
        KQ_Player player;
        player.playerID = kOwnPlayer;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = 1000 + place;
        session.SetPlayerRecord(player);
        session.SetPlayer(kOwnPlayer, 1);
        std::vector<ItemTemplate> shells(2);
        shells[1].countable = true;
        ASSERT_TRUE(LoadKindRows(session.Registry(), shells, 54));
        ASSERT_TRUE(LoadKindRows(session.Registry(), std::vector<ContainerTemplate>(2), 11));
        ASSERT_TRUE(LoadKindRows(session.Registry(), std::vector<VecContainerTemplate>(2), 12));
        ASSERT_TRUE(LoadKindRows(session.Registry(), std::vector<MoneyTemplate>(1), 50));
        Store(1000, BagBytes(1000, kBag, {{4000, kShell}, {2000, kBag}}));
        Store(4000, ItemBytes(4000, kShell, 5));
        Store(2000, BagBytes(2000, kBag, {}));
        Store(1001, RackBytes(1001, kRack, {{3000, kMoney}, {4100, kShell}}));
        Store(3000, ItemBytes(3000, kMoney, 7));
        Store(4100, ItemBytes(4100, kShell, 2));
        Store(1003, ItemBytes(1003, kMoney, 100));
        Store(1010, ItemBytes(1010, kMoney, 100));
    }

    void Store(std::uint64_t id, const serialbuffer& bytes) {
        ASSERT_TRUE(testsupport::StoreItemRecord(session.ItemStore(), id, bytes)) << id;
    }

    // The next request the game server received.
    std::optional<testpeers::Frame> Next() { return gamePeer.ReceiveRequest(); }

    template <class Record>
    void ExpectSent(std::uint32_t code, Record record, const char* what) {
        const auto frame = Next();
        ASSERT_TRUE(frame) << what;
        EXPECT_EQ(frame->code, code) << what;
        EXPECT_EQ(frame->body, SerializedBytes(record)) << what;
    }
};

TEST_F(PlayerSessionRequestsTest, MoveSectionsFollowTheKindsAndTheTargetsPlace) {
    struct Case {
        const char* what;
        std::uint64_t target, item;
        std::uint16_t section;
    };
    const Case cases[] = {
        {"out of a container into a vector container", 1001, 4000, 8},
        {"out of a container into the money place", 1003, 4000, 10},
        {"out of a container into the bank money place", 1010, 4000, 11},
        {"out of a container into another", 2000, 4000, 7},
        {"money out of a vector container", 2000, 3000, 7},
        {"anything else out of a vector container", 2000, 4100, 9},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(session.RequestMoveItem(c.target, c.item, 2, 5)) << c.what;
        SimpleItemInfo moved, target;
        std::int32_t result = 0;
        session.ItemStore().GetSimpleItemInfo(result, c.item, moved);
        session.ItemStore().GetSimpleItemInfo(result, c.target, target);
        KQ_RequestMoveItem expected;
        expected._section = c.section;
        expected._player_id = kOwnPlayer;
        expected._src_item_id = c.item;
        expected._src_container_id = moved._parent_item_id;
        expected._src_item_template_id = static_cast<std::uint32_t>(moved._item_template_id);
        expected._src_container_template_id = static_cast<std::uint32_t>(moved._parent_template_id);
        expected._src_position = moved._position;
        expected._tgt_container_id = c.target;
        expected._tgt_container_template_id = static_cast<std::uint32_t>(target._item_template_id);
        expected._tgt_position = 5;
        expected._src_item_num = 2;
        ExpectSent(msg::RequestMoveItem::id, expected, c.what);
    }
    EXPECT_FALSE(session.RequestMoveItem(2000, 9999, 1, 0)) << "an item not held";
    EXPECT_FALSE(session.RequestMoveItem(9999, 4000, 1, 0)) << "a target not held";
}

TEST_F(PlayerSessionRequestsTest, PickUpSectionsFollowTheTargetAndWhereTheItemLies) {
    KQ_SpaceCoordItem lying;
    lying.ItemID = 700;
    lying.TemplateID = kShell;
    session.SpaceItems().StoreItem(700, lying, 0, 0);
    const auto sectionOf = [this](std::uint64_t item, std::uint64_t target) -> std::int32_t {
        if (!session.RequestPickUpItemInto(item, target, 1, 0)) return -1;
        const auto frame = Next();
        if (!frame) return -2;
        KQ_PickupSpaceItem sent;
        serialbuffer body(frame->body.data(), frame->body.size());
        if (!sent.Deserialize(body)) return -3;
        return sent._section;
    };
    EXPECT_EQ(sectionOf(700, 1001), 3) << "into a vector container";
    EXPECT_EQ(sectionOf(700, 1003), 2) << "into the money place";
    EXPECT_EQ(sectionOf(700, 1010), 9) << "into the bank money place";
    EXPECT_EQ(sectionOf(700, 1000), 1);
    EXPECT_EQ(sectionOf(701, 1000), 1) << "lying nowhere the client knows";

    session.LootCache().ItemID = 9000;
    session.LootCache().TemplateID = static_cast<std::int32_t>(kBag);
    SpaceItemEntry inside;
    inside.item.ItemID = 800;
    inside.item.TemplateID = kShell;
    session.LootCache().AddRecord(inside);
    inside.item.ItemID = 801;
    inside.item.TemplateID = kMoney;
    session.LootCache().AddRecord(inside);
    EXPECT_EQ(sectionOf(800, 1000), 4) << "out of the opened container";
    EXPECT_EQ(sectionOf(801, 1003), 5) << "money out of it into the money place";
    EXPECT_EQ(sectionOf(801, 1010), 10);
    EXPECT_EQ(sectionOf(801, 1000), 1);
    EXPECT_EQ(sectionOf(802, 1000), -1) << "not in the opened container";
}

TEST_F(PlayerSessionRequestsTest, ARangeIsSearchedAgainOnlyOnceThePlayerIsPastHalfItsRadius) {
    // The user information sets the radii 400, 4000 and 8000; the clock stays at 0.
    KQ_User user;
    session.Connection(kqc_Freedom::kLoginServer).Queue().Push(msg::NotifyUserInfo::id, [&] {
        serialbuffer body;
        user.Serialize(body);
        return body;
    }());
    KQ_User into;
    ASSERT_TRUE(session.NotifyUserInfo(into));
    session.SetPlayerRecord(session.PlayerRecord());
    const auto update = [this](std::int32_t x) {
        Vect3DB at;
        at.x = x;
        ASSERT_TRUE(session.RequestUpdateCoord(at, Vect3D()));
        const auto frame = Next();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->code, msg::RequestUpdateCoord::id);
    };
    // What followed each update: searches, then the marker that ends the round.
    const auto searches = [this] {
        EXPECT_TRUE(session.RequestServerTime());
        std::vector<std::uint32_t> scales;
        for (;;) {
            const auto frame = Next();
            if (!frame || frame->code == msg::RequestServerTime::id) return scales;
            KQ_SpaceSearchSphere sent;
            serialbuffer body(frame->body.data(), frame->body.size());
            EXPECT_TRUE(sent.Deserialize(body));
            scales.push_back(sent.ScaleID);
        }
    };
    update(0);
    EXPECT_EQ(searches(), std::vector<std::uint32_t>{});
    update(200);
    EXPECT_EQ(searches(), std::vector<std::uint32_t>{}) << "exactly half the near radius";
    update(201);
    EXPECT_EQ(searches(), std::vector<std::uint32_t>{0});
    EXPECT_EQ(session.SearchCentre(0).x, 201);
    update(402);
    EXPECT_EQ(searches(), std::vector<std::uint32_t>{0}) << "the near range has moved with the player";
    EXPECT_FALSE(session.RequestSpaceCircuitItem(3));
}

TEST_F(PlayerSessionRequestsTest, PurchasesCarryTheContainersPlaceAndTheOwnNationalityAndRank) {
    KQ_Player player = session.PlayerRecord();
    player.nationality = 0x102;
    session.SetPlayerRecord(player);
    session.Rank().rankPoints = 0x305;
    ASSERT_TRUE(session.RequestBuyItem(1, 2000, kShell, 4, 2, 10, 20, 0xFFFF));
    KQ_RequestShopping expected;
    expected._section = 1;
    expected._player_id = kOwnPlayer;
    expected._container_id = 2000;
    expected._root_type = 0;
    expected._item_template_id = kShell;
    expected._number = 4;
    expected._town_id = 10;
    expected._shop_id = 20;
    expected._append_item_id = 0xFFFF;
    expected._item_material.SetAttribute(0, 2);
    expected._nationality = 0x02;
    expected._rank = 0x05;
    ExpectSent(msg::RequestBuyItem::id, expected, "a purchase into the bag");
    Store(1001, RackBytes(1001, kRack, {}));
    EXPECT_FALSE(session.RequestRepairItem(5, 10, 20)) << "no worn machine";
}

TEST_F(PlayerSessionRequestsTest, DressingUpSendsOneEntryPerChangedSlot) {
    constexpr std::uint32_t kCoat = 240001;
    ASSERT_TRUE(LoadKindRows(session.Registry(), std::vector<ClothesTemplate>(2), 24));
    ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadWearedContainerIndexConv, session.Registry(),
                         std::vector<std::uint8_t>{255, 255, 5, 6}));
    std::vector<ClothesLooksInfoTemplate> looks(1);
    looks[0].looksPart = 5;
    looks[0].templateId = kCoat;
    ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadClothesLooksInfo, session.Registry(), looks));
    Store(1000, BagBytes(1000, kBag, {{4000, kShell}, {2000, kBag}, {4800, kCoat}}));
    Store(4800, ItemBytes(4800, kCoat, 1));
    std::vector<KQ_ItemIDPack> worn(9);
    worn[3] = KQ_ItemIDPack(4900, kCoat);
    session.WornEquipment().Assign(worn);
    session.WornEquipment().SetPending(2, KQ_ItemIDPack(4800, kCoat));
    session.WornEquipment().SetPending(3, KQ_ItemIDPack());
    ASSERT_TRUE(session.RequestDressUp());
    KQ_RequestEquipItem expected;
    expected._section = 1;
    expected._player_id = kOwnPlayer;
    expected._equipment_item_list = {KQ_EquipmentItem(1, 2, 0, 4800), KQ_EquipmentItem(2, 3, 0, 4900)};
    ExpectSent(msg::RequestEquipItem::id, expected, "a coat put on, another taken off");

    session.WornEquipment().ResetPending(3);
    session.WornEquipment().SetPending(3, KQ_ItemIDPack(4800, kCoat));
    EXPECT_FALSE(session.RequestDressUp()) << "the coat does not fit slot 3";
}

TEST_F(PlayerSessionRequestsTest, AProductionSendsTheMaterialsHeldWithTheCountsToUse) {
    std::vector<RawMaterialProductionTemplate> recipes(1);
    recipes[0].productionId = 510001;
    ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadRawMaterialProduction, session.Registry(), recipes));
    const std::vector<ProductMaterialEntry> materials = {{4000, 5, 3}, {7777, 9, 1}};
    EXPECT_FALSE(session.RequestProduceItem(510001, 1, 2000, materials, 10, 20, 30, 5, 0)) << "no such kind";
    EXPECT_FALSE(session.RequestProduceItem(510002, 1, 2000, materials, 10, 20, 30, 2, 0)) << "no recipe";
    EXPECT_FALSE(session.RequestProduceItem(510001, 1, 2000, {{4000, 2, 3}}, 10, 20, 30, 2, 0))
        << "more used than there is";
    ASSERT_TRUE(session.RequestProduceItem(510001, 4, 2000, materials, 10, 20, 30, 2, 7));
    KQ_RequestProductItem expected;
    expected._section = 2;
    expected._player_id = kOwnPlayer;
    expected._product_template_id = 510001;
    expected._product_number = 4;
    expected._product_container_id = 2000;
    expected._root_type = 0;
    expected._town_id = 10;
    expected._factory_id = 20;
    expected._atr_id = 30;
    expected._color_index = 7;
    KQ_ProductMaterial shells;
    shells._item_id = 4000;
    shells._item_template_id = kShell;
    shells._container_id = 1000;
    shells._container_template_id = kBag;
    shells._root_type = 0;
    shells._number = 3;
    expected._material_idpack_list = {shells};  // the material the store lacks is left out
    ExpectSent(msg::RequestProductItem::id, expected, "a raw-material production");
}

TEST_F(PlayerSessionRequestsTest, ADismantleSendsTheContainersFirstMachineAsItsOneMaterial) {
    constexpr std::uint32_t kTank = 410001;
    ASSERT_TRUE(LoadKindRows(session.Registry(), std::vector<VehicleTemplate>(2), 41));
    EXPECT_FALSE(session.RequestDismantleItem(2000, 10, 20, 30)) << "an empty container";
    Store(2000, BagBytes(2000, kBag, {{5001, kTank}}));
    Store(5001, ItemBytes(5001, kTank, 1));
    EXPECT_FALSE(session.RequestDismantleItem(2000, 10, 20, 30)) << "no vehicle production to take apart";
    VehicleProductionTemplate recipe;
    recipe.productionId = kTank;
    ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadVehicleProduction, session.Registry(), std::vector{recipe}));
    ASSERT_TRUE(session.RequestDismantleItem(2000, 10, 20, 30));
    KQ_RequestProductItem expected;
    expected._section = 5;
    expected._player_id = kOwnPlayer;
    expected._product_template_id = kTank;
    expected._product_number = 1;
    expected._product_container_id = 2000;
    expected._root_type = 0;
    expected._town_id = 10;
    expected._factory_id = 20;
    expected._atr_id = 30;
    KQ_ProductMaterial machine;
    machine._item_id = 5001;
    machine._item_template_id = kTank;
    machine._container_id = 2000;
    machine._container_template_id = kBag;
    machine._root_type = 0;
    machine._number = 1;
    expected._material_idpack_list = {machine};
    ExpectSent(msg::RequestProductItem::id, expected, "the tank taken apart");
}

TEST_F(PlayerSessionRequestsTest, RefusedRequestsSendNothing) {
    EXPECT_FALSE(session.RequestDeleteItem(KQ_ItemIDPack(2000, kBag))) << "a container";
    EXPECT_FALSE(session.RequestItemInfo(KQ_ItemIDPack(0, kShell))) << "item id 0";
    EXPECT_FALSE(session.RequestReloadAmmunition(4000, 9999)) << "no weapon template, no stack";
    EXPECT_FALSE(session.RequestAttack(55, 0, 0, Vect3DB(), Vect3DB(), -1)) << "a target the cache lacks";
    EXPECT_TRUE(session.RequestServerTime());
    const auto frame = Next();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, msg::RequestServerTime::id) << "nothing was sent before the marker";
}

// The worn rack's slot 0 holds a machine (5000) whose weapon rack (5100) holds a gun (5200) in slot 0.
class PlayerSessionAttackTest : public PlayerSessionRequestsTest {
  protected:
    static constexpr std::uint32_t kMachine = 410001;
    static constexpr std::uint32_t kGun = 280001;

    void SetUp() override {
        PlayerSessionRequestsTest::SetUp();
        ASSERT_TRUE(LoadKindRows(session.Registry(), std::vector<VehicleTemplate>(2), 41));
        std::vector<WeaponTemplate> guns(2);
        guns[1].ammunitionPerUse = 0;
        guns[1].specialAttacks = {7};
        ASSERT_TRUE(LoadKindRows(session.Registry(), guns, 28));
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadSpecialAttack, session.Registry(),
                             std::vector<SpecialAttackTemplate>(8)));
        Store(1001, RackBytes(1001, kRack, {{5000, kMachine}, {4100, kShell}}));
        Store(5000, BagBytes(5000, kMachine, {{5100, kRack}, {5300, kBag}}));
        Store(5100, RackBytes(5100, kRack, {{5200, kGun}}));
        Store(5300, BagBytes(5300, kBag, {}));
        Store(5200, ItemBytes(5200, kGun, 1));
        KQ_PlayerCoordDataList list;
        list.code = 2;
        KQ_PlayerCoordData target;
        target._player_id = 55;
        target._vehicleID = 9100;
        target._vehicleTmpID = kMachine;
        list.List = {target};
        session.PlayerCache().UpdateCoordData(list, Vect3DB(), 0);
    }

    std::uint16_t SentAttackId() {
        const auto frame = Next();
        if (!frame || frame->code != msg::RequestAttack::id) return 0;
        KQ_Attack sent;
        serialbuffer body(frame->body.data(), frame->body.size());
        return sent.Deserialize(body) ? sent.SpecialAttackID : 0;
    }
};

TEST_F(PlayerSessionAttackTest, ThePlainAttackSendsNoSpecialAttack) {
    ASSERT_TRUE(session.RequestAttack(55, 1, 2, Vect3DB(), Vect3DB(), -1));
    EXPECT_EQ(SentAttackId(), 0xFFFF);
    ASSERT_TRUE(session.RequestAttack(55, 1, 2, Vect3DB(), Vect3DB(), 0));
    EXPECT_EQ(SentAttackId(), 7) << "the weapon's first special attack";
    EXPECT_FALSE(session.RequestAttack(55, 1, 2, Vect3DB(), Vect3DB(), 3)) << "the weapon has no fourth";
    session.activeWeaponIndex = 1;
    sessiontest::DumpCapture capture;
    EXPECT_FALSE(session.RequestAttack(55, 1, 2, Vect3DB(), Vect3DB(), -1)) << "no weapon in the active slot";
    EXPECT_NE(capture.Take().find("weapon info not found."), std::string::npos);
}

}  // namespace
