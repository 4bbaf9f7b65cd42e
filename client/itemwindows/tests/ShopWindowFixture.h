#pragma once
// The shop windows' fixture: the item windows' player data, goods the own rank may buy, the message boxes'
// layouts with the sample shop layouts, the purchase wait's "2DObjectTask" and the shop held by the result
// waiter.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/core/OptionSettings.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/itemwindows/ShopWindows.h"
#include "client/itemwindows/tests/ItemTableWindowFixture.h"
#include "client/player/PlayerObject.h"
#include "client/session/ResultWaiter.h"
#include "client/session/tests/SessionTestSupport.h"
#include "qn/QnGlobal.h"
#include "qn/task/QnTask.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/support/JournalTexts.h"
#include "tests/support/ListedPlayer.h"
#include "tests/support/SampleResources.h"

namespace itemwindowtest {

constexpr std::uint64_t kBankPurse = 1010;
constexpr std::int32_t kTown = 7, kFacility = 9;
// A medal the own rank (0) is too low for.
constexpr std::uint32_t kMedal = 530004;

using testsupport::ListedPlayer;

class ShopWindowTest : public ItemTableWindowTest {
  protected:
    ShopWindowTest() {
        std::vector<std::unique_ptr<CUiLayout>> layouts;
        for (std::uint32_t id : {237u, 238u, 239u, 240u}) {
            auto& box = *layouts.emplace_back(gamewindowtest::Layout(id, 300, 120));
            gamewindowtest::AddNode<CUiLabelNode>(box, 200, 20, 20, 100, 16);
            gamewindowtest::AddNode<CUiButtonNode>(box, 201, 100, 80, 60, 20);
            if (id == 237) gamewindowtest::AddNode<CUiButtonNode>(box, 202, 180, 84, 60, 20);
        }
        testsupport::AddCommerceWindowLayouts(layouts);
        LoadLayouts(layouts);
        std::vector<ItemTemplate> goods(5);
        const char16_t* names[] = {u"Plate", u"Shells", u"Crate", u"Ore", u"Medal"};
        for (std::size_t i = 0; i < goods.size(); ++i) {
            goods[i].displayName = names[i];
            goods[i].lightItem = i < 2 || i == 4;
            goods[i].countable = i % 2 == 1;
            goods[i].maximumCount = 30;
            goods[i].requiredRank = i == 4 ? 5 : 0;
        }
        EXPECT_TRUE(LoadKindRows(Session().Registry(), goods, 53));
        std::vector<VehicleTemplate> machines(2);
        for (VehicleTemplate& machine : machines) {
            machine.displayName = u"Walker";
            machine.requiredRank = 0;
        }
        EXPECT_TRUE(LoadKindRows(Session().Registry(), machines, 40));
        GetGameState()->tasks[GameState::Slot2DObjectTask] =
            QN::g_pGlobal->pTask->CreateTask(u"2DObjectTask", 0, 0, 0, 0, nullptr, nullptr);
        savedConfirm_ = GetOptionSettings()->showBuySellConfirm;
        Confirm(false);
        Money(0, 0);
        Session().GetResultWaiter()->SetResult(kTown, kFacility, 0);
    }
    ~ShopWindowTest() override {
        GetOptionSettings()->showBuySellConfirm = savedConfirm_;
        GetGameState()->tasks[GameState::Slot2DObjectTask] = nullptr;
        Session().GetResultWaiter()->ResetResult();
        Session().GetResultWaiter()->Wait(0, nullptr);
        Registry().Queue().Clear();
    }

    static void Confirm(bool asked) { GetOptionSettings()->showBuySellConfirm = asked ? 1 : 0; }
    void Money(std::int64_t carried, std::int64_t bank) {
        Purse(carried);
        Store(kBankPurse, ItemBytes(kBankPurse, kMoney, bank));
    }
    // One frame of every task: the requests are sent (and, without a server, refused) and the waits run.
    static void Frame() { QN::g_pGlobal->pTask->ExecuteAllTask(); }

    const MessageWindow* Box() { return Registry().Queue().Shown(); }
    void Answer(std::int32_t button) { Registry().Queue().Answer(button); }

    // The row of the list whose name cell is the text; -1 when none.
    static std::int32_t RowNamed(const GameWindow& window, std::uint32_t listId, std::u16string_view name) {
        const auto* list = dynamic_cast<const CUiListView*>(window.FindChild(listId));
        for (std::int32_t i = 0; list && i < list->GetCount(); ++i)
            if (list->GetRowCells(i)->GetCellAt(0)->text == name) return i;
        return -1;
    }
    static std::uint32_t RowColour(const GameWindow& window, std::uint32_t listId, std::int32_t row) {
        const auto* list = dynamic_cast<const CUiListView*>(window.FindChild(listId));
        return list->GetRowCells(row)->rowColour;
    }
    static void SelectRow(GameWindow& window, std::uint32_t listId, std::int32_t row) {
        dynamic_cast<CUiListView*>(window.FindChild(listId))->SetCurSel(row);
    }
    // The amount as the player types it into the field.
    static void SetAmount(GameWindow& window, AmountSelector& selector, std::uint32_t fieldId,
                          std::uint64_t amount) {
        selector.SetValue(amount);
        window.OnNotify(fieldId, 2048, 0);
    }
    static bool IsEnabled(const GameWindow& window, std::uint32_t id) {
        return window.FindChild(id)->IsEnabled();
    }

  private:
    std::int32_t savedConfirm_ = 0;
};

// The same with the session's game-server connection on a loopback peer, and the own player 0x11.
class LoopbackWindowTest : public ShopWindowTest {
  protected:
    static constexpr std::uint32_t kOwnId = 0x11;

    LoopbackWindowTest() {
        Session().SetProtocolKey(sessiontest::kTestKey, sessiontest::TestTable());
        Session().SetPlayer(kOwnId, 0);
        EXPECT_TRUE(Session().ReadyToConnectServer(kqc_Freedom::kGameServer, "127.0.0.1",
                                                   static_cast<std::int16_t>(peer.Port())));
        EXPECT_TRUE(peer.Accept());
        EXPECT_TRUE(sessiontest::Eventually(
            [&] { return Session().GetServerStatus(kqc_Freedom::kGameServer) == kServerConnected; }));
    }
    ~LoopbackWindowTest() override { Session().AllCloseServer(); }

    // The next request the peer receives, after the request TCBs ran.
    std::optional<testpeers::Frame> Sent() {
        Frame();
        return peer.ReceiveRequest();
    }

    testpeers::GameServerPeer peer{sessiontest::TestKeys()};
};

}  // namespace itemwindowtest
