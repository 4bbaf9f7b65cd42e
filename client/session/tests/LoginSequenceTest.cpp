// The logon road end to end against a login server and a game server on loopback: system login, the
// account's players, a queued reservation, the game-server login with the initial item information, and a
// change of game server on to the game-information pump.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "client/gamewindow/BusyCursor.h"
#include "client/logon/LogonScene.h"
#include "client/player/PlayerObject.h"
#include "client/render/PlayerShadows.h"
#include "client/session/ComGameServer.h"
#include "client/session/CommsRecords.h"
#include "client/session/CommsServerConnection.h"
#include "client/session/GameInfoPump.h"
#include "client/session/tests/RequestTaskFixture.h"
#include "client/ui/UiCursorSet.h"
#include "client/ui/UiManager.h"
#include "client/world/coords/AreaTable.h"
#include "client/world/terrain/TerrainTask.h"
#include "platform/dns/DnsQuery.h"
#include "qn/QnGlobal.h"
#include "qn/file/QnFile.h"
#include "qn/time/QnClock.h"
#include "tests/peers/DnsResponder.h"
#include "tests/peers/SessionBodies.h"
#include "tests/support/GameUiFiles.h"

namespace {

using testpeers::GameServerPeer;

// The two ids differ so that AskedPlayer can tell which of the account's players a request is for.
constexpr std::uint32_t kFirstPlayer = 501;
constexpr std::uint32_t kSecondPlayer = 502;

using testpeers::AskedPlayer;
using testpeers::Body;
using testpeers::PlayerEntry;
using testpeers::Success;

// The test thread plays both sides: it runs the client's frames and scripts what the servers
// answer. Frames have to keep running while the client connects or prepares a request, so the
// blocking accept or receive of a peer goes to a helper thread in AcceptOn and NextRequest.
class LoginSequenceTest : public sessiontest::RequestTaskTest {
  protected:
    LoginSequenceTest() {
        logonTask = tasks.CreateTaskEx(u"Logon", &scene, 1, 0, 0, nullptr, nullptr);
        // The logon task is also put into its slot of the game state, where code that goes by the
        // slot finds it; the destructor has to take it out again.
        GetGameState()->tasks[GameState::SlotLogon] = logonTask;
        GetGameState()->controlTimer.Control(0);
        session->settings.loginServerIP.Assign("127.0.0.1");
        // Members are constructed before this body runs, so loginPeer already has its port here.
        session->settings.loginServerPort = loginPeer.Port();
    }
    // The game state is reached through a global accessor and is no part of the fixture, so the
    // slot must not keep a pointer to a task whose scene dies with this object.
    ~LoginSequenceTest() override { GetGameState()->tasks[GameState::SlotLogon] = nullptr; }

