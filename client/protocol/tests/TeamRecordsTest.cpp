/*
 * Checks the bytes, failed reads and dumps of the team, member and team-request records. Member
 * and TwoMemberTeam build the sample data, and each test makes its own copies, so no state passes
 * between tests. Integers are written high byte first, but a name is a count byte followed by
 * UTF-16 units with the low byte first, and the count is in units, not bytes. A team is its
 * header, its name and a counted list of members, so the bytes and dump text of a member reappear
 * inside those of a team.
 */
#include <gtest/gtest.h>

#include "client/protocol/TeamRecords.h"
#include "client/protocol/tests/RecordTestSupport.h"

namespace {

KQ_TeamPlayerInfo Member(std::uint32_t player, const std::u16string& name) {
    KQ_TeamPlayerInfo member;
    member.SetPlayerID(player);
    member.SetTeamID(7);
    member.SetLastCreateTime(100);
    member.SetPlayerName(name);
    member.SetSex(1);
    member.SetRank(4);
    return member;
}

// The three integers take 12 bytes and the one-letter name 3, which the short-list test relies on
// to find the member count. Both members carry the team's own id and creation time.
KQ_TeamInfo TwoMemberTeam() {
    KQ_TeamInfo team;
    team.TeamID = 7;
    team.CreateTime = 100;
    team.TeamLeaderID = 1;
    team.Name = u"T";
    team.GetMemberList().List = {Member(1, u"A"), Member(2, u"BC")};
    return team;
}

TEST(TeamRecords, RecordsSerialiseToTheirKnownBytes) {
    KQ_RequestCreateTeam create;
    create.SetTeamName(u"AB");
    create.SetTeamLeaderID(5);
    KQ_RequestAddTeamMember add;
    add.SetTeamLeaderID(1);
    add.SetAddPlayerID(2);
    add.SetTeamID(3);
    KQ_RequestDismissTeamMember dismiss;
    dismiss.SetTeamLeaderID(1);
    dismiss.SetTeamID(3);
    KQ_RequestLeaveTeam leave;
    leave.SetTeamID(0x01020304);
    struct Case {
        const char* what;
        Bytes actual;
        Bytes expected;
    };
    // An unset id goes out as four FF bytes, as the dismissed player and the leaving player do
    // here. A default member has an empty name, written as 0x80, then sex 2 and rank 0.
    const Case cases[] = {
        {"create", SerializedBytes(create), B({0x82, 0x41, 0x00, 0x42, 0x00, 0x00, 0x00, 0x00, 0x05})},
        {"add", SerializedBytes(add), B({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3})},
        {"dismiss", SerializedBytes(dismiss), Concat({B({0, 0, 0, 1}), Repeat(0xFF, 4), B({0, 0, 0, 3})})},
        {"default leave", SerializedBytes(KQ_RequestLeaveTeam()), Repeat(0xFF, 8)},
        {"leave", SerializedBytes(leave), Concat({Repeat(0xFF, 4), B({1, 2, 3, 4})})},
        {"default member", SerializedBytes(KQ_TeamPlayerInfo()),
         Concat({Repeat(0xFF, 8), Repeat(0, 4), B({0x80, 2, 0})})},
        {"team with two members", SerializedBytes(TwoMemberTeam()),
         Concat({B({0, 0, 0, 7, 0, 0, 0, 100, 0, 0, 0, 1}), B({0x81, 'T', 0}), B({0x82}),
                 SerializedBytes(Member(1, u"A")), SerializedBytes(Member(2, u"BC"))})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.actual, c.expected);
    }
    // The team case above takes its member bytes from the same serialiser on both sides, so it
    // can't catch a wrong member layout. This comparison pins that layout by hand.
    EXPECT_EQ(SerializedBytes(Member(2, u"BC")),
              B({0, 0, 0, 2, 0, 0, 0, 7, 0, 0, 0, 100, 0x82, 'B', 0, 'C', 0, 1, 4}));
    ExpectRoundTrip(TwoMemberTeam(), KQ_TeamInfo());
    ExpectRoundTrip(create, KQ_RequestCreateTeam());
}

TEST(TeamRecords, ShortMemberListsKeepTheMembersRead) {
    Bytes body = SerializedBytes(TwoMemberTeam());
    // Skips three integers and the name, 0x81 'T' 0, to reach the member count at index 15. The
    // assertion guards this offset: if the layout changes, the test stops before it alters some
    // other byte.
    const std::size_t countAt = 12 + 3;
    ASSERT_EQ(body[countAt], 0x82);
    // Claims three members where the body has two, so the read runs out of bytes at the third.
    body[countAt] = 0x83;
    serialbuffer in(body);
    KQ_TeamInfo team;
    // Five old entries must not survive, even though the read fails.
    team.GetMemberList().List.resize(5);
    EXPECT_FALSE(team.Deserialize(in));
    EXPECT_EQ(team.Name, u"T");
    ASSERT_EQ(team.GetMemberList().List.size(), 2u);
    EXPECT_EQ(team.GetMemberList().List[1].PlayerName, u"BC");

    // A name longer than the body: the read fails and the name is left empty.
    serialbuffer shortName(B({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0x85, 'A', 0}));
    // The count asks for five units, ten bytes, and two bytes are left. The fields before the name
    // are already replaced when the read fails, while sex, which comes after it, keeps its old 1.
    // A record whose read failed is therefore a mix of new and old values.
    KQ_TeamPlayerInfo member = Member(1, u"old");
    EXPECT_FALSE(member.Deserialize(shortName));
    EXPECT_TRUE(member.PlayerName.empty());
    EXPECT_EQ(member.LastCreateTime, 3u);
    EXPECT_EQ(member.GetSex(), 1);
}

TEST(TeamRecords, Dumps) {
    EXPECT_EQ(CapturedDump([] { Member(1, u"Ann").Dump(); }),
              ">>>>> KQ_TeamPlayerInfo::Dump\n"
              ">> PlayerID = 1\n"
              ">> TeamID = 7\n"
              ">> LastCreateTime = 100\n"
              ">> PlayerNameLength = 3\n"
              ">> PlayerName = Ann\n"
              ">> Sex = 1\n"
              ">> Rank = 4\n"
              "<<<<< KQ_TeamPlayerInfo::Dump\n");

    // The text of a member dump was checked above, so it can serve as a building block here. The
    // team expectations then cover the lines around it.
    const std::string memberA = CapturedDump([] { Member(1, u"A").Dump(); });
    const std::string memberBC = CapturedDump([] { Member(2, u"BC").Dump(); });
    const KQ_TeamInfo team = TwoMemberTeam();
    EXPECT_EQ(CapturedDump([&] { team.Dump(); }),
              ">>>>> KQ_TeamInfo::Dump\n"
              ">> TeamID = 7\n"
              ">> CreateTime = 100\n"
              ">> TeamLeaderID = 1\n"
              " >> NameLength : 1\n"
              " >> Name : T\n"
              ">> MemberList Size = 2\n"
              ">>>> Member[0]\n" +
                  memberA + ">>>> Member[1]\n" + memberBC + "<<<<< KQ_TeamInfo::Dump\n");
    // The list has a dump of its own with List[i] headings, whereas the team's dump labels the
    // same members Member[i].
    EXPECT_EQ(CapturedDump([&] { team.GetMemberList().Dump(); }),
              ">>>>> KQ_TeamPlayerInfoList::Dump\n"
              ">> ListSize = 2\n"
              ">>>> List[0]\n" +
                  memberA + ">>>> List[1]\n" + memberBC + "<<<<< KQ_TeamPlayerInfoList::Dump\n");

    KQ_RequestCreateTeam create;
    create.SetTeamName(u"Red");
    create.SetTeamLeaderID(9);
    EXPECT_EQ(CapturedDump([&] { create.Dump(); }),
              ">>>>> KQ_RequestCreateTeam::Dump\n>> TeamName = Red\n>> TeamLeaderID = 9\n"
              "<<<<< KQ_RequestCreateTeam::Dump\n");
    KQ_RequestAddTeamMember add;
    // The leader and team ids stay unset on purpose, to show that they print as 4294967295.
    add.SetAddPlayerID(2);
    EXPECT_EQ(CapturedDump([&] { add.Dump(); }),
              ">>>>> KQ_RequestAddTeamMember::Dump\n>> TeamLeaderID = 4294967295\n>> AddPlayerID = 2\n"
              ">> TeamID = 4294967295\n<<<<< KQ_RequestAddTeamMember::Dump\n");
    KQ_RequestDismissTeamMember dismiss;
    dismiss.SetDismissPlayerID(3);
    EXPECT_EQ(
        CapturedDump([&] { dismiss.Dump(); }),
        ">>>>> KQ_RequestDismissTeamMember::Dump\n>> TeamLeaderID = 4294967295\n>> DismissPlayerID = 3\n"
        ">> TeamID = 4294967295\n<<<<< KQ_RequestDismissTeamMember::Dump\n");
    KQ_RequestLeaveTeam leave;
    leave.SetLeavePlayerID(4);
    EXPECT_EQ(CapturedDump([&] { leave.Dump(); }),
              ">>>>> KQ_RequestLeaveTeam::Dump\n>> LeavePlayerID = 4\n>> TeamID = 4294967295\n"
              "<<<<< KQ_RequestLeaveTeam::Dump\n");
}

}  // namespace
