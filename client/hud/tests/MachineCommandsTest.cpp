/*
 * Runs the slash commands for machines, /ride, /getoff, /owner, /release, /loot, /reload and
 * /mine, against a hand-made session. A test places a machine or arms the player, runs the
 * command, then compares three things: the return value, the requests left in a suspended task and
 * the texts in the journal. The return value alone says little, as many refusals give 1 like a
 * success. Requests, replies and journal texts pile up in shared state, so tests with several
 * commands drop them in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/GameWindowIds.h"
#include "client/core/SupportTexts.h"
#include "client/gamewindow/MessageLog.h"
#include "client/hud/tests/HudFixture.h"
#include "client/itemwindows/LootWindow.h"
#include "client/masterdata/records/MineTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/player/PlayerObject.h"
#include "client/sheetwindows/MiningWindow.h"
#include "client/world/towns/TownState.h"
#include "qn/task/QnTask.h"
#include "tests/support/ArmedPlayerData.h"
#include "tests/support/JournalTexts.h"
#include "tests/support/SampleTableFiles.h"

namespace {

using testsupport::JournalTexts;
using testsupport::ResourceTexts;

constexpr std::uint32_t kPlayerId = 5, kOtherId = 9;
constexpr std::uint32_t kPlainMachine = 410002, kDemandingMachine = 410001;
constexpr std::uint64_t kMachineId = 7000;
// The time of the test clock. Owner limits are measured against it: 50 has lapsed, 500 still
// holds.
constexpr std::int64_t kNow = 100;

class MachineCommandsTest : public hudtest::HudTest {
  protected:
    // Sets up the request task, the journal window, the clock and the own player's id. The task is
    // suspended so that the requests a command puts into it stay there and Requests() can list
    // them.
    MachineCommandsTest() {
        State().tasks[GameState::SlotRequest] = tasks.CreateTask(u"Request", 0, 0x10, 0, 0, nullptr, nullptr);
        tasks.SuspendTask(State().tasks[GameState::SlotRequest]);
        AddWindow(window_id::kJournal);
        clock_.currentTime = kNow;
        GetClientSession()->SetGameClock(&clock_);
        // The record is read, changed and stored back whole, which keeps the fields the test does
        // not care about.
        KQ_Player player = GetClientSession()->PlayerRecord();
        player.playerID = kPlayerId;
        GetClientSession()->SetPlayerRecord(player);
    }
    // The session holds a pointer to clock_, a member of this fixture, so it must let go before
    // the member is destroyed.
    ~MachineCommandsTest() override { GetClientSession()->SetGameClock(nullptr); }

    // The machines' templates: row 1 asks for a skill of 50 the player lacks, row 2 asks for nothing.
    void LoadMachines() {
        // Row 0 is just there to fill the place. Kind and row number make up the template id: kind
        // 41, row 1 is 410001, the demanding machine, and row 2 is 410002, the plain one.
        std::vector<VehicleTemplate> rows(3);
        SkillRequirement requirement;
        requirement.skillIndex = 0;
        requirement.requiredValue = 50;
        rows[1].skillRequirements = {requirement};
        ASSERT_TRUE(LoadKindRows(GetClientSession()->Registry(), rows, 41));
    }
    // Stores the machine under the same id on every call, so it takes the place of the one before,
    // and makes it the selection, which is what the commands act on. An owner of 0xFFFFFFFF stands
    // for a free machine, a durability of 0 for a wreck.
    void PlaceMachine(std::uint32_t templateId, std::uint32_t owner, std::uint32_t limit,
                      std::int32_t durability) {
        KQ_SpaceCoordItem record;
        record.ItemID = kMachineId;
        record.TemplateID = templateId;
        record.PlayerID = owner;
        record.OwnerTimeLimit = limit;
        record.Durability = durability;
        record.DurabilityMax = 100;
        GetClientSession()->SpaceItems().StoreItem(kMachineId, record, 0, 0);
        Selection().Clear();
        Selection().SelectSpaceItem({kMachineId, templateId});
    }
    // Forgets the requests made and the replies they wait for.
    void DropRequests() {
        // Both have to go: the queued requests would show up in the next comparison, and replies
        // still awaited would carry over into the next command.
        State().tasks[GameState::SlotRequest]->DeleteAllTcb();
        while (GetClientSession()->RepliesPending()) GetClientSession()->ReleasePendingReply();
    }
    std::vector<std::u16string> Requests() {
        std::vector<std::u16string> names;
        for (tagQN_TCB* tcb : State().tasks[GameState::SlotRequest]->Tcbs()) names.push_back(tcb->name);
        return names;
    }

  private:
    GameClockBase clock_;
};

// All twelve cases return 1, whether the command is carried out, refused with a text or ignored
// without one, so requests and texts are what tell them apart.
TEST_F(MachineCommandsTest, WorldMachinesAnswerByOwnerLapseAndWreckage) {
    LoadMachines();
    struct Case {
        const char* name;
        const char16_t* word;
        std::uint32_t templateId;
        std::uint32_t owner;
        std::uint32_t limit;
        std::int32_t durability;
        std::int32_t result;
        std::vector<std::u16string> requests;
        std::vector<std::int32_t> texts;
    };
    // /owner and /release make the same request, the change of a machine's owner.
    const std::u16string getOn = u"RequestGetOnVehicleTcb", owner = u"ChangeMachineOwnerTcb";
    // With the clock at 100, a limit of 50 opens another player's machine to /ride, while 500
    // refuses it with text 348. /release does not look at the lapse: another's machine is refused
    // even at 50. Lacking skills give text 440 but do not stop the ride, so that case has both a
    // text and a request. A wreck can be neither ridden nor taken over, and no text says so.
    const std::vector<Case> cases = {
        {"ride a lapsed owner's machine", u"/ride", kPlainMachine, kOtherId, 50, 80, 1, {getOn}, {}},
        {"ride another's machine", u"/ride", kPlainMachine, kOtherId, 500, 80, 1, {}, {348}},
        {"ride a wreck", u"/ride", kPlainMachine, 0xFFFFFFFF, 0, 0, 1, {}, {}},
        {"ride lacking skills", u"/ride", kDemandingMachine, kPlayerId, 500, 80, 1, {getOn}, {440}},
        {"owner of the own machine", u"/owner", kPlainMachine, kPlayerId, 500, 80, 1, {}, {}},
        {"owner of another's", u"/owner", kPlainMachine, kOtherId, 500, 80, 1, {}, {348}},
        {"owner of a free machine", u"/owner", kPlainMachine, 0xFFFFFFFF, 0, 80, 1, {owner}, {}},
        {"owner of a wreck", u"/owner", kPlainMachine, 0xFFFFFFFF, 0, 0, 1, {}, {}},
        {"release another's", u"/release", kPlainMachine, kOtherId, 50, 80, 1, {}, {348}},
        {"release the own", u"/release", kPlainMachine, kPlayerId, 500, 80, 1, {owner}, {}},
        {"loot an intact machine", u"/loot", kPlainMachine, 0xFFFFFFFF, 0, 80, 1, {}, {}},
        {"loot another's fresh wreck", u"/loot", kPlainMachine, kOtherId, 500, 0, 1, {}, {348}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropRequests();
        GetMessageLog().Clear();
        PlaceMachine(c.templateId, c.owner, c.limit, c.durability);
        EXPECT_EQ(Run({c.word, u"0"}), c.result);
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(JournalTexts(), ResourceTexts(c.texts));
    }
}

// With nothing selected /ride and /owner still return 1 and /loot returns 0, and none of them
// makes a request.
TEST_F(MachineCommandsTest, BoardingMarksTheOwnPlayerAndNothingSelectedDoesNothing) {
    LoadMachines();
    EXPECT_EQ(Run({u"/ride", u"0"}), 1);
    EXPECT_EQ(Run({u"/loot", u"0"}), 0);
    EXPECT_EQ(Run({u"/owner", u"0"}), 1);
    EXPECT_TRUE(Requests().empty());
    PlaceMachine(kPlainMachine, kPlayerId, 500, 80);
    // Cleared so that the ride bit found afterwards can have come from the command alone.
    own->status = 0;
    EXPECT_EQ(Run({u"/ride", u"0"}), 1);
    EXPECT_NE(own->status & PlayerObject::kRide, 0u);
}

// The commands mark the own player's status when there is one; without it they must skip the
// marking and still send the request.
TEST_F(MachineCommandsTest, BoardingAndGettingOffWithoutAnOwnPlayerStillSendTheirRequests) {
    LoadMachines();
    PlaceMachine(kPlainMachine, kPlayerId, 500, 80);
    State().SetOwnPlayer(nullptr);
    EXPECT_EQ(Run({u"/ride", u"0"}), 1);
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestGetOnVehicleTcb"});
    DropRequests();
    Board();
    EXPECT_EQ(Run({u"/getoff", u"0"}), 1);
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestGetOffVehicleTcb"});
}

TEST_F(MachineCommandsTest, LootingAWreckWaitsForItsLockOnceTheWindowIsFree) {
    LoadMachines();
    // The fixture's windows take over ownership, so this pointer is borrowed for looking into the
    // window.
    auto* loot = static_cast<LootWindow*>(testsupport::AddGameWindow(std::make_unique<LootWindow>()));
    PlaceMachine(kPlainMachine, 0xFFFFFFFF, 0, 0);
    // The command does not open the window yet: it asks for the item's lock, and the window
    // remembers which container it waits for.
    EXPECT_EQ(Run({u"/loot", u"0"}), 1);
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestLockItemTcb"});
    EXPECT_EQ(loot->mode, LootWindow::kWaitingForLock);
    EXPECT_EQ(loot->container._itemID, kMachineId);
    DropRequests();
    // A window already shown counts as busy, so the second /loot returns 1 without asking for
    // another lock. The first request was dropped before, or the list would not be empty.
    loot->Show();
    EXPECT_EQ(Run({u"/loot", u"0"}), 1);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(MachineCommandsTest, GettingOffIsRefusedToACriminal) {
    Board();
    KQ_Player player = GetClientSession()->PlayerRecord();
    // Entry 4 of OptionInfo is the criminal flag; the list is given six entries first so that
    // index 4 exists.
    player.OptionInfo.assign(6, 0);
    player.OptionInfo[4] = 1;
    GetClientSession()->SetPlayerRecord(player);
    EXPECT_EQ(Run({u"/getoff", u"0"}), 0);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(JournalTexts(), std::vector<std::u16string>{ResourceText(383)});
    player.OptionInfo[4] = 0;
    GetClientSession()->SetPlayerRecord(player);
    // The refused attempt sent nothing. The status is cleared now so that the get-off bit can be
    // traced to the second command.
    own->status = 0;
    EXPECT_EQ(Run({u"/getoff", u"0"}), 1);
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestGetOffVehicleTcb"});
    EXPECT_NE(own->status & PlayerObject::kGetOff, 0u);
}

// The first two cases differ in the capacity alone: 5 counts as full with the gun's load, 10
// leaves room and brings the request. Missing shells give text 384, a durability of 0 gives 382.
// The command returns 1 in all four.
TEST_F(MachineCommandsTest, ReloadAsksOnlyForAnEmptierWeaponWithAmmunitionAtHand) {
    struct Case {
        const char* name;
        std::uint32_t capacity;
        std::int32_t durability;
        bool shells;
        std::vector<std::u16string> requests;
        std::vector<std::int32_t> texts;
    };
    const std::vector<Case> cases = {
        {"full already", 5, 10, true, {}, {}},
        {"room for more", 10, 10, true, {u"RequestReloadAmmunitionTcb"}, {}},
        {"no shells in the cargo", 10, 10, false, {}, {384}},
        {"a broken weapon", 10, 0, true, {}, {382}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropRequests();
        GetMessageLog().Clear();
        testsupport::ArmedGun gun;
        gun.weapon.ammunitionCapacity = c.capacity;
        gun.durability = c.durability;
        ASSERT_TRUE(testsupport::ArmPlayer(*GetClientSession(), gun));
        // Storing bag 2002 again with an empty list takes the shells out of the cargo. It has to
        // follow ArmPlayer, so that the empty bag is the one /reload finds.
        if (!c.shells) {
            ASSERT_TRUE(testsupport::StoreItemRecord(GetClientSession()->ItemStore(), 2002,
                                                     testsupport::BagBytes(2002, 110005, {})));
        }
        EXPECT_EQ(Run({u"/reload", u"0"}), 1);
        EXPECT_EQ(Requests(), c.requests);
        EXPECT_EQ(JournalTexts(), ResourceTexts(c.texts));
    }
}

TEST_F(MachineCommandsTest, MiningNeedsAMiningMachineAToolThatWorksAndAMineBlock) {
    TownState town;
    town.mineGrid.gridId = 1;
    // The cell's value 7 and the grid id 1 together name the block 0x107, the id given to the
    // template below.
    town.mineGrid.rows = {{7, 0}};  // the player stands in the first cell; the second is no block
    State().tasks[GameState::SlotRendTown] =
        tasks.CreateTask(u"RendTown", 0, 0x90000, 0, 0, nullptr, nullptr);
    State().tasks[GameState::SlotRendTown]->pData = &town;
    auto* mining = static_cast<MiningWindow*>(testsupport::AddGameWindow(std::make_unique<MiningWindow>()));
    // The block of the cell, which the mining window looks up when it shows.
    MineBlockTemplate block;
    block.blockId = 0x107;
    block.miningTime = 1000;
    struct Case {
        const char* name;
        std::int32_t miningValue;
        bool criminal;
        std::uint32_t toolType;
        std::int32_t durability;
        float y;  // the player's local y, m
        std::int32_t result;
        std::vector<std::int32_t> texts;
    };
    // Each refused case spoils one condition and leaves the others good, so its text names the
    // check that failed: a negative mining value, the criminal flag, a tool of another type than
    // 29, a tool without durability, or a place without a block. A y of -150 takes the player out
    // of the first cell.
    const std::vector<Case> cases = {
        {"a machine that does not mine", -1, false, 29, 10, 0, 0, {521}},
        {"a criminal", 3, true, 29, 10, 0, 0, {383}},
        {"a gun for a tool", 3, false, 3, 10, 0, 0, {507}},
        {"a broken tool", 3, false, 29, 0, 0, 0, {508}},
        {"off the blocks", 3, false, 29, 10, -150, 0, {509}},
        {"on a block", 3, false, 29, 10, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetMessageLog().Clear();
        // An earlier round must not leave the window open, since its being shown is compared in
        // every case.
        mining->Hide();
        testsupport::ArmedGun gun;
        gun.weapon.subType = c.toolType;
        gun.durability = c.durability;
        ASSERT_TRUE(testsupport::ArmPlayer(*GetClientSession(), gun));
        ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadMineBlockTemplate, GetClientSession()->Registry(),
                             std::vector{block}));
        // The registry hands out its templates as const, so the cast lets the test change the
        // mining value in place. The machine's template must be loaded by now, as the pointer is
        // used without a check.
        const_cast<VehicleTemplate*>(
            GetClientSession()->Registry().GetVehicleTemplate(testsupport::kArmedMachine))
            ->miningValue = c.miningValue;
        // Written after ArmPlayer, so the id and the criminal flag hold whatever arming did to the
        // record.
        KQ_Player player = GetClientSession()->PlayerRecord();
        player.playerID = kPlayerId;
        player.OptionInfo.assign(6, 0);
        player.OptionInfo[4] = c.criminal ? 1 : 0;
        GetClientSession()->SetPlayerRecord(player);
        own->pose.translation = {0, c.y, 0};
        EXPECT_EQ(RunThenFrame({u"/mine", u"0"}), c.result);
        EXPECT_EQ(JournalTexts(), ResourceTexts(c.texts));
        EXPECT_EQ(mining->IsShown(), c.result == 1);
        if (c.result == 1) {
            EXPECT_EQ(mining->mineBlock, 0x107);
        }
    }
    // The town is a local of this test and the task would otherwise keep a pointer to it after the
    // end.
    State().tasks[GameState::SlotRendTown]->pData = nullptr;
}

}  // namespace
