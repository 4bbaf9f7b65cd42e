#include <gtest/gtest.h>

#include "client/core/OptionSettings.h"
#include "client/gamewindow/PlayerActionConfirmWindow.h"
#include "client/hud/SlashCommands.h"
#include "client/hud/tests/HudFixture.h"
#include "client/session/SwapItemState.h"

namespace {

constexpr std::int32_t kForeigner = 7, kCompatriot = 8;

// A player of the other nation (7) and one of the own (8) in the player cache; the confirmation and the
// transfer window (273) exist.
class PlayerActionCommandsTest : public hudtest::HudTest {
  protected:
    PlayerActionCommandsTest() {
        confirm = static_cast<PlayerActionConfirmWindow*>(
            testsupport::AddGameWindow(std::make_unique<PlayerActionConfirmWindow>()));
        transfer = AddWindow(273);
        KQ_Player player = GetClientSession()->PlayerRecord();
        player.nationality = 1;
        GetClientSession()->SetPlayerRecord(player);
        KQ_PlayerCoordDataList list;
        for (const auto& [id, nation] : {std::pair{kForeigner, 2}, std::pair{kCompatriot, 1}}) {
            KQ_PlayerCoordData record;
            record._player_id = static_cast<std::uint32_t>(id);
            record.Nationality = static_cast<decltype(record.Nationality)>(nation);
            list.List.push_back(record);
        }
        GetClientSession()->PlayerCache().UpdateCoordData(list, {}, 0);
        saved_ = GetOptionSettings()->showCrimeWarning;
        GetOptionSettings()->showCrimeWarning = 1;
    }
    ~PlayerActionCommandsTest() override { GetOptionSettings()->showCrimeWarning = saved_; }

    PlayerActionConfirmWindow* confirm = nullptr;
    GameWindow* transfer = nullptr;

  private:
    std::int32_t saved_ = 0;
};

TEST_F(PlayerActionCommandsTest, TheConfirmationOpensOnceAndOnlyWithTheWarningOn) {
    GetOptionSettings()->showCrimeWarning = 0;
    EXPECT_EQ(OpenPlayerActionConfirm(PlayerActionConfirmWindow::kTradeRequest, kForeigner), 0);
    EXPECT_FALSE(confirm->IsShown());
    GetOptionSettings()->showCrimeWarning = 1;
    EXPECT_EQ(OpenPlayerActionConfirm(PlayerActionConfirmWindow::kTradeRequest, kForeigner), 1);
    EXPECT_EQ(OpenPlayerActionConfirm(PlayerActionConfirmWindow::kTransfer, kCompatriot), 0)
        << "about to be shown";
    Frame();
    EXPECT_TRUE(confirm->IsShown());
    EXPECT_EQ(OpenPlayerActionConfirm(PlayerActionConfirmWindow::kTransfer, kCompatriot), 0);
    EXPECT_EQ(confirm->Mode(), PlayerActionConfirmWindow::kTradeRequest);
    EXPECT_EQ(confirm->Target(), kForeigner);
}

TEST_F(PlayerActionCommandsTest, OkOfALockOnOnlyCloses) {
    for (std::int32_t mode :
         {PlayerActionConfirmWindow::kLockOnPlayer, PlayerActionConfirmWindow::kLockOnCamp}) {
        ASSERT_EQ(OpenPlayerActionConfirm(mode, kCompatriot), 1);
        Frame();
        confirm->OnOk();
        EXPECT_FALSE(confirm->IsShown()) << mode;
        EXPECT_FALSE(transfer->IsShown()) << mode;
    }
}

TEST_F(PlayerActionCommandsTest, ActionsTowardsTheOtherNationAreConfirmedFirst) {
    Selection().SelectPlayer(kForeigner);
    EXPECT_EQ(RunThenFrame({u"/trade", u"0"}), 0);
    EXPECT_TRUE(confirm->IsShown());
    EXPECT_EQ(confirm->Mode(), PlayerActionConfirmWindow::kTradeRequest);
    EXPECT_EQ(confirm->Target(), kForeigner);
    confirm->OnCancel();

    EXPECT_EQ(RunThenFrame({u"/transfer", u"0"}), 0);
    EXPECT_EQ(confirm->Mode(), PlayerActionConfirmWindow::kTransfer);
    EXPECT_FALSE(transfer->IsShown());
    confirm->OnOk();
    EXPECT_FALSE(confirm->IsShown());
    EXPECT_TRUE(transfer->IsShown());
}

TEST_F(PlayerActionCommandsTest, TheWindowsButtonsCarryTheActionOnOrDropIt) {
    const struct Case {
        std::uint32_t button;
        bool transferOpens;
    } cases[] = {{PlayerActionConfirmWindow::kOkButton, true},
                 {PlayerActionConfirmWindow::kCancelButton, false}};
    for (const Case& c : cases) {
        transfer->Hide();
        ASSERT_EQ(OpenPlayerActionConfirm(PlayerActionConfirmWindow::kTransfer, kForeigner), 1);
        Frame();
        confirm->OnNotify(c.button, ui_notify::kCommand, 0);
        EXPECT_FALSE(confirm->IsShown()) << c.button;
        EXPECT_EQ(transfer->IsShown(), c.transferOpens) << c.button;
    }
}

TEST_F(PlayerActionCommandsTest, ATransferToACompatriotOrWithTheWarningOffOpensAtOnce) {
    Selection().SelectPlayer(kCompatriot);
    EXPECT_EQ(Run({u"/transfer", u"0"}), 1);
    EXPECT_FALSE(confirm->IsShown());
    EXPECT_TRUE(transfer->IsShown());
    transfer->Hide();
    GetOptionSettings()->showCrimeWarning = 0;
    Selection().Clear();
    Selection().SelectPlayer(kForeigner);
    EXPECT_EQ(Run({u"/transfer", u"0"}), 1);
    EXPECT_TRUE(transfer->IsShown());
    // With the ask flag the confirmation is asked only for a foreigner who is also flagged.
    GetOptionSettings()->showCrimeWarning = 1;
    transfer->Hide();
    EXPECT_EQ(OpenTransferWindow(kForeigner, 1), 1);
    EXPECT_FALSE(confirm->IsShown());
}

}  // namespace

namespace {

TEST_F(PlayerActionCommandsTest, ATradeWithAnNpcNoManagerKnowsStartsNothing) {
    GameWindow* tradeList = AddWindow(272);
    Selection().Clear();
    Selection().SelectBackgroundNpc({0, 17});
    SwapItemState& swap = *GetClientSession()->GetSwapItemState();
    swap.tradeMode = 1;
    swap.phase = 0;
    EXPECT_EQ(Run({u"/trade", u"0"}), 1);
    EXPECT_FALSE(tradeList->IsShown());
    EXPECT_EQ(swap.tradeMode, 1);
    EXPECT_EQ(swap.phase, 0);
    Selection().Clear();
    EXPECT_EQ(RequestNpcTrade(), 0) << "no NPC selected";
}

}  // namespace
