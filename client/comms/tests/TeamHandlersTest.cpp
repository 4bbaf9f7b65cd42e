/*
 * Hands server notices and messages relayed from other players to the connection, runs frames of
 * the message pump, and compares the recorded windows, the client session and the requests sent.
 * Notify and Relayed come first and the checks follow a Frame, in which the handlers run. A
 * successful create or join asks for the team's information and leaves a waiting block behind,
 * which ends once the awaited player is listed. Reading the sent frames also empties them, so each
 * check sees what was sent since the last reading.
 */
#include <gtest/gtest.h>

#include "client/comms/CommsServerSteps.h"
#include "client/comms/TeamHandlers.h"
#include "client/comms/tests/TeamTestSupport.h"
#include "client/core/SupportTexts.h"

namespace {

using namespace teamtest;
using Box = RecordedTeamWindows::Box;

// The pump running, the own player 7 in team 50 with 8 and 9, every team window there.
struct TeamWorldInPump : TeamWorld {
    // The leader decides which boxes and texts a result gives, so tests choose it here; the own
    // player leads unless another id is passed.
    explicit TeamWorldInPump(std::uint32_t leader = kOwn) {
        task->CreateTcbWith<CommsLoginWork>(u"ConCommunicationServer", 1, ConCommunicationServerTcpRun);
        InTeam(leader);
        windows.OpenAll();
        windows.teamName = u"Wolves";
        windows.disbandName = u"Wolves";
    }
    // Counts the blocks still waiting for team information: 1 after a join or creation whose
    // player is not listed yet, 0 once the wait is over.
    std::size_t Waits() const { return TcbsNamed(u"WaitTeamInfoResultcb").size(); }
};

// The world is built with its default argument, so tests on this fixture start with the own player
// as the leader.
struct TeamHandlersTest : ::testing::Test, TeamWorldInPump {};

// One row: a result notice, whether the own player leads, and what the player sees and the client sends.
struct ResultCase {
    const char* name;
    std::uint32_t id;
    Bytes body;
    bool ownLeads;
    std::vector<Box> boxes;
    std::vector<std::u16string> log;
    std::int32_t teamId;
    std::vector<std::uint32_t> sent;
    std::size_t waits;
    // The default lets most rows leave the field out, yet it is compared in every row: a row
    // without it demands that no refusal text was shown.
    std::vector<std::u16string> refusals = {};
};

TEST(TeamResults, EachResultGivesItsBoxLogLineTeamIdAndRequests) {
    // The first number of a result body is its section, the second its result code. Code 2 is
    // success, and what another code means depends on the notice: 40 is "already in a team" for a
    // creation, a plain failure for leaving and "in another team" for an addition. A body with the
    // wrong section, such as 27 instead of 28 under 0xA8000, has no effect even with code 2.
    const std::vector<ResultCase> cases = {
        {"create too soon",
         0xA8000,
         NamedResult(28, 41, 0, 0, u""),
         true,
         {{TeamBox::kCreateTooSoon, u""}},
         {},
         50,
         {},
         0},
        {"create while in a team",
         0xA8000,
         NamedResult(28, 40, 0, 0, u""),
         true,
         {{TeamBox::kAlreadyInTeam, u""}},
         {},
         50,
         {},
         0},
        {"create failed",
         0xA8000,
         NamedResult(28, 3, 0, 0, u""),
         true,
         {{TeamBox::kCreateFailed, u""}},
         {},
         50,
         {},
         0},
        {"create of another section", 0xA8000, NamedResult(27, 2, 60, 0, u"Foxes"), true, {}, {}, 50, {}, 0},
        {"disbanded by another",
         0xA8005,
         Result(33, 2, 50, 8).Bytes(),
         false,
         {{TeamBox::kWasDisbanded, u"Wolves"}},
         {},
         50,
         {0x90004},
         0},
        {"disband failed",
         0xA8005,
         Result(33, 5, 50, kOwn).Bytes(),
         true,
         {{TeamBox::kDisbandFailed, u""}},
         {},
         50,
         {},
         0},
        {"another member left",
         0xA8003,
         NamedResult(32, 2, 50, 8, u"Kai"),
         false,
         {{TeamBox::kMemberLeft, u"Kai"}},
         {u"[Kai] が脱隊しました"},
         50,
         {0x90004, 0xC},
         0},
        {"leave failed",
         0xA8003,
         NamedResult(32, 40, 50, kOwn, u""),
         false,
         {},
         {},
         50,
         {},
         0,
         {u"脱隊に失敗しました"}},
        {"leave of another team", 0xA8003, NamedResult(32, 2, 51, 8, u"Kai"), false, {}, {}, 50, {}, 0},
        {"a member joined, seen by the leader",
         0xA8001,
         NamedResult(29, 2, 50, 10, u"Rin"),
         true,
         {{TeamBox::kMemberJoined, u"Rin"}},
         {u"[Rin] が入隊しました"},
         50,
         {0x90004},
         1},
        {"a member joined, seen by a member",
         0xA8001,
         NamedResult(29, 2, 50, 10, u"Rin"),
         false,
         {},
         {u"[Rin] が入隊しました"},
         50,
         {0x90004},
         1},
        {"add refused: already in this team",
         0xA8001,
         NamedResult(29, 42, 50, 8, u"Kai"),
         true,
         {{TeamBox::kAlreadyInSameTeam, u"Kai"}},
         {},
         50,
         {},
         0},
        {"add refused: in another team",
         0xA8001,
         NamedResult(29, 40, 50, 10, u"Rin"),
         true,
         {{TeamBox::kAlreadyInOtherTeam, u"Rin"}},
         {},
         50,
         {},
         0},
        {"add failed",
         0xA8001,
         NamedResult(29, 3, 50, 10, u"Rin"),
         true,
         {},
         {},
         50,
         {},
         0,
         {u"部隊への勧誘に失敗しました"}},
        {"the leader expelled a member",
         0xA8002,
         NamedResult(31, 2, 50, 8, u"Kai"),
         true,
         {{TeamBox::kMemberExpelled, u"Kai"}},
         {u"[Kai] を部隊から除名しました"},
         50,
         {0x90004, 0xC},
         0},
        {"a member saw another expelled",
         0xA8002,
         NamedResult(31, 2, 50, 8, u"Kai"),
         false,
         {},
         {u"[Kai] は部隊から除名されました"},
         50,
         {0x90004, 0xC},
         0},
        {"expel failed",
         0xA8002,
         NamedResult(31, 3, 50, 8, u"Kai"),
         true,
         {},
         {},
         50,
         {},
         0,
         {u"除名に失敗しました"}},
    };
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each row keeps boxes, log lines and waits from running into the next
        // one. When the own player does not lead, player 8 does.
        TeamWorldInPump world(c.ownLeads ? kOwn : 8);
        world.connection->Notify(c.id, c.body);
        world.Frame();
        EXPECT_EQ(world.windows.boxes, c.boxes);
        EXPECT_EQ(world.windows.teamLog, c.log);
        EXPECT_EQ(world.windows.refusals, c.refusals);
        // Every row expects 50. Even the disbanding announced by player 8 leaves the session's
        // team alone at this point and asks for the team information with 0x90004.
        EXPECT_EQ(GetClientSession()->teamId, c.teamId);
        // The order counts as well as the codes: where a member left or was expelled, 0x90004 goes
        // out before 0xC. After a join 0xC is not sent yet, because one wait is still open.
        EXPECT_EQ(world.SentCodes(), c.sent);
        EXPECT_EQ(world.Waits(), c.waits);
    }
}

