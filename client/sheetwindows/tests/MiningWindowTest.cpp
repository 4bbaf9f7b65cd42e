#include "client/sheetwindows/MiningWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/GameState.h"
#include "client/masterdata/records/MineTemplates.h"
#include "client/masterdata/records/VehicleTemplate.h"
#include "client/session/SessionMessages.h"
#include "client/sheetwindows/WindowsManager.h"
#include "client/sheetwindows/tests/TravelWindowFixture.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiGauge.h"
#include "qn/time/QnClock.h"
#include "tests/support/ArmedPlayerData.h"

namespace {

constexpr std::int32_t kBlock = 17;
constexpr std::uint32_t kMiningTime = 8000;
constexpr std::uint32_t kMiningTool = 29;

// The mining window from the sample set, the player's machine able to mine with a mining tool as its
// active weapon, block 17 in the master data with 8 s of mining time, the audio clock moved by hand.
class MiningWindowTest : public traveltest::TravelWindowTest {
  protected:
    MiningWindowTest() {
        LoadSampleUi();
        testsupport::ArmedGun tool;
        tool.weapon.subType = kMiningTool;
        EXPECT_TRUE(testsupport::ArmPlayer(Session(), tool));
        const_cast<VehicleTemplate*>(Session().Registry().GetVehicleTemplate(testsupport::kArmedMachine))
            ->miningValue = 1;
        MineBlockTemplate block;
        block.blockId = kBlock;
        block.miningTime = kMiningTime;
        EXPECT_TRUE(
            LoadRows(&TemplateRegistry::ReadMineBlockTemplate, Session().Registry(), std::vector{block}));
        window = &Open<MiningWindow>();
        window->Hide();
        window->Reset();
        Session().currentWork = 0;
    }
    ~MiningWindowTest() override { Session().currentWork = 0; }

    void Start(std::int32_t block = kBlock) {
        window->SetMineBlock(block);
        window->Show();
    }
    void Frames(std::uint64_t milliseconds) {
        audio.AdvanceMs(milliseconds);
        if (window->IsShown()) window->OnNotify(window->GetId(), ui_notify::kFrame, 0);
    }
    std::u16string Percent() { return window->FindChild(MiningWindow::kPercent)->GetText(); }
    bool CancelEnabled() { return window->FindChild(MiningWindow::kCancel)->IsEnabled(); }

