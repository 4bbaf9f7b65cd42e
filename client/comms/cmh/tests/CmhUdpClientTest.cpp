/*
 * Runs the chat client against a scripted server peer on loopback and checks the conversation from
 * login through data, heartbeats and resends to logout, and then connects that fail. The fixture
 * tests provoke an exchange and compare three records of it: the packets the peer received, the
 * answers it sent, and the text the client printed. The client works on threads of its own, so a
 * test waits for a state, a count or a quiet spell before it compares. Taking the printed text
 * also empties the capture, so the place of each take decides which lines a later check sees.
 */
#include "client/comms/cmh/cmhUdpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "client/comms/cmh/tests/RecordingChatClient.h"
#include "tests/peers/ChatServerPeer.h"
#include "tests/support/Bytes.h"
#include "tests/support/Loopback.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/ShippedFiles.h"

namespace {

using testpeers::ChatServerPeer;
using testsupport::Bytes;
using namespace std::chrono_literals;

// The peer hands out both values with its login answer. They are not zero, so they can be told
// from the zeros that the client puts into its login packet.
constexpr std::uint32_t kFirstKey = 0x12345678;
constexpr std::uint32_t kSessionId = 0x51;

// Matches do not overlap, because the search goes on behind the end of the last one: "aa" is found
// twice in "aaaa". The line must not be empty, as the search would then stand still and never end.
std::size_t Count(const std::string& text, const std::string& line) {
    std::size_t n = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++n;
    return n;
}

// Walking the directory opens a descriptor too, and it is counted along in each call. The number
// is therefore good for comparing two calls, not as an absolute figure.
std::size_t OpenDescriptors() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                                  std::filesystem::directory_iterator()));
}

// A chat server on loopback and a client pointed at it, waits scaled.
struct ChatSession : ::testing::Test {
    // Members are destroyed in reverse order, so the client goes first, while the peer and the
    // output capture it may still use are alive. Keep the client declared after both.
    ChatServerPeer peer{testsupport::ShippedScrambleTable()};
    testsupport::OutputCapture output;
    RecordingChatClient client;
    // Running total for WaitForAcks, which counts from the start of the session: a test raises it
    // by one for each packet it expects to be acknowledged.
    std::size_t acks = 0;

    void SetUp() override {
        // The login answer and the waits have to be in place before a test connects. Client port 0
        // lets the system choose a free port, so tests do not collide.
        peer.SetLogin(kFirstKey, kSessionId);
        client.SetWaits(kScaledWaits);
        ASSERT_EQ(client.SetConnectInfo("127.0.0.1", peer.Port(), 0, CmhUdpSocket::kAnyAdapter), 0);
    }
    void LogIn() {
        // Connect(true) sends the login as well, while Connect(false) stops at CONNECTING and
        // leaves that to SendLogin. A failed ASSERT here returns from this helper alone; the
        // calling test runs on.
        ASSERT_EQ(client.Connect(true), 0);
        ASSERT_TRUE(client.WaitForState(CmhUdpClient::STATE_CONNECTED));
    }
    // Waits until the line has been printed; everything printed meanwhile.
    std::string WaitForPrinted(const std::string& line) {
        const auto deadline = std::chrono::steady_clock::now() + testpeers::kGenerousDeadline;
        std::string printed = output.Take();
        // The wanted line may arrive in pieces, so each new piece is appended and the whole text
        // searched again. At the deadline the loop simply ends, and the caller's comparison fails
        // on what was printed so far.
        while (printed.find(line) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
            printed += output.Take();
        }
        return printed;
    }
    // For the tests that follow the data key: no heartbeat comes between their packets.
    void NoHeartbeats() { client.SetWaits({CmhUdpClient::Waits{}.idle, kScaledWaits.resend}); }
    // The client's packets of one kind, in arrival order.
    std::vector<ChatServerPeer::Arrival> ArrivalsOf(std::uint16_t kind) {
        std::vector<ChatServerPeer::Arrival> found;
        for (const auto& a : peer.Arrivals()) {
            // A kind can be compared only when the 40-byte header is complete. Resends are
            // separate arrivals and are returned too.
            if (a.raw.size() >= 40 && a.packet.kind == kind) found.push_back(a);
        }
        return found;
    }
};

