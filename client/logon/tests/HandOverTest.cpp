#include <gtest/gtest.h>

#include <string>

#include "client/core/LogonPort.h"
#include "client/gamewindow/GameWindowTable.h"
#include "client/logon/ConnectingPanel.h"
#include "client/logon/tests/LogonFixture.h"
#include "client/protocol/LoginRecords.h"
#include "client/session/ClientSession.h"
#include "client/session/ComGameServer.h"
#include "client/session/ComLoginServer.h"
#include "client/session/ComTask.h"
#include "client/session/SessionMessages.h"
#include "client/session/tests/SessionTestSupport.h"
#include "client/world/coords/AreaTable.h"
#include "qn/graphics/QnGraphics.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/support/GameUiFiles.h"

namespace {

using namespace logontest;

constexpr uint32_t kPlayer = 501;
constexpr int32_t kNeverPlaced = 0x7FFFFFFF;

// The logon's connecting panel running while the "Receiver" loads the game's UI for the chosen player.
class HandOverTest : public LogonTest {
  protected:
    HandOverTest() {
        GetGameState()->tasks[GameState::SlotCom] = CreateComTask(u"Com", 2);
        receiver = CreateReceiverTcb();
    }
    ~HandOverTest() override {
        Registry().CloseAll();
        DestroyClientSession();
    }

    // The account's one character, of the nationality and placed in the world or not, as the session's
    // player.
    void ChoosePlayer(uint16_t nationality, int32_t location) {
        KQ_LoginPlayerInfo entry;
        entry._player.playerID = kPlayer;
        entry._player.nationality = nationality;
        entry._location.Coord.x = location;
        ListAccount({kPlayer}, {entry});
        ASSERT_EQ(GetClientSession()->ApplyPlayerEntry(kPlayer), 1);
    }

    void LoadsTheFactionsFiles(uint16_t nationality, const std::string& faction);