    QnManualClock audio{10000ull * 50000};
    QnScopedClock scoped{audio};
    MiningWindow* window = nullptr;
};

TEST_F(MiningWindowTest, HalfTheMiningTimeShowsFiftyPercentAndTheEndSendsOneExcavation) {
    Start();
    EXPECT_EQ(window->Timer().GetDuration(), static_cast<std::int32_t>(kMiningTime));
    EXPECT_EQ(Session().currentWork, MiningWindow::kMiningWork);
    EXPECT_TRUE(CancelEnabled());
    Frames(kMiningTime / 2);
    EXPECT_EQ(Percent(), u"50.0 %");
    EXPECT_EQ(dynamic_cast<CUiGauge*>(window->FindChild(MiningWindow::kGauge))->GetValue(), 50u);
    Frames(kMiningTime / 2);
    EXPECT_TRUE(Requests().empty()) << "exactly the mining time has not yet run out";
    Frames(1);
    Frames(1000);
    EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestExcavate"});
    EXPECT_FALSE(CancelEnabled()) << "no break once the request went out";
    EXPECT_TRUE(window->IsShown()) << "the session's answer closes it";
    // Shown again, the run starts afresh.
    window->Hide();
    Start();
    EXPECT_TRUE(CancelEnabled());
    EXPECT_FALSE(window->Requested());
}

// The mining time is unsigned: from 2^31 ms on (the field's unset 0xFFFFFFFF among them) it is longer than
// the timer can count, and the run lasts as long as the timer can count rather than ending at once.
TEST_F(MiningWindowTest, AMiningTimeBeyondTheTimersRangeRunsTheLongestSpanInsteadOfEndingAtOnce) {
    constexpr std::int32_t kLongest = std::numeric_limits<std::int32_t>::max();
    std::vector<MineBlockTemplate> blocks(2);
    blocks[0].blockId = 19;
    blocks[0].miningTime = 0x80000000u;
    blocks[1].blockId = 20;
    blocks[1].miningTime = 0xFFFFFFFFu;
    ASSERT_TRUE(LoadRows(&TemplateRegistry::ReadMineBlockTemplate, Session().Registry(), blocks));
    for (const MineBlockTemplate& block : blocks) {
        SCOPED_TRACE(block.miningTime);
        Start(static_cast<std::int32_t>(block.blockId));
        EXPECT_EQ(window->Timer().GetDuration(), kLongest);
        Frames(1);
        Frames(kMiningTime);
        EXPECT_EQ(Percent(), u"0.0 %");
        EXPECT_TRUE(Requests().empty()) << "the first frames send nothing";
        EXPECT_TRUE(CancelEnabled());
        Frames(static_cast<std::uint64_t>(kLongest) - kMiningTime - 1);
        EXPECT_EQ(Percent(), u"100.0 %");
        EXPECT_TRUE(Requests().empty());
        Frames(1);
        EXPECT_EQ(Requests(), std::vector<std::u16string>{u"RequestExcavate"});
        window->Hide();
        RequestTask().DeleteAllTcb();
    }
}

TEST_F(MiningWindowTest, CancelAtNinetyNinePercentSendsNothingAndEndsTheMining) {
    Start();
    Frames(kMiningTime * 99 / 100);
    EXPECT_EQ(Percent(), u"99.0 %");
    Command(*window, MiningWindow::kCancel);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(Session().currentWork, 0);
    Frames(kMiningTime);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(window->GetMineBlock(), kBlock) << "the block survives hiding";
}

TEST_F(MiningWindowTest, ABlockTheMasterDataLackClosesTheWindowBeforeAnyWork) {
    for (std::int32_t block : {MiningWindow::kNoBlock, 18}) {
        Start(block);
        EXPECT_FALSE(window->IsShown()) << block;
        EXPECT_EQ(Session().currentWork, 0) << block;
        Frames(kMiningTime + 1);
        EXPECT_TRUE(Requests().empty()) << block;
    }
}

// The session's handlers hide the window when the machine is destroyed.
TEST_F(MiningWindowTest, ARunHiddenBeforeItsEndSendsNothing) {
    Start();
    Frames(kMiningTime / 2);
    window->Hide();
    Frames(kMiningTime);
    EXPECT_TRUE(Requests().empty());
}

TEST_F(MiningWindowTest, TheConfirmDialogOpensTheMiningWindowForItsBlockOnTheNextFrame) {
    tagQN_TASK*& windowTask = GetGameState()->tasks[GameState::Slot2DObjectTask];
    windowTask = QN::g_pGlobal->pTask->CreateTask(u"2DObjectTask", 0, 0, 0, 0, nullptr, nullptr);
    auto& confirm = Open<MiningConfirmWindow>();
    struct Case {
        std::int32_t block;
        bool mining;
    };
    for (const Case c : {Case{kBlock, true}, Case{MiningWindow::kNoBlock, false}}) {
        confirm.Show();
        confirm.mineBlock = c.block;
        window->SetMineBlock(99);
        Command(confirm, MiningConfirmWindow::kOk);
        EXPECT_FALSE(confirm.IsShown()) << c.block;
        EXPECT_EQ(window->GetMineBlock(), c.block);
        QN::g_pGlobal->pTask->ExecuteAllTask();
        EXPECT_EQ(window->IsShown(), c.mining) << c.block;
        window->Hide();
    }
    confirm.Show();
    Command(confirm, MiningConfirmWindow::kCancel);
    EXPECT_FALSE(confirm.IsShown());
    confirm.Reset();
    EXPECT_EQ(confirm.mineBlock, MiningWindow::kNoBlock);
    windowTask = nullptr;
}

// The excavation as a game server on loopback receives it, and the refusal of a machine that cannot mine.
TEST_F(MiningWindowTest, TheExcavationLeavesWithTheBlockTheMachineAndTheToolAndARefusalEndsTheMining) {
    testpeers::GameServerPeer peer{sessiontest::TestKeys()};
    ConnectTo(peer);
    Start();
    Frames(kMiningTime + 1);
    const std::optional<testpeers::Frame> frame = SentTo(peer);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->code, msg::RequestExcavation::id);
    // section 1, code, player 9, cluster 1, the block, the machine and its template, the tool, no
    // durability loss, no items.
    const std::vector<std::uint8_t> body = testpeers::BodyWriter()
                                               .U16(1)
                                               .U16(0)
                                               .U32(9)
                                               .U16(1)
                                               .U32(kBlock)
                                               .U64(testsupport::kArmedMachineId)
                                               .U32(testsupport::kArmedMachine)
                                               .U64(testsupport::kArmedGunId)
                                               .U8(0)
                                               .Count(0)
                                               .Bytes();
    EXPECT_EQ(frame->body, body);

    window->Hide();
    const_cast<VehicleTemplate*>(Session().Registry().GetVehicleTemplate(testsupport::kArmedMachine))
        ->miningValue = -1;
    Start();
    Frames(kMiningTime + 1);
    QN::g_pGlobal->pTask->ExecuteAllTask();
    EXPECT_FALSE(window->IsShown()) << "the refused excavation closes the window";
    EXPECT_EQ(Session().currentWork, 0);
    EXPECT_EQ(ShownBoxText(), u"Mine error.");
    Session().AllCloseServer();
}

}  // namespace
