/*
 * Checks what the client does with the game server's notices on mining, on relayed player actions,
 * on a reserved server and on the account's status. Each test puts a notice into the session's
 * queue, runs a frame and looks at what came of it: boxes, sounds, windows, console text or a
 * request to the server. Boxes and sounds pile up from one notice to the next, so the mining cases
 * clear them in between. The mineral names in the expected texts come from the rows the fixture
 * loads.
 */
#include "client/session/MiningAndAccountHandlers.h"

#include <gtest/gtest.h>

#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/session/ClientPackets.h"
#include "client/session/tests/HandlerFixture.h"
#include "client/sheetwindows/DebugConsoleWindow.h"

namespace {

// An item id is the kind times 10,000 plus the row: 54 * 10,000 + 1 = 540001 is row 1 of the
// minerals loaded by the fixture.
constexpr std::uint32_t kOre = 540001;
constexpr std::uint32_t kGem = 540002;

using Sound = std::pair<std::uint32_t, std::uint32_t>;

class MiningAndAccountHandlersTest : public sessiontest::HandlerTest {
  protected:
    MiningAndAccountHandlersTest() {
        // Row 0 keeps an empty name and only fills the place, so that rows 1 and 2 match the ids
        // of kOre and kGem.
        std::vector<ItemTemplate> minerals(3);
        minerals[1].displayName = u"Ore";
        minerals[2].displayName = u"Gem";
        LoadKindRows(session->Registry(), minerals, 54);
    }

    // The item list may be left out, since a refusal is told by its code alone.
    static KQ_ExcavationItem Excavation(std::uint16_t code,
                                        std::vector<std::pair<std::uint32_t, std::int64_t>> items = {}) {
        KQ_ExcavationItem excavation;
        excavation._code = code;
        for (const auto& [templateId, count] : items) {
            KQ_ItemIDCount entry;
            entry._template_id = templateId;
            entry._count = count;
            excavation._item_list.push_back(entry);
        }
        return excavation;
    }
};

TEST_F(MiningAndAccountHandlersTest, AMiningResultShowsItsBoxAndSound) {
    auto& mining = AddWindow(window_id::kMining);
    mining.Show();
    PushFrame(msg::NotifyExcavation::id, Excavation(2, {{kOre, 3}, {kGem, 1}, {kOre, 2}}));
    EXPECT_FALSE(mining.IsShown());
    // Ore was sent twice and stays on two lines: the entries are shown in the order they came and
    // are not added up.
    EXPECT_EQ(ShownBoxText(), u"採掘に成功しました！\nOre 3個\nGem 1個\nOre 2個\nがコンテナに入りました");
    EXPECT_EQ(GetMessageWindowQueue().Shown()->Flags(), box_kind::kSuccess);
    // The second number tells the outcome: 7 for success here, 8 for the refusals below.
    EXPECT_EQ(sounds->played, (std::vector<Sound>{{11, 7}}));
    GetMessageWindowQueue().Clear();
    sounds->played.clear();

    // Nothing counted, or nothing known: the item error, without a sound.
    PushFrame(msg::NotifyExcavation::id, Excavation(2, {{kOre, 0}, {kGem, -4}, {999, 5}}));
    // The counts 0 and -4 and the unknown id 999 are all left out, so no item remains to be shown
    // although the code is the successful 2.
    EXPECT_EQ(ShownBoxText(), u"Mine item error.");
    EXPECT_TRUE(sounds->played.empty());
    GetMessageWindowQueue().Clear();

    // Several codes share a text: 12 and 10 both report a failed attempt, while 1 and 99 both give
    // the item error. Unlike the empty success above, each of them plays a sound.
    const std::pair<std::uint16_t, std::u16string> refusals[] = {
        {12, u"採掘に失敗しました"},
        {10, u"採掘に失敗しました"},
        {1, u"Mine item error."},
        {46, u"場所を変えたほうがよさそうです"},
        {47, u"あなたのスキルでは、もうこの場所には採掘できる資源がないようです"},
        {48, u"コンテナがいっぱいです"},
        {99, u"Mine item error."},
    };
    for (const auto& [code, text] : refusals) {
        PushFrame(msg::NotifyExcavation::id, Excavation(code));
        EXPECT_EQ(ShownBoxText(), text) << code;
        EXPECT_EQ(sounds->played, (std::vector<Sound>{{11, 8}})) << code;
        GetMessageWindowQueue().Clear();
        sounds->played.clear();
    }
}

TEST_F(MiningAndAccountHandlersTest, TheMineLogGoesToTheDebugConsoleOnly) {
    KQ_MineBlockData block;
    block._block_id = 12;
    KQ_MineData ore;
    ore._templateID = kOre;
    ore._quantity = 30;
    ore._last_succeed_time = 0;
    KQ_MineData unknown;
    unknown._templateID = 777;
    unknown._quantity = 1;
    unknown._last_succeed_time = 0;
    block._mine_data_list = {ore, unknown};
    PushFrame(msg::NotifyMineInfo::id, block);
    // Without a console there is nothing to show, but the notice must still leave the queue.
    EXPECT_EQ(session->GetQueuedMessageCount(kqc_Freedom::kGameServer), 0) << "taken without a console";

    auto& console = AddWindow<DebugConsoleWindow>();
    // The text typed before the notice lets the test see that the input is emptied when the log is
    // written and a new prompt follows.
    console.input = u"typed";
    PushFrame(msg::NotifyMineInfo::id, block);
    // The expected time goes through the client's own formatter, so the test does not depend on
    // how a time is written out.
    const std::u16string epoch = FormatCalendarTime(0);
    EXPECT_EQ(console.output, u"\nBlock : 12\nItem:Ore(540001) x30 Time:" + epoch +
                                  u"\nItem:unknown(777) x1 Time:" + epoch + u"\n\n> ");
    EXPECT_TRUE(console.input.empty());
}

TEST_F(MiningAndAccountHandlersTest, ARelayedActionIsAGestureOfAnotherPlayer) {
    // The sender has to exist in the world under id 40 for the gesture to have someone to land on.
    PlayerObject& other = AddPlayer(40, u"Ren");
    KQ_PlayerCID sender;
    sender.playerID = 40;
    PushFrame(msg::NotifyClientPacket::id, KQC_ActionPacket(1, sender, 1, 6));
    // The packets that must be ignored come first, while the status is still 0; after the accepted
    // one a wrong reaction could not be told apart.
    EXPECT_EQ(other.status, 0u) << "client message 1 is none the client handles";
    PushFrame(msg::NotifyClientPacket::id, KQC_ActionPacket(0, sender, 2, 6));
    EXPECT_EQ(other.status, 0u) << "only a running action";
    PushFrame(msg::NotifyClientPacket::id, KQC_ActionPacket(0, sender, 1, 6));
    EXPECT_EQ(other.status, PlayerObject::kGesture);
    EXPECT_EQ(other.statusValue, 6);

    KQ_PlayerCID self;
    // The player's own action relayed back changes nothing.
    self.playerID = kOwnId;
    PushFrame(msg::NotifyClientPacket::id, KQC_ActionPacket(0, self, 1, 6));
    EXPECT_EQ(own.status, 0u);
    // An empty body cannot be read as an action, yet the notice is taken from the queue all the
    // same.
    Push(msg::NotifyClientPacket::id, serialbuffer());
    Frame();
    EXPECT_EQ(session->GetQueuedMessageCount(kqc_Freedom::kGameServer), 0);
}

TEST_F(MiningAndAccountHandlersTest, AReservedServerBoardsTheShuttleOfTheNationality) {
    ASSERT_TRUE(ConnectGameServer());
    SetPlaces();
    Store(1001, testsupport::RackBytes(1001, 120001, {}));
    KQ_ReserveGameFEResult reserved;
    reserved.Code = 2;
    reserved.DstClusterID = 7;
    reserved.DstMachineIP = "127.0.0.2";
    reserved.DstMachinePort = 5600;
    // The nationality picks the shuttle's item: 1 gives 400019 and 2 gives 400020. For 3 there is
    // no shuttle, and the purchase goes out with item 0.
    for (const auto& [nationality, shuttle] :
         {std::pair<std::uint16_t, std::uint32_t>{1, 400019}, {2, 400020}, {3, 0}}) {
        KQ_Player player = session->PlayerRecord();
        player.nationality = nationality;
        session->SetPlayerRecord(player);
        PushFrame(msg::NotifyReserveAnotherGameFE::id, reserved);
        EXPECT_EQ(session->reservedServerAddress, "127.0.0.2");
        EXPECT_EQ(session->reservedServerPort, 5600);
        EXPECT_EQ(session->reservedServerCluster, 7);
        EXPECT_EQ(session->GetResultWaiter()->PendingCount(), 1);
        // The request task is released for this one frame only, so the waiting result above is
        // checked before the purchase is sent.
        GetRequestTask()->suspended = false;
        Frame();
        GetRequestTask()->suspended = true;
        const auto sent = peer.ReceiveRequest();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->code, msg::RequestBuyItem::id);
        KQ_RequestShopping passage;
        serialbuffer body(sent->body.data(), sent->body.size());
        ASSERT_TRUE(passage.Deserialize(body));
        EXPECT_EQ(passage._item_template_id, shuttle) << nationality;
        EXPECT_EQ(passage._section, 3) << "without a shuttle window shown: paid from the purse";
    }

