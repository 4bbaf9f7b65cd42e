// What the chat bar and the team pages send, as the communication server receives it: a loopback peer
// takes each request frame and the test compares its body with the body the peer's own writer makes from
// the wire description (little-endian words, texts as a count and UTF-16 units, lists as a count and
// their words).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "client/comms/TeamMessageDispatch.h"
#include "client/comms/tests/LoopbackChatLogin.h"
#include "client/core/MessageBoxPort.h"
#include "client/gamewindow/MessageBoxCatalogue.h"
#include "client/session/CommsServerConnection.h"
#include "client/session/tests/SessionTestSupport.h"
#include "client/sheetwindows/ChatInputWindow.h"
#include "client/sheetwindows/CommunityWindow.h"
#include "client/sheetwindows/TeamPages.h"
#include "client/sheetwindows/tests/CommunityFixture.h"
#include "client/ui/widgets/UiEditBox.h"
#include "client/ui/widgets/UiLabel.h"
#include "tests/peers/GameServerPeer.h"

namespace {

using namespace communitytest;
using testpeers::BodyWriter;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kNone = 0xFFFFFFFF;
constexpr std::uint32_t kTeam = 50;

// A relayed message: its inner id, the one receiver, then the inner body.
Bytes Relay(std::uint32_t innerId, std::uint32_t to, const Bytes& inner) {
    Bytes body = BodyWriter().U32(innerId).Count(1).U32(to).Bytes();
    body.insert(body.end(), inner.begin(), inner.end());
    return body;
}
// The invitation's answer: section 30, code 2 (accepted, the success code) or 1, the team, then the own
// player third.
Bytes Answer(std::uint16_t code) {
    return BodyWriter().U16(30).U16(code).U32(kTeam).U32(0).U32(kOwnId).U32(0).U32(0).U32(0).Bytes();
}

class CommunityRequestsTest : public CommunityWindowsTest {
  protected:
    CommunityRequestsTest() {
        SetChatLineSink(nullptr);
        RebuildCommsServerConnection(sessiontest::kTestKey, sessiontest::TestTable());
        CommsServerConnection& connection = GetCommsServerConnection();
        connection.ownPlayerId = kOwnId;
        EXPECT_TRUE(connection.Open("127.0.0.1", peer.Port(), 0, 1));
        EXPECT_TRUE(peer.Accept());
    }
    ~CommunityRequestsTest() override {
        CommsServerConnection& connection = GetCommsServerConnection();
        connection.Close();
        connection.ownPlayerId = kNone;
        connection.ownTeamId = kNone;
        connection.ownTeamInfo = KQ_TeamInfo{};
    }
    void LeadTeam() {
        CommsServerConnection& connection = GetCommsServerConnection();
        connection.ownTeamId = kTeam;
        connection.ownTeamInfo.TeamID = kTeam;
        connection.ownTeamInfo.TeamLeaderID = kOwnId;
        connection.ownTeamInfo.Name = u"Wolves";
        for (std::uint32_t id : {static_cast<std::uint32_t>(kOwnId), 8u}) {
            KQ_TeamPlayerInfo member;
            member.PlayerID = id;
            member.TeamID = kTeam;
            connection.ownTeamInfo.MemberList.List.push_back(member);
        }
    }
    void JoinTeam() {
        LeadTeam();
        GetCommsServerConnection().ownTeamInfo.TeamLeaderID = 8;
    }
    // The next message the server sent, polled as the notice pump polls it and handed to the team
    // handlers.
    bool DispatchNextNotice() {
        const auto deadline = std::chrono::steady_clock::now() + testpeers::kGenerousDeadline;
        CommsMessage message;
        return loopbackchat::Until(deadline, [&] {
            if (!GetCommsServerConnection().Poll(message)) return false;
            TeamMessageDispatch(message);
            return true;
        });
    }
    std::optional<testpeers::Frame> Next() { return peer.ReceiveRequest(); }
    void ExpectRequest(std::uint32_t code, const Bytes& body, const char* what) {
        const std::optional<testpeers::Frame> frame = Next();
        ASSERT_TRUE(frame) << what;
        EXPECT_EQ(frame->code, code) << what;
        EXPECT_EQ(frame->body, body) << what;
    }

