/*
 * Drives conversation windows through button presses, confirmed input and dropped players, and
 * checks the chat session behind them. A test opens a session, which brings its window along, then
 * reads the outcome from the member list, the sent messages, the message box or the window's own
 * log. Sessions are looked up by a key that includes the own id, a stamp and the kind. A closed
 * window leaves the manager's list with a drawn frame, so the order of press, check and frame
 * matters.
 */
#include "client/sheetwindows/ConversationWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/comms/ChatSession.h"
#include "client/core/SupportTexts.h"
#include "client/sheetwindows/tests/CommunityFixture.h"
#include "client/ui/widgets/UiEditBox.h"

namespace {

using namespace communitytest;

// The number SentOf takes to pick group lines out of the sent messages.
constexpr std::uint32_t kGroupLine = 3;

ChatMember Member(std::int32_t id, const std::u16string& name, std::int32_t state = 2) {
    ChatMember member;
    member.SetPlayerId(id);
    member.SetName(name);
    member.SetState(state);
    return member;
}

// A group chat (kind 1) and a party chat (kind 2) of the own player, each with its window.
class ConversationWindowTest : public CommunityWindowsTest {
  protected:
    // The own player is added at once and counts as a member, so member totals in the tests are
    // one higher than the players they add.
    ChatSession& Open(std::uint32_t kind, std::uint32_t stamp = 100) {
        ChatSession* session = client.Sessions().GetOrCreate({kOwnId, stamp, kind, kOwnId});
        session->AddMember(Member(kOwnId, u"Ada"));
        Window(*session).Reset();
        Window(*session).EnableControls();
        Window(*session).ShowWindow();
        return *session;
    }
    // Needs a session whose window exists and is a ConversationWindow, because the result of the
    // cast is dereferenced directly.
    static ConversationWindow& Window(const ChatSession& session) {
        return *dynamic_cast<ConversationWindow*>(session.window);
    }
    static CUiEditBox& Input(ConversationWindow& window) {
        return *dynamic_cast<CUiEditBox*>(window.FindChild(ConversationWindow::kInput));
    }
    static void Press(ConversationWindow& window, std::uint32_t button) {
        window.OnNotify(button, ui_notify::kCommand, 0);
    }