// The comparison is exact, so trimming the text table would be noticed here.
TEST(TeamResults, TheWasDisbandedTextKeepsItsTrailingBlank) {
    EXPECT_EQ(ResourceText(static_cast<std::int32_t>(TeamBox::kWasDisbanded)), u"部隊 [%s] は解散しました ");
}

TEST_F(TeamHandlersTest, ACreatedTeamIsTheSessionsOnceItsInformationListsTheOwnPlayer) {
    // The world starts inside team 50, so membership has to be undone in three places: the
    // connection's team id, its team information and the session's id.
    connection->ownTeamId = kNone;
    connection->ownTeamInfo = KQ_TeamInfo();
    GetClientSession()->teamId = ClientSession::kNoTeam;
    // The success alone brings the box and the request for information; the session must not take
    // over team 60 yet.
    connection->Notify(0xA8000, NamedResult(28, 2, 60, 0, u"Foxes"));
    Frame();
    EXPECT_EQ(windows.boxes, (std::vector<Box>{{TeamBox::kCreated, u"Foxes"}}));
    EXPECT_EQ(SentCodes(), std::vector<std::uint32_t>{0x90004});
    // Three more frames without an answer: the wait stays open and does not repeat its request.
    Frame(3);
    EXPECT_EQ(Waits(), 1u) << "the own player is not listed yet";
    EXPECT_EQ(GetClientSession()->teamId, ClientSession::kNoTeam);
    EXPECT_TRUE(SentCodes().empty());

    connection->Notify(0xA8004, TeamInfo(60, kOwn, u"Foxes", {{kOwn, u"Ada"}}));
    // Two frames let the pump take the notice and the waiting block see the new list, whichever of
    // them runs first within a frame.
    Frame(2);
    EXPECT_EQ(Waits(), 0u);
    EXPECT_EQ(GetClientSession()->teamId, 60);
    std::u16string name;
    // The name is stored under the team's id together with the membership, so it can be looked up
    // later without the windows.
    EXPECT_EQ(GetClientSession()->teamNames.Lookup(60, name), WideStringMap::kAssigned);
    EXPECT_EQ(name, u"Foxes");
    EXPECT_EQ(SentCodes(), std::vector<std::uint32_t>{0xC});
}

