/*
 * Drives a kqc_Freedom session against loopback peers and follows its connections through their
 * states: idle, ordered, connected, lost, and idle again after a close. Index 0 is the game server
 * and index 1 the login server. An order is only posted; the connect thread carries it out, so
 * tests that need the outcome poll with Eventually or WaitForQueued instead of reading the state
 * once. Tests on the fixture start with that thread running, while the plain TEST cases build
 * their own session and start the thread themselves where they need it. The DNS tests put a
 * look-up against a local responder in front of the connect.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include "client/session/tests/SessionPeerFixture.h"
#include "platform/dns/DnsQuery.h"
#include "tests/peers/DnsResponder.h"

namespace {

using sessiontest::DumpCapture;
using sessiontest::Eventually;
using sessiontest::SessionPeerTest;
using testpeers::BodyWriter;

TEST_F(SessionPeerTest, AConnectGoesFromOrderedToConnectedAndRefusesASecondOrder) {
    const auto port = static_cast<std::int16_t>(gamePeer.Port());
    {
        // Holding the connection's lock keeps the connect thread from starting the connect.
        std::lock_guard hold(session.Connection(0).Lock());
        // The call returns true as soon as the order is accepted, long before there is a
        // connection.
        EXPECT_TRUE(session.ReadyToConnectGameServer("127.0.0.1", port));
        EXPECT_EQ(session.GetServerStatus(0), kServerConnectOrdered);
        // The capture starts after the first order, because the text is compared whole and must
        // hold the refusal alone.
        DumpCapture capture;
        EXPECT_FALSE(session.ReadyToConnectGameServer("127.0.0.1", port));
        EXPECT_EQ(capture.Take(), "-[ kqc_Freedom::ReadyToConnectServer ] status error! \n");
    }
    // The lock went with the block above, so the connect thread can now proceed and the peer has
    // something to accept.
    ASSERT_TRUE(gamePeer.Accept());
    EXPECT_TRUE(Eventually([&] { return session.GetServerStatus(0) == kServerConnected; }));
    EXPECT_EQ(session.GetServerStatus(1), kServerIdle);
}

TEST_F(SessionPeerTest, APeerThatClosesLeavesTheConnectionLostUntilItIsClosed) {
    ASSERT_TRUE(Connect(0));
    // One message has to be queued before the peer closes: it shows that losing a connection keeps
    // its queue, while CloseServer empties it.
    ASSERT_TRUE(gamePeer.Send(msg::NotifyServerTimePacket::id, BodyWriter().U16(1).U16(2).Bytes()));
    ASSERT_TRUE(WaitForQueued(0, 1));
    gamePeer.CloseClient();
    EXPECT_TRUE(Eventually([&] { return session.GetServerStatus(0) == kServerConnectionLost; }));
    // The second read checks that the lost state stays and is not cleared by having been read.
    EXPECT_EQ(session.GetServerStatus(0), kServerConnectionLost);
    // What arrived before the close can still be taken, until the session closes the connection.
    EXPECT_EQ(session.GetFrontMessageId(0), static_cast<std::int32_t>(msg::NotifyServerTimePacket::id));
    session.CloseServer(0);
    EXPECT_EQ(session.GetServerStatus(0), kServerIdle);
    EXPECT_EQ(session.GetQueuedMessageCount(0), 0);
    // True means only that the order was accepted from idle; the test does not wait for this
    // connect.
    EXPECT_TRUE(session.ReadyToConnectGameServer("127.0.0.1", static_cast<std::int16_t>(gamePeer.Port())));
}

TEST_F(SessionPeerTest, APeerThatResetsLeavesTheConnectionLost) {
    ASSERT_TRUE(Connect(1));
    loginPeer.ResetClient();
    EXPECT_TRUE(Eventually([&] { return session.GetServerStatus(1) == kServerConnectionLost; }));
    // A lost connection is not idle, so a new order is refused until the session closes it.
    EXPECT_FALSE(session.ReadyToConnectLoginServer("127.0.0.1", static_cast<std::int16_t>(loginPeer.Port())));
}

TEST_F(SessionPeerTest, ConnectsAndClosesAreLogged) {
    {
        DumpCapture capture;
        ASSERT_TRUE(Connect(0));
        // The log is searched, not compared whole, so other lines around this one do not matter.
        EXPECT_NE(capture.Take().find("+[ kqc_Freedom::ConnectServer] connect ok! id = 0 \n"),
                  std::string::npos);
    }
    DumpCapture capture;
    session.AllCloseServer();
    // There are two CloseServer lines although only connection 0 was connected: the idle one is
    // closed as well.
    EXPECT_NE(
        capture.Take().find("+[ kqc_Freedom::AllCloseServer ] call\n+[ kqc_Freedom::CloseServer ] call\n"
                            "+[ kqc_Freedom::CloseServer ] call\n"),
        std::string::npos);
    EXPECT_EQ(session.GetServerStatus(0), kServerIdle);
}

TEST_F(SessionPeerTest, FragmentedMessagesAreNotQueued) {
    ASSERT_TRUE(Connect(0));
    // The fragmented message goes first on the same connection. Once the later one is queued, the
    // fragmented one has been dealt with, so a front of NotifyMoveItem and a count of 1 prove that
    // it was skipped and not just late.
    ASSERT_TRUE(gamePeer.SendFragmented(msg::NotifyItemInfo::id, std::vector<std::uint8_t>(2500, 1)));
    ASSERT_TRUE(gamePeer.Send(msg::NotifyMoveItem::id, {4}));
    ASSERT_TRUE(WaitForQueued(0, 1));
    EXPECT_EQ(session.GetFrontMessageId(0), static_cast<std::int32_t>(msg::NotifyMoveItem::id));
    EXPECT_EQ(session.GetQueuedMessageCount(0), 1);
}

TEST_F(SessionPeerTest, AFailedConnectLeavesTheConnectionIdleForANewOrder) {
    const auto port = static_cast<std::int16_t>(loginPeer.Port());
    // The port is read before the peer stops listening, so the order goes to a real port where
    // nobody accepts.
    loginPeer.StopListening();
    DumpCapture capture;
    ASSERT_TRUE(session.ReadyToConnectLoginServer("127.0.0.1", port));
    // The order has left the idle state, so seeing idle here means that the attempt is over.
    EXPECT_TRUE(Eventually([&] { return session.GetServerStatus(1) == kServerIdle; }));
    EXPECT_NE(capture.Take().find("-[ kqc_Freedom::ConnectServer] connect error! id = 1 \n"),
              std::string::npos);
    // Unlike a lost connection, a failed connect needs no CloseServer before the next order.
    EXPECT_TRUE(session.ReadyToConnectLoginServer("127.0.0.1", port));
}

TEST_F(SessionPeerTest, MessagesReachTheQueueInOrderWithTheirBodies) {
    ASSERT_TRUE(Connect(0));
    ASSERT_TRUE(Connect(1));
    ASSERT_TRUE(gamePeer.Send(msg::NotifyItemInfo::id, {1, 2, 3}));
    ASSERT_TRUE(gamePeer.Send(msg::NotifyMoveItem::id, {}));
    ASSERT_TRUE(loginPeer.Send(msg::NotifyAccountPacketBuff::id, BodyWriter().Count(1).U16(0xBEEF).Bytes()));
    ASSERT_TRUE(WaitForQueued(0, 2));
    ASSERT_TRUE(WaitForQueued(1, 1));
    serialbuffer payload;
    // Asking for an id that is not at the front fails and takes nothing: NotifyItemInfo is still
    // there for the next call.
    EXPECT_FALSE(session.Connection(0).ReceiveRaw(msg::NotifyMoveItem::id, payload));
    EXPECT_TRUE(session.Connection(0).ReceiveRaw(msg::NotifyItemInfo::id, payload));
    EXPECT_EQ(payload.Bytes(), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(session.Connection(0).ReceiveRaw(msg::NotifyMoveItem::id, payload));
    // The same buffer held three bytes before, so a size of 0 shows that an empty body replaces
    // the old contents.
    EXPECT_EQ(payload.Size(), 0u);
    std::vector<std::uint16_t> values;
    EXPECT_TRUE(session.NotifyAccountPacketBuff(values));
    EXPECT_EQ(values, std::vector<std::uint16_t>{0xBEEF});
}

TEST(SessionConnectThread, StopsWithNoOrderPendingAndServesNoLaterOrder) {
    kqc_Freedom session(2, sessiontest::kTestKey, sessiontest::TestTable());
    ASSERT_TRUE(session.StartConnectThread());
    // A second start is refused while the first thread exists.
    EXPECT_FALSE(session.StartConnectThread());
    session.StopConnectThread();
    // Nobody is left to serve the order: it stays ordered.
    EXPECT_TRUE(session.ReadyToConnectGameServer("127.0.0.1", 1));
    EXPECT_EQ(session.GetServerStatus(0), kServerConnectOrdered);
}

TEST(SessionConnectThread, AStopWithoutAThreadDoesNotEndTheNextOne) {
    testpeers::GameServerPeer peer(sessiontest::TestKeys());
    kqc_Freedom session(2, sessiontest::kTestKey, sessiontest::TestTable());
    {
        DumpCapture capture;
        // A stop with no thread to end must not leave a stop request behind. If it did, the thread
        // started below would quit and the connection would never get beyond ordered.
        session.StopConnectThread();
        EXPECT_NE(capture.Take().find("[ CmhUdpServer::CloseSendThread ] :: Release "), std::string::npos);
    }
    ASSERT_TRUE(session.StartConnectThread());
    ASSERT_TRUE(session.ReadyToConnectGameServer("127.0.0.1", static_cast<std::int16_t>(peer.Port())));
    ASSERT_TRUE(peer.Accept());
    EXPECT_TRUE(Eventually([&] { return session.GetServerStatus(0) == kServerConnected; }));
    session.StopConnectThread();
}

TEST(SessionIndexes, AnIndexOtherThanZeroOrOneIsAnsweredWithoutEffect) {
    kqc_Freedom session(2, sessiontest::kTestKey, sessiontest::TestTable());
    for (const int index : {2, 5, 7, -1}) {
        EXPECT_EQ(session.GetServerStatus(index), kServerInvalidIndex) << index;
        EXPECT_EQ(session.GetFrontMessageId(index), -1) << index;
        EXPECT_EQ(session.GetQueuedMessageCount(index), -1) << index;
        // True does not mean that a message was dropped: the valid index 0 with its empty queue
        // answers false below.
        EXPECT_TRUE(session.DropFrontMessage(index)) << index;
        EXPECT_FALSE(session.ReadyToConnectServer(index, "127.0.0.1", 1)) << index;
    }
    EXPECT_FALSE(session.DropFrontMessage(0));
}

TEST(SessionConnectQueue, AFailedPostLeavesTheOrderStandingUntilClosed) {
    // Concurrency 0 is refused, so the session has no connect queue to post to.
    kqc_Freedom session(0, sessiontest::kTestKey, sessiontest::TestTable());
    {
        DumpCapture capture;
        EXPECT_FALSE(session.ReadyToConnectGameServer("127.0.0.1", 1));
        EXPECT_NE(capture.Take().find("-[ kqc_Freedom::ReadyToConnectServer ] PostQueue error! \n"),
                  std::string::npos);
    }
    // The state stays ordered although the call returned false, so callers cannot take false to
    // mean idle. A repeated order is refused too, and CloseServer leads back.
    EXPECT_EQ(session.GetServerStatus(0), kServerConnectOrdered);
    EXPECT_FALSE(session.ReadyToConnectGameServer("127.0.0.1", 1));
    session.CloseServer(0);
    EXPECT_EQ(session.GetServerStatus(0), kServerIdle);
}

TEST(SessionProtocolKey, IsReplacedOnlyWhileBothConnectionsAreIdle) {
    kqc_Freedom session(2);
    EXPECT_TRUE(session.SetProtocolKey(sessiontest::kTestKey, sessiontest::TestTable()));
    // No connect thread was started, so this order stays pending and connection 1 is certain not
    // to be idle when the second key is offered.
    EXPECT_TRUE(session.ReadyToConnectLoginServer("127.0.0.1", 1));
    EXPECT_FALSE(session.SetProtocolKey("another-key-14", sessiontest::TestTable()));
}

class SessionDnsTest : public SessionPeerTest {
  protected:
    SessionDnsTest() {
        // The DNS port is a setting outside the session, so the destructor puts 53 back for
        // whatever runs next.
        platform::dns::SetServerPort(responder.Port());
        session.SetDNSServer("127.0.0.1");
    }
    ~SessionDnsTest() override { platform::dns::SetServerPort(53); }

    testpeers::DnsResponder responder;
};

TEST_F(SessionDnsTest, AServiceNameLeadsToTheFirstRecordsTargetAndPort) {
    // The first record has priority 20 and the second 10. DNS would prefer the lower number, but
    // the session takes the record listed first, so the connect goes to login.test at the peer's
    // port and not to other.test at port 1.
    responder.Answer("_login._tcp.test", platform::dns::kTypeSrv,
                     {testpeers::SrvRecord("_login._tcp.test", 20, 1, loginPeer.Port(), "login.test"),
                      testpeers::SrvRecord("_login._tcp.test", 10, 9, 1, "other.test")});
    // The look-up has two steps: the SRV record gives target and port, then an A query turns the
    // target into an address.
    responder.Answer("login.test", platform::dns::kTypeA, {testpeers::ARecord("login.test", "127.0.0.1")});
    DumpCapture capture;
    ASSERT_TRUE(session.ConnectServerDNS("_login._tcp.test", 1));
    ASSERT_TRUE(loginPeer.Accept());
    EXPECT_TRUE(Eventually([&] { return session.GetServerStatus(1) == kServerConnected; }));
    const std::string out = capture.Take();
    EXPECT_NE(
        out.find(
            "+[ kqc_Freedom::RequestDNSServer ] reply SRV record>name=login.test, pri=20, weight=1, port=" +
            std::to_string(loginPeer.Port()) + "\n"),
        std::string::npos);
    EXPECT_NE(out.find("reply A record>ip=127.0.0.1\n"), std::string::npos);
    // The connection keeps the resolved address, not the service or target name.
    EXPECT_EQ(session.Connection(1).Host(), "127.0.0.1");
}

TEST_F(SessionDnsTest, AnUnknownServiceLeavesTheConnectionIdleAndShowsNoRecord) {
    DumpCapture capture;
    EXPECT_FALSE(session.ConnectServerDNS("_nobody._tcp.test", 1));
    EXPECT_EQ(session.GetServerStatus(1), kServerIdle);
    const std::string out = capture.Take();
    EXPECT_NE(out.find("-[ kqc_Freedom::RequestDNSServer ] 'SRV' query error [127.0.0.1]\n"
                       "-[ kqc_Freedom::RequestDNSServer ] query SRV record>name=_nobody._tcp.test\n"),
              std::string::npos);
    EXPECT_EQ(out.find("reply SRV record"), std::string::npos);
}

TEST_F(SessionDnsTest, AConnectionInUseRefusesALookedUpAddress) {
    // Both look-up steps have an answer, so the refusal below can come only from the state of the
    // connection.
    responder.Answer("_login._tcp.test", platform::dns::kTypeSrv,
                     {testpeers::SrvRecord("_login._tcp.test", 1, 1, loginPeer.Port(), "login.test")});
    responder.Answer("login.test", platform::dns::kTypeA, {testpeers::ARecord("login.test", "127.0.0.1")});
    ASSERT_TRUE(Connect(1));
    DumpCapture capture;
    EXPECT_FALSE(session.ConnectServerDNS("_login._tcp.test", 1));
    EXPECT_NE(capture.Take().find("-[ kqc_Freedom::ConnectServerDNS ] status error! \n"), std::string::npos);
    EXPECT_EQ(session.GetServerStatus(1), kServerConnected);
}

TEST_F(SessionDnsTest, ATargetWithoutAddressFailsTheLookUp) {
    responder.Answer("_game._tcp.test", platform::dns::kTypeSrv,
                     {testpeers::SrvRecord("_game._tcp.test", 1, 1, 7000, "gone.test")});
    // The responder has no A record for gone.test, so the SRV step succeeds and the second step
    // fails before a connect is ordered.
    DumpCapture capture;
    EXPECT_FALSE(session.ConnectServerDNS("_game._tcp.test", 0));
    EXPECT_EQ(session.GetServerStatus(0), kServerIdle);
    EXPECT_NE(capture.Take().find("-[ kqc_Freedom::RequestDNSServer ] 'A' query error\n"), std::string::npos);
}

}  // namespace