    ConversationWindows conversations;
    ScopedPort<ConversationPort> installedConversations{&conversations};
};

TEST_F(ConversationWindowTest, TheLogDropsItsFirstThousandCharactersOnlyWhenALineWouldReach2000) {
    struct Case {
        std::size_t line;
        std::size_t kept;
    };
    // 1990 + 9 + its line break is 2000: the first 1000 go; 1990 + 8 + 1 stays below.
    for (const Case& c : {Case{9, 1990 - 1000 + 10}, Case{8, 1990 + 9}}) {
        ConversationWindow& window = Window(Open(kGroupChatSession));
        // The window adds a line break to the 1989 units, which gives the 1990 that both cases
        // start from.
        window.AppendChatLine(std::u16string(1989, u'a'));
        ASSERT_EQ(window.Log().size(), 1990u);
        window.AppendChatLine(std::u16string(c.line, u'b'));
        EXPECT_EQ(window.Log().size(), c.kept) << c.line;
        // The last c.line + 3 units are the old line's final a with its break, then the new line
        // with its own break: the cut takes text from the front only.
        EXPECT_EQ(window.Log().substr(window.Log().size() - c.line - 3),
                  u"a\n" + std::u16string(c.line, u'b') + u"\n");
        // Both cases open the same key, so the first session and its window are closed before the
        // second case asks for it.
        client.Sessions().CloseAll();
        client.Sessions().CloseAllWindows();
    }
}

TEST_F(ConversationWindowTest, ASlashLineIsDroppedAndAnyOtherGoesToTheSession) {
    ChatSession& session = Open(kGroupChatSession);
    session.AddMember(Member(8, u"Ben"));
    ConversationWindow& window = Window(session);
    Input(window).SetText(u"/party");
    window.OnNotify(ConversationWindow::kInput, ui_notify::kConfirmed, 0);
    EXPECT_EQ(Input(window).GetText(), u"") << "emptied";
    EXPECT_TRUE(SentOf(kGroupLine).empty()) << "no command runs from a conversation";
    EXPECT_EQ(window.LastLine(), u"");
    // The send button submits the text just as confirming the input box does, and both leave the
    // box empty.
    Input(window).SetText(u"hello Ben");
    Press(window, ConversationWindow::kSendButton);
    ASSERT_EQ(SentOf(kGroupLine).size(), 1u);
    EXPECT_EQ(window.LastLine(), u"hello Ben");
    EXPECT_EQ(Input(window).GetText(), u"");
    EXPECT_EQ(window.Log(), u"") << "lines reach the log only from the chat code";
}

TEST_F(ConversationWindowTest, APartyChatTakesItsSixteenthMemberAndRefusesTheSeventeenth) {
    ChatSession& session = Open(kPartyChatSession);
    // Ids 100 to 113 are 14 members; with the own player they make 15, one short of the limit of
    // 16.
    for (std::int32_t id = 100; id < 114; ++id) session.AddMember(Member(id, u"m"));
    ASSERT_EQ(session.MemberCount(), 15);
    testsupport::ListedPlayer kai(20, u"Kai"), lea(21, u"Lea");
    // The invite button takes its player from the HUD target, so the target is set before each
    // press.
    hud.target = 20;
    Press(Window(session), ConversationWindow::kInviteButton);
    EXPECT_EQ(session.MemberCount(), 16);
    ASSERT_NE(session.FindMember(20), nullptr);
    EXPECT_EQ(session.FindMember(20)->GetState(), 1) << "invited";
    EXPECT_EQ(ShownBox(), u"");
    hud.target = 21;
    Press(Window(session), ConversationWindow::kInviteButton);
    EXPECT_EQ(session.MemberCount(), 16);
    EXPECT_EQ(ShownBox(), ResourceText(294));
}

TEST_F(ConversationWindowTest, APartyInvitationKeepsALongNameWithinItsField) {
    ChatSession& session = Open(kPartyChatSession);
    // Of the 40 units 31 are kept, so that with the terminator the name fills 32.
    testsupport::ListedPlayer longName(20, std::u16string(40, u'k'));
    hud.target = 20;
    Press(Window(session), ConversationWindow::kInviteButton);
    ASSERT_NE(session.FindMember(20), nullptr);
    EXPECT_EQ(session.FindMember(20)->Name(), std::u16string(31, u'k')) << "31 units and the terminator";
}

TEST_F(ConversationWindowTest, AMemberRowDroppedInvitesOnlyIntoAGroupChat) {
    MemberEntry friendEntry;
    friendEntry.data.playerId = 30;
    friendEntry.data.status = 3;
    friendEntry.data.name = chatbytes::Terminated<kChatNameUnits>(u"Cid");
    friendEntry.condition = 1;
    client.FriendGroups().AddMember(0, friendEntry);
    testsupport::ListedPlayer cid(30, u"Cid");
    ChatSession& party = Open(kPartyChatSession, 100);
    ChatSession& group = Open(kGroupChatSession, 101);
    // The party window refuses player 30 here, while the group window takes the same drop below,
    // so the kind of chat decides and not the player.
    DropPlayer(Window(party), 30, 250, 200);
    EXPECT_EQ(party.FindMember(30), nullptr) << "the payload comes from a window";
    EXPECT_EQ(Manager().GetDragObject(), nullptr) << "released";
    DropPlayer(Window(group), 30, 250, 200);
    ASSERT_NE(group.FindMember(30), nullptr);
    EXPECT_EQ(group.FindMember(30)->Name(), u"Cid");
    EXPECT_EQ(Manager().GetDragObject(), nullptr);

    // The entry is reused with a new id and condition 0 instead of 1, so the group that accepted
    // player 30 now has an offline member to refuse.
    client.FriendGroups().Reset();
    friendEntry.data.playerId = 31;
    friendEntry.condition = 0;
    client.FriendGroups().AddMember(0, friendEntry);
    DropPlayer(Window(group), 31, 250, 200);
    EXPECT_EQ(group.FindMember(31), nullptr) << "an offline member is not invited";
    // The party that refused player 30 above takes the same player when the drop comes from the
    // world, without the two position arguments.
    DropPlayer(Window(party), 30);
    EXPECT_NE(party.FindMember(30), nullptr) << "a player from the world joins the party";
}

TEST_F(ConversationWindowTest, LeavingClosesTheSessionAndTheClosedWindowLeavesTheList) {
    ChatSession& session = Open(kGroupChatSession);
    // The key is copied before the press because the session it belongs to can no longer be found
    // afterwards.
    const ChatSessionKey key = session.Key();
    ConversationWindow* window = &Window(session);
    // Opening the chat may have sent messages of its own; clearing them leaves only what the leave
    // button sends.
    chat.sent.clear();
    Press(*window, ConversationWindow::kLeaveButton);
    EXPECT_EQ(client.Sessions().Find(key), nullptr);
    EXPECT_FALSE(window->IsVisible());
    EXPECT_EQ(Manager().GetTopWindow(), nullptr);
    ASSERT_EQ(SentOf(6).size(), 1u) << "one leave message";
    EXPECT_EQ(WordAt(SentOf(6)[0], 0), 2u) << "status 2: the session had only the own member";
    // The window is still read after the press, so its removal from the list has to wait for this
    // frame.
    DrawFrame();
    EXPECT_TRUE(client.Sessions().Windows().empty()) << "the deleted window left the manager's list";
}

}  // namespace