TEST_F(TeamHandlersTest, DisbandingTheOwnTeamClosesTheTeamPages) {
    // The disbanding window gets a name unlike the team window's "Wolves", so the box shows which
    // of the two its text was read from.
    windows.disbandName = u"Wolves of 292";
    windows.shown.insert(team_window::kDisband);
    connection->Notify(0xA8005, Result(33, 2, 50, kOwn).Bytes());
    Frame();
    EXPECT_EQ(windows.boxes, (std::vector<Box>{{TeamBox::kDisbanded, u"Wolves of 292"}}));
    // firstControl is an optional, so this fails both when it was set to true and when it was
    // never set at all.
    EXPECT_EQ(windows.firstControl, false);
    EXPECT_TRUE(windows.shown.empty()) << "293, 292 and 295 hidden";
    EXPECT_EQ(windows.logClears, 1);
    EXPECT_EQ(windows.characterTeamName, u"");
    EXPECT_EQ(GetClientSession()->teamId, ClientSession::kNoTeam);
}

// The own disbanding depends on its window: with it gone from the open windows there is no box,
// and the session stays in team 50 although the result code is a success.
TEST(TeamResults, WithoutTheDisbandingWindowADisbandingShowsNothing) {
    TeamWorldInPump world;
    world.windows.open.erase(team_window::kDisband);
    world.connection->Notify(0xA8005, Result(33, 2, 50, kOwn).Bytes());
    world.Frame();
    EXPECT_TRUE(world.windows.boxes.empty());
    EXPECT_EQ(GetClientSession()->teamId, 50);
}