TEST_F(ChatSession, LoginReachesConnectedWithTheServersKeyAndSessionId) {
    EXPECT_EQ(client.GetState(), CmhUdpClient::STATE_INITIAL);
    LogIn();
    EXPECT_EQ(client.GetDataKey(), kFirstKey);
    EXPECT_EQ(client.GetSessionId(), kSessionId);
    const auto logins = ArrivalsOf(CMH_LOGIN);
    ASSERT_EQ(logins.size(), 1u);
    // The key and the session id come with the answer, so the login itself still carries zero for
    // both.
    EXPECT_EQ(logins[0].packet.dataKey, 0u);
    EXPECT_EQ(logins[0].packet.sessionId, 0u);
    EXPECT_EQ(logins[0].packet.version, kCmhVersion);
    // This take also clears the capture, so the count further down sees just the lines that the
    // late packet causes.
    EXPECT_EQ(Count(output.Take(), "[ CmhUdpClient::RecvLoginResult ] Call \n"), 1u);

    // A second login result changes nothing.
    testpeers::ChatPacket late;
    late.kind = CMH_LOGIN;
    // Key and session id differ from those of the first login, so an overwrite would show in the
    // two getters below.
    late.dataKey = 0x99;
    late.sessionId = 0x77;
    ASSERT_TRUE(peer.SendPacket(kSessionId, late));
    EXPECT_EQ(
        Count(WaitForPrinted("not CONNECTING 1\n"), "[ CmhUdpClient::RecvLoginResult ] not CONNECTING 1\n"),
        1u);
    EXPECT_EQ(client.GetDataKey(), kFirstKey);
    EXPECT_EQ(client.GetSessionId(), kSessionId);
}

TEST_F(ChatSession, SendMsgIsRefusedUntilTheLoginResultCame) {
    const Bytes payload = {1, 2, 3};
    EXPECT_EQ(client.SendMsg(payload.data(), 3, 3), -1);
    ASSERT_EQ(client.Connect(false), 0);
    EXPECT_EQ(client.GetState(), CmhUdpClient::CONNECTING);
    // Drops what the first refusal and Connect printed, so that the exact comparison below sees
    // one refusal and nothing else.
    output.Take();
    EXPECT_EQ(client.SendMsg(payload.data(), 3, 3), -1);
    EXPECT_EQ(output.Take(), "[ CmhUdpClient::SendMsg ] Error \n");
    // A refused message is not kept for later either: the pool stays empty, so nothing goes out
    // once a login succeeds.
    EXPECT_EQ(client.GetSendPoolCount(), 0);
    EXPECT_TRUE(peer.Arrivals().empty()) << "nothing is sent before the login";
}

