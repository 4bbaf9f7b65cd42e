/*
 * The server login runs here as a task that moves one step at a time: it sends the request, waits
 * for the login notice, waits for a status notice and then pumps messages. A test queues notices
 * on the connection, moves the clock and calls Frame, and nothing is handled before that frame. A
 * wait that fails records an error code and deletes its TCB, while one that succeeds moves the
 * TCB's routine on. Reading the sent frames also empties their record, so each check sees just
 * what was sent since the last one.
 */
#include <gtest/gtest.h>

#include "client/comms/CommsServerSteps.h"
#include "client/comms/tests/TeamTestSupport.h"

namespace {

using namespace teamtest;

constexpr std::u16string_view kLoginTcb = u"ConCommunicationServer";

// This is kept apart from the gtest fixture so that the table test can build a fresh world for
// each row, while the TEST_F tests inherit the same helpers.
struct LoginWorld : TeamWorld {
    // ASSERT_EQ needs a function returning void, and a failure in it leaves Start but not the
    // calling test.
    void Start() {
        StartCommunicationServerLogin(task);
        const std::vector<testpeers::Frame> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].code, 1u) << "the login request";
    }
    // The TCB is looked up by name at each call, because a kept pointer would dangle once the
    // login deletes it. Null means that the login is gone.
    tagQN_TCB* Login() const {
        const auto found = TcbsNamed(std::u16string(kLoginTcb));
        return found.empty() ? nullptr : found.front();
    }
    // A deleted TCB is at no step, so this is false for it instead of reading through null.
    bool At(QnTcbRoutine step) const { return Login() && QnTcbRoutine(Login()->routine) == step; }
    // Through the login notice and a status notice into the pump.
    void LogIn(std::uint32_t teamId = kNone) {
        Start();
        connection->Notify(0x8001, LoginNotice(2, teamId));
        Frame();
        connection->Notify(0x8004, StatusNotice(kOwn, 1));
        Frame();
        ASSERT_TRUE(At(ConCommunicationServerTcpRun));
        // Throws away the frames sent during the login, so a test that follows sees just its own
        // traffic.
        Sent();
    }
};

struct CommsServerLoginTest : ::testing::Test, LoginWorld {};

// One row: what arrives when in the login's two waits, and where the TCB ends up.
struct LoginCase {
    const char* name;
    double loginAt;  // seconds after the start; < 0: never
    std::uint32_t loginSecondWord;
    std::uint32_t loginOtherId;  // 0: none; else a notice of this id instead of the login
    double statusAfter;          // seconds after the login; < 0: never
    std::uint32_t statusPlayer;
    std::vector<std::int32_t> errors;
    bool reachesPump;
};

TEST(CommsServerLogin, TheTwoWaitsEndInThePumpOrInTheirErrorBox) {
    // The two waits have separate limits, 60 seconds for the login notice and 180 for the status.
    // The row with 59.0 and 179.0 ends 238 seconds after the start and still reaches the pump, so
    // the second wait must count from the login and not from the start.
    const std::vector<LoginCase> cases = {
        {"no login notice by 60.0", -1, 2, 0, -1, kOwn, {65}, false},
        {"login at 59.0, status at once", 59.0, 2, 0, 0.0, kOwn, {}, true},
        {"a refused login", 1.0, kNone, 0, -1, kOwn, {62}, false},
        {"no status notice by 180.0", 1.0, 2, 0, -1, kOwn, {67}, false},
        {"status at 179.0 after a login at 59.0", 59.0, 2, 0, 179.0, kOwn, {}, true},
        {"another player's status ends the wait", 1.0, 2, 0, 5.0, 8, {}, true},
        {"the end notice in the first wait", 1.0, 2, 0x8007, -1, kOwn, {97}, false},
    };
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoginWorld world;
        world.Start();
        if (c.loginAt >= 0) {
            // The frame before the notice lets the wait see the new time with an empty queue, so
            // the row also shows that 59.0 seconds is not yet a timeout.
            world.AdvanceSeconds(c.loginAt);
            world.Frame();
            if (c.loginOtherId)
                world.connection->Notify(c.loginOtherId);
            else
                world.connection->Notify(0x8001, LoginNotice(c.loginSecondWord, kNone));
            world.Frame();
        }
        if (c.statusAfter >= 0) {
            world.AdvanceSeconds(c.statusAfter);
            world.connection->Notify(0x8004, StatusNotice(c.statusPlayer, 1));
            world.Frame();
        } else {
            // 180.5 seconds is past both limits, so the same step times out whichever wait the row
            // is in. Where the login has already failed, it shows that no second error follows.
            world.AdvanceSeconds(180.5);
            world.Frame();
        }
        EXPECT_EQ(world.errors.codes, c.errors);
        EXPECT_EQ(world.At(ConCommunicationServerTcpRun), c.reachesPump);
        if (!c.reachesPump) EXPECT_EQ(world.Login(), nullptr) << "a failure deletes the TCB";
    }
}

