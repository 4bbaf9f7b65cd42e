/*
 * Exercises the team pages by calling their methods or sending them notices, then reading the
 * shown box, the message log and the state of their controls. The pages take the player's team
 * from the comms connection and the other players from the session's cache, so a test first sets
 * these through the fixture's helpers. Connection, log and cache are shared by the whole process,
 * which is why the fixture puts them back when it ends. Steps that expect a particular box, or
 * none, clear the box queue first where an earlier step may have left one open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/core/SupportTexts.h"
#include "client/core/WindowsPort.h"
#include "client/gamewindow/JournalPosting.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/gamewindow/MessageLog.h"
#include "client/session/ClientSession.h"
#include "client/session/CommsServerConnection.h"
#include "client/sheetwindows/TeamPages.h"
#include "client/sheetwindows/TeamWindows.h"
#include "client/sheetwindows/tests/CommunityFixture.h"
#include "client/ui/widgets/UiButton.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiLabel.h"
#include "client/ui/widgets/UiListView.h"
#include "platform/text/Utf8.h"
#include "platform/text/WideFormat.h"

namespace {

using namespace communitytest;

// All bits set: here the value for no team, no own player and a page without an invitation.
constexpr std::uint32_t kNone = 0xFFFFFFFF;

// The team pages of the sample set; the own player 7 in team 50 ("Wolves") that the test's leader leads.
class TeamWindowTest : public CommunityWindowsTest {
  protected:
    TeamWindowTest() {
        GetMessageLog().Clear();
        organize = &Open<TeamOrganizeWindow>();
        members = &Open<TeamWindow>();
        members->Reset();
        inviting = &Open<TeamInvitationSentWindow>();
        invitation = &Open<TeamInvitationWindow>();
        // Hidden from the start, so that a later IsShown() proves the step under test. The
        // invitation cases depend on it, since the page must stay hidden through four refusals.
        for (GameWindow* page : std::initializer_list<GameWindow*>{organize, members, inviting, invitation})
            page->Hide();
        // The player's nation is 1; the invitation case with nationality 2 is foreign by
        // comparison with this record.
        KQ_Player own;
        own.nationality = 1;
        GetClientSession()->SetPlayerRecord(own);
    }
    ~TeamWindowTest() override {
        // These objects are reached through global getters and outlive the fixture. Without the
        // reset the next test would begin as a member of team 50 with old lines in the log.
        CommsServerConnection& connection = GetCommsServerConnection();
        connection.ownPlayerId = kNone;
        connection.ownTeamId = kNone;
        connection.ownTeamInfo = KQ_TeamInfo{};
        GetMessageLog().Clear();
        GetClientSession()->PlayerCache().Clear();
    }
    // The own team of the member count, led by the leader.
    void InTeam(std::uint32_t leader, std::size_t count = 3) {
        CommsServerConnection& connection = GetCommsServerConnection();
        connection.ownPlayerId = kOwnId;
        connection.ownTeamId = 50;
        connection.ownTeamInfo.TeamID = 50;
        connection.ownTeamInfo.TeamLeaderID = leader;
        connection.ownTeamInfo.Name = u"Wolves";
        // Lets a test call this again with another size: without the clear, a team of 30 followed
        // by one of 29 would hold 59 members.
        connection.ownTeamInfo.MemberList.List.clear();
        for (std::size_t i = 0; i < count; ++i) {
            KQ_TeamPlayerInfo member;
            // The first member is the own player and the rest count up from 101, so a team of 3
            // holds kOwnId, 101 and 102. That keeps the fillers apart from players 8 and 20, whom
            // the tests use by number.
            member.PlayerID = i == 0 ? kOwnId : static_cast<std::uint32_t>(100 + i);
            member.TeamID = 50;
            connection.ownTeamInfo.MemberList.List.push_back(member);
        }
    }
    // The player cached with its nationality and team.
    void Cache(std::uint32_t id, std::uint8_t nationality, std::uint32_t team = kNone) {
        // Goes through the cache's ordinary coordinate update with a list of one. The invitation
        // cases call this repeatedly for player 20 and rely on the newer nationality and team
        // replacing the older ones.
        KQ_PlayerCoordDataList list;
        KQ_PlayerCoordData record;
        record._player_id = id;
        record.Nationality = nationality;
        record.TeamID = team;
        list.List.push_back(record);
        GetClientSession()->PlayerCache().UpdateCoordData(list, {}, 0);
    }
    static bool Enabled(const GameWindow& window, std::uint32_t id) {
        // The id must belong to a child of the window, because the found control is used directly.
        return window.FindChild(id)->IsEnabled();
    }
    std::vector<std::u16string> TeamLog() const {
        std::vector<std::u16string> lines;
        // Keeps the order of the log and leaves out every other kind of entry, so tests can index
        // the result by the order of posting.
        for (const auto& entry : GetMessageLog().Entries())
            if (entry.kind == journal_kind::kTeam) lines.push_back(entry.text);
        return lines;
    }
    std::vector<std::u16string> Journal() const {
        std::vector<std::u16string> lines;
        for (const auto& entry : GetMessageLog().Entries()) lines.push_back(entry.text);
        return lines;
    }

    TeamOrganizeWindow* organize = nullptr;
    TeamWindow* members = nullptr;
    TeamInvitationSentWindow* inviting = nullptr;
    TeamInvitationWindow* invitation = nullptr;
};

TEST_F(TeamWindowTest, ATeamNameStartsWithALetterOrDigitAndPassesTheWordFilter) {
    struct Case {
        std::u16string name;
        std::int32_t text;
    };
    // Names beginning with a sign are refused with text 462 for their shape. "badboys" has a good
    // shape and gets the same text from the word filter, while "a_-.9" and "9lives" pass both
    // checks and get 461.
    const Case cases[] = {
        {u"_x", 462}, {u"-x", 462}, {u".x", 462}, {u"a_-.9", 461}, {u"9lives", 461}, {u"badboys", 462},
    };
    auto& field = *dynamic_cast<CUiEditBox*>(organize->FindChild(TeamOrganizeWindow::kNameField));
    for (const Case& c : cases) {
        Registry().Queue().Clear();
        field.SetText(c.name);
        organize->OnNotify(TeamOrganizeWindow::kCreateButton, ui_notify::kCommand, 0);
        EXPECT_EQ(ShownBox(), platform::WideFormatString(ResourceText(c.text).c_str(), c.name.c_str()))
            << platform::Utf16ToUtf8(c.name);
        EXPECT_FALSE(Enabled(*organize, TeamOrganizeWindow::kCreateButton)) << "off while the box is open";
        // The open box has left the button off; turning the controls on again gives the next name
        // the same starting state.
        organize->EnableControls();
    }
    // Three of the six names, "a_-.9", "9lives" and "badboys", reach the word filter, hence three
    // entries. The names starting with a sign are turned away before it is asked.
    EXPECT_EQ(hud.lists, (std::vector<std::int32_t>{2, 2, 2})) << "list 2, only for names of the right shape";
    Registry().Queue().Clear();
    field.SetText(u"");
    organize->CreateTeam();
    EXPECT_EQ(ShownBox(), u"") << "an empty name does nothing";
    EXPECT_TRUE(Enabled(*organize, TeamOrganizeWindow::kCreateButton));
}

TEST_F(TeamWindowTest, TheNameFieldTakesOnlyTheNameCharacters) {
    organize->Show();
    auto& field = *dynamic_cast<CUiEditBox*>(organize->FindChild(TeamOrganizeWindow::kNameField));
    // Typed characters go to the focused control, so the field needs the focus before Type().
    Manager().SetFocus(&field);
    // Eleven characters are typed and eight stay: the space, the exclamation mark and the Japanese
    // letter are dropped one by one, without rejecting what surrounds them.
    Type(u"a b!c_-.Z9\u3042");
    EXPECT_EQ(field.GetText(), u"abc_-.Z9");
}

TEST_F(TeamWindowTest, AMemberAddedTwiceIsOneRowAndRankChangesGoToTheTeamLog) {
    members->AddMember({u"Kai", 8, 1, 3, 1, false});
    members->AddMember({u"Kai again", 8, 1, 3, 1, false});
    // Ada is the one with the leader flag set and is still expected in the second row, after Kai
    // whose flag is false.
    members->AddMember({u"Ada", kOwnId, 2, 5, 1, true});
    ASSERT_EQ(members->List()->GetCount(), 2);
    EXPECT_EQ(members->List()->GetRowCells(0)->GetCellAt(0)->text, u"Kai") << "the leader flag orders up";
    EXPECT_EQ(members->List()->GetRowCells(1)->GetCellAt(2)->text, u"female");
    // The change to 4 is logged with text 495 and the drop from 4 to 2 with text 496. The repeated
    // 2 changes nothing, so three calls leave two lines.
    members->UpdateMemberRank(8, u"Kai", 1, 4);
    members->UpdateMemberRank(8, u"Kai", 1, 2);
    members->UpdateMemberRank(8, u"Kai", 1, 2);
    const std::u16string rank4 = TeamWindow::RankName(4), rank2 = TeamWindow::RankName(2);
    EXPECT_EQ(TeamLog(), (std::vector<std::u16string>{
                             platform::WideFormatString(ResourceText(495).c_str(), u"Kai", rank4.c_str()),
                             platform::WideFormatString(ResourceText(496).c_str(), u"Kai", rank2.c_str())}));
    // The second call repeats status 0 and the third has its announce flag off, so one line joins
    // the two rank lines, at index 2.
    members->UpdateMemberStatus(8, 0, true);
    members->UpdateMemberStatus(8, 0, true);
    members->UpdateMemberStatus(8, 1, false);
    ASSERT_EQ(TeamLog().size(), 3u) << "only an announced change";
    EXPECT_EQ(TeamLog()[2], platform::WideFormatString(ResourceText(492).c_str(), u"Kai", u"Offline"));
    EXPECT_EQ(members->List()->GetRowCells(0)->GetCellAt(3)->text, std::u16string(1, char16_t(1987)));
}

TEST_F(TeamWindowTest, TheLeaderCannotExpelHimselfNorLeave) {
    InTeam(kOwnId);
    members->AddMember({u"Ada", kOwnId, 2, 5, 1, true});
    members->AddMember({u"Kai", 8, 1, 3, 1, false});
    members->SetLeaderMode();
    EXPECT_FALSE(Enabled(*members, TeamWindow::kLeaveButton));
    members->SelectMember(kOwnId);
    // The list's selection notice is sent by hand, so that the page works out its buttons for the
    // selected row before they are checked.
    members->OnNotify(TeamWindow::kList, CUiListBox::kSelectionChanged, 0);
    EXPECT_FALSE(Enabled(*members, TeamWindow::kExpelButton)) << "his own row";
    // Called directly, past the disabled buttons: the methods themselves must refuse, not merely
    // the controls.
    members->Expel();
    members->Leave();
    EXPECT_EQ(ShownBox(), u"") << "neither expel nor leave asks";
    members->SelectMember(8);
    members->OnNotify(TeamWindow::kList, CUiListBox::kSelectionChanged, 0);
    EXPECT_TRUE(Enabled(*members, TeamWindow::kExpelButton));
    members->Expel();
    EXPECT_EQ(ShownBox(), platform::WideFormatString(ResourceText(486).c_str(), u"Kai"));

    // The expel question is still in the queue and would be read in place of the leave question.
    // The team then gets player 8 as leader, which makes the own player an ordinary member who may
    // leave but not expel.
    Registry().Queue().Clear();
    InTeam(8);
    members->SetMemberMode();
    EXPECT_TRUE(Enabled(*members, TeamWindow::kLeaveButton));
    EXPECT_FALSE(Enabled(*members, TeamWindow::kExpelButton));
    members->Leave();
    EXPECT_EQ(ShownBox(), platform::WideFormatString(ResourceText(485).c_str(), u"Wolves"));
}

TEST_F(TeamWindowTest, AnInvitationIsCheckedLocallyBeforeItGoesOut) {
    // Gives player 20 the name Kai for the length of the test; the box texts and the page title
    // are expected to carry it.
    testsupport::ListedPlayer kai(20, u"Kai");
    struct Case {
        const char* what;
        std::size_t teamSize;
        std::uint8_t nationality;
        std::uint32_t team;
        std::u16string box;
        std::u16string journal;
        bool sent;
    };
    // Each refused row breaks a single rule, so its answer can come from that check alone. The row
    // for the own team starts at 28 because player 20 is added to it below, making 29 and staying
    // under the full 30.
    const Case cases[] = {
        {"a full team", 30, 1, kNone, ResourceText(494), u"", false},
        {"the other nation", 29, 2, kNone, u"", ResourceText(479), false},
        {"one of the own team", 28, 1, 50, platform::WideFormatString(ResourceText(489).c_str(), u"Kai"), u"",
         false},
        {"one of another team", 29, 1, 60, platform::WideFormatString(ResourceText(490).c_str(), u"Kai"), u"",
         false},
        {"a free player", 29, 1, kNone, u"", u"", true},
    };
    hud.target = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Registry().Queue().Clear();
        GetMessageLog().Clear();
        // Builds the member list anew for each case, which also removes player 20 again after the
        // case that put him in the team.
        InTeam(kOwnId, c.teamSize);
        if (c.team == 50) {
            KQ_TeamPlayerInfo member;
            member.PlayerID = 20;
            GetCommsServerConnection().ownTeamInfo.MemberList.List.push_back(member);
        }
        Cache(20, c.nationality, c.team);
        KQ_PlayerCoordData cached;
        // Makes sure Invite() finds a cached player, so that a refusal comes from the case's own
        // data.
        ASSERT_TRUE(GetClientSession()->PlayerCache().GetCoordData(20, cached));
        members->Invite();
        EXPECT_EQ(ShownBox(), c.box);
        EXPECT_EQ(Journal(),
                  c.journal.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{c.journal});
        // The free player has to be the last case: the page stays open after it, and the arguments
        // checked below, target 20 and team 50, are the ones it left.
        EXPECT_EQ(inviting->IsShown(), c.sent);
    }
    EXPECT_EQ(inviting->GetWindowArgument1(), 20u);
    EXPECT_EQ(inviting->GetWindowArgument2(), 50u);
    EXPECT_EQ(inviting->TitleText(), u"Kai");
    inviting->Hide();
    EXPECT_EQ(inviting->GetWindowArgument1(), kNone) << "hidden, the page forgets the invitation";
}

TEST_F(TeamWindowTest, TheInvitationPageAnswersOnlyAPendingInvitation) {
    // A separate object, yet what it sets shows up on the page the fixture opened: windows are
    // looked up by number, not held by it.
    TeamWindows windows;
    windows.SetWindowArgument1(team_window::kInvitation, 8);
    windows.SetWindowArgument2(team_window::kInvitation, 51);
    windows.SetWindowTitleText(team_window::kInvitation, u"Bears");
    windows.ShowWindow(team_window::kInvitation, true);
    EXPECT_EQ(dynamic_cast<CUiLabel*>(invitation->FindChild(TeamInvitationWindow::kLabel))->GetText(),
              u"Bears");
    EXPECT_EQ(windows.GetWindowArgument2(team_window::kInvitation), 51u);
    windows.DisableInvitationButtons();
    EXPECT_FALSE(Enabled(*invitation, TeamInvitationWindow::kAcceptButton));
    invitation->OnNotify(0, ui_notify::kFrame, 0);
    EXPECT_TRUE(Enabled(*invitation, TeamInvitationWindow::kAcceptButton)) << "the next frame turns them on";
    // Refusing hides the page, and its first argument falls back to kNone. A number without a
    // window reads 0 instead, so the two answers must not be confused.
    invitation->OnNotify(TeamInvitationWindow::kRefuseButton, ui_notify::kCommand, 0);
    EXPECT_FALSE(invitation->IsShown());
    EXPECT_EQ(windows.GetWindowArgument1(team_window::kInvitation), kNone);
    EXPECT_EQ(windows.GetWindowArgument1(9999), 0u) << "a window that is not there keeps nothing";
}

TEST_F(TeamWindowTest, TheTeamChatShowsTheTeamLinesUntilItIsCleared) {
    auto& chat = Open<TeamChatWindow>();
    chat.Hide();
    // Posted while the chat is hidden, so the text found on opening must come from the message log
    // and not from lines appended live.
    for (const char16_t* line : {u"one", u"two"}) PostTeamLogMessage(line);
    PostJournalInfo(u"not a team line");
    members->OpenTeamChat();
    EXPECT_FALSE(chat.IsShown()) << "outside a team";
    InTeam(8);
    members->OpenTeamChat();
    EXPECT_TRUE(chat.IsShown());
    EXPECT_EQ(chat.LogText(), u"one\ntwo\n") << "the team lines of the message log";
    PostTeamLogMessage(u"three");
    EXPECT_EQ(chat.LogText(), u"one\ntwo\nthree\n") << "a new team line is appended";
    // Empties the open page as well as the log's team entries; the journal line is of another kind
    // and stays.
    TeamWindows().ClearTeamLog();
    EXPECT_EQ(chat.LogText(), u"");
    EXPECT_EQ(Journal(), std::vector<std::u16string>{u"not a team line"}) << "only the team lines go";
}

}  // namespace