// The box takes the team's name from window 293, not from the notice, which carries the player's
// name "Ada". Without that window the box still comes, with an empty name, and the player is out
// of the team all the same; a disbanding without its window, by contrast, changes nothing.
TEST(TeamResults, LeavingOrExpelledTheNameComesFromTheTeamWindow) {
    struct Case {
        const char* name;
        std::uint32_t id;
        std::uint16_t section;
        TeamBox box;
        bool teamWindow;
        std::u16string shownName;
    };
    for (const Case& c :
         {Case{"left", 0xA8003, 32, TeamBox::kLeft, true, u"Wolves"},
          Case{"left without 293", 0xA8003, 32, TeamBox::kLeft, false, u""},
          Case{"expelled", 0xA8002, 31, TeamBox::kExpelledFromTeam, true, u"Wolves"},
          Case{"expelled without 293", 0xA8002, 31, TeamBox::kExpelledFromTeam, false, u""}}) {
        SCOPED_TRACE(c.name);
        // Player 8 leads, so the own player is an ordinary member who can leave or be expelled.
        TeamWorldInPump world(8);
        if (!c.teamWindow) {
            // Open and shown are separate sets. The window is taken out of both, since one that
            // does not exist cannot be on screen.
            world.windows.open.erase(team_window::kMembers);
            world.windows.shown.erase(team_window::kMembers);
        }
        world.connection->Notify(c.id, NamedResult(c.section, 2, 50, kOwn, u"Ada"));
        world.Frame();
        EXPECT_EQ(world.windows.boxes, (std::vector<Box>{{c.box, c.shownName}}));
        EXPECT_EQ(world.windows.firstControl, false);
        EXPECT_EQ(world.windows.characterTeamName, u"");
        EXPECT_TRUE(world.windows.shown.empty()) << "295 and 293 hidden";
        EXPECT_EQ(world.windows.logClears, 1);
        EXPECT_EQ(GetClientSession()->teamId, ClientSession::kNoTeam);
        EXPECT_EQ(world.connection->ownTeamId, kNone) << "the connection left first";
    }
}

TEST_F(TeamHandlersTest, JoiningFillsTheWindowsOnlyWhenTheOwnPlayerIsListed) {
    // The first entry is the own player's. The other members stay, so the wait has a filled list
    // before it that still lacks the player it looks for.
    connection->ownTeamInfo.MemberList.List.erase(connection->ownTeamInfo.MemberList.List.begin());
    connection->ownTeamId = kNone;
    GetClientSession()->teamId = ClientSession::kNoTeam;
    connection->Notify(0xA8001, NamedResult(29, 2, 50, kOwn, u"Ada"));
    Frame();
    EXPECT_EQ(Waits(), 1u);
    EXPECT_EQ(GetClientSession()->teamId, 50) << "the connection took the team from the result";
    EXPECT_EQ(SentCodes(), std::vector<std::uint32_t>{0x90004});
    Frame(2);
    EXPECT_TRUE(windows.boxes.empty());
    // Having no value is different from false: the windows were neither filled nor cleared.
    EXPECT_FALSE(windows.firstControl.has_value()) << "nothing filled before the own player is listed";

    // Player 8 is the leader in this list, which is why the controls below are expected to be
    // those of a member.
    connection->Notify(0xA8004, TeamInfo(50, 8, u"Wolves", {{8, u"Kai"}, {kOwn, u"Ada"}}));
    Frame(2);
    EXPECT_EQ(Waits(), 0u);
    EXPECT_EQ(windows.boxes, (std::vector<Box>{{TeamBox::kJoined, u"Wolves"}}));
    EXPECT_EQ(windows.firstControl, true);
    EXPECT_EQ(windows.characterTeamName, u"Wolves");
    EXPECT_EQ(windows.titles[team_window::kLog], u"Wolves");
    EXPECT_EQ(windows.controls, u"member");
    EXPECT_EQ(SentCodes(), std::vector<std::uint32_t>{0xC});
}

TEST(TeamResults, OutOfEveryTeamAnotherPlayersJoinIsIgnored) {
    TeamWorldInPump world;
    // Only the connection's team id is cleared; the session still holds 50. The handler must go by
    // the connection, or it would log the join and ask for information.
    world.connection->ownTeamId = kNone;
    world.connection->Notify(0xA8001, NamedResult(29, 2, 50, 10, u"Rin"));
    world.Frame();
    EXPECT_EQ(world.Waits(), 0u);
    EXPECT_TRUE(world.windows.teamLog.empty());
    EXPECT_TRUE(world.SentCodes().empty());
}