    sessiontest::DumpCapture output;
    testpeers::GameServerPeer peer{sessiontest::TestKeys()};
};

TEST_F(CommunityRequestsTest, TheChatBarsLinesReachTheServer) {
    ChatInputWindow& bar = Open<ChatInputWindow>();
    auto& input = *dynamic_cast<CUiEditBox*>(bar.FindChild(ChatInputWindow::kInputLine));
    input.SetText(u"hello all");
    bar.SubmitLine();
    // Ordinary chat (kind 0) for every tracked player: only the own one is listed.
    ExpectRequest(5, BodyWriter().U32(kOwnId).WideText(u"hello all").U32(0).Count(1).U32(kOwnId).Bytes(),
                  "ordinary chat");
}

TEST_F(CommunityRequestsTest, TheTeamPagesRequestsReachTheServer) {
    TeamOrganizeWindow& organize = Open<TeamOrganizeWindow>();
    dynamic_cast<CUiEditBox*>(organize.FindChild(TeamOrganizeWindow::kNameField))->SetText(u"Wolves");
    // The founding question's yes finds the page and sends; the page's controls come back.
    OnTeamCreateAnswer(kBoxAccept, TeamOrganizeWindow::kId);
    EXPECT_TRUE(organize.FindChild(TeamOrganizeWindow::kCreateButton)->IsEnabled());
    ExpectRequest(0x90000, BodyWriter().WideText(u"Wolves").U32(kOwnId).Bytes(), "the founding");

    LeadTeam();
    Open<TeamDisbandWindow>();
    OnTeamDisbandAnswer(kBoxAccept, TeamDisbandWindow::kId);
    ExpectRequest(0x90005, BodyWriter().U32(kOwnId).U32(kNone).U32(kTeam).Bytes(), "the disbanding");

    TeamChatWindow& chat = Open<TeamChatWindow>();
    dynamic_cast<CUiEditBox*>(chat.FindChild(TeamChatWindow::kInput))->SetText(u"regroup");
    chat.OnNotify(TeamChatWindow::kInput, ui_notify::kConfirmed, 0);
    ExpectRequest(5, BodyWriter().U32(kOwnId).WideText(u"regroup").U32(2).Count(1).U32(8).Bytes(),
                  "team chat to the other member");

    TeamInvitationSentWindow& inviting = Open<TeamInvitationSentWindow>();
    inviting.SetWindowArgument1(20);
    inviting.SetWindowArgument2(kTeam);
    inviting.OnNotify(TeamInvitationSentWindow::kWithdrawButton, ui_notify::kCommand, 0);
    ExpectRequest(9,
                  Relay(0x90008, 20, BodyWriter().U64(std::uint64_t{kOwnId} << 32 | kTeam).U8(255).Bytes()),
                  "the withdrawal");

    TeamInvitationWindow& invitation = Open<TeamInvitationWindow>();
    for (std::uint16_t code : {std::uint16_t{2}, std::uint16_t{1}}) {
        invitation.SetWindowArgument1(8);
        invitation.SetWindowArgument2(kTeam);
        invitation.OnNotify(
            code == 2 ? TeamInvitationWindow::kAcceptButton : TeamInvitationWindow::kRefuseButton,
            ui_notify::kCommand, 0);
        ExpectRequest(9, Relay(0x98007, 8, Answer(code)), code == 2 ? "the acceptance" : "the refusal");
    }
    // Hidden, the page holds no invitation: its buttons send nothing.
    invitation.OnNotify(TeamInvitationWindow::kAcceptButton, ui_notify::kCommand, 0);
    GetCommsServerConnection().RequestPlayerName(0xBEEF);
    const std::optional<testpeers::Frame> marker = Next();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->code, 0xAu) << "nothing before the marker";
}

