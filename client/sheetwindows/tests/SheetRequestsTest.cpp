/*
 * Clicks a button on two of the sheets and compares the bytes that reach a game server peer with a
 * body built by hand, field by field. A click only queues a request; Received runs the tasks until
 * the queue is empty and then reads a frame from the peer. The fixture has the connection up
 * before a test starts, and a test puts the player, items and templates into the session before
 * its click, since the request is made from them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "client/core/GameState.h"
#include "client/gamewindow/tests/GameWindowFixture.h"
#include "client/masterdata/TemplateRegistry.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/masterdata/records/LooksTemplates.h"
#include "client/model/objdata/ObjectDataManager.h"
#include "client/session/tests/SessionTestSupport.h"
#include "client/sheetwindows/CharacterPictureWindow.h"
#include "client/sheetwindows/MachineWindow.h"
#include "qn/QnGlobal.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/support/ArmedPlayerData.h"

namespace {

constexpr std::uint32_t kOwnPlayer = 0x11;
constexpr std::uint32_t kEquipItem = 0x1b, kUseItemWithTarget = 0x1d;

// The sheets' session connected to a game server on loopback.
class SheetRequestsTest : public gamewindowtest::GameWindowTest {
  protected:
    // The order matters: the key is set before connecting, the peer accepts the connection, and
    // only then can the status become connected. That last change does not happen at once, so it
    // is polled.
    SheetRequestsTest() {
        LoadSampleUi();
        RequestTask();
        GetGameState()->objectDataManager = &objects;
        Session().SetProtocolKey(sessiontest::kTestKey, sessiontest::TestTable());
        EXPECT_TRUE(Session().ReadyToConnectServer(kqc_Freedom::kGameServer, "127.0.0.1",
                                                   static_cast<std::int16_t>(peer.Port())));
        EXPECT_TRUE(peer.Accept());
        EXPECT_TRUE(sessiontest::Eventually(
            [&] { return Session().GetServerStatus(kqc_Freedom::kGameServer) == kServerConnected; }));
    }
    // The connection is closed while the peer still exists, and the game state gives up its
    // pointer to `objects` before that member is destroyed.
    ~SheetRequestsTest() override {
        Session().AllCloseServer();
        GetGameState()->objectDataManager = nullptr;
    }

    // The next request the peer receives, once the request TCBs ran.
    std::optional<testpeers::Frame> Received() {
        // Bounded at three rounds, so a request that never finishes fails the expectation below
        // instead of hanging the test.
        for (int frame = 0; frame < 3 && !Requests().empty(); ++frame) QN::g_pGlobal->pTask->ExecuteAllTask();
        EXPECT_TRUE(Requests().empty()) << "a request is still waiting";
        return peer.ReceiveRequest();
    }

    ObjectDataManager objects;
    testpeers::GameServerPeer peer{sessiontest::TestKeys()};
};

TEST_F(SheetRequestsTest, TheDressUpLeavesAsTheEquipRecordsLayoutSays) {
    // A coat in the backpack for looks slot 2, the coat worn in slot 3 taken off.
    constexpr std::uint32_t kBag = 110001, kCoat = 240001;
    constexpr std::uint64_t kNewCoat = 4800, kWornCoat = 4900;
    KQ_Player player;
    // Each fixed container gets an id of its own, 1000 plus its place. Place 0 is therefore 1000,
    // the id under which the backpack's record is stored below.
    for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
        player.FixedContainerIDs[place] = 1000 + place;
    Session().SetPlayerRecord(player);
    Session().SetPlayer(kOwnPlayer, 1);
    TemplateRegistry& registry = Session().Registry();
    // Two rows for each kind, because the ids used end in 1: 110001 is row 1 of kind 11 and 240001
    // is row 1 of kind 24.
    ASSERT_TRUE(LoadKindRows(registry, std::vector<ContainerTemplate>(2), 11));
    ASSERT_TRUE(LoadKindRows(registry, std::vector<ClothesTemplate>(2), 24));
    // Indexed by slot: entry 2 is 5, the same number as the coat's looksPart below, which ties the
    // coat to slot 2.
    ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadWearedContainerIndexConv, registry,
                         std::vector<std::uint8_t>{255, 255, 5, 6}));
    std::vector<ClothesLooksInfoTemplate> looks(1);
    looks[0].looksPart = 5;
    looks[0].templateId = kCoat;
    ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadClothesLooksInfo, registry, looks));
    // The bag lists the coat by id and template, while the coat's own record is stored separately
    // under 4800; the two must agree.
    ASSERT_TRUE(testsupport::StoreItemRecord(Session().ItemStore(), 1000,
                                             testsupport::BagBytes(1000, kBag, {{kNewCoat, kCoat}})));
    ASSERT_TRUE(testsupport::StoreItemRecord(Session().ItemStore(), kNewCoat,
                                             testsupport::ItemBytes(kNewCoat, kCoat, 1)));
    // Slot 2 is left empty and slot 3 filled, so one change is a plain putting on and the other a
    // plain taking off.
    std::vector<KQ_ItemIDPack> worn(9);
    worn[3] = KQ_ItemIDPack(kWornCoat, kCoat);
    Session().WornEquipment().Assign(worn);
    auto& window = Open<CharacterPictureWindow>();
    Session().WornEquipment().SetPending(2, KQ_ItemIDPack(kNewCoat, kCoat));
    // An empty pack over a worn item means taking it off. The request must still name item 4900,
    // which has to come from the worn list because the pending pack holds no id. Both coats share
    // a template, so the item ids are what tells them apart.
    Session().WornEquipment().SetPending(3, KQ_ItemIDPack());
    Click(*window.FindChild(CharacterPictureWindow::kSendButton));

    const std::optional<testpeers::Frame> frame = Received();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, kEquipItem);
    // Section 1 (clothes), code 0, the player, no vehicle id, then a slot a change: put on (1) or take off
    // (2), the slot, target 0 (clothes) and the item.
    const std::vector<std::uint8_t> want = testpeers::BodyWriter()
                                               .U16(1)
                                               .U16(0)
                                               .U32(kOwnPlayer)
                                               .U64(0)
                                               .Count(2)
                                               .U16(1)
                                               .U8(2)
                                               .U8(0)
                                               .U64(kNewCoat)
                                               .U16(2)
                                               .U8(3)
                                               .U8(0)
                                               .U64(kWornCoat)
                                               .Bytes();
    // Comparing the whole body also catches a field of the wrong width or order and any bytes left
    // over at the end.
    EXPECT_EQ(frame->body, want);
}

TEST_F(SheetRequestsTest, TheReloadButtonLeavesAsTheUseOnATargetRecordsLayoutSays) {
    // The magazine lacks 500 - 5 = 495 rounds, far more than the stock, so the number sent shows
    // that the smaller of the two is taken.
    testsupport::ArmedGun gun;
    gun.weapon.ammunitionCapacity = 500;
    gun.rounds = 5;
    ASSERT_TRUE(testsupport::ArmPlayer(Session(), gun));
    Session().SetPlayer(kOwnPlayer, 1);
    // The reload works on the active weapon, so the gun has to be selected before the click.
    Session().activeWeaponIndex = 0;
    auto& sheet = Open<MachineWindow>();
    Click(*sheet.FindChild(MachineWindow::kReloadButton));

    const std::optional<testpeers::Frame> frame = Received();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, kUseItemWithTarget);
    // Section 1 (reload), code 0, the player, the shells (4000) from their bag (2002) into the gun, and the
    // number: the one shell held, fewer than the 495 the magazine lacks.
    const std::vector<std::uint8_t> want = testpeers::BodyWriter()
                                               .U16(1)
                                               .U16(0)
                                               .U32(kOwnPlayer)
                                               .U64(4000)
                                               .U64(2002)
                                               .U64(testsupport::kArmedGunId)
                                               .U64(1)
                                               .Bytes();
    EXPECT_EQ(frame->body, want);
}

}  // namespace
