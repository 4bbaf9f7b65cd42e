/*
 * Checks the trade and transfer commands towards other players and the trade with an NPC. An
 * action towards a player of the other nation goes through a confirmation window, which keeps mode
 * and target until OK carries the action on or Cancel drops it. The crime warning option turns
 * that step off. The window shows with the next frame after it is asked for, so tests call Frame()
 * or RunThenFrame() before looking at it. The NPC tests follow the phase of the session's swap
 * state instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/core/OptionSettings.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/MessageWindow.h"
#include "client/gamewindow/MessageWindowQueue.h"
#include "client/gamewindow/PlayerActionConfirmWindow.h"
#include "client/hud/SlashCommands.h"
#include "client/hud/tests/HudFixture.h"
#include "client/model/pool/ObjectDirectory.h"
#include "client/npc/BackNpcGroup.h"
#include "client/npc/BackNpcManager.h"
#include "client/npc/BackNpcService.h"
#include "client/npc/NpcTables.h"
#include "client/session/SwapItemState.h"

namespace {

constexpr std::int32_t kForeigner = 7, kCompatriot = 8;

// A player of the other nation (7) and one of the own (8) in the player cache; the confirmation and the
// transfer window (273) exist.
class PlayerActionCommandsTest : public hudtest::HudTest {
  protected:
    // Gives the own player nationality 1 and fills the player cache, from which the nation of a
    // target is known by its id. The warning is switched on, as most tests here need the
    // confirmation.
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
        // The option settings outlive the fixture, so the old value is kept and put back by the
        // destructor; otherwise the warning would stay on for later tests.
        saved_ = GetOptionSettings()->showCrimeWarning;
        GetOptionSettings()->showCrimeWarning = 1;
    }
    ~PlayerActionCommandsTest() override { GetOptionSettings()->showCrimeWarning = saved_; }

    PlayerActionConfirmWindow* confirm = nullptr;
    GameWindow* transfer = nullptr;

  private:
    std::int32_t saved_ = 0;
};

// Opening gives 1 when the confirmation was accepted and 0 when the warning is off or another one
// is in the way. It is in the way from the call on, not just once it is on the screen.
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
    // The refused calls must not have touched the pending question: mode and target are still
    // those of the first.
    EXPECT_EQ(confirm->Mode(), PlayerActionConfirmWindow::kTradeRequest);
    EXPECT_EQ(confirm->Target(), kForeigner);
}

// For the two lock-on modes there is nothing to carry on, so OK must not open the transfer window.
// The second round can open the confirmation again because OnOk hides it at once.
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
    // The command returns 0 because it stops at the question; the trade itself has not been asked
    // for.
    EXPECT_EQ(RunThenFrame({u"/trade", u"0"}), 0);
    EXPECT_TRUE(confirm->IsShown());
    EXPECT_EQ(confirm->Mode(), PlayerActionConfirmWindow::kTradeRequest);
    EXPECT_EQ(confirm->Target(), kForeigner);
    // The confirmation has to be closed before the next command, as an open one refuses a second
    // question and would keep the trade mode.
    confirm->OnCancel();

    EXPECT_EQ(RunThenFrame({u"/transfer", u"0"}), 0);
    EXPECT_EQ(confirm->Mode(), PlayerActionConfirmWindow::kTransfer);
    EXPECT_FALSE(transfer->IsShown());
    confirm->OnOk();
    EXPECT_FALSE(confirm->IsShown());
    EXPECT_TRUE(transfer->IsShown());
}

// Sends the button notifications instead of calling OnOk and OnCancel, which covers the way from a
// button's id to its handler.
TEST_F(PlayerActionCommandsTest, TheWindowsButtonsCarryTheActionOnOrDropIt) {
    const struct Case {
        std::uint32_t button;
        bool transferOpens;
    } cases[] = {{PlayerActionConfirmWindow::kOkButton, true},
                 {PlayerActionConfirmWindow::kCancelButton, false}};
    for (const Case& c : cases) {
        // The OK round leaves the transfer window open, which would spoil the Cancel round.
        transfer->Hide();
        ASSERT_EQ(OpenPlayerActionConfirm(PlayerActionConfirmWindow::kTransfer, kForeigner), 1);
        Frame();
        confirm->OnNotify(c.button, ui_notify::kCommand, 0);
        EXPECT_FALSE(confirm->IsShown()) << c.button;
        EXPECT_EQ(transfer->IsShown(), c.transferOpens) << c.button;
    }
}

// Without a question the command returns 1 and the transfer window is open right away, with no
// frame in between.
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
    // The second argument is the ask flag. Player 7 is a foreigner but carries no crime flag in
    // the cache, so the window opens without the question although the warning is on.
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
    // Mode 1 and phase 0 are set beforehand so that a trade that did start would show as a change.
    // The command returns 1 all the same.
    swap.tradeMode = 1;
    swap.phase = 0;
    EXPECT_EQ(Run({u"/trade", u"0"}), 1);
    EXPECT_FALSE(tradeList->IsShown());
    EXPECT_EQ(swap.tradeMode, 1);
    EXPECT_EQ(swap.phase, 0);
    Selection().Clear();
    EXPECT_EQ(RequestNpcTrade(), 0) << "no NPC selected";
}

// The trade must pass two gates: the NPC's schedule offers a quest the player may take, and the
// NPC has an object in the world. Phase 3 is reached when both are passed; otherwise the phase
// stays at 1.
TEST_F(PlayerActionCommandsTest, ATradeWithAnNpcStartsOnlyOnAQuestOfferedToThePlayerAndWithTheNpcPlaced) {
    constexpr std::int32_t kGroup = 5;
    constexpr std::uint32_t kNpc = 17;
    // NPC 17 is there all day; its schedule offers quest 900, which asks for rank 5 at least.
    BackNpcQuest quest;
    quest.questId = 900;
    // The player's rank is 0, below the 5 asked for, so the quest is refused whenever the manager
    // can read the player's data.
    quest.conditions = {QuestCondition{.minimumSkillTotal = 0, .lowestRank = 5}};
    LoginSchedule schedule;
    schedule.loginScheduleId = 7;
    schedule.existTime = 24;
    schedule.questId = 900;
    BackNpcData npc;
    npc.groupId = kGroup;
    npc.npcDataId = kNpc;
    npc.name = u"Merchant";
    npc.nationality = 1;
    // The ids tie the three tables together: NPC 17 names schedule 7, and schedule 7 names quest
    // 900.
    npc.loginScheduleIds = {7};
    files.AddFile("./resource/DATA/DAT_0001/QuestList.dat", npc::WriteListFile(std::vector{quest}));
    files.AddFile("./resource/DATA/DAT_0001/LoginScheduleList.dat",
                  npc::WriteListFile(std::vector{schedule}));
    files.AddFile("./resource/DATA/DAT_0001/Town5.dat", WriteNpcGroupFile({npc}));
    // The NPC's object is created in the world's directory, so the directory and its owners must
    // exist before CreateObject is called.
    WorldObjectDirectory(State()) = std::make_unique<ObjectDirectory>();
    WorldObjectDirectory(State())->CreateOwners();
    BackNpcManager& manager = *GetBackNpcManager();
    ASSERT_TRUE(manager.LoadQuestList(u"./resource/DATA/DAT_0001/QuestList.dat"));
    ASSERT_TRUE(manager.LoadLoginScheduleList(u"./resource/DATA/DAT_0001/LoginScheduleList.dat"));
    ASSERT_TRUE(manager.LoadGroupData(u"./resource/DATA/DAT_0001/Town5.dat", kGroup));
    manager.SetCurrentGroup(kGroup);
    GameWindow* tradeList = AddWindow(272);
    SwapItemState& swap = *GetClientSession()->GetSwapItemState();

    // The first two cases both end in phase 1, so the declined box is what tells them apart: it
    // comes up for the quest refused, not for the NPC missing from the world.
    const struct Case {
        const char* what;
        bool playerDataLinked;  // the rank of 0 is read: the quest is not offered
        bool placed;
        std::int32_t phase;
        bool declined;
    } cases[] = {
        {"a quest the player may not take", true, true, 1, true},
        {"no NPC in the world to talk to", false, false, 1, false},
        {"an offered quest with the NPC placed", false, true, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a session the manager has no rank to check and the quest counts as offered.
        manager.SetPlayerData(c.playerDataLinked ? GetClientSession() : nullptr);
        // Takes away the object an earlier round placed, so that the NPC is in the world just when
        // the case says so.
        manager.RemoveObject(kGroup, kNpc);
        if (c.placed) {
            ASSERT_NE(manager.CreateObject(kGroup, kNpc), nullptr);
        }
        // The box of the first case would otherwise still be shown in the second and be taken for
        // its result. The queue may not exist yet, hence the check.
        if (MessageWindowQueue* queue = GameWindowRegistry::GetInstance().ExistingQueue()) queue->Clear();
        swap.Reset();
        tradeList->Hide();
        Selection().Clear();
        Selection().SelectBackgroundNpc({0, kNpc});
        EXPECT_EQ(RequestNpcTrade(), 1);
        EXPECT_EQ(swap.phase, c.phase);
        const MessageWindowQueue* queue = GameWindowRegistry::GetInstance().ExistingQueue();
        const MessageWindow* box = queue ? queue->Shown() : nullptr;
        // The box is known by its callback, not by its text. No queue or no box shown counts as
        // not declined.
        EXPECT_EQ(box && box->Callback() == &OnNpcTradeDeclinedC, c.declined);
    }
    // The manager is not owned by this test, so the session is unlinked from it and the world's
    // directory removed before the end.
    manager.SetPlayerData(nullptr);
    WorldObjectDirectory(State()).reset();
}

}  // namespace