    reserved.Code = 53;
    PushFrame(msg::NotifyReserveAnotherGameFE::id, reserved);
    // Only the first six characters are compared, which are the title of the text.
    EXPECT_EQ(ShownBoxText().substr(0, 6), u"シャトル運行");
    sessiontest::CountingWindow& launch = AddWindow(window_id::kLaunch);
    launch.Show();
    // Code 53 has a text of its own, while code 9 ends in box 127.
    reserved.Code = 9;
    PushFrame(msg::NotifyReserveAnotherGameFE::id, reserved);
    EXPECT_EQ(BoxCodes(), std::vector<std::int32_t>{127});
    EXPECT_FALSE(launch.IsShown()) << "any refusal ends the shuttle's travel UI";
}

TEST_F(MiningAndAccountHandlersTest, TheAccountStatusChoosesTheErrorBox) {
    // Each box, once shown, stops the receiver; the next notice comes to a receiver pumping again.
    const auto notice = [&](const serialbuffer& body) {
        Frame();
        GetComTaskData()->receiverTcb->routine = GameInfoPump;
        Push(msg::NotifyUserStatusOnAcccountDB::id, body);
        Frame();
        return BoxCodes();
    };
    // Status 9 and the unreadable notice below both lead to box 129; 7 and 8 have boxes of their
    // own.
    for (const auto& [status, box] : {std::pair<std::uint32_t, std::int32_t>{7, 130}, {8, 131}, {9, 129}}) {
        LS_SysTicketPacket ticket;
        ticket._result = status;
        EXPECT_EQ(notice(sessiontest::Body(ticket)), std::vector<std::int32_t>{box}) << status;
    }
    EXPECT_EQ(notice(serialbuffer()), std::vector<std::int32_t>{129}) << "an unreadable notice";
}

}  // namespace
