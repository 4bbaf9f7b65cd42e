#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "client/comms/CommunicationClient.h"
#include "client/comms/CommunicationTask.h"
#include "client/comms/cmh/tests/RecordingChatClient.h"
#include "client/comms/cmsClientEx.h"
#include "client/core/ConversationPort.h"
#include "client/sheetwindows/ConversationWindow.h"
#include "client/ui/UiManager.h"
#include "tests/peers/ChatServerPeer.h"
#include "tests/support/OutputCapture.h"
#include "tests/support/ShippedFiles.h"

namespace {

using namespace std::chrono_literals;
using testpeers::ChatServerPeer;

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
    testsupport::OutputCapture output;
    ConversationWindows conversations;
    ConversationPort* savedConversations = &ConversationPort::Get();
    ConversationPort::Install(&conversations);
    ChatServerPeer peer{testsupport::ShippedScrambleTable()};
    cmsClientEx annChat{testsupport::ShippedScrambleTable()};
    cmsClientEx benChat{testsupport::ShippedScrambleTable()};
    CommunicationClient annClient;
    CommunicationClient& benClient = GetCommunicationClient();
    const std::array<std::pair<cmsClientEx*, CommunicationClient*>, 2> players{
        {{&annChat, &annClient}, {&benChat, &benClient}}};
    const std::array<std::int32_t, 2> ids{7, 8};
    const std::array<std::u16string, 2> names{u"Ann", u"Ben"};
    const auto deadline = std::chrono::steady_clock::now() + testpeers::kGenerousDeadline;
    const auto until = [&](auto condition) {
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    };
    const ChatSessionKey key{7, 1234, 2, 7, 0};
    for (std::size_t i = 0; i < 2; ++i) {
        cmsClientEx& chat = *players[i].first;
        chat.SetWaits(kScaledWaits);
        ASSERT_EQ(chat.SetConnectInfo("127.0.0.1", peer.Port(), 0, CmhUdpSocket::kAnyAdapter), 0);
        ASSERT_EQ(chat.Connect(true), 0);
        ASSERT_TRUE(until([&] { return chat.GetState() == CmhUdpClient::STATE_CONNECTED; }));
        ASSERT_EQ(chat.Login(ids[i]), 0);
        ASSERT_TRUE(until([&] { return chat.GetChatState() == cmsClient::CHAT_LOGGED_IN; }));
        CommunicationClient& client = *players[i].second;
        client.AttachChatClient(&chat);
        client.SetOwnMember(Member(ids[i], names[i]));
        ChatSession* session = client.Sessions().GetOrCreate(key);
        ASSERT_NE(session, nullptr);
        session->AddMember(Member(7, u"Ann"));
        session->AddMember(Member(8, u"Ben"));
    }

    ASSERT_EQ(annClient.SendSessionText(*annClient.Sessions().Find(key), u"hello Ben"), 0);
    const auto* benWindow = dynamic_cast<const ConversationWindow*>(benClient.Sessions().Find(key)->window);
    ASSERT_NE(benWindow, nullptr);
    // Frames of Ben's chat watcher.
    EXPECT_TRUE(until([&] {
        WatchChatMessage();
        return !benWindow->Log().empty();
    }));
    EXPECT_EQ(benWindow->Log(), u"[Ann]\n\u3000hello Ben\n");

    for (const auto& [chat, client] : players) {
        client->Sessions().CloseAll();
        client->Sessions().CloseAllWindows();
        client->AttachChatClient(nullptr);
        chat->Disconnect();
    }
    benClient.Reset();
    CUiManager::GetInstance().RemoveAllWindows();
    ConversationPort::Install(savedConversations);
}

}  // namespace
