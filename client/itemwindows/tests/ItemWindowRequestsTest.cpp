// The requests the item windows send, as the game server on loopback receives them: each move, pick-up and
// put-down that a drop on the backpack or the container, or the OK of an amount dialog, makes is one frame
// whose body is, byte for byte, the body written from the record's layout with the peer's own writer; the
// peer's readers take the fields back by the layout's offsets.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/core/GameState.h"
#include "client/itemwindows/AmountDialogWindows.h"
#include "client/itemwindows/BackpackWindow.h"
#include "client/itemwindows/BankMoneyWindow.h"
#include "client/itemwindows/BankWindow.h"
#include "client/itemwindows/ContainerWindow.h"
#include "client/itemwindows/HangarWindow.h"
#include "client/itemwindows/LootWindow.h"
#include "client/itemwindows/PutDownItemWindow.h"
#include "client/itemwindows/TradeWindow.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/masterdata/records/ItemKindTemplates.h"
#include "client/player/PlayerObject.h"
#include "client/session/SwapItemState.h"
#include "client/session/kqc_Freedom.h"
#include "client/session/tests/SessionTestSupport.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "qn/time/QnClock.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/peers/RequestBodies.h"
#include "tests/support/CampGround.h"

namespace {

using namespace itemwindowtest;
using Bytes = std::vector<std::uint8_t>;
using testpeers::BodyWriter;

// Every body below names this player, as does SetPlayer in the fixture, so a request sent for
// another player would fail the byte comparison.
constexpr std::uint32_t kOwnPlayer = 0x11;
// The codes a received frame is matched against. ExpectSameFields also picks its reader by them,
// and a code it does not list falls through to the pick-up reader.
constexpr std::uint32_t kMoveItem = 0x17, kUpdateDeposit = 0x19, kPutDownItem = 0x23, kPickUpItem = 0x24,
                        kLockItem = 0x26;
// Written where a request names no slot in a container. Zero cannot serve for that, because
// position 0 is a real place: the worn machine leaves from it and the boarded one goes to it.
constexpr std::uint8_t kNoPosition = 255;
// Places of the own containers, as the requests carry them in their root type.
constexpr std::uint32_t kBackpackPlace = 0, kWornPlace = 1;
// The world items and the loot window's container.
constexpr std::uint64_t kWorldPlate = 9000, kWorldMoney = 9001, kWorldOre = 9002, kWorldShells = 9003,
                        kWorldSum = 9004, kLootBox = 77;

// Bodies from the layouts: numbers big-endian, in the records' stream order.
Bytes MoveBody(std::uint16_t section, std::uint64_t item, std::uint64_t from, std::uint64_t into,
               std::uint32_t itemTemplate, std::uint32_t fromTemplate, std::uint32_t intoTemplate,
               std::uint64_t count, std::uint8_t sourcePosition = kNoPosition,
               std::uint8_t targetPosition = kNoPosition) {
    // The chain's order is the layout, so a swapped or resized field moves everything after it.
    // The body has 54 bytes: 2 + 2 + 4 for the head, three times 8 for the ids, three times 4 for
    // the templates, 8 for the count and two single position bytes. The source always stands
    // before the target.
    return BodyWriter()
        .U16(section)
        .U16(0)
        .U32(kOwnPlayer)
        .U64(item)
        .U64(from)
        .U64(into)
        .U32(itemTemplate)
        .U32(fromTemplate)
        .U32(intoTemplate)
        .U64(count)
        .U8(sourcePosition)
        .U8(targetPosition)
        .Bytes();
}
Bytes PickUpBody(std::uint16_t section, std::uint64_t item, std::uint64_t into, std::uint64_t rootSpace,
                 std::uint64_t count, std::uint32_t itemTemplate, std::uint32_t intoTemplate,
                 std::uint32_t rootType) {
    // The body has 69 bytes. Two of its six 64-bit fields stay zero in every case here. Only
    // rootSpace changes with the source: 0 for an item lying in the world, the loot container's id
    // for an item out of the loot window.
    return BodyWriter()
        .U16(section)
        .U16(0)
        .U32(kOwnPlayer)
        .U64(item)
        .U64(into)
        .U64(0)
        .U64(rootSpace)
        .U64(0)
        .U64(count)
        .U32(itemTemplate)
        .U32(intoTemplate)
        .U32(rootType)
        .U8(kNoPosition)
        .Bytes();
}
// Money into (section 4) or out of (5) the bank: no item and no container named.
Bytes DepositBody(std::uint16_t section, std::uint64_t amount) {
    // The body has 32 bytes, with the two zero ids standing where an item and a container would.
    // Only the section tells the direction, so DepositBody(4, 20) and DepositBody(5, 20) differ in
    // a single byte.
    return BodyWriter().U16(section).U16(0).U32(kOwnPlayer).U64(0).U64(0).U64(amount).Bytes();
}
// Put down at the own player's place, (10, 0, 20) m, raised half a metre, in a world whose origin is
// (1, 0, 2) km: four server units a metre, so (4040, 2, 8080); the player faces the axes, rotation 0.
struct ServerCoord {
    // Worked out: x = (1000 + 10) * 4 = 4040, y = (0 + 0.5) * 4 = 2, z = (2000 + 20) * 4 = 8080.
    // These hold as long as the player stands where the fixture's constructor puts him; a case
    // that moves him has to pass its own values.
    std::uint32_t x = 4040, y = 2, z = 8080;
};
// The three 16-bit zeros near the end are the rotation, followed by a position byte that is
// kNoPosition in each case. The whole body has 79 bytes. The count is a field of its own, so a
// part of a stack names the same item id as the whole stack would.
Bytes PutDownBody(std::uint64_t item, std::uint64_t from, std::uint64_t count, std::uint32_t itemTemplate,
                  std::uint32_t fromTemplate, std::uint32_t rootType, ServerCoord at = {}) {
    return BodyWriter()
        .U16(1)
        .U16(0)
        .U32(kOwnPlayer)
        .U64(item)
        .U64(from)
        .U64(0)
        .U64(0)
        .U64(count)
        .U32(itemTemplate)
        .U32(fromTemplate)
        .U32(rootType)
        .U32(at.x)
        .U32(at.y)
        .U32(at.z)
        .U16(0)
        .U16(0)
        .U16(0)
        .U8(kNoPosition)
        .Bytes();
}

// The item windows on the sample layouts, the session connected to the game server on loopback, the own
// player standing in the world. The bank holds one shell, ten shells, four ore and one ore; the backpack ten
// shells; the purse 500; the worn vehicle's cargo one ore, so that ore has room in it; the trade container
// nothing.
class ItemWindowRequestsTest : public ItemTableWindowTest {
  protected:
    // Members are built before this body runs, so the peer is already there to give its port. The
    // checks are EXPECT, not ASSERT, because a fatal assertion returns from its function and
    // cannot be used in a constructor. A failed connection therefore shows up first here and then
    // again in the cases.
    ItemWindowRequestsTest() {
        ClientSession& session = Session();
        // The key and the player are set before the connection is made, and the peer is built with
        // the keys of the same test support.
        session.SetProtocolKey(sessiontest::kTestKey, sessiontest::TestTable());
        session.SetPlayer(kOwnPlayer, 1);
        EXPECT_TRUE(session.ReadyToConnectServer(kqc_Freedom::kGameServer, "127.0.0.1",
                                                 static_cast<std::int16_t>(peer.Port())));
        EXPECT_TRUE(peer.Accept());
        // Accepting on the peer's side does not yet mean that the session has noticed the
        // connection. Without waiting for the status, the first case could act before there is a
        // server to send to.
        EXPECT_TRUE(sessiontest::Eventually(
            [&] { return session.GetServerStatus(kqc_Freedom::kGameServer) == kServerConnected; }));
        own.pose.translation = {10.0f, 0.0f, 20.0f};
        GetGameState()->SetOwnPlayer(&own);
        // Kilometres, while the player's translation is in metres. The put-down coordinates add
        // both, so x comes from 1000 + 10 metres.
        GetGameState()->worldOrigin = {1, 0, 2};

        // Each bank stack serves one kind of case: the stacks of one leave with count 1, the four
        // ore leave whole, and the ten shells are split by an amount dialog. Changing a count here
        // changes the bodies the tests expect.
        Fill(kBank, {{2201, kShells, 1}, {2202, kShells, 10}, {2203, kOre, 4}, {2204, kOre, 1}});
        Fill(kBackpack, {{2301, kShells, 10}});
        Purse(500);
        WearVehicle({{2000, kOre, 1}});
        FillTradeBox({});
        // The single items are picked up by a drop alone. The two stacks of ten are there for the
        // amount dialog, which takes four of them.
        for (const Held& lying : std::vector<Held>{{kWorldPlate, kPlate, 1},
                                                   {kWorldMoney, kMoney, 1},
                                                   {kWorldOre, kOre, 1},
                                                   {kWorldShells, kShells, 10},
                                                   {kWorldSum, kMoney, 10}})
            LayInWorld(lying);
        LoadSampleUi();
    }
    ~ItemWindowRequestsTest() override {
        // The game state holds a plain pointer to a member of this fixture, so it is cleared
        // before that member goes away. The connection is closed here too, while the peer still
        // exists, since members are destroyed only after this body.
        GetGameState()->SetOwnPlayer(nullptr);
        Session().AllCloseServer();
    }