TEST_F(TeamHandlersTest, TeamInformationFillsTheTeamWindow) {
    // The status is known before the member list arrives, so the new row for player 8 must pick up
    // the 3 from the connection.
    connection->memberStatus = {{8, 3}};
    // A selected row for player 9, who is missing from the information that follows, makes the
    // selection fall back to the first row.
    windows.members.Add({u"Old", 9});
    windows.members.Select(9);
    connection->Notify(0xA8004, TeamInfo(50, 8, u"Wolves", {{8, u"Kai"}, {kOwn, u"Ada"}}));
    Frame();
    // The rows are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(windows.members.Rows().size(), 2u);
    EXPECT_EQ(windows.members.Rows()[0].name, u"Kai");
    EXPECT_TRUE(windows.members.Rows()[0].leader);
    EXPECT_EQ(windows.members.Rows()[0].status, 3) << "the connection's status list, not announced";
    EXPECT_TRUE(windows.teamLog.empty());
    EXPECT_EQ(windows.members.SelectedId(), 8u) << "the selected member left: the first row";
    EXPECT_EQ(windows.controls, u"member");
    EXPECT_EQ(windows.firstControl, true);
    EXPECT_EQ(windows.characterTeamName, u"Wolves");

    // The second argument is the team: 50 is the own one and renames the row, while 51 must leave
    // the row of player 8 as it was.
    connection->Notify(0xA8006, TeamPlayerInfo(kOwn, 50, u"Ada II"));
    connection->Notify(0xA8006, TeamPlayerInfo(8, 51, u"Not Kai"));
    Frame();
    EXPECT_EQ(windows.members.Rows()[1].name, u"Ada II");
    EXPECT_EQ(windows.members.Rows()[0].name, u"Kai") << "another team's member record is ignored";

    // The status goes from 3 to 4 with the first notice. The second brings 4 again, which is no
    // change, so one log line is expected and not two.
    connection->Notify(0x8004, StatusNotice(8, 4));
    connection->Notify(0x8004, StatusNotice(8, 4));
    Frame();
    EXPECT_EQ(windows.teamLog, std::vector<std::u16string>{u"[Kai] が [4] になりました"}) << "announced once";
    connection->Notify(0x800A, StatusList({{8, 1}, {kOwn, 2}}));
    Frame();
    EXPECT_EQ(windows.members.Rows()[0].status, 1);
    EXPECT_EQ(windows.members.Rows()[1].status, 2);
    EXPECT_EQ(windows.teamLog.size(), 1u) << "a status list is not announced";
}

TEST_F(TeamHandlersTest, AShortBodyKeepsTheConstructorValuesAndItsHandlerStillRuns) {
    connection->Notify(0xA8004, TeamInfo(50, kOwn, u"Wolves", {{8, u"Kai"}}));
    Frame();
    // The body stops after the player id 8, where a full notice goes on with the status. The
    // missing field does not make the message be dropped: the row and the log line both show -1.
    connection->Notify(0x8004, BodyWriter().U32(0).U32(8).Bytes());
    Frame();
    ASSERT_EQ(windows.members.Rows().size(), 1u);
    EXPECT_EQ(windows.members.Rows()[0].status, -1) << "the missing value is the record's -1";
    EXPECT_EQ(windows.teamLog, std::vector<std::u16string>{u"[Kai] が [-1] になりました"});
}

TEST(TeamDisplay, AnotherTeamsInformationShowsOnlyWhileTheOwnPlayerIsInNoTeam) {
    for (const bool inTeam : {true, false}) {
        SCOPED_TRACE(inTeam ? "in team 50" : "in no team");
        TeamWorldInPump world;
        if (!inTeam) {
            // Clearing the id and the information puts the player in no team, the state in which
            // the information of team 51 may fill the window.
            world.connection->ownTeamId = kNone;
            world.connection->ownTeamInfo = KQ_TeamInfo();
        }
        world.connection->Notify(0xA8004, TeamInfo(51, 8, u"Bears", {{8, u"Kai"}}));
        world.Frame();
        EXPECT_EQ(world.windows.teamName, inTeam ? u"Wolves" : u"Bears");
        // The world does not fill the member rows itself, so 0 rows means the foreign list was
        // kept out, and 1 that player 8 was added from it.
        EXPECT_EQ(world.windows.members.Rows().size(), inTeam ? 0u : 1u);
    }
}