    // Frames run until the condition holds (what the network threads bring about).
    bool RunUntil(const std::function<bool()>& condition) {
        // The deadline is taken from the steady clock and not from the game's clock, so it also
        // works in a test that puts in a manual clock: the game's time can stand still while up to
        // ten real seconds pass here.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before the first frame, so one that already holds costs no
        // frame. A false result means the time ran out, and callers that depend on the condition
        // assert it.
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frame();
            // The short sleep gives the network and helper threads time to run between two frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Frames run until the server has the client's next request.
    testpeers::Frame NextRequest(GameServerPeer& server) {
        // The frame is a plain variable written by the reader thread. It is read only after the
        // join, and the atomic flag just tells the frame loop when to stop.
        std::optional<testpeers::Frame> frame;
        std::atomic<bool> done{false};
        std::thread reader([&] {
            frame = server.ReceiveRequest();
            done = true;
        });
        // The result is not needed, as the join waits for the reader in any case. This relies on
        // ReceiveRequest coming back by itself when nothing arrives.
        RunUntil([&] { return done.load(); });
        reader.join();
        EXPECT_TRUE(frame) << "no request came";
        // A failed expectation does not end the function, so the caller gets a default frame
        // instead of a read from an empty optional, and the test can go on to report its own
        // mismatches.
        return frame.value_or(testpeers::Frame{});
    }

    // The server answers, and the client's next request is what it leads to.
    template <class Record>
    testpeers::Frame Answer(GameServerPeer& server, std::uint32_t id, const Record& record) {
        // This fits only an answer that makes the client send something more. Where the client
        // just changes its state, the tests call Send and wait with RunUntil, since NextRequest
        // would report a missing request.
        EXPECT_TRUE(server.Send(id, Body(record)));
        return NextRequest(server);
    }

    // Accepts the client's connect, with frames running until it is through.
    bool AcceptOn(GameServerPeer& server) {
        // As in NextRequest, the plain bool is written by the helper thread and read only after
        // the join.
        std::atomic<bool> done{false};
        bool accepted = false;
        std::thread acceptor([&] {
            accepted = server.Accept();
            done = true;
        });
        RunUntil([&] { return done.load(); });
        acceptor.join();
        return accepted;
    }

    // This peer is the login server. The base fixture's peer takes the part of the game server, so
    // each connection can be watched for its own requests and its own close.
    GameServerPeer loginPeer{sessiontest::TestKeys()};
    LogonScene scene;
    tagQN_TASK* logonTask = nullptr;
};

TEST_F(LoginSequenceTest, FromTheSystemLoginThroughAQueuedReservationToTheGameServersItemInformation) {
    session->SetPassword(u"secret");
    SetComStateWaitLoginServerConnect();
    CreateConnectLoginServer();
    ASSERT_TRUE(AcceptOn(loginPeer));
    EXPECT_EQ(NextRequest(loginPeer).code, msg::RequestSystemLogin::id);
    // The password is dropped once the system login has gone out.
    EXPECT_FALSE(session->HasPassword());

    LS_SysTicketPacket ticket;
    ticket._result = 1;
    ticket._user_id = 77;
    EXPECT_EQ(Answer(loginPeer, msg::NotifySystemLogin::id, ticket).code, msg::RequestUserInfo::id);

    // The account's two players are fetched one after the other, then the list is complete.
    KQ_User user;
    user.userid = 77;
    // The order of these entries is the order in which the client asks for the players: 501 first,
    // then 502 once 501 has been answered.
    user.player_regist.emplace_back(kFirstPlayer, 77, KQ_Cluster());
    user.player_regist.emplace_back(kSecondPlayer, 77, KQ_Cluster());
    testpeers::Frame asked = Answer(loginPeer, msg::NotifyUserInfo::id, user);
    EXPECT_EQ(asked.code, msg::RequestPlayerInfo::id);
    EXPECT_EQ(AskedPlayer(asked), kFirstPlayer);
    asked = Answer(loginPeer, msg::NotifyPlayerInfo::id, PlayerEntry(kFirstPlayer, u"Aki"));
    EXPECT_EQ(AskedPlayer(asked), kSecondPlayer);
    // A plain Send, because no request follows the last player's entry; the scene's request is the
    // sign that the list is complete.
    ASSERT_TRUE(loginPeer.Send(msg::NotifyPlayerInfo::id, Body(PlayerEntry(kSecondPlayer, u"Ren"))));
    ASSERT_TRUE(RunUntil([&] { return scene.GetRequest() == 7; })) << "the selection panel comes up";
    EXPECT_FALSE(IsBusyCursorShown());

    // The chosen player's reservation is queued at position 5, then granted.
    ASSERT_EQ(session->ApplyPlayerEntry(kFirstPlayer), 1);
    CreateReserveGameServer();
    SetComStateWaitReserveGameServer();
    EXPECT_EQ(NextRequest(loginPeer).code, msg::RequestReserveGameServer::id);
    LS_ConnectGameFEInfo queued;
    // Result 16 means queued, with the position in _count; the grant below has result 1 and
    // carries an address instead.
    queued._result = 16;
    queued._count = 5;
    ASSERT_TRUE(loginPeer.Send(msg::NotifyReserveGameServer::id, Body(queued)));
    ASSERT_TRUE(RunUntil([&] { return GetComTaskData()->queueCount == 5; }));
    EXPECT_EQ(scene.GetRequest(), 15) << "the queue-wait panel";
    LS_ConnectGameFEInfo granted;
    granted._result = 1;
    // The grant names the base fixture's peer, which is why the later connect arrives there.
    granted._ip = "127.0.0.1";
    granted._port = peer.Port();
    ASSERT_TRUE(loginPeer.Send(msg::NotifyReserveGameServer::id, Body(granted)));
    // At stage 2 the grant has been taken and the queue position is back at 0. The client then
    // waits for SetComStateConnectGameServer before it opens the game connection, so the idle
    // status can be checked in between.
    ASSERT_TRUE(RunUntil([&] { return GetComTaskData()->stage == 2; }));
    EXPECT_EQ(GetComTaskData()->queueCount, 0);
    EXPECT_TRUE(loginPeer.WaitForClientClose())
        << "the login connection closes before the game connection opens";
    EXPECT_EQ(session->GetServerStatus(kqc_Freedom::kGameServer), kServerIdle);

    // The logon scene lets the queued player go on.
    SetComStateConnectGameServer();
    ASSERT_TRUE(AcceptOn(peer));
    EXPECT_EQ(NextRequest(peer).code, msg::RequestLoginGameFE::id);
    EXPECT_EQ(Answer(peer, msg::NotifyLoginGameFE::id, Success()).code, msg::RequestRegisterPlayer::id);
    EXPECT_EQ(Answer(peer, msg::NotifyRegisterPlayer::id, Success()).code, msg::RequestServerTime::id);
    KQ_ResultMsg time = Success();
    // The server's time travels in the first result value and is expected unchanged in the game
    // clock.
    time.resultValue[0] = 1'800'000'000;
    testpeers::Frame itemInfo = Answer(peer, msg::NotifyServerTimePacket::id, time);
    EXPECT_EQ(GetGameState()->gameClock.currentTime, 1'800'000'000);
    // Eight containers, each answered: then the trade box (there is none) and the hand-over to the game.
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(itemInfo.code, msg::RequestItemInfo::id) << i;
        ASSERT_TRUE(peer.Send(msg::NotifyItemInfo::id, Body(testpeers::ItemFound(itemInfo))));
        // The first item request came as the reaction to the server time, so the loop fetches only
        // seven more. After the answer for i = 7 there is no ninth request to wait for.
        if (i < 7) itemInfo = NextRequest(peer);
    }
    // Scene result 1 hands over to the game. In the change of game server below it has to stay 0.
    ASSERT_TRUE(RunUntil([&] { return GetGameState()->sceneResult == 1; }));
    EXPECT_FALSE(session->RepliesPending());
    EXPECT_EQ(scene.GetRequest(), 17);
}

TEST_F(LoginSequenceTest, AChangeOfGameServerLogsInAgainAndTheRegistrationStartsThePump) {
    // In the game on the first server, with the account's list known and another server reserved.
    KQ_User user;
    user.userid = 77;
    user.player_regist.emplace_back(kFirstPlayer, 77, KQ_Cluster());
    // The notice is pushed straight into the login connection's receive queue, as if the server
    // had sent it, so no login connection has to be opened. The lambda is called on the spot to
    // build the body.
    session->Connection(kqc_Freedom::kLoginServer).Queue().Push(msg::NotifyUserInfo::id, [&] {
        serialbuffer body;
        user.Serialize(body);
        return body;
    }());
    KQ_User into;
    ASSERT_TRUE(session->NotifyUserInfo(into));
    KQ_LoginPlayerInfo entry = PlayerEntry(kFirstPlayer, u"Aki");
    // Cluster 2 is also the reserved server's cluster below, and the same entry later serves as
    // that server's answer about the player.
    entry._location.ClusterID = 2;
    ASSERT_EQ(session->UpdatePlayerEntry(entry), 1);
    ASSERT_EQ(session->ApplyPlayerEntry(kFirstPlayer), 1);
    PlayerObject own;
    own.playerId = kFirstPlayer;
    // The game state keeps a pointer to this local object, so it has to be cleared before the test
    // ends.
    GetGameState()->SetOwnPlayer(&own);
    ASSERT_TRUE(ConnectGameServer());
    // The receiver starts right in the pump, which puts the client in the game without running the
    // first login.
    CreateReceiverTcb()->routine = GameInfoPump;
    GameServerPeer reserved{sessiontest::TestKeys()};
    // The three reservation fields tell the client where to go after the logout, so they are
    // filled before the logout is started.
    session->reservedServerAddress = "127.0.0.1";
    session->reservedServerPort = reserved.Port();
    session->reservedServerCluster = 2;

    SetComStateLogoutGameServer();
    EXPECT_EQ(NextRequest(peer).code, msg::RequestLogoutGameFE::id);
    // The move to the reserved server follows the old server's reply; the logout request alone is
    // not enough.
    ASSERT_TRUE(peer.Send(msg::NotifyLogoutGameFE::id, Body(Success())));
    ASSERT_TRUE(AcceptOn(reserved));
    EXPECT_TRUE(peer.WaitForClientClose()) << "the old game server's connection is closed";
    EXPECT_EQ(session->ClusterId(), 2);
    EXPECT_EQ(NextRequest(reserved).code, msg::RequestLoginGameFE::id);
    // Unlike the first login, a change of server asks the new game server for the player's entry
    // before the registration.
    EXPECT_EQ(Answer(reserved, msg::NotifyLoginGameFE::id, Success()).code, msg::RequestGCPlayerInfo::id);
    EXPECT_EQ(Answer(reserved, msg::NotifyGCPlayerInfo::id, entry).code, msg::RequestRegisterPlayer::id);
    EXPECT_EQ(Answer(reserved, msg::NotifyRegisterPlayer::id, Success()).code, msg::RequestServerTime::id);
    testpeers::Frame itemInfo = Answer(reserved, msg::NotifyServerTimePacket::id, Success());
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(itemInfo.code, msg::RequestItemInfo::id) << i;
        ASSERT_TRUE(reserved.Send(msg::NotifyItemInfo::id, Body(testpeers::ItemFound(itemInfo))));
        if (i < 7) itemInfo = NextRequest(reserved);
    }
    // After the eighth container the client waits at stage 1 and asks for nothing more until
    // SetComStateRegisterCoordMgr is called.
    ASSERT_TRUE(RunUntil([&] { return GetComTaskData()->stage == 1; })) << "parked for the area transfer";
    EXPECT_EQ(GetGameState()->sceneResult, 0) << "no scene change during a change of server";

