/*
 * Runs the request TCBs frame by frame on the headless scheduler. A Create function queues a TCB
 * on the request task, and a later frame lets it send and end, wait, or end with a refusal that
 * may raise a system error box. Two gates in the session steer this: the count of pending replies,
 * which holds back moves, and the single pending combat request, which makes further combat
 * requests fail at creation. Tests about sent frames connect the loopback peer first; the others
 * rely on nothing being connected.
 */
#include "client/session/RequestTcbs.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "client/model/objdata/ObjectDataManager.h"
#include "client/player/PlayerObject.h"
#include "client/session/RequestBatches.h"
#include "client/session/tests/RequestTaskFixture.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using sessiontest::RequestTaskTest;
using testsupport::BagBytes;
using testsupport::ItemBytes;

constexpr std::uint32_t kOwnPlayer = 0x11;
constexpr std::uint32_t kBag = 110001;
constexpr std::uint32_t kShell = 540001;
constexpr std::uint64_t kBackpack = 1000;
constexpr std::uint64_t kPouch = 2000;
constexpr std::uint64_t kShells = 4000;

// The own player holds a backpack (place 0, id 1000) with shells (4000) and an empty pouch (2000); the
// other fixed containers are 1000 + place.
class RequestTcbsTest : public RequestTaskTest {
  protected:
    // Rows are loaded before the records that refer to them. Shells and bags both use row 1 of
    // their kind, hence two rows in each table.
    RequestTcbsTest() {
        KQ_Player player;
        player.playerID = kOwnPlayer;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = kBackpack + place;
        session->SetPlayerRecord(player);
        session->SetPlayer(kOwnPlayer, 1);
        session->PlayerCache().Init(player.nationality, session);
        std::vector<ItemTemplate> shells(2);
        shells[1].countable = true;
        LoadKindRows(session->Registry(), shells, 54);
        LoadKindRows(session->Registry(), std::vector<ContainerTemplate>(2), 11);
        // A bag's record lists only the ids and templates of its contents, so the shells and the
        // pouch need records of their own.
        Store(kBackpack, BagBytes(kBackpack, kBag, {{kShells, kShell}, {kPouch, kBag}}));
        Store(kShells, ItemBytes(kShells, kShell, 5));
        Store(kPouch, BagBytes(kPouch, kBag, {}));
    }

    void Store(std::uint64_t id, const serialbuffer& bytes) {
        EXPECT_TRUE(testsupport::StoreItemRecord(session->ItemStore(), id, bytes)) << id;
    }

    // The ids of the requests the peer receives next, count of them.
    std::vector<std::uint32_t> Received(std::size_t count) {
        std::vector<std::uint32_t> codes;
        // Stops at the first frame that does not come, so a missing request shows up as a shorter
        // list in the caller's comparison.
        for (std::size_t i = 0; i < count; ++i) {
            const auto frame = peer.ReceiveRequest();
            if (!frame) break;
            codes.push_back(frame->code);
        }
        return codes;
    }
};

TEST_F(RequestTcbsTest, AGatedMoveIsSentInTheFrameAfterTheLastReplyIsIn) {
    ASSERT_TRUE(ConnectGameServer());
    session->AddPendingReply();
    ASSERT_NE(CreateRequestMoveItemTcb(kPouch, kShells, 1, -1), nullptr);
    // Several frames, to show that the waiting move is looked at again and kept each time, not
    // dropped after one failed try.
    Frame(3);
    EXPECT_EQ(Requests().size(), 1u) << "the move waits while a reply is outstanding";
    session->ReleasePendingReply();
    Frame();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Received(1), std::vector<std::uint32_t>{msg::RequestMoveItem::id});
    // The count went from 1 to 0 with the release and back to 1 with the send, so the next move is
    // held until this reply is released.
    EXPECT_TRUE(session->RepliesPending()) << "the move counts its own reply";

    // Of two moves that find the gate open in one frame, the first sends and the second waits for it.
    session->ReleasePendingReply();
    CreateRequestMoveItemTcb(kPouch, kShells, 1, -1);
    CreateRequestMoveItemTcb(kBackpack, kShells, 1, -1);
    // Both moves were created with the count at 0. The first one's send raises it to 1 within this
    // frame, before the second is run.
    Frame();
    EXPECT_EQ(Requests().size(), 1u);
    session->ReleasePendingReply();
    Frame();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(Received(2), (std::vector<std::uint32_t>{msg::RequestMoveItem::id, msg::RequestMoveItem::id}));
}