    // Runs frames until the requests made have gone, then the frame the server received.
    std::optional<testpeers::Frame> Received() {
        // An act only queues its request; running the tasks sends it. The loop stops as soon as
        // the queue is empty and gives up after three rounds, so a request that gets stuck becomes
        // a failed check and not an endless wait. An empty result means no frame came, which
        // callers must test before reading it.
        for (int frame = 0; frame < 3 && !Requests().empty(); ++frame) QN::g_pGlobal->pTask->ExecuteAllTask();
        EXPECT_TRUE(Requests().empty()) << "a request is still waiting";
        return peer.ReceiveRequest();
    }
    // The dialog's request, the amount chosen and OK.
    static void Confirm(AmountDialogWindow& dialog, const AmountRequest& request, std::uint64_t amount) {
        // The three steps follow the player's: the dialog gets its request, then the amount is
        // chosen, then OK is reported as a button command. The amount, not the request's count,
        // must reach the server: with count 10 and amount 4 the body carries 4.
        dialog.SetAmountRequest(request);
        dialog.Selector().SetValue(amount);
        dialog.OnNotify(AmountDialogWindow::kOkButton, ui_notify::kCommand, 0);
    }
    // The fields the readers take back, against the expected body read the same way.
    static void ExpectSameFields(std::uint32_t code, const Bytes& got, const Bytes& want) {
        // The byte comparison has been made by the caller; this adds that the peer's readers find
        // the fields at the right offsets. Moves and put-downs have their own branch and
        // everything else is read as a pick-up, so callers must not pass deposits or locks.
        switch (code) {
            case kMoveItem: {
                const auto read = testpeers::ReadMoveItem(got), expected = testpeers::ReadMoveItem(want);
                // Both reads have to hold a value before they are dereferenced. A fatal failure
                // here leaves only this helper, and the calling test goes on with its next case.
                ASSERT_TRUE(read && expected);
                EXPECT_EQ(read->section, expected->section);
                EXPECT_EQ(read->item, expected->item);
                EXPECT_EQ(read->targetContainer, expected->targetContainer);
                EXPECT_EQ(read->count, expected->count);
                break;
            }
            case kPutDownItem: {
                const auto read = testpeers::ReadPutDownItem(got),
                           expected = testpeers::ReadPutDownItem(want);
                // Put-downs compare the three coordinates as well, because they are computed from
                // the player's pose and the world origin and not copied from an item.
                ASSERT_TRUE(read && expected);
                EXPECT_EQ(read->item, expected->item);
                EXPECT_EQ(read->count, expected->count);
                EXPECT_EQ(read->coord[0], expected->coord[0]);
                EXPECT_EQ(read->coord[1], expected->coord[1]);
                EXPECT_EQ(read->coord[2], expected->coord[2]);
                break;
            }
            default: {
                const auto read = testpeers::ReadPickUpItem(got), expected = testpeers::ReadPickUpItem(want);
                ASSERT_TRUE(read && expected);
                EXPECT_EQ(read->section, expected->section);
                EXPECT_EQ(read->item, expected->item);
                EXPECT_EQ(read->playerContainer, expected->playerContainer);
                EXPECT_EQ(read->count, expected->count);
                break;
            }
        }
    }