TEST_F(ChatSession, TwoSendsArriveInOrderTheSecondAfterTheFirstIsAcknowledged) {
    // An acknowledged heartbeat would move the key on and use up a send count, and the exact keys
    // and counts below would no longer hold.
    NoHeartbeats();
    LogIn();
    output.Take();
    const Bytes first = testsupport::Pattern(20, 1), second = testsupport::Pattern(30, 2);
    ASSERT_EQ(client.SendMsg(first.data(), 20, 5), 0);
    ASSERT_EQ(client.SendMsg(second.data(), 30, 6), 0);
    ASSERT_TRUE(peer.WaitForDeliveries(2));
    EXPECT_EQ(Count(output.Take(), "[ CmhUdpClient::SetSendPoolData ]\n"), 1u);
    const auto deliveries = peer.Deliveries();
    EXPECT_EQ(deliveries[0].payload, first);
    EXPECT_EQ(deliveries[0].userCode, 5u);
    EXPECT_EQ(deliveries[1].payload, second);
    EXPECT_EQ(deliveries[1].userCode, 6u);
    const auto data = ArrivalsOf(CMH_DATA);
    ASSERT_EQ(data.size(), 2u);
    EXPECT_EQ(data[0].packet.dataKey, kFirstKey);
    // The key moves on when an acknowledgement comes in, not when SendMsg is called. The first
    // packet carries 0x12345678 and the second its successor 0x0A1DEF35, which the client could
    // not yet use while the second was waiting behind the first.
    EXPECT_EQ(data[1].packet.dataKey, CmhNextDataKey(kFirstKey)) << "stamped when it reached the head";
    EXPECT_EQ(data[1].packet.sendCount, data[0].packet.sendCount + 1);
    // The first's acknowledgement went out before the second arrived.
    const auto answers = peer.Answers();
    // The server acknowledges client data with a heartbeat packet that carries the key the data
    // was stamped with. Looking for the first key thus finds the answer to the first message and
    // not to the second.
    const auto firstAck = std::find_if(answers.begin(), answers.end(), [](const ChatServerPeer::Answer& a) {
        return a.packet.kind == CMH_HEARTBEAT && a.packet.dataKey == kFirstKey;
    });
    ASSERT_NE(firstAck, answers.end());
    // Equal times are allowed, since the clock may not tick between the answer and the next
    // arrival.
    EXPECT_LE(firstAck->at, data[1].at);
    // A delivery proves only that the server has the data. The quiet spell gives the second
    // acknowledgement time to reach the client, whose key then stands two steps on, at 0x04FE08F3.
    peer.WaitForQuiet(30ms);
    EXPECT_EQ(client.GetDataKey(), CmhNextDataKey(CmhNextDataKey(kFirstKey)));
    EXPECT_EQ(client.GetDataKey(), peer.SessionKeys(kSessionId).first);
    EXPECT_EQ(client.GetSendPoolCount(), 0);
}

// Includes the test's own thread and any a library or sanitiser keeps, so tests compare two
// readings and never expect a fixed number.
std::size_t RunningThreads() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                                  std::filesystem::directory_iterator()));
}

// Takes the earlier arrival first; the result is negative the other way round. Fractions of a
// millisecond are cut off.
std::chrono::milliseconds Between(ChatServerPeer::Arrival const& a, ChatServerPeer::Arrival const& b) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(b.at - a.at);
}

// Logs in, lets the server fall silent and waits until the client gives its heartbeat up.
void RunIntoSilence(ChatSession& s) {
    s.LogIn();
    // Silence starts after the login, because the login needs its answer. The wait at the end
    // lasts three idle periods, long enough for a second heartbeat to show itself if the client
    // still sent one.
    s.peer.SetSilent(true);
    ASSERT_TRUE(s.client.WaitForState(CmhUdpClient::STATE_RESEND_ERROR));
    s.peer.WaitForQuiet(3 * std::chrono::milliseconds(kScaledWaits.idle));
}

TEST_F(ChatSession, ASilentServerSeesOneHeartbeatAndFiveResendsThenNothing) {
    RunIntoSilence(*this);
    const auto heartbeats = ArrivalsOf(CMH_HEARTBEAT);
    ASSERT_EQ(heartbeats.size(), 6u) << "one heartbeat and five resends, and no second heartbeat";
    // The seventh packet is the login: 1 login + 1 heartbeat + 5 resends.
    EXPECT_EQ(peer.Arrivals().size(), 7u);
    const auto logins = ArrivalsOf(CMH_LOGIN);
    // Idle time is measured from the login's arrival, as nothing else was sent in between. The 10
    // ms taken off here and below allow for uneven delivery and scheduling.
    EXPECT_GE(Between(logins[0], heartbeats[0]), std::chrono::milliseconds(kScaledWaits.idle) - 10ms);
    for (std::size_t i = 1; i < heartbeats.size(); ++i) {
        // A resend is the stored packet again, not a newly stamped one, so key, send count and
        // scrambling all stay the same.
        EXPECT_EQ(heartbeats[i].raw, heartbeats[0].raw) << "resend " << i << " repeats the same bytes";
        // Covers the four gaps up to the fourth resend, each at least one resend wait long. The
        // last gap, from index 4 to 5, follows another rule and is checked below: with a wait of
        // 100 ms it would have to stay under 60 ms.
        if (i < 5) {
            EXPECT_GE(Between(heartbeats[i - 1], heartbeats[i]),
                      std::chrono::milliseconds(kScaledWaits.resend) - 10ms)
                << i;
        }
    }
    EXPECT_LT(Between(heartbeats[4], heartbeats[5]), std::chrono::milliseconds(kScaledWaits.resend) * 6 / 10)
        << "the fifth resend is not waited for";
    EXPECT_EQ(heartbeats[0].packet.dataKey, kFirstKey);
    EXPECT_EQ(heartbeats[0].packet.sessionId, kSessionId);
    const std::string printed = output.Take();
    EXPECT_EQ(Count(printed, "[ CmhUdpClient::ReSendDataLoop ] resend error\n"), 1u);
    EXPECT_EQ(Count(printed, "[ CmhUdpClient::CheckReSendLoop ] ReSend RECV_MSG Error\n"), 1u);
    EXPECT_EQ(client.GetState(), CmhUdpClient::STATE_RESEND_ERROR);
    EXPECT_EQ(client.GetSendPoolCount(), 1) << "the given-up heartbeat stays at the head";
}