// The gate closes at creation, not at sending, and holds a code for the kind of request: 0x0F for
// an attack, 0x1D for a reload, 0x11 for an attack on an item. A request that ends unsent has to
// open it again, or no further combat request could be created.
TEST_F(RequestTcbsTest, OneCombatRequestAwaitsItsReplyAtATime) {
    ASSERT_NE(CreateRequestAttackTcb(77, -1), nullptr);
    EXPECT_EQ(session->PendingCombatRequest(), 0x0F);
    EXPECT_EQ(CreateRequestAttackTcb(77, -1), nullptr) << "a second attack before the reply";
    EXPECT_EQ(CreateRequestReloadAmmunitionTcb(1, 2), nullptr);
    EXPECT_EQ(Requests().size(), 1u);

    // The target is not in the area: nothing is sent and the next attack may be asked for at once.
    Frame();
    EXPECT_EQ(session->PendingCombatRequest(), ClientSession::kNoCombatRequest);
    EXPECT_TRUE(Requests().empty());

    // A reload that cannot be sent clears the gate and the object data's reload bit.
    ObjectDataManager objects;
    // This is the only bit set, so a state word of 0 later proves that it was cleared.
    objects.SetStateBit0(true);
    GetGameState()->objectDataManager = &objects;
    ASSERT_NE(CreateRequestReloadAmmunitionTcb(1, 2), nullptr);
    EXPECT_EQ(session->PendingCombatRequest(), 0x1D);
    Frame();
    EXPECT_EQ(session->PendingCombatRequest(), ClientSession::kNoCombatRequest);
    EXPECT_EQ(objects.StateWord(), 0);
    EXPECT_NE(CreateRequestAttackItemTcb(5, -1), nullptr);
    EXPECT_EQ(session->PendingCombatRequest(), 0x11);
    // The object is local to the test body, while the fixture's teardown still deletes tasks and
    // the game state afterwards. The pointer must not outlive it.
    GetGameState()->objectDataManager = nullptr;
}

TEST_F(RequestTcbsTest, RefusedSendsShowTheirErrorCodes) {
    // Nothing is connected, so every send is refused.
    PlayerObject own;
    // Some requests, such as the coordinate list, end silently without an own player, and their
    // error codes would then never appear.
    own.playerId = kOwnPlayer;
    GetGameState()->SetOwnPlayer(&own);
    struct Case {
        const char* what;
        // A function and not a finished TCB: the request must be created inside the loop, or all
        // cases would be queued together and run in the first frame.
        std::function<tagQN_TCB*()> create;
        // Empty when the refusal is silent.
        std::vector<std::int32_t> codes;
    };
    // The fixture gives row n the shown code n, so each number is also the row of the error table.
    // The codes need not be unique: both player info requests show 17.
    const Case cases[] = {
        {"connect login server", [] { return CreateConnectLoginServer(); }, {1}},
        {"system login", [] { return CreateSystemLogin(); }, {3}},
        {"user info", [] { return CreateRequestUserInfoTcb(); }, {13}},
        {"player info", [] { return CreateRequestPlayerInfoTcb(5); }, {17}},
        {"create player", [] { return CreateCreatePlayer(KQ_CreatePlayerInfo()); }, {21}},
        {"delete player", [] { return CreateRequestDeletePlayer(5); }, {25}},
        {"reserve game server", [] { return CreateReserveGameServer(); }, {29}},
        {"login game server", [] { return CreateLoginGameServer(); }, {35}},
        {"register player", [] { return CreateRegisterPlayer(); }, {39}},
        {"server time", [] { return CreateRequestServerTimeTcb(); }, {43}},
        {"item info", [] { return CreateRequestSimpleItemInfoTcb(kShells); }, {47}},
        {"register with the coordinate manager", [] { return CreateRequestRegisterCMSvrTcb(); }, {68}},
        {"own move", [] { return CreateRequestPlayerMoveTcb(); }, {76}},
        {"coordinate list", [] { return CreateRequestCoordListTcb(); }, {81}},
        {"simple player info", [] { return CreateRequestSimplePlayerInfoTcb(5); }, {83}},
        {"GC player info", [] { return CreateRequestGCPlayerInfo(5); }, {17}},
        {"player count (ignored)", [] { return CreateLoginPlayerNumInfo(); }, {}},
        {"lock item (ignored)", [] { return CreateRequestLockItemTcb(kShells); }, {}},
        {"move item (nothing)", [] { return CreateRequestMoveItemTcb(kPouch, kShells, 1, -1); }, {}},
        {"trade reply (resets the trade)", [] { return CreateRequestReplySwapItemTcb(); }, {}},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.create(), nullptr) << c.what;
        Frame();
        EXPECT_TRUE(Requests().empty()) << c.what;
        EXPECT_EQ(BoxCodes(), c.codes) << c.what;
        // Boxes stay until they are deleted, so without this the next case would also find the
        // codes of this one.
        GetGameState()->tasks[GameState::SlotRendWin]->DeleteAllTcb();
        // A reply counted for a refused send would never arrive. It would also keep the move item
        // case waiting in the queue instead of being refused.
        EXPECT_FALSE(session->RepliesPending()) << c.what << ": no reply is awaited for a refused send";
    }
    // The own player is a local object too and must be detached before the fixture is torn down.
    GetGameState()->SetOwnPlayer(nullptr);
}

