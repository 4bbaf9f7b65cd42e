#include <gtest/gtest.h>

#include <array>
#include <string>

#include "client/comms/CommunicationClient.h"
#include "client/comms/CommunicationTask.h"
#include "client/comms/tests/LoopbackChatLogin.h"
#include "client/core/ConversationPort.h"
#include "client/sheetwindows/ConversationWindow.h"
#include "tests/support/SampleResources.h"
#include "tests/support/ScopedPort.h"

namespace {

using loopbackchat::TwoPlayers;

ChatMember Member(std::int32_t id, std::u16string_view name) {
    ChatMember member;
    member.SetPlayerId(id);
    member.SetName(name);
    member.SetState(2);
    return member;
}

// Ann (7) with a communication client of her own and Ben (8) with the game's one, each chat client
// logged in to the chat server on loopback, both in one group chat. Ann's line reaches Ben's window
// through his chat watcher.
TEST(ChatLinesOnLoopback, ALineOfAGroupChatReachesTheOtherMembersConversationWindow) {
    testsupport::RegisterCommunityWindowLayouts();
    ConversationWindows conversations;
    ScopedPort<ConversationPort> installed(&conversations);
    CommunicationClient annClient;
    CommunicationClient& benClient = GetCommunicationClient();
    TwoPlayers players(annClient, benClient);
    ASSERT_TRUE(players.LogIn());
    const std::array<CommunicationClient*, 2> clients{&annClient, &benClient};
    const std::array<std::u16string, 2> names{u"Ann", u"Ben"};
    const ChatSessionKey key{7, 1234, 2, 7, 0};
    for (std::size_t i = 0; i < 2; ++i) {
        CommunicationClient& client = *clients[i];
        client.SetOwnMember(Member(TwoPlayers::kIds[i], names[i]));
        ChatSession* session = client.Sessions().GetOrCreate(key);
        ASSERT_NE(session, nullptr);
        session->AddMember(Member(7, u"Ann"));
        session->AddMember(Member(8, u"Ben"));
    }

    ASSERT_EQ(annClient.SendSessionText(*annClient.Sessions().Find(key), u"hello Ben"), 0);
    const auto* benWindow = dynamic_cast<const ConversationWindow*>(benClient.Sessions().Find(key)->window);
    ASSERT_NE(benWindow, nullptr);
    // Frames of Ben's chat watcher.
    EXPECT_TRUE(players.Until([&] {
        WatchChatMessage();
        return !benWindow->Log().empty();
    }));
    EXPECT_EQ(benWindow->Log(), u"[Ann]\n\u3000hello Ben\n");
}

}  // namespace