    // Registered with the game state by address. A case may move it, and later put-downs then
    // start from the new place.
    PlayerObject own;
    testpeers::GameServerPeer peer{sessiontest::TestKeys()};
};

// All cases run one after another on one session and one set of windows, so what an act changes
// stays for the cases after it. Each act must lead to one request, which is taken from the peer
// before the next act begins.
TEST_F(ItemWindowRequestsTest, EachMovePickUpAndPutDownLeavesAsItsRecordsLayoutSays) {
    BackpackWindow& backpack = Open<BackpackWindow>();
    ContainerWindow& container = Open<ContainerWindow>();
    AmountDialogWindow& move = Open<AmountDialogWindow279>();
    AmountDialogWindow& pickUp = Open<AmountDialogWindow280>();
    AmountDialogWindow& putDown = Open<AmountDialogWindow281>();
    AmountDialogWindow& trade = Open<AmountDialogWindow282>();
    testsupport::AddGameWindow(std::make_unique<TradeWindow>());
    // PlaceTemplate takes the place's number: 0 for the backpack, 2 for the bank, 3 for the
    // carried money. The same numbers come back below as the source kinds of the amount requests.
    const std::uint32_t backpackTemplate = PlaceTemplate(0), bankTemplate = PlaceTemplate(2),
                        purseTemplate = PlaceTemplate(3);
    const KQ_ItemIDPack backpackPack{kBackpack, backpackTemplate};
    // Section 7 serves every move of this test. The pick-ups differ: 1 for goods, 2 for money, 4
    // for anything out of the loot window, whatever container they go into.
    constexpr std::uint16_t kOwnMove = 7, kIntoContainer = 1, kIntoBackpack = 2, kOutOfLoot = 4;
    // A drag that starts in the world has no window and no list, so -1 stands for both.
    const std::int32_t world = -1, bank = window_id::kBank, loot = window_id::kLoot;

    // The body is computed while the table is built, before any act has run; the act waits in a
    // function until its turn. State that a case needs must therefore be set inside its act, or it
    // would already hold for the cases before it.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::uint32_t code;
        Bytes body;
    };
    const Case cases[] = {
        {"one shell from the bank dropped on the backpack",
         [&] {
             // Dropping a stack of one needs no amount dialog: the drop itself makes the request,
             // with count 1. The 2 is the bank as source kind, from which the request gets the
             // bank's id and template.
             DropOn(backpack, BackpackWindow::kList, bank, 202, 2, {2201, kShells});
         },
         kMoveItem, MoveBody(kOwnMove, 2201, kBank, kBackpack, kShells, bankTemplate, backpackTemplate, 1)},
        {"one ore from the bank dropped on the container",
         [&] {
             // The container window shows the cargo of the worn vehicle, so the target is kCargo
             // with the template kBox, not a place of the player's own.
             DropOn(container, ContainerWindow::kList, bank, 202, 2, {2204, kOre});
         },
         kMoveItem, MoveBody(kOwnMove, 2204, kBank, kCargo, kOre, bankTemplate, kBox, 1)},
        {"four ore of development window 212 dropped on the container",
         [&] {
             // The drop alone sends the whole stack: no dialog is confirmed here, yet the body
             // carries all four.
             DropOn(container, ContainerWindow::kList, 212, 200, 2, {2203, kOre});
         },
         kMoveItem, MoveBody(kOwnMove, 2203, kBank, kCargo, kOre, bankTemplate, kBox, 4)},
        {"four of ten bank shells moved into the backpack (279)",
         [&] {
             // The request names where the shells go but not where they come from. The source
             // container and its template in the body follow from source kind 2, the bank.
             Confirm(move,
                     {.sourceKind = 2,
                      .destinationPack = backpackPack,
                      .item = {2202, kShells},
                      .count = 10,
                      .section = 0},
                     4);
         },
         kMoveItem, MoveBody(kOwnMove, 2202, kBank, kBackpack, kShells, bankTemplate, backpackTemplate, 4)},
        {"a plate lying in the world dropped on the backpack",
         [&] {
             // A world item is picked up, not moved, so the body names only the container it goes
             // into. The root space stays 0 and the root type is the backpack's place.
             DropOn(backpack, BackpackWindow::kList, world, world, kWorldItemKind, {kWorldPlate, kPlate});
         },
         kPickUpItem,
         PickUpBody(kIntoContainer, kWorldPlate, kBackpack, 0, 1, kPlate, backpackTemplate, kBackpackPlace)},
        {"a coin lying in the world dropped on the backpack",
         [&] {
             // The same drop as the plate's, but the item is money, and that alone turns section 1
             // into 2. The target is still the backpack with its template.
             DropOn(backpack, BackpackWindow::kList, world, world, kWorldItemKind, {kWorldMoney, kMoney});
         },
         kPickUpItem,
         PickUpBody(kIntoBackpack, kWorldMoney, kBackpack, 0, 1, kMoney, backpackTemplate, kBackpackPlace)},
        {"an ore lying in the world dropped on the container",
         [&] {
             // The item goes into the cargo, but the root type is the worn place, 1, because the
             // cargo belongs to the vehicle worn there.
             DropOn(container, ContainerWindow::kList, world, world, kWorldItemKind, {kWorldOre, kOre});
         },
         kPickUpItem, PickUpBody(kIntoContainer, kWorldOre, kCargo, 0, 1, kOre, kBox, kWornPlace)},
        {"a plate of the loot window dropped on the backpack",
         [&] {
             // Loot uses the same source kind as a world item, so the source window is what sets
             // the two apart. The loot cache has to name the opened container before the drop: its
             // id, 77, is expected as the root space. Its template does not appear in the body.
             Loot({2205, kPlate, 1});
             Session().LootCache().ItemID = kLootBox;
             Session().LootCache().TemplateID = static_cast<std::int32_t>(kBox);
             DropOn(backpack, BackpackWindow::kList, loot, 200, kWorldItemKind, {2205, kPlate});
         },
         kPickUpItem,
         PickUpBody(kOutOfLoot, 2205, kBackpack, kLootBox, 1, kPlate, backpackTemplate, kBackpackPlace)},
        {"four of ten world shells picked into the backpack (280)",
         [&] {
             // Ten shells lie there and four are chosen. The body names the whole stack's id with
             // count 4, and the section is 1 although the request itself carries 0.
             Confirm(pickUp,
                     {.sourceKind = kWorldItemKind,
                      .destinationPack = backpackPack,
                      .item = {kWorldShells, kShells},
                      .count = 10,
                      .section = 0},
                     4);
         },
         kPickUpItem,
         PickUpBody(kIntoContainer, kWorldShells, kBackpack, 0, 4, kShells, backpackTemplate,
                    kBackpackPlace)},
        {"four of a world sum picked into the carried money (280)",
         [&] {
             // The dialog's target is the purse, but the request still names the backpack and its
             // template as the container, in the money section 2. A body with kPurse as its target
             // would fail here.
             Confirm(pickUp,
                     {.sourceKind = kWorldItemKind,
                      .destinationPack = {kPurse, purseTemplate},
                      .item = {kWorldSum, kMoney},
                      .count = 10,
                      .section = kCarriedMoneySection},
                     4);
         },
         kPickUpItem,
         PickUpBody(kIntoBackpack, kWorldSum, kBackpack, 0, 4, kMoney, backpackTemplate, kBackpackPlace)},
        {"four of ten backpack shells put down (281)",
         [&] {
             // No destination is given, since the shells go to the ground. Source kind 0 yields
             // the backpack both as the source container and as the root type.
             Confirm(putDown, {.sourceKind = 0, .item = {2301, kShells}, .count = 10}, 4);
         },
         kPutDownItem, PutDownBody(2301, kBackpack, 4, kShells, backpackTemplate, kBackpackPlace)},
        {"forty of the carried money into the trade container during a trade (282)",
         [&] {
             // The partner, any player other than the own one, makes this count as a trade and has
             // to be set before OK. The purse is itself the item moved, so source container and
             // source template are 0. The partner stays set for the case after this one.
             Session().GetSwapItemState()->partner = 0x22;
             Confirm(trade, {.sourceKind = 3, .item = {kPurse, kMoney}, .count = 500}, 40);
         },
         kMoveItem, MoveBody(kOwnMove, kPurse, 0, kTradeBox, kMoney, 0, kTradeBoxTemplate, 40)},
        {"four of the carried money put down (281)",
         [&] {
             // Here the item's template is the purse's own, whereas the trade above sends kMoney
             // for the same item. The root type 3 is the carried money's place, and no source
             // container is named.
             Confirm(putDown, {.sourceKind = 3, .item = {kPurse, kMoney}, .count = 500}, 4);
         },
         kPutDownItem, PutDownBody(kPurse, 0, 4, purseTemplate, 0, 3)},
    };
    // Replies still pending from the case before are released ahead of each act, so that no case
    // depends on an answer to an earlier request.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (Session().RepliesPending()) Session().ReleasePendingReply();
        c.act();
        const auto frame = Received();
        // Without a frame there is nothing to compare, and reading the empty optional would be
        // undefined. This ends the whole test, so the remaining cases do not run.
        ASSERT_TRUE(frame) << "nothing reached the server";
        EXPECT_EQ(frame->code, c.code);
        // The full body is compared first and catches any difference. The field check after it
        // names the field that differs, which a dump of bytes does not.
        EXPECT_EQ(frame->body, c.body);
        ExpectSameFields(c.code, frame->body, c.body);
    }
}

