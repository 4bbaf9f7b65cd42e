/*
 * Checks the helpers that turn one trade or report action into requests: emptying the trade box,
 * moving an item into it, starting a trade and sending a report line. They read the own player's
 * containers, the template tables and the stored item records from the session, so the fixture and
 * each test fill these before calling a helper. Results are read from the TCBs waiting in the
 * request task, from the frames the loopback peer receives and from the session's trade state.
 */
#include "client/session/RequestBatches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/session/tests/RequestTaskFixture.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using testsupport::BagBytes;
using testsupport::ItemBytes;

// The template ids match the tables loaded below: the leading two digits are the kind, the rest
// the row. 110005 is row 5 of kind 11, which is why six container rows are loaded, and 540001 is
// row 1 of kind 54.
constexpr std::uint32_t kTradeBox = 110005;
constexpr std::uint32_t kVehicle = 410001;
constexpr std::uint32_t kMoney = 500000;
constexpr std::uint32_t kShell = 540001;  // carried on foot
constexpr std::uint64_t kBackpack = 1000;
constexpr std::uint64_t kSwapPack = 1009;
constexpr std::uint64_t kTradeBoxId = 1500;

// The own player's places are 1000 + place; the swap pack (place 9) holds the trade box.
class RequestBatchesTest : public sessiontest::RequestTaskTest {
  protected:
    RequestBatchesTest() {
        KQ_Player player;
        player.playerID = 0x11;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = kBackpack + place;
        session->SetPlayerRecord(player);
        session->SetPlayer(0x11, 1);
        std::vector<ItemTemplate> shells(2);
        shells[1].countable = true;
        shells[1].lightItem = true;
        LoadKindRows(session->Registry(), shells, 54);
        LoadKindRows(session->Registry(), std::vector<ContainerTemplate>(6), 11);
        LoadKindRows(session->Registry(), std::vector<VehicleTemplate>(2), 41);
        LoadKindRows(session->Registry(), std::vector<MoneyTemplate>(1), 50);
        Store(kBackpack, BagBytes(kBackpack, 110001, {}));
    }

    void Store(std::uint64_t id, const serialbuffer& bytes) {
        EXPECT_TRUE(testsupport::StoreItemRecord(session->ItemStore(), id, bytes)) << id;
    }

    // Links player, swap pack and trade box by id. The contents are only id and template pairs; a
    // test that needs the items' own records stores them itself.
    void FillTradeBox(const std::vector<KQ_ItemIDPack>& contents) {
        Store(kSwapPack, BagBytes(kSwapPack, 110004, {{kTradeBoxId, kTradeBox}}));
        Store(kTradeBoxId, BagBytes(kTradeBoxId, kTradeBox, contents));
    }

    std::vector<std::u16string> RequestNames() const {
        std::vector<std::u16string> names;
        for (tagQN_TCB* tcb : Requests()) names.push_back(tcb->name);
        return names;
    }
};

TEST_F(RequestBatchesTest, WhatIsLeftInTheTradeBoxGoesBackWhereItBelongs) {
    EXPECT_EQ(ReturnTradeBoxContents(), 0) << "no trade box";
    FillTradeBox({});
    EXPECT_EQ(ReturnTradeBoxContents(), 0) << "an empty trade box";
    EXPECT_TRUE(Requests().empty());

    ASSERT_TRUE(ConnectGameServer());
    FillTradeBox({{5000, kVehicle}, {5001, kMoney}, {5002, kShell}});
    Store(5000, ItemBytes(5000, kVehicle, 1));
    Store(5001, ItemBytes(5001, kMoney, 70));
    Store(5002, ItemBytes(5002, kShell, 3));
    // The answer is 1 although three items were left, so it is no item count.
    EXPECT_EQ(ReturnTradeBoxContents(), 1);
    const auto putDown = peer.ReceiveRequest();
    ASSERT_TRUE(putDown);
    EXPECT_EQ(putDown->code, msg::RequestPutDownItem::id) << "the machine is put down at once";
    // One reply left after releasing one means two were counted. The shell's move is not among
    // them, since a move counts its reply when it is sent, and no frame has run here.
    EXPECT_EQ(session->ReleasePendingReply(), 1) << "the put-down and the money move await replies";
    EXPECT_EQ(RequestNames(), (std::vector<std::u16string>{u"RequestAddMoneyTcb", u"RequestMoveItemTcb"}));
}

TEST_F(RequestBatchesTest, AnItemGoesIntoTheTradeBoxOnlyDuringATrade) {
    FillTradeBox({});
    EXPECT_EQ(MoveItemToTradeBox(5002, 3), nullptr);
    // The trade box exists in both calls, so the partner alone makes the difference.
    session->GetSwapItemState()->partner = 42;
    tagQN_TCB* move = MoveItemToTradeBox(5002, 3);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->name, u"RequestMoveItemTcb");
}

TEST_F(RequestBatchesTest, StartingATradeOffersTheOwnPacksAndARefusalEndsThePartnership) {
    FillTradeBox({});
    SwapItemState& swap = *session->GetSwapItemState();
    // Creating the request already sets the partner and clears rootFlag, before any frame runs.
    // The refused send then undoes both, while the own packs filled in on the way stay.
    ASSERT_NE(CreateRequestStartSwapItemTcb(42, 0), nullptr);
    EXPECT_EQ(swap.partner, 42);
    EXPECT_EQ(swap.rootFlag, 0);
    Frame();  // nothing is connected: the start is refused
    EXPECT_EQ(swap.ownSwapPack, KQ_ItemIDPack(kSwapPack, 110004));
    EXPECT_EQ(swap.ownTradePack, KQ_ItemIDPack(kTradeBoxId, kTradeBox));
    EXPECT_FALSE(swap.IsTrading());
    EXPECT_EQ(swap.rootFlag, 1);
}

TEST_F(RequestBatchesTest, AReportLineIsCutToItsBufferWithoutSplittingACharacter) {
    ASSERT_TRUE(ConnectGameServer());
    ASSERT_TRUE(SendReportLine(std::u16string(200, u'あ')));
    const auto frame = peer.ReceiveRequest();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, msg::RequestReportMessage::id);
    KQ_Error sent(0, "");
    // The record starts with level 0 and an empty text, so the values checked below can only come
    // from the received body.
    serialbuffer body(frame->body.data(), frame->body.size());
    ASSERT_TRUE(sent.Deserialize(body));
    EXPECT_EQ(sent.error_level, 5u);
    // The 200 characters would take 400 bytes. A 130th would need 260, and cutting at the odd 259
    // would leave half a character.
    EXPECT_EQ(sent.error_string.size(), 258u) << "129 two-byte characters fit into 259 bytes";
}

}  // namespace