TEST_F(ChatSession, ANewConnectStartsWithAnEmptyPoolAndKeyZeroWhileTheSendCountGoesOn) {
    RunIntoSilence(*this);
    // The first heartbeat stands for its resends too, which repeat its count. If it went out with
    // count n, the client holds n + 1 for the next pool packet.
    const std::uint32_t heartbeatCount = ArrivalsOf(CMH_HEARTBEAT).front().packet.sendCount;
    EXPECT_EQ(client.GetSendCount(), heartbeatCount + 1);
    peer.SetSilent(false);
    peer.SetLogin(0x0BADCAFE, kSessionId + 1);
    // Connecting without a login leaves a moment in which the emptied pool and the zero key can be
    // seen, before the login answer brings a new key.
    ASSERT_EQ(client.Connect(false), 0);
    EXPECT_EQ(client.GetSendPoolCount(), 0);
    EXPECT_EQ(client.GetDataKey(), 0u);
    EXPECT_EQ(client.GetState(), CmhUdpClient::CONNECTING);
    EXPECT_GT(client.SendLogin(), 0);
    ASSERT_TRUE(client.WaitForState(CmhUdpClient::STATE_CONNECTED));
    EXPECT_EQ(client.GetDataKey(), 0x0BADCAFEu);
    const Bytes payload = {7, 7, 7};
    ASSERT_EQ(client.SendMsg(payload.data(), 3, 3), 0);
    ASSERT_TRUE(peer.WaitForDeliveries(1));
    const auto data = ArrivalsOf(CMH_DATA);
    ASSERT_EQ(data.size(), 1u);
    // The new login has used no send count, so the first data packet follows directly on the
    // heartbeat of the old session.
    EXPECT_EQ(data[0].packet.sendCount, heartbeatCount + 1);
    EXPECT_EQ(data[0].packet.sessionId, kSessionId + 1);
}

TEST_F(ChatSession, AHeartbeatResultWithThePreviousKeyIsRefusedAndTheKeyStays) {
    NoHeartbeats();
    LogIn();
    const Bytes payload = {1};
    ASSERT_EQ(client.SendMsg(payload.data(), 1, 3), 0);
    ASSERT_TRUE(peer.WaitForDeliveries(1));
    // Lets the acknowledgement reach the client, so that its key has moved to 0x0A1DEF35 and the
    // 0x12345678 sent below is really the previous one.
    peer.WaitForQuiet(20ms);
    ASSERT_EQ(client.GetDataKey(), CmhNextDataKey(kFirstKey));
    output.Take();
    testpeers::ChatPacket stale;
    stale.kind = CMH_HEARTBEAT;
    stale.dataKey = kFirstKey;
    stale.sessionId = kSessionId;
    ASSERT_TRUE(peer.SendPacket(kSessionId, stale));
    // The whole text is compared, so the refusal must be the one thing the client prints.
    EXPECT_EQ(WaitForPrinted("GetDataKey"), "[ CmhUdpClient::RecvHeartBeatResult ] Error Check GetDataKey\n");
    EXPECT_EQ(client.GetDataKey(), CmhNextDataKey(kFirstKey));
}

