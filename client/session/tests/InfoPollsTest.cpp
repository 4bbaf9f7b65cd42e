/*
 * Drives the info-server polls frame by frame against a loopback peer and checks their retries,
 * their sleeps and where the answers go. A test starts a poll, runs a frame so that it connects
 * and sends its request, lets Answer play the server, and then looks at the journal, the message
 * boxes or the stored reply value. Poll waits run on a manual clock that tests advance, while the
 * notice's stop time is compared with a separate server clock. The polls share one info
 * connection, so one that holds it keeps the others waiting.
 */
#include "client/session/InfoPolls.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "client/gamewindow/MessageLog.h"
#include "client/session/tests/RequestTaskFixture.h"
#include "platform/dns/DnsQuery.h"
#include "qn/time/QnClock.h"
#include "tests/peers/DnsResponder.h"
#include "tests/peers/GameServerPeer.h"
#include "tests/support/GameWindows.h"

namespace {

using testpeers::BodyWriter;

// 2026-12-27 in UTC, at a given hour and minute.
std::int64_t UtcTime(int hour, int minute) { return 1'798'329'600 + hour * 3600 + minute * 60; }

// The polls on the headless engine and a manual clock, with the loopback peer as the info server.
class InfoPollsTest : public sessiontest::RequestTaskTest {
  protected:
    InfoPollsTest() {
        // In UTC a conversion to local time gives the same hour and minute that were passed to
        // UtcTime, whatever the zone of the machine running the tests.
        setenv("TZ", "UTC", 1);
        // Makes the C library reread TZ, since not every time function does so by itself.
        tzset();
        session->settings.infoServerIP.Assign("127.0.0.1");
        session->settings.infoServerPort = peer.Port();
        session->SetGameClock(&serverClock);
    }
    ~InfoPollsTest() override { unsetenv("TZ"); }

    // Files the new TCB under the given member of the task data, where a poll's end can be seen as
    // a null handle. Tests run a frame next, in which the poll makes its first try.
    tagQN_TCB* StartPoll(void (*routine)(), tagQN_TCB* ComTaskData::*handle) {
        tagQN_TCB* poll = CreateInfoReceiverTcb(routine);
        GetComTaskData()->*handle = poll;
        return poll;
    }
    // The cast is unchecked, so pass only a poll made by StartPoll that still runs.
    static InfoPollState& StateOf(tagQN_TCB* poll) { return *static_cast<InfoPollState*>(poll->pWork); }
    // Whether the poll still runs (an ended one is not looked at: its memory is gone).
    static bool Runs(tagQN_TCB* poll) {
        for (tagQN_TCB* tcb : GetComTask()->Tcbs()) {
            if (tcb == poll) return true;
        }
        return false;
    }

    // The clock counts units of 100 ns, 1e7 to the second: 9.9 s adds 99,000,000 and 0.1 s another
    // 1,000,000, together ten seconds.
    void AdvanceSeconds(double seconds) { clock.Advance100ns(static_cast<std::uint64_t>(seconds * 1e7)); }

    // Runs frames until the info connection has an answer in, then one more for the poll to take it.
    bool FrameUntilAnswered() {
        // The answer comes over a real socket and at no fixed frame, so its flag is waited for
        // before the frame that lets the poll take it.
        if (!sessiontest::Eventually([&] { return session->InfoServer().messageFlag.load() != 0; }))
            return false;
        Frame();
        return true;
    }

    // Accepts the poll's connect and answers its request with the body.
    void Answer(std::uint32_t request, std::uint32_t answer, const BodyWriter& body) {
        // These steps follow the poll's own order: connect, request, answer. A failed ASSERT
        // leaves only this helper, so the calling test goes on and its later checks may fail as
        // well.
        ASSERT_TRUE(peer.Accept());
        const auto frame = peer.ReceiveRequest();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->code, request);
        ASSERT_TRUE(peer.Send(answer, body.Bytes()));
        ASSERT_TRUE(FrameUntilAnswered());
    }

    // Declared before scopedClock, which is built from it. It starts at 1,000,000,000 units, which
    // is 100 s.
    QnManualClock clock{1'000'000'000};
    QnScopedClock scopedClock{clock};
    GameClockBase serverClock;
};

TEST_F(InfoPollsTest, AnUnreachableServerIsTriedThreeTimesTenSecondsApart) {
    peer.StopListening();
    struct Case {
        void (*routine)();
        tagQN_TCB* ComTaskData::*handle;
        std::vector<std::int32_t> boxes;
    };
    // Both polls keep the same retry rule but differ at the end: the notice poll puts up box 87,
    // the server-state poll none.
    for (const Case& c : {Case{PollServerState, &ComTaskData::serverStatePollTcb, {}},
                          Case{PollServerNotice, &ComTaskData::noticePollTcb, {87}}}) {
        tagQN_TCB* poll = StartPoll(c.routine, c.handle);
        Frame();
        EXPECT_EQ(StateOf(poll).retries, 1u);
        // The tries fall at 0, 10 and 20 s. At 9.9 s the count is still 1, the next 0.1 s brings
        // the second try, and ten more seconds bring the third.
        AdvanceSeconds(9.9);
        Frame(2);
        EXPECT_EQ(StateOf(poll).retries, 1u) << "no second try before ten seconds";
        AdvanceSeconds(0.1);
        Frame(2);
        EXPECT_EQ(StateOf(poll).retries, 2u);
        AdvanceSeconds(10);
        Frame(2);
        EXPECT_FALSE(Runs(poll)) << "the third failure ends the poll";
        EXPECT_EQ(GetComTaskData()->*c.handle, nullptr);
        EXPECT_EQ(BoxCodes(), c.boxes);
        GetGameState()->tasks[GameState::SlotRendWin]->DeleteAllTcb();
    }
}

TEST_F(InfoPollsTest, TheNoticesStopTimeComparesHourAndMinuteOfTheServerClock) {
    struct Case {
        int hour, minute;
        bool stops;
    };
    // The stop time 0x171E holds the hour in its high byte and the minute in its low one: 0x17 is
    // 23 and 0x1E is 30. So 23:29 goes on and 23:30 stops. 0:10 goes on, because only the time of
    // day is compared.
    for (const Case& c : {Case{23, 29, false}, Case{23, 30, true}, Case{0, 10, false}}) {
        serverClock.currentTime = UtcTime(c.hour, c.minute);
        tagQN_TCB* poll = StartPoll(PollServerNotice, &ComTaskData::noticePollTcb);
        Frame();
        Answer(2, 0x8002, BodyWriter().WideText(u"").U8(1).U16(0x171E));
        Frame();  // the stop-time check
        EXPECT_EQ(Runs(poll), !c.stops) << c.hour << ":" << c.minute;
        EXPECT_EQ(BoxCodes(), c.stops ? std::vector<std::int32_t>{86} : std::vector<std::int32_t>{});
        EXPECT_FALSE(session->InfoServer().IsConnected()) << "closed after the answer";
        // At 23:30 the poll has already ended itself and its memory is gone, so it is deleted only
        // if it is still listed.
        if (Runs(poll)) GetComTask()->DeleteTcb(poll);
        // Takes the box of this case away, or the 86 from 23:30 would be found again at 0:10.
        GetGameState()->tasks[GameState::SlotRendWin]->DeleteAllTcb();
        peer.CloseClient();
    }
}

TEST_F(InfoPollsTest, ANoticeTextIsPostedToTheJournalAsAServerMessage) {
    testsupport::AddGameWindow(std::make_unique<GameWindow>(247));
    // The log is reached through a global accessor and is not owned by the test, so it is emptied
    // before entries are counted and again at the end.
    GetMessageLog().Clear();
    tagQN_TCB* poll = StartPoll(PollServerNotice, &ComTaskData::noticePollTcb);
    Frame();
    Answer(2, 0x8002, BodyWriter().WideText(u"Maintenance at noon").U8(0).U16(0));
    ASSERT_EQ(GetMessageLog().Entries().size(), 1u);
    // The same kind as the 0x400 of the announcement test. The texts differ: a notice gets a
    // heading and a closing line end, an announcement is posted bare.
    EXPECT_EQ(GetMessageLog().Entries().front().kind, 1024u);
    EXPECT_EQ(GetMessageLog().Entries().front().text,
              u"********** ServerMessage **********\nMaintenance at noon\n");
    GetComTask()->DeleteTcb(poll);
    GetMessageLog().Clear();
}

TEST_F(InfoPollsTest, AnAnnouncementIsANoticeLineOfTheJournalAndAnEmptyOneIsNone) {
    testsupport::AddGameWindow(std::make_unique<GameWindow>(247));
    GetMessageLog().Clear();
    tagQN_TCB* poll = StartPoll(PollAnnouncement, &ComTaskData::announcementPollTcb);
    Frame();
    Answer(3, 0x8003, BodyWriter().WideText(u"Double experience this weekend"));
    ASSERT_EQ(GetMessageLog().Entries().size(), 1u);
    EXPECT_EQ(GetMessageLog().Entries().front().kind, 0x400u);
    EXPECT_EQ(GetMessageLog().Entries().front().text, u"Double experience this weekend");
    EXPECT_TRUE(Runs(poll)) << "the poll sleeps its interval";

    peer.CloseClient();
    // After these 900 s the poll asks again. The count below stays at 1, the line from the first
    // answer.
    AdvanceSeconds(900);
    Frame(2);
    Answer(3, 0x8003, BodyWriter().WideText(u""));
    EXPECT_EQ(GetMessageLog().Entries().size(), 1u) << "an empty announcement posts nothing";
    GetComTask()->DeleteTcb(poll);
    GetMessageLog().Clear();
}

TEST_F(InfoPollsTest, AServerStateIsStoredOnlyFromASuccessfulResultAndThePollSleepsItsInterval) {
    tagQN_TCB* poll = StartPoll(PollServerState, &ComTaskData::serverStatePollTcb);
    Frame();
    // The first number is the result and the second the value: 1 with 7 leaves the stored value at
    // -1, while 0 with 7 stores the 7.
    Answer(0, 0x8000, BodyWriter().U32(1).U32(7));
    EXPECT_EQ(session->InfoServer().Answers().replyValue, -1) << "result 1 stores nothing";
    AdvanceSeconds(299);
    Frame(2);
    EXPECT_FALSE(session->InfoServer().IsConnected()) << "the interval is 300 s";
    peer.CloseClient();
    AdvanceSeconds(1);
    Frame(2);
    Answer(0, 0x8000, BodyWriter().U32(0).U32(7));
    EXPECT_EQ(session->InfoServer().Answers().replyValue, 7);

    // A stopped poll ends at its next answer.
    StopServerStatePoll();
    // The handle is cleared at once, but the poll lives on: after its 300 s it asks again, stores
    // the 9 and only then goes. A null handle therefore does not mean that the TCB is gone.
    EXPECT_EQ(GetComTaskData()->serverStatePollTcb, nullptr);
    peer.CloseClient();
    AdvanceSeconds(300);
    Frame(2);
    // The answer code is 0x8008 here and 0x8000 before; the value is stored from both.
    Answer(0, 0x8008, BodyWriter().U32(0).U32(9));
    EXPECT_FALSE(Runs(poll));
    EXPECT_EQ(session->InfoServer().Answers().replyValue, 9);
}

TEST_F(InfoPollsTest, AnAnswerThatNeverComesClosesTheConnectionAndCountsAsAFailedTry) {
    tagQN_TCB* poll = StartPoll(PollAnnouncement, &ComTaskData::announcementPollTcb);
    Frame();
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(peer.ReceiveRequest());
    // The other poll waits while the connection is held.
    tagQN_TCB* other = StartPoll(PollServerState, &ComTaskData::serverStatePollTcb);
    // An answer may take 90 s: at 89 s the connection is still open, and one second later it is
    // closed. The other poll's count stays 0 meanwhile, as waiting for a held connection is not a
    // failed try.
    AdvanceSeconds(89);
    Frame();
    EXPECT_TRUE(session->InfoServer().IsConnected());
    EXPECT_EQ(StateOf(other).retries, 0u);
    AdvanceSeconds(1);
    Frame();
    EXPECT_EQ(StateOf(poll).retries, 1u);
    EXPECT_TRUE(BoxCodes().empty());
    // Closed, so the other poll connects in the same frame.
    EXPECT_TRUE(peer.WaitForClientClose());
    EXPECT_TRUE(peer.Accept());
    const auto request = peer.ReceiveRequest();
    ASSERT_TRUE(request);
    // Request code 0 belongs to the server-state poll; the announcement poll would have sent 3.
    EXPECT_EQ(request->code, 0u);
}

TEST_F(InfoPollsTest, AServiceNameOnTheDnsServerWinsOverTheAddressSettings) {
    testpeers::DnsResponder dns;
    // Sends DNS queries to the loopback responder. The port outlives this test, so it is set back
    // to 53 at the end.
    platform::dns::SetServerPort(dns.Port());
    // The name is resolved in two steps: the SRV record gives the peer's port and the host
    // info.test, and the A record gives that host's address.
    dns.Answer("_info._tcp.test", platform::dns::kTypeSrv,
               {testpeers::SrvRecord("_info._tcp.test", 1, 1, peer.Port(), "info.test")});
    dns.Answer("info.test", platform::dns::kTypeA, {testpeers::ARecord("info.test", "127.0.0.1")});
    session->settings.infoServer.Assign("_info._tcp.test");
    session->settings.infoServerPort = 1;  // not used while the service is named
    EXPECT_EQ(ConnectInfoServer(), 0) << "without the DNS server the settings' address and port are used";
    session->settings.dnsServerIP.Assign("127.0.0.1");
    EXPECT_EQ(ConnectInfoServer(), 1);
    EXPECT_TRUE(peer.Accept());
    // The result 0 covers both a failed connect and a connection that is already open, so a caller
    // cannot tell the two apart by it.
    EXPECT_EQ(ConnectInfoServer(), 0) << "open already";
    session->InfoServer().Close();
    platform::dns::SetServerPort(53);
}

}  // namespace