// The invited player 7 and the inviter 8 among the known players.
struct InvitationTest : TeamHandlersTest {
    InvitationTest() {
        players = tasks.CreateTaskEx(u"Player", nullptr, 0x30000, 0, 0, nullptr, nullptr);
        inviter.playerId = 8;
        inviter.name = u"Kai";
        link.playerId = 8;
        // The link joins the id 8 to a block whose work is the inviter object; through the player
        // list the handler can get from the id to the name "Kai".
        link.tcb = players->CreateTcbEx(u"PlayerNpcTcb", nullptr, &inviter, 0x2000, 0, nullptr, nullptr);
        GetGameState()->playerList = {&link};
        // Opening every window also left pages shown, and an organizing or disbanding page on
        // screen would have the invitation refused as busy.
        windows.shown.clear();
    }
    // The list points at a member of this fixture, so it is emptied before that member is
    // destroyed.
    ~InvitationTest() override { GetGameState()->playerList.clear(); }

    tagQN_TASK* players = nullptr;
    PlayerObject inviter;
    PlayerLink link;
};

// Builds the expected body of a relayed message: the inner message's id, a recipient count of one,
// the recipient's id, then the inner bytes unchanged. The refusal of team 51 to player 8 is
// Relay(0x98007, 8, Refusal(51)).
Bytes Relay(std::uint32_t innerId, std::uint32_t to, const Bytes& inner) {
    Bytes body = BodyWriter().U32(innerId).Count(1).U32(to).Bytes();
    body.insert(body.end(), inner.begin(), inner.end());
    return body;
}
// The refusal as the invited client sends it: section 30, code 1, the team and the own player.
Bytes Refusal(std::uint32_t team) {
    return BodyWriter().U16(30).U16(1).U32(team).U32(0).U32(kOwn).U32(0).U32(0).U32(0).Bytes();
}

TEST_F(InvitationTest, AnInvitationIsShownOrRefusedAtOnce) {
    struct Case {
        const char* name;
        std::int32_t enableTeam;
        std::uint32_t inviter;
        std::int32_t busyWindow;
        bool refused;
        bool journal;
    };
    // Each refusing row has one cause, and the last row has none. With the option off the refusal
    // is silent; the other three causes also leave a line in the journal. A busy window of 0
    // stands for no page.
    for (const Case& c :
         {Case{"option off", 0, 8, 0, true, false}, Case{"unknown inviter", 1, 12, 0, true, true},
          Case{"organizing", 1, 8, team_window::kOrganize, true, true},
          Case{"disbanding", 1, 8, team_window::kDisband, true, true},
          Case{"shown", 1, 8, 0, false, false}}) {
        SCOPED_TRACE(c.name);
        windows.shown.clear();
        windows.journal.clear();
        GetOptionSettings()->enableTeam = c.enableTeam;
        if (c.busyWindow) windows.shown.insert(c.busyWindow);
        // The last argument is the server's stamp, the sending player and then the team. Here it
        // agrees with the body, so these rows do not show which of the two is used.
        connection->Relayed(0x90007, Invitation(u"Bears", 51, c.inviter), {c.inviter, 51});
        Frame();
        // Read once before the branch: the reading empties the list, and a refusal left in it
        // would be counted in the next row.
        const std::vector<testpeers::Frame> sent = Sent();
        if (c.refused) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].code, 9u);
            EXPECT_EQ(sent[0].body, Relay(0x98007, c.inviter, Refusal(51)));
            EXPECT_FALSE(windows.IsWindowShown(team_window::kInvitation));
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(windows.IsWindowShown(team_window::kInvitation));
            EXPECT_EQ(windows.argument1[team_window::kInvitation], 8u);
            EXPECT_EQ(windows.argument2[team_window::kInvitation], 51u);
            EXPECT_EQ(windows.titles[team_window::kInvitation], u"Bears");
            EXPECT_EQ(windows.invitationSender, u"Kai");
        }
        EXPECT_EQ(windows.journal, c.journal
                                       ? std::vector<std::u16string>{u"部隊 [Bears] への入隊勧誘を断りました"}
                                       : std::vector<std::u16string>{});
    }
}