TEST_F(ChatSession, ADuplicateIsAcknowledgedTwiceAndDeliveredOnce) {
    LogIn();
    const Bytes payload = testsupport::Pattern(64);
    const auto slot = peer.SendData(kSessionId, 3, payload);
    ASSERT_TRUE(slot);
    ASSERT_TRUE(client.WaitForDelivered(1));
    // The first copy has to be delivered and acknowledged before it is repeated, otherwise the two
    // acknowledgements could not be told apart in the waits.
    ASSERT_TRUE(peer.WaitForAcks(1));
    ASSERT_TRUE(peer.Repeat(*slot));
    ASSERT_TRUE(peer.WaitForAcks(2));
    const auto delivered = client.Delivered();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(Bytes(delivered[0].Payload(), delivered[0].Payload() + delivered[0].PayloadLength()), payload);
    EXPECT_EQ(delivered[0].GetUserCode(), 3u);
    const auto acks = ArrivalsOf(CMH_DATA_RESULT);
    ASSERT_EQ(acks.size(), 2u);
    for (const auto& ack : acks) {
        EXPECT_EQ(ack.packet.sendSlot, *slot);
        // The acknowledgement echoes the server's slot and count, and the first data packet of a
        // session has count 0.
        EXPECT_EQ(ack.packet.sendCount, 0u);
        EXPECT_EQ(ack.packet.sessionId, kSessionId);
    }
    EXPECT_EQ(Count(output.Take(), "[ CmhUdpClient::RecvDataResult ] Error " + std::to_string(*slot) +
                                       ", 0, " + std::to_string(kSessionId) + ", 3\n"),
              1u);
    // The slot was free again after the first acknowledgement: the server logs the second.
    EXPECT_EQ(peer.Log(), (std::vector<std::string>{"[ CmhUdpServer::RecvResult ] SEND_STATUS_OFF Error\n"}));
}

TEST_F(ChatSession, TheFiftyFirstServerPacketPushesTheOldestOutOfTheHistory) {
    LogIn();
    const auto send = [&](std::uint8_t tag) {
        ASSERT_TRUE(peer.SendData(kSessionId, 3, {tag}));
        // Waiting for each acknowledgement keeps one packet under way at a time, so the history
        // fills in the order of the tags.
        ASSERT_TRUE(peer.WaitForAcks(++acks));
    };
    for (int i = 0; i < 50; ++i) send(static_cast<std::uint8_t>(i));
    ASSERT_TRUE(client.WaitForDelivered(50));
    testpeers::ChatPacket oldest;
    // The packet tagged 0 is fetched from the peer's record of what it sent, with its original
    // slot and count, so that it can be sent again unchanged.
    for (const auto& answer : peer.Answers()) {
        if (answer.packet.kind == CMH_DATA && answer.packet.payload == Bytes{0}) oldest = answer.packet;
    }
    ASSERT_EQ(oldest.payload, Bytes{0});
    ASSERT_TRUE(peer.SendPacket(kSessionId, oldest));
    ASSERT_TRUE(peer.WaitForAcks(++acks));
    EXPECT_EQ(client.Delivered().size(), 50u) << "still in the history";
    // After tags 0 to 49 the history is full, and tag 50 pushes tag 0 out. The repeat above must
    // not renew the place of tag 0, or another tag would go and the next repeat would still be
    // taken for a duplicate.
    send(50);
    ASSERT_TRUE(client.WaitForDelivered(51));
    ASSERT_TRUE(peer.SendPacket(kSessionId, oldest));
    ASSERT_TRUE(client.WaitForDelivered(52)) << "pushed out by the fifty-first";
    EXPECT_EQ(client.Delivered().back().GetSendSlot(), oldest.sendSlot);
}

TEST_F(ChatSession, APayloadOf1199BytesIsSent) {
    LogIn();
    const Bytes payload = testsupport::Pattern(1199, 9, 7);
    ASSERT_EQ(client.SendMsg(payload.data(), 1199, 8), 0);
    ASSERT_TRUE(peer.WaitForDeliveries(1));
    EXPECT_EQ(peer.Deliveries()[0].payload, payload);
    // 40 bytes of header + 1199 of payload = 1239, the longest packet the client sends.
    EXPECT_EQ(ArrivalsOf(CMH_DATA).front().raw.size(), 1239u);
}

