#include "client/sheetwindows/ConversationWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "client/comms/ChatSession.h"
#include "client/ui/UiManager.h"

namespace {

TEST(ConversationWindow, TheLogDropsItsFirstThousandCharactersWhenALineWouldPass1999) {
    ConversationWindow window(ConversationView::kGroupChat);
    const std::u16string line(998, u'a');
    window.AppendChatLine(line);  // 999 with its line break
    window.AppendChatLine(line);  // 1998
    EXPECT_EQ(window.Log().size(), 1998u);
    EXPECT_TRUE(window.IsScrolledToEnd());
    window.AppendChatLine(u"b");  // 2000 would pass: the first 1000 go
    EXPECT_EQ(window.Log().size(), 1000u);
    EXPECT_EQ(window.Log().substr(996), u"a\nb\n");
    window.Reset();
    EXPECT_EQ(window.Log(), u"");
}

TEST(ConversationWindow, MembersParticipantsAndControlSwitchesAreKept) {
    ConversationWindow window(ConversationView::kPartyChat);
    window.AddMemberLine(u"Ann");
    window.AddMemberLine(u"Ben");
    window.SetParticipantCount(2);
    EXPECT_EQ(window.MemberLines(), (std::vector<std::u16string>{u"Ann", u"Ben"}));
    EXPECT_EQ(window.ParticipantText(), u"2 participants");
    window.ClearMemberList();
    EXPECT_TRUE(window.MemberLines().empty());

    window.DisableControl(3);
    EXPECT_TRUE(window.IsControlDisabled(3));
    EXPECT_TRUE(window.IsInvitationEnabled()) << "another control";
    window.DisableControl(ConversationView::kInvitationControl);
    EXPECT_FALSE(window.IsInvitationEnabled());
    window.SetControlsEnabled();
    EXPECT_FALSE(window.AreControlsEnabled());
    EXPECT_FALSE(window.IsInvitationEnabled());
    window.EnableControl();
    EXPECT_TRUE(window.IsInvitationEnabled());
    EXPECT_FALSE(window.AreControlsEnabled());
    window.EnableControls();
    EXPECT_TRUE(window.AreControlsEnabled());
    EXPECT_FALSE(window.IsControlDisabled(3));
}

TEST(ConversationWindows, MakeAWindowOfEachKindInTheUiWithItsSessionAndNoneOfOtherKinds) {
    ConversationWindows windows;
    ChatSession chat{ChatSessionKey{7, 1, 2, 7, 0}};
    ChatSession* session = &chat;
    EXPECT_EQ(windows.CreateConversationWindow(3, session), nullptr);
    EXPECT_EQ(CUiManager::GetInstance().Windows().Count(), 0u);
    ConversationView* party = windows.CreateConversationWindow(ConversationView::kPartyChat, session);
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->Session(), session);
    EXPECT_EQ(party->ConversationKind(), ConversationView::kPartyChat);
    EXPECT_EQ(CUiManager::GetInstance().FindWindowById(ConversationWindow::kPartyChatLayout),
              dynamic_cast<CUiWindow*>(party));
    auto* window = dynamic_cast<ConversationWindow*>(party);
    EXPECT_FALSE(window->IsVisible()) << "hidden until the player opens or joins the chat";
    party->ShowWindow();
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(CUiManager::GetInstance().GetTopWindow(), window);
    party->HideWindow();
    EXPECT_FALSE(window->IsVisible());
    CUiManager::GetInstance().RemoveAllWindows();
}

}  // namespace