    // The transfer's movie has finished: the player is placed on the new server's origin and registered.
    SetComStateRegisterCoordMgr();
    EXPECT_EQ(NextRequest(reserved).code, msg::RequestRegistCoordMgr::id);
    EXPECT_EQ(GetGameState()->worldOrigin, (tagQN_L3DVECTOR{1000, 1000, 0}));
    EXPECT_EQ(Answer(reserved, msg::NotifyRegistCoordMgr::id, Success()).code,
              msg::RequestPlayerCoordDataList::id);
    EXPECT_EQ(GetComTaskData()->receiverTcb->routine, &GameInfoPump);
    // The reservation is used up: its port is back at 0.
    EXPECT_EQ(session->reservedServerPort, 0);
    GetGameState()->SetOwnPlayer(nullptr);
}

TEST_F(LoginSequenceTest, TheCommunicationServerIsFoundByItsServiceNameAndOpenedInThreeAttempts) {
    testpeers::DnsResponder dns;
    // Lookups now go to the responder's own port. The setting is global, so the end of the test
    // puts back 53, the standard DNS port.
    platform::dns::SetServerPort(dns.Port());
    GameServerPeer comms{sessiontest::TestKeys()};
    session->settings.dnsServerIP.Assign("127.0.0.1");
    session->settings.cmsServer.Assign("_cms._tcp.test");
    tagQN_TCB* receiver = CreateReceiverTcb();

    // The routine is set by hand and a single frame runs it: lookup, connection attempts and error
    // box are all done by the time Frame returns.
    receiver->routine = ComConnectCommsServer;
    Frame();
    EXPECT_EQ(BoxCodes(), std::vector<std::int32_t>{64}) << "no service record";
    // The box is removed with its control blocks, so the next look at BoxCodes sees only what the
    // following attempt shows.
    GetGameState()->tasks[GameState::SlotRendWin]->DeleteAllTcb();

    // The search takes two steps: the service record gives the port and the host cms.test, and the
    // address record turns that host into 127.0.0.1.
    dns.Answer("_cms._tcp.test", platform::dns::kTypeSrv,
               {testpeers::SrvRecord("_cms._tcp.test", 1, 1, comms.Port(), "cms.test")});
    dns.Answer("cms.test", platform::dns::kTypeA, {testpeers::ARecord("cms.test", "127.0.0.1")});
    receiver->routine = ComConnectCommsServer;
    Frame();
    // No helper thread is needed, since a listening TCP socket completes a connect before anyone
    // accepts it.
    EXPECT_TRUE(comms.Accept());
    EXPECT_TRUE(GetCommsServerConnection().IsConnected());
    EXPECT_EQ(receiver->routine, &ComLoadGameUi);
    EXPECT_TRUE(BoxCodes().empty());
    GetCommsServerConnection().Close();

    // The DNS answers stay in place, so the server is still found but its port now refuses. That
    // gives box 61, while the missing service record gave 64.
    comms.StopListening();
    receiver->routine = ComConnectCommsServer;
    Frame();
    EXPECT_EQ(BoxCodes(), std::vector<std::int32_t>{61}) << "three refused attempts";
    platform::dns::SetServerPort(53);
}

TEST_F(LoginSequenceTest, AfterTheCommunicationServerANewPlayerEntersThroughTheMovieAPlacedOneRegisters) {
    // The game's UI of the player's faction (nationality 0: the second one's files).
    QnMemoryFileSystem files;
    CQnFile fileFactory(files);
    CQnFile* savedFiles = QN::g_pGlobal->pFile;
    // The file access is replaced globally by files in memory. The saved pointer is put back at
    // the end, after the windows have been closed.
    QN::g_pGlobal->pFile = &fileFactory;
    testsupport::AddGameUiFiles(files, "VORN");
    KQ_User user;
    user.userid = 77;
    user.player_regist.emplace_back(kFirstPlayer, 77, KQ_Cluster());
    serialbuffer userBody;
    user.Serialize(userBody);
    session->Connection(kqc_Freedom::kLoginServer).Queue().Push(msg::NotifyUserInfo::id, userBody);
    KQ_User into;
    ASSERT_TRUE(session->NotifyUserInfo(into));
    KQ_LoginPlayerInfo entry = PlayerEntry(kFirstPlayer, u"Aki");
    entry._location.Coord.x = 0x7FFFFFFF;  // never placed in the world
    ASSERT_EQ(session->UpdatePlayerEntry(entry), 1);
    ASSERT_EQ(session->ApplyPlayerEntry(kFirstPlayer), 1);
    PlayerObject own;
    own.playerId = kFirstPlayer;
    GetGameState()->SetOwnPlayer(&own);
    // The movie puts its control block under this task, so the test reads the movie's state from
    // the task's list.
    GetGameState()->tasks[GameState::SlotMain] = tasks.CreateTask(u"Main", 0, 0, 0, 0, nullptr, nullptr);
    ASSERT_TRUE(ConnectGameServer());
    tagQN_TCB* receiver = CreateReceiverTcb();

    AreaTable areas;
    // With an area table set, the player who was never placed gets the movie; the second part
    // takes the table away to see the login without it.
    GetGameState()->areaTable = &areas;
    receiver->routine = ComLoadGameUi;
    Frame();
    EXPECT_EQ(own.name, u"Aki") << "the world's view shows the own player";
    EXPECT_EQ(GetGameState()->GameSessionPhase, 2);
    EXPECT_EQ(receiver->routine, &ComIdle) << "the movie goes on with the login";
    EXPECT_EQ(GetGameState()->tasks[GameState::SlotMain]->Tcbs().front()->name, u"MovieSceneTcb");
    // On foot, standing in its form: no second half to show, the arrival lets the login go on.
    own.installedForm = own.requestedForm;
    // The loop ends as soon as the arrival moves the receiver out of ComIdle. Ten frames are the
    // limit, and if they pass without that, the expectations below fail.
    for (int frame = 0; frame < 10 && receiver->routine == &ComIdle; ++frame) Frame();
    EXPECT_EQ(NextRequest(peer).code, msg::RequestRegistCoordMgr::id) << "the arrival registers the player";
    EXPECT_EQ(receiver->routine, &ComWaitRegisterCoordMgrReply);
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_TRUE(GetGameState()->tasks[GameState::SlotMain]->Tcbs().empty()) << "the arrival has ended";
    // The arrival started the ground's terrain and shadows, which would outlive this test's scheduler.
    TerrainStop();
    DeleteShadowTask();

    // The player is still unplaced, but without an area table the receiver goes straight on to the
    // registration. One frame makes that choice and the next one starts the request.
    GetGameState()->areaTable = nullptr;
    receiver->routine = ComLoadGameUi;
    Frame();
    EXPECT_EQ(receiver->routine, &ComStartRegisterCoordMgr) << "no arrival to show: the login goes on";
    EXPECT_TRUE(GetGameState()->tasks[GameState::SlotMain]->Tcbs().empty());
    Frame();
    EXPECT_EQ(NextRequest(peer).code, msg::RequestRegistCoordMgr::id);

    // Any other x than the marker 0x7FFFFFFF would do: the player now counts as placed and is
    // registered without a movie.
    entry._location.Coord.x = 400;
    ASSERT_EQ(session->UpdatePlayerEntry(entry), 1);
    receiver->routine = ComLoadGameUi;
    Frame();
    EXPECT_EQ(NextRequest(peer).code, msg::RequestRegistCoordMgr::id) << "a placed player registers at once";
    EXPECT_TRUE(GetGameState()->tasks[GameState::SlotMain]->Tcbs().empty()) << "and needs no movie";
    GetGameState()->SetOwnPlayer(nullptr);
    GameWindowRegistry::GetInstance().CloseAll();
    QN::g_pGlobal->pFile = savedFiles;
}

TEST_F(LoginSequenceTest, TheLogoutLeavesTheCommunicationServerThenDelaysTheGameLogoutUnlessItWasForced) {
    GameServerPeer comms{sessiontest::TestKeys()};
    ASSERT_TRUE(ConnectGameServer());
    tagQN_TCB* receiver = CreateReceiverTcb();
    // Kind 1 is the ordinary logout, which asks the game server for a delayed one. Kind 2 is the
    // forced logout, which leaves that request out.
    for (const std::int32_t logoutKind : {1, 2}) {
        // Each round opens the connection anew, because the logout closes it.
        ASSERT_TRUE(GetCommsServerConnection().Open("127.0.0.1", comms.Port(), 0, 1));
        ASSERT_TRUE(comms.Accept());
        GetComTaskData()->logoutKind = logoutKind;
        receiver->routine = GameInfoPump;
        SetComStateLogout();
        EXPECT_EQ(NextRequest(comms).code, 2u) << "the communication server's logout";
        // The reply's id is the request's 2 with the high bit set: 0x8000 + 2 = 0x8002.
        ASSERT_TRUE(comms.Send(0x8002, Body(comms_result())));
        if (logoutKind == 1) {
            EXPECT_EQ(NextRequest(peer).code, msg::RequestDelayLogout::id);
            ASSERT_TRUE(peer.Send(msg::NotifyDelayLogout::id, Body(Success())));
        }
        ASSERT_TRUE(RunUntil([&] { return GetComTaskData()->receiverTcb == nullptr; })) << "torn down";
        EXPECT_FALSE(GetCommsServerConnection().IsConnected());
        EXPECT_TRUE(peer.WaitForClientClose());
        // The second round shows the reset: it starts with kind 2 and ends with 1, so a forced
        // logout does not carry over.
        EXPECT_EQ(GetComTaskData()->logoutKind, 1) << "the next logout delays again";
        // Logged in again for the second round.
        if (logoutKind == 1) {
            ASSERT_TRUE(ConnectGameServer());
            receiver = CreateReceiverTcb();
        }
    }
}

// The waits of the logout run under the busy cursor: the communication server's and the game server's.
TEST_F(LoginSequenceTest, AStopsBoundAsksForTheDelayedLogoutThoughTheCommunicationServerNeverAnswers) {
    CUiCursorSet cursors;
    CUiManager::GetInstance().cursorSet = &cursors;
    // The manager holds a pointer to the local cursor set. This guard is declared after the set
    // and so is destroyed before it, even when a failed ASSERT leaves the test early.
    struct Uninstall {
        ~Uninstall() { CUiManager::GetInstance().cursorSet = nullptr; }
    } uninstall;
    QnManualClock clock{1'000'000'000};
    QnScopedClock scopedClock{clock};
    GetGameState()->controlTimer.Control(0);
    const auto advance = [&](double seconds) {
        // The clock counts in units of 100 ns, ten million to the second: 8.9 s are 89,000,000
        // units.
        clock.Advance100ns(static_cast<std::uint64_t>(seconds * 1e7));
    };
    GameServerPeer comms{sessiontest::TestKeys()};
    ASSERT_TRUE(ConnectGameServer());
    tagQN_TCB* receiver = CreateReceiverTcb();
    ASSERT_TRUE(GetCommsServerConnection().Open("127.0.0.1", comms.Port(), 0, 1));
    ASSERT_TRUE(comms.Accept());
    receiver->routine = GameInfoPump;
    // Of the 18 s, the first 9 belong to the communication server. At 8.9 s it is still awaited,
    // and at 9.1 s the client gives up on it and asks the game server. That wait goes on at 17.9 s
    // and ends at 18.1 s, past the bound.
    BoundLogout(18.0f);
    SetComStateLogout();
    EXPECT_EQ(NextRequest(comms).code, 2u) << "the communication server's logout, never answered";
    EXPECT_TRUE(IsBusyCursorShown()) << "while the communication server is awaited";

    advance(8.9);
    Frame(3);
    // The 50 ms are real time; the game's clock stands still at 8.9 s, so waiting here does not
    // bring the bound nearer.
    EXPECT_EQ(peer.WaitForData(std::chrono::milliseconds(50)), testpeers::LoopbackTcpPeer::Readiness::kIdle)
        << "the communication server still has its half of the bound";
    advance(0.2);
    EXPECT_EQ(NextRequest(peer).code, msg::RequestDelayLogout::id)
        << "asked within the bound, not after 60 s";

    advance(8.8);
    Frame(3);
    EXPECT_NE(GetComTaskData()->receiverTcb, nullptr) << "the game server has the rest of the bound";
    EXPECT_TRUE(IsBusyCursorShown()) << "while the game server is awaited";
    advance(0.2);
    ASSERT_TRUE(RunUntil([&] { return GetComTaskData()->receiverTcb == nullptr; }))
        << "torn down at the bound";
    EXPECT_FALSE(IsBusyCursorShown()) << "nothing is awaited once the session is torn down";
    EXPECT_FALSE(GetComTaskData()->logoutBound) << "the next logout has its own waits";
}

}  // namespace