// A second Disconnect (the destructor's, at exit) must find the engine logged out: a second logout
// would be stamped and scrambled after the session is gone.
TEST_F(ChatSession, DisconnectSendsTheLogoutOnceAndLeavesTheEngineLoggedOut) {
    LogIn();
    // Counted after the login, when both of the client's threads are running, so the drop by two
    // shows that they ended.
    const std::size_t threads = RunningThreads();
    const auto started = std::chrono::steady_clock::now();
    client.Disconnect();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(RunningThreads(), threads - 2) << "the send and receive threads are joined";
    EXPECT_EQ(client.GetState(), CmhUdpClient::STATE_INITIAL) << "never 4 for a deliberate close";
    EXPECT_EQ(client.SendLogout(), -1);
    client.Disconnect();
    // Gives a second logout time to arrive, so that the count of one below means something.
    peer.WaitForQuiet(20ms);
    const auto logouts = ArrivalsOf(CMH_LOGOUT);
    ASSERT_EQ(logouts.size(), 1u);
    EXPECT_EQ(logouts[0].packet.dataKey, kFirstKey);
    EXPECT_EQ(logouts[0].packet.sessionId, kSessionId);
    EXPECT_FALSE(client.IsOpen());
}

TEST_F(ChatSession, AnUnreachableServerPortSetsState4) {
    // Replaces the address set by the fixture. Connect still succeeds, because sending a datagram
    // to a closed port raises no error at once; the refusal comes back later and the receiving
    // side turns it into the state.
    ASSERT_EQ(client.SetConnectInfo("127.0.0.1", testsupport::UnusedUdpPort(), 0, CmhUdpSocket::kAnyAdapter),
              0);
    ASSERT_EQ(client.Connect(true), 0);
    EXPECT_TRUE(client.WaitForState(CmhUdpClient::STATE_UNREACHABLE));
}

TEST(CmhUdpClient, EveryFailedConnectLeavesNoSocketAndNoThread) {
    // Holds its port for the whole test, so that binding the client to the same one must fail.
    testsupport::LoopbackSocket taken{testsupport::LoopbackSocket::kDatagram};
    struct FailCase {
        const char* name;
        const char* server;
        std::uint16_t clientPort;
        std::int32_t adapter;
    };
    const FailCase cases[] = {
        {"no such adapter", "127.0.0.1", 0, 1000},
        {"server address not dotted", "chat.example", 0, CmhUdpSocket::kAnyAdapter},
        {"client port taken", "127.0.0.1", taken.Port(), CmhUdpSocket::kAnyAdapter},
    };
    testsupport::OutputCapture output;
    // One client goes through all the cases, so a failed connect must also leave it fit for the
    // next attempt.
    RecordingChatClient client;
    for (const FailCase& c : cases) {
        const std::size_t descriptors = OpenDescriptors(), threads = RunningThreads();
        // Adapter and address are accepted here without a check; it is Connect that turns them
        // down.
        ASSERT_EQ(client.SetConnectInfo(c.server, 9, c.clientPort, c.adapter), 0) << c.name;
        EXPECT_EQ(client.Connect(true), -1) << c.name;
        EXPECT_EQ(Count(output.Take(), " NOT OpenConnect \n"), 1u) << c.name;
        EXPECT_FALSE(client.IsOpen()) << c.name;
        EXPECT_EQ(OpenDescriptors(), descriptors) << c.name;
        EXPECT_EQ(RunningThreads(), threads) << c.name;
    }
}

TEST(CmhUdpClient, AServerAddressOf256CharactersIsNotStored) {
    RecordingChatClient client;
    // The limit is on length, not form: 255 digits are no dotted address and are still accepted,
    // while one character more makes the call return 256.
    EXPECT_EQ(client.SetConnectInfo(std::string(255, '1').c_str(), 1, 2, -1), 0);
    EXPECT_EQ(client.SetConnectInfo(std::string(256, '1').c_str(), 1, 2, -1), 256);
}

}  // namespace