TEST_F(CommsServerLoginTest, TheEndNoticeInTheStatusWaitAndTheStatusSentAfterTheLogin) {
    Start();
    connection->Notify(0x8001, LoginNotice(2, kNone));
    Frame();
    EXPECT_TRUE(At(ConCommunicationServerTcpStatus));
    const std::vector<testpeers::Frame> sent = Sent();
    // The client announces its own status as soon as the login is accepted, before any status
    // notice has come in.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, 4u);
    EXPECT_EQ(sent[0].body, BodyWriter().U32(kOwn).U32(1).Bytes()) << "the own status: online";
    connection->Notify(0x8007);
    Frame();
    EXPECT_EQ(errors.codes, std::vector<std::int32_t>{97});
    EXPECT_EQ(Login(), nullptr);
}

TEST_F(CommsServerLoginTest, TwoQueuedMessagesTakeTwoFrames) {
    Start();
    // The waits take one message a frame. The chat line is first in the queue and uses up the
    // first frame, so the login notice behind it is seen in the second.
    connection->Notify(0x8005, ChatNotice(8, u"hi", 0));
    connection->Notify(0x8001, LoginNotice(2, kNone));
    Frame();
    EXPECT_TRUE(At(ConCommunicationServerTcp)) << "the chat line was taken and dropped";
    Frame();
    EXPECT_TRUE(At(ConCommunicationServerTcpStatus));
}

TEST_F(CommsServerLoginTest, WithoutTeamTheTeamButtonGoesOffAndTheTeamWindowHides) {
    windows.OpenAll();
    // An old team id is planted so that the check below proves the login notice overwrote it.
    GetClientSession()->teamId = 12;
    LogIn(kNone);
    EXPECT_EQ(GetClientSession()->teamId, ClientSession::kNoTeam);
    EXPECT_EQ(windows.firstControl, false);
    EXPECT_FALSE(windows.IsWindowShown(team_window::kMembers));
    EXPECT_TRUE(TcbsNamed(u"WaitTeamInfoResultcb").empty());
    EXPECT_EQ(connection->ownSex, 1) << "the login notice's Sex and Rank";
    EXPECT_EQ(connection->ownRank, 4);
    EXPECT_EQ(connection->ownStatus, 1u) << "the own status notice";
}

