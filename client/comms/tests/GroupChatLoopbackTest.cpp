#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "client/comms/CommunicationClient.h"
#include "client/comms/GroupChatReceiver.h"
#include "client/comms/tests/LoopbackChatLogin.h"
#include "client/core/ConversationPort.h"
#include "client/sheetwindows/ConversationWindow.h"
#include "tests/support/SampleResources.h"
#include "tests/support/ScopedPort.h"

namespace {

using loopbackchat::TwoPlayers;

// Two players, Ann (7) and Ben (8), each a communication client of its own with its chat client logged
// in to the chat server on loopback; their conversation windows are the first versions in the UI.
TEST(GroupChatOnLoopback, AnInviteeJoinsAtOnceAndTheInvitersListShowsIt) {
    testsupport::RegisterCommunityWindowLayouts();
    ConversationWindows conversations;
    ScopedPort<ConversationPort> installed(&conversations);
    std::array<CommunicationClient, 2> clients;
    CommunicationClient& ann = clients[0];
    CommunicationClient& ben = clients[1];
    TwoPlayers players(ann, ben);
    ASSERT_TRUE(players.LogIn());
    const std::array<std::u16string, 2> names{u"Ann", u"Ben"};
    for (std::size_t i = 0; i < 2; ++i) {
        ChatMember own;
        own.SetPlayerId(TwoPlayers::kIds[i]);
        own.SetName(names[i]);
        clients[i].SetOwnMember(own);
    }

    // Ann opens a group chat and invites Ben, as the community window's group-chat button does.
    const ChatSessionKey key{7, 1234, 1, 7, 0};
    ChatSession* annSession = ann.Sessions().GetOrCreate(key);
    ASSERT_NE(annSession, nullptr);
    ChatMember self;
    ann.CopyOwnMember(self);
    annSession->AddMember(self);
    ChatMember invitee;
    invitee.SetPlayerId(8);
    invitee.SetName(u"Ben");
    invitee.SetState(1);
    annSession->AddMember(invitee);
    ASSERT_EQ(ann.InviteToGroupChat(*annSession, invitee), 0);

    // Frames as the group watcher runs them on both clients.
    const auto annSeesBen = [&] {
        const ChatSession* session = ann.Sessions().Find(key);
        const ChatMember* member = session ? session->FindMember(8) : nullptr;
        return member && member->GetState() == 2;
    };
    EXPECT_TRUE(players.Until([&] {
        for (CommunicationClient& client : clients) DrainGroupQueue(client);
        return annSeesBen();
    }));

    const ChatSession* benSession = ben.Sessions().Find(key);
    ASSERT_NE(benSession, nullptr) << "Ben's client made the session of the invitation";
    ASSERT_NE(benSession->FindMember(8), nullptr);
    EXPECT_EQ(benSession->FindMember(8)->GetState(), 2) << "Ben joined";
    EXPECT_EQ(benSession->FindMember(7)->GetState(), 4) << "Ann, the inviter";
    const auto* benWindow = dynamic_cast<const ConversationWindow*>(benSession->window);
    ASSERT_NE(benWindow, nullptr);
    EXPECT_TRUE(benWindow->IsVisible());
    EXPECT_EQ(benWindow->MemberLines(), (std::vector<std::u16string>{u"Ben", u"Ann"}));

    const auto* annWindow = dynamic_cast<const ConversationWindow*>(ann.Sessions().Find(key)->window);
    ASSERT_NE(annWindow, nullptr);
    EXPECT_EQ(annWindow->MemberLines(), (std::vector<std::u16string>{u"Ann", u"Ben"}));
    EXPECT_EQ(annWindow->ParticipantText(), u"2 participants");
    EXPECT_EQ(annWindow->Log(), u"[Ben] がグループチャットに参加しました\n");
}

}  // namespace
