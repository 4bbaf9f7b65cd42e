#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/masterdata/records/ItemTemplate.h"
#include "client/session/ClientSession.h"
#include "client/session/tests/SessionTestSupport.h"
#include "client/ui/widgets/UiListBox.h"
#include "qn/QnGlobal.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/support/ItemRecordBytes.h"
#include "tests/support/SampleTableFiles.h"
#include "tests/support/WindowKit.h"

namespace traveltest {

using testsupport::AddNode;
using testsupport::Layout;

// The travel windows' tests: the message boxes' layouts (237 to 240), the player with a purse and a bank
// purse, and the boxes answered as the player answers them.
class TravelWindowTest : public testsupport::WindowKitTest {
  protected:
    static constexpr std::uint32_t kMoney = 500000;
    static constexpr std::uint64_t kPurse = 1003, kBankPurse = 1010;

    TravelWindowTest() {
        KQ_Player player;
        for (std::size_t place = 0; place < player.FixedContainerIDs.size(); ++place)
            player.FixedContainerIDs[place] = 1000 + place;
        player.playerID = 9;
        player.nationality = 1;
        Session().SetPlayerRecord(player);
        LoadKindRows(Session().Registry(), std::vector<MoneyTemplate>(1), 50);
        RequestTask();
    }

    // The layouts of the boxes and of the windows under test, loaded together.
    void LoadWithBoxes(std::vector<std::unique_ptr<CUiLayout>> layouts) {
        for (std::uint32_t id : {237u, 238u, 239u, 240u}) {
            auto& box = *layouts.emplace_back(Layout(id, 300, 120));
            AddNode<CUiLabelNode>(box, 200, 20, 20, 260, 16);
            AddNode<CUiButtonNode>(box, 201, 100, 80, 60, 20);
            if (id == 237) AddNode<CUiButtonNode>(box, 202, 180, 84, 60, 20);
        }
        LoadLayouts(layouts);
    }

    void SetMoney(std::uint64_t carried, std::uint64_t bank) {
        ASSERT_TRUE(testsupport::StoreItemRecord(
            Session().ItemStore(), kPurse, testsupport::ItemBytes(kPurse, kMoney, std::int64_t(carried))));
        ASSERT_TRUE(
            testsupport::StoreItemRecord(Session().ItemStore(), kBankPurse,
                                         testsupport::ItemBytes(kBankPurse, kMoney, std::int64_t(bank))));
    }

    // The text of the box the queue shows, or empty when none.
    std::u16string ShownBoxText() {
        const MessageWindow* box = Registry().ExistingQueue() ? Registry().ExistingQueue()->Shown() : nullptr;
        return box ? box->Text() : u"";
    }
    void Answer(std::int32_t button) { Registry().Queue().Answer(button); }

    static std::vector<std::u16string> RowTexts(const CUiListBox& list) {
        std::vector<std::u16string> texts;
        for (std::int32_t i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetItem(i)->text);
        return texts;
    }
    static void Command(GameWindow& window, std::uint32_t control) {
        window.OnNotify(control, ui_notify::kCommand, 0);
    }

    // The session's game connection to the peer on loopback, for player 9 of nation 1.
    void ConnectTo(testpeers::GameServerPeer& peer) {
        ClientSession& session = Session();
        session.SetProtocolKey(sessiontest::kTestKey, sessiontest::TestTable());
        ASSERT_TRUE(session.ReadyToConnectServer(kqc_Freedom::kGameServer, "127.0.0.1",
                                                 static_cast<std::int16_t>(peer.Port())));
        ASSERT_TRUE(peer.Accept());
        ASSERT_TRUE(sessiontest::Eventually(
            [&] { return session.GetServerStatus(kqc_Freedom::kGameServer) == kServerConnected; }));
        session.SetPlayer(9, 1);
    }
    // The requests waiting are sent in one frame; the next one the peer receives.
    static std::optional<testpeers::Frame> SentTo(testpeers::GameServerPeer& peer) {
        QN::g_pGlobal->pTask->ExecuteAllTask();
        return peer.ReceiveRequest();
    }
};

}  // namespace traveltest