    tagQN_TCB* receiver = nullptr;
};

// The connecting panel opened, then closed as the game takes over, while the "Receiver" loads the game's
// UI with only the other faction's files there; then the player's faction's files come.
void HandOverTest::LoadsTheFactionsFiles(uint16_t nationality, const std::string& faction) {
    GetGameState()->skipGuideline = 1;
    LogonScene& scene = StartLogon();
    ChoosePlayer(nationality, 400);
    testsupport::AddGameUiFiles(files, faction == "TS" ? "VORN" : "TS");
    files.RemoveFile("resource/DATA/DAT_0003/FACE_" + faction + ".FBD");
    files.RemoveFile("resource/DATA/DAT_0003/LAYOUT_" + faction + ".LBD");
    auto& connecting = *Registry().Find<ConnectingPanel>(ConnectingPanel::kId);
    scene.SetRequest(16);
    scene.TakeRequest();
    connecting.OpenForward();
    receiver->routine = ComLoadGameUi;
    Frame();
    EXPECT_EQ(receiver->routine, &ComLoadGameUi) << "the panel is still busy";
    EXPECT_EQ(WindowIds().size(), 14u) << "the logon's windows are still there";
    Frame(150);
    Frame();
    ASSERT_EQ(connecting.GetPhase(), SequencePanel::Active);
    // The trade box is empty: the game takes over.
    receiver->routine = ComWaitTradeBoxReturn;
    Frame();
    EXPECT_EQ(scene.GetRequest(), 17);
    EXPECT_EQ(connecting.GetPhase(), SequencePanel::Closing);
    EXPECT_EQ(receiver->routine, &ComConnectCommsServer);
    receiver->routine = ComLoadGameUi;
    Frame(300);
    Frame();
    EXPECT_EQ(scene.GetCurrent(), 17);
    Frames(3);
    EXPECT_EQ(receiver->routine, &ComLoadGameUi) << "retried while a file fails";
    EXPECT_EQ(GetComTaskData()->restoreCallback, nullptr);

    testsupport::AddGameUiFiles(files, faction);
    Frame();
    EXPECT_EQ(receiver->routine, &ComStartRegisterCoordMgr) << "a placed player registers";
    EXPECT_EQ(WindowIds().size(), kGameWindowCount);
    EXPECT_NE(GetComTaskData()->restoreCallback, nullptr) << "the restore callback is held";
    EXPECT_NE(QN::g_pGlobal->pCloseQuery, nullptr) << "a close asks with the logout window";
    QN::g_pGlobal->pCloseQuery = nullptr;
}

TEST_F(HandOverTest, TheFirstFactionsPlayerGetsItsFacesAndLayouts) { LoadsTheFactionsFiles(1, "TS"); }
TEST_F(HandOverTest, AnyOtherNationalityGetsTheSecondFactions) { LoadsTheFactionsFiles(0, "VORN"); }

TEST_F(HandOverTest, AReservationGrantedAtOnceSlidesTheConnectingPanelInAndKeepsItCentred) {
    GetGameState()->skipGuideline = 1;
    LogonScene& scene = StartLogon();
    ChoosePlayer(1, 400);
    // The selection panel has sent the reservation and taken its code.
    scene.SetRequest(14);
    scene.TakeRequest();
    testpeers::GameServerPeer game{sessiontest::TestKeys()};
    LS_ConnectGameFEInfo granted;
    granted._result = 1;
    granted._ip = "127.0.0.1";
    granted._port = game.Port();
    serialbuffer body;
    granted.Serialize(body);
    GetClientSession()
        ->Connection(kqc_Freedom::kLoginServer)
        .Queue()
        .Push(msg::NotifyReserveGameServer::id, body);
    auto& connecting = *Registry().Find<ConnectingPanel>(ConnectingPanel::kId);
    receiver->routine = ComHandleReserveGameServer;
    Frame();
    EXPECT_EQ(scene.GetCurrent(), 16);
    EXPECT_EQ(receiver->routine, &ComWaitGameServerConnect);
    ASSERT_EQ(connecting.GetPhase(), SequencePanel::Opening) << "the Com task opens the panel itself";
    EXPECT_EQ(connecting.X(), kScreenWidth) << "in from the right";
    Frame(150);
    Frame();
    EXPECT_EQ(connecting.GetPhase(), SequencePanel::Active);
    EXPECT_TRUE(connecting.IsShown());
    // However long the game server takes to answer, the panel stays in the middle.
    receiver->routine = ComIdle;
    Frames(3, 1000);
    EXPECT_EQ(connecting.GetPhase(), SequencePanel::Active);
    EXPECT_EQ(connecting.X(), kOpenX);
    EXPECT_EQ(connecting.Y(), kOpenY);
    EXPECT_FALSE(LogonPort::Get().IsConnectingPanelIdle()) << "the game's UI waits for it";
    LogonPort::Get().CloseConnectingPanel();
    Frame();
    EXPECT_EQ(connecting.GetPhase(), SequencePanel::Closing);
}

TEST_F(HandOverTest, AGameLoginDoneWhileThePanelSlidesInClosesItOnceItIsInAndTheGameUiIsLoaded) {
    GetGameState()->skipGuideline = 1;
    LogonScene& scene = StartLogon();
    ChoosePlayer(1, 400);
    testsupport::AddGameUiFiles(files, "TS");
    auto& connecting = *Registry().Find<ConnectingPanel>(ConnectingPanel::kId);
    scene.SetRequest(16);
    scene.TakeRequest();
    LogonPort::Get().OpenConnectingPanel();
    Frame();
    ASSERT_EQ(connecting.GetPhase(), SequencePanel::Opening);
    // The game server answered quickly: the game takes over before the panel is in.
    receiver->routine = ComWaitTradeBoxReturn;
    Frame();
    EXPECT_EQ(scene.GetRequest(), 17);
    EXPECT_EQ(connecting.GetPhase(), SequencePanel::Opening);
    ASSERT_EQ(receiver->routine, &ComConnectCommsServer);
    receiver->routine = ComLoadGameUi;
    Frame(150);
    Frame();
    EXPECT_EQ(connecting.GetPhase(), SequencePanel::Closing) << "out as soon as it is in";
    // Out and taken: the logon's windows make way for the game's.
    Frame(300);
    Frames(2);
    EXPECT_EQ(scene.GetCurrent(), 17);
    EXPECT_EQ(WindowIds().size(), kGameWindowCount) << "the game's UI is loaded";
    QN::g_pGlobal->pCloseQuery = nullptr;
}

TEST_F(HandOverTest, AMissingCommonLayoutIsRetriedEveryFrameAndANewPlayerTakesTheMovie) {
    ChoosePlayer(1, kNeverPlaced);
    testsupport::AddGameUiFiles(files, "TS");
    files.RemoveFile("resource/DATA/DAT_0003/LAYOUT_COMMON.LBD");
    receiver->routine = ComLoadGameUi;
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
        EXPECT_EQ(receiver->routine, &ComLoadGameUi) << frame;
    }
    files.AddFile("resource/DATA/DAT_0003/LAYOUT_COMMON.LBD", UiWriteLayoutFile({}));
    // A new player of the ground's cluster arrives by the re-entry's movie.
    GetClientSession()->SetPlayer(kPlayer, 1);
    AreaTable areas;
    GetGameState()->areaTable = &areas;
    Frame();
    EXPECT_EQ(WindowIds().size(), kGameWindowCount);
    EXPECT_EQ(receiver->routine, &ComIdle) << "the movie goes on with the login";
    ASSERT_FALSE(GetGameState()->tasks[GameState::SlotMain]->Tcbs().empty());
    EXPECT_EQ(GetGameState()->tasks[GameState::SlotMain]->Tcbs().front()->name, u"MovieSceneTcb");
    GetGameState()->tasks[GameState::SlotMain]->DeleteAllTcb();
    GetGameState()->areaTable = nullptr;
    QN::g_pGlobal->pCloseQuery = nullptr;
}

}  // namespace