// The bank's and the hangar's requests: a plate dropped on the bank, the money amounts' OK and the ridden
// walker stored in the hangar.
TEST_F(ItemWindowRequestsTest, TheStorageWindowsRequestsLeaveAsTheirRecordsLayoutSays) {
    // The id of an own container is the backpack's id plus its place number, matching
    // PlaceTemplate(4) and PlaceTemplate(10) below.
    constexpr std::uint64_t kHangar = kBackpack + 4, kBankPurse = kBackpack + 10;
    // A machine taken off its worn place (not out of a container) moves in section 9 from position 0.
    constexpr std::uint16_t kOwnMove = 7, kWornMachineMove = 9;
    // The plate has no count written, and the expected body takes it as one.
    Fill(kBackpack, {{2301, kShells, 10}, {2302, kPlate}});
    // The hangar starts empty, so the ridden walker has room to go into.
    Fill(kHangar, {});
    // The bank's own money, kept apart from the purse the player carries. It holds 500, enough for
    // the 20 withdrawn below.
    Store(kBankPurse, ItemBytes(kBankPurse, PlaceTemplate(10), 500));
    BankWindow& bank = Open<BankWindow>();
    bank.SetIdle();
    // Withdrawing and depositing use one class under two ids. Both windows have to be in the
    // registry, since the money helper looks them up by id.
    Open<BankMoneyWindow>(BankMoneyWindow::kWithdrawId).Hide();
    Open<BankMoneyWindow>(BankMoneyWindow::kDepositId).Hide();
    HangarWindow& hangar = Open<HangarWindow>();
    hangar.SetPendingMode(HangarWindow::kIdle);
    // Runs the whole path of one transfer: the bank begins it, the matching amount window is found
    // by its id, 20 is chosen and OK is reported. Both directions use the same amount, so only the
    // section can tell their bodies apart.
    const auto money = [&](bool deposit) {
        if (deposit)
            bank.BeginDepositMoney();
        else
            bank.BeginWithdrawMoney();
        auto* window = Registry().Find<BankMoneyWindow>(deposit ? BankMoneyWindow::kDepositId
                                                                : BankMoneyWindow::kWithdrawId);
        window->Selector().SetValue(20);
        window->OnNotify(BankMoneyWindow::kOkButton, ui_notify::kCommand, 0);
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        std::uint32_t code;
        Bytes body;
    };
    // The order matters to the money cases only in that both share the bank window. The stored
    // walker is the one case with a source position: it leaves worn position 0, while its target
    // position stays kNoPosition.
    const Case cases[] = {
        {"a plate of the backpack dropped on the bank",
         [&] {
             DropOn(bank, BankWindow::kList, window_id::kBackpack, 202, 0, {2302, kPlate});
         },
         kMoveItem,
         MoveBody(kOwnMove, 2302, kBackpack, kBank, kPlate, PlaceTemplate(0), PlaceTemplate(2), 1)},
        {"20 of the carried money deposited", [&] { money(true); }, kUpdateDeposit, DepositBody(4, 20)},
        {"20 of the bank's money withdrawn", [&] { money(false); }, kUpdateDeposit, DepositBody(5, 20)},
        {"the ridden walker stored in the hangar",
         [&] { hangar.OnNotify(HangarWindow::kStoreButton, ui_notify::kCommand, 0); }, kMoveItem,
         MoveBody(kWornMachineMove, kVehicle, kWorn, kHangar, kMachine, PlaceTemplate(1), PlaceTemplate(4), 1,
                  0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (Session().RepliesPending()) Session().ReleasePendingReply();
        c.act();
        const auto frame = Received();
        ASSERT_TRUE(frame) << "nothing reached the server";
        EXPECT_EQ(frame->code, c.code);
        EXPECT_EQ(frame->body, c.body);
        // Deposits are covered by the byte comparison alone: ExpectSameFields has no branch for
        // them and would read them as pick-ups.
        if (c.code == kMoveItem) ExpectSameFields(c.code, frame->body, c.body);
    }
}

// The lock of a world container: section 1, code 0, the item, no template, the own player.
Bytes LockBody(std::uint64_t item) {
    // Unlike the other bodies, this one has the item before the player, so the shared head of
    // section, code and player does not apply. It has 20 bytes.
    return BodyWriter().U16(1).U16(0).U64(item).U32(0).U32(kOwnPlayer).Bytes();
}

// Boarding a machine of the hangar, the loot window's lock renewal, the own walker lying in the world
// dropped on the hangar, and a camp set up where the player stands.
TEST_F(ItemWindowRequestsTest, TheHangarLootAndCampRequestsLeaveAsTheirRecordsLayoutSays) {
    // The two walkers share a template but not an id, so the bodies show which one was meant: 4000
    // stands in the hangar, 9100 lies in the world.
    constexpr std::uint64_t kHangar = kBackpack + 4, kHangarWalker = 4000, kWorldWalker = 9100;
    constexpr std::uint32_t kCamp = 340000, kHangarPlace = 4;
    // Into the worn place, a positional container: section 8, at position 0.
    constexpr std::uint16_t kIntoRack = 8, kIntoOwnContainer = 1;
    // A single camp row with required rank 0, so that the player's rank does not stand in the way
    // of setting it up.
    std::vector<CampTemplate> camps(1);
    camps[0].requiredRank = 0;
    ASSERT_TRUE(LoadKindRows(Session().Registry(), camps, 34));
    testsupport::CampGround ground({kCamp});
    // Time moves only when the test says so, which lets the lock case pass 25 seconds without
    // waiting. The clock is declared before the scoped one that installs it and so outlives it.
    QnManualClock clock{1};
    QnScopedClock scopedClock{clock};
    Fill(kHangar, {{kHangarWalker, kMachine}});
    Fill(kBackpack, {{6000, kCamp}});
    // The own player's id in the record is what makes this walker his own. It is stored in the
    // session's space items, where the hangar's drop finds it by the id it is given.
    KQ_SpaceCoordItem walker;
    walker.ItemID = kWorldWalker;
    walker.TemplateID = kMachine;
    walker.ItemCount = 1;
    walker.PlayerID = kOwnPlayer;
    Session().SpaceItems().StoreItem(kWorldWalker, walker, 0, 0);
    HangarWindow& hangar = Open<HangarWindow>();
    LootWindow& loot = Open<LootWindow>();
    // Loot and camp windows stay hidden until their own case shows them, so they take no part in
    // the cases before.
    loot.Hide();
    PutDownItemWindow& camp = Open<PutDownItemWindow>();
    camp.Hide();
    struct Case {
        const char* what;
        std::function<void()> act;
        std::uint32_t code;
        Bytes body;
    };
    const Case cases[] = {
        {"the hangar's walker boarded on foot",
         [&] {
             // The fixture lets the player wear a vehicle, so the worn bag is emptied first;
             // otherwise he would not be on foot. The hangar is refreshed after that, before the
             // button is pressed. The body mirrors the storing one: no source position, target
             // position 0.
             Store(kWorn, BagBytes(kWorn, PlaceTemplate(1), {}));
             hangar.SetPendingMode(HangarWindow::kIdle);
             hangar.Refresh();
             hangar.OnNotify(HangarWindow::kBoardButton, ui_notify::kCommand, 0);
         },
         kMoveItem,
         MoveBody(kIntoRack, kHangarWalker, kHangar, kWorn, kMachine, PlaceTemplate(4), PlaceTemplate(1), 1,
                  kNoPosition, 0)},
        {"the loot window's lock renewed after 25 seconds",
         [&] {
             // No button is involved: the frame drawn after the clock has moved on makes the
             // request. The window must be showing its container before the time passes, and it is
             // hidden again before the request is sent.
             loot.SetContainer(kWorldPlate, kPlate);
             loot.mode = LootWindow::kShowingContainer;
             loot.Show();
             clock.AdvanceMs(25000);
             DrawFrame();
             loot.Hide();
         },
         kLockItem, LockBody(kWorldPlate)},
        {"the own walker lying in the world dropped on the hangar",
         [&] {
             // Boarding went through this same window, so its mode is set back to idle before the
             // drop.
             hangar.SetPendingMode(HangarWindow::kIdle);
             DropOn(hangar, HangarWindow::kList, -1, -1, 11, {kWorldWalker, kMachine});
         },
         kPickUpItem,
         PickUpBody(kIntoOwnContainer, kWorldWalker, kHangar, 0, 1, kMachine, PlaceTemplate(4),
                    kHangarPlace)},
        {"a camp set up where the player stands",
         [&] {
             // (300, 700.5, 20) m with the lift, from the origin (1, 0, 2) km.
             own.pose.translation = {300.0f, 700.0f, 20.0f};
             // The player has just been moved, so the default coordinates no longer apply: x =
             // (1000 + 300) * 4 = 5200, y = 700.5 * 4 = 2802, and z stays 8080. The area number is
             // set for this case only.
             GetGameState()->areaNumber = 1;
             // The window is told only the item and its template. The backpack as source, the
             // count 1 and the place come out in the request.
             camp.SetItem({6000, kCamp});
             camp.Show();
             camp.OnNotify(PutDownItemWindow::kSetUpButton, ui_notify::kCommand, 0);
         },
         kPutDownItem,
         PutDownBody(6000, kBackpack, 1, kCamp, PlaceTemplate(0), kBackpackPlace, {5200, 2802, 8080})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (Session().RepliesPending()) Session().ReleasePendingReply();
        c.act();
        const auto frame = Received();
        ASSERT_TRUE(frame) << "nothing reached the server";
        EXPECT_EQ(frame->code, c.code);
        EXPECT_EQ(frame->body, c.body);
        // The lock is checked by its bytes alone, since reading it as a pick-up would take its
        // fields from the wrong offsets.
        if (c.code != kLockItem) ExpectSameFields(c.code, frame->body, c.body);
    }
    // The game state is shared with the tests that follow, so the area goes back to 0.
    GetGameState()->areaNumber = 0;
}

}  // namespace