// The ids a relayed message carries in its body are the sending client's word; the server's stamp decides.
TEST_F(InvitationTest, TheServersStampNamesTheInviterAndTheTeam) {
    struct Case {
        const char* name;
        Bytes body;
        RelaySender stamp;
        bool shown;
        std::uint32_t refusedTo;
    };
    // The first body claims team 99 and player 12, yet the page must show 8 and 51 from the stamp.
    // The second has no ids at all and is shown just the same. The third names the known player 8
    // but is stamped 12, who is not in the player list, so it is refused and the refusal goes to
    // 12.
    for (const Case& c : {
             Case{"a body naming another inviter and team", Invitation(u"Bears", 99, 12), {8, 51}, true, 0},
             Case{"a body cut after the name", BodyWriter().WideText(u"Bears").Bytes(), {8, 51}, true, 0},
             Case{"a body naming a known inviter, stamped by a stranger",
                  Invitation(u"Bears", 51, 8),
                  {12, 51},
                  false,
                  12},
         }) {
        SCOPED_TRACE(c.name);
        windows.shown.clear();
        // The arguments of the previous row are the same 8 and 51, so they are cleared or a row
        // that set nothing would still pass.
        windows.argument1.clear();
        windows.argument2.clear();
        connection->Relayed(0x90007, c.body, c.stamp);
        Frame();
        const std::vector<testpeers::Frame> sent = Sent();
        EXPECT_EQ(windows.IsWindowShown(team_window::kInvitation), c.shown);
        if (c.shown) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(windows.argument1[team_window::kInvitation], 8u);
            EXPECT_EQ(windows.argument2[team_window::kInvitation], 51u);
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].body, Relay(0x98007, c.refusedTo, Refusal(51)))
                << "the refusal goes to the stamp";
        }
    }
}

TEST_F(InvitationTest, TheSameInvitationTwiceIsShownOnceAndAnotherIsRefused) {
    connection->Relayed(0x90007, Invitation(u"Bears", 51, 8), {8, 51});
    connection->Relayed(0x90007, Invitation(u"Bears", 51, 8), {8, 51});
    Frame();
    EXPECT_TRUE(Sent().empty()) << "the second is the one on screen: neither shown again nor refused";
    EXPECT_TRUE(windows.journal.empty());
    // The inviter is the same but the team is 52, which makes it a different invitation. The page
    // is taken, so this one is refused and "Bears" stays.
    connection->Relayed(0x90007, Invitation(u"Lynx", 52, 8), {8, 52});
    Frame();
    EXPECT_EQ(SentCodes(), std::vector<std::uint32_t>{9});
    EXPECT_EQ(windows.titles[team_window::kInvitation], u"Bears");
}

TEST_F(InvitationTest, ACancellationClosesOnlyTheInvitationShown) {
    connection->Relayed(0x90007, Invitation(u"Bears", 51, 8), {8, 51});
    Frame();
    // Three cancellations that must miss: the right sender with team 52, sender 9 with team 51,
    // and a body naming 8 that is stamped 9.
    connection->Relayed(0x90008, Cancellation(52, 8), {8, 50});
    connection->Relayed(0x90008, Cancellation(51, 9), {9, 51});
    connection->Relayed(0x90008, Cancellation(51, 8), {9, 51});
    Frame();
    EXPECT_TRUE(windows.IsWindowShown(team_window::kInvitation))
        << "another team or sender, or a body naming the inviter from another sender: the page stays";
    EXPECT_TRUE(windows.boxes.empty());
    // The sender is taken from the stamp but the team from the body: this one closes the page with
    // 8 in the stamp and 51 in the body, although the body names player 9 and the stamp carries
    // team 50.
    connection->Relayed(0x90008, Cancellation(51, 9), {8, 50});
    Frame();
    EXPECT_FALSE(windows.IsWindowShown(team_window::kInvitation))
        << "the inviter's own, whatever its body says";
    EXPECT_TRUE(windows.invitationButtonsOff);
    EXPECT_EQ(windows.boxes, (std::vector<Box>{{TeamBox::kInviteCancelled, u"Bears"}}));
}