TEST_F(CommsServerLoginTest, InATeamTheTeamInformationIsAwaited) {
    windows.OpenAll();
    // The steps of LogIn are written out here because LogIn discards the sent frames, and this
    // test needs those that follow the status notice.
    Start();
    connection->Notify(0x8001, LoginNotice(2, 50));
    Frame();
    Sent();
    connection->Notify(0x8004, StatusNotice(kOwn, 1));
    Frame();
    EXPECT_EQ(GetClientSession()->teamId, 50);
    EXPECT_EQ(SentCodes(), (std::vector<std::uint32_t>{0x90004, 0x90006}))
        << "the team information asked, then the own member record";
    ASSERT_EQ(TcbsNamed(u"WaitTeamInfoResultcb").size(), 1u);
    EXPECT_EQ(TcbsNamed(u"WaitTeamInfoResultcb")[0]->order, 6u);

    // With the id cleared, the 50 checked at the end can only come from the team information.
    GetClientSession()->teamId = ClientSession::kNoTeam;
    connection->Notify(0xA8004, TeamInfo(51, 8, u"Others", {{8, u"Kai"}}));
    Frame(2);
    EXPECT_EQ(TcbsNamed(u"WaitTeamInfoResultcb").size(), 1u)
        << "another team's information: the wait goes on";
    EXPECT_TRUE(windows.boxes.empty());

    // The leader, 3, is not in the member list, which is what brings up the disbanded box.
    connection->Notify(0xA8004, TeamInfo(50, 3, u"Wolves", {{kOwn, u"Ada"}, {8, u"Kai"}}));
    Frame();
    EXPECT_TRUE(TcbsNamed(u"WaitTeamInfoResultcb").empty());
    EXPECT_EQ(windows.boxes, (std::vector<RecordedTeamWindows::Box>{{TeamBox::kWasDisbanded, u"Wolves"}}))
        << "no member is the leader";
    EXPECT_EQ(GetClientSession()->teamId, 50) << "the team is stored all the same";
    std::u16string name;
    EXPECT_EQ(GetClientSession()->teamNames.Lookup(50, name), WideStringMap::kAssigned);
    EXPECT_EQ(name, u"Wolves");
    EXPECT_EQ(SentCodes(), std::vector<std::uint32_t>{0xC}) << "the team-change notice";
}

TEST_F(CommsServerLoginTest, ThePumpHandlesEveryQueuedNoticeInOrderUntilTheEndNotice) {
    windows.OpenAll();
    LogIn();
    // Unlike the two waits, the pump empties its queue within one frame, so Bears replaces Wolves
    // before the check.
    connection->Notify(0x8008, NameNotice(u"Wolves", 50, 2));
    connection->Notify(0x8008, NameNotice(u"Bears", 50, 2));
    connection->Notify(0x8008, NameNotice(u"Nobody", 51, 3));
    Frame();
    std::u16string name;
    EXPECT_EQ(GetClientSession()->teamNames.Lookup(50, name), WideStringMap::kAssigned);
    EXPECT_EQ(name, u"Bears") << "both in one frame, the later one last";
    EXPECT_EQ(GetClientSession()->teamNames.Lookup(51, name), 0) << "kind 3 names nothing";

    // Neither this notice nor a chat line of kind 3 may leave a trace: no error, no box and no log
    // line.
    connection->Notify(0x800B);
    connection->Notify(0x8005, ChatNotice(8, u"odd", 3));
    Frame();
    EXPECT_TRUE(errors.codes.empty());
    EXPECT_TRUE(windows.boxes.empty() && windows.teamLog.empty());

    // The end notice stops the pump in the middle of the queue, so the name behind it is never
    // stored and can still be polled.
    connection->Notify(0x8007);
    connection->Notify(0x8008, NameNotice(u"Late", 52, 2));
    Frame();
    EXPECT_EQ(errors.codes, std::vector<std::int32_t>{97});
    EXPECT_TRUE(TcbsNamed(std::u16string(kLoginTcb)).empty());
    EXPECT_EQ(GetClientSession()->teamNames.Lookup(52, name), 0) << "the notice behind the end stays queued";
    CommsMessage left;
    ASSERT_TRUE(connection->Poll(left));
    EXPECT_EQ(left.id, 0x8008u);
}

TEST_F(CommsServerLoginTest, TheKeepAliveGoesOnceAfterSixtySecondsOfQuiet) {
    LogIn();
    AdvanceSeconds(59.9);
    Frame();
    EXPECT_TRUE(SentCodes().empty());
    // 59.9 and 0.2 make 60.1 seconds, just past the interval. The second frame sends nothing more,
    // because the first keep-alive restarted the count.
    AdvanceSeconds(0.2);
    Frame();
    Frame();
    EXPECT_EQ(SentCodes(), std::vector<std::uint32_t>{6});
    AdvanceSeconds(59.9);
    Frame();
    EXPECT_TRUE(SentCodes().empty()) << "the interval counts from the last keep-alive";
}

}  // namespace