TEST_F(CommunityRequestsTest, AMembersLeaveReachesTheServer) {
    JoinTeam();
    TeamWindow& team = Open<TeamWindow>();
    team.OnNotify(TeamWindow::kLeaveButton, ui_notify::kCommand, 0);
    OnTeamLeaveAnswer(kBoxAccept, TeamWindow::kId);
    // The leaving player, then the team: two words.
    ExpectRequest(0x90003, BodyWriter().U32(kOwnId).U32(kTeam).Bytes(), "the leave");
}

// The server relays an invitation with the sender it knows in the header's id words 1 and 2; the body the
// sending client wrote names another inviter and another team. The page takes the stamped ones, shows
// the stamped sender's name, and its answer goes to that sender.
TEST_F(CommunityRequestsTest, ARelayedInvitationIsTheStampedSenders) {
    testsupport::ListedPlayer kai(20, u"Kai");
    testsupport::ListedPlayer rin(30, u"Rin");
    TeamInvitationWindow& invitation = Open<TeamInvitationWindow>();
    invitation.Hide();
    testpeers::Frame relayed;
    relayed.code = 0x90007;
    relayed.ids = {0, 20, kTeam};
    relayed.body = BodyWriter().WideText(u"Bears").U32(99).U32(30).Bytes();
    ASSERT_TRUE(peer.Send(relayed));
    ASSERT_TRUE(DispatchNextNotice());

    ASSERT_TRUE(invitation.IsVisible());
    EXPECT_EQ(invitation.GetWindowArgument1(), 20u);
    EXPECT_EQ(invitation.GetWindowArgument2(), kTeam);
    EXPECT_EQ(dynamic_cast<CUiLabel*>(invitation.FindChild(TeamInvitationWindow::kLabel))->GetText(),
              u"[Bears] Kai");
    invitation.OnNotify(TeamInvitationWindow::kAcceptButton, ui_notify::kCommand, 0);
    ExpectRequest(9, Relay(0x98007, 20, Answer(2)),
                  "the acceptance to the stamped sender, for the stamped team");
}

// The member list's add request over the chat service: the chat server on loopback receives the friend
// status (code 12) and reads it by its layout: the section at 0, the own record at 4 and the friend's at
// 84 (user id, player id, group bits, status, a name of 32 UTF-16 units).
TEST_F(CommunityRequestsTest, TheMemberListsAddRequestReachesTheChatServer) {
    testpeers::ChatServerPeer server{testsupport::ShippedScrambleTable()};
    cmsClientEx online{testsupport::ShippedScrambleTable()};
    const auto deadline = std::chrono::steady_clock::now() + testpeers::kGenerousDeadline;
    ASSERT_TRUE(loopbackchat::ConnectAndLogIn(online, server, kOwnId, deadline));
    client.AttachChatClient(&online);
    testsupport::ListedPlayer kai(20, u"Kai");
    kai.player.userId = 77;
    hud.target = 20;
    CommunityWindow& members = Open<CommunityWindow>();
    members.OnNotify(CommunityWindow::kAddButton, ui_notify::kCommand, 0);

    const auto request = [&]() -> std::optional<testpeers::ChatServerPeer::Delivery> {
        for (const auto& delivery : server.Deliveries())
            if (delivery.userCode == 12) return delivery;
        return std::nullopt;
    };
    ASSERT_TRUE(loopbackchat::Until(deadline, [&] { return request().has_value(); }));
    const Bytes payload = request()->payload;
    ASSERT_EQ(payload.size(), 164u);
    // The chat payloads are little-endian.
    Bytes expectedFriend;
    for (std::uint32_t word : {77u, 20u, 0u, 1u})
        for (int shift = 0; shift < 32; shift += 8)
            expectedFriend.push_back(static_cast<std::uint8_t>(word >> shift));
    for (char16_t unit : std::u16string(u"Kai")) {
        expectedFriend.push_back(static_cast<std::uint8_t>(unit));
        expectedFriend.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    expectedFriend.resize(80, 0);
    EXPECT_EQ(WordAt(payload, 0), 2u) << "section 2: the request";
    EXPECT_EQ(Bytes(payload.begin() + 84, payload.end()), expectedFriend)
        << "user 77, player 20, group 0, status 1 (asked), the name and zeros after it";
    client.AttachChatClient(&chat);
    online.Disconnect();
}

}  // namespace