TEST_F(InvitationTest, AnAnswerActsOnlyForTheInvitationWaiting) {
    // Sets up the page of an invitation under way: argument 1 is the player whose answer is
    // awaited, argument 2 the team, and the title the name used in the box.
    windows.shown.insert(team_window::kInviting);
    windows.argument1[team_window::kInviting] = 9;
    windows.argument2[team_window::kInviting] = 50;
    windows.titles[team_window::kInviting] = u"Rin";
    // The cancellation packs the own player into the upper 32 bits and the team into the lower
    // ones, here 7 and 50, followed by a byte of 255.
    const Bytes cancelTeam50 = BodyWriter().U64(std::uint64_t{kOwn} << 32 | 50).U8(255).Bytes();
    struct Stray {
        const char* name;
        Bytes body;
        RelaySender stamp;
        Bytes sent;
    };
    // All four strays are acceptances, code 2. None may lead to an add request; each is answered
    // with a cancellation to the stamped player that repeats the team id of the answer, and the
    // page goes on waiting for player 9.
    for (const Stray& c : {
             Stray{
                 "another player", Result(30, 2, 50, 8).Bytes(), {8, kNone}, Relay(0x90008, 8, cancelTeam50)},
             Stray{"another player whose body names the one waited for",
                   Result(30, 2, 50, 9).Bytes(),
                   {8, kNone},
                   Relay(0x90008, 8, cancelTeam50)},
             Stray{"another team",
                   Result(30, 2, 52, 9).Bytes(),
                   {9, kNone},
                   Relay(0x90008, 9, BodyWriter().U64(std::uint64_t{kOwn} << 32 | 52).U8(255).Bytes())},
             Stray{"no team",
                   Result(30, 2, kNone, 8).Bytes(),
                   {8, kNone},
                   Relay(0x90008, 8, BodyWriter().U64(std::uint64_t{kOwn} << 32 | kNone).U8(255).Bytes())},
         }) {
        SCOPED_TRACE(c.name);
        connection->Relayed(0x98007, c.body, c.stamp);
        Frame();
        const std::vector<testpeers::Frame> sent = Sent();
        ASSERT_EQ(sent.size(), 1u) << "no add request";
        EXPECT_EQ(sent[0].body, c.sent) << "a cancellation with the answer's team id";
        EXPECT_TRUE(windows.IsWindowShown(team_window::kInviting));
    }

    // A refusal, code 1. The body names player 8 but the stamp is 9, the one awaited, so it
    // counts: the page closes, nothing is sent, and the box takes "Rin" from the page's title.
    connection->Relayed(0x98007, Result(30, 1, 50, 8).Bytes(), {9, kNone});
    Frame();
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(windows.IsWindowShown(team_window::kInviting));
    EXPECT_EQ(windows.boxes, (std::vector<Box>{{TeamBox::kInviteRefused, u"Rin"}}));

    // The page's arguments still say 9 and 50, so this answer would match; that the page is hidden
    // is enough to turn it away.
    connection->Relayed(0x98007, Result(30, 2, 50, 9).Bytes(), {9, kNone});
    Frame();
    EXPECT_EQ(Sent().size(), 1u) << "the page is hidden: nothing waits any more, the answer is cancelled";
    // Showing the page again is the one change: the same answer now meets a waiting invitation and
    // leads to the add request.
    windows.shown.insert(team_window::kInviting);
    connection->Relayed(0x98007, Result(30, 2, 50, 9).Bytes(), {9, kNone});
    Frame();
    EXPECT_EQ(SentCodes(), std::vector<std::uint32_t>{0x90001}) << "the accepted player is added";
}

}  // namespace