// The password is needed until the TCB runs, so creation must leave it alone. The frame that runs
// the request wipes it whatever the outcome, here a refusal with code 3.
TEST_F(RequestTcbsTest, TheSystemLoginWipesThePasswordAlsoWhenItIsRefused) {
    session->SetPassword(u"secret");
    CreateSystemLogin();
    EXPECT_TRUE(session->HasPassword()) << "kept until the request runs";
    Frame();
    EXPECT_FALSE(session->HasPassword());
    EXPECT_EQ(BoxCodes(), std::vector<std::int32_t>{3});
}

TEST_F(RequestTcbsTest, RequestsThatCannotRunNowStayOrGoQuietly) {
    // Without an own player the coordinate list is not asked for and nothing is shown.
    CreateRequestCoordListTcb();
    Frame();
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(BoxCodes().empty());

    // The action info is tried again every frame until it goes out.
    CreateSendActionInfoTcb(3, 1.5f);
    // With no connection the send fails in each of the three frames, and the TCB stays queued
    // without giving up.
    Frame(3);
    EXPECT_EQ(Requests().size(), 1u);

    // Getting off without a worn vehicle sends nothing.
    GetRequestTask()->DeleteAllTcb();
    // The task was emptied first because the action info would still be retrying, and the check
    // for an empty queue could not pass.
    CreateRequestGetOffVehicleTcb();
    Frame();
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(session->RepliesPending());
    EXPECT_EQ(CreateChainExplosion(1), nullptr) << "without a worn vehicle";
}

// Expected ids are 1000 plus the place, so the order asked for is place 0, 9, 1, 3, 10, 2, 4, 7.
// Unlike a move, these requests do not wait for the pending count: all eight go out in one frame
// although eight replies are outstanding.
TEST_F(RequestTcbsTest, TheFixedContainersAreAskedForInOrderEachCountingItsReply) {
    ASSERT_TRUE(ConnectGameServer());
    const std::vector<std::uint64_t> order = {1000, 1009, 1001, 1003, 1010, 1002, 1004, 1007};
    RequestFixedContainerInfos();
    EXPECT_EQ(Requests().size(), 8u);
    EXPECT_EQ(session->ReleasePendingReply(), 7) << "eight replies awaited from the creation on";
    // Restores the reply that was released only to read the count, which is 8 again before the
    // requests run.
    session->AddPendingReply();
    Frame();
    std::vector<std::uint64_t> asked;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto frame = peer.ReceiveRequest();
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->code, msg::RequestItemInfo::id);
        KQ_PlayerItemIDPack sent;
        serialbuffer body(frame->body.data(), frame->body.size());
        ASSERT_TRUE(sent.Deserialize(body));
        // Collects the ids as they arrive, so the comparison covers the order on the wire and not
        // just the set of containers.
        asked.push_back(sent._item_id);
    }
    EXPECT_EQ(asked, order);
}

}  // namespace
